// The route line rebuild: frames of the samples, merging, runs and caps,
// the instance rows, the drawn bound, the fallback without instancing, and
// rendered checks that both drawing paths agree and that long lines draw.
#include "scene/route_geometry.h"

#include "platform/testkit/offscreen_gl.h"
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"

#include <gtest/gtest.h>
#include <osg/Geometry>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using testkit::GlobeTestHost;

// Multiplying by DEG turns degrees into radians; offset() divides by it to come back.
const double DEG = M_PI / 180.0;

// WGS84 by its closed formulas, independent of the scene graph's model.
osg::Vec3d geocentric(double latDeg, double lonDeg, double h) {
  // f is the flattening, e2 the squared eccentricity and n the radius of curvature across the
  // meridian. On the equator n equals a, so geocentric(0, 0, 0) is (6378137, 0, 0); at a pole the
  // z term n * (1 - e2) comes to the shorter polar radius, about 6356752 m.
  const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
  const double lat = latDeg * DEG, lon = lonDeg * DEG;
  const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
  return osg::Vec3d((n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
                    (n * (1 - e2) + h) * std::sin(lat));
}
// The ellipsoid's normal, not the direction from the earth's centre: latitude here is the angle of
// the normal itself, so the unit vector follows from the two angles alone.
osg::Vec3d upAt(double latDeg, double lonDeg) {
  return osg::Vec3d(std::cos(latDeg * DEG) * std::cos(lonDeg * DEG), std::cos(latDeg * DEG) * std::sin(lonDeg * DEG),
                    std::sin(latDeg * DEG));
}

// Filled by position in braces throughout the tests, so the order lat, lon, alpha, style must
// stay.
struct Point {
  double lat, lon;
  float alpha = 1;
  MRV::RouteStyleImplementation* style = nullptr;
};

// Metres east and north of (lat0, lon0), near enough for fixtures; the tests
// compute what they expect from the degrees actually used.
Point offset(double lat0, double lon0, double east, double north) {
  // An arc of d metres spans d / r radians, so 1000 m north adds about 0.00898 degrees. Parallels
  // shrink with the cosine of the latitude, which is why the east part is divided by it; near a
  // pole that divisor goes towards zero and the longitude means nothing.
  const double r = 6378137.0;
  return {lat0 + north / r / DEG, lon0 + east / (r * std::cos(lat0 * DEG)) / DEG};
}

// Holds one route with three built-in styles, two tubes of different segment counts and one model.
// A test changes the samples through fill(), which also rebuilds, and then reads the result back
// from the batches and their instance images.
class RouteGeometryTest : public ::testing::Test {
 protected:
  // The data folder must be set before the first style is asked for, because shapes and shaders
  // are looked up there. The instancing flag must be settled by then too: a program's source is
  // rewritten, or not, at the moment it is built.
  void SetUp() override {
    MRV::setStyleDataFolder(MAREVIA_DATA_ROOT);
    MRV::drawInstancedSupported = true;
    route.reset(MRV::createItinerary(&host));
    ASSERT_TRUE(route);
    tubeA = MRV::getBuiltinStyle("rectangle");      // 4 segments
    tubeB = MRV::getBuiltinStyle("circle_stone");   // 12 segments
    model = MRV::getBuiltinStyle("sphere");
    ASSERT_TRUE(tubeA && tubeB && model);
  }
  // The flag is a global, so a test that turned it off would otherwise change the styles and
  // batches of whatever runs next.
  void TearDown() override { MRV::drawInstancedSupported = true; }

  // Replaces the samples as a whole and rebuilds at once. The batches outlive the clearing, so a
  // second call in one test also exercises the reuse of geodes. The colour is the same for each
  // sample and reappears in elements 3, 7 and 11 of the instance rows.
  void fill(const std::vector<Point>& points) {
    route->clearSamples();
    for (const Point& p : points) route->addStyledSample(p.lat, p.lon, 0.2f, 0.4f, 0.6f, p.alpha, p.style);
    MRV::rebuildRouteGeometry(route.get());
  }
  // at() throws for a style that has no batch, where operator[] would quietly insert an empty one
  // and hide the failure.
  MRV::StyleBatch& batch(MRV::RouteStyleImplementation* style) { return route->styleBatches.at(style); }
  // The slot of instance i depends on how many instances lie side by side, so the count is read
  // from the uniform the shader gets and not assumed. The pointer leads into the image's own data.
  const float* row(MRV::RouteStyleImplementation* style, int i) {
    osg::Geode* geode = batch(style).node.get();
    int perRow = 1;
    geode->getStateSet()->getUniform("u_instancesPerRow")->get(perRow);
    return MRV::instanceRow(MRV::instanceImage(geode), perRow, i);
  }
  // The four leading texels of a row hold a vector in their first three floats: side at 0,
  // direction at 4, up at 8, position at 12. The fourth floats carry red, green, blue and alpha;
  // the fifth texel holds the texture distance, the two cap flags and the visible flag.
  static osg::Vec3d vec(const float* r, int first) { return osg::Vec3d(r[first], r[first + 1], r[first + 2]); }

  // Declared before the route, so the route, which was created with a pointer to it, is destroyed
  // first.
  GlobeTestHost host;
  std::unique_ptr<MRV::Itinerary> route;
  MRV::RouteStyleImplementation* tubeA = nullptr;
  MRV::RouteStyleImplementation* tubeB = nullptr;
  MRV::RouteStyleImplementation* model = nullptr;
};

// Samples closer together than a metre give no usable direction of travel, so the frame has to
// come from the up vector alone.
TEST_F(RouteGeometryTest, SamplesWithinOneMetreTakeTheFallbackDirection) {
  struct Case {
    double lat, lon;
    osg::Vec3d direction;  // up x (up x (0, 0, 1)), or with the x axis at a pole
  };
  // At (0, 0) up is (1, 0, 0); crossed with the z axis it gives (0, -1, 0), and up crossed with
  // that gives (0, 0, -1), which is south. At a pole up is parallel to z and the first cross
  // product vanishes, so the x axis stands in and both poles give (-1, 0, 0).
  const Case cases[] = {
      {0, 0, {0, 0, -1}},
      {0, 90, {0, 0, -1}},
      {90, 0, {-1, 0, 0}},
      {-90, 0, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    std::vector<Point> points;
    for (int i = 0; i < 4; ++i) {
      // Each step is about 0.11 m and the whole line about 0.34 m, so the last sample is still
      // within a metre of the first.
      Point p = offset(c.lat, c.lon, 0.1 * i, 0.05 * i);
      if (std::fabs(c.lat) == 90) p = {c.lat, c.lon + i};  // the pole itself, from any longitude
      p.style = model;
      points.push_back(p);
    }
    fill(points);
    // Directions are kept per sample, before merging, so all four entries can be checked although
    // a single instance is drawn.
    for (int t = 0; t < 4; ++t)
      EXPECT_NEAR((osg::Vec3d(route->sampleDirections[t]) - c.direction).length(), 0, 1e-6) << t;
    // Merged into one instance, the last sample winning.
    ASSERT_EQ(batch(model).sampleIndices, std::vector<std::int32_t>({3}));
    EXPECT_EQ(MRV::instanceCount(batch(model).node.get()), 1);
    EXPECT_NEAR((vec(row(model, 0), 4) - c.direction).length(), 0, 1e-6);
  }
}

// A tube piece spans two samples, so a lone one has nothing to connect; a model stands complete at
// a single sample.
TEST_F(RouteGeometryTest, ATubeOfOneSampleDrawsNothingAModelOfOneDrawsOnce) {
  fill({{10, 10, 1, tubeA}, {20, 20, 1, model}});
  EXPECT_EQ(MRV::instanceCount(batch(tubeA).node.get()), 0);
  // With a node mask of zero no traversal enters the geode, so an empty batch costs nothing in
  // cull and draw.
  EXPECT_EQ(batch(tubeA).node->getNodeMask(), 0u);
  EXPECT_FALSE(batch(tubeA).node->getDrawable(0)->getInitialBound().valid());
  EXPECT_EQ(MRV::instanceCount(batch(model).node.get()), 1);
  EXPECT_TRUE(batch(model).node->getDrawable(0)->getInitialBound().valid());
}

// The sum of two unit directions has length 2 cos(turn / 2): about 0.52 at 150 degrees but only
// 0.017 at 179, where it also points across the line rather than along it. Past the limit the
// outgoing direction is used instead.
TEST_F(RouteGeometryTest, ATurnSharperThan150DegreesFollowsTheOutgoingDirection) {
  for (double turn : {120.0, 149.0, 151.0, 179.0}) {
    SCOPED_TRACE(turn);
    const double heading = turn * DEG;  // from east, turned to the left by `turn`
    std::vector<Point> points = {offset(0, 0, 0, 0), offset(0, 0, 1000, 0),
                                 offset(0, 0, 1000 + 1000 * std::cos(heading), 1000 * std::sin(heading))};
    for (Point& p : points) p.style = model;
    fill(points);
    const osg::Vec3d a = geocentric(points[0].lat, points[0].lon, 0), b = geocentric(points[1].lat, points[1].lon, 0),
                     c = geocentric(points[2].lat, points[2].lon, 0);
    osg::Vec3d u1 = b - a, u2 = c - b;
    u1.normalize();
    u2.normalize();
    osg::Vec3d bisector = u1 + u2;
    bisector.normalize();
    // The dot product of unit vectors is the cosine of the turn. The limit is -0.866; 149 degrees
    // gives -0.857 and keeps the bisector, 151 gives -0.875 and takes u2.
    const osg::Vec3d expected = u1 * u2 < std::cos(150 * DEG) ? u2 : bisector;
    // Checks the expectation itself: rounding in the fixture must not have moved 149 or 151
    // degrees to the wrong side. The exact comparison holds because expected is then a plain copy
    // of u2.
    EXPECT_EQ(turn > 150, expected == u2);
    // The legs are 1000 m long, so nothing merges and row i is sample i. The first and last
    // samples have one neighbour each and take the direction of that single leg.
    EXPECT_NEAR((vec(row(model, 1), 4) - expected).length(), 0, 1e-5);
    EXPECT_NEAR((vec(row(model, 0), 4) - u1).length(), 0, 1e-5);
    EXPECT_NEAR((vec(row(model, 2), 4) - u2).length(), 0, 1e-5);
  }
}

TEST_F(RouteGeometryTest, InstanceRowsHoldFrameColourPositionAndDistance) {
  // East offsets 0, 0.5, 0.9, 5, 5.6 m: the second and third merge into the
  // first's slot, the fifth into the fourth's.
  const double east[] = {0, 0.5, 0.9, 5, 5.6};
  std::vector<Point> points;
  for (double e : east) {
    Point p = offset(45, 10, e, 0);
    p.style = model;
    points.push_back(p);
  }
  // Set before the fill, whose rebuild places the samples; the expected points below are computed
  // at the same 100 m.
  route->setAltitude(100);
  fill(points);
  // Of the samples sharing a slot the last one wins, so the batch lists 2 and 4 and not the
  // anchors 0 and 3.
  ASSERT_EQ(batch(model).sampleIndices, std::vector<std::int32_t>({2, 4}));
  ASSERT_EQ(MRV::instanceCount(batch(model).node.get()), 2);

  std::vector<osg::Vec3d> p;
  for (const Point& q : points) p.push_back(geocentric(q.lat, q.lon, 100));
  // Distances run from anchor to anchor: steps under 1 m do not move it.
  const double d2 = (p[2] - p[0]).length(), d4 = (p[3] - p[0]).length() + (p[4] - p[3]).length();
  const int sample[] = {2, 4};
  const double distance[] = {d2, d4};
  for (int i = 0; i < 2; ++i) {
    const float* r = row(model, i);
    const osg::Vec3d up = upAt(points[sample[i]].lat, points[sample[i]].lon);
    const osg::Vec3d direction = vec(r, 4);
    EXPECT_NEAR((vec(r, 8) - up).length(), 0, 1e-6);
    // Direction cross up points to the right of travel; the opposite order would mirror the shape.
    EXPECT_NEAR((vec(r, 0) - (direction ^ up)).length(), 0, 1e-6);
    // The instance stands 500 m further out along up than the sample's own 100 m, so the lift
    // belongs to the row and not to the sample's altitude.
    EXPECT_NEAR((vec(r, 12) - (p[sample[i]] + up * 500.0)).length(), 0, 1.0);  // floats of ~6e6 m
    EXPECT_FLOAT_EQ(r[3], 0.2f);
    EXPECT_FLOAT_EQ(r[7], 0.4f);
    EXPECT_FLOAT_EQ(r[11], 0.6f);
    EXPECT_FLOAT_EQ(r[15], 1.0f);
    // For a model the texture coordinate is half the distance: 0.9 m gives 0.45 and 5.6 m gives
    // 2.8.
    EXPECT_NEAR(r[16], distance[i] * 0.5, 1e-3);
    EXPECT_EQ(r[17], 0.0f);
    EXPECT_EQ(r[18], 0.0f);
    EXPECT_EQ(r[19], 0.0f);
  }
  // Tubes of three or more segments wrap the texture once per 2 pi metres.
  for (Point& q : points) q.style = tubeB;
  // Same points, other style: the merging is the same for tubes, so row 1 is still the sample at
  // 5.6 m, and 5.6 / (2 pi) is about 0.89.
  fill(points);
  EXPECT_NEAR(row(tubeB, 1)[16], d4 / (2 * M_PI), 1e-4);
}

// A tube row stands for the piece from its sample to the next one of the run, which is why the
// last row of a run is present but not visible.
TEST_F(RouteGeometryTest, RunsAndCapsAcrossStyleSwitchesAndTransparentSamples) {
  struct Case {
    const char* name;
    std::vector<char> styles;  // a, b tubes; m model
    std::vector<float> alphas;
    std::vector<std::int32_t> runStartsA;
    std::vector<std::array<float, 3>> capsA;  // start, end, visible of each row of a
  };
  // Run starts count rows of the batch, not samples of the route: the second run of the first case
  // begins at route sample 6 but at row 3. A model in between does not break a run, so its six
  // rows stay one run. A transparent sample does not start a new run either; it hides its own row,
  // the piece before it gets an end cap and the piece after it a start cap, and row 3, alone
  // between the gap and the end, gets both.
  const Case cases[] = {
      {"another tube between",
       {'a', 'a', 'a', 'b', 'b', 'b', 'a', 'a', 'a'},
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       {0, 3},
       {{{1, 0, 1}}, {{0, 1, 1}}, {{0, 1, 0}}, {{1, 0, 1}}, {{0, 1, 1}}, {{0, 1, 0}}}},
      {"a model between",
       {'a', 'a', 'a', 'm', 'm', 'a', 'a', 'a'},
       {1, 1, 1, 1, 1, 1, 1, 1},
       {0},
       {{{1, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}, {{0, 1, 1}}, {{0, 1, 0}}}},
      {"a transparent sample",
       {'a', 'a', 'a', 'a', 'a'},
       {1, 1, 0, 1, 1},
       {0},
       {{{1, 0, 1}}, {{0, 1, 1}}, {{0, 0, 0}}, {{1, 1, 1}}, {{0, 1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point> points;
    for (std::size_t i = 0; i < c.styles.size(); ++i) {
      // Samples 100 m apart are far beyond the merging distance, so each one keeps a row of its
      // own.
      Point p = offset(0, 0, 100.0 * i, 0);
      p.alpha = c.alphas[i];
      p.style = c.styles[i] == 'a' ? tubeA : c.styles[i] == 'b' ? tubeB : model;
      points.push_back(p);
    }
    fill(points);
    EXPECT_EQ(batch(tubeA).runStarts, c.runStartsA);
    ASSERT_EQ(MRV::instanceCount(batch(tubeA).node.get()), int(c.capsA.size()));
    for (std::size_t j = 0; j < c.capsA.size(); ++j) {
      const float* r = row(tubeA, int(j));
      EXPECT_EQ(r[17], c.capsA[j][0]) << j;
      EXPECT_EQ(r[18], c.capsA[j][1]) << j;
      EXPECT_EQ(r[19], c.capsA[j][2]) << j;
    }
  }
}

// Unlike a tube, whose transparent samples keep a hidden row, a model batch drops them altogether.
TEST_F(RouteGeometryTest, TransparentModelSamplesAreLeftOutAndAnEmptyBatchIsNotDrawn) {
  fill({{0, 0, 1, model}, {0, 0.01, 0, model}, {0, 0.02, 1, model}});
  ASSERT_EQ(MRV::instanceCount(batch(model).node.get()), 2);
  // Row 1 must be the third sample, at y of about 2226 m; the transparent one in the middle would
  // give about 1113 m.
  EXPECT_NEAR(row(model, 1)[13], geocentric(0, 0.02, 0).y(), 1.0);
  // The batch itself remains, since its style still has samples, but it has no instances and
  // therefore no bound.
  fill({{0, 0, 0, model}, {0, 0.01, 0, model}});
  EXPECT_EQ(MRV::instanceCount(batch(model).node.get()), 0);
  EXPECT_EQ(batch(model).node->getNodeMask(), 0u);
  EXPECT_FALSE(batch(model).node->getBound().valid());
}

// At the pole the longitude jumps by 180 degrees while the line runs straight on, so a frame
// derived from differences in degrees would break here.
TEST_F(RouteGeometryTest, ARouteOverThePoleKeepsFiniteFrames) {
  // Neighbours are 0.005 degrees of latitude apart, some 560 m, so nothing merges and five rows
  // are expected.
  std::vector<Point> points = {{89.99, 0, 1, tubeA}, {89.995, 0, 1, tubeA}, {90, 0, 1, tubeA},
                               {89.995, 180, 1, tubeA}, {89.99, 180, 1, tubeA}};
  fill(points);
  ASSERT_EQ(MRV::instanceCount(batch(tubeA).node.get()), 5);
  for (int j = 0; j < 5; ++j) {
    const float* r = row(tubeA, j);
    // A frame built from a vector of no length shows up here as a non-finite value, or in the next
    // check as a direction that is not of unit length.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::isfinite(r[i])) << j << " " << i;
    EXPECT_NEAR(vec(r, 4).length(), 1.0, 1e-5);
  }
  // Straight over the pole: every direction points from longitude 0 to 180.
  const osg::Vec3d across = geocentric(89.99, 180, 0) - geocentric(89.99, 0, 0);
  osg::Vec3d expected = across;
  expected.normalize();
  EXPECT_NEAR((vec(row(tubeA, 2), 4) - expected).length(), 0, 1e-4);
}

// The route compares its samples with those it last built from, and a batch updates its geode in
// place while its style still has samples.
TEST_F(RouteGeometryTest, OnlyChangedSamplesRebuildAndAGrowingLineKeepsItsGeode) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) points.push_back({0, 0.001 * i, 1, tubeA});
  fill(points);
  // Held by a counting pointer, so the address cannot be freed and handed to a new geode, which
  // would make the comparisons below succeed by chance.
  osg::ref_ptr<osg::Geode> geode = batch(tubeA).node;
  const osg::Image* image = MRV::instanceImage(geode.get());
  // An image's modified count goes up when it is marked dirty, which is also what triggers a
  // texture upload, so an equal count means no upload.
  const unsigned modified = image->getModifiedCount();

  // The flag only asks for a look at the samples; as they are equal, the rebuild clears it and
  // stops there.
  route->geometryDirty = true;
  MRV::rebuildRouteGeometry(route.get());
  EXPECT_FALSE(route->geometryDirty);
  EXPECT_EQ(image->getModifiedCount(), modified);  // nothing changed, nothing written

  points.push_back({0, 0.01, 1, tubeA});
  fill(points);
  EXPECT_EQ(batch(tubeA).node, geode);
  EXPECT_EQ(MRV::instanceCount(geode.get()), 11);
  EXPECT_EQ(route->getRouteLineGroup()->getNumChildren(), 1u);

  // Ten samples stay with the tube and one moves to the model, so a second child appears while the
  // first keeps its geode.
  points.back().style = model;
  fill(points);
  EXPECT_EQ(batch(tubeA).node, geode);
  EXPECT_EQ(route->getRouteLineGroup()->getNumChildren(), 2u);
  // With its last sample gone the tube's batch goes too, and its geode leaves the group with it.
  for (Point& p : points) p.style = model;
  fill(points);
  EXPECT_EQ(route->styleBatches.count(tubeA), 0u);
  EXPECT_EQ(route->getRouteLineGroup()->getNumChildren(), 1u);
}

TEST_F(RouteGeometryTest, AReleasedStyleIsNeverReachedThroughItsSamples) {
  MRV::RouteStyle description;
  description.segments = 6;
  // The owner id is part of a description's cache key, so this style is not shared with another
  // test and the release below drops its cache entry.
  description.ownerId = 4711;
  // An observer does not count as a user and turns invalid when the object dies, so it shows
  // exactly when the last reference went.
  osg::observer_ptr<MRV::RouteStyleImplementation> watched = MRV::getStyleImplementation(description);
  ASSERT_TRUE(watched.valid());
  std::vector<Point> points;
  for (int i = 0; i < 4; ++i) points.push_back({0, 0.001 * i, 1, watched.get()});
  fill(points);
  // Releasing gives up the cache's reference only; the line built above still holds its own.
  ASSERT_TRUE(MRV::releaseStyleImplementation(watched.get()));
  ASSERT_TRUE(watched.valid());
  route->geometryDirty = true;
  route->sampleColors[0].r = 0.9f;  // a change, so the line is rebuilt from the released style
  MRV::rebuildRouteGeometry(route.get());
  EXPECT_EQ(MRV::instanceCount(route->styleBatches.begin()->second.node.get()), 4);
  route->clearSamples();
  // Rebuilding without samples removes the batch and with it the last reference.
  MRV::rebuildRouteGeometry(route.get());
  EXPECT_FALSE(watched.valid());  // the last user let it go

  // Released before any line drew it: the samples' style is gone and they
  // draw nothing.
  description.ownerId = 4712;
  watched = MRV::getStyleImplementation(description);
  // No rebuild follows the adding, so no batch holds the style and the release destroys it at
  // once.
  for (int i = 0; i < 4; ++i) route->addStyledSample(0, 0.001 * i, 1, 1, 1, 1, watched.get());
  ASSERT_TRUE(MRV::releaseStyleImplementation(watched.get()));
  EXPECT_FALSE(watched.valid());
  MRV::rebuildRouteGeometry(route.get());
  EXPECT_TRUE(route->styleBatches.empty());
  EXPECT_EQ(route->getRouteLineGroup()->getNumChildren(), 0u);
}

TEST_F(RouteGeometryTest, TheRadiusUniformAndTheDrawnBoundFollowTheRadius) {
  fill({{0, 0, 1, model}, {0, 0.01, 1, model}});
  osg::Uniform* radius = route->getRouteLineGroup()->getStateSet()->getUniform("u_radius");
  ASSERT_NE(radius, nullptr);
  float value = 0;
  radius->get(value);
  EXPECT_EQ(value, 10.0f);

  // The samples are unchanged here, so this also shows that the uniform does not wait for a
  // rebuild of the rows.
  route->setLineRadius(40);
  MRV::rebuildRouteGeometry(route.get());
  radius->get(value);
  EXPECT_EQ(value, 40.0f);
  osg::Drawable* drawable = batch(model).node->getDrawable(0);
  // A drawable caches its bound, and a new uniform value does not invalidate that cache, so it is
  // thrown away by hand. The initial bound holds the bare instance positions, without the shape.
  drawable->dirtyBound();
  const osg::BoundingBox box = drawable->getBoundingBox();
  const osg::BoundingBox positions = drawable->getInitialBound();
  // The unit sphere's box reaches from -1 to 1, so its corners lie sqrt(3) from the centre. Scaled
  // by the radius of 40 that is 69.3 m, a margin that covers the box however a frame turns it.
  const float c = std::sqrt(3.0f) * 1.0f * 40.0f;  // sphere: both scales 1
  EXPECT_NEAR(box.xMin(), positions.xMin() - c, 1e-2);
  EXPECT_NEAR(box.zMax(), positions.zMax() + c, 1e-2);

  struct LerpCase {
    double x, x0, y0, x1, y1, y;
  };
  // The first case is the midpoint, the next two run off either end: x = 20 would give 200 and is
  // held at 100. In the last two y falls as x grows, so the limits must work with the larger value
  // first; there x = 20 would give -100 and is held at 0.
  const LerpCase lerps[] = {{5, 0, 0, 10, 100, 50}, {-5, 0, 0, 10, 100, 0}, {20, 0, 0, 10, 100, 100},
                            {5, 0, 100, 10, 0, 50},  {20, 0, 100, 10, 0, 0}};
  for (const LerpCase& l : lerps) EXPECT_DOUBLE_EQ(MRV::clampedLerp(l.x, l.x0, l.y0, l.x1, l.y1), l.y);
  // A clamped blend from 2x at distance 0 to 1x at 1000 m.
  const double blend[5] = {0, 2, 1000, 1, 1};
  // The first four numbers are two pairs of driver and factor; the fifth switches the clamping.
  std::copy(blend, blend + 5, route->radiusBlend);
  route->lineRadius = 10;
  route->radiusDriver = 500;
  // Halfway between the pairs the factor is 1.5, so a radius of 10 becomes 15; at 5000 the factor
  // is held at 1.
  EXPECT_DOUBLE_EQ(MRV::drawnLineRadius(route.get()), 15);
  route->radiusDriver = 5000;
  EXPECT_DOUBLE_EQ(MRV::drawnLineRadius(route.get()), 10);
  route->radiusBlend[4] = 0;
  // Without clamping the line through both pairs goes on: 2 - 5000 / 1000 = -3, so the radius
  // turns negative and is passed on as it is.
  EXPECT_DOUBLE_EQ(MRV::drawnLineRadius(route.get()), -30);
}

TEST_F(RouteGeometryTest, ALongLinePutsInstancesSideBySide) {
  std::vector<Point> points;
  // The step is 0.00001 degrees, about 1.11 m, just enough to keep neighbours from merging into
  // one instance.
  for (int i = 0; i < 20000; ++i) points.push_back({0, 0.2 * i / 20000, 1, model});
  fill(points);
  osg::Geode* geode = batch(model).node.get();
  ASSERT_EQ(MRV::instanceCount(geode), 20000);
  const osg::Image* image = MRV::instanceImage(geode);
  int perRow = 0;
  geode->getStateSet()->getUniform("u_instancesPerRow")->get(perRow);
  // 20000 / 4096 is 4.9, rounded up to 5 instances a row; at five texels each the image is 25
  // texels wide.
  EXPECT_EQ(perRow, 5);
  EXPECT_EQ(image->s(), 25);
  EXPECT_LE(image->t(), MRV::INSTANCE_TEXTURE_MAX_HEIGHT);
  EXPECT_GE(image->t() * perRow, 20000);
  // Instance 12,347 sits in row 2,469, third slot.
  const float* r = reinterpret_cast<const float*>(image->data()) + (2469 * 25 + 2 * 5) * 4;
  EXPECT_EQ(MRV::instanceRow(image, perRow, 12347), r);
  // The height of 500 m matters this far from longitude 0: it moves y by about 1.08 m, more than
  // the tolerance.
  EXPECT_NEAR(r[13], geocentric(0, 0.2 * 12347 / 20000, 500).y(), 1.0);
}

// Without instancing the geometry repeats its primitive set once per instance, and the number a
// shader would find in gl_InstanceID travels in the fog coordinate.
TEST_F(RouteGeometryTest, WithoutInstancingThePrimitiveSetsRepeatWithTheirNumber) {
  // The styles were built in SetUp with the flag still on; that does not matter, as only primitive
  // sets and arrays are looked at, not the program.
  MRV::drawInstancedSupported = false;
  fill({{0, 0, 1, tubeA}, {0, 0.01, 1, tubeA}, {0, 0.02, 1, tubeA}});
  osg::Geometry* side = batch(tubeA).node->getDrawable(0)->asGeometry();
  ASSERT_EQ(side->getNumPrimitiveSets(), 3u);
  const osg::FloatArray* fog = dynamic_cast<const osg::FloatArray*>(side->getFogCoordArray());
  ASSERT_NE(fog, nullptr);
  // One value for each primitive set, so all vertices of a repetition carry the same instance
  // number.
  EXPECT_EQ(side->getFogCoordArray()->getBinding(), osg::Array::BIND_PER_PRIMITIVE_SET);
  EXPECT_EQ(std::vector<float>(fog->begin(), fog->end()), std::vector<float>({0, 1, 2}));
  // Zero instances makes it an ordinary draw call instead of an instanced one.
  EXPECT_EQ(side->getPrimitiveSet(0)->getNumInstances(), 0);
  // Filled again, it repeats from the one original set.
  fill({{0, 0, 1, tubeA}, {0, 0.01, 1, tubeA}});
  // Repeating the three sets already there would give six; two entries holding one and the same
  // set show that it started over from the original.
  side = batch(tubeA).node->getDrawable(0)->asGeometry();
  EXPECT_EQ(side->getNumPrimitiveSets(), 2u);
  EXPECT_EQ(side->getPrimitiveSet(0), side->getPrimitiveSet(1));
}

// ---- rendered ----

class GlRouteGeometry : public RouteGeometryTest {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    RouteGeometryTest::SetUp();
    ASSERT_EQ(gl.create(kSize, kSize), 0);
    // Black, so that any pixel with red in it belongs to the line.
    gl.camera()->setClearColor(osg::Vec4(0, 0, 0, 1));
  }
  // Looks straight down at (lat, lon) from height, north up.
  void aim(double lat, double lon, double height) {
    // The earth's axis serves as the up direction of the view, which works away from the poles;
    // there it would be parallel to the line of sight.
    const osg::Vec3d target = geocentric(lat, lon, 0), eye = geocentric(lat, lon, height);
    gl.camera()->setViewMatrixAsLookAt(eye, target, osg::Vec3d(0, 0, 1));
    gl.camera()->setProjectionMatrixAsPerspective(60, 1, height * 0.1, height * 2);
    // Left on, the scene graph would fit the near and far planes to each scene and change the
    // projection. Fixed planes keep two renders comparable and let redNear() use the matrix as it
    // was set.
    gl.camera()->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  }
  std::vector<std::uint8_t> render(osg::Node* scene) {
    gl.viewer()->setSceneData(scene);
    gl.frame();
    gl.frame();
    std::vector<std::uint8_t> rgba;
    EXPECT_EQ(gl.readRgba(rgba), 0);
    return rgba;
  }
  // Whether a red pixel lies within 3 pixels of where p appears.
  bool redNear(const std::vector<std::uint8_t>& rgba, const osg::Vec3d& p) {
    // Row vectors: the leftmost matrix applies first, and multiplying a point by the product also
    // divides by w, so the result is in window pixels.
    const osg::Matrixd vpw = gl.camera()->getViewMatrix() * gl.camera()->getProjectionMatrix() *
                             gl.camera()->getViewport()->computeWindowMatrix();
    const osg::Vec3d w = p * vpw;
    // Window y grows upwards while the rows of the picture start at the top, hence the flip.
    const int cx = int(w.x()), cy = kSize - 1 - int(w.y());
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
        const std::uint8_t* px = &rgba[(std::size_t(y) * kSize + x) * 4];
        if (px[0] > 30 && px[1] < 10 && px[2] < 10) return true;
      }
    return false;
  }

  static constexpr int kSize = 128;
  testkit::OffscreenGl gl;
};

// A route of a ribbon and a model stretch with a turn, drawn with the given
// styles.
void fillTurningRoute(MRV::Itinerary& route, MRV::RouteStyleImplementation* tube, MRV::RouteStyleImplementation* model) {
  route.clearSamples();
  route.setLineRadius(100);
  // Six samples run east from -800 to -50 m, then six run north at 100 m east from -600 to 150 m.
  // Sample 3 is transparent and the style changes after sample 7, so a gap, caps, a sharp corner
  // and both kinds of shape come into one picture.
  for (int i = 0; i < 12; ++i) {
    const Point p = i < 6 ? offset(0, 0, -800 + 150.0 * i, 0) : offset(0, 0, 100, -600 + 150.0 * (i - 6));
    route.addStyledSample(p.lat, p.lon, 1, 0, 0, i == 3 ? 0.0f : 1.0f, i < 8 ? tube : model);
  }
  MRV::rebuildRouteGeometry(&route);
}

MRV::RouteStyleImplementation* styleWithShader(std::uint32_t segments, const char* vertexShader) {
  MRV::RouteStyle style;
  style.segments = segments;
  // Set for tubes as well, where it has no effect on the shape: with segments above zero the shape
  // is built and no file is read.
  style.modelFile = "sphere.ive";
  // No lift, so the line lies at height 0, where redNear() is asked to look.
  style.lineHeight = 0;
  if (vertexShader) style.vertexShaders = {vertexShader};
  return MRV::getStyleImplementation(style);
}

TEST_F(GlRouteGeometry, InstancedAndRepeatedDrawingGiveTheSamePixels) {
  aim(0, 0, 4000);
  MRV::RouteStyleImplementation* tube = styleWithShader(5, nullptr);
  MRV::RouteStyleImplementation* sphere = styleWithShader(0, nullptr);
  fillTurningRoute(*route, tube, sphere);
  const std::vector<std::uint8_t> instanced = render(route->getRouteLineGroup());
  // Counts pixels, not bytes, and guards the comparison below: two blank pictures would also be
  // equal.
  int lit = 0;
  for (std::size_t i = 0; i < instanced.size(); i += 4) lit += instanced[i] > 30;
  EXPECT_GT(lit, 150);

  // The same styles with the program rewritten for the fallback (the shader
  // names differ only so the cache builds a second program).
  MRV::drawInstancedSupported = false;
  MRV::RouteStyleImplementation* tubeFallback = styleWithShader(5, "./curve_vert.glsl");
  MRV::RouteStyleImplementation* sphereFallback = styleWithShader(0, "./shape_vert.glsl");
  // A route of its own, so its batches are filled for the first time with the flag off.
  std::unique_ptr<MRV::Itinerary> fallback(MRV::createItinerary(&host));
  fillTurningRoute(*fallback, tubeFallback, sphereFallback);
  const std::vector<std::uint8_t> repeated = render(fallback->getRouteLineGroup());
  ASSERT_EQ(instanced.size(), repeated.size());
  int differing = 0;
  for (std::size_t i = 0; i < instanced.size(); ++i) differing += instanced[i] != repeated[i];
  EXPECT_EQ(differing, 0);
}

TEST_F(GlRouteGeometry, ALineOfTwentyThousandSamplesDrawsToItsEnd) {
  // The line is about 22 km long; from 30 km up a 60 degree view spans about 35 km, so both ends
  // are in the picture.
  aim(0, 0.1, 30000);
  MRV::RouteStyleImplementation* tube = styleWithShader(4, nullptr);
  // One pixel covers about 270 m here, so a line of 400 m radius is about three pixels wide.
  route->setLineRadius(400);
  // Dividing by 19999 puts the last sample exactly at 0.2 degrees.
  for (int i = 0; i < 20000; ++i) route->addStyledSample(0, 0.2 * i / 19999, 1, 0, 0, 1, tube);
  MRV::rebuildRouteGeometry(route.get());
  ASSERT_EQ(MRV::instanceCount(route->styleBatches.begin()->second.node.get()), 20000);
  const std::vector<std::uint8_t> rgba = render(route->getRouteLineGroup());
  // Looks near the beginning, the middle and the end. The last point falls at about sample 19000,
  // far beyond what one instance per texture row could reach.
  EXPECT_TRUE(redNear(rgba, geocentric(0, 0.01, 0)));
  EXPECT_TRUE(redNear(rgba, geocentric(0, 0.1, 0)));
  EXPECT_TRUE(redNear(rgba, geocentric(0, 0.19, 0)));
}

TEST_F(GlRouteGeometry, AContextOpenedAfterAnotherClosedDrawsTheSameLine) {
  // Each window draws a frame without the line before it closes, as a
  // player window does after its document changed; the second window is
  // given the id the first one had.
  aim(0, 0, 4000);
  // The same route and styles serve both windows; what they hold for the first context must be
  // gone before the second one draws.
  fillTurningRoute(*route, styleWithShader(5, nullptr), styleWithShader(0, nullptr));
  // The window is local, so its context closes when the lambda returns. Only the camera settings
  // come from the fixture's own window.
  auto drawInANewWindow = [&] {
    testkit::OffscreenGl window;
    std::vector<std::uint8_t> rgba;
    // An empty picture has no lit pixel, so a window that cannot be created fails the count below.
    if (window.create(kSize, kSize) != 0) return rgba;
    window.camera()->setClearColor(gl.camera()->getClearColor());
    window.camera()->setViewMatrix(gl.camera()->getViewMatrix());
    window.camera()->setProjectionMatrix(gl.camera()->getProjectionMatrix());
    window.camera()->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    window.viewer()->setSceneData(route->getRouteLineGroup());
    window.frame();
    window.frame();
    EXPECT_EQ(window.readRgba(rgba), 0);
    window.viewer()->setSceneData(nullptr);
    window.frame();
    return rgba;
  };
  const std::vector<std::uint8_t> first = drawInANewWindow();
  const std::vector<std::uint8_t> second = drawInANewWindow();
  int lit = 0;
  for (std::size_t i = 0; i < first.size(); i += 4) lit += first[i] > 30;
  EXPECT_GT(lit, 150);
  ASSERT_EQ(first.size(), second.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace
