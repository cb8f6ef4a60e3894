// The georeferencing editor's canvas over the maps staged beside the
// program, at every level the editor offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maps/georef_canvas.h"
#include "maps/georef_geometry.h"
#include "platform/registry.h"

namespace {

class StagedGeorefCanvas : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 1000, HEIGHT = 600;  // not a multiple of the tiles
  void SetUp() override { setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"}); }
  void TearDown() override { setRegistryFiles({}); }

  GeorefView viewAt(int z, int sx, int sy) const {
    GeorefView view;
    view.z = z;
    view.mapWidth = GEOREF_LEVEL0_WIDTH << z;
    view.mapHeight = GEOREF_LEVEL0_HEIGHT << z;
    view.canvasWidth = WIDTH;
    view.canvasHeight = HEIGHT;
    view.sx = clampScroll(sx, view.mapWidth, WIDTH);
    view.sy = clampScroll(sy, view.mapHeight, HEIGHT);
    return view;
  }
  // The view whose canvas centre is at (longitude, latitude).
  GeorefView viewOn(int z, double longitude, double latitude) const {
    const GeorefView level = viewAt(z, 0, 0);
    return viewAt(z, int((longitude + 180) * level.mapWidth / 360) - WIDTH / 2,
                  int((90 - latitude) * level.mapHeight / 180) - HEIGHT / 2);
  }
  std::vector<std::uint32_t> compose(GeorefView view, int masks) {
    std::vector<std::uint32_t> pixels(std::size_t(WIDTH) * HEIGHT);
    GeorefCanvas canvas{pixels.data(), WIDTH, HEIGHT};
    assembleGeorefCanvas(cache_, view, canvas, masks);
    return pixels;
  }
  // Canvas pixels whose colour the masks took at least half of.
  int darkened(const GeorefView& view, int masks) {
    const std::vector<std::uint32_t> plain = compose(view, 0), masked = compose(view, masks);
    int count = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const int before = int(plain[i] & 0xFF) + int(plain[i] >> 8 & 0xFF) + int(plain[i] >> 16 & 0xFF);
      const int after = int(masked[i] & 0xFF) + int(masked[i] >> 8 & 0xFF) + int(masked[i] >> 16 & 0xFF);
      count += before > 60 && 2 * after <= before;
    }
    return count;
  }

  GeorefTileCache cache_;
};

// Every canvas pixel is a base-map pixel (opaque; the canvas starts
// cleared to 0) and the mask tiles are there, from the first level to the
// deepest, in the corners of the world and in its middle.
TEST_F(StagedGeorefCanvas, EveryLevelShowsTheBaseMapAndItsMasks) {
  std::vector<std::uint8_t> tile(TILE_BYTES);
  for (int z = 0; z <= GEOREF_MAX_LEVEL; ++z) {
    const GeorefView level = viewAt(z, 0, 0);
    for (const GeorefView& view : {viewAt(z, 0, 0), viewAt(z, level.mapWidth, level.mapHeight),
                                   viewAt(z, level.mapWidth / 2 - WIDTH / 2, level.mapHeight / 2 - HEIGHT / 2)}) {
      // At level 0 the map is lower than the canvas: the rows below it stay clear.
      const int shownWidth = std::min(WIDTH, view.mapWidth - view.sx);
      const int shownHeight = std::min(HEIGHT, view.mapHeight - view.sy);
      const std::vector<std::uint32_t> pixels = compose(view, 0);
      int uncovered = 0;
      for (int y = 0; y < shownHeight; ++y)
        for (int x = 0; x < shownWidth; ++x) uncovered += (pixels[std::size_t(y) * WIDTH + x] >> 24) != 0xFF;
      EXPECT_EQ(uncovered, 0) << "level " << z << " at " << view.sx << ", " << view.sy;
      for (int row = view.sy / TILE_SIZE; row <= (view.sy + shownHeight - 1) / TILE_SIZE; ++row)
        for (int column = view.sx / TILE_SIZE; column <= (view.sx + shownWidth - 1) / TILE_SIZE; ++column) {
          EXPECT_EQ(loadBaseTile(cache_, z, column, row, tile.data()), 0) << z << "/" << column << "/" << row;
          EXPECT_EQ(loadOverlayTile(cache_, z, column, row, tile.data()), 0) << z << "/" << column << "/" << row;
        }
    }
  }
}

// At the deepest level the masks still darken the map where they should:
// the French-German border along the Rhine near Strasbourg, and Paris's
// name beside the town; the open Atlantic has neither.
TEST_F(StagedGeorefCanvas, TheMasksReachTheDeepestLevel) {
  const GeorefView rhine = viewOn(GEOREF_MAX_LEVEL, 7.8, 48.6);
  const GeorefView paris = viewOn(GEOREF_MAX_LEVEL, 2.35, 48.85);
  const GeorefView ocean = viewOn(GEOREF_MAX_LEVEL, -35.0, 35.0);
  EXPECT_GT(darkened(rhine, MASK_BOUNDARIES), 5000);
  EXPECT_GT(darkened(paris, MASK_CITY_NAMES), 1000);
  EXPECT_EQ(darkened(ocean, MASK_BOUNDARIES | MASK_CITY_NAMES), 0);
}

}  // namespace
