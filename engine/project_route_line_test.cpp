// A route's line settings after saving and opening the project: the points'
// line changes, colours, dashes and styles and the project's line records
// come back as they were written, for a route with the settings a new or
// imported route starts with and for one with every field changed.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/point_editing.h"
#include "engine/project_file.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/testkit/made_routes.h"

using namespace enginetest;

namespace {

struct PointLine {
  std::int16_t lineKind;
  std::uint32_t colourA, colourB;
  std::int16_t dashKind, elementDistance;
  std::uint16_t lineStyle;
};

// What the points of a route imported from a GPS file start with: yellow
// and red, drawn through, 25.00 %, line 1; the first point starts the line.
constexpr PointLine IMPORTED[] = {
    {1, 0xFFFFFF00u, 0xFFFF0000u, 0, 250, 0},
    {0, 0xFFFFFF00u, 0xFFFF0000u, 0, 250, 0},
    {0, 0xFFFFFF00u, 0xFFFF0000u, 0, 250, 0},
};
// Every field away from that, the colours with odd alphas.
const PointLine CHANGED[] = {
    {1, 0x80123456u, 0x00ABCDEFu, 3, 777, 9},
    {2, 0x01020304u, 0xFEFDFCFBu, 4, 1, 5},
    {1, 0xFF00FF00u, 0x7F7F7F7Fu, 1, 1000, 0},
};
constexpr LineStyleEntry BODY = {1, 25, 2, 0, 150, 300}, OBJECT1 = {7, 3, 1, 0, 80, 90}, OBJECT2 = {2, 0, 0, 0, 100, 100};

void setLine(RoutePoint& p, const PointLine& line) {
  p.lineKind = line.lineKind;
  p.lineColor = line.colourA;
  p.lineColorB = line.colourB;
  p.dashKind = line.dashKind;
  p.lineElementDistance = line.elementDistance;
  p.lineStyle = line.lineStyle;
}

void expectLine(const RoutePoint& p, const PointLine& line, int slot, int index) {
  SCOPED_TRACE(testing::Message() << "slot " << slot << " point " << index);
  EXPECT_EQ(p.lineKind, line.lineKind);
  EXPECT_EQ(p.lineColor, line.colourA);
  EXPECT_EQ(p.lineColorB, line.colourB);
  EXPECT_EQ(p.dashKind, line.dashKind);
  EXPECT_EQ(p.lineElementDistance, line.elementDistance);
  EXPECT_EQ(p.lineStyle, line.lineStyle);
}

void expectStyle(const LineStyleEntry& got, const LineStyleEntry& want) {
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
      << got.profile << " " << got.texture << " " << got.material << " " << got.height << " " << got.width;
}

class ProjectRouteLineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    keptRouteHooks = routeObjectHooks;
    routeObjectHooks.newItinerary = makeRouteObject;
  }
  void TearDown() override {
    EngineTest::TearDown();
    deleteMadeRoutes();
    routeObjectHooks = keptRouteHooks;
  }
  // Paris, Lyon, Rome as a GPS file gives them.
  static void importTrack(int slot) {
    GpsTrackPoint track[3] = {};
    const double longitudes[] = {2.35, 4.84, 12.50}, latitudes[] = {48.86, 45.76, 41.90};
    for (int i = 0; i < 3; ++i) {
      track[i].longitude = longitudes[i];
      track[i].latitude = latitudes[i];
    }
    projectHeader.currentRoute = slot;
    routeFromCoordinates(track, 3, 1, 0.0, 0.0);
  }
  RouteObjectHooks keptRouteHooks;
};

TEST_F(ProjectRouteLineTest, LineSettingsComeBackAsSaved) {
  const int count = int(sizeof CHANGED / sizeof CHANGED[0]);
  for (int slot : {0, 1}) {
    importTrack(slot);
    ASSERT_EQ(slotPointCount(slot), count);
  }
  for (int i = 0; i < count; ++i) expectLine(*routePoints[0][i], IMPORTED[i], 0, i);
  for (int i = 0; i < count; ++i) setLine(*routePoints[1][i], CHANGED[i]);
  ProjectHeader& h = projectHeader;
  h.routeLineFlags = 3;
  h.routeLineMode = 2;
  h.routeRestColor = 0x40FF8000u;
  h.routeFadeoffLength = 55;
  h.currentLineStyleRoute = 9;
  h.lineStyleA[9] = 4;
  h.routeLineKind[9] = 2;
  h.routeLineKind[5] = 1;
  h.lineBodyStyles[9] = BODY;
  h.lineObject1Styles[9] = OBJECT1;
  h.lineObject2Styles[9] = OBJECT2;
  const std::string file = path("trip.prj");
  ASSERT_EQ(writeProjectFile(file), 0);

  newDocument();
  setDialogPath(file);
  ASSERT_EQ(loadProject(0), 0);
  ASSERT_EQ(slotPointCount(0), count);
  ASSERT_EQ(slotPointCount(1), count);
  for (int i = 0; i < count; ++i) {
    expectLine(*routePoints[0][i], IMPORTED[i], 0, i);
    expectLine(*routePoints[1][i], CHANGED[i], 1, i);
  }
  EXPECT_EQ(h.routeLineFlags, 3);
  EXPECT_EQ(h.routeLineMode, 2);
  EXPECT_EQ(h.routeRestColor, 0x40FF8000u);
  EXPECT_EQ(h.routeFadeoffLength, 55);
  EXPECT_EQ(h.currentLineStyleRoute, 9);
  EXPECT_EQ(h.lineStyleA[9], 4);
  EXPECT_EQ(h.routeLineKind[9], 2);
  EXPECT_EQ(h.routeLineKind[5], 1);
  EXPECT_EQ(h.routeLineKind[0], 0);
  expectStyle(h.lineBodyStyles[9], BODY);
  expectStyle(h.lineObject1Styles[9], OBJECT1);
  expectStyle(h.lineObject2Styles[9], OBJECT2);
}

// A new project draws the travelled line only, the untravelled rest in grey
// when it is switched on, and shows the course of the route being edited.
TEST_F(ProjectRouteLineTest, NewProjectLineDefaultsComeBackAsSaved) {
  const std::string file = path("new.prj");
  ASSERT_EQ(writeProjectFile(file), 0);
  projectHeader.routeLineFlags = 0;
  projectHeader.routeRestColor = 0;
  projectHeader.showRouteCourse = 0;
  setDialogPath(file);
  ASSERT_EQ(loadProject(0), 0);
  EXPECT_EQ(projectHeader.routeLineFlags, 1);
  EXPECT_EQ(projectHeader.routeRestColor, 0xFF808080u);
  EXPECT_EQ(projectHeader.showRouteCourse, 1);
  EXPECT_EQ(projectHeader.routeFadeoffLength, 20);
}

}  // namespace
