#include "panels/overview_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/document_ops.h"
#include "gui/raster.h"
#include "panels/panels_test_fixture.h"

namespace {

class OverviewMap : public panelstest::PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    ProjectHeader& h = projectHeader;
    h.showObjects = h.showTexts = h.showRouteCourse = 0;
    h.mapMode = 0;
  }
  void TearDown() override {
    clearProjectTables();
    trackViewHooks.getViewpoint = nullptr;
    PanelsTest::TearDown();
  }
  void routePoint(int route, int index, double longitude, double latitude) {
    RouteSlot& slot = routeSlots[route];
    for (Track& track : slot.tracks) track.keyCount = std::max(track.keyCount, index + 1);
    slot.tracks[0].keys[index].value = longitude;
    slot.tracks[1].keys[index].value = latitude;
  }
  // The map's rectangle cleared to black, so that marks read as their colour.
  void clearMap() {
    const MainLayout& m = mainLayout;
    fillRect(mainWindow, m.sidePanelX, m.overviewMapY - 160, 350, 180, 0, 0, 0);
  }
  // Where a mark lies: centre x = sidePanelX + gx + 8, y = mapPanelY + gy - 152.
  int markX(int gx) { return mainLayout.sidePanelX + gx + 8; }
  int markY(int gy) { return mainLayout.overviewMapY + gy - 152; }
};

// Longitude 190 is -170: gx = trunc(10 x 330 / 360) = 9, gy = trunc(90 x 165 /
// 180) = 82, so the centre is at (sidePanelX + 17, mapPanelY - 70).
TEST_F(OverviewMap, APointIsAPlusOfBlendedPixels) {
  projectHeader.showRouteCourse = 1;
  routePoint(3, 0, 190.0, 0.0);
  clearMap();
  panels::drawOverviewMapMarks();
  const int x = mainLayout.sidePanelX + 17, y = mainLayout.overviewMapY - 70;
  EXPECT_EQ(pixel(x, y) & 0xFFFFFF, 0xFF0000u);
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
    EXPECT_EQ(pixel(x + dx, y + dy) & 0xFFFFFF, 0x800000u) << dx << " " << dy;  // 255 x 128 / 255
  EXPECT_EQ(pixel(x + 1, y + 1) & 0xFFFFFF, 0u);
}

TEST_F(OverviewMap, PositionsWrapByWholeTurnsAndImpossibleOnesAreSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double longitude, latitude;
    bool shown;
    int gx, gy;
  } cases[] = {
      {190.0, 0.0, true, 9, 82},     {-170.0, 0.0, true, 9, 82},   {910.0, 0.0, true, 9, 82},
      {-530.0, 0.0, true, 9, 82},    {180.0, -90.0, true, 330, 165}, {-180.0, 90.0, true, 0, 0},
      {0.0, 90.5, false, 0, 0},      {0.0, -91.0, false, 0, 0},    {nan, 0.0, false, 0, 0},
      {0.0, nan, false, 0, 0},
  };
  for (const Case& c : cases) {
    int gx = -1, gy = -1;
    EXPECT_EQ(panels::overviewMapPoint(c.longitude, c.latitude, &gx, &gy), c.shown) << c.longitude;
    if (!c.shown) continue;
    EXPECT_EQ(gx, c.gx) << c.longitude;
    EXPECT_EQ(gy, c.gy) << c.longitude;
  }
  // A huge longitude still lands on the map.
  int gx = -1, gy = -1;
  ASSERT_TRUE(panels::overviewMapPoint(1e300, 0.0, &gx, &gy));
  EXPECT_GE(gx, 0);
  EXPECT_LE(gx, 330);
}

// Only the records in use mark: unused ones are zero and would all mark
// (0, 0); screen-fixed ones are not on the globe.
TEST_F(OverviewMap, OnlyTheItemsInUseOnTheGlobeMark) {
  ProjectHeader& h = projectHeader;
  h.showObjects = h.showTexts = 1;
  h.objectCount = 2;
  objectRecords[0].longitude = 90.0;  // gx 247, gy 82
  objectRecords[1].longitude = -90.0;
  objectRecords[1].isStatic = 1;
  h.textCount = 1;
  textRecords[0].longitude = -90.0;  // gx 82, gy 82
  textRecords[0].latitude = 0.0;
  clearMap();
  panels::drawOverviewMapMarks();
  EXPECT_EQ(pixel(markX(247), markY(82)) & 0xFFFFFF, 0xFFC000u);
  EXPECT_EQ(pixel(markX(82), markY(82)) & 0xFFFFFF, 0x00C0FFu);
  EXPECT_EQ(pixel(markX(165), markY(82)) & 0xFFFFFF, 0u);  // (0, 0): no unused record marked
  // The show flags switch each kind off.
  h.showObjects = h.showTexts = 0;
  clearMap();
  panels::drawOverviewMapMarks();
  EXPECT_EQ(pixel(markX(247), markY(82)) & 0xFFFFFF, 0u);
  EXPECT_EQ(pixel(markX(82), markY(82)) & 0xFFFFFF, 0u);
}

TEST_F(OverviewMap, TheSimpleMapShowsTheWorldImageOnly) {
  trackViewHooks.getViewpoint = [](double v[6]) {
    v[0] = 0.0;  // latitude
    v[1] = 0.0;  // longitude
    return true;
  };
  projectHeader.showRouteCourse = 1;
  routePoint(0, 0, 190.0, 0.0);
  const MainLayout& m = mainLayout;
  const int x = m.sidePanelX + 8, y = m.overviewMapY - 152;
  projectHeader.mapMode = 1;
  panels::drawOverviewMap();
  const auto simple = pixels(x, y, 333, 166);
  projectHeader.showRouteCourse = 0;
  projectHeader.mapMode = 0;
  panels::drawOverviewMap();  // the world image with the camera's marker
  const auto advanced = pixels(x, y, 333, 166);
  EXPECT_NE(simple, advanced);
  projectHeader.mapMode = 1;
  panels::drawOverviewMap();
  EXPECT_EQ(pixels(x, y, 333, 166), simple);
}

}  // namespace
