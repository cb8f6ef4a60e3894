// An imported own map on the real globe view: built from a GeoTIFF, chosen
// as an additional map of the project, and drawn where its georeference
// puts it.
#include <gtest/gtest.h>

#include <osg/Math>

#include <cstring>
#include <memory>

#include "engine/project_records.h"
#include "gui/dialog_script.h"
#include "gui/message_box.h"
#include "maps/map_folders.h"
#include "maps/map_store.h"
#include "maps/own_map_builder.h"
#include "maps/own_map_import.h"
#include "maps/testkit/map_test_tree.h"
#include "maps/testkit/own_map_images.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "view/map_layers.h"
#include "view/scene_manager_hosts.h"
#include "view/scene_manager_test_window.h"
#include "view/scene_settings.h"

namespace {

using namespace MRV;

constexpr int W = 240, H = 180;

// A 1024 x 512 picture, green but for a red square of 64 pixels around
// pixel (512, 256).
bool writeGreenWithRedSquare(const std::string& path) {
  FIBITMAP* bitmap = FreeImage_Allocate(1024, 512, 24);
  if (!bitmap) return false;
  for (int y = 0; y < 512; ++y) {
    // FreeImage keeps its scan lines bottom up, so 511 - y lets y count from the top, as the
    // georeference below does.
    BYTE* row = FreeImage_GetScanLine(bitmap, 511 - y);
    for (int x = 0; x < 1024; ++x) {
      const bool square = std::abs(x - 512) < 32 && std::abs(y - 256) < 32;
      row[3 * x + FI_RGBA_RED] = square ? 230 : 20;
      row[3 * x + FI_RGBA_GREEN] = square ? 20 : 200;
      row[3 * x + FI_RGBA_BLUE] = 20;
    }
  }
  const bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
  return ok;
}

// Gives the test a globe view with its own map store in a temporary folder. When the view cannot
// be opened, SetUp stops before hosts exists, which is why TearDown and the test check for it.
class GlOwnMapOnTheGlobe : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
    openView(W, H);
    if (!viewOpen()) return;
    hosts = std::make_unique<SceneManagerHosts>(*manager, rendererClass);
    setMapStoreFolders(tree.path("program"), tree.path("data"));
    setOwnMapProgramFolder(MAREVIA_STAGE_DIR);
  }
  // The layers go first, while their hosts still exist; the hosts go before the base class closes
  // the view, because they were built on its manager. The folders, registry files, map tables and
  // dialog script are global, so they are reset for the tests that follow.
  void TearDown() override {
    if (hosts) removeMapLayers(*hosts);
    hosts.reset();
    setMapStoreFolders("", "");
    setOwnMapProgramFolder("");
    setRegistryFiles({});
    clearMapTables();
    clearDialogScript();
    GlobeViewWindow::TearDown();
  }
  std::unique_ptr<SceneManagerHosts> hosts;
  TempTree tree;
};

TEST_F(GlOwnMapOnTheGlobe, AnImportedMapShowsWhereItBelongs) {
  if (!viewOpen()) return;
  // 10 W - 30 E, 60 N - 40 N: the red square lies around 10 E, 50 N.
  ASSERT_TRUE(writeGreenWithRedSquare(tree.path("europe.png")));
  // The corners are given as west, north, east, south. Pixel (512, 256) of 1024 x 512 then lies at
  // -10 + 40 / 2 = 10 E and 60 - 20 / 2 = 50 N, and the square's 32 pixels to each side span 1.25
  // degrees.
  ASSERT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "-10", "60", "30", "40",
                             tree.path("europe.png"), tree.path("europe.tif")}));
  // Queued before the build, which asks its question while it runs.
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);  // the file's coordinates
  ownMapImportSimple = 0;
  ASSERT_EQ(buildOwnMapTiles(utf8ToUtf16(tree.path("cache")).c_str(), utf8ToUtf16(tree.path("europe.tif")).c_str(),
                             u"Europa", 1024, 720),
            0);

  // The map dialogs copy the chosen record into the project's map layers.
  loadMapPackages();
  ASSERT_EQ(imageLayerCount, 1);
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  utf8ToUtf16Buffer("SelmaroSat", project->mapLayers[0].name, 32);
  utf8ToUtf16Buffer("JPG", project->mapLayers[0].format, 8);
  project->mapLayers[0].mode = 1;
  // Slot 0 holds the base map, so the imported map in slot 1 is the first additional one:
  // extraMapLayers[0] below.
  std::memcpy(&project->mapLayers[1], &imageLayers[0].entry, sizeof(MapLayerEntry));
  for (int slot = 0; slot < kFadingLayerSlots; ++slot) project->overlayVisibility[0][slot] = -1;
  project->lightingOn = 0;
  project->sunDiffuseColor = 0xFFFFFF;
  project->sunAmbientColor = 0xFFFFFF;
  auto preferences = std::make_unique<Preferences>();
  std::memset(preferences.get(), 0, sizeof(Preferences));
  ASSERT_EQ(buildMapLayers(*project, *preferences, *hosts), 0);
  ASSERT_TRUE(extraMapLayers[0].valid());
  ASSERT_TRUE(extraMapLayers[0]->getTileSource()->isOpen());
  applySceneSettings(*project, W, nullptr, 0, *hosts);

  // The sun stands over the middle of the square, so the part of the globe looked at is on the day
  // side. These two are in radians, the viewpoint is in degrees.
  manager->sunLatitude = osg::DegreesToRadians(50.0);
  manager->sunLongitude = osg::DegreesToRadians(10.0);
  manager->flyToViewpoint(48, 10, 6e6, 0, 0, 0);
  settle();
  // The fill of 0x77 (119) is neither above 150 nor below 100, so a pixel that was not drawn fails
  // the checks for red and for green.
  std::vector<unsigned char> frame(std::size_t(W) * H * 3, 0x77);
  ASSERT_EQ(manager->renderFrame(frame.data(), W, H, 0, 0, false), 1);
  auto at = [&](double latitude, double longitude) {
    int x = -1, y = -1;
    manager->viewInput->latLonToWindow(latitude, longitude, &x, &y);
    EXPECT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << latitude << " " << longitude << " at " << x << "," << y;
    // Window rows count from the bottom, the frame's from the top.
    const int row = std::clamp(H - 1 - y, 0, H - 1);
    // A failed EXPECT does not leave the lambda, so the clamping keeps the index inside the frame
    // even for a point off the window.
    x = std::clamp(x, 0, W - 1);
    const unsigned char* p = &frame[(std::size_t(row) * W + x) * 3];
    return std::array<int, 3>{p[2], p[1], p[0]};  // red, green, blue
  };
  const auto square = at(50, 10);
  EXPECT_GT(square[0], 150) << "red where the square belongs: " << square[0] << " " << square[1] << " " << square[2];
  EXPECT_LT(square[1], 100);
  // 45 N, 0 E is pixel (256, 384) of the picture: on the map, but well clear of the square.
  const auto map = at(45, 0);
  EXPECT_GT(map[1], 150) << "green elsewhere on the map: " << map[0] << " " << map[1] << " " << map[2];
  EXPECT_LT(map[0], 100);
  const auto outside = at(36, 10);  // Tunisia, south of the map
  EXPECT_FALSE(outside[1] > 150 && outside[0] < 100) << "the base map outside, not the map's green: " << outside[0] << " " << outside[1] << " " << outside[2];
}

}  // namespace
