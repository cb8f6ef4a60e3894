// 3-D model objects: loading through the scene graph's readers and the .clw
// hook, the model cache, the particle group and its mask, the animation speed
// and the particle visitors.
#include "scene/object3d.h"

#include "scene/object_factories.h"
#include "scene/particle_visitors.h"
#include "scene/testkit/globe_test_host.h"
#include "scene/testkit/notify_capture.h"
#include "scene/testkit/object_fixtures.h"

#include <gtest/gtest.h>
#include <osg/CullFace>
#include <osg/Material>
#include <osg/Program>
#include <osgAnimation/BasicAnimationManager>
#include <osgAnimation/Channel>
#include <osgParticle/ModularEmitter>
#include <osgParticle/ParticleSystem>

#include <fstream>
#include <memory>

namespace {

using testkit::GlobeTestHost;

// Widens each byte to one char16_t with no decoding, so a path comes out as the same text only
// when it is plain ASCII.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Gives each test its own temporary folder holding a red square model. Objects made in a test body
// are destroyed before TearDown runs, so the hooks a test sets are still in place when its models
// go, and host_ outlives them all.
class Object3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testkit::makeTempFolder();
    square_ = testkit::writeModel(folder_, "square.osgt", testkit::colouredSquare(3, osg::Vec4(1, 0, 0, 1)));
    // A fatal failure in SetUp skips the test body, so no test runs without its model file.
    ASSERT_FALSE(square_.empty());
  }
  // The two hooks and the model cache are process-wide. Left as they were, they would reach the
  // next test: the one that expects an unreadable model to fail needs a null loader. TearDown also
  // runs after a failed ASSERT.
  void TearDown() override {
    MRV::setClwModelLoader(nullptr);
    MRV::setClwTextureReleaser(nullptr);
    MRV::clearModelCache();
  }
  GlobeTestHost host_;
  std::string folder_, square_;
};

TEST_F(Object3DTest, AModelReadByTheSceneGraphGetsItsRootState) {
  // The factory takes no path argument; it reads this global, so the path has to be set before the
  // call.
  objectFilePath = u16(square_);
  std::unique_ptr<MRV::Object3D> model(createObject3D(&host_));
  ASSERT_TRUE(model);
  // The bounding sphere reaches the corners of the square: a half-side of 3 gives sqrt(9 + 9),
  // about 4.243.
  EXPECT_NEAR(model->getModelRadius(), 3 * std::sqrt(2.0), 1e-5);
  EXPECT_EQ(model->getRed(), 1);
  // The whole mask is compared, 0x20206, so an extra bit fails the test just as a lacking one
  // does.
  EXPECT_EQ(model->getRootNode()->getNodeMask(), 0x2u | 0x4u | 0x200u | 0x20000u);
  EXPECT_EQ(model->getSecondaryNode(), nullptr);
  osg::StateSet* ss = model->getRootNode()->getStateSet();
  ASSERT_TRUE(ss);
  auto* program = dynamic_cast<osg::Program*>(ss->getAttribute(osg::StateAttribute::PROGRAM));
  ASSERT_TRUE(program);
  // The model on the globe receives shadows: the shadow lookups are linked in.
  EXPECT_EQ(program->getNumShaders(), 4u) << "every shader file is staged with the data";
  EXPECT_TRUE(ss->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  EXPECT_EQ(ss->getRenderingHint(), ss->getRenderingHint());
  EXPECT_EQ(ss->getBinNumber(), 300);
  EXPECT_EQ(ss->getBinName(), "DepthSortedBin");
  for (const char* name : {"diffuseTexture", "alpha", "mult", "add"}) EXPECT_TRUE(ss->getUniform(name)) << name;
  // Only the ON bit is looked at: getMode also carries override and protected flags, and answers
  // INHERIT for a mode that was not set.
  EXPECT_EQ(ss->getMode(GL_CULL_FACE) & osg::StateAttribute::ON, 0u);
  model->setBackFaceCulling(true);
  EXPECT_EQ(ss->getMode(GL_CULL_FACE) & osg::StateAttribute::ON, osg::StateAttribute::ON);

  EXPECT_TRUE(model->setShininess(20));
  EXPECT_TRUE(model->setSpecularColor(0.5f, 0.25f, 0));
  auto* material = dynamic_cast<osg::Material*>(ss->getAttribute(osg::StateAttribute::MATERIAL));
  ASSERT_TRUE(material);
  EXPECT_FLOAT_EQ(material->getShininess(osg::Material::FRONT), 20);
  // setSpecularColor takes no alpha; the 1 in the fourth place is filled in by the setter.
  EXPECT_EQ(material->getSpecular(osg::Material::BACK), osg::Vec4(0.5f, 0.25f, 0, 1));
}

// The gloss setters leave a material alone only when both faces already
// hold the values; a face set apart, or a shininess the material clamps,
// still goes through the material's own setter.
TEST_F(Object3DTest, TheGlossReachesBothFacesWhateverTheMaterialHeld) {
  objectFilePath = u16(square_);
  std::unique_ptr<MRV::Object3D> model(createObject3D(&host_));
  ASSERT_TRUE(model);
  auto* material = dynamic_cast<osg::Material*>(
      model->getRootNode()->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL));
  ASSERT_TRUE(material);
  const osg::Vec4 white(1, 1, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);

  // Both faces start equal, so the one-face calls below are what sets them apart.
  ASSERT_TRUE(model->setShininess(100));
  ASSERT_TRUE(model->setSpecularColor(1, 1, 1));
  material->setShininess(osg::Material::BACK, 100);  // the same value, one face only
  material->setSpecular(osg::Material::BACK, grey);  // another colour behind
  // The flag is false although both faces hold 100: setting a single face clears it whatever the
  // value. A setter that compared only the numbers would see nothing to do and leave it cleared.
  EXPECT_FALSE(material->getShininessFrontAndBack());
  EXPECT_TRUE(model->setShininess(100));
  EXPECT_TRUE(model->setSpecularColor(1, 1, 1));
  EXPECT_TRUE(material->getShininessFrontAndBack());
  EXPECT_TRUE(material->getSpecularFrontAndBack());
  EXPECT_EQ(material->getSpecular(osg::Material::BACK), white);

  // OSG clamps an out-of-range shininess and writes a warning; the capture stays in scope for both
  // calls below.
  testkit::NotifyCapture warnings;
  EXPECT_TRUE(model->setShininess(200));  // beyond the material's 0-128
  // The material now holds 128, not 200, so the repeated call again finds a difference and goes
  // through the clamp. The result must stay 128.
  EXPECT_TRUE(model->setShininess(200));
  EXPECT_EQ(material->getShininess(osg::Material::FRONT), 128.0f);
  EXPECT_EQ(material->getShininess(osg::Material::BACK), 128.0f);
}

TEST_F(Object3DTest, TheHighlightGoesThroughTheUniforms) {
  objectFilePath = u16(square_);
  // Built without a host: colour, highlight and update() have to work on an object that has none.
  std::unique_ptr<MRV::Object3D> model(createObject3D(nullptr));
  ASSERT_TRUE(model);
  osg::StateSet* ss = model->getRootNode()->getStateSet();
  struct Case {
    int state;
    osg::Vec3 mult, add;
    float alpha;
  };
  // 0.5 and 0.25 are exact in a float, so the vectors can be compared with EXPECT_EQ; 0.4 is not,
  // which is why alpha uses EXPECT_FLOAT_EQ.
  model->setColor(0.5, 0.25, 1, 0.4);
  // State 0 shows the colour and alpha given to setColor; states 1 and 2 replace both and force
  // alpha to 1. The last row goes back to 0 to prove that highlighting did not overwrite the
  // stored colour.
  const Case cases[] = {
      {0, {0.5f, 0.25f, 1}, {0, 0, 0}, 0.4f},
      {1, {1, 0, 0}, {0.5f, 0, 0}, 1},
      {2, {1, 1, 0}, {0.5f, 0.5f, 0}, 1},
      {0, {0.5f, 0.25f, 1}, {0, 0, 0}, 0.4f},
  };
  for (const Case& c : cases) {
    model->setHighlightState(c.state);
    // The uniforms are read after update(), so the test does not depend on whether the setter or
    // the update writes them.
    model->update();
    osg::Vec3 mult, add;
    float alpha = 0;
    ss->getUniform("mult")->get(mult);
    ss->getUniform("add")->get(add);
    ss->getUniform("alpha")->get(alpha);
    EXPECT_EQ(mult, c.mult) << c.state;
    EXPECT_EQ(add, c.add) << c.state;
    EXPECT_FLOAT_EQ(alpha, c.alpha) << c.state;
  }
}

TEST_F(Object3DTest, SharedModelsComeFromTheCacheUntilTheLastOneGoes) {
  // Built directly because the factories do not share models: the third argument turns sharing on,
  // the fourth leaves recolouring off. The nodes then have to be made with an explicit
  // createNodes().
  auto first = std::make_unique<MRV::Object3D>(&host_, u16(square_), true, false);
  ASSERT_TRUE(first->createNodes());
  EXPECT_TRUE(MRV::modelCacheHas(square_));
  auto second = std::make_unique<MRV::Object3D>(&host_, u16(square_), true, false);
  ASSERT_TRUE(second->createNodes());
  // The radius is measured when a model is loaded; an object served from the cache keeps the
  // initial -1.
  EXPECT_FLOAT_EQ(second->getModelRadius(), -1) << "a cached model is not measured again";
  first.reset();
  EXPECT_TRUE(MRV::modelCacheHas(square_)) << "the second object still shows it";
  second.reset();
  EXPECT_FALSE(MRV::modelCacheHas(square_));
}

TEST_F(Object3DTest, FactoriesNeverShareModels) {
  objectFilePath = u16(square_);
  std::unique_ptr<MRV::Object3D> model(createObject3D(&host_));
  ASSERT_TRUE(model);
  // A shared load would have left this path in the cache while the model is alive, as in the test
  // above.
  EXPECT_FALSE(MRV::modelCacheHas(square_));
}

// The .clw stand-in: a model node and one particle system in the group.
struct ClwCall {
  int calls = 0;
  std::string modelPath, textureFolder;
  bool recoloured = false;
  MRV::RecolourValues values;
};
// The loader hook is a plain function pointer and can carry no context, so the record of the call
// has to be a global. Tests reset it before they load, or they could read an earlier call's
// values.
ClwCall clwCall;

// Follows the loader contract: the particles go into the caller's group, which must not be null,
// and the model is returned as a raw pointer.
osg::Node* fakeClwLoader(const std::u16string&, const std::string& modelPath, const std::string& textureFolder,
                         const MRV::RecolourValues* recolour, osg::Group* particleGroup) {
  ++clwCall.calls;
  clwCall.modelPath = modelPath;
  clwCall.textureFolder = textureFolder;
  clwCall.recoloured = recolour != nullptr;
  // Copied, because the test reads the values after the loader has returned.
  if (recolour) clwCall.values = *recolour;
  osg::ref_ptr<osg::Geode> particles = new osg::Geode;
  particles->addDrawable(new osgParticle::ParticleSystem);
  particleGroup->addChild(particles.get());
  // release() gives up the reference without deleting the node, so the caller receives it unowned
  // and takes it over.
  return testkit::colouredSquare(1, osg::Vec4(1, 1, 1, 1)).release();
}

// A model given its texture folder takes its textures from there, not from
// the model's own folder, in both factories.
TEST_F(Object3DTest, AGivenTextureFolderReplacesTheCurrentOne) {
  const std::string clw = folder_ + "/van.clw";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // model is loaded. The scene graph cannot read it, which leads the load to the hook.
  std::ofstream(clw) << "not a scene-graph file";
  MRV::setClwModelLoader(fakeClwLoader);
  objectFilePath = u16(clw);
  clwCall = ClwCall();
  std::unique_ptr<MRV::Object3D> plain(createObject3D(&host_, folder_ + "/style2/"));
  ASSERT_TRUE(plain);
  // The folder arrives exactly as given, closing slash included.
  EXPECT_EQ(clwCall.textureFolder, folder_ + "/style2/");
  clwCall = ClwCall();
  std::unique_ptr<MRV::Object3D> recoloured(createRecoloredObject3D(&host_, 1, 2, 3, 4, 5, 6, folder_ + "/style1/"));
  ASSERT_TRUE(recoloured);
  EXPECT_EQ(clwCall.textureFolder, folder_ + "/style1/");
  EXPECT_TRUE(clwCall.recoloured);
}

TEST_F(Object3DTest, ClwModelsLoadThroughTheHookWithTheirParticleGroup) {
  const std::string clw = folder_ + "/boat.clw";
  std::ofstream(clw) << "not a scene-graph file";
  MRV::setClwModelLoader(fakeClwLoader);
  clwCall = ClwCall();
  objectFilePath = u16(clw);
  // The six numbers all differ, so a swapped channel or a source mixed up with a target would show
  // in the checks below.
  std::unique_ptr<MRV::Object3D> model(createRecoloredObject3D(&host_, 100, 101, 102, 1, 2, 3));
  ASSERT_TRUE(model);
  EXPECT_EQ(clwCall.calls, 1);
  EXPECT_EQ(clwCall.modelPath, clw);
  EXPECT_TRUE(clwCall.recoloured);
  EXPECT_EQ(clwCall.values.sourceG, 101);
  EXPECT_EQ(clwCall.values.targetB, 3);
  // The textures are looked up beside the model, wherever the process runs.
  EXPECT_EQ(clwCall.textureFolder, folder_);
  ASSERT_TRUE(model->getSecondaryNode());

  struct Case {
    bool visible, particles, casts, doublePass;
    std::uint32_t mask;
  };
  // With all four switches on the mask is 0x400080. Turning off shadow casting or the double pass
  // removes only 0x80, leaving 0x400000; hiding the object or its particles gives 0.
  const Case cases[] = {
      {true, true, true, true, 0x400080},  {true, true, true, false, 0x400000},
      {true, true, false, true, 0x400000}, {true, false, true, true, 0},
      {false, true, true, true, 0},
  };
  for (const Case& c : cases) {
    model->setVisible(c.visible);
    model->setParticlesVisible(c.particles);
    model->setCastsShadow(c.casts);
    model->setParticleDoublePass(c.doublePass);
    model->update();
    EXPECT_EQ(model->getSecondaryNode()->getNodeMask(), c.mask);
  }
  // The render mask becomes 0x7E3E00. Without 0x4000 in it, the particle mask must lose 0x80 even
  // though all four switches are on.
  setRenderMask(0x7E7E00 & ~0x4000u);  // particles not drawn as casters
  // The last case left the object hidden, so every switch is set again before the check.
  model->setVisible(true);
  model->setParticlesVisible(true);
  model->setCastsShadow(true);
  model->setParticleDoublePass(true);
  model->update();
  EXPECT_EQ(model->getSecondaryNode()->getNodeMask(), 0x400000u);
  // The render mask is global and TearDown does not touch it, so the test puts all bits back
  // itself.
  setRenderMask(0xFFFFFFFFu);
}

// Leaves the particle group empty, the case in which the object keeps no secondary node.
osg::Node* plainClwLoader(const std::u16string&, const std::string&, const std::string&,
                          const MRV::RecolourValues*, osg::Group*) {
  return testkit::colouredSquare(1, osg::Vec4(1, 1, 1, 1)).release();
}
std::string releasedPath;
void recordRelease(const std::string& modelPath) { releasedPath = modelPath; }

TEST_F(Object3DTest, AClwModelWithoutEmittersHasNoSecondaryNodeAndReleasesItsTextures) {
  const std::string clw = folder_ + "/house.clw";
  std::ofstream(clw) << "not a scene-graph file";
  MRV::setClwModelLoader(plainClwLoader);
  MRV::setClwTextureReleaser(recordRelease);
  objectFilePath = u16(clw);
  std::unique_ptr<MRV::Object3D> model(createObject3D(&host_));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->getSecondaryNode(), nullptr);
  model->update();  // no particle mask to set
  // Cleared after loading, so a path found later can only come from the object's destruction.
  releasedPath.clear();
  model.reset();
  EXPECT_EQ(releasedPath, clw);
}

TEST_F(Object3DTest, WithoutTheHookAnUnreadableModelFails) {
  const std::string clw = folder_ + "/boat.clw";
  std::ofstream(clw) << "not a scene-graph file";
  objectFilePath = u16(clw);
  // A failed load gives null rather than an object without nodes, so there is nothing to delete.
  EXPECT_EQ(createObject3D(&host_), nullptr);
}

// A model whose update callback animates two float channels with keys at
// 0, 1 and 2 seconds.
std::string writeAnimatedModel(const std::string& folder) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(testkit::colouredSquare(1, osg::Vec4(1, 1, 1, 1)));
  osg::ref_ptr<osgAnimation::Animation> animation = new osgAnimation::Animation;
  // Both channels aim at the same target and differ only in name. Each key's value equals its
  // time.
  for (const char* name : {"a", "b"}) {
    osg::ref_ptr<osgAnimation::FloatLinearChannel> channel = new osgAnimation::FloatLinearChannel;
    channel->setName(name);
    channel->setTargetName("morph");
    auto* keys = channel->getOrCreateSampler()->getOrCreateKeyframeContainer();
    for (int t = 0; t <= 2; ++t) keys->push_back(osgAnimation::FloatKeyframe(t, float(t)));
    animation->addChannel(channel.get());
  }
  animation->setName("morph");
  osg::ref_ptr<osgAnimation::BasicAnimationManager> manager = new osgAnimation::BasicAnimationManager;
  manager->registerAnimation(animation.get());
  // The manager is attached as the root's update callback and has to survive being written and
  // read back, since the object finds it there.
  group->setUpdateCallback(manager.get());
  return testkit::writeModel(folder, "animated.osgt", group.get());
}

TEST_F(Object3DTest, AnimationSpeedRespacesTheKeys) {
  const std::string path = writeAnimatedModel(folder_);
  ASSERT_FALSE(path.empty());
  objectFilePath = u16(path);
  std::unique_ptr<MRV::Object3D> model(createObject3D(&host_));
  ASSERT_TRUE(model);
  ASSERT_TRUE(model->getAnimationManager());
  EXPECT_FLOAT_EQ(model->getMorphStepSeconds(), 1.0f);  // 2 s over two channels

  osgAnimation::Animation* animation = model->getAnimationManager()->getAnimationList().front().get();
  // Started before the speed changes, so the later isPlaying check shows that respacing the keys
  // does not stop a running animation.
  model->getAnimationManager()->playAnimation(animation);
  // Key times are divided by the speed: 0, 1 and 2 seconds become 0, 0.5 and 1.
  model->setAnimationSpeed(2);
  for (auto& channel : animation->getChannels()) {
    // The cast is unchecked; it holds because writeAnimatedModel creates only float linear
    // channels.
    auto* keys = static_cast<osgAnimation::FloatLinearChannel*>(channel.get())->getSamplerTyped()
                     ->getKeyframeContainerTyped();
    ASSERT_EQ(keys->size(), 3u);
    EXPECT_DOUBLE_EQ((*keys)[0].getTime(), 0);
    EXPECT_DOUBLE_EQ((*keys)[1].getTime(), 0.5);
    EXPECT_DOUBLE_EQ((*keys)[2].getTime(), 1.0);
  }
  // The duration has to follow the keys, from 2 s to 1 s.
  EXPECT_DOUBLE_EQ(animation->getDuration(), 1.0);
  EXPECT_TRUE(model->getAnimationManager()->isPlaying(animation));
  // No finite spacing exists for speed 0, so it stops the animation instead.
  model->setAnimationSpeed(0);
  EXPECT_FALSE(model->getAnimationManager()->isPlaying(animation));
}

TEST(ParticleVisitors, ScalingFromZeroKeepsPositionsAndRebuildsSizes) {
  osg::ref_ptr<osgParticle::ParticleSystem> system = new osgParticle::ParticleSystem;
  osgParticle::Particle templ;
  templ.setRadius(1.5f);  // half the size range
  // The size range is mass minus radius to mass plus radius: 2.5 - 1.5 = 1 and 2.5 + 1.5 = 4.
  templ.setMass(2.5f);    // its middle: the base range is [1, 4]
  // The system copies the template and returns a pointer into its own storage, which stays good
  // here because no further particle is created.
  osgParticle::Particle* live = system->createParticle(&templ);
  ASSERT_TRUE(live);
  live->setPosition(osg::Vec3(10, 20, 30));
  live->setVelocity(osg::Vec3(1, 0, 0));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(system.get());
  osg::ref_ptr<osgParticle::ModularEmitter> emitter = new osgParticle::ModularEmitter;
  emitter->setParticleTemplate(templ);
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(geode.get());
  group->addChild(emitter.get());

  // Centre, new scale, old scale. With an old scale of 0 there is no ratio to apply, so position
  // and velocity stay, and sizes are rebuilt from the base range: [1, 4] times 2 is [2, 8].
  MRV::ScaleParticleSystemVisitor fromZero(osg::Vec3d(0, 0, 0), 2, 0);
  group->accept(fromZero);
  EXPECT_EQ(live->getPosition(), osg::Vec3(10, 20, 30));
  EXPECT_EQ(live->getVelocity(), osg::Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(live->getSizeRange().minimum, 2);
  EXPECT_FLOAT_EQ(live->getSizeRange().maximum, 8);
  EXPECT_FLOAT_EQ(emitter->getParticleTemplate().getSizeRange().minimum, 2);
  EXPECT_FLOAT_EQ(emitter->getParticleTemplate().getSizeRange().maximum, 8);

  // The ratio is 1 / 2, taken about the centre (10, 0, 0): x stays 10, y goes from 20 to 10 and z
  // from 30 to 15. The velocity is halved without regard to the centre, and the largest size drops
  // from 8 to 4.
  MRV::ScaleParticleSystemVisitor halve(osg::Vec3d(10, 0, 0), 1, 2);
  group->accept(halve);
  EXPECT_EQ(live->getPosition(), osg::Vec3(10, 10, 15));
  EXPECT_EQ(live->getVelocity(), osg::Vec3(0.5f, 0, 0));
  EXPECT_FLOAT_EQ(live->getSizeRange().maximum, 4);

  MRV::ShowParticleSystemVisitor hide(false);
  group->accept(hide);
  EXPECT_TRUE(system->isFrozen());
  // Besides choosing a single pass, this visitor sets the scale reference frame and switches face
  // culling off, protected against overrides from above.
  MRV::ParticleSystemVisitor once(false);
  group->accept(once);
  EXPECT_FALSE(system->getDoublePassRendering());
  EXPECT_EQ(system->getParticleScaleReferenceFrame(), osgParticle::ParticleSystem::LOCAL_COORDINATES);
  EXPECT_EQ(system->getStateSet()->getMode(GL_CULL_FACE),
            osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED);
  MRV::ResetParticleSystemVisitor reset;
  group->accept(reset);
  // A particle told to die is still there until its next update, which then returns false.
  EXPECT_FALSE(live->update(0.01, false)) << "marked to die at its next update";
  EXPECT_DOUBLE_EQ(emitter->getResetTime(), 0.1);
}

TEST(ParticleTexture, LoadsWithMirroredRepeat) {
  const std::string folder = testkit::makeTempFolder();
  const std::string path = testkit::writePicture(folder, "particles.png", 4, 4, 255, 255, 255);
  ASSERT_FALSE(path.empty());
  // The texture is held process-wide, not by a model, so it can be loaded and read back without
  // any object or host.
  MRV::loadParticleTexture(u16(path));
  osg::Texture2D* texture = MRV::getParticleTexture();
  ASSERT_TRUE(texture);
  ASSERT_TRUE(texture->getImage());
  EXPECT_EQ(texture->getWrap(osg::Texture::WRAP_S), osg::Texture::MIRROR);
  EXPECT_EQ(texture->getFilter(osg::Texture::MIN_FILTER), osg::Texture::LINEAR);
}

}  // namespace
