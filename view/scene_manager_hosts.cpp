// The scene manager's layer, shadow and mask-layer settings, and the view
// as the host of the map layers, the scene settings and the overlays.
#include "view/scene_manager_hosts.h"

#include <osg/Notify>
#include <osg/Vec3>

#include "view/shadow_map_ex.h"
#include "view/terrain_shading.h"

namespace MRV {

namespace {

osgShadow::ShadowMapEx* shadowTechnique(osgShadow::ShadowedScene* scene) {
  return scene ? dynamic_cast<osgShadow::ShadowMapEx*>(scene->getShadowTechnique()) : nullptr;
}

}  // namespace

// --- settings on the scene manager -------------------------------------------

void SceneManager::addImageLayer(globe::ImageLayer* layer) {
  if (layer && mapNode.valid() && mapNode->getMap()) mapNode->getMap()->addImageLayer(layer);
}

void SceneManager::removeImageLayer(globe::ImageLayer* layer) {
  if (layer && mapNode.valid() && mapNode->getMap()) mapNode->getMap()->removeImageLayer(layer);
}

void SceneManager::removeElevationLayer(globe::ElevationLayer* layer) {
  if (layer && mapNode.valid() && mapNode->getMap()) mapNode->getMap()->removeElevationLayer(layer);
}

void SceneManager::setImageLayerOpacity(int layer, float opacity) {
  if (layer >= 0 && mapNode.valid() && mapNode->getMap()) {
    if (globe::ImageLayer* imageLayer = mapNode->getMap()->getImageLayerAt(unsigned(layer)))
      imageLayer->setOpacity(opacity);
  }
  // The fade goes to the technique even without such a layer; it keeps
  // layer numbers 1 to 5 only.
  if (osgShadow::ShadowMapEx* technique = shadowTechnique(shadowedScene.get()))
    technique->setLayerFade(layer, opacity);
}

void SceneManager::setShadowAmbient(float ambient) {
  if (osgShadow::ShadowMapEx* technique = shadowTechnique(shadowedScene.get()))
    technique->setAmbientBias(ambient, 0.5f);
}

void SceneManager::setNormalMapLayer(globe::ImageLayer* layer) {
  if (!layer) normalMap = nullptr;
}

void SceneManager::setCitiesBoundariesLightsLayer(globe::ImageLayer* layer) {
  if (!mapNode.valid()) return;
  // Without a layer (or one not in the map, which has no unit) the terrain
  // samples nothing and all four overlay effects vanish.
  const int unit = layer ? layer->getTextureUnit() : -1;
  if (MRV::setCitiesBoundariesLightsLayer(mapNode->getOrCreateStateSet(), dataFolderFile(""), unit) != 0)
    osg::notify(osg::WARN) << "The mask overlay cannot be drawn from texture unit " << unit
                           << " (shader files below \"" << dataFolderFile("") << "terrain/\")." << std::endl;
}

// --- the hosts ---------------------------------------------------------------

globe::Map* SceneManagerHosts::getMap() {
  return manager_.mapNode.valid() ? manager_.mapNode->getMap() : nullptr;
}

void SceneManagerHosts::setWaterHighlight(float shininess, float specular) {
  if (manager_.waterShininess.valid()) manager_.waterShininess->set(shininess);
  if (manager_.waterSpecular.valid()) manager_.waterSpecular->set(osg::Vec3(specular, specular, specular));
}

void SceneManagerHosts::computeSunFacing(double* facing) const {
  double distance = 0;
  manager_.computeEyeDistance(osg::RadiansToDegrees(manager_.sunLatitude),
                              osg::RadiansToDegrees(manager_.sunLongitude), 0.0, &distance, facing);
}

void SceneManagerHosts::setLightColors(const osg::Vec4& ambient, const osg::Vec4& diffuse) {
  for (int i = 0; i < 4; ++i) {
    manager_.lightAmbient[i] = ambient[i];
    manager_.lightDiffuse[i] = diffuse[i];
  }
  if (manager_.dynamicSunLight.valid()) {
    osg::Light* light = manager_.dynamicSunLight->getLight();
    light->setAmbient(ambient);
    light->setDiffuse(diffuse);
  }
}

void SceneManagerHosts::setClearColor(const osg::Vec4& colour) {
  if (manager_.mainView.valid()) manager_.mainView->getCamera()->setClearColor(colour);
}

void SceneManagerHosts::setStaticShadow(double angleDegrees, double offsetPixels) {
  manager_.staticLightAngle = angleDegrees;
  manager_.shadowOffset = offsetPixels;
}

void SceneManagerHosts::setSkyNodeMasks(unsigned skyMask, unsigned ephemerisMask) {
  if (manager_.sky.valid()) manager_.sky->setNodeMask(skyMask);
  if (manager_.ephemeris.valid()) manager_.ephemeris->setNodeMask(ephemerisMask);
}

}  // namespace MRV
