// The drop-shadow overlay of screen-fixed objects: a pre-render camera draws
// their offset copies into a texture, and a quad over the whole window draws
// that texture back blurred, black and half transparent.
#include <osg/BlendFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Program>
#include <osg/Shader>
#include <osg/Texture2D>

#include "view/scene_manager.h"
#include "view/scene_manager_callbacks.h"
#include "view/scene_manager_shaders.h"

namespace MRV {

namespace {

// The quad is found by position, so it must stay child 0 of the overlay group, as
// createOverlayCamera adds it. Null comes back when there is no overlay, no child or no state set,
// and callers have to test for it. The cast is needed because a const group hands out only const
// children.
osg::StateSet* filterQuadState(const osg::Group* overlay) {
  if (!overlay || overlay->getNumChildren() == 0 || !overlay->getChild(0)) return nullptr;
  return const_cast<osg::StateSet*>(overlay->getChild(0)->getStateSet());
}
}  // namespace

// Runs on the update traversal and derives the blur steps again from the texture's present size,
// so a texture resized later is still sampled one texel apart. A width of 1000 gives step_w 0.001.
void StaticCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  osg::StateSet* ss = node->getStateSet();
  auto* texture = ss ? dynamic_cast<osg::Texture2D*>(ss->getTextureAttribute(0, osg::StateAttribute::TEXTURE)) : nullptr;
  // A size of zero would divide by zero below; the uniforms then keep their last values.
  if (texture && texture->getTextureWidth() > 0 && texture->getTextureHeight() > 0) {
    ss->getOrCreateUniform("step_w", osg::Uniform::FLOAT)->set(1.0f / float(texture->getTextureWidth()));
    ss->getOrCreateUniform("step_h", osg::Uniform::FLOAT)->set(1.0f / float(texture->getTextureHeight()));
  }
  // An update callback takes over the node's traversal, so without this call the callbacks further
  // down would not run.
  traverse(node, nv);
}

// Builds a group of the quad and the camera that fills its texture. Width and height must be above
// zero, since the first blur steps are their reciprocals. The group is released without an owner,
// so the caller must put it in a ref_ptr.
osg::Group* SceneManager::createOverlayCamera(int width, int height, bool shadowMode) {
  osg::ref_ptr<osg::Group> group = new osg::Group;

  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
  texture->setTextureSize(width, height);
  texture->setInternalFormat(GL_RGBA);
  texture->setSourceFormat(GL_RGBA);
  texture->setSourceType(GL_FLOAT);
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  texture->setMaxAnisotropy(8.0f);

  osg::ref_ptr<osg::StateSet> ss = new osg::StateSet;
  const auto onOverride = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  ss->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  ss->setTextureAttributeAndModes(0, texture.get(), onOverride);
  ss->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), onOverride);
  // Bins with higher numbers draw later, so a shadow overlay lands beneath one made with
  // shadowMode off.
  ss->setRenderBinDetails(shadowMode ? 998 : 999, "DepthSortedBin");
  osg::ref_ptr<osg::Program> program = new osg::Program;
  program->addShader(new osg::Shader(osg::Shader::FRAGMENT, overlayBlurFragmentSource()));
  ss->setAttributeAndModes(program.get(), osg::StateAttribute::ON);
  // The value is the texture unit, and has to match the unit 0 the texture is bound to above.
  ss->addUniform(new osg::Uniform("baseTexture", 0));
  ss->addUniform(new osg::Uniform("alpha", shadowMode ? 0.5f : 1.0f));
  ss->addUniform(new osg::Uniform("mult", shadowMode ? 0.0f : 1.0f));
  ss->addUniform(new osg::Uniform("step_w", 1.0f / float(width)));
  ss->addUniform(new osg::Uniform("step_h", 1.0f / float(height)));

  osg::ref_ptr<osg::Projection> quad = createScreenQuad(osg::Vec4(1, 1, 1, 1));
  quad->setStateSet(ss.get());
  quad->setUpdateCallback(new StaticCallback);
  group->addChild(quad.get());

  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  // Clearing to zero alpha leaves every texel that no copy covers fully transparent.
  camera->setClearColor(osg::Vec4(0, 0, 0, 0));
  camera->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // One unit is one pixel with the origin at the bottom left, so the copies can be placed in
  // window coordinates.
  camera->setProjectionMatrixAsOrtho(0, width, 0, height, 0, SCREEN_SPACE_DEPTH);
  camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  camera->setViewMatrix(osg::Matrixd::identity());
  camera->setViewport(0, 0, width, height);
  // The texture must be filled before the quad samples it in the same frame; the render order
  // ensures this although the camera is the second child.
  camera->setRenderOrder(osg::Camera::PRE_RENDER, 0);
  camera->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  camera->attach(osg::Camera::COLOR_BUFFER, texture.get());
  camera->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  group->addChild(camera.get());
  return group.release();
}

// The unit square under a 0 to 1 projection fills the viewport at any window size, so a resize
// needs no new geometry. The result has no owner yet.
osg::Projection* SceneManager::createScreenQuad(const osg::Vec4& color) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  auto* vertices = new osg::Vec3Array;
  vertices->push_back(osg::Vec3(0, 1, 0));
  vertices->push_back(osg::Vec3(0, 0, 0));
  vertices->push_back(osg::Vec3(1, 0, 0));
  vertices->push_back(osg::Vec3(1, 1, 0));
  geometry->setVertexArray(vertices);
  auto* texCoords = new osg::Vec2Array;
  // Corner positions double as texture coordinates, which maps the whole texture exactly once onto
  // the window.
  for (const osg::Vec3& v : *vertices) texCoords->push_back(osg::Vec2(v.x(), v.y()));
  geometry->setTexCoordArray(0, texCoords);
  auto* colours = new osg::Vec4Array;
  colours->push_back(color);
  geometry->setColorArray(colours, osg::Array::BIND_OVERALL);
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  // PROTECTED keeps these modes off even where a parent state sets them with OVERRIDE.
  const auto offProtected = osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED;
  osg::StateSet* drawableState = geometry->getOrCreateStateSet();
  drawableState->setMode(GL_CULL_FACE, offProtected);
  drawableState->setMode(GL_DEPTH_TEST, offProtected);
  drawableState->setMode(GL_LIGHTING, offProtected);

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
  // An absolute frame drops the view matrix, so the quad stays put when the eye moves.
  transform->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  transform->setMatrix(osg::Matrixd::identity());
  transform->addChild(geode.get());
  osg::ref_ptr<osg::Projection> projection = new osg::Projection(osg::Matrixd::ortho(0, 1, 0, 1, 0, SCREEN_SPACE_DEPTH));
  projection->addChild(transform.get());
  // Serves callers that keep this state set; createOverlayCamera replaces it with its own, where
  // the BlendFunc switches blending on.
  projection->getOrCreateStateSet()->setMode(GL_BLEND, osg::StateAttribute::ON);
  return projection.release();
}

// Without an overlay the value is dropped, not stored for a later one.
void SceneManager::setOverlayAlpha(float alpha) {
  if (osg::StateSet* ss = filterQuadState(overlayGroup.get())) ss->getOrCreateUniform("alpha", osg::Uniform::FLOAT)->set(alpha);
}

// Reads the uniform itself, so there is no second copy to keep in step; 0 means there is no
// overlay or its alpha is 0.
float SceneManager::getOverlayAlpha() const {
  float alpha = 0;
  if (osg::StateSet* ss = filterQuadState(overlayGroup.get()))
    if (osg::Uniform* u = ss->getUniform("alpha")) u->get(alpha);
  return alpha;
}

}  // namespace MRV
