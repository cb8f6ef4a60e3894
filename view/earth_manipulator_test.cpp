/*
 * Drives the globe camera through its public calls and compares the viewpoints, distances and
 * matrices it reports with values worked out by hand. Most tests run on an ellipsoid without
 * geometry, where terrain probes miss and the focal point stays where it was put; those about
 * terrain use a MapNode. Tables share one manipulator, and each case begins by overwriting the
 * view that the case before it left. Flights advance only when a test sends a FRAME event, with
 * the time taken from TestClock. That clock is one static value for the whole process, so a test
 * that checks positions in flight sets it before the flight begins.
 */
#include "view/earth_manipulator.h"

#include <gtest/gtest.h>

#include <osg/CoordinateSystemNode>
#include <osg/Notify>

#include <cmath>
#include <string>

#include "globe/map_node.h"
#include "globe/tile_key.h"
#include "globe/wgs84.h"
#include "view/earth_manipulator_test_support.h"

namespace {

using MRV::MRVEarthManipulator;
using manipulatortest::TestClock;

// A round globe with nothing to hit: viewpoints keep their focal height.
osg::ref_ptr<osg::CoordinateSystemNode> bareGlobe() {
  // The node carries an ellipsoid and no children: enough to place a viewpoint by longitude and
  // latitude, with nothing for a ray to meet.
  osg::ref_ptr<osg::CoordinateSystemNode> csn = new osg::CoordinateSystemNode;
  csn->setEllipsoidModel(new osg::EllipsoidModel(globe::kWgs84EquatorialRadius, globe::kWgs84PolarRadius));
  return csn;
}

// The clock goes in before the node, because binding a globe already places the camera at its home
// view.
osg::ref_ptr<MRVEarthManipulator> manipulatorOn(osg::Node* node) {
  osg::ref_ptr<MRVEarthManipulator> m = new MRVEarthManipulator;
  m->setTimeSource(TestClock::now);
  m->setNode(node);
  return m;
}

// No node is bound here, so these are the values of a fresh object. The distance of 1.0 lies below
// minDistance: the limits act when a distance is set, not on the initial value.
TEST(EarthManipulator, ClassNameAndDefaults) {
  osg::ref_ptr<MRVEarthManipulator> m = new MRVEarthManipulator;
  EXPECT_STREQ(m->className(), "MRVEarthManipulator");
  EXPECT_STREQ(m->libraryName(), "osgGA");
  const MRVEarthManipulator::Settings* s = m->getSettings();
  EXPECT_EQ(s->minPitch, -90.0);
  EXPECT_EQ(s->maxPitch, 0.0);
  EXPECT_EQ(s->minDistance, 500.0);
  EXPECT_EQ(s->maxDistance, 21578489.0);
  EXPECT_TRUE(s->throwingEnabled);  // the default bindings turn throwing on
  EXPECT_FALSE(s->singleAxisRotation);
  EXPECT_EQ(m->getDistance(), 1.0);
}

// Covers both sides of the antimeridian and places 0.1 degrees from each pole, where a circle of
// latitude is only about 11 km in radius. The ranges, 800 to 2e7, lie within the distance limits,
// so no clamp hides an error. Headings must come back as given: 350 stays 350 and -170 stays -170.
TEST(EarthManipulator, ViewpointsRoundTripExactly) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  struct Case {
    double lon, lat, height, heading, pitch, range;
  } cases[] = {
      {0, 0, 0, 0, -90, 1000},          {13.4, 52.5, 120, 45, -30, 25000},
      {-179.9, -45, 0, 350, -89, 1e6},  {179.99, 10, 5000, -170, -5, 2e7},
      {90, 89.9, 0, 10, -60, 5e5},      {-75.5, -89.9, 2, 200, -0.5, 800},
  };
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(c.lon, c.lat, c.height), c.heading, c.pitch, c.range), 0.0, 0.0);
    const globe::Viewpoint vp = m->getViewpoint();
    SCOPED_TRACE(std::to_string(c.lon) + "," + std::to_string(c.lat));
    // A billionth of a degree is about 0.1 mm on the ground. The range is compared more tightly,
    // since it does not pass through the conversion between geodetic and geocentric coordinates.
    EXPECT_NEAR(vp.x(), c.lon, 1e-9);
    EXPECT_NEAR(vp.y(), c.lat, 1e-9);
    EXPECT_NEAR(vp.z(), c.height, 1e-6);
    EXPECT_NEAR(vp.getHeading(), c.heading, 1e-9);
    EXPECT_NEAR(vp.getPitch(), c.pitch, 1e-9);
    EXPECT_DOUBLE_EQ(vp.getRange(), c.range);
    EXPECT_EQ(vp.getSRS(), globe::SpatialReference::wgs84());
  }
}

// Each case puts one value out of range and leaves the other inside, so the test also shows that
// clamping one does not disturb the other.
TEST(EarthManipulator, RangeAndPitchAreClamped) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  struct Case {
    double pitch, range, wantPitch, wantRange;
  } cases[] = {
      {-45, 100, -45, 500}, {-45, 3e7, -45, 21578489}, {-95, 1e4, -90, 1e4}, {10, 1e4, 0, 1e4},
  };
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(10, 20, 0), 0, c.pitch, c.range), 0.0, 0.0);
    EXPECT_DOUBLE_EQ(m->getDistance(), c.wantRange);
    EXPECT_NEAR(m->getViewpoint().getPitch(), c.wantPitch, 1e-9);
  }
}

// The camera sits `range` from the focal point, behind it along the heading
// and raised by the pitch: checked against the east-north-up frame.
TEST(EarthManipulator, CameraMatrixPlacesTheEye) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  struct Case {
    double lon, lat, heading, pitch;
  } cases[] = {{0, 0, 0, -90}, {30, 40, 0, -45}, {30, 40, 90, -30}, {-120, -60, 225, -10}};
  const double range = 10000.0;
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(c.lon, c.lat, 0), c.heading, c.pitch, range), 0.0, 0.0);
    // The rows of enu are the east, north and up axes at the focal point, so transform3x3 turns a
    // local direction into a world one without adding the position.
    osg::Matrixd enu;
    globe::SpatialReference::wgs84()->createLocalToWorld(osg::Vec3d(c.lon, c.lat, 0), enu);
    const double h = osg::DegreesToRadians(c.heading), p = osg::DegreesToRadians(c.pitch);
    // Looking along heading h, pitched down by -p: the eye lies back and up.
    const osg::Vec3d viewLocal(std::sin(h) * std::cos(p), std::cos(h) * std::cos(p), std::sin(p));
    const osg::Vec3d focal = globe::geodeticToGeocentric(c.lon, c.lat, 0);
    // For heading 90 and pitch -30 the local view is (0.866, 0, -0.5), which puts the eye 8,660 m
    // west of the focal point and 5,000 m above it.
    const osg::Vec3d view = osg::Matrixd::transform3x3(viewLocal, enu);
    const osg::Vec3d wantEye = focal - view * range;
    const osg::Matrixd cam = m->getMatrix();
    EXPECT_NEAR((cam.getTrans() - wantEye).length(), 0.0, 1e-3) << c.lon << "," << c.heading;
    // A camera looks along its negative z axis, hence the signs on row 2.
    const osg::Vec3d look(-cam(2, 0), -cam(2, 1), -cam(2, 2));
    EXPECT_NEAR((look - view).length(), 0.0, 1e-6);
    // The view matrix is the inverse of the camera matrix.
    const osg::Matrixd product = cam * m->getInverseMatrix();
    // The eye is some 6,400 km from the origin, so a view matrix that did not match would leave a
    // large translation here.
    EXPECT_TRUE(product.getTrans().length() < 1e-3);
  }
}

// The second argument of setViewpoint is the roll that getAzimuth() reports in degrees; it is
// separate from the viewpoint's heading.
TEST(EarthManipulator, RollIsKeptByImmediateMovesOnly) {
  TestClock::set(100.0);
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(5, 5, 0), 0, -60, 1e4), 30.0, 0.0);
  EXPECT_NEAR(m->getAzimuth(), 30.0, 1e-12);
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(6, 5, 0), 0, -60, 1e4), 0.0, 2.0);
  // Ten frames 0.3 s apart, from 100.3 to 103.0, carry the clock past the end of the 2 s flight at
  // 102.
  manipulatortest::runFrames(*m, 103.0, 10);
  EXPECT_FALSE(m->isSettingViewpoint());
  EXPECT_EQ(m->getAzimuth(), 0.0);
}

// From 170 to -170 is 20 degrees across the antimeridian, against 340 the other way, and the
// heading from 350 to 10 is likewise 20 degrees. Both ends share range and pitch, so the height
// does not change and the acceleration is 0.
TEST(EarthManipulator, FlightsTakeTheShortWayRound) {
  TestClock::set(10.0);
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(170, 0, 0), 350, -45, 1e5), 0.0, 0.0);
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(-170, 0, 0), 10, -45, 1e5), 0.0, 1.0);
  EXPECT_TRUE(m->isSettingViewpoint());
  EXPECT_EQ(m->getFlightAcceleration(), 0.0);
  // Half way (a level flight eases by smoothstep, symmetric about 0.5).
  manipulatortest::frameAt(*m, 10.5);
  globe::Viewpoint vp = m->getViewpoint();
  // The midpoint lies on the antimeridian, where rounding decides between 180 and -180, so the
  // sign is left out.
  EXPECT_NEAR(std::fabs(vp.x()), 180.0, 1e-6);
  EXPECT_NEAR(vp.getHeading(), 360.0, 1e-6);  // 350 + 10, not 350 - 170
  // A quarter of the time: smoothstep(0.25) = 0.15625 of the way.
  TestClock::set(20.0);
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(170, 0, 0), 350, -45, 1e5), 0.0, 0.0);
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(-170, 0, 0), 10, -45, 1e5), 0.0, 1.0);
  manipulatortest::frameAt(*m, 20.25);
  vp = m->getViewpoint();
  // 20 x 0.15625 = 3.125, so the longitude is 173.125 here and the heading 353.125.
  EXPECT_NEAR(vp.x(), 170.0 + 20.0 * 0.15625, 1e-6);
  EXPECT_NEAR(vp.getHeading(), 350.0 + 20.0 * 0.15625, 1e-6);
  manipulatortest::frameAt(*m, 21.5);
  vp = m->getViewpoint();
  EXPECT_FALSE(m->isSettingViewpoint());
  EXPECT_NEAR(vp.x(), -170.0, 1e-6);
  EXPECT_NEAR(vp.getHeading(), 370.0, 1e-6);  // headings are not wrapped
}

// The height of the eye is range x sin(-pitch), and the expected values are log10 of its change in
// units of 100 km, negative for a descent and 0 where the logarithm is below 1. In the fourth case
// the range stays at 2e6, but the height goes from 1e6 to 2e6 as the pitch steepens: a change of
// 10 units, so 1.
TEST(EarthManipulator, FlightAccelerationFollowsTheHeightChange) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  struct Case {
    double fromRange, fromPitch, toRange, toPitch, acceleration;
  } cases[] = {
      {1e5, -90, 2e5, -90, 0.0},       // 100 km up: level
      {1e5, -90, 1.01e7, -90, 2.0},    // 10,000 km up
      {1.01e7, -90, 1e5, -90, -2.0},   // 10,000 km down
      {2e6, -30, 2e6, -90, 1.0},       // 1,000 km: log10(10) = 1 is kept
      {1e6, -90, 1.5e6, -90, 0.0},     // q = 5: log10 below 1
  };
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, c.fromPitch, c.fromRange), 0.0, 0.0);
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(1, 0, 0), 0, c.toPitch, c.toRange), 0.0, 5.0);
    // The value is known as soon as the flight is requested, so no frame is run; the next case's
    // immediate viewpoint replaces the flight.
    EXPECT_NEAR(m->getFlightAcceleration(), c.acceleration, 1e-9) << c.fromRange << " -> " << c.toRange;
  }
}

// With acceleration 2 a climb eases time by t^2 and a descent by 1 - (1 - t)^2 before smoothstep,
// so both change distance slowly near the ground and fast high up. Half way in time both are at
// 1,662,500.
TEST(EarthManipulator, ClimbingFlightEasesByThePower) {
  TestClock::set(0.0);
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 1e5), 0.0, 0.0);
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 1.01e7), 0.0, 1.0);
  // The distances below are worked out for this power, so the test stops here if it differs.
  ASSERT_NEAR(m->getFlightAcceleration(), 2.0, 1e-12);
  // t = 0.5: c = 0.25, smoothstep(c) = 0.15625.
  manipulatortest::frameAt(*m, 0.5);
  EXPECT_NEAR(m->getDistance(), 1e5 + 1e7 * 0.15625, 1e-3);
  // Ends the climb, due at 1.0, and leaves the clock at 1.5. The descent therefore starts at 1.5
  // and is half done at 2.0.
  manipulatortest::frameAt(*m, 1.5);
  ASSERT_FALSE(m->isSettingViewpoint());
  // Descending the same way: c = 1 - 0.5^2 = 0.75, smoothstep = 0.84375.
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 1e5), 0.0, 1.0);
  ASSERT_NEAR(m->getFlightAcceleration(), -2.0, 1e-12);
  manipulatortest::frameAt(*m, 2.0);
  EXPECT_NEAR(m->getDistance(), 1.01e7 - 1e7 * 0.84375, 1e-3);
}

// The new distance is from x (1 + dy), then clamped: 800 x 0.5 = 400 is raised to 500, and 2e7 x 2
// = 4e7 is lowered to the maximum. The dx of 123 must have no effect.
TEST(EarthManipulator, ZoomScalesTheDistanceWithinTheLimits) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  struct Case {
    double from, dy, want;
  } cases[] = {{1e4, -0.5, 5e3}, {1e4, -1.0, 500}, {1e4, 1.0, 2e4}, {2e7, 1.0, 21578489}, {800, -0.5, 500}};
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, c.from), 0.0, 0.0);
    m->zoom(123.0, c.dy);
    EXPECT_DOUBLE_EQ(m->getDistance(), c.want) << c.from << " " << c.dy;
  }
}

// Steps go in as radians, while the viewpoint reads back in degrees. The last case starts on the
// lower limit itself and must still be able to rise from it.
TEST(EarthManipulator, RotateKeepsThePitchWithinItsLimits) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  const double deg = osg::DegreesToRadians(1.0);
  struct Case {
    double pitch, dx, dy, wantHeading, wantPitch;
  } cases[] = {
      {-45, 10 * deg, 5 * deg, 10, -40},   // inside
      {-89, 5 * deg, -0.95 * deg, 5, -89}, // would pass -89.9: azimuth only
      {-2, 0, 3 * deg, 0, -2},             // would rise above 0
      {-89.9, 0, 0.5 * deg, 0, -89.4},
  };
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(20, 30, 0), 0, c.pitch, 1e4), 0.0, 0.0);
    m->rotate(c.dx, c.dy);
    const globe::Viewpoint vp = m->getViewpoint();
    EXPECT_NEAR(vp.getHeading(), c.wantHeading, 1e-9) << c.pitch;
    EXPECT_NEAR(vp.getPitch(), c.wantPitch, 1e-9) << c.pitch;
    // Turning the view must not shift the focal point.
    EXPECT_NEAR(vp.x(), 20.0, 1e-9);
    EXPECT_NEAR(vp.y(), 30.0, 1e-9);
  }
}

// A viewpoint needs a globe to be placed on. Given earlier, it is held back, and the setNode call
// that brings the globe applies it in place of the default home view.
TEST(EarthManipulator, ViewpointWaitsUntilAGlobeIsBound) {
  osg::ref_ptr<MRVEarthManipulator> m = new MRVEarthManipulator;
  m->setTimeSource(TestClock::now);
  m->setNode(new osg::Group);  // no coordinate system below
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(7, 8, 0), 20, -50, 3e4), 0.0, 0.0);
  EXPECT_TRUE(m->hasPendingViewpoint());
  m->setNode(bareGlobe().get());
  EXPECT_FALSE(m->hasPendingViewpoint());
  globe::Viewpoint vp = m->getViewpoint();
  EXPECT_NEAR(vp.x(), 7.0, 1e-9);
  EXPECT_NEAR(vp.y(), 8.0, 1e-9);
  EXPECT_NEAR(vp.getPitch(), -50.0, 1e-9);
  EXPECT_DOUBLE_EQ(vp.getRange(), 3e4);
  // The first viewpoint became home: the Home action goes back there.
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(50, 8, 0), 0, -90, 1e6), 0.0, 0.0);
  manipulatortest::RecordingAdapter adapter;
  osg::ref_ptr<osgGA::GUIEventAdapter> event = new osgGA::GUIEventAdapter;
  // The view is checked without running a frame, so going home must take effect within the call
  // and not as a flight.
  m->home(*event, adapter);
  EXPECT_GT(adapter.redraws, 0);
  EXPECT_NEAR(m->getViewpoint().x(), 7.0, 1e-9);
}

// Binding a globe with no viewpoint waiting is enough to get this view. Its range of 19,134,411
// lies below the maximum distance, so it comes back unclamped.
TEST(EarthManipulator, DefaultHomeLooksAtTheAmericas) {
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
  const globe::Viewpoint vp = m->getViewpoint();
  EXPECT_NEAR(vp.x(), -90.0, 1e-9);
  EXPECT_NEAR(vp.y(), 0.0, 1e-9);
  EXPECT_NEAR(vp.getPitch(), -89.0, 1e-9);
  EXPECT_DOUBLE_EQ(vp.getRange(), 3 * 6378137.0);
}

// The heights asked for, 50 km above and 20 km below the ellipsoid, must give way to the terrain.
// Longitude and latitude hold because the probe runs along the local vertical, though with a
// looser tolerance than on the bare globe.
TEST(EarthManipulator, FocalPointFollowsTheTerrain) {
  osg::ref_ptr<globe::MapNode> mapNode = new globe::MapNode;
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(mapNode.get());
  struct Case {
    double lon, lat, height;
  } cases[] = {{10, 20, 0}, {-100, 40, 50000}, {0, 0, -20000}};
  for (const Case& c : cases) {
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(c.lon, c.lat, c.height), 0, -90, 1e5), 0.0, 0.0);
    const globe::Viewpoint vp = m->getViewpoint();
    EXPECT_NEAR(vp.x(), c.lon, 1e-6);
    EXPECT_NEAR(vp.y(), c.lat, 1e-6);
    // Coarse terrain lies within 3.8 km below the ellipsoid.
    EXPECT_NEAR(vp.z(), 0.0, 3900.0);
    EXPECT_LE(vp.z(), 1.0);
  }
}

// Only a tile that covers the focal point asks for a new probe.
TEST(EarthManipulator, TilesUnderTheFocalPointAskForANewProbe) {
  osg::ref_ptr<globe::MapNode> mapNode = new globe::MapNode;
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(mapNode.get());
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(61, 50, 0), 0, -90, 2000), 0.0, 0.0);
  EXPECT_FALSE(m->isTerrainChangedUnderCenter());
  // A tile on the other side of the globe, so the flag must stay down; the level 9 tile below
  // contains the focal point and raises it.
  m->terrainTileAdded(globe::tileKeyAt(-100, 50, 5));
  EXPECT_FALSE(m->isTerrainChangedUnderCenter());
  m->terrainTileAdded(globe::tileKeyAt(61, 50, 9));
  EXPECT_TRUE(m->isTerrainChangedUnderCenter());
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  // Updating the camera uses up the request for a probe and hands the camera the matching view
  // matrix.
  m->updateCamera(*camera);
  EXPECT_FALSE(m->isTerrainChangedUnderCenter());
  EXPECT_TRUE(camera->getViewMatrix() == m->getInverseMatrix());
}

// setByMatrix followed by getMatrix gives the matrix back; the focal point
// is where the viewing axis meets the terrain.
TEST(EarthManipulator, MatrixRoundTripsOverTheGlobe) {
  struct Case {
    double lon, lat, heading, pitch, range;
  } cases[] = {{10, 20, 0, -90, 1e5}, {-60, 45, 120, -40, 2e4}, {150, -30, -30, -10, 5e3}};
  osg::ref_ptr<globe::MapNode> mapNode = new globe::MapNode;
  osg::ref_ptr<MRVEarthManipulator> source = manipulatorOn(mapNode.get());
  osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(mapNode.get());
  for (const Case& c : cases) {
    source->setViewpoint(globe::Viewpoint(osg::Vec3d(c.lon, c.lat, 0), c.heading, c.pitch, c.range), 0.0, 0.0);
    const osg::Matrixd want = source->getMatrix();
    m->setByMatrix(want);
    const osg::Matrixd got = m->getMatrix();
    SCOPED_TRACE(std::to_string(c.lon));
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) EXPECT_NEAR(got(row, col), want(row, col), 1e-6);
    EXPECT_NEAR((got.getTrans() - want.getTrans()).length(), 0.0, 1e-2);
    // Looser than the eye position: at pitch -10 the axis meets the ground so flatly that a small
    // height error shifts the hit by almost six times as much.
    EXPECT_NEAR((m->getCenter() - source->getCenter()).length(), 0.0, 1.0);
    EXPECT_NEAR(m->getDistance(), c.range, 1.0);
    EXPECT_NEAR(osg::RadiansToDegrees(m->getLocalPitch()), c.pitch, 1e-6);
    EXPECT_NEAR(osg::RadiansToDegrees(m->getLocalAzimuth()), c.heading, 1e-5);
  }
}

// Without a scene the focal point is one unit along the viewing axis (the
// distance then stays at its lower limit) and the orientation is kept.
TEST(EarthManipulator, MatrixWithoutANodeKeepsTheOrientation) {
  osg::ref_ptr<MRVEarthManipulator> m = new MRVEarthManipulator;
  // With row vectors the leftmost factor acts first: a tilt about x, then a turn about z, then the
  // move to the eye.
  const osg::Matrixd want = osg::Matrixd::rotate(0.3, osg::Vec3d(1, 0, 0)) *
                            osg::Matrixd::rotate(1.1, osg::Vec3d(0, 0, 1)) * osg::Matrixd::translate(1e6, 2e6, 3e6);
  m->setByMatrix(want);
  const osg::Matrixd got = m->getMatrix();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_NEAR(got(row, col), want(row, col), 1e-9);
  const osg::Vec3d look(-want(2, 0), -want(2, 1), -want(2, 2));
  EXPECT_NEAR((m->getCenter() - (want.getTrans() + look)).length(), 0.0, 1e-6);
  EXPECT_EQ(m->getDistance(), 500.0);
}

// Appends whatever arrives, so a line delivered in several pieces can still be found as a whole.
struct LogCapture : osg::NotifyHandler {
  std::string text;
  void notify(osg::NotifySeverity, const char* message) override { text += message; }
};

TEST(EarthManipulator, LogLines) {
  osg::ref_ptr<LogCapture> log = new LogCapture;
  // Held by a reference, since replacing the handler could otherwise release the last one to it
  // before it is put back.
  osg::ref_ptr<osg::NotifyHandler> before = osg::getNotifyHandler();
  const osg::NotifySeverity level = osg::getNotifyLevel();
  osg::setNotifyHandler(log.get());
  // The line about missing terrain is written at DEBUG_INFO and would not appear at a lower level.
  osg::setNotifyLevel(osg::DEBUG_INFO);
  {
    osg::ref_ptr<MRVEarthManipulator> m = manipulatorOn(bareGlobe().get());
    m->getViewpoint();
  }
  // Level and handler belong to the whole process, so they are restored before the checks.
  osg::setNotifyLevel(level);
  osg::setNotifyHandler(before.get());
  EXPECT_NE(log->text.find("[osgEarth]  [EarthManip] new CSN established."), std::string::npos) << log->text;
  EXPECT_NE(log->text.find("[osgEarth]  [EarthManip] cached SRS: WGS 84, geocentric=1"), std::string::npos);
  EXPECT_NE(log->text.find("[osgEarth]  MRVEarthManipulator unable to intersect with terrain."), std::string::npos);
}

}  // namespace
