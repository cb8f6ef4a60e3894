// The styled route line: dashes measured along the line, the lift of a
// slot's line, the fade-off behind the vehicle, the growing line under the
// eased vehicle, the course preview, and what files may hold.
#include "engine/route_line.h"

#include "engine/evaluation_test_fixture.h"
#include "engine/field_evaluation.h"
#include "engine/field_index.h"
#include "engine/route_curve.h"
#include "engine/testkit/plain_evaluation.h"

namespace {

using evaltest::EvaluationTest;
constexpr double METRES_A_DEGREE = 111111.11111;
constexpr std::uint32_t RED = 0xFFFF0000u, CLEAR_BLUE = 0x000000FFu;

class RouteLine : public EvaluationTest {
 protected:
  // A straight route along the equator from longitude 0 to `degrees`, its
  // first point starting a style: dash kind and element distance given.
  MRV::Itinerary* straightRoute(int slot, double degrees, int dashKind, int elements) {
    makeSlot(slot, {0, degrees}, {0, 0}, KEY_LINEAR);
    RoutePoint& first = point(slot, 0);
    first.type = 1;
    first.lineKind = 1;
    first.dashKind = std::int16_t(dashKind);
    first.lineElementDistance = std::int16_t(elements);
    first.lineColor = RED;
    first.lineColorB = CLEAR_BLUE;
    MRV::Itinerary* route = useRoute(slot);
    projectHeader.currentRoute = slot;
    projectHeader.routeCourseKind = 0;
    rebuildRouteCurveSamples();
    return route;
  }

  // Metres along the line at which the sample colour changes.
  static std::vector<double> colourChanges(const MRV::Itinerary& route) {
    std::vector<double> at;
    for (std::size_t i = 1; i < route.samples.size(); ++i)
      if (!(route.sampleColors[i] == route.sampleColors[i - 1]))
        at.push_back(route.samples[i].longitude * METRES_A_DEGREE);
    return at;
  }
};

// Dash kind 1 with N = 2: 1000 m drawn, 200 m left out, measured along the
// line whatever the frames (a sample every 11 m of this route).
TEST_F(RouteLine, DashesAreMeasuredAlongTheLine) {
  std::vector<double> first;
  for (int frames : {50, 5000}) {
    projectHeader.frameCount = frames;
    MRV::Itinerary* route = straightRoute(0, 2.0, 1, 2);
    buildRouteLine(route, LINE_STYLED, 0.0, ROUTE_UNITS_END);
    const std::vector<double> changes = colourChanges(*route);
    ASSERT_GE(changes.size(), 100u);
    double from = 0.0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
      EXPECT_NEAR(changes[i] - from, i % 2 == 0 ? 1000.0 : 200.0, 12.0) << i;
      from = changes[i];
    }
    if (first.empty()) first = changes;
    else EXPECT_EQ(changes, first);
    delete routeObjects[0];
    routeObjects[0] = nullptr;
  }
}

// A dash kind or line style the file invents draws as kind 0 (solid) and
// line style 0.
TEST_F(RouteLine, UnknownDashKindsAndStylesDrawAsTheFirst) {
  static MRV::RouteStyleImplementation* styleZero;
  styleZero = style;
  engineHooks.lineStyle = [](int index, int second) { return index == 0 && !second ? styleZero : nullptr; };
  MRV::Itinerary* route = straightRoute(0, 2.0, 7, 2);
  point(0, 0).lineStyle = 15;
  buildRouteLine(route, LINE_STYLED, 0.0, ROUTE_UNITS_END);
  EXPECT_TRUE(colourChanges(*route).empty());
  EXPECT_EQ(route->currentStyle, style);
  for (MRV::RouteStyleImplementation* s : route->sampleStyles) EXPECT_EQ(s, style);
}

// Route slot 3's line stands (100 + 20 x 3) x r / 62500 above the ground
// below 62.5 km and (100 + 20 x 3) x sqrt(r / 62500) beyond: 64 m at 25 km,
// 320 m at 250 km.
TEST_F(RouteLine, LineHeightOfASlot) {
  for (double range : {25000.0, 250000.0}) {
    view[2] = range;
    MRV::Itinerary* route = straightRoute(3, 1.0, 0, 0);
    buildRouteLine(route, LINE_STYLED, 0.0, 12000.0);
    ASSERT_GT(route->getSampleCount(), 1u);
    for (const MRV::RouteSample& s : route->samples) EXPECT_DOUBLE_EQ(s.altitude, range < 62500 ? 64.0 : 320.0);
    EXPECT_DOUBLE_EQ(route->getAltitude(), range < 62500 ? 64.0 : 320.0);
    delete routeObjects[3];
    routeObjects[3] = nullptr;
  }
}

// Fading off over 20 (2000 units): the sample at the end takes alpha
// 255 x 255 / 65535, the one 1000 units before 255 x 127 / 65535; older
// samples are left out. A length of 0 keeps the end alone.
TEST_F(RouteLine, FadeOffBehindTheVehicle) {
  projectHeader.routeLineMode = LINE_FADE_OFF;
  projectHeader.frameCount = 20;  // a sample every 1000 units
  struct Case {
    int length;
    std::vector<float> alphas;  // oldest first
  } cases[] = {{20, {0.0f, float(255.0 * 127 / 65535), float(255.0 * 255 / 65535)}},
               {0, {float(255.0 * 255 / 65535)}}};
  for (const Case& c : cases) {
    projectHeader.routeFadeoffLength = c.length;
    MRV::Itinerary* route = straightRoute(0, 1.0, 0, 0);
    buildRouteLine(route, LINE_STYLED, 0.0, 10000.0);
    ASSERT_EQ(route->getSampleCount(), c.alphas.size());
    for (std::size_t i = 0; i < c.alphas.size(); ++i) EXPECT_FLOAT_EQ(route->sampleColors[i].a, c.alphas[i]) << i;
    EXPECT_NEAR(route->samples.back().longitude, 0.5, 1e-9);
    delete routeObjects[0];
    routeObjects[0] = nullptr;
  }
  EXPECT_NEAR(255.0 * 255 / 65535, 0.992, 5e-4);
  EXPECT_NEAR(255.0 * 127 / 65535, 0.494, 5e-4);
}

// Rewinding to the start clears the line and draws nothing; the project's
// line mode is what it was after the line was drawn in another mode.
TEST_F(RouteLine, ALineFromZeroToZeroIsEmpty) {
  MRV::Itinerary* route = straightRoute(0, 1.0, 0, 0);
  buildRouteLine(route, LINE_STYLED, 0.0, 9000.0);
  ASSERT_GT(route->getSampleCount(), 0u);
  buildRouteLine(route, LINE_STYLED, 0.0, 0.0);
  EXPECT_EQ(route->getSampleCount(), 0u);

  projectHeader.routeLineFlags = 3;
  projectHeader.routeLineMode = LINE_GROWING;
  routePosition[0] = 9000.0;
  updateRouteLineRange(route, 0.0, 9000.0);
  EXPECT_EQ(projectHeader.routeLineMode, LINE_GROWING);
  EXPECT_EQ(routePosition[0], 9000.0);
  EXPECT_LT(route->sampleColors.front().a, 0.5f);  // the travelled part faded off
}

// A key time that runs back before its predecessor's counts as the end, so
// the later stopover's style starts there; the document keeps its time.
TEST_F(RouteLine, KeyTimesRunningBackCountAsTheEnd) {
  makeSlot(0, {0, 1, 2, 3}, {0, 0, 0, 0}, KEY_LINEAR);
  point(0, 0).lineColor = point(0, 0).lineColorB = RED;
  RoutePoint& later = point(0, 2);
  later.type = 1;
  later.lineKind = 1;
  later.lineColor = later.lineColorB = 0xFF00FF00u;
  routeSlots[0].tracks[0].keys[1].time = 12000.0;
  routeSlots[0].tracks[0].keys[2].time = 6000.0;
  MRV::Itinerary* route = useRoute(0);
  projectHeader.currentRoute = 0;
  rebuildRouteCurveSamples();
  buildRouteLine(route, LINE_STYLED, 0.0, 18000.0);
  EXPECT_TRUE(colourChanges(*route).empty());
  EXPECT_EQ(routeSlots[0].tracks[0].keys[2].time, 6000.0);
}

// The growing line ends under the eased vehicle on both sides of the
// second stopover and during its stop.
TEST_F(RouteLine, GrowingLineEndsUnderTheVehicle) {
  makeSlot(0, {0, 1, 2, 3}, {0, 0, 0, 0});
  for (int i : {1, 2}) {
    point(0, i).type = 1;
    point(0, i).stopFrames = 30;
    point(0, i).accelerationPercent = point(0, i).brakingPercent = 60;
  }
  useRoute(0);
  projectHeader.routeLineMode = LINE_GROWING;
  projectHeader.routeCourseKind = 0;
  projectHeader.frameCount = 300;
  animRendering = exactFrameEvaluation = 1;
  evaluateAllItineraries(0, 0);
  const double u = 20000.0 / 600;
  const int second = int((keyTime(0, 2) + 60 * u) / u);  // arrival at the second stopover
  for (int field : {second - 25, second - 1, second + 20, second + 59, second + 60, second + 90}) {
    evaluateAllItineraries(field, 0);
    projectHeader.currentRoute = 0;
    easeRoutePosition();
    const double lon = evaluateRouteTrack(TRACK_LONGITUDE);
    const MRV::Itinerary* route = routeObjects[0];
    ASSERT_GT(route->getSampleCount(), 0u);
    EXPECT_NEAR(route->samples.back().longitude, lon, 1e-9) << field;
  }
}

// A growing element line walks on beyond the vehicle to its next element
// (200 km elements, the next one at 300 km, between points 2 and 3). The
// braking into point 3 changed between two fields moves it where a line
// drawn afresh has it.
TEST_F(RouteLine, GrowingElementsFollowSpeedsChangedAheadOfTheVehicle) {
  MRV::releaseStyleImplementation(style);
  MRV::RouteStyle elements;
  elements.segments = 0;
  elements.ownerId = 502;
  style = MRV::getStyleImplementation(elements);
  makeSlot(0, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, KEY_LINEAR);
  RoutePoint& first = point(0, 0);
  first.type = 1;
  first.lineKind = 1;
  first.lineElementDistance = 1000;
  first.lineColor = RED;
  first.lineColorB = CLEAR_BLUE;
  useRoute(0);
  projectHeader.routeLineMode = LINE_GROWING;
  projectHeader.routeCourseKind = 0;
  projectHeader.frameCount = 300;
  animRendering = exactFrameEvaluation = 1;
  for (int field : {0, 130, 131}) evaluateAllItineraries(field, 0);
  point(0, 3).brakingPercent = 100;
  evaluateAllItineraries(132, 0);
  const std::vector<MRV::RouteSample> resumed = routeObjects[0]->samples;
  evaluateAllItinerariesPlain(132, 0);
  ASSERT_GT(resumed.size(), 2u);
  EXPECT_EQ(resumed, routeObjects[0]->samples);
}

// The course preview of the route being edited changes colour every 50 km
// of course.
TEST_F(RouteLine, CoursePreviewDashesEvery50Km) {
  static MRV::RouteStyleImplementation* preview;
  preview = style;
  engineHooks.previewLineStyle = [] { return preview; };
  engineHooks.lineStyle = [](int, int) -> MRV::RouteStyleImplementation* { return nullptr; };
  MRV::Itinerary* route = straightRoute(0, 2.0, 0, 0);
  projectHeader.showRouteCourse = 1;
  editedRoute = 0;
  routePosition[0] = 0.0;
  updateRouteLineRange(route, 0.0, 0.0);
  std::vector<double> flips;
  for (std::size_t i = 1; i < route->samples.size(); ++i)
    if (route->sampleStyles[i] == preview && !(route->sampleColors[i] == route->sampleColors[i - 1]))
      flips.push_back(route->samples[i].longitude * METRES_A_DEGREE);
  // The flip is seen at the sample after the 50 km are reached.
  ASSERT_EQ(flips.size(), 4u);
  for (std::size_t i = 0; i < flips.size(); ++i) EXPECT_NEAR(flips[i], 50000.0 * (i + 1), 25.0);
  for (std::size_t i = 1; i < flips.size(); ++i) EXPECT_NEAR(flips[i] - flips[i - 1], 50000.0, 12.0);
}

}  // namespace
