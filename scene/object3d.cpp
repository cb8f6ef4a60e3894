/*
 * Loads a 3-D model, hangs it under a root of its own and keeps colour, scale, particles and
 * animation in step with the object's settings. The constructor takes the model from a path-keyed
 * cache or a reader, builds the root's state and counts the particles; update() later pushes
 * colour, particle mask and placement into the scene graph. Several objects may share one cached
 * model, so colour and placement sit on each object's own root. The particle counts decide whether
 * later calls run a visitor at all.
 */
#include "scene/object3d.h"

#include "scene/clw_model_loader.h"
#include "scene/object_callbacks.h"
#include "scene/object_shading.h"
#include "scene/particle_visitors.h"

#include <osg/CullFace>
#include <osg/Uniform>
#include <osgAnimation/Channel>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <cstring>
#include <map>

namespace MRV {

namespace {

ClwModelLoader clwModelLoader = nullptr;
ClwTextureReleaser clwTextureReleaser = nullptr;
std::map<std::string, osg::ref_ptr<osg::Node>> modelCache;
osg::ref_ptr<osg::Texture2D> particleTexture;

// Scale values compared bit for bit: a value set again changes nothing.
bool sameValue(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameColour(const osg::Vec4& a, const osg::Vec4& b) { return std::memcmp(a.ptr(), b.ptr(), sizeof(float) * 4) == 0; }

// The textures of a .clw model made without a texture folder lie beside
// it: the folder of the model's own path, never the process's working folder.
std::string textureFolderOf(const std::string& modelPath) {
  // "/data/a.clw" gives "/data", "/a.clw" gives "/" and "a.clw" gives ".".
  const std::size_t slash = modelPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : modelPath.substr(0, slash);
}

void setUniform(osg::StateSet* ss, const char* name, const osg::Vec3& value) {
  if (osg::Uniform* uniform = ss->getUniform(name)) uniform->set(value);
}

}  // namespace

void setClwModelLoader(ClwModelLoader loader) { clwModelLoader = loader; }
void setClwTextureReleaser(ClwTextureReleaser releaser) { clwTextureReleaser = releaser; }

Object3D::Object3D(SceneHost* host, const std::u16string& path, bool share, bool recolour, std::int16_t sourceR,
                   std::int16_t sourceG, std::int16_t sourceB, std::int16_t targetR, std::int16_t targetG,
                   std::int16_t targetB, const std::string& folder)
    : Object(host), textureFolder(folder), shareModel(share) {
  red = green = blue = 1;
  modelPath = toAnsiString(path);
  if (modelPath.empty()) return;  // no root: createNodes fails

  osg::ref_ptr<osg::Node> model;
  osg::ref_ptr<osg::Group> particleGroup;
  // A recoloured model is read afresh, as the cached copy need not carry the wanted colours.
  if (shareModel && !recolour) {
    auto cached = modelCache.find(modelPath);
    if (cached != modelCache.end() && cached->second) model = cached->second;
  }
  if (!model) {
    const RecolourValues values{sourceR, sourceG, sourceB, targetR, targetG, targetB};
    model = loadModel(path, recolour, values, particleGroup);
    if (!model) return;
    const osg::BoundingSphere& sphere = model->getBound();
    modelCentre = osg::Vec3f(sphere.center());
    modelRadius = sphere.radius();
    ParticleSystemVisitor particles(true);
    model->accept(particles);
    if (particleGroup) particleGroup->accept(particles);

    animationManager = dynamic_cast<osgAnimation::BasicAnimationManager*>(model->getUpdateCallback());
    if (animationManager && !animationManager->getAnimationList().empty()) {
      osgAnimation::Animation* first = animationManager->getAnimationList().front().get();
      // Duration over channel count: 4 seconds and 8 channels give a step of 0.5, by which
      // setAnimationSpeed later spaces the keys.
      if (!first->getChannels().empty())
        morphStepSeconds = float(first->getDuration() / double(first->getChannels().size()));
    }
    const bool hasParticles = particleGroup && particleGroup->getNumChildren() > 0;
    // The cache keeps the model alone, so a second object would miss the separate particle group.
    // An animated model is left out too, because setAnimationSpeed rewrites key times that all
    // sharers would have in common.
    if (shareModel && !hasParticles && !animationManager) {
      auto cached = modelCache.find(modelPath);
      if (recolour || cached == modelCache.end()) modelCache[modelPath] = model;
    }
  }

  osg::ref_ptr<osg::MatrixTransform> root = makeRootTransform();
  buildRootState(root->getOrCreateStateSet());
  // DYNAMIC tells the scene graph's optimizer that this matrix changes at run time and must not be
  // folded into the geometry.
  root->setDataVariance(osg::Object::DYNAMIC);
  root->addChild(model.get());
  rootNode = root;
  if (particleGroup && particleGroup->getNumChildren() > 0) secondaryNode = particleGroup;
  // Has to come after both nodes are set. The counts are taken once here, so a later change to
  // either subtree's particles needs a new count.
  countParticleContent();
}

Object3D::ParticleContent Object3D::particleContentOf(osg::Node* node) {
  if (!node) return {};
  ParticleContentVisitor counter;
  node->accept(counter);
  return {counter.systems(), counter.processors()};
}

void Object3D::countParticleContent() {
  rootParticles = particleContentOf(rootNode.get());
  secondaryParticles = particleContentOf(secondaryNode.get());
}

osg::ref_ptr<osg::Node> Object3D::loadModel(const std::u16string& path, bool recolour,
                                            const RecolourValues& values, osg::ref_ptr<osg::Group>& particleGroup) {
  // .clw files go to our loader alone; other files that the scene graph's
  // readers cannot read are tried there too.
  osg::ref_ptr<osg::Node> model;
  if (!isClwFile(modelPath)) model = osgDB::readRefNodeFile(modelPath, readerOptions().get());
  // A file these readers manage returns before the recolour values are looked at and leaves
  // particleGroup null. The loader below gets a pointer to values in the constructor's frame, good
  // only during the call.
  if (model || !clwModelLoader) return model;
  particleGroup = new osg::MatrixTransform;
  const std::string folder = textureFolder.empty() ? textureFolderOf(modelPath) : textureFolder;
  model = clwModelLoader(path, modelPath, folder, recolour ? &values : nullptr, particleGroup.get());
  return model;
}

osg::ref_ptr<osgDB::Options> Object3D::readerOptions() const {
  osgDB::Options* shared = osgDB::Registry::instance()->getOptions();
  if (textureFolder.empty()) return shared;
  // The scene graph's readers find the files a model names in the texture
  // folder first.
  osg::ref_ptr<osgDB::Options> options =
      shared ? static_cast<osgDB::Options*>(shared->clone(osg::CopyOp::SHALLOW_COPY)) : new osgDB::Options;
  // Works on a copy because the registry's options serve other loads too, and a folder added there
  // would stay in their search path.
  options->getDatabasePathList().push_front(textureFolder);
  return options;
}

void Object3D::buildRootState(osg::StateSet* ss) {
  ss->setMode(GL_RESCALE_NORMAL, osg::StateAttribute::ON);
  ss->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
  addObjectBlendState(ss);
  addObjectProgram(ss, objectDataFolder(sceneManager), "object_vert.glsl", onGlobe());
  // A fallback: a texture that the model itself sets for unit 0 lies deeper in the graph and takes
  // precedence.
  ss->setTextureAttributeAndModes(0, defaultTexture(), osg::StateAttribute::ON);
  addObjectUniforms(ss, float(alpha), osg::Vec3(float(red), float(green), float(blue)));
  // The material only carries colours for the shaders; it switches no mode.
  material = makeObjectMaterial(osg::Vec4(float(red), float(green), float(blue), float(alpha)));
  ss->setAttribute(material.get());
}

Object3D::~Object3D() {
  if (rootNode) {
    StripTexturesVisitor strip;
    rootNode->accept(strip);
  }
  if (!modelPath.empty()) {
    auto cached = modelCache.find(modelPath);
    if (cached != modelCache.end() && cached->second) {
      // Our own root still holds the model until the base destruction.
      osg::Group* root = rootNode ? rootNode->asGroup() : nullptr;
      const int ownHold = root && root->containsNode(cached->second.get()) ? 1 : 0;
      // The entry goes with its last user. The cache holds one reference and each root one more:
      // with two objects the count is 3, not 1 + 1, so the first to go leaves the entry; the
      // second finds 2 and erases it.
      if (cached->second->referenceCount() == 1 + ownHold) modelCache.erase(cached);
    }
    if (clwTextureReleaser) clwTextureReleaser(modelPath);
  }
}

void Object3D::setScale(double value) {
  const double oldScale = scale;
  scale = value;
  // Comes before the early return, so even an unchanged scale has the placement rebuilt at the
  // next update.
  invalidateBounds();
  // The same scale again leaves every particle where it is.
  if (sameValue(value, oldScale)) return;
  osg::EllipsoidModel* ellipsoid = sceneManager ? sceneManager->getEllipsoid() : nullptr;
  if (!ellipsoid || !secondaryNode) return;
  osg::Vec3d centre;
  ellipsoid->convertLatLongHeightToXYZ(latitude, longitude, altitude, centre.x(), centre.y(), centre.z());
  ScaleParticleSystemVisitor visitor(centre, value, oldScale);
  if (rootNode) rootNode->accept(visitor);
  secondaryNode->accept(visitor);
}

void Object3D::update() {
  if (!rootNode) return;
  osg::StateSet* ss = rootNode->getOrCreateStateSet();
  const bool highlighted = highlightState != 0;
  const ObjectColor& light = highlightState > 1 ? hoveredObjectColor : selectedObjectColor;
  const osg::Vec3 highlight(light.r, light.g, light.b);
  // A highlight replaces the object's own colour and alpha, so even a transparent model shows up
  // when picked out: a light of {1, 0, 0} gives the factor (1, 0, 0) and the added colour (0.5, 0,
  // 0).
  if (osg::Uniform* uniform = ss->getUniform(UNIFORM_ALPHA)) uniform->set(highlighted ? 1.0f : float(alpha));
  setUniform(ss, UNIFORM_MULT, highlighted ? highlight : osg::Vec3(float(red), float(green), float(blue)));
  setUniform(ss, UNIFORM_ADD, highlighted ? highlight * 0.5f : osg::Vec3(0, 0, 0));

  // The particle group is not below the root, so hiding the root does not reach it. Its mask is
  // worked out at each update: 0 when hidden, 0x400000 when shown, 0x400080 when the double pass
  // applies too.
  if (secondaryNode) {
    std::uint32_t mask = 0;
    if (particlesVisible && isVisible()) {
      mask = OBJECT_MASK_PARTICLE_NODE;
      if (getCastsShadow() && particleDoublePass && (getRenderMask() & OBJECT_CAST_PARTICLES))
        mask |= OBJECT_MASK_MAIN_PASS_DRAWN;
    }
    secondaryNode->setNodeMask(mask);
  }

  auto* root = static_cast<osg::MatrixTransform*>(rootNode.get());
  updatePlacement(root, scale, true, modelRadius);
  // Must follow updatePlacement, so that the separate group takes the new matrix; with a host the
  // group's matrix is left alone.
  if (!sceneManager) {
    if (auto* particles = dynamic_cast<osg::MatrixTransform*>(secondaryNode.get()))
      particles->setMatrix(root->getMatrix());
  }
}

// The gloss is set on every model every field. A material that already
// holds the values for both faces is left as it is, so its memory stays
// clean; a shininess the material would clamp (or warn about) always goes
// through its setter.
bool Object3D::setShininess(float shininess) {
  // False means only that there is no material, as after a failed load; a skipped write still
  // returns true.
  if (!material) return false;
  const bool kept = shininess >= 0.0f && shininess <= 128.0f && material->getShininessFrontAndBack() &&
                    sameFloat(material->getShininess(osg::Material::FRONT), shininess) &&
                    sameFloat(material->getShininess(osg::Material::BACK), shininess);
  if (!kept) material->setShininess(osg::Material::FRONT_AND_BACK, shininess);
  return true;
}

bool Object3D::setSpecularColor(float r, float g, float b) {
  if (!material) return false;
  const osg::Vec4 specular(r, g, b, 1);
  const bool kept = material->getSpecularFrontAndBack() &&
                    sameColour(material->getSpecular(osg::Material::FRONT), specular) &&
                    sameColour(material->getSpecular(osg::Material::BACK), specular);
  if (!kept) material->setSpecular(osg::Material::FRONT_AND_BACK, specular);
  return true;
}

// The visitors are made only for a subtree that holds particles: the field
// evaluation calls these for every model every field, and most have none.
void Object3D::resetParticles() {
  const bool inRoot = rootNode && (rootParticles.systems || rootParticles.processors);
  const bool inSecondary = secondaryNode && (secondaryParticles.systems || secondaryParticles.processors);
  if (!inRoot && !inSecondary) return;
  ResetParticleSystemVisitor visitor;
  if (inRoot) rootNode->accept(visitor);
  if (inSecondary) secondaryNode->accept(visitor);
}

// Switches a CullFace attribute already in the root's state and never adds one. OFF keeps the
// attribute in place, so a later call finds it again.
void Object3D::setBackFaceCulling(bool on) {
  osg::StateSet* ss = rootNode ? rootNode->getStateSet() : nullptr;
  osg::StateAttribute* cullFace = ss ? ss->getAttribute(osg::StateAttribute::CULLFACE) : nullptr;
  if (!cullFace) return;
  ss->setAttributeAndModes(cullFace, on ? osg::StateAttribute::ON : osg::StateAttribute::OFF);
}

// Root particles change at once through the visitor, those in the secondary node only when
// update() next builds its mask from the stored flag.
void Object3D::setParticlesVisible(bool show) {
  if (rootNode && rootParticles.systems) {
    ShowParticleSystemVisitor visitor(show);
    rootNode->accept(visitor);
  }
  particlesVisible = show;
}

void Object3D::setParticleDoublePass(bool on) {
  const bool inRoot = rootNode && rootParticles.systems;
  const bool inSecondary = secondaryNode && secondaryParticles.systems;
  if (inRoot || inSecondary) {
    ParticleSystemVisitor visitor(on);
    if (inRoot) rootNode->accept(visitor);
    if (inSecondary) secondaryNode->accept(visitor);
  }
  particleDoublePass = on;
}

void Object3D::setAnimationSpeed(float factor) {
  animationSpeed = factor;
  if (!rootNode || !animationManager) return;
  // Zero or less stops everything and forgets the spacing. As 0 equals no positive speed, the next
  // positive one spaces the keys afresh.
  if (factor <= 0) {
    animationManager->stopAll();
    keysSpacedFor = 0;
    return;
  }
  // The keys are spaced from the morph step alone: the same speed again
  // would give them the times they have.
  if (factor == keysSpacedFor) return;
  if (animationManager->getAnimationList().empty()) return;
  osgAnimation::Animation* first = animationManager->getAnimationList().front().get();
  for (auto& channel : first->getChannels()) {
    auto* linear = dynamic_cast<osgAnimation::FloatLinearChannel*>(channel.get());
    if (!linear || !linear->getSamplerTyped()) continue;
    osgAnimation::FloatKeyframeContainer* keys = linear->getSamplerTyped()->getKeyframeContainerTyped();
    if (!keys || keys->empty()) continue;
    // Key 0 keeps its time. With a step of 0.5 and factor 2, key 3 goes to 0.5 * 3 / 2 = 0.75
    // seconds, so a larger factor packs the keys closer.
    for (std::size_t j = 1; j < keys->size(); ++j) (*keys)[j].setTime(morphStepSeconds * double(j) / factor);
  }
  // The duration follows from the key times, so it is computed again before the factor is recorded
  // as done.
  first->computeDuration();
  keysSpacedFor = factor;
}

void loadParticleTexture(const std::u16string& path) {
  // The old texture is let go before reading. An unreadable file still leaves a texture object,
  // one without an image.
  particleTexture = nullptr;
  osg::ref_ptr<osg::Image> image =
      osgDB::readRefImageFile(toAnsiString(path), osgDB::Registry::instance()->getOptions());
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::MIRROR);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::MIRROR);
  particleTexture = texture;
}

osg::Texture2D* getParticleTexture() { return particleTexture.get(); }

// Drops only the cache's references: models under a living root stay, and the destructor copes
// with a missing entry.
void clearModelCache() { modelCache.clear(); }
bool modelCacheHas(const std::string& modelPath) { return modelCache.count(modelPath) != 0; }

}  // namespace MRV
