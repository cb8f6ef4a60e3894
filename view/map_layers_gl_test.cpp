#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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

int red(globetest::Rgba c) { return int(c >> 24); }
int green(globetest::Rgba c) { return int((c >> 16) & 0xff); }
int blue(globetest::Rgba c) { return int((c >> 8) & 0xff); }

// The staged default map, found through the staged registry as the program
// finds it, drawn unlit on the globe: land and sea where they belong.
TEST(GlDefaultMap, ShowsContinentsOnTheGlobe) {
  MRV_REQUIRE_GL();
  setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  utf8ToUtf16Buffer("SelmaroSat", project->mapLayers[0].name, 32);
  utf8ToUtf16Buffer("JPG", project->mapLayers[0].format, 8);
  project->mapLayers[0].mode = 1;
  auto preferences = std::make_unique<Preferences>();
  std::memset(preferences.get(), 0, sizeof(Preferences));
  MapOnlyHost host;
  ASSERT_EQ(buildMapLayers(*project, *preferences, host), 0);
  ASSERT_TRUE(baseMapLayer.valid());
  ASSERT_TRUE(baseMapLayer->getTileSource()->isOpen());
  EXPECT_EQ(baseMapLayer->getTileSource()->getMaxLevel(), 2);

  globe::MapNodeOptions options;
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
    EXPECT_GT(red(c) + green(c) + blue(c), 30) << p.name << " is black";
  }
  removeMapLayers(host);
  setRegistryFiles({});
}

}  // namespace
