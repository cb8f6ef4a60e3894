// The view's sky, sun, flares and terrain shading: the pieces themselves
// live in sky.*, sun_flares.*, sky_ephemeris.* and terrain_shading.*; here
// they are given the view's light, ellipsoid, data folder and cameras.
#include <osg/Notify>

#include <algorithm>

#include "view/scene_manager.h"
#include "view/shadow_map_ex.h"
#include "view/sky.h"
#include "view/sky_ephemeris.h"
#include "view/terrain_shading.h"

namespace MRV {

namespace {
// A single bit: a visitor whose traversal mask lacks it passes the flare camera by.
constexpr unsigned FLARE_CAMERA_MASK = 0x800000;
constexpr double EARTH_EQUATOR_RADIUS = 6378137.0;  // without an ellipsoid
}  // namespace

// The MRV:: prefix is needed here and in the methods below that share a name with a free function:
// inside the class the plain name would find the member instead.
osg::Node* SceneManager::createSky() {
  return MRV::createSky(this, ellipsoid.valid() ? ellipsoid->getRadiusEquator() : EARTH_EQUATOR_RADIUS,
                        dataFolderFile(""));
}

osg::Node* SceneManager::createSun(osg::EllipsoidModel* ellipsoidModel, osg::Image* image) {
  return MRV::createSun(this, ellipsoidModel, image);
}

// The field changes only when the free function reports success, so it holds the last factor that
// took effect.
void SceneManager::setSunScale(double factor) {
  if (MRV::setSunScale(sun.get(), factor)) sunScale = float(factor);
}

// False when there is no ephemeris, when it is of another type, or when it turns the date down.
bool SceneManager::setEphemerisDateTime(int year, int month, int day, int hour, int minute, int second) {
  auto* sky = dynamic_cast<SkyEphemeris*>(ephemeris.get());
  return sky && sky->setDateTime(year, month, day, hour, minute, second);
}

float SceneManager::getStarPointSize() const {
  float size = 0.0f;
  if (starPointSize.valid()) starPointSize->get(size);
  return size;
}

// Dropped while the uniform does not exist; a caller has to set the size again once the sky is
// made.
void SceneManager::setStarPointSize(float size) {
  if (starPointSize.valid()) starPointSize->set(size);
}

void SceneManager::setMoonScale(float scale) {
  if (moonScale.valid()) moonScale->set(scale);
}

// Reaches only a FlareCallback already installed on the camera, so call it after
// createDefaultFlares, which installs a new one each time.
void SceneManager::setFlareCallbackFlag(int flag) {
  if (auto* callback = flareCamera.valid() ? dynamic_cast<FlareCallback*>(flareCamera->getCullCallback()) : nullptr)
    callback->setFlag(flag);
}

void SceneManager::createDefaultFlares() {
  if (!flareCamera.valid()) return;
  flareCamera->setCullCallback(new FlareCallback(this));
  MRV::createDefaultFlares(flareCamera.get(), flareTextureCache, pictureFolder);
}

// The wish is stored even without a camera. A mask of 0 makes visitors skip the camera with
// everything below it, and nothing is destroyed.
void SceneManager::setFlaresEnabled(bool on) {
  flaresEnabled = on;
  if (flareCamera.valid()) flareCamera->setNodeMask(on ? FLARE_CAMERA_MASK : 0);
}

// Needs the map node, whose state set passes the shading down to the terrain beneath it. A failure
// only logs a warning.
void SceneManager::setupTerrainShaders() {
  if (!mapNode.valid()) return;
  if (MRV::setupTerrainShaders(mapNode->getOrCreateStateSet(), dataFolderFile(""), waterSpecular.get(),
                               waterShininess.get()) != 0)
    osg::notify(osg::WARN) << "The terrain shading is missing its shader files below \"" << dataFolderFile("")
                           << "terrain/\"." << std::endl;
}

namespace {
// Null for no scene as well as for another shadow technique; the setters below then change just
// their own fields.
osgShadow::ShadowMapEx* shadowTechniqueOf(osgShadow::ShadowedScene* scene) {
  return scene ? dynamic_cast<osgShadow::ShadowMapEx*>(scene->getShadowTechnique()) : nullptr;
}
}  // namespace

// Stores the slot first, so that it is kept when no technique is there to take it. The other layer
// and colour setters follow the same pattern.
void SceneManager::setBoundariesLayer(int slot) {
  boundariesLayerSlot = slot;
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setBoundariesLayer(slot);
}

void SceneManager::setCityNamesLayer(int slot) {
  cityNamesLayerSlot = slot;
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setCityNamesLayer(slot);
}

void SceneManager::setCityLightsLayer(int slot) {
  cityLightsLayerSlot = slot;
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setCityLightsLayer(slot);
}

void SceneManager::setBoundariesColor(float r, float g, float b, float a) {
  const float c[4] = {r, g, b, a};
  // The field is a plain array, which cannot be assigned as a whole.
  std::copy(c, c + 4, boundariesColor);
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setBoundariesColor(r, g, b, a);
}

void SceneManager::setCityNamesColor(float r, float g, float b, float a) {
  const float c[4] = {r, g, b, a};
  std::copy(c, c + 4, cityNamesColor);
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setCityNamesColor(r, g, b, a);
}

}  // namespace MRV
