// The globe camera on a rendered globe: dragging the terrain carries the
// grabbed point along with the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "globe/map_node.h"
#include "globe/testkit/globe_view.h"
#include "globe/testkit/pyramid.h"
#include "globe/tile_key.h"
#include "view/earth_manipulator.h"
#include "view/earth_manipulator_test_support.h"

namespace {

using GEA = osgGA::GUIEventAdapter;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kTileSize = 64;
constexpr double kMarkLon = 10.0, kMarkLat = 20.0, kMarkHalfSize = 1.0;  // degrees

// A white square of 2 x 2 degrees around the mark on a dark globe.
globetest::Rgba markedTile(const globe::TileKey& key, int px, int py) {
  const globe::GeoExtent e = globe::tileExtent(key);
  const double lon = e.west + (px + 0.5) / kTileSize * (e.east - e.west);
  const double lat = e.north - (py + 0.5) / kTileSize * (e.north - e.south);
  const bool mark = std::fabs(lon - kMarkLon) < kMarkHalfSize && std::fabs(lat - kMarkLat) < kMarkHalfSize;
  return mark ? 0xFFFFFFFFu : 0x202060FFu;
}

// The centre of the white pixels in window coordinates (y up), or false.
bool findMark(globetest::GlobeView& view, double& x, double& y) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int row = 0; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col) {
      const globetest::Rgba c = view.pixel(col, row);
      if ((c >> 24) > 200 && ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200) {
        sx += col + 0.5;
        sy += kHeight - row - 0.5;
        ++n;
      }
    }
  if (n < 20) return false;
  x = sx / n;
  y = sy / n;
  return true;
}

osg::ref_ptr<GEA> pointer(GEA::EventType type, double t, double x, double y) {
  osg::ref_ptr<GEA> ea = manipulatortest::event(type, t, float(x), float(y), kWidth, kHeight);
  ea->setButtonMask(GEA::LEFT_MOUSE_BUTTON);
  if (type == GEA::PUSH) ea->setButton(GEA::LEFT_MOUSE_BUTTON);
  return ea;
}

TEST(GlEarthManipulator, DragMovesTheGrabbedPointWithThePointer) {
  MRV_REQUIRE_GL();
  const std::string url = globetest::writeFreshPyramid("manipulator-mark", 0, 4, kTileSize, markedTile);
  ASSERT_FALSE(url.empty());
  globe::TmsOptions layerOptions;
  layerOptions.url = url;
  layerOptions.tmsType = "google";
  layerOptions.tileSize = kTileSize;
  osg::ref_ptr<globe::Map> map = new globe::Map;
  ASSERT_EQ(map->addImageLayer(new globe::ImageLayer("mark", layerOptions)), 0);
  globe::MapNodeOptions options;
  options.enableLighting = false;
  osg::ref_ptr<globe::MapNode> mapNode = new globe::MapNode(map.get(), options);

  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, mapNode.get()), 0);
  osg::ref_ptr<MRV::MRVEarthManipulator> m = new MRV::MRVEarthManipulator;
  view.gl().viewer()->setCameraManipulator(m.get());
  // Look a little beside the mark so that it starts off the centre.
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(12, 18, 0), 20, -70, 4e6), 0.0, 0.0);
  ASSERT_GT(view.frameUntilIdle(), 0);

  double x0, y0;
  ASSERT_TRUE(findMark(view, x0, y0));
  struct Step {
    double dx, dy;
  } steps[] = {{60, 40}, {-120, 30}, {50, -90}};
  double t = 1.0;
  for (const Step& s : steps) {
    osgViewer::Viewer& viewer = *view.gl().viewer();
    m->handle(*pointer(GEA::PUSH, t, x0, y0), viewer);
    // The pointer moves in four steps, a second apart (no throw on release).
    for (int i = 1; i <= 4; ++i) {
      m->handle(*pointer(GEA::DRAG, t + i, x0 + s.dx * i / 4, y0 + s.dy * i / 4), viewer);
      view.frame();
    }
    const double wantX = x0 + s.dx, wantY = y0 + s.dy;
    m->handle(*pointer(GEA::RELEASE, t + 10, wantX, wantY), viewer);
    t += 20;
    ASSERT_GT(view.frameUntilIdle(), 0);
    ASSERT_TRUE(findMark(view, x0, y0));
    EXPECT_NEAR(x0, wantX, 3.0) << s.dx << "," << s.dy;
    EXPECT_NEAR(y0, wantY, 3.0) << s.dx << "," << s.dy;
  }
}

}  // namespace
