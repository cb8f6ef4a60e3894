// The stopover and free items: the fade window, positions offset and moved
// around a point (against a computation of our own on the unit sphere),
// turns, heights, screen-fixed places and the items that must be left alone.
#include "engine/item_animation.h"

#include "engine/evaluation_test_fixture.h"
#include "engine/item_motion.h"
#include "scene/text_object.h"

namespace {

using evaltest::EvaluationTest;
constexpr double DEG = 3.14159265358979323846 / 180.0;

// The destination by rotating the start's unit vector towards the bearing.
void rotateOnSphere(double lat, double lon, double bearing, double angle, double* toLat, double* toLon) {
  const double p[3] = {std::cos(lat * DEG) * std::cos(lon * DEG), std::cos(lat * DEG) * std::sin(lon * DEG),
                       std::sin(lat * DEG)};
  const double north[3] = {-std::sin(lat * DEG) * std::cos(lon * DEG), -std::sin(lat * DEG) * std::sin(lon * DEG),
                           std::cos(lat * DEG)};
  const double east[3] = {-std::sin(lon * DEG), std::cos(lon * DEG), 0.0};
  double q[3];
  for (int i = 0; i < 3; ++i)
    q[i] = p[i] * std::cos(angle) + (north[i] * std::cos(bearing * DEG) + east[i] * std::sin(bearing * DEG)) * std::sin(angle);
  *toLat = std::asin(q[2]) / DEG;
  *toLon = std::atan2(q[1], q[0]) / DEG;
}

class ItemAnimation : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    projectHeader.objectsFollowTimeline = 1;
    unitsPerField = 1.0;
  }
  // One stopover on route 0 at (lat 10, lon 20) with a picture.
  RoutePoint& stopover() {
    makeSlot(0, {20, 21}, {10, 10});
    useRoute(0);
    RoutePoint& p = point(0, 0);
    p.stopObjectKind = 2;
    p.stopObject = picture();
    p.stopObjectSize = 50;
    p.stopObjectRadius = 1.0;
    return p;
  }
};

// The window of an item at key time 10000 with a fade-in of 10 frames, a
// stop of 50 and a fade-out of 10, at one unit a field.
TEST_F(ItemAnimation, FadeWindow) {
  animRendering = 1;
  struct Case {
    double v, h;
    int effectIn, effectOut;
    bool shown;
    int inKind, outKind;
    double value;  // -1: not set
  } cases[] = {
      {10000, 9929, 1, 1, false, 0, 0, -1},  // before the fade-in
      {10000, 9930, 1, 1, true, 1, 0, 0.0},
      {10000, 9940, 1, 1, true, 1, 0, 127.5},
      {10000, 9950, 1, 1, true, 1, 0, 255.0},  // the stop starts: fully in
      {10000, 10050, 1, 1, true, 0, 0, -1},    // the stop ends
      {10000, 10060, 1, 1, true, 0, 1, 127.5},
      {10000, 10070, 1, 1, true, 0, 1, 0.0},
      {10000, 10071, 1, 1, false, 0, 0, -1},   // faded out
      {10000, 9940, 2, 2, true, 2, 0, 0.5},
      {10000, 10060, 3, 3, true, 0, 3, 0.5},
      {10000, 0, 0, 0, true, 0, 0, -1},        // no fade: always shown
      {10000, 20000, 1, 0, true, 0, 0, -1},    // only a fade-in: shown after the stop
      {60, 5, 1, 1, true, 1, 0, 127.5},        // a fade-in cut to begin at 0
      {50, 0, 1, 1, true, 1, 0, 255.0},        // cut to nothing: whole at once
  };
  for (const Case& c : cases) {
    fadeValue = -1.0;
    fadeInKind = fadeOutKind = 9;
    const ItemTiming timing{10, c.effectIn, 50, 10, c.effectOut};
    EXPECT_EQ(fadeWindowShows(timing, true, c.v, c.h), c.shown) << c.v << " " << c.h;
    if (!c.shown) continue;
    EXPECT_EQ(fadeInKind, c.inKind) << c.h;
    EXPECT_EQ(fadeOutKind, c.outKind) << c.h;
    EXPECT_DOUBLE_EQ(fadeValue, c.value) << c.h;
  }
  // Without a point, while editing or with the timeline switches off, no window.
  const ItemTiming timing{10, 1, 50, 10, 1};
  EXPECT_TRUE(fadeWindowShows(timing, false, 10000, 0));
  projectHeader.objectsFollowTimeline = 0;
  EXPECT_TRUE(fadeWindowShows(timing, true, 10000, 0));
  projectHeader.editorMode = 3;
  EXPECT_FALSE(fadeWindowShows(timing, true, 10000, 0));
  animRendering = 0;
  EXPECT_TRUE(fadeWindowShows(timing, true, 10000, 0));
}

// Offset 1000 m to the east, then moved 500 m around the point with a
// negative speed: the phase is counted unsigned (-1600 counts are 96 of a
// turn of 7200, a bearing of 4.8 degrees).
TEST_F(ItemAnimation, OffsetAndMovementFollowTheGreatCircle) {
  RoutePoint& p = stopover();
  p.stopObjectDistance = 10.0;
  p.stopObjectDirection = 90.0;
  p.stopObjectMotionEffect[7] = 1;
  p.stopObjectMotionEffect[8] = -100;
  p.stopObjectMotionEffect[9] = 5;
  animRendering = 1;
  routeMillis[0] = 1200.0;  // t = 800
  animateStopoverItems();
  double lat, lon;
  rotateOnSphere(10.0, 20.0, 90.0, 1000.0 / 6378137.0, &lat, &lon);
  rotateOnSphere(lat, lon, 4.8, 500.0 / 6378137.0, &lat, &lon);
  MRV::Object* o = object(p.stopObject);
  EXPECT_NEAR(o->getLatitude(), lat, 1e-9);
  EXPECT_NEAR(o->getLongitude(), lon, 1e-9);
  EXPECT_DOUBLE_EQ(movementBearing(100, 36000.0), 0.0);  // 72000 counts: back at the start
}

// Rotation speed 100 turns by 100 x t / 1000 degrees: 66.7 degrees in a
// second of editing; texts keep the factor 100 on their height in every map
// mode, objects only in map mode 0.
TEST_F(ItemAnimation, TurnsAndHeights) {
  RoutePoint& p = stopover();
  p.stopObjectRotation[0] = 10.0;
  p.stopObjectRotationEffect[0] = 1;
  p.stopObjectRotationEffect[1] = 100;
  p.stopObjectAltitude = 2.0;
  p.stopTextOn = 1;
  p.stopText = attachSceneObject(createText(&host));
  p.stopTextAltitude = 2.0;
  p.stopTextLines[0][0] = u'A';
  effectClockNow = [] { return 1000u; };
  for (int mapMode : {0, 1}) {
    projectHeader.mapMode = std::int16_t(mapMode);
    animateStopoverItems();
    MRV::Object* o = object(p.stopObject);
    EXPECT_NEAR(o->getRotationX(), 10.0 + 100.0 * (1000.0 / 1.5) / 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(o->getAltitude(), mapMode == 0 ? 200.0 : 2.0);
    EXPECT_DOUBLE_EQ(object(p.stopText)->getAltitude(), 200.0);
  }
}

// Items the evaluation must not place: a stopover object or text whose
// scene object is missing; a radius that is no positive number scales as 1.
TEST_F(ItemAnimation, MissingObjectsAndUnusableRadii) {
  RoutePoint& p = stopover();
  p.stopTextOn = 1;  // no text object
  struct Case {
    double radius, scale;
  } cases[] = {{0.0, 25000.0}, {-3.0, 25000.0}, {NAN, 25000.0}, {INFINITY, 25000.0}, {2.0, 12500.0}};
  for (const Case& c : cases) {
    p.stopObjectRadius = c.radius;
    animateStopoverItems();
    EXPECT_DOUBLE_EQ(object(p.stopObject)->getScale(), c.scale) << c.radius;
  }
  const SceneHandle kept = p.stopObject;
  p.stopObject = 0;  // the picture failed to load
  animateStopoverItems();
  p.stopObject = kept;
}

// A free item bound to a point of route 2 moves only with route 2 while
// rendering; one bound to a point that no longer exists moves as unbound.
TEST_F(ItemAnimation, FreeItemsAndTheirPoints) {
  makeSlot(2, {5, 6}, {0, 0});
  useRoute(2);
  point(2, 1).pointId = 77;
  projectHeader.objectCount = 2;
  for (int i = 0; i < 2; ++i) {
    objectRecords[i].kind = 1;
    objectRecords[i].size = 10;
    objectRecords[i].modelRadius = 1.0;
    objectRecords[i].longitude = 1.0 + i;
    objectRecords[i].sceneObject = picture();
  }
  objectRecords[0].boundPointId = 77;
  objectRecords[1].boundPointId = 12345;
  animRendering = 1;
  projectHeader.currentRoute = 0;
  animateFreeItems();
  EXPECT_EQ(object(objectRecords[0].sceneObject)->getLongitude(), 0.0);
  EXPECT_NEAR(object(objectRecords[1].sceneObject)->getLongitude(), 2.0, 1e-9);
  projectHeader.currentRoute = 2;
  animateFreeItems();
  EXPECT_NEAR(object(objectRecords[0].sceneObject)->getLongitude(), 1.0, 1e-9);
}

// Screen-fixed items stand in view pixels: latitude 100 at the top (y 0),
// 0 at the bottom (the view's height), longitude in percent of the width.
TEST_F(ItemAnimation, ScreenFixedPlaces) {
  projectHeader.objectCount = 2;
  for (int i = 0; i < 2; ++i) {
    ObjectRecord& r = objectRecords[i];
    r.kind = 1;
    r.isStatic = 1;
    r.size = 20;
    r.modelRadius = 1.0;
    r.boundPointId = -1;
    r.longitude = 50.0;
    r.latitude = i == 0 ? 100.0 : 0.0;
    r.sceneObject = attachSceneObject(createImage(nullptr, u""));
  }
  animateFreeItems();
  for (int i = 0; i < 2; ++i) {
    MRV::Object* o = object(objectRecords[i].sceneObject);
    EXPECT_DOUBLE_EQ(o->getLatitude(), i == 0 ? 0.0 : 576.0);
    EXPECT_DOUBLE_EQ(o->getLongitude(), 360.0);
    EXPECT_DOUBLE_EQ(o->getAltitude(), -2000.0);
    EXPECT_TRUE(o->isVisible());
  }
}

}  // namespace
