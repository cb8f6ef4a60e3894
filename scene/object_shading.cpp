/*
 * Builds the render state that placed objects share: a program linked from shader files, its
 * uniforms, a material, and the blending and sorting modes. The add functions write into the
 * caller's state set, which holds the new attributes by reference. A file-wide pointer names the
 * scene object host; it is not owned, and objects without a host of their own get their data
 * folder through it, so it must be set before they are built and reset before the host goes away.
 */
#include "scene/object_shading.h"

#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Image>
#include <osg/LightModel>
#include <osg/Program>
#include <osg/Shader>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

namespace MRV {

const char* const UNIFORM_DIFFUSE_TEXTURE = "diffuseTexture";
const char* const UNIFORM_ALPHA = "alpha";
const char* const UNIFORM_MULT = "mult";
const char* const UNIFORM_ADD = "add";

namespace {

SceneHost* sceneObjectHost = nullptr;

const int OBJECT_RENDER_BIN = 300;

void addShader(osg::Program* program, osg::Shader::Type type, const std::string& path) {
  osg::ref_ptr<osg::Shader> shader =
      osgDB::readRefShaderFile(type, path, osgDB::Registry::instance()->getOptions());
  if (shader) program->addShader(shader.get());
}

}  // namespace

osg::Texture2D* defaultTexture() {
  // The initialiser runs once, on the first call, and the static reference keeps the returned raw
  // pointer valid. Users share this one texture, so a change made through one shows on all.
  static osg::ref_ptr<osg::Texture2D> texture = [] {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    image->setInternalTextureFormat(GL_RGBA);
    unsigned char* texel = image->data();
    texel[0] = texel[1] = texel[2] = texel[3] = 255;
    osg::ref_ptr<osg::Texture2D> made = new osg::Texture2D(image.get());
    made->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
    made->setWrap(osg::Texture::WRAP_T, osg::Texture::REPEAT);
    // Nearest filtering needs no mipmaps, which OSG's default minifying filter would ask for.
    made->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
    made->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
    return made;
  }();
  return texture.get();
}

void setSceneObjectHost(SceneHost* host) { sceneObjectHost = host; }
SceneHost* getSceneObjectHost() { return sceneObjectHost; }

std::string objectDataFolder(const SceneHost* host) {
  if (!host) host = sceneObjectHost;
  return host ? host->getDataFolder() : std::string();
}

void addObjectProgram(osg::StateSet* ss, const std::string& dataFolder, const char* vertexShaderFile,
                      bool receivesShadows) {
  osg::ref_ptr<osg::Program> program = new osg::Program;
  addShader(program.get(), osg::Shader::FRAGMENT, dataFolder + "/object/object_frag.glsl");
  addShader(program.get(), osg::Shader::VERTEX, dataFolder + "/object/" + vertexShaderFile);
  // Both branches supply a companion to the main fragment shader: the shadow files here, the
  // variant without lookups below.
  if (receivesShadows) {
    addShader(program.get(), osg::Shader::FRAGMENT, dataFolder + "/object/object_shadow.glsl");
    addShader(program.get(), osg::Shader::FRAGMENT, dataFolder + "/terrain/shadow_filter.glsl");
  } else {
    // The lookups would cost every pixel of a picture covering the screen.
    addShader(program.get(), osg::Shader::FRAGMENT, dataFolder + "/object/object_shadow_none.glsl");
  }
  ss->setAttributeAndModes(program.get(), osg::StateAttribute::ON);
}

void addObjectUniforms(osg::StateSet* ss, float alpha, const osg::Vec3& mult) {
  // A sampler uniform holds a texture unit, so the diffuse texture has to be bound to unit 0.
  ss->addUniform(new osg::Uniform(UNIFORM_DIFFUSE_TEXTURE, 0));
  ss->addUniform(new osg::Uniform(UNIFORM_ALPHA, alpha));
  ss->addUniform(new osg::Uniform(UNIFORM_MULT, mult));
  ss->addUniform(new osg::Uniform(UNIFORM_ADD, osg::Vec3(0, 0, 0)));
}

osg::Material* makeObjectMaterial(const osg::Vec4& colour) {
  auto* material = new osg::Material;
  material->setColorMode(osg::Material::AMBIENT_AND_DIFFUSE);
  material->setAmbient(osg::Material::FRONT_AND_BACK, colour);
  material->setDiffuse(osg::Material::FRONT_AND_BACK, colour);
  // setAlpha writes the alpha of ambient, diffuse, specular and emission together. The last two
  // are set after it and so keep their alpha of 1 on a translucent object.
  material->setAlpha(osg::Material::FRONT_AND_BACK, colour.a());
  material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 1, 0.8f, 1));
  material->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 1));
  material->setShininess(osg::Material::FRONT_AND_BACK, 100);
  return material;
}

void addObjectBlendState(osg::StateSet* ss) {
  // With alpha 0.25 the result is a quarter object and three quarters background. What lies behind
  // must therefore be drawn already, hence a bin sorted by depth and numbered late.
  ss->setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA),
                           osg::StateAttribute::ON);
  ss->setRenderBinDetails(OBJECT_RENDER_BIN, "DepthSortedBin");
  // OFF disables the culling mode itself, so both sides of a surface are drawn.
  ss->setAttributeAndModes(new osg::CullFace(osg::CullFace::FRONT), osg::StateAttribute::OFF);
  auto* lightModel = new osg::LightModel;
  lightModel->setColorControl(osg::LightModel::SEPARATE_SPECULAR_COLOR);
  ss->setAttributeAndModes(lightModel, osg::StateAttribute::ON);
}

}  // namespace MRV
