/*
 * Builds the sun billboard and the flare elements, then keeps both in step with the sun light
 * through two node callbacks. An element stores just its place on the axis and its size; during
 * cull FlareCallback turns these into a world position and a scale, using the light's position,
 * the host's sun scale and the flare camera's matrices. Those matrices must therefore be current
 * before the cull traversal starts. Both callbacks hold a bare host pointer, so the host must
 * outlive the nodes.
 */
#include "view/sun_flares.h"

#include <osg/BlendFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Program>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/CullVisitor>

#include "scene/object.h"

namespace MRV {
namespace {

// A quad from (-1, -1) to (1, 1) with texture coordinates 0 to 1 and one
// colour, the shape of the sun and of every flare element.
osg::Geode* makeQuad(osg::Texture2D* texture, const osg::Vec4& colour) {
  // The half-width is 1, so a parent transform's scale equals the radius drawn: a scale of
  // 6.96342e8 shows a sun of that radius in metres.
  osg::ref_ptr<osg::Geometry> quad =
      osg::createTexturedQuadGeometry(osg::Vec3(-1, -1, 0), osg::Vec3(2, 0, 0), osg::Vec3(0, 2, 0));
  quad->setUseDisplayList(false);
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
  colours->push_back(colour);
  quad->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
  if (texture) quad->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(quad.get());
  return geode.release();
}

osg::Vec3d sunPosition(const SkyHost* host) {
  const osg::LightSource* source = host ? host->skySunLight() : nullptr;
  if (!source || !source->getLight()) return osg::Vec3d();
  const osg::Vec4& p = source->getLight()->getPosition();
  return osg::Vec3d(p.x(), p.y(), p.z());
}

}  // namespace

// ---- the sun ---------------------------------------------------------------

void SunCallback::operator()(osg::Node* node, osg::NodeVisitor* visitor) {
  auto* sun = dynamic_cast<osg::AutoTransform*>(node);
  if (sun && host_ && host_->skySunLight()) {
    // Just the light's direction counts: positions (2, 0, 0) and (1.46e11, 0, 0) both put the sun
    // at x = 1.46e11.
    osg::Vec3f direction(sunPosition(host_));
    direction.normalize();
    sun->setPosition(osg::Vec3d(direction * static_cast<float>(kSunDistanceMetres)));
    sun->dirtyBound();
  }
  traverse(node, visitor);
}

osg::AutoTransform* createSun(const SkyHost* host, osg::EllipsoidModel* ellipsoid, osg::Image* image) {
  osg::ref_ptr<osg::AutoTransform> sun = new osg::AutoTransform;
  sun->setName("Sun");
  sun->setAutoRotateMode(osg::AutoTransform::ROTATE_TO_SCREEN);
  const float scale = host ? host->skySunScale() : 1.5f;
  sun->setScale(scale * kSunRadiusMetres);
  osg::Vec3d position;
  if (ellipsoid) {
    // A starting place above latitude 0, longitude 0, which is x = 6378137 + 1.46e11 on WGS84;
    // SunCallback replaces it on the first update that finds a sun light.
    ellipsoid->convertLatLongHeightToXYZ(0.0, 0.0, kSunDistanceMetres, position.x(), position.y(),
                                         position.z());
  }
  sun->setPosition(position);
  sun->setUpdateCallback(new SunCallback(host));

  osg::ref_ptr<osg::Texture2D> texture;
  if (image) texture = new osg::Texture2D(image);
  osg::ref_ptr<osg::Geode> geode = makeQuad(texture.get(), osg::Vec4(1, 1, 1, 1));
  geode->getDrawable(0)->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  sun->addChild(geode.get());

  osg::StateSet* state = sun->getOrCreateStateSet();
  // Additive: black parts of the picture leave the sky unchanged, and alpha plays no part in the
  // sum.
  state->setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE));
  state->setRenderBinDetails(10, "DepthSortedBin");
  state->setMode(GL_RESCALE_NORMAL, osg::StateAttribute::ON);
  state->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
  // The fixed-function pipeline, whatever program lies above.
  state->setAttributeAndModes(new osg::Program);
  return sun.release();
}

// The flares take their sun radius from the host's skySunScale(), not from this node, so a new
// factor must reach both to keep them matched.
bool setSunScale(osg::Node* sun, double factor) {
  auto* transform = dynamic_cast<osg::AutoTransform*>(sun);
  if (!transform || transform->getNumChildren() == 0) return false;
  transform->setScale(static_cast<float>(factor) * kSunRadiusMetres);
  return true;
}

// ---- flares ----------------------------------------------------------------

void FlareCallback::operator()(osg::Node* node, osg::NodeVisitor* visitor) {
  auto* camera = dynamic_cast<osg::Camera*>(node);
  auto* cull = dynamic_cast<osgUtil::CullVisitor*>(visitor);
  if (!host_ || !camera || !cull) return;

  const osg::Vec3d sun = sunPosition(host_);
  const double sunRadius = host_->skySunScale() * kSunRadiusMetres;
  const double radiusPixels = cull->pixelSize(osg::Vec3(sun), static_cast<float>(sunRadius));

  double visibility = 0.0;
  const osg::Viewport* viewport = cull->getViewport();
  const osg::RefMatrix* mvpw = cull->getMVPW();
  if (viewport && mvpw && radiusPixels > 0.0) {
    const osg::Vec3d window = sun * (*mvpw);
    visibility = flareEdgeVisibility(window.x() - viewport->x(), window.y() - viewport->y(),
                                     viewport->width(), viewport->height(), radiusPixels);
  }
  if (visibility > 0.0) {
    const osg::Vec3d eye = osg::Matrixd::inverse(camera->getViewMatrix()).getTrans();
    visibility *= flareEarthVisibility(eye, sun, sunRadius);
  }

  osg::StateSet* state = camera->getOrCreateStateSet();
  osg::Uniform* intensity = state->getUniform("intensity");
  if (!intensity) {
    intensity = new osg::Uniform("intensity", 0.0f);
    state->addUniform(intensity);
  }
  // Stored before the early return, so a hidden sun sets 0 instead of leaving the last frame's
  // value. That return also skips traverse(), so no element is drawn.
  intensity->set(static_cast<float>(visibility));
  if (visibility <= 0.0) return;

  const osg::Matrixd toScreen = camera->getViewMatrix() * camera->getProjectionMatrix();
  const osg::Matrixd fromScreen = osg::Matrixd::inverse(toScreen);
  osg::Vec3d onScreen = sun * toScreen;
  // The product has been divided by w, so x and y run from -1 to 1 across the screen. A fixed
  // depth replaces the sun's own: with the sun at (0.4, 0.2), axis position 1 gives (-0.4, -0.2,
  // -0.5) and -1 gives (0.4, 0.2, 0.5), both inside the clip range.
  onScreen.z() = 1.0;
  for (unsigned i = 0; i < camera->getNumChildren(); ++i) {
    auto* element = dynamic_cast<FlareTransform*>(camera->getChild(i));
    if (!element || element->getNumChildren() == 0) continue;
    const double pos = element->getAxisPosition();
    const osg::Vec3d place = osg::Vec3d(-pos * onScreen.x(), -pos * onScreen.y(), -pos * onScreen.z() * 0.5) * fromScreen;
    element->setPosition(place);
    const double unitPixels = cull->pixelSize(osg::Vec3(place), 1.0f);
    // Cancels the perspective at this depth: size 2.5, a 20-pixel sun radius and 0.01 pixels per
    // unit give scale 5000, which is 50 pixels on screen.
    if (unitPixels > 0.0) element->setScale(element->getSize() * radiusPixels / unitPixels);
    element->dirtyBound();
  }
  traverse(node, visitor);
}

std::string pictureInFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int addFlareElement(osg::Camera* flareCamera, FlareTextureCache& cache, const std::string& folder,
                    const std::u16string& file, double axisPosition, double size, float r, float g, float b,
                    float a) {
  if (!flareCamera) return -1;
  const std::string given = toAnsiString(file);
  if (given.empty()) return -1;
  const std::string name = pictureInFolder(folder, given);
  osg::ref_ptr<osg::Texture2D> texture;
  auto found = cache.find(name);
  if (found != cache.end()) {
    texture = found->second;
  } else {
    osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(name, osgDB::Registry::instance()->getOptions());
    if (!image) return -1;
    image->setDataVariance(osg::Object::DYNAMIC);
    texture = new osg::Texture2D(image.get());
    // Only a successful read is cached, so a missing file is tried again on the next call.
    cache[name] = texture;
  }
  osg::ref_ptr<FlareTransform> element = new FlareTransform(axisPosition, size);
  element->setAutoRotateMode(osg::AutoTransform::ROTATE_TO_SCREEN);
  element->addChild(makeQuad(texture.get(), osg::Vec4(r, g, b, a)));
  flareCamera->addChild(element.get());
  return static_cast<int>(flareCamera->getNumChildren()) - 1;
}

int createDefaultFlares(osg::Camera* flareCamera, FlareTextureCache& cache, const std::string& folder) {
  int added = 0;
  // A row whose image fails is skipped and later rows move up, so child index matches table index
  // only when every row loads into an empty camera.
  for (const FlareElementRow& row : kFlareElements) {
    if (addFlareElement(flareCamera, cache, folder, row.file, row.axisPosition, row.size, row.r, row.g, row.b,
                        row.a) >= 0)
      ++added;
  }
  return added;
}

void setFlaresEnabled(osg::Camera* flareCamera, bool on) {
  // Mask 0 stops the cull traversal at the camera, so FlareCallback does not run either and
  // "intensity" keeps its last value.
  if (flareCamera) flareCamera->setNodeMask(on ? 0x800000u : 0u);
}

}  // namespace MRV
