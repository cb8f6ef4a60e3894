/*
 * Builds and updates a textured quad whose size follows the pixel size of its picture. Node
 * creation takes the texture from a cache keyed by path, reads the file on a miss, and falls back
 * to a one-pixel placeholder. It hangs the quad under a geode and a transform that carries the
 * material, blending and shader state. Later updates find that material and texture environment on
 * the root again and change them in place. New pixels go into the existing image, after which node
 * creation runs again just to refit the quad.
 */
#include "scene/image_object.h"

#include "scene/object_callbacks.h"
#include "scene/object_shading.h"

#include <osg/Geode>
#include <osg/TexEnv>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <map>

namespace MRV {

namespace {

// The map holds one reference to each texture, so a count of 1 means that no picture uses it any
// more. The destructor of Image relies on this.
std::map<std::string, osg::ref_ptr<osg::Texture2D>> imageTextureCache;

osg::Material* materialOf(osg::Node* root) {
  osg::StateSet* ss = root ? root->getStateSet() : nullptr;
  return ss ? dynamic_cast<osg::Material*>(ss->getAttribute(osg::StateAttribute::MATERIAL)) : nullptr;
}

osg::TexEnv* texEnvOf(osg::Node* root) {
  osg::StateSet* ss = root ? root->getStateSet() : nullptr;
  return ss ? dynamic_cast<osg::TexEnv*>(ss->getTextureAttribute(0, osg::StateAttribute::TEXENV)) : nullptr;
}

// A picture's texture. Its edges repeat the edge pixels: the default clamp
// would blend an enlarged picture's rim with the black border colour. It
// keeps the picture's own size: scaled to a power of two, a picture drawn
// pixel for pixel (the safe-area mask) would be blurred and its edges moved.
osg::ref_ptr<osg::Texture2D> pictureTexture(osg::Image* image) {
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
  texture->setResizeNonPowerOfTwoHint(false);
  return texture;
}

// Pixel-sized, centred on the origin with the halves truncated toward zero.
void fitQuad(osg::Geometry* quad, int s, int t) {
  // Integer division puts the odd pixel on the right and top: 101 by 50 gives a corner of (-50,
  // -25) and reaches (51, 25). Whole coordinates keep the quad's edges on pixel borders.
  createTexturedQuad(osg::Vec3(float(-(s / 2)), float(-(t / 2)), 0), osg::Vec3(float(s), 0, 0),
                     osg::Vec3(0, float(t), 0), 0, 0, 1, 1, quad);
}

}  // namespace

// The four vertices run counter-clockwise when seen from the side the normal points to. Changing
// their order means changing the texture coordinates with them.
osg::Geometry* createTexturedQuad(const osg::Vec3& corner, const osg::Vec3& widthVector,
                                  const osg::Vec3& heightVector, float left, float bottom, float right,
                                  float top, osg::Geometry* into) {
  osg::Geometry* geometry = into ? into : new osg::Geometry;
  auto* vertices = new osg::Vec3Array;
  vertices->push_back(corner + heightVector);
  vertices->push_back(corner);
  vertices->push_back(corner + widthVector);
  vertices->push_back(corner + widthVector + heightVector);
  geometry->setVertexArray(vertices);

  auto* texCoords = new osg::Vec2Array;
  texCoords->push_back(osg::Vec2(left, top));
  texCoords->push_back(osg::Vec2(left, bottom));
  texCoords->push_back(osg::Vec2(right, bottom));
  texCoords->push_back(osg::Vec2(right, top));
  geometry->setTexCoordArray(0, texCoords, osg::Array::BIND_PER_VERTEX);

  auto* normals = new osg::Vec3Array;
  // The ^ operator is the cross product, so swapping the two vectors would turn the normal round.
  // Parallel or zero vectors give a zero normal.
  osg::Vec3 normal = widthVector ^ heightVector;
  normal.normalize();
  normals->push_back(normal);
  geometry->setNormalArray(normals, osg::Array::BIND_OVERALL);

  auto* colours = new osg::Vec4Array;
  colours->push_back(osg::Vec4(1, 1, 1, 1));
  geometry->setColorArray(colours, osg::Array::BIND_OFF);

  osg::ref_ptr<osg::DrawArrays> quads = new osg::DrawArrays(osg::PrimitiveSet::QUADS, 0, 4);
  // A refilled geometry already has its primitive set; adding a second one would draw the quad
  // twice.
  if (geometry->getNumPrimitiveSets() > 0)
    geometry->setPrimitiveSet(0, quads.get());
  else
    geometry->addPrimitiveSet(quads.get());
  // The bound and the GL objects may still come from the arrays replaced above, so both are
  // dropped.
  geometry->dirtyBound();
  geometry->dirtyGLObjects();
  return geometry;
}

void clearImageTextureCache() { imageTextureCache.clear(); }
bool imageTextureCacheHas(const std::string& path) { return imageTextureCache.count(path) != 0; }

Image::Image(SceneHost* host, const std::u16string& path) : Object(host) {
  red = green = blue = 1;
  imagePath = toAnsiString(path);
}

Image::~Image() {
  // The quad's own reference must go before the count is read, or the count could not fall to 1.
  // If a second picture of the same path still shows the texture, the count stays above 1 and the
  // entry remains.
  if (!imagePath.empty()) {
    auto cached = imageTextureCache.find(imagePath);
    if (cached != imageTextureCache.end()) {
      if (quad && quad->getStateSet())
        quad->getStateSet()->removeTextureAttribute(0, osg::StateAttribute::TEXTURE);
      if (cached->second && cached->second->referenceCount() == 1) imageTextureCache.erase(cached);
    }
  }
  quad = nullptr;
  image = nullptr;
}

bool Image::createNodes() {
  // With the nodes in place, the quad is just fitted to the image's present size; texture, state
  // and parents stay as they are. This is the path setPixels takes.
  if (rootNode && quad && image) {
    fitQuad(quad.get(), image->s(), image->t());
    return true;
  }
  osg::ref_ptr<osg::Texture2D> texture;
  if (!imagePath.empty()) {
    auto cached = imageTextureCache.find(imagePath);
    if (cached != imageTextureCache.end() && cached->second) {
      texture = cached->second;
      image = texture->getImage();
    } else {
      // A failed read leaves image null and stores nothing in the cache, so the next picture of
      // this path tries the file again.
      image = osgDB::readRefImageFile(imagePath, osgDB::Registry::instance()->getOptions());
      if (image) {
        texture = pictureTexture(image.get());
        imageTextureCache[imagePath] = texture;
      }
    }
  }
  if (!image) {
    // A placeholder until setPixels gives the picture its content: one
    // opaque white pixel, so nothing undefined is ever drawn.
    image = new osg::Image;
    image->allocateImage(1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    unsigned char* pixel = image->data();
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
    texture = pictureTexture(image.get());
  }
  // setPixels can replace the contents later, so OSG is told that this image changes.
  image->setDataVariance(osg::Object::DYNAMIC);
  quad = createTexturedQuad(osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0), 0, 0, 1, 1);
  fitQuad(quad.get(), image->s(), image->t());
  quad->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(quad.get());
  // The root's matrix carries the scale, which would otherwise change the length of the normals
  // used for lighting.
  geode->getOrCreateStateSet()->setMode(GL_RESCALE_NORMAL, osg::StateAttribute::ON);
  geode->getStateSet()->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
  osg::ref_ptr<osg::MatrixTransform> root = makeRootTransform();
  root->addChild(geode.get());
  buildRootState(root->getOrCreateStateSet());
  // The new root takes the old one's place in each parent. A replaced child loses that parent,
  // which is what ends the loop.
  if (rootNode) {
    while (rootNode->getNumParents() > 0) rootNode->getParent(0)->replaceChild(rootNode.get(), root.get());
    rootNode->setUpdateCallback(nullptr);
    rootNode->setCullCallback(nullptr);
    clusterCallback = nullptr;
  }
  rootNode = root;
  return Object::createNodes();
}

// OVERRIDE lets this material win over materials set further down. MODULATE multiplies the picture
// by the colour, so white leaves its pixels unchanged.
void Image::buildRootState(osg::StateSet* ss) {
  const osg::Vec4 colour{float(red), float(green), float(blue), float(alpha)};
  ss->setAttributeAndModes(makeObjectMaterial(colour), osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  addObjectBlendState(ss);
  ss->setTextureAttributeAndModes(0, new osg::TexEnv(osg::TexEnv::MODULATE), osg::StateAttribute::ON);
  addObjectProgram(ss, objectDataFolder(sceneManager), "image_vert.glsl", onGlobe());
  addObjectUniforms(ss, float(alpha), osg::Vec3(float(red), float(green), float(blue)));
}

void Image::update() {
  if (!rootNode) return;
  const bool highlighted = highlightState != 0;
  if (osg::TexEnv* env = texEnvOf(rootNode.get()))
    env->setMode(highlighted ? osg::TexEnv::BLEND : osg::TexEnv::MODULATE);
  if (osg::Material* material = materialOf(rootNode.get())) {
    // State 1 takes the selected colour and anything above 1 the hovered colour. Both are made
    // opaque, whatever the picture's own alpha is.
    const ObjectColor& light = highlightState > 1 ? hoveredObjectColor : selectedObjectColor;
    const osg::Vec4 colour = highlighted ? osg::Vec4(light.r, light.g, light.b, 1)
                                         : osg::Vec4(float(red), float(green), float(blue), float(alpha));
    material->setAmbient(osg::Material::FRONT_AND_BACK, colour);
    material->setDiffuse(osg::Material::FRONT_AND_BACK, colour);
    material->setAlpha(osg::Material::FRONT_AND_BACK, colour.a());
  }
  // The cast is unchecked and relies on createNodes making the root a MatrixTransform.
  updatePlacement(static_cast<osg::MatrixTransform*>(rootNode.get()), scale);
}

void Image::setPixels(unsigned char* pixels, int width, int height, int internalFormat, int pixelFormat,
                      int type) {
  if (!image || !pixels || width <= 0 || height <= 0) return;
  // NO_DELETE keeps OSG from freeing the caller's buffer. The packing of 1 means rows without
  // padding: 101 RGB pixels of one byte per channel take 303 bytes.
  image->setImage(width, height, 1, internalFormat, GLenum(pixelFormat), GLenum(type), pixels,
                  osg::Image::NO_DELETE, 1);
  createNodes();
}

}  // namespace MRV
