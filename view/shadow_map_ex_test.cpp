/*
 * Checks the shadow technique in two ways: by reading back the uniforms that init() and the
 * setters leave behind, and by drawing a small scene to measure pixels and shadow camera matrices.
 * The first group creates no view; it attaches the technique to a scene, calls init() and queries
 * it. The rendering group shares a fixture with ground, caster and sun, where a test may swap the
 * light, a node mask or the technique before it draws a frame.
 */
#include "view/shadow_map_ex.h"

#include <gtest/gtest.h>
#include <osgShadow/ShadowedScene>

#include <cmath>

namespace osgShadow {
namespace {

// The technique must be attached before init(), which does nothing without a scene. The local
// scene is released on return, so callers should use only what init() built in the technique:
// uniforms, receiver state and shadow camera.
osg::ref_ptr<ShadowMapEx> initialised() {
  osg::ref_ptr<ShadowedScene> scene = new ShadowedScene;
  osg::ref_ptr<ShadowMapEx> technique = new ShadowMapEx;
  scene->setShadowTechnique(technique.get());
  technique->init();
  return technique;
}

TEST(ShadowMapEx, Names) {
  osg::ref_ptr<ShadowMapEx> technique = new ShadowMapEx;
  EXPECT_STREQ(technique->libraryName(), "osgShadow");
  EXPECT_STREQ(technique->className(), "ShadowMapEx");
}

TEST(ShadowMapEx, TextureSizeGivesTexelSteps) {
  osg::ref_ptr<ShadowMapEx> technique = initialised();
  technique->setTextureSize(2048, 512);
  float w = 0, h = 0;
  ASSERT_TRUE(technique->getUniform("step_w")->get(w));
  ASSERT_TRUE(technique->getUniform("step_h")->get(h));
  // A texel step is one over the size: 1 / 2048 = 0.00048828125 across and 1 / 512 = 0.001953125
  // down. The unequal sides would expose a swap of width and height.
  EXPECT_FLOAT_EQ(w, 0.00048828125f);
  EXPECT_FLOAT_EQ(h, 0.001953125f);
}

TEST(ShadowMapEx, UniformsOfTheReceivingPass) {
  osg::ref_ptr<ShadowMapEx> technique = initialised();
  osg::StateSet* receiver = technique->getReceiverStateSet();
  ASSERT_NE(receiver, nullptr);
  int value = 0;
  ASSERT_TRUE(receiver->getUniform("shadow_pass")->get(value));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(receiver->getUniform("osgShadow_shadowTextureC")->get(value));
  EXPECT_EQ(value, 6);
  ASSERT_TRUE(receiver->getUniform("osgShadow_shadowTextureD")->get(value));
  EXPECT_EQ(value, 7);
  ASSERT_TRUE(receiver->getUniform("osgShadow_baseTexture5")->get(value));
  EXPECT_EQ(value, 5);
  osg::Vec2 bias;
  ASSERT_TRUE(receiver->getUniform("osgShadow_ambientBias")->get(bias));
  EXPECT_EQ(bias, osg::Vec2(0.5f, 0.5f));
  float range = 0;
  ASSERT_TRUE(receiver->getUniform("osgEarth_oceanMaxRange")->get(range));
  EXPECT_FLOAT_EQ(range, 800000.0f);
  EXPECT_EQ(receiver->getUniform("osgEarth_oceanHeight")->getDataVariance(), osg::Object::DYNAMIC);
  ASSERT_NE(technique->getShadowCamera(), nullptr);
  // Both passes use the same uniform name, 1 on the receiving state set and -1 on the shadow
  // camera's, so the value tells them apart.
  ASSERT_TRUE(technique->getShadowCamera()->getStateSet()->getUniform("shadow_pass")->get(value));
  EXPECT_EQ(value, -1);
}

TEST(ShadowMapEx, SettersReachTheirUniforms) {
  osg::ref_ptr<ShadowMapEx> technique = initialised();
  technique->setBoundariesLayer(3);
  technique->setCityNamesLayer(16);
  technique->setCityLightsLayer(8);
  technique->setBoundariesColor(1, 0.5f, 0.25f, 1);
  technique->setAmbientBias(0.3f, 0.5f);
  technique->setLayerFade(2, 0.75f);
  technique->setLayerFade(0, 0.1f);  // ignored
  technique->setLayerFade(6, 0.1f);  // ignored
  int slot = 0;
  technique->getUniform("Boundaries_layer")->get(slot);
  EXPECT_EQ(slot, 3);
  technique->getUniform("Citynames_layer")->get(slot);
  EXPECT_EQ(slot, 16);
  technique->getUniform("Citylights_layer")->get(slot);
  EXPECT_EQ(slot, 8);
  osg::Vec4 colour;
  technique->getUniform("Boundaries_color")->get(colour);
  EXPECT_EQ(colour, osg::Vec4(1, 0.5f, 0.25f, 1));
  osg::Vec2 bias;
  technique->getUniform("osgShadow_ambientBias")->get(bias);
  EXPECT_EQ(bias, osg::Vec2(0.3f, 0.5f));
  float fade = 0;
  technique->getUniform("FadeLayer2")->get(fade);
  EXPECT_FLOAT_EQ(fade, 0.75f);
  // Layer 1 was never set. Its 0 shows that the ignored index 0 did not spill over into the
  // nearest valid slot.
  technique->getUniform("FadeLayer1")->get(fade);
  EXPECT_FLOAT_EQ(fade, 0.0f);
}

TEST(ShadowMapEx, SettingsBeforeInitAreKeptAndCloned) {
  osg::ref_ptr<ShadowMapEx> technique = new ShadowMapEx;
  technique->setCityLightsLayer(16);
  technique->setTextureSize(4096, 4096);
  // Neither object has been initialised yet: the copy takes over the settings, and its own init()
  // has to bring them into its uniforms.
  osg::ref_ptr<ShadowMapEx> copy = dynamic_cast<ShadowMapEx*>(technique->clone(osg::CopyOp()));
  ASSERT_TRUE(copy.valid());
  EXPECT_EQ(copy->getTextureWidth(), 4096);
  EXPECT_EQ(copy->getShadowCamera(), nullptr);
  osg::ref_ptr<ShadowedScene> scene = new ShadowedScene;
  scene->setShadowTechnique(copy.get());
  copy->init();
  int slot = 0;
  copy->getUniform("Citylights_layer")->get(slot);
  EXPECT_EQ(slot, 16);
}

TEST(ShadowMapEx, InitWithoutSceneDoesNothing) {
  osg::ref_ptr<ShadowMapEx> technique = new ShadowMapEx;
  technique->init();
  EXPECT_EQ(technique->getShadowCamera(), nullptr);
  EXPECT_EQ(technique->getReceiverStateSet(), nullptr);
}

}  // namespace
}  // namespace osgShadow

// ---- rendering ---------------------------------------------------------------

#include <osg/Geode>
#include <osg/ShapeDrawable>

#include "globe/shader_composer.h"
#include "view/sky_test_support.h"
#include "view/terrain_shading.h"

namespace osgShadow {
namespace {

// A white ground square 1000 m from the "earth's" centre (so its sphere
// normal points up, +z), a box 2 m wide hovering 2 m above it and the sun
// straight overhead. The camera looks down at 45 degrees from the south, so
// the ground under the box's near edge stays in view.
class GlShadowMapEx : public testing::Test {
 protected:
  static constexpr double kGround = 1000.0;
  // Of these bits only 0x100 lies in the casting mask 0xff00 set in SetUp, and none lies in the
  // receiving mask 0xff0000, so by the scene's masks the box casts but does not receive.
  static constexpr unsigned kBoxMask = 0x80 | 0x40 | 0x100 | 0x2;

  void SetUp() override {
    MRV_REQUIRE_GL();
    ASSERT_EQ(view.create(320, 240), 0);
    root = new osg::Group;
    skytest::addEmptyShadowTextures(root->getOrCreateStateSet());
    scene = new ShadowedScene;
    scene->setReceivesShadowTraversalMask(0xff0000);
    scene->setCastsShadowTraversalMask(0xff00);
    technique = new ShadowMapEx;
    technique->setTextureSize(1024, 1024);
    scene->setShadowTechnique(technique.get());
    osg::ref_ptr<osg::LightSource> light = skytest::makeLight(osg::Vec4(0, 0, 1.46e11f, 0), 0.2f);
    technique->setLight(light->getLight());

    osg::ref_ptr<osg::Geode> ground = new osg::Geode;
    ground->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(0, 0, kGround - 0.5), 40, 40, 1)));
    ground->setNodeMask(ShadowMapEx::kMapMask);
    osg::StateSet* groundState = ground->getOrCreateStateSet();
    ASSERT_EQ(MRV::setupTerrainShaders(groundState, skytest::sourceData(), nullptr, nullptr), 0);
    globe::setLightingMode(groundState, true);
    for (const char* slot : {"Citylights_layer", "Boundaries_layer", "Citynames_layer"})
      groundState->addUniform(new osg::Uniform(slot, 16));

    box = new osg::Geode;
    // A single length makes a cube: centred at kGround + 2 with a side of 2, it fills z from 1001
    // to 1003. Under the overhead sun its shadow covers x and y from -1 to 1.
    box->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(0, 0, kGround + 2), 2)));
    box->setNodeMask(kBoxMask);
    // Drawn by the fixed pipeline, the box must not be modulated by the
    // empty shadow textures of the root.
    box->getOrCreateStateSet()->setTextureMode(6, GL_TEXTURE_2D, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
    box->getOrCreateStateSet()->setTextureMode(7, GL_TEXTURE_2D, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);

    scene->addChild(ground.get());
    scene->addChild(box.get());
    scene->addChild(light.get());
    root->addChild(scene.get());
    view.setScene(root.get());
    view.lookAt(osg::Vec3d(0, -15, kGround + 15), osg::Vec3d(0, 0, kGround), osg::Vec3d(0, 0, 1));
    view.perspective(30, 1, 100);
  }

  // The ground point (x, y) on screen.
  skytest::Rgb ground(double x, double y) {
    const osg::Camera* cam = view.camera();
    // OSG multiplies row vectors from the left, so the chain reads in order of use: world to eye,
    // eye to clip, clip to window. The vector product below also divides by w.
    const osg::Matrixd toWindow = cam->getViewMatrix() * cam->getProjectionMatrix() * cam->getViewport()->computeWindowMatrix();
    const osg::Vec3d w = osg::Vec3d(x, y, kGround) * toWindow;
    // Window y counts up from the bottom but the picture's rows count down from the top, hence the
    // flip: window y 0 in the 240 pixel high view is row 239.
    return view.at(static_cast<int>(w.x()), view.height() - 1 - static_cast<int>(w.y()));
  }

  skytest::SkyView view;
  osg::ref_ptr<osg::Group> root;
  osg::ref_ptr<ShadowedScene> scene;
  osg::ref_ptr<ShadowMapEx> technique;
  osg::ref_ptr<osg::Geode> box;
};

TEST_F(GlShadowMapEx, BoxDarkensTheGroundBelowIt) {
  view.frame();
  view.frame();
  // In full shadow the ground keeps 1 - 0.5 × 0.99 × 0.5 of its light.
  const skytest::Rgb shadowed = ground(0, -0.7);
  // The point at y = -0.7 lies under the box, yet the camera sees it: at the box's near edge, y =
  // -1, the line of sight runs about 0.31 m above the ground, below the bottom face at 1 m. The
  // point at y = -5 is well outside the shadow.
  const skytest::Rgb lit = ground(0, -5);
  EXPECT_GT(lit.sum(), 3 * 245);
  // The kept share is 0.7525, and 0.7525 × 255 is about 192. Three such channels sum to about 576,
  // far below the lit limit of 735.
  EXPECT_NEAR(shadowed.r, 192, 8);
  EXPECT_LT(shadowed.sum() + 100, lit.sum());
}

TEST_F(GlShadowMapEx, NoShadowWithShadowsOff) {
  scene->setShadowTechnique(nullptr);
  view.frame();
  EXPECT_GT(ground(0, -0.7).sum(), 3 * 245);
}

TEST_F(GlShadowMapEx, NoCasterInTheFrameLeavesNoShadow) {
  view.frame();
  // The shadow has to be there first, or its absence later would prove nothing. The limit of 660
  // lies between about 576 in shadow and 735 when lit.
  ASSERT_LT(ground(0, -0.7).sum(), 3 * 220);
  // The box stays drawn but casts no more: its old shadow must not linger.
  box->setNodeMask(kBoxMask & ~ShadowMapEx::kCasterMask);
  view.frame();
  view.frame();
  EXPECT_GT(ground(0, -0.7).sum(), 3 * 245);
  // Without casters there is no volume to fit the projection to, so the 16 elements are read row
  // by row to catch an infinity or NaN from a degenerate fit.
  for (int i = 0; i < 16; ++i) {
    double v = technique->getShadowCamera()->getProjectionMatrix()(i / 4, i % 4);
    EXPECT_TRUE(std::isfinite(v));
  }
}

// Frames without a caster neither make nor draw the full-size maps; the
// first frame with one makes them and casts at once.
TEST_F(GlShadowMapEx, MapsAreMadeWhenSomethingFirstCasts) {
  box->setNodeMask(kBoxMask & ~ShadowMapEx::kCasterMask);
  view.frame();
  view.frame();
  // Texture objects exist per GL context, so the lookups below need this context's id; a null
  // result means the texture has not been created there.
  const unsigned context = view.camera()->getGraphicsContext()->getState()->getContextID();
  ASSERT_NE(technique->getShadowCamera(), nullptr);
  osg::Camera::BufferAttachmentMap& maps = technique->getShadowCamera()->getBufferAttachmentMap();
  const osg::Texture* colour = maps[osg::Camera::COLOR_BUFFER]._texture.get();
  const osg::Texture* depth = maps[osg::Camera::DEPTH_BUFFER]._texture.get();
  ASSERT_TRUE(colour && depth);
  EXPECT_GT(ground(0, -0.7).sum(), 3 * 245);
  EXPECT_EQ(colour->getTextureObject(context), nullptr);
  EXPECT_EQ(depth->getTextureObject(context), nullptr);

  box->setNodeMask(kBoxMask);
  view.frame();
  EXPECT_NEAR(ground(0, -0.7).r, 192, 8);
  EXPECT_GT(ground(0, -5).sum(), 3 * 245);
  EXPECT_NE(colour->getTextureObject(context), nullptr);
  EXPECT_NE(depth->getTextureObject(context), nullptr);
}

TEST_F(GlShadowMapEx, SpotLightUsesItsConeAsTheProjection) {
  osg::ref_ptr<osg::LightSource> spot = skytest::makeLight(osg::Vec4(0, 0, kGround + 20, 1), 0.2f);
  spot->getLight()->setSpotCutoff(30);
  spot->getLight()->setDirection(osg::Vec3(0, 0, -1));
  technique->setLight(spot->getLight());
  scene->addChild(spot.get());
  view.frame();
  double fovy = 0, aspect = 0, zNear = 0, zFar = 0;
  ASSERT_TRUE(technique->getShadowCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar));
  // The cutoff runs from the axis to the edge of the cone, so 30 degrees give a full opening of
  // 60.
  EXPECT_NEAR(fovy, 60.0, 1e-6);
  EXPECT_NEAR(aspect, 1.0, 1e-9);
}

// A sun along the y axis (over the equator at longitude 90, as at an
// equinox) must still give a usable shadow view: a rotation, not a
// collapsed matrix that cannot be inverted.
TEST_F(GlShadowMapEx, SunAlongTheUpAxisStillCasts) {
  osg::ref_ptr<osg::LightSource> sun = skytest::makeLight(osg::Vec4(0, 1.46e11f, 0, 0), 0.2f);
  technique->setLight(sun->getLight());
  scene->addChild(sun.get());
  view.frame();
  const osg::Matrixd& shadowView = technique->getShadowCamera()->getViewMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(shadowView(i / 4, i % 4))) << i;
  // transform3x3 leaves the translation out. Axes that keep length 1 rule out a scaling or a
  // direction collapsed to zero.
  for (const osg::Vec3d& axis : {osg::Vec3d(1, 0, 0), osg::Vec3d(0, 1, 0), osg::Vec3d(0, 0, 1)})
    EXPECT_NEAR(osg::Matrixd::transform3x3(axis, shadowView).length(), 1.0, 1e-9);
  // The box's centre lies straight ahead of the shadow camera.
  const osg::Vec3d centre = osg::Vec3d(0, 0, kGround + 2) * shadowView;
  EXPECT_NEAR(centre.x(), 0.0, 1e-6);
  EXPECT_NEAR(centre.y(), 0.0, 1e-6);
  EXPECT_LT(centre.z(), 0.0);
}

TEST_F(GlShadowMapEx, SunFitsAnOrthographicBoxAroundTheCasters) {
  view.frame();
  double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
  // The call returns false for a perspective matrix, so it also proves that a directional light
  // gets a parallel projection.
  ASSERT_TRUE(technique->getShadowCamera()->getProjectionMatrixAsOrtho(left, right, bottom, top, zNear, zFar));
  // Half a side is 1 m, so a corner is sqrt(1 + 1 + 1), about 1.732 m, from the centre. Depth then
  // runs from 2r - r = 1.732 to 2r + r = 5.196. The 40 m ground takes no part in the fit, or the
  // half width would be at least 20.
  const double r = std::sqrt(3.0);  // the 2 m box's bounding radius
  EXPECT_NEAR(right, r, 1e-3);
  EXPECT_NEAR(left, -r, 1e-3);
  EXPECT_NEAR(zNear, r, 1e-3);      // eye 2r from the centre
  EXPECT_NEAR(zFar, 3 * r, 1e-3);
}

}  // namespace
}  // namespace osgShadow
