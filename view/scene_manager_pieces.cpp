// The sky, the sun, the flares and the terrain shading in their simplest
// form: each has its place in the graph and the state the rest of the view
// relies on; the atmosphere, the flare elements and the terrain's night,
// overlay and shadow functions join them later.
#include <osg/AutoTransform>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/FrontFace>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Program>
#include <osg/Texture2D>

#include <algorithm>

#include "view/scene_manager.h"
#include "view/shadow_map_ex.h"

namespace MRV {

namespace {

constexpr double SUN_RADIUS = 6.96342e8;
constexpr unsigned FLARE_CAMERA_MASK = 0x800000;

// Update callback of the sun billboard: it sits out along the sun light.
class SunCallback : public osg::NodeCallback {
 public:
  explicit SunCallback(SceneManager* manager) : manager_(manager) {}
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override {
    auto* billboard = dynamic_cast<osg::AutoTransform*>(node);
    if (billboard && manager_ && manager_->dynamicSunLight.valid()) {
      const osg::Vec4& p = manager_->dynamicSunLight->getLight()->getPosition();
      osg::Vec3 direction(p.x(), p.y(), p.z());
      direction.normalize();
      billboard->setPosition(direction * float(SUN_DISTANCE));
    }
    traverse(node, nv);
  }

 protected:
  ~SunCallback() override = default;

 private:
  SceneManager* manager_;
};

}  // namespace

osg::Node* SceneManager::createSky() {
  osg::ref_ptr<osg::MatrixTransform> node = new osg::MatrixTransform;
  node->setDataVariance(osg::Object::DYNAMIC);
  node->addChild(new osg::Geode);
  osg::StateSet* ss = node->getOrCreateStateSet();
  ss->setRenderBinDetails(120, "DepthSortedBin");
  ss->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  ss->setAttributeAndModes(new osg::CullFace(osg::CullFace::FRONT), osg::StateAttribute::ON);
  ss->setAttribute(new osg::FrontFace(osg::FrontFace::COUNTER_CLOCKWISE));
  ss->setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE), osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0.0, 1.0, false),
                           osg::StateAttribute::ON | osg::StateAttribute::PROTECTED);
  return node.release();
}

osg::Node* SceneManager::createSun(osg::EllipsoidModel* ellipsoidModel, osg::Image* image) {
  osg::ref_ptr<osg::AutoTransform> node = new osg::AutoTransform;
  node->setAutoRotateMode(osg::AutoTransform::ROTATE_TO_SCREEN);
  node->setScale(double(sunScale) * SUN_RADIUS);
  osg::Vec3d position;
  if (ellipsoidModel)
    ellipsoidModel->convertLatLongHeightToXYZ(0, 0, SUN_DISTANCE, position.x(), position.y(), position.z());
  node->setPosition(position);
  node->setUpdateCallback(new SunCallback(this));

  osg::ref_ptr<osg::Geometry> quad =
      osg::createTexturedQuadGeometry(osg::Vec3(-1, -1, 0), osg::Vec3(2, 0, 0), osg::Vec3(0, 2, 0), 0, 0, 1, 1);
  quad->setUseDisplayList(false);
  osg::StateSet* quadState = quad->getOrCreateStateSet();
  if (image) quadState->setTextureAttributeAndModes(0, new osg::Texture2D(image), osg::StateAttribute::ON);
  quadState->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(quad.get());
  node->addChild(geode.get());

  osg::StateSet* ss = node->getOrCreateStateSet();
  ss->setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE), osg::StateAttribute::ON);
  ss->setRenderBinDetails(10, "DepthSortedBin");
  ss->setMode(GL_RESCALE_NORMAL, osg::StateAttribute::ON);
  ss->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::Program, osg::StateAttribute::ON);  // fixed function
  return node.release();
}

void SceneManager::createDefaultFlares() {}

void SceneManager::setFlaresEnabled(bool on) {
  flaresEnabled = on;
  if (flareCamera.valid()) flareCamera->setNodeMask(on ? FLARE_CAMERA_MASK : 0);
}

void SceneManager::setupTerrainShaders() {
  if (!mapNode.valid()) return;
  osg::StateSet* ss = mapNode->getOrCreateStateSet();
  osg::ref_ptr<osg::Material> material = new osg::Material;
  material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 1, 1, 1));
  material->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 1, 1, 1));
  material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 0));
  material->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 0));
  ss->setAttributeAndModes(material.get(), osg::StateAttribute::ON);
  ss->addUniform(waterSpecular.get());
  ss->addUniform(waterShininess.get());
}

namespace {
osgShadow::ShadowMapEx* shadowTechniqueOf(osgShadow::ShadowedScene* scene) {
  return scene ? dynamic_cast<osgShadow::ShadowMapEx*>(scene->getShadowTechnique()) : nullptr;
}
}  // namespace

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
  std::copy(c, c + 4, boundariesColor);
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setBoundariesColor(r, g, b, a);
}

void SceneManager::setCityNamesColor(float r, float g, float b, float a) {
  const float c[4] = {r, g, b, a};
  std::copy(c, c + 4, cityNamesColor);
  if (auto* technique = shadowTechniqueOf(shadowedScene.get())) technique->setCityNamesColor(r, g, b, a);
}

}  // namespace MRV
