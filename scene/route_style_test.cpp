// Route styles: the cache of implementations and of their shared shapes,
// programs and textures, the base matrix, and the built-in styles.
#include "scene/route_style.h"

#include "scene/itinerary.h"
#include "scene/testkit/notify_capture.h"

#include <gtest/gtest.h>
#include <osg/Geometry>
#include <osg/Program>
#include <osg/Texture2D>

#include <cmath>

namespace {

// Every test gets descriptions no other test uses, so the shared caches do
// not couple them.
float freshOwner() {
  // The step comes before the return, so the first owner is 1001. Whole numbers of this size are
  // exact in a float, so successive owners compare as different and their descriptions do not
  // share an implementation.
  static float owner = 1000;
  return owner += 1;
}

// Sets the data folder before each test body, since the built-in table resolves its model paths on
// its first use, whichever test comes first.
class RouteStyleTest : public ::testing::Test {
 protected:
  void SetUp() override { MRV::setStyleDataFolder(MAREVIA_DATA_ROOT); }
  // Fields other than the segment count and owner keep their defaults, including the model file,
  // which a tube does not use for its shape.
  static MRV::RouteStyle tube(std::uint32_t segments) {
    MRV::RouteStyle style;
    style.segments = segments;
    style.ownerId = freshOwner();
    return style;
  }
};

// Gives a borrowed pointer, valid while the state set holds the texture, so tests compare it for
// identity before releasing the style.
osg::StateAttribute* textureOn(MRV::RouteStyleImplementation* impl, unsigned unit) {
  return impl->getStateSet()->getTextureAttribute(unit, osg::StateAttribute::TEXTURE);
}

// Two descriptions that differ in owner alone must give two implementations with their own ids,
// yet point at the very same drawable, program and texture objects.
TEST_F(RouteStyleTest, OwnersApartShareShapeProgramAndTextures) {
  MRV::RouteStyle a = tube(5);
  // The third name stays empty so that unit 2 takes the placeholder, which the override checks
  // below compare with the named texture on unit 0.
  a.textures = {"stone01_d.png", "stone01_s.png", ""};
  MRV::RouteStyle b = a;
  b.ownerId = freshOwner();
  MRV::RouteStyleImplementation* first = MRV::getStyleImplementation(a);
  MRV::RouteStyleImplementation* second = MRV::getStyleImplementation(b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first->getId(), second->getId());
  EXPECT_EQ(MRV::getStyleImplementation(a), first);  // equal descriptions, one implementation
  EXPECT_EQ(first->getDrawable(0), second->getDrawable(0));
  EXPECT_EQ(first->getStateSet()->getAttribute(osg::StateAttribute::PROGRAM),
            second->getStateSet()->getAttribute(osg::StateAttribute::PROGRAM));
  for (unsigned unit = 0; unit < 3; ++unit) {
    ASSERT_NE(textureOn(first, unit), nullptr);
    EXPECT_EQ(textureOn(first, unit), textureOn(second, unit));
  }
  // Named textures override, the placeholder does not.
  EXPECT_TRUE(first->getStateSet()->getTextureAttributeList()[0].begin()->second.second &
              osg::StateAttribute::OVERRIDE);
  EXPECT_FALSE(first->getStateSet()->getTextureAttributeList()[2].begin()->second.second &
               osg::StateAttribute::OVERRIDE);
  EXPECT_TRUE(MRV::releaseStyleImplementation(first));
  EXPECT_TRUE(MRV::releaseStyleImplementation(second));
}

// Counts are compared with those read at the start, because the caches are shared by the whole
// process and "well01_d.png" may already be in use by the built-in styles.
TEST_F(RouteStyleTest, UseCountsRiseAndFallAndADoubleReleaseFails) {
  MRV::RouteStyle a = tube(7);
  a.textures = {"well01_d.png", "", ""};
  MRV::RouteStyle b = a;
  b.ownerId = freshOwner();
  const std::string key = MRV::styleShapeKey(a);
  // A missing entry reports -1; raising it to 0 makes the sums below work. Starting from no entry,
  // the shape count goes 2, then 1, then back to -1.
  const int shapeBefore = std::max(MRV::styleShapeUseCount(key), 0);
  const int wellBefore = std::max(MRV::styleTextureUseCount("well01_d.png"), 0);
  const std::size_t implementations = MRV::styleImplementationCount();

  MRV::RouteStyleImplementation* first = MRV::getStyleImplementation(a);
  MRV::RouteStyleImplementation* second = MRV::getStyleImplementation(b);
  EXPECT_EQ(MRV::styleShapeUseCount(key), shapeBefore + 2);
  EXPECT_EQ(MRV::styleTextureUseCount("well01_d.png"), wellBefore + 2);
  EXPECT_EQ(MRV::styleImplementationCount(), implementations + 2);
  MRV::getStyleImplementation(a);  // a cache hit counts nothing
  EXPECT_EQ(MRV::styleShapeUseCount(key), shapeBefore + 2);

  EXPECT_TRUE(MRV::releaseStyleImplementation(first));
  EXPECT_EQ(MRV::styleShapeUseCount(key), shapeBefore + 1);
  EXPECT_EQ(MRV::styleTextureUseCount("well01_d.png"), wellBefore + 1);
  // This reference keeps the object alive after the cache drops its own, so the second release
  // below gets a valid pointer to an implementation that is no longer cached.
  osg::ref_ptr<MRV::RouteStyleImplementation> held = second;
  EXPECT_TRUE(MRV::releaseStyleImplementation(second));
  EXPECT_EQ(MRV::styleShapeUseCount(key), shapeBefore > 0 ? shapeBefore : -1);
  EXPECT_EQ(MRV::styleTextureUseCount("well01_d.png"), wellBefore > 0 ? wellBefore : -1);

  EXPECT_FALSE(MRV::releaseStyleImplementation(held.get()));
  EXPECT_FALSE(MRV::releaseStyleImplementation(nullptr));
  EXPECT_EQ(MRV::styleShapeUseCount(key), shapeBefore > 0 ? shapeBefore : -1);
  EXPECT_EQ(MRV::styleImplementationCount(), implementations);
}

// Checks the key text first, then that a model and a band are really built as different shapes.
TEST_F(RouteStyleTest, ShapeKeysOfTubesAndModelsNeverCollide) {
  struct KeyCase {
    std::uint32_t segments;
    bool flat;
    std::string model;
    std::string key;
  };
  const KeyCase cases[] = {
      {4, true, "sphere.ive", "[4]"},
      {4, false, "sphere.ive", "{4}"},
      {12, true, "", "[12]"},
      {190, true, "", "[64]"},  // clamped, not wrapped into a letter
      {0xFFFFFFFFu, false, "", "{64}"},
      {0, true, "[4]", "[4]"},   // a model file named like a key...
      {0, true, "arrow.ive", "arrow.ive"},
  };
  // Only the key is computed in this loop and no implementation is requested, so a file called
  // "[4]" need not exist.
  for (const KeyCase& c : cases) {
    MRV::RouteStyle style;
    style.segments = c.segments;
    style.flat = c.flat;
    style.modelFile = c.model;
    EXPECT_EQ(MRV::styleShapeKey(style), c.key) << c.segments;
  }
  // ...is still read as a model: the real files give different shapes.
  MRV::RouteStyle model;
  model.segments = 0;
  model.modelFile = "sphere.ive";
  model.ownerId = freshOwner();
  // The band still carries the default model file "sphere.ive", so both descriptions name the same
  // file and the segment count alone decides which shape is built.
  MRV::RouteStyle band = tube(1);
  MRV::RouteStyleImplementation* m = MRV::getStyleImplementation(model);
  MRV::RouteStyleImplementation* t = MRV::getStyleImplementation(band);
  ASSERT_TRUE(m && t);
  EXPECT_NE(m->getDrawable(0), t->getDrawable(0));
  MRV::releaseStyleImplementation(m);
  MRV::releaseStyleImplementation(t);
}

// The vertex count proves the clamp: 2 * (64 + 1) = 130, where an unclamped 100000 would ask for
// 200002.
TEST_F(RouteStyleTest, AHugeSegmentCountBuildsTheClampedTube) {
  MRV::RouteStyleImplementation* impl = MRV::getStyleImplementation(tube(100000));
  ASSERT_NE(impl, nullptr);
  ASSERT_EQ(impl->getNumDrawables(), 3u);
  EXPECT_EQ(impl->getDrawable(0)->asGeometry()->getVertexArray()->getNumElements(),
            2u * (MRV::ROUTE_STYLE_MAX_SEGMENTS + 1));
  MRV::releaseStyleImplementation(impl);
}

TEST_F(RouteStyleTest, AModelStyleWithoutAFileHasNoImplementation) {
  MRV::RouteStyle style;
  style.segments = 0;
  // The default model file is "sphere.ive", so it has to be cleared to reach the null result; with
  // segments at 0 there is no tube to fall back on.
  style.modelFile.clear();
  EXPECT_EQ(MRV::getStyleImplementation(style), nullptr);
}

TEST_F(RouteStyleTest, EmptyTextureNamesFallBackToTheDefaultImages) {
  // Capturing has to begin before the implementation is built, as a failed image read would be
  // reported during that call.
  testkit::NotifyCapture log;  // the placeholder names are never read as files
  MRV::RouteStyleImplementation* impl = MRV::getStyleImplementation(tube(3));
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(log.text(), "");
  // Units 0 and 1 expect opaque white, which leaves a multiplied colour unchanged. Unit 2 expects
  // the usual encoding of a normal pointing straight out: 128 maps to about 0 and 255 to 1.
  const unsigned char white[4] = {255, 255, 255, 255}, flat[4] = {128, 128, 255, 255};
  for (unsigned unit = 0; unit < 3; ++unit) {
    auto* texture = dynamic_cast<osg::Texture2D*>(textureOn(impl, unit));
    ASSERT_NE(texture, nullptr);
    osg::Image* image = texture->getImage();
    ASSERT_EQ(image->s(), 1);
    const unsigned char* expected = unit == 2 ? flat : white;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image->data()[i], expected[i]) << unit;
    EXPECT_EQ(texture->getFilter(osg::Texture::MIN_FILTER), osg::Texture::LINEAR);
    EXPECT_EQ(texture->getWrap(osg::Texture::WRAP_T), osg::Texture::REPEAT);
  }
  MRV::releaseStyleImplementation(impl);
}

// Width 2 and height 3 differ on purpose, so a swap of the two scales would show in the
// transformed points.
TEST_F(RouteStyleTest, ATubesBaseMatrixLaysTheProfileAcrossTheLine) {
  MRV::RouteStyle style = tube(4);
  style.widthScale = 2;
  style.heightScale = 3;
  MRV::RouteStyleImplementation* impl = MRV::getStyleImplementation(style);
  ASSERT_NE(impl, nullptr);
  osg::Matrixf b;
  ASSERT_TRUE(impl->getStateSet()->getUniform("u_baseMatrix")->get(b));
  // The unit cylinder's axis end (0, 0, 1) goes along y, scaled by the width;
  // its rim point (1, 0, 0) stays across, scaled by the width; a rim point
  // (0, 1, 0) turns to the height axis.
  const osg::Vec3 axis = osg::Vec3(0, 0, 1) * b, across = osg::Vec3(1, 0, 0) * b, up = osg::Vec3(0, -1, 0) * b;
  EXPECT_NEAR((axis - osg::Vec3(0, 2, 0)).length(), 0, 1e-5);
  EXPECT_NEAR((across - osg::Vec3(2, 0, 0)).length(), 0, 1e-5);
  EXPECT_NEAR((up - osg::Vec3(0, 0, 3)).length(), 0, 1e-5);
  // Starts at a value that cannot be a texture unit, so a failed read cannot pass for the expected
  // 4, which lies clear of the three texture maps on units 0 to 2.
  int unit = -1;
  impl->getStateSet()->getUniform("u_matrixBuffer")->get(unit);
  EXPECT_EQ(unit, 4);
  ASSERT_NE(impl->getStateSet()->getAttribute(osg::StateAttribute::PROGRAM), nullptr);
  auto* program = static_cast<osg::Program*>(impl->getStateSet()->getAttribute(osg::StateAttribute::PROGRAM));
  EXPECT_EQ(program->getNumShaders(), 2u);  // curve_vert.glsl and default_frag.glsl
  MRV::releaseStyleImplementation(impl);
}

// The geode hangs under two parents, so a plain traversal meets it twice and would gather six
// drawables; three shows that repeats are skipped. Null and a group without geometry both give
// null.
TEST_F(RouteStyleTest, CollectGeometriesTakesASharedGeodeOnce) {
  osg::ref_ptr<osg::Geode> shared = MRV::buildCylinderGeode(5, 1, 2, true, true);
  osg::ref_ptr<osg::Group> root = new osg::Group, left = new osg::Group, right = new osg::Group;
  left->addChild(shared.get());
  right->addChild(shared.get());
  root->addChild(left.get());
  root->addChild(right.get());
  osg::ref_ptr<osg::Geode> collected = MRV::collectGeometries(root.get());
  ASSERT_TRUE(collected);
  EXPECT_EQ(collected->getNumDrawables(), 3u);
  EXPECT_FALSE(MRV::collectGeometries(nullptr));
  osg::ref_ptr<osg::Group> empty = new osg::Group;
  EXPECT_FALSE(MRV::collectGeometries(empty.get()));
}

TEST_F(RouteStyleTest, EveryBuiltinStyleLoadsItsShape) {
  // This list repeats the names of the built-in table by hand and has to follow it: a name missing
  // from the table would silently get a random style here, and could make the last check fail.
  const char* names[] = {"default", "rectangle", "square", "rectangle_stone", "diamond_well", "circle_metal",
                         "circle_stone", "arrow_stone", "arrow_metal", "sphere_stone", "sphere_metal", "sphere",
                         "ball", "zeppelin", "balloon", "pylon0", "pylon1"};
  for (const char* name : names) {
    MRV::RouteStyleImplementation* impl = MRV::getBuiltinStyle(name);
    ASSERT_NE(impl, nullptr) << name;
    EXPECT_GT(impl->getNumDrawables(), 0u) << name;
    const MRV::RouteStyle& style = impl->getStyle();
    if (style.segments == 0 && style.modelFile.find(".clw") != std::string::npos) {
      // Resolved against the data root, not a fixed folder of another system.
      EXPECT_EQ(style.modelFile.rfind(MAREVIA_DATA_ROOT, 0), 0u) << style.modelFile;
      EXPECT_EQ(impl->getStateSet()->getMode(GL_CULL_FACE), osg::StateAttribute::OFF) << name;
    }
  }
  EXPECT_EQ(MRV::getBuiltinStyle("default")->getStyle().shininess, 1.0f);
  EXPECT_EQ(MRV::getBuiltinStyle("sphere")->getStyle().shininess, 64.0f);
  EXPECT_EQ(MRV::getBuiltinStyle("arrow_metal")->getStyle().textures[0], "m_d.png");
  // The full turn is kept as written and not reduced to 0.
  EXPECT_EQ(MRV::getBuiltinStyle("pylon1")->getStyle().rotationZ, 360.0f);
  // Unknown names give one of the table's styles.
  MRV::RouteStyleImplementation* any = MRV::getBuiltinStyle("no such style");
  bool found = false;
  // Pointers can be compared because a known name returns the same stored implementation on each
  // lookup.
  for (const char* name : names) found = found || MRV::getBuiltinStyle(name) == any;
  EXPECT_TRUE(found);
}

// The release drops the cache entry, but the name map holds its own reference. The same pointer
// must therefore come back, with its drawables still attached.
TEST_F(RouteStyleTest, ReleasingABuiltinStyleLeavesItsNameUsable) {
  MRV::RouteStyleImplementation* square = MRV::getBuiltinStyle("square");
  ASSERT_TRUE(MRV::releaseStyleImplementation(square));
  EXPECT_EQ(MRV::getBuiltinStyle("square"), square);
  EXPECT_GT(square->getNumDrawables(), 0u);
}

}  // namespace
