/*
 * Builds small .clw models with a writer, reads them back through clwtest::writeAndRead and checks
 * the OSG scene graph that buildClwNode makes of them. The first tests inspect the graph itself:
 * pass state, grouping by colour or texture, morph animation and particle emitters, followed by
 * the particle operators and the texture cache on their own. The last tests draw the graph
 * offscreen through RenderRig and compare single pixels with the expected colours. The texture
 * cache is shared by the whole process, so tests that load images use a fixture that empties it
 * before and after.
 */
#include "scene/clw_builder.h"
#include "scene/clw_particles.h"
#include "scene/clw_test_support.h"

#include "platform/paths.h"
#include "platform/testkit/offscreen_gl.h"

#include <osg/AlphaFunc>
#include <osg/BlendFunc>
#include <osg/Depth>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osg/MatrixTransform>
#include <osgAnimation/BasicAnimationManager>
#include <osgAnimation/MorphGeometry>
#include <osgDB/WriteFile>
#include <osgParticle/ModularEmitter>
#include <osgParticle/ParticleSystem>
#include <osgParticle/ParticleSystemUpdater>
#include <osgParticle/RandomRateCounter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

using clwfile::Point;
using clwfile::Triangle;
using clwfile::Writer;
using clwtest::ModelPtr;
using clwtest::newModel;
using clwtest::triangle;
using clwtest::trianglePoints;

namespace {

// Uses EXPECT because ASSERT needs a function returning void. A failed read is therefore recorded
// as a failure, but the test goes on with whatever the model holds.
ModelPtr readModel(const Writer& writer) {
  ModelPtr model = newModel();
  EXPECT_EQ(clwtest::writeAndRead(writer, model.get()), 1);
  return model;
}

// Colour bytes are stored inverted: the builder shows 1 - byte / 255. Bytes (0, 255, 255)
// therefore appear as pure red, and (255, 255, 255) as black.
Triangle coloured(std::int16_t a, std::int16_t b, std::int16_t c, std::uint8_t r, std::uint8_t g,
                  std::uint8_t bl) {
  Triangle t = triangle(a, b, c);
  t.colour[0] = r;
  t.colour[1] = g;
  t.colour[2] = bl;
  return t;
}

// Indexes depend on the particle group argument of buildClwNode. With nullptr the root's own group
// is child 0 and the passes are 1 and 2; with a group given the passes are 0 and 1.
osg::Group* passGroup(osg::Node* root, unsigned index) {
  // Children of the root: the own particle group (when none was given), then the passes.
  return root->asGroup()->getChild(index)->asGroup();
}

// The default index 1 is the first pass when no particle group was given, and the second pass when
// one was. Both hold the same geode, so the default works either way.
osg::Geode* modelGeode(osg::Node* root, unsigned passIndex = 1) {
  return passGroup(root, passIndex)->getChild(0)->asGeode();
}

// A 2 x 2 image of one colour written as a file a test's models can name.
void writeImage(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(2, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  for (int i = 0; i < 4; ++i) {
    image->data()[4 * i] = r;
    image->data()[4 * i + 1] = g;
    image->data()[4 * i + 2] = b;
    image->data()[4 * i + 3] = a;
  }
  // A failed ASSERT leaves only this helper, not the calling test. Callers that can't go on
  // without the image have to check HasFailure() themselves.
  ASSERT_TRUE(osgDB::writeImageFile(*image, path));
}

// clwTextureCache is global, so entries left by another test would change the sizes and counts
// checked here. Clearing it again afterwards keeps these textures from reaching the next test.
struct ClwTextureCache : ::testing::Test {
  void SetUp() override { clearClwTextureCache(); }
  void TearDown() override { clearClwTextureCache(); }
};
// Gives the rendering tests that load textures the same clearing, under a suite name of their own
// that a test filter can select.
struct GlClwTextures : ClwTextureCache {};

}  // namespace

TEST(ClwBuilder, NullModelGivesNoNode) {
  EXPECT_FALSE(buildClwNode("m.clw", "/tmp", nullptr, nullptr).valid());
}

TEST(ClwBuilder, RootPassesAndRelease) {
  ModelPtr model = readModel(clwtest::minimalModel());
  osg::ref_ptr<osg::Group> particles = new osg::Group;
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), particles.get());
  ASSERT_TRUE(node.valid());
  EXPECT_EQ(model->points, nullptr);  // the record was released
  EXPECT_EQ(model->polygonCount, 0);

  // OSG multiplies row vectors from the left, so the products below are vector * matrix. Swapping
  // the operands would apply the transpose, which is the opposite turn.
  auto* root = dynamic_cast<osg::MatrixTransform*>(node.get());
  ASSERT_NE(root, nullptr);
  // 270 degrees about X: y goes to -z, z goes to y.
  const osg::Vec3 y = osg::Vec3(0, 1, 0) * root->getMatrix();
  const osg::Vec3 z = osg::Vec3(0, 0, 1) * root->getMatrix();
  EXPECT_NEAR(y.z(), -1, 1e-6);
  EXPECT_NEAR(z.y(), 1, 1e-6);
  ASSERT_EQ(root->getNumChildren(), 2u);  // no emitters

  struct Pass {
    osg::AlphaFunc::ComparisonFunction test;
    int bin;
    const char* binName;
  };
  // The two alpha tests complement each other at 0.85, so a fragment passes exactly one of them.
  // Alpha 1 is drawn in the opaque pass; alpha 128 / 255, about 0.5, fails there and is drawn in
  // the depth sorted bin 1, after bin 0.
  const Pass passes[] = {{osg::AlphaFunc::GEQUAL, 0, "OpaqueBin"}, {osg::AlphaFunc::LESS, 1, "DepthSortedBin"}};
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const osg::StateSet* state = root->getChild(i)->getStateSet();
    ASSERT_NE(state, nullptr);
    auto* alpha = dynamic_cast<const osg::AlphaFunc*>(state->getAttribute(osg::StateAttribute::ALPHAFUNC));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getFunction(), passes[i].test);
    EXPECT_FLOAT_EQ(alpha->getReferenceValue(), 0.85f);
    // OVERRIDE makes the pass win over an alpha test mode set further down in the model, unless
    // that one is PROTECTED. Without it a drawable could leave the pass split.
    EXPECT_EQ(state->getMode(GL_ALPHA_TEST), osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
    auto* depth = dynamic_cast<const osg::Depth*>(state->getAttribute(osg::StateAttribute::DEPTH));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->getFunction(), osg::Depth::LEQUAL);
    EXPECT_TRUE(depth->getWriteMask());
    EXPECT_EQ(state->getBinNumber(), passes[i].bin);
    EXPECT_EQ(state->getBinName(), passes[i].binName);
    EXPECT_EQ(state->getRenderingHint(), osg::StateSet::DEFAULT_BIN);
  }
  // Both passes hold the same child, so the geometry exists once and is traversed twice. A change
  // to the geode seen through one pass shows in the other.
  EXPECT_EQ(root->getChild(0)->asGroup()->getChild(0), root->getChild(1)->asGroup()->getChild(0));
}

// Given no group, the builder puts one of its own in front of the passes: 1 group + 2 passes = 3
// children. It is present even when the model has no emitters, and is then empty.
TEST(ClwBuilder, OwnParticleGroupWithoutOne) {
  ModelPtr model = readModel(clwtest::minimalModel());
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), nullptr);
  ASSERT_EQ(node->asGroup()->getNumChildren(), 3u);
  EXPECT_EQ(node->asGroup()->getChild(0)->asGroup()->getNumChildren(), 0u);
}

TEST(ClwBuilder, ColourGroupsAndTriangleData) {
  // Point list with a fourth point; the second triangle's colour bytes
  // (0, 255, 51) are shown as (1, 0, 0.8).
  std::vector<Point> points = trianglePoints();
  points.push_back({0, 0, 1});
  // Bytes of 255 give the key (0, 0, 0), which sorts before the second triangle's key. The
  // drawables therefore come out in the order black, red.
  Triangle first = coloured(0, 1, 2, 255, 255, 255);
  Triangle second = coloured(0, 3, 1, 0, 255, 51);
  second.uv[0] = -0.25f;  // ignored: untextured
  ModelPtr model = readModel(Writer().points(points).triangles({first, second}));
  osg::ref_ptr<osg::Group> particles = new osg::Group;
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), particles.get());
  osg::Geode* geode = modelGeode(node.get(), 0);
  ASSERT_EQ(geode->getNumDrawables(), 2u);
  // Ordered by colour key: (0, 0, 0) before (1, 0, 0.8).
  const osg::Geometry* black = geode->getDrawable(0)->asGeometry();
  const osg::Geometry* red = geode->getDrawable(1)->asGeometry();
  auto* colours = dynamic_cast<const osg::Vec4Array*>(red->getColorArray());
  ASSERT_NE(colours, nullptr);
  ASSERT_EQ(colours->size(), 3u);
  // The last corner is checked because the triangle's one colour has to be repeated for its three
  // vertices. The blue byte 51 gives 1 - 51 / 255 = 0.8.
  EXPECT_NEAR((*colours)[2].x(), 1.0f, 1e-6);
  EXPECT_NEAR((*colours)[2].y(), 0.0f, 1e-6);
  EXPECT_NEAR((*colours)[2].z(), 0.8f, 1e-6);
  EXPECT_NEAR((*colours)[2].w(), 1.0f, 1e-6);
  EXPECT_EQ(red->getTexCoordArray(0), nullptr);
  auto* vertices = dynamic_cast<const osg::Vec3Array*>(red->getVertexArray());
  // The corners of this triangle are points 0, 3 and 1, so vertex 1 is the added fourth point.
  // Vertices are written out corner by corner and not shared between triangles.
  EXPECT_EQ((*vertices)[1], osg::Vec3(0, 0, 1));
  auto* normals = dynamic_cast<const osg::Vec3Array*>(red->getNormalArray());
  // The normal expected here is the edge to the third corner crossed with the edge to the second:
  // (1, 0, 0) x (0, 0, 1) = (0, -1, 0). Crossing them the other way round would give +1.
  EXPECT_NEAR((*normals)[0].y(), -1.0f, 1e-6);
  auto* draw = dynamic_cast<const osg::DrawArrays*>(black->getPrimitiveSet(0));
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->getMode(), GLenum(GL_TRIANGLES));
  EXPECT_EQ(draw->getCount(), 3);
}

TEST(ClwBuilder, NegativeCornersRepeatTheCornerBefore) {
  clwfile::Polygon polygon;
  polygon.point[0] = 2;
  polygon.point[1] = -1;
  polygon.point[2] = 1;
  clwfile::Polygon leading;
  leading.point[0] = -3;  // point 0
  leading.point[1] = 2;
  leading.point[2] = -1;
  // Corners (2, -1, 1) resolve to points 2, 2, 1, and (-3, 2, -1) to points 0, 2, 2, since a
  // negative first corner has none before it and falls back to point 0. The two polygons have the
  // same colour, so they share one geometry with 6 vertices.
  ModelPtr model = readModel(Writer().points(trianglePoints()).polygons({polygon, leading}));
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), nullptr);
  auto* vertices = dynamic_cast<const osg::Vec3Array*>(
      modelGeode(node.get())->getDrawable(0)->asGeometry()->getVertexArray());
  ASSERT_EQ(vertices->size(), 6u);
  const osg::Vec3 expected[] = {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ((*vertices)[i], expected[i]) << i;
}

TEST(ClwBuilder, MorphAnimationOfPartZero) {
  // Four frames over 2000 ms: dt = 0.5 s.
  Writer w = clwtest::minimalModel();
  // The first point's z is the frame number, which lets the checks below tell from a single vertex
  // which frame a shape was made of.
  for (int f = 0; f < 4; ++f)
    w.frame(0, f, 4, 2000, {{0, 0, float(f)}, {1, 0, 0}, {0, 1, 0}});
  ModelPtr model = readModel(w);
  osg::ref_ptr<osg::Group> particles = new osg::Group;
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), particles.get());
  auto* manager = dynamic_cast<osgAnimation::BasicAnimationManager*>(node->getUpdateCallback());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->getAnimationList().size(), 1u);
  osgAnimation::Animation* animation = manager->getAnimationList()[0].get();
  EXPECT_EQ(animation->getName(), "Morph");
  EXPECT_EQ(animation->getPlayMode(), osgAnimation::Animation::LOOP);
  EXPECT_NEAR(animation->getDuration(), 2.0, 1e-9);
  // There is one channel for each of the 4 frames but only 3 morph targets, since frame 0 is the
  // base shape. Channel 0 drives target 0, which is frame 1.
  ASSERT_EQ(animation->getChannels().size(), 4u);
  auto* channel0 = dynamic_cast<osgAnimation::FloatLinearChannel*>(animation->getChannels()[0].get());
  ASSERT_NE(channel0, nullptr);
  EXPECT_EQ(channel0->getName(), "0");
  EXPECT_EQ(channel0->getTargetName(), "MorphNodeCallback");
  const auto& keys = *channel0->getSamplerTyped()->getKeyframeContainerTyped();
  // Four frames give five keys, the last one at the full duration, so that the loop closes.
  // Channel 0 peaks at 0.5 s, the moment frame 1 is due, and is back at 0 by 1 s when frame 2
  // takes over.
  const float times[] = {0, 0.5f, 1, 1.5f, 2};
  const float values[] = {0, 1, 0, 0, 0};
  ASSERT_EQ(keys.size(), 5u);
  for (int j = 0; j < 5; ++j) {
    EXPECT_FLOAT_EQ(float(keys[j].getTime()), times[j]) << j;
    EXPECT_FLOAT_EQ(keys[j].getValue(), values[j]) << j;
  }
  EXPECT_EQ(animation->getChannels()[3]->getName(), "3");

  osg::Geode* geode = modelGeode(node.get());
  auto* update = dynamic_cast<osgAnimation::UpdateMorph*>(geode->getUpdateCallback());
  ASSERT_NE(update, nullptr);
  // osgAnimation links a channel to the callback whose name equals the channel's target name. If
  // the two strings differed, the animation would run without moving the shape.
  EXPECT_EQ(update->getName(), "MorphNodeCallback");
  ASSERT_EQ(geode->getNumDrawables(), 1u);
  auto* morph = dynamic_cast<osgAnimation::MorphGeometry*>(geode->getDrawable(0));
  ASSERT_NE(morph, nullptr);
  ASSERT_EQ(morph->getMorphTargetList().size(), 3u);
  // The base shape is frame 0; the targets are frames 1 to 3, without colours.
  auto* base = dynamic_cast<const osg::Vec3Array*>(morph->getVertexArray());
  EXPECT_EQ((*base)[0], osg::Vec3(0, 0, 0));
  osg::Geometry* last = morph->getMorphTargetList()[2].getGeometry();
  EXPECT_EQ((*dynamic_cast<const osg::Vec3Array*>(last->getVertexArray()))[0], osg::Vec3(0, 0, 3));
  // Targets supply positions and normals to blend; the colours are taken from the base geometry,
  // which must therefore have them.
  EXPECT_EQ(last->getColorArray(), nullptr);
  EXPECT_NE(morph->getColorArray(), nullptr);
}

TEST(ClwBuilder, AnimationWithoutItsFramesShowsTheBasePoints) {
  // Part 0 claims two frames, but only part 1 has any.
  ModelPtr model = readModel(clwtest::minimalModel().frame(1, 0, 2, 100, trianglePoints()));
  // The count is set by hand after reading, so part 0 announces an animation whose frame pointers
  // were never filled. The builder must notice this and fall back to model.points with no
  // animation manager.
  model->animation[0].frameCount = 2;
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), nullptr);
  EXPECT_EQ(node->getUpdateCallback(), nullptr);
  EXPECT_EQ(modelGeode(node.get())->getNumDrawables(), 1u);
}

TEST(ClwBuilder, EmittersOfParticleParts) {
  // Type 2 at scale 2: sizes 0.4 to 0.5, 50 to min(400, 100) particles a second.
  clwfile::Part part;
  part.particleType = 2;
  part.scale = 2;
  part.centre[0] = 1;
  clwfile::Part tiled = part;
  tiled.tile = 5;
  // Parts 0 and 2 are default parts and name no particle type, so they must be skipped without
  // shifting the data of parts 1 and 3.
  ModelPtr model = readModel(clwtest::minimalModel().parts({{}, part, {}, tiled}));
  osg::ref_ptr<osg::Group> particles = new osg::Group;
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", "/tmp", model.get(), particles.get());
  osg::Group* root = node->asGroup();
  // Two passes, then emitter and updater for each of the two parts.
  ASSERT_EQ(root->getNumChildren(), 6u);
  auto* emitter = dynamic_cast<osgParticle::ModularEmitter*>(root->getChild(2));
  ASSERT_NE(emitter, nullptr);
  // One updater serves the whole model and is added again after each emitter, so children 3 and 5
  // are the same object.
  EXPECT_EQ(root->getChild(3), root->getChild(5));
  EXPECT_NE(dynamic_cast<osgParticle::ParticleSystemUpdater*>(root->getChild(3)), nullptr);
  EXPECT_NE(dynamic_cast<EmitterCallback*>(emitter->getUpdateCallback()), nullptr);
  EXPECT_TRUE(emitter->isEndless());

  const osgParticle::Particle& p = emitter->getParticleTemplate();
  EXPECT_NEAR(p.getSizeRange().minimum, 0.4f, 1e-6);
  EXPECT_NEAR(p.getSizeRange().maximum, 0.5f, 1e-6);
  // Radius is half the width of the size range, (0.5 - 0.4) / 2 = 0.05, and mass is its middle,
  // (0.5 + 0.4) / 2 = 0.45.
  EXPECT_NEAR(p.getRadius(), 0.05f, 1e-6);
  EXPECT_NEAR(p.getMass(), 0.45f, 1e-6);
  EXPECT_NEAR(p.getAlphaRange().minimum, 1 - 0.008f, 1e-6);
  // The alpha runs from 0.992 down to -0.02 and so crosses zero at 0.992 / 1.012, about 98% of the
  // 2 second life. The particle has faded out before it is removed.
  EXPECT_NEAR(p.getAlphaRange().maximum, -0.008f - 0.012f, 1e-6);
  EXPECT_NEAR(p.getColorRange().minimum.x(), 0.8f, 1e-6);
  EXPECT_NEAR(p.getColorRange().maximum.x(), 1 - 0.008f - 0.012f, 1e-6);
  EXPECT_NEAR(p.getLifeTime(), 2.0, 1e-9);
  EXPECT_EQ(p.getStartTile(), 0);
  EXPECT_EQ(p.getEndTile(), 16);
  auto* tiledEmitter = dynamic_cast<osgParticle::ModularEmitter*>(root->getChild(4));
  // A tile number of 5 pins start and end to that tile, while the first part, which leaves the
  // tile at its default, cycles from 0 to 16.
  EXPECT_EQ(tiledEmitter->getParticleTemplate().getStartTile(), 5);
  EXPECT_EQ(tiledEmitter->getParticleTemplate().getEndTile(), 5);

  auto* counter = dynamic_cast<osgParticle::RandomRateCounter*>(emitter->getCounter());
  ASSERT_NE(counter, nullptr);
  EXPECT_FLOAT_EQ(counter->getRateRange().minimum, 50);
  EXPECT_FLOAT_EQ(counter->getRateRange().maximum, 100);
  // Centre 2 x (1, 0, 0), half extent 2 x (0, 0, 0.2).
  auto* placer = dynamic_cast<CLWSegmentPlacer*>(emitter->getPlacer());
  ASSERT_NE(placer, nullptr);
  EXPECT_TRUE((placer->getVertexA() - osg::Vec3(2, 0, 0.4f)).length() < 1e-6);
  EXPECT_TRUE((placer->getVertexB() - osg::Vec3(2, 0, -0.4f)).length() < 1e-6);
  // Velocities (2 / 0.008) x (mean -/+ spread).
  auto* shooter = dynamic_cast<CLWSegmentShooter*>(emitter->getShooter());
  ASSERT_NE(shooter, nullptr);
  // The factor is 2 / 0.008 = 250. The low z velocity is then 250 x 0.0149 = 3.725 and the high x
  // velocity 250 x 0.00002 = 0.005.
  const float f = 2 / 0.008f;
  EXPECT_NEAR(shooter->getLowVelocity().z(), f * (0.016f - 0.0011f), 1e-4);
  EXPECT_NEAR(shooter->getHighVelocity().x(), f * 0.00002f, 1e-6);

  // Both emitters feed one particle system, so the caller's group receives a single geode however
  // many parts emit.
  ASSERT_EQ(particles->getNumChildren(), 1u);
  osg::Geode* geode = particles->getChild(0)->asGeode();
  auto* system = dynamic_cast<osgParticle::ParticleSystem*>(geode->getDrawable(0));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(emitter->getParticleSystem(), system);
  EXPECT_EQ(system->getParticleScaleReferenceFrame(), osgParticle::ParticleSystem::LOCAL_COORDINATES);
  // Bins are drawn in ascending order, so 350 puts the particles after the model passes in bins 0
  // and 1.
  EXPECT_EQ(geode->getStateSet()->getBinNumber(), 350);
  EXPECT_EQ(geode->getStateSet()->getBinName(), "DepthSortedBin");
  // Starts as true so that the final check fails if get() does not write the uniform's value.
  bool lighting = true;
  ASSERT_NE(geode->getStateSet()->getUniform("lighting"), nullptr);
  geode->getStateSet()->getUniform("lighting")->get(lighting);
  EXPECT_FALSE(lighting);
}

TEST(ClwParticles, RandomRangeAndOperators) {
  // A fixed seed makes the sequence the same on every run. Both ends of the range are inclusive,
  // and 200000 draws are expected to hit 0 as well as CLW_RANDOM_MAX.
  seedClwRandom(7);
  std::int32_t lowest = CLW_RANDOM_MAX, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::int32_t r = clwRandom();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, CLW_RANDOM_MAX);

  osg::ref_ptr<CLWSegmentPlacer> placer = new CLWSegmentPlacer;
  EXPECT_STREQ(placer->className(), "CLWSegmentPlacer");
  EXPECT_EQ(placer->getControlPosition(), osg::Vec3(0, 0, 0));  // default corners (-1,0,0), (1,0,0)
  // The control position is the midpoint of the two corners, here (0.5, 2, 5). The corners share y
  // = 2, so placed particles must have exactly that y, while x and z vary.
  placer->setSegment(osg::Vec3(0, 2, 4), osg::Vec3(1, 2, 6));
  EXPECT_EQ(placer->getControlPosition(), osg::Vec3(0.5f, 2, 5));
  osgParticle::Particle particle;
  for (int i = 0; i < 100; ++i) {
    placer->place(&particle);
    const osg::Vec3& p = particle.getPosition();
    EXPECT_TRUE(p.x() >= 0 && p.x() <= 1 && p.y() == 2 && p.z() >= 4 && p.z() <= 6);
  }
  osg::ref_ptr<CLWSegmentShooter> shooter = new CLWSegmentShooter;
  EXPECT_STREQ(shooter->className(), "CLWSegmentShooter");
  // Low and high agree in x and z, which fixes those components at 1; only y is left to chance,
  // between 1 and 3.
  shooter->setVelocityRange(osg::Vec3(1, 1, 1), osg::Vec3(1, 3, 1));
  shooter->shoot(&particle);
  EXPECT_EQ(particle.getVelocity().x(), 1);
  EXPECT_TRUE(particle.getVelocity().y() >= 1 && particle.getVelocity().y() <= 3);
  // The clone must carry the velocity range over from its source; a copy constructor that forgot
  // it would leave the defaults.
  osg::ref_ptr<osg::Object> clone = shooter->clone(osg::CopyOp::SHALLOW_COPY);
  EXPECT_EQ(static_cast<CLWSegmentShooter*>(clone.get())->getHighVelocity(), osg::Vec3(1, 3, 1));
}

TEST(ClwParticles, EmitterCallbackClearsAPendingReset) {
  struct Case {
    double currentTime;
    double resetAfter;
  };
  // At current time 0 the callback sets the pending reset time of 0.1 to 0. An emitter whose clock
  // already stands at 1.5 keeps its 0.1.
  const Case cases[] = {{0.0, 0.0}, {1.5, 0.1}};
  for (const Case& c : cases) {
    osg::ref_ptr<osgParticle::ModularEmitter> emitter = new osgParticle::ModularEmitter;
    emitter->setCurrentTime(c.currentTime);
    emitter->setResetTime(0.1);
    osg::ref_ptr<EmitterCallback> callback = new EmitterCallback;
    osg::NodeVisitor visitor;
    (*callback)(emitter.get(), &visitor);
    EXPECT_DOUBLE_EQ(emitter->getResetTime(), c.resetAfter);
  }
}

TEST_F(ClwTextureCache, TexturesAreSharedByFolderAndName) {
  const std::string one = clwtest::fixtureFolder() + "/one", two = clwtest::fixtureFolder() + "/two";
  ASSERT_EQ(makeFolders(one), 0);
  ASSERT_EQ(makeFolders(two), 0);
  // Both files have the same name and the same pixels, so if the two textures differ below, it can
  // only be because of their folders.
  writeImage(one + "/wood.png", 10, 20, 30, 255);
  writeImage(two + "/wood.png", 10, 20, 30, 255);
  Triangle t = triangle(0, 1, 2);
  t.texture = 0;
  t.uv[1] = -0.25f;
  // The stored name differs in case from the file.
  const Writer textured = Writer().points(trianglePoints()).triangles({t}).texture({1, 0, "maps\\WOOD.png"});
  // The model is freed when the lambda returns, while the node lives on. Textures are thus kept
  // alive by the nodes and the cache, not by the model.
  auto build = [&](const std::string& folder) {
    ModelPtr model = readModel(textured);
    return buildClwNode(folder + "/m.clw", folder, model.get(), nullptr);
  };
  osg::ref_ptr<osg::Node> a = build(one), b = build(one), c = build(two);
  ASSERT_EQ(clwTextureCache.size(), 2u);
  // The key is the folder, a star and the stored name without its directory part. It keeps the
  // stored upper case even though the file found on disk is wood.png.
  ASSERT_EQ(clwTextureCache.count(one + "*WOOD.png"), 1u);
  auto textureOf = [](osg::Node* node) {
    const osg::Geometry* g = modelGeode(node)->getDrawable(0)->asGeometry();
    return g->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE);
  };
  EXPECT_EQ(textureOf(a.get()), textureOf(b.get()));
  EXPECT_NE(textureOf(a.get()), textureOf(c.get()));

  const osg::Geometry* g = modelGeode(a.get())->getDrawable(0)->asGeometry();
  auto* uv = dynamic_cast<const osg::Vec2Array*>(g->getTexCoordArray(0));
  ASSERT_NE(uv, nullptr);
  // A negative coordinate is raised by one: v = -0.25 becomes 0.75.
  EXPECT_FLOAT_EQ((*uv)[0].y(), 0.75f);
  auto* colours = dynamic_cast<const osg::Vec4Array*>(g->getColorArray());
  // Textured corners are white whatever the polygon's own colour, since the texture is multiplied
  // by the vertex colour.
  EXPECT_EQ((*colours)[0], osg::Vec4(1, 1, 1, 1));
  auto* texture = dynamic_cast<const osg::Texture2D*>(textureOf(a.get()));
  EXPECT_EQ(texture->getWrap(osg::Texture::WRAP_S), osg::Texture::REPEAT);
  EXPECT_EQ(texture->getFilter(osg::Texture::MIN_FILTER), osg::Texture::LINEAR_MIPMAP_LINEAR);
  EXPECT_FLOAT_EQ(texture->getMaxAnisotropy(), 8.0f);

  // Released by model path: only textures no node holds any more go.
  releaseClwTextures(two + "/m.clw");
  // Node c still holds its texture, so this call must leave the entry in place. Dropping an entry
  // in use would make the next build load a second copy.
  EXPECT_EQ(clwTextureCache.size(), 2u);
  // With c gone the cache holds the last reference, and the same release call now removes the
  // entry. The entry of the other folder has to stay.
  c = nullptr;
  releaseClwTextures(two + "/m.clw");
  EXPECT_EQ(clwTextureCache.count(two + "*WOOD.png"), 0u);
  a = b = nullptr;
  releaseClwTextures("");
  EXPECT_EQ(clwTextureCache.size(), 1u);
  releaseClwTextures(one);  // a texture folder works as the prefix too
  EXPECT_TRUE(clwTextureCache.empty());
}

TEST_F(ClwTextureCache, UnreadableTextureFallsBackToColour) {
  // Colour bytes are given as well, because a polygon whose image can't be read moves to its
  // colour group. It then has no state set and no texture coordinates, and the failure leaves
  // nothing in the cache.
  Triangle t = coloured(0, 1, 2, 0, 0, 0);
  t.texture = 0;
  ModelPtr model = readModel(Writer().points(trianglePoints()).triangles({t}).texture({1, 0, "missing.png"}));
  osg::ref_ptr<osg::Node> node = buildClwNode("m.clw", clwtest::fixtureFolder(), model.get(), nullptr);
  const osg::Geometry* g = modelGeode(node.get())->getDrawable(0)->asGeometry();
  EXPECT_EQ(g->getStateSet(), nullptr);
  EXPECT_EQ(g->getTexCoordArray(0), nullptr);
  EXPECT_TRUE(clwTextureCache.empty());
}

// Rendering: a camera on -y looking at the origin sees the model's x-y plane
// (the root turns model y into world -z).
namespace {

// Holds an offscreen viewer of 200 x 100 pixels and the scene it draws. create() must succeed
// before render() or at() is used; models are added to scene in between.
struct RenderRig {
  testkit::OffscreenGl gl;
  osg::ref_ptr<osg::Group> scene = new osg::Group;

  bool create() {
    if (gl.create(200, 100) != 0) return false;
    osg::StateSet* state = scene->getOrCreateStateSet();
    // Without lighting the pixels equal the vertex or texture colours and can be compared exactly.
    // PROTECTED keeps an overriding mode above the scene from switching it on again.
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED);
    state->setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA));
    gl.camera()->setClearColor(osg::Vec4(0, 0, 0, 1));
    gl.viewer()->setSceneData(scene.get());
    // A camera manipulator would replace the view matrix on each frame, and the fixed view set
    // below would be lost.
    gl.viewer()->setCameraManipulator(nullptr);
    gl.camera()->setViewMatrixAsLookAt(osg::Vec3(0, -10, 0), osg::Vec3(0, 0, 0), osg::Vec3(0, 0, 1));
    return true;
  }
  std::vector<std::uint8_t> render(double time) {
    gl.viewer()->frame(time);
    std::vector<std::uint8_t> rgba;
    EXPECT_EQ(gl.readRgba(rgba), 0);
    return rgba;
  }
  // The pixel showing world point (x, 0, z).
  std::uint32_t at(const std::vector<std::uint8_t>& rgba, float x, float z) const {
    // Half the height visible at distance 10 with a vertical view angle of 30 degrees, about 2.68.
    // The image is twice as wide as high, hence 2 * half for x. Point (1.25, 0) lands on pixel
    // (123, 50). The mapping is exact only for y = 0; nearer points appear farther from the
    // centre.
    const float half = 10.0f * std::tan(osg::DegreesToRadians(15.0f));
    const int px = int(100 + x / (2 * half) * 100);
    const int py = int(50 - z / half * 50);
    return gl.pixel(rgba, px, py);
  }
};

// Pixels come as 0xRRGGBBAA.
std::uint32_t rgb(std::uint32_t rgba) { return rgba >> 8; }
int red(std::uint32_t rgba) { return int(rgba >> 24); }
int blue(std::uint32_t rgba) { return int((rgba >> 8) & 0xff); }

// A quad over x in [x0, x1], model y in [-1, 1] at model depth z.
std::vector<Point> quad(float x0, float x1, float z) {
  return {{x0, -1, z}, {x1, -1, z}, {x1, 1, z}, {x0, 1, z}};
}
// Splits the quad that starts at point first along its diagonal: first = 4 gives the triangles (4,
// 5, 6) and (4, 6, 7).
std::vector<Triangle> quadTriangles(std::int16_t first, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {coloured(first, std::int16_t(first + 1), std::int16_t(first + 2), r, g, b),
          coloured(first, std::int16_t(first + 2), std::int16_t(first + 3), r, g, b)};
}

// The triangle with texture 0 spread over its corners.
Triangle withTexture0(Triangle t) {
  t.texture = 0;
  // Both triangles of a quad get these same coordinates, so the image is not laid out evenly over
  // it. That does not matter with images of a single colour.
  const float uv[6] = {0, 0, 1, 0, 1, 1};
  std::copy(uv, uv + 6, t.uv);
  return t;
}

// The rig and a fresh folder holding one image of the given colour.
std::string textureFixture(RenderRig& rig, const std::string& imageName, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b, std::uint8_t a) {
  // The folder has to be returned, so failures here are recorded with EXPECT. Tests therefore
  // check HasFailure() right after the call and stop before using a rig that was not created.
  EXPECT_TRUE(rig.create());
  const std::string folder = clwtest::fixtureFolder();
  writeImage(folder + "/" + imageName, r, g, b, a);
  return folder;
}

}  // namespace

TEST(GlClwBuilder, MorphFramesFollowTheClock) {
  MRV_REQUIRE_GL();
  RenderRig rig;
  ASSERT_TRUE(rig.create());
  // Frame 0 on the left, frame 1 on the right; 2 frames over 1 s: dt = 0.5, T = 1.
  Writer w;
  w.points(quad(-2, -0.5f, 0)).triangles(quadTriangles(0, 0, 255, 255));  // shown red
  w.frame(0, 0, 2, 1000, quad(-2, -0.5f, 0)).frame(0, 1, 2, 1000, quad(0.5f, 2, 0));
  ModelPtr model = readModel(w);
  // The node's only reference is a temporary that lives to the end of this statement. By then
  // addChild has taken its own.
  rig.scene->addChild(buildClwNode("m.clw", "/tmp", model.get(), nullptr).get());
  struct Step {
    double time;
    bool left;
  };
  // At 0.5 s the weight of frame 1 is 1 and the quad stands on the right. At 1 s the loop has come
  // round, and it is on the left again.
  const Step steps[] = {{0.0, true}, {0.5, false}, {1.0, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    const auto rgba = rig.render(s.time);
    EXPECT_EQ(rgb(rig.at(rgba, -1.25f, 0)), s.left ? 0xff0000u : 0u);
    EXPECT_EQ(rgb(rig.at(rgba, 1.25f, 0)), s.left ? 0u : 0xff0000u);
  }
}

TEST_F(GlClwTextures, TexturedCubeShowsItsTexture) {
  MRV_REQUIRE_GL();
  RenderRig rig;
  const std::string folder = textureFixture(rig, "green.png", 0, 200, 0, 255);
  ASSERT_FALSE(HasFailure());
  // A cube of side 2 around the origin, every face textured; vertex colours
  // would show black.
  std::vector<Point> points;
  // The bits of i choose the signs of x, y and z, so corner 5 (binary 101) is (1, -1, 1).
  for (int i = 0; i < 8; ++i) points.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
  // Going round each face's four corners, neighbours differ in one bit, so the split below into
  // corners 0, 1, 2 and 0, 2, 3 covers the face without crossing edges.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  std::vector<Triangle> triangles;
  for (const auto& f : faces)
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      Triangle tri = coloured(std::int16_t(t[0]), std::int16_t(t[1]), std::int16_t(t[2]), 255, 255, 255);
      triangles.push_back(withTexture0(tri));
    }
  ModelPtr model = readModel(Writer().points(points).triangles(triangles).texture({1, 0, "green.png"}));
  rig.scene->addChild(buildClwNode(folder + "/cube.clw", folder, model.get(), nullptr).get());
  const auto rgba = rig.render(0.0);
  // The green byte 200 is 0xc8. It arrives unchanged because lighting is off and the vertex colour
  // is white.
  EXPECT_EQ(rgb(rig.at(rgba, 0, 0)), 0x00c800u);
  EXPECT_EQ(rgb(rig.at(rgba, 3, 0)), 0u);
}

TEST_F(GlClwTextures, TranslucentPartIsDrawnInTheSecondPass) {
  MRV_REQUIRE_GL();
  RenderRig rig;
  // Alpha 128 is about 0.5, below the limit of 0.85, so the glass fails the first pass and is
  // drawn in the second.
  const std::string folder = textureFixture(rig, "glass.png", 255, 0, 0, 128);
  ASSERT_FALSE(HasFailure());
  // An opaque blue quad behind (the turn makes world y = model z, so model
  // z = 1 is farther from the camera) and a half-transparent red one in
  // front, written first so that only the pass order can put blue under it.
  std::vector<Point> points = quad(-1, 2, -1);  // points 0..3: the red glass
  const std::vector<Point> behind = quad(-2, 1, 1);
  points.insert(points.end(), behind.begin(), behind.end());
  std::vector<Triangle> triangles = quadTriangles(0, 0, 0, 0);
  for (Triangle& t : triangles) t = withTexture0(t);
  // Inverted, these bytes show as (0, 0, 1), pure blue. The index 4 skips the four points of the
  // glass.
  const std::vector<Triangle> opaque = quadTriangles(4, 255, 255, 0);
  triangles.insert(triangles.end(), opaque.begin(), opaque.end());
  ModelPtr model = readModel(Writer().points(points).triangles(triangles).texture({1, 0, "glass.png"}));
  rig.scene->addChild(buildClwNode(folder + "/glass.clw", folder, model.get(), nullptr).get());
  const auto rgba = rig.render(0.0);
  // The glass spans x from -1 to 2 and the blue quad from -2 to 1, so x = 0 sees both. The outer
  // samples stay clear of the overlap even after perspective moves the edges to about -1.11 for
  // the glass and 0.91 for the blue quad.
  const std::uint32_t both = rig.at(rgba, 0, 0), glassOnly = rig.at(rgba, 1.5f, 0), blueOnly = rig.at(rgba, -1.5f, 0);
  EXPECT_EQ(rgb(blueOnly), 0x0000ffu);
  EXPECT_NEAR(red(glassOnly), 128, 3);
  EXPECT_EQ(blue(glassOnly), 0);
  EXPECT_NEAR(red(both), 128, 3);  // red over blue
  // Blending gives blue 255 x (1 - 128 / 255) = 127. If the glass were drawn first, its depth
  // would reject the blue quad behind it and this value would be 0.
  EXPECT_NEAR(blue(both), 127, 3);
}
