// The georeferencing editor: its arithmetic, its canvas and scripted runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "panels/value_text.h"
#include "maps/georef_canvas.h"
#include "maps/georef_geometry.h"
#include "maps/testkit/own_map_fixture.h"

namespace {

// The height is first spread over 45 to -45 and the width follows from the image's shape: 2000 by
// 1000 gives 45 * 2000 / 1000 = 90 degrees to each side.
TEST(GeorefGeometry, StartRectanglesFollowTheImagesShape) {
  const GeoRectangle a = georefStartRectangle(2000, 1000);
  EXPECT_EQ(std::vector<double>({a.west, a.east, a.north, a.south}), std::vector<double>({-90, 90, 45, -45}));
  // An image more than four times as wide as high takes the other branch: 45 * 5 = 225 would pass
  // 180, so the width is fixed at -90 .. 90 and the height becomes 90 * 1000 / 5000 = 18 to each
  // side.
  const GeoRectangle b = georefStartRectangle(5000, 1000);
  EXPECT_EQ(std::vector<double>({b.west, b.east, b.north, b.south}), std::vector<double>({-90, 90, 18, -18}));
}

TEST(GeorefGeometry, ZoomKeepsTheCentreAndScrollStaysOnTheMap) {
  GeorefView v;
  v.canvasWidth = 1000;
  v.canvasHeight = 400;
  // The scroll position is the canvas's top-left corner in map pixels. From 0, 0 the canvas centre
  // is map pixel (500, 200), which becomes (1000, 400) one level in, so the new corner is (500,
  // 200).
  ASSERT_TRUE(zoomView(v, 1));
  EXPECT_EQ(v.z, 1);
  EXPECT_EQ(v.mapWidth, 2048);
  EXPECT_EQ(v.sx, 500);
  EXPECT_EQ(v.sy, 200);
  v.sx = 1600;  // 500 + 3200 lies beyond 4096 - 1000
  ASSERT_TRUE(zoomView(v, 1));
  EXPECT_EQ(v.sx, 4096 - 1000) << "held to the map";
  // Two steps back from level 2 reach level 0; the third must be refused and leave the view as it
  // is.
  ASSERT_TRUE(zoomView(v, -1));
  ASSERT_TRUE(zoomView(v, -1));
  EXPECT_FALSE(zoomView(v, -1)) << "level 0 is the last";
  // Starting from level 0, exactly GEOREF_MAX_LEVEL steps reach the deepest level, so the next
  // call has to fail.
  for (int i = 0; i < GEOREF_MAX_LEVEL; ++i) zoomView(v, 1);
  EXPECT_FALSE(zoomView(v, 1));
  EXPECT_EQ(v.z, GEOREF_MAX_LEVEL);
  // A map smaller than the canvas does not scroll; a larger one does, within it.
  EXPECT_EQ(clampScroll(300, 1024, 1200), 0);
  EXPECT_EQ(clampScroll(-50, 1024, 1200), 0);
  EXPECT_EQ(clampScroll(300, 4096, 3500), 300);
  // The furthest position is the map's size less the canvas's, 4096 - 3500 = 596.
  EXPECT_EQ(clampScroll(900, 4096, 3500), 596);
}

TEST(GeorefGeometry, HandleZones) {
  // A handle reaches from 3 pixels before an edge up to, but not including, 3 pixels after it. So
  // x = 97 still grips the left side at 100, while x = 103 already counts as the inside, zone 9.
  const PixelRect r{100, 100, 300, 200};
  // The point (100, 400) lies far below the rectangle and still gives 3: once x is on the left or
  // right side, y only decides between a corner and the side.
  struct Case {
    double x, y;
    int zone;
  } cases[] = {{100, 100, 1}, {97, 202, 2}, {102, 150, 3}, {100, 400, 3}, {300, 97, 4}, {302, 202, 5},
               {299, 150, 6}, {200, 98, 7}, {200, 202, 8},  {150, 150, 9}, {50, 50, 0},   {103, 150, 9}};
  for (const Case& c : cases) EXPECT_EQ(handleZone(r, c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST(GeorefGeometry, DraggingTheRectangle) {
  GeorefView v;  // level 0: 1024 x 512
  v.canvasWidth = 988;
  v.canvasHeight = 500;
  // Width and height count both end pixels, 201 by 101 here. That is where the 101 / 201 in the
  // expected results comes from.
  const GeorefPress press = pressOf(PixelRect{100, 100, 300, 200}, v);
  // With ctrl a corner takes its vertical move from dx alone, so the dy of 30 or -70 has no
  // effect. A drag of the whole is pushed back with its size kept: a left side at 100 - 200 = -100
  // is shifted by 100, giving 0 .. 200. A single side stops one pixel before its opposite (299
  // against 300) or at the map's edge (1024, 0).
  struct Case {
    const char* what;
    int zone;
    double dx, dy;
    bool ctrl;
    PixelRect result;
  } cases[] = {
      {"top-left", 1, -50, 30, false, {50, 130, 300, 200}},
      {"top-left keeping the shape", 1, -50, 30, true, {50, 100 - 50.0 * 101 / 201, 300, 200}},
      {"bottom-right keeping the shape", 5, 20, -70, true, {100, 100, 320, 200 + 20.0 * 101 / 201}},
      {"the whole past the left edge", 9, -200, 0, false, {0, 100, 200, 200}},
      {"the whole past the bottom", 9, 0, 400, false, {100, 412, 300, 512}},
      {"the left side onto the right", 3, 300, 0, false, {299, 100, 300, 200}},
      {"the right side off the map", 6, 2000, 0, false, {100, 100, 1024, 200}},
      {"the top side above the map", 7, 0, -300, false, {100, 0, 300, 200}},
      {"nothing", 0, 40, 40, false, {100, 100, 300, 200}},
  };
  for (const Case& c : cases) {
    const PixelRect r = dragRectangle(press, c.zone, c.dx, c.dy, c.ctrl, v);
    // dragRectangle works out the new rectangle from the press and the total offset, so the cases
    // share one press and do not influence each other.
    EXPECT_DOUBLE_EQ(r.left, c.result.left) << c.what;
    EXPECT_DOUBLE_EQ(r.top, c.result.top) << c.what;
    EXPECT_DOUBLE_EQ(r.right, c.result.right) << c.what;
    EXPECT_DOUBLE_EQ(r.bottom, c.result.bottom) << c.what;
  }
}

// An image whose colour and alpha bytes all start at 200, with a separate alpha plane of 255.
// Since image points into bytes, that vector must not be resized while the image is in use.
struct TestImage {
  std::vector<std::uint8_t> bytes, plane;
  SourceImage image;
  TestImage(int w, int h) : bytes(std::size_t(w) * h * 4, 200), plane(std::size_t(w) * h, 255) {
    image = SourceImage{bytes.data(), w, h, w * 4};
  }
  // Rows are stored from the bottom up, so row 0 from the top is the last one in memory; + 3 picks
  // the alpha byte of the four.
  int alpha(int x, int yFromTop) const { return bytes[(std::size_t(image.height - 1 - yFromTop) * image.width + x) * 4 + 3]; }
};

TEST(GeorefCanvas, TheAlphaEdgeFadesOverItsWidthAndIsUndoneWhenOff) {
  TestImage t(1000, 500);
  applyAlphaEdge(t.image, t.plane.data(), true, 100);  // n = 500 * 100 / 200 = 250
  EXPECT_EQ(t.alpha(0, 250), 0);
  EXPECT_EQ(t.alpha(999, 250), 0);
  EXPECT_EQ(t.alpha(500, 0), 0);
  EXPECT_EQ(t.alpha(500, 499), 0);
  // The fade rises linearly with the distance from the border: 125 of 250 pixels gives 255 * 125 /
  // 250 = 127 in integer arithmetic.
  EXPECT_EQ(t.alpha(125, 250), 255 * 125 / 250);
  EXPECT_EQ(t.alpha(500, 250), 255 * 249 / 250) << "row 250 is 249 rows from the bottom";
  EXPECT_EQ(t.alpha(500, 249), 255 * 249 / 250);
  // At 260 pixels from the left this point is past the 250-pixel edge, so only its distance from
  // the bottom counts: 499 - 300 = 199 rows.
  EXPECT_EQ(t.alpha(260, 300), 255 * 199 / 250);
  // The tiles built then are transparent at the image's border.
  std::vector<std::uint8_t> tile(TILE_BYTES);
  // The values stand in the order west, north, east, south: 40 degrees over 1000 pixels across and
  // 20 degrees over 500 down, which the last two members repeat as degrees per pixel.
  const GeoRectangle rect{0, 10, 40, -10, 40.0 / 1000, -20.0 / 500};
  TilePyramid p;
  ASSERT_EQ(planTilePyramid(rect, &p), 0);
  const TileRange& top = p.ranges[p.topLevel];
  renderTopLevelTile(t.image, rect, p.topLevel, top.x0, top.y0, tile.data());
  int maxAlpha = 0;
  for (std::size_t i = 3; i < tile.size(); i += 4) maxAlpha = std::max<int>(maxAlpha, tile[i]);
  // Without this check a wholly transparent tile would pass the row scan below, which skips pixels
  // of alpha 0.
  EXPECT_GT(maxAlpha, 0);
  // Each row is scanned from the west to its first pixel that is not transparent. The fade climbs
  // about one alpha step per image pixel (255 / 250), so that pixel may be barely visible; a hard
  // edge would show a large alpha here.
  for (int row = 0; row < 512; ++row)
    for (int col = 0; col < 512; ++col) {
      const std::uint8_t* pixel = &tile[(std::size_t(row) * 512 + col) * 4];
      if (pixel[3] == 0) continue;
      const bool firstLit = col == 0 || tile[(std::size_t(row) * 512 + col - 1) * 4 + 3] == 0;
      if (firstLit) {
        EXPECT_LE(pixel[3], 2) << "the westmost lit pixel of row " << row;
      }
      break;
    }
  // Switching the edge off has to bring back the plane's 255. This works because the alpha is
  // written anew from the plane on each call, not scaled down from what the image holds.
  applyAlphaEdge(t.image, t.plane.data(), false, 100);
  EXPECT_EQ(t.alpha(0, 250), 255);
  applyAlphaEdge(t.image, t.plane.data(), true, 0);
  EXPECT_EQ(t.alpha(0, 250), 255) << "an edge of 0 pixels fades nothing";
}

TEST(GeorefCanvas, TheImageIsCutToTheCanvasAndScaledLikeTheWholeRectangle) {
  TestImage t(100, 100);
  std::memcpy(&t.bytes[(std::size_t(99 - 50) * 100 + 50) * 4], "\x01\x02\x03\xFF", 4);  // pixel (50, 50)
  GeorefView v;
  v.canvasWidth = 400;
  v.canvasHeight = 300;
  v.sx = 50, v.sy = 50;
  // Rectangle 0 .. 99 in world pixels: the canvas starts at 50, 50.
  const PlacedImage placed = placeImageOnCanvas(t.image, PixelRect{0, 0, 99, 99}, v);
  ASSERT_NE(placed.pixels, nullptr);
  EXPECT_EQ(std::vector<int>({placed.x, placed.y, placed.width, placed.height}), std::vector<int>({0, 0, 50, 50}));
  const std::uint8_t* topLeft = &placed.pixels[std::size_t(49) * 50 * 4];  // rows from the bottom
  // The marked pixel (50, 50) is the first one visible, so it must come out top left. An error of
  // one pixel in the cut or in the row order would miss it.
  EXPECT_EQ(std::memcmp(topLeft, "\x01\x02\x03\xFF", 4), 0);
  EXPECT_EQ(placeImageOnCanvas(t.image, PixelRect{0, 0, 20, 20}, v).pixels, nullptr) << "wholly outside";
  // Twice the size: each image pixel covers two canvas pixels.
  v.sx = v.sy = 0;
  // 0 .. 199 is 200 pixels for 100 image pixels. Image pixel 50 covers canvas pixels 100 and 101,
  // and the second of them is the one read below.
  const PlacedImage doubled = placeImageOnCanvas(t.image, PixelRect{0, 0, 199, 199}, v);
  const std::uint8_t* at = &doubled.pixels[(std::size_t(doubled.height - 1 - 101) * doubled.width + 101) * 4];
  EXPECT_EQ(std::memcmp(at, "\x01\x02\x03\xFF", 4), 0);
}

TEST(GeorefCanvas, MasksDarkenTheMapAndMissingTilesComeFromAncestors) {
  std::vector<std::uint32_t> pixels(512 * 512, 0x00C8C8C8);
  GeorefCanvas canvas{pixels.data(), 512, 512};
  // In each mask pixel byte 1 holds the boundary strength and byte 0 the city-name strength.
  std::vector<std::uint8_t> mask(TILE_BYTES, 0);
  mask[1] = 255;                        // pixel 0: full boundary
  mask[4 + 1] = 51, mask[4 + 0] = 255;  // pixel 1: a fifth of a boundary, full city name
  blendMaskTile(mask.data(), canvas, 0, 0, MASK_BOUNDARIES);
  // Only the three colour bytes are compared; the top byte of a canvas pixel is left out of the
  // check.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0u);
  // The colour is scaled by what the mask leaves over: 255 - 51 = 204, so 200 becomes 160. The
  // full city name in the same pixel must not count, as only boundaries were asked for.
  EXPECT_EQ(pixels[1] & 0xFF, 200u * 204 / 255);
  blendMaskTile(mask.data(), canvas, 0, 0, MASK_CITY_NAMES);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0u);

  setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
  GeorefTileCache cache;
  std::vector<std::uint8_t> tile(TILE_BYTES), ancestor(TILE_BYTES);
  ASSERT_EQ(loadBaseTile(cache, 2, 4, 1, ancestor.data()), 0) << "the staged base map has levels 0 to 2";
  ASSERT_EQ(loadBaseTile(cache, 4, 17, 5, tile.data()), 0) << "level 4 from its level-2 ancestor";
  // Tile (4, 17, 5) is the square (1, 1) of the four by four its level-2
  // ancestor (4, 1) holds: ancestor pixels 128 .. 255 both ways, stretched
  // four times.
  int close = 0;
  for (int i = 0; i < 512; i += 64) {
    const std::uint8_t* a = &ancestor[(std::size_t(128 + 16 + i / 4) * 512 + 128 + 16 + i / 4) * 4];
    const std::uint8_t* b = &tile[(std::size_t(64 + i) * 512 + 64 + i) * 4];
    close += std::abs(a[0] - b[0]) < 24 && std::abs(a[1] - b[1]) < 24 && std::abs(a[2] - b[2]) < 24;
  }
  EXPECT_GE(close, 7);
  setRegistryFiles({});
  // A fresh cache, so that tiles loaded above cannot answer once the registry files are gone.
  GeorefTileCache empty;
  EXPECT_EQ(loadBaseTile(empty, 0, 0, 0, tile.data()), -1) << "no installed base map";
}

// ---------------------------------------------------------------- scripted runs

class GeorefEditorRun : public OwnMapKit {
 protected:
  // This shape starts at -90 .. 90 by 45 .. -45, the values the runs below count on.
  TestImage image{2000, 1000};
  // The last argument 0 makes the editor start from the image's shape, so *rect is output only and
  // may be passed in unset.
  int run(GeoRectangle* rect, int width = WIDTH, int height = HEIGHT) {
    return showGeorefEditor(rect, image.image, image.plane.data(), width, height, 0);
  }
  // Expected field texts go through the same formatter, so a comparison does not depend on how
  // many digits are shown.
  static std::u16string longitude(double value) {
    char16_t text[32];
    formatLongitude(text, 32, value);
    return text;
  }
};

// The first window is narrower than the 36 pixels which the drag test takes off for the canvas's
// surroundings; the second is wide enough but too low.
TEST_F(GeorefEditorRun, AWindowWithoutRoomForACanvasGivesCancel) {
  GeoRectangle rect;
  EXPECT_EQ(run(&rect, 30, 200), 1);
  EXPECT_EQ(run(&rect, WIDTH, 220), 1);
}

TEST_F(GeorefEditorRun, ATypedLongitudeBeyondTheRangeIsClampedAndOkGivesWhatIsShown) {
  // The script is handed over before run, because run returns only when the editor closes. The
  // typed text is checked in a second step, after the editor has had its turn to take it in.
  script({[&] {
            ASSERT_TRUE(editorShown());
            EXPECT_TRUE(fieldText(103) == longitude(-90));
            typeInto(103, u"-200");
          },
          [&] {
            EXPECT_TRUE(fieldText(103) == longitude(-180)) << utf16ToUtf8(fieldText(103));
            clickControl(100);
          }});
  GeoRectangle rect;
  ASSERT_EQ(run(&rect), 0);
  EXPECT_DOUBLE_EQ(rect.west, -180);
  EXPECT_DOUBLE_EQ(rect.east, 90);
  EXPECT_DOUBLE_EQ(rect.north, 45);
  EXPECT_DOUBLE_EQ(rect.south, -45);
  // The pixel size follows the clamped edges: 90 - (-180) = 270 degrees over 2000 pixels.
  EXPECT_DOUBLE_EQ(rect.lonPerPixel, 270.0 / 2000);
  EXPECT_DOUBLE_EQ(rect.latPerPixel, -90.0 / 1000);
}

TEST_F(GeorefEditorRun, DraggingTheRectangleMovesItAndZoomKeepsIt) {
  // The canvas starts at box (16, 47); the box is centred and at the top.
  const int canvasWidth = WIDTH - 36;
  const int boxX = (WIDTH - (canvasWidth + 36)) / 2;
  const int x0 = boxX + 16, y0 = 47;
  script({[&] {
            // The rectangle covers world pixels 256 .. 768 by 128 .. 384 at level 0.
            system.postMouse(hwnd(), PM_LEFT_DOWN, x0 + 500, y0 + 250);
            system.postMouse(hwnd(), PM_MOUSE_MOVE, x0 + 505, y0 + 250);
            // This move is 10 pixels from the press, not 10 more after the first 5. Adding up both
            // offsets would give 15, and the longitude expected below would not match.
            system.postMouse(hwnd(), PM_MOUSE_MOVE, x0 + 510, y0 + 250);
            system.postMouse(hwnd(), PM_LEFT_UP, x0 + 510, y0 + 250);
          },
          [&] {
            // Level 0 shows 360 degrees on 1024 pixels, so 10 pixels are 3.515625 degrees.
            EXPECT_TRUE(fieldText(103) == longitude(-90 + 10 * 360.0 / 1024)) << utf16ToUtf8(fieldText(103));
            clickControl(108);  // one level in
          },
          [&] { clickControl(100); }});
  GeoRectangle rect;
  ASSERT_EQ(run(&rect), 0);
  // Zooming changes the pixel coordinates but not the place on the map. A tolerance is used since
  // the edges are converted between pixels and degrees on the way.
  EXPECT_NEAR(rect.west, -90 + 10 * 360.0 / 1024, 1e-9);
  EXPECT_NEAR(rect.east, 90 + 10 * 360.0 / 1024, 1e-9);
  EXPECT_NEAR(rect.north, 45, 1e-9);
}

TEST_F(GeorefEditorRun, TheAlphaEdgeReachesTheImage) {
  // The width is a global that outlives a run, so it is set before the editor opens.
  georefAlphaArea = 100;
  script({[&] { clickControl(114); }, [&] { clickControl(100); }});
  GeoRectangle rect;
  ASSERT_EQ(run(&rect), 0);
  EXPECT_EQ(georefAlphaEdge, 1) << "kept for the next run";
  EXPECT_EQ(image.alpha(0, 500), 0);
  // The edge is 1000 * 100 / 200 = 500 pixels wide here, and row 500 lies 999 - 500 = 499 rows
  // from the bottom.
  EXPECT_EQ(image.alpha(1000, 500), 255 * 499 / 500);
}

}  // namespace
