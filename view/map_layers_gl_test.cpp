/*
 * Draws a tile map on a globe through buildMapLayers and judges the result by pixel colours. The
 * test copies the staged map, points the registry at the copy and builds the layers into the
 * host's map, which the view then renders. Centre pixels over six places must look like land or
 * sea. The layers and registry list are global state, so both are reset at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "globe/testkit/globe_view.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "view/map_layers.h"

namespace {

using namespace MRV;

class MapOnlyHost : public MapLayerHost {
 public:
  MapOnlyHost() : map(new globe::Map) {}
  globe::Map* getMap() override { return map.get(); }
  int getRendererClass() const override { return 1; }
  void setBoundariesLayer(int) override {}
  void setCityNamesLayer(int) override {}
  void setCityLightsLayer(int) override {}
  void setWaterHighlight(float, float) override {}
  void setNormalMapLayer(globe::ImageLayer*) override {}
  void setCitiesBoundariesLightsLayer(globe::ImageLayer*) override {}
  void clearPostDrawCallbacks() override {}
  osg::ref_ptr<globe::Map> map;
};

// Red sits in the top byte: 0xC8A05AFF gives red 200, green 160 and blue 90.
int red(globetest::Rgba c) { return int(c >> 24); }
int green(globetest::Rgba c) { return int((c >> 16) & 0xff); }
int blue(globetest::Rgba c) { return int((c >> 8) & 0xff); }

// A copy of the staged default map in a folder of the test's own, with a
// registry naming it as the staged one names the original: building the
// layers rewrites the descriptor beside the tiles, never in the staged data.
std::string copyOfDefaultMap() {
  const std::string folder = globetest::freshFolder("default_map_copy");
  std::filesystem::copy(std::string(MAREVIA_DATA_ROOT) + "/maps/SelmaroSat", folder + "/SelmaroSat",
                        std::filesystem::copy_options::recursive);
  const std::string registry = folder + "/registry.ini";
  // findMapFolder cuts the last folder off MapDir and buildMapLayers appends the map name again,
  // so the copy's folder must carry that name.
  std::ofstream(registry) << "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\Kartorium\\SelmaroSat]\nMapDir="
                          << folder << "/SelmaroSat/\n";
  return registry;
}

// The default map, found through the registry as the program finds it,
// drawn unlit on the globe: land and sea where they belong.
TEST(GlDefaultMap, ShowsContinentsOnTheGlobe) {
  MRV_REQUIRE_GL();
  const std::string staged = std::string(MAREVIA_DATA_ROOT) + "/maps/SelmaroSat/tms.xml";
  // If no descriptor is staged, the default time stands in, so one created during the test fails
  // the last check.
  const auto stagedTime = std::filesystem::exists(staged) ? std::filesystem::last_write_time(staged)
                                                          : std::filesystem::file_time_type();
  setRegistryFiles({copyOfDefaultMap()});
  auto project = std::make_unique<ProjectHeader>();
  // Zeros leave the other entries nameless and the overlays and sun reflection off, so only the
  // base layer is built.
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  utf8ToUtf16Buffer("SelmaroSat", project->mapLayers[0].name, 32);
  utf8ToUtf16Buffer("JPG", project->mapLayers[0].format, 8);
  project->mapLayers[0].mode = 1;
  auto preferences = std::make_unique<Preferences>();
  std::memset(preferences.get(), 0, sizeof(Preferences));
  MapOnlyHost host;
  ASSERT_EQ(buildMapLayers(*project, *preferences, host), 0);
  // A map that is not found is skipped and still returns 0, so the layer itself must be checked.
  ASSERT_TRUE(baseMapLayer.valid());
  ASSERT_TRUE(baseMapLayer->getTileSource()->isOpen());
  EXPECT_EQ(baseMapLayer->getTileSource()->getMaxLevel(), 2);

  globe::MapNodeOptions options;
  // Without lighting, the sun's position cannot darken the sampled colours.
  options.enableLighting = false;
  globetest::GlobeView view;
  ASSERT_EQ(view.create(256, 256, new globe::MapNode(host.map.get(), options)), 0);

  if (const char* picture = std::getenv("MRV_DEFAULT_MAP_PICTURE")) {
    view.lookAt(15, 20, 2.0e7);
    ASSERT_GT(view.frameUntilIdle(), 0);
    std::vector<std::uint8_t> rgba;
    view.gl().readRgba(rgba);
    globetest::writePng(picture, 256, 256, rgba);
  }

  struct Place {
    const char* name;
    double lon, lat;
    bool land;
  } places[] = {
      {"Sahara", 12, 23, true},          {"Arabia", 47, 22, true},        {"Australia", 133, -25, true},
      {"Pacific", -150, 0, false},       {"South Atlantic", -20, -25, false}, {"Indian Ocean", 75, -20, false},
  };
  for (const Place& p : places) {
    view.lookAt(p.lon, p.lat, 1.5e6);
    ASSERT_GT(view.frameUntilIdle(), 0);
    const globetest::Rgba c = view.centrePixel();
    if (p.land)
      EXPECT_GT(red(c), blue(c) + 20) << p.name << " " << std::hex << c;
    else
      EXPECT_GT(blue(c), red(c) + 20) << p.name << " " << std::hex << c;
    // Catches nearly black sea: a pixel of 0, 0, 25 passes the blue margin, but its sum of 25
    // fails here.
    EXPECT_GT(red(c) + green(c) + blue(c), 30) << p.name << " is black";
  }
  removeMapLayers(host);
  setRegistryFiles({});
  if (std::filesystem::exists(staged)) { EXPECT_TRUE(std::filesystem::last_write_time(staged) == stagedTime); }
}

}  // namespace
