// The pyramid's shape, its pixels and its parallel build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "maps/testkit/map_test_tree.h"
#include "maps/testkit/own_map_images.h"
#include "maps/tile_pyramid.h"
#include "maps/tile_pyramid_build.h"
#include "maps/tile_pyramid_files.h"
#include "platform/paths.h"

namespace {

// 4096 x 2048 pixels over 10 W - 30 E, 60 N - 40 N.
const GeoRectangle EUROPE{-10, 60, 30, 40, 40.0 / 4096, -20.0 / 2048};

struct LevelRange {
  int level, x0, x1, y0, y1;  // end exclusive
};

// At level 6 a tile spans 2.8125 degrees. The west edge gives 170 / 2.8125 = 60.4 and the north
// edge 30 / 2.8125 = 10.7, hence first column 60 and first row 10. Each lower level halves the
// starts downwards and the ends upwards.
TEST(TilePyramid, LevelsAndRangesOfTheEuropeanGeoTiff) {
  TilePyramid p;
  ASSERT_EQ(planTilePyramid(EUROPE, &p), 0);
  EXPECT_EQ(p.topLevel, 6);
  const LevelRange expected[] = {{6, 60, 75, 10, 18}, {5, 30, 38, 5, 9}, {4, 15, 19, 2, 5}, {3, 7, 10, 1, 3},
                                 {2, 3, 5, 0, 2},     {1, 1, 3, 0, 1},  {0, 0, 2, 0, 1}};
  for (const LevelRange& e : expected) {
    const TileRange& r = p.ranges[e.level];
    EXPECT_EQ(std::make_tuple(r.x0, r.x1, r.y0, r.y1), std::make_tuple(e.x0, e.x1, e.y0, e.y1)) << e.level;
  }
  // One term a level from 6 down to 0, such as 15 columns * 8 rows = 120; the sum is 178.
  EXPECT_EQ(p.tileCount(), 120 + 32 + 12 + 6 + 4 + 2 + 2);
}

// For 1 / 1024 degree a pixel, 720 tiles span the globe, which needs 2^10 columns and so level 9.
// The 1024 x 512 world needs only 2 columns, which is level 0.
TEST(TilePyramid, TopLevelsOfPixelSizes) {
  struct Case {
    double lon, lat;
    int top;
  } cases[] = {
      {1.0 / 1024, 1.0 / 1024, 9},           // the simple map mode's 1024 x 512 image
      {360.0 / 1024, 180.0 / 512, 0},        // a whole world of 1024 x 512: too coarse
      {360.0 / 2048, 180.0 / 1024, 1},       // 2048 x 1024: levels 0 and 1
      {360.0 / 8192, 180.0 / 4096, 3},       // 8192 x 4096
      {1e-9, 1e-9, TILE_TOP_LEVEL_LIMIT},    // held to the deepest level the globe knows
      {-40.0 / 4096, -20.0 / 2048, 6},       // the sign does not count
  };
  for (const Case& c : cases) EXPECT_EQ(pyramidTopLevel(c.lon, c.lat), c.top) << c.lon;
  TilePyramid p;
  // The plan turns down what pyramidTopLevel merely reports as level 0.
  EXPECT_EQ(planTilePyramid(GeoRectangle{-180, 90, 180, -90, 360.0 / 1024, -180.0 / 512}, &p), -1);
}

TEST(TilePyramid, TheSimpleModeTouchesOnlyTheTilesAroundTheUnitRectangle) {
  // Level 9: a tile spans 360 / 1024 degrees, so lon 0-1 is columns 512-514
  // and lat 0.5-0 rows 254-256 (the last one lies wholly south of the map).
  TilePyramid p;
  // Both pixel sizes are positive here, unlike EUROPE's negative latitude step; the plan uses only
  // their magnitude.
  ASSERT_EQ(planTilePyramid(GeoRectangle{0, 0.5, 1, 0, 1.0 / 1024, 1.0 / 1024}, &p), 0);
  EXPECT_EQ(p.topLevel, 9);
  const TileRange& r = p.ranges[9];
  // The south edge is 90 / 0.3515625 = 256 exactly, and the exclusive end lies one past that row,
  // at 257.
  EXPECT_EQ(std::make_tuple(r.x0, r.x1, r.y0, r.y1), std::make_tuple(512, 515, 254, 257));
}

// A 32-bit image in the image library's layout: scan line 0 at the bottom.
struct TestImage {
  std::vector<std::uint8_t> bytes;
  // Points into bytes, so a copied TestImage would still refer to the pixels of the one it was
  // copied from.
  SourceImage image;
  TestImage(int w, int h) : bytes(std::size_t(w) * h * 4) { image = SourceImage{bytes.data(), w, h, w * 4}; }
  // Takes rows from the top and flips them, so the tests can think in map order while the storage
  // stays bottom-up.
  std::uint8_t* at(int x, int yFromTop) { return bytes.data() + (std::size_t(image.height - 1 - yFromTop) * image.width + x) * 4; }
};

// Recomputes the samples separately from the renderer and compares them exactly, including the
// truncation to whole bytes.
TEST(TilePyramid, TopLevelTilesAreTheBilinearSamplesOfTheImage) {
  TestImage t(4096, 2048);
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 4096; ++x) {
      std::uint8_t* p = t.at(x, y);
      // The four bytes follow different patterns, so swapped channels, axes or rows would show.
      // Alpha stays between 56 and 255, so no pixel inside the map can pass for an empty one.
      p[0] = std::uint8_t(x * 7), p[1] = std::uint8_t(y * 3), p[2] = std::uint8_t((x + y) / 16), p[3] = std::uint8_t(255 - x % 200);
    }
  std::vector<std::uint8_t> tile(TILE_BYTES);
  const double c = 360.0 / (128.0 * 512);  // level 6
  const double pw = 40.0 / 4096, ph = 20.0 / 2048;
  // The north-west corner tile, one wholly inside and the south-east corner tile, so every edge of
  // the rectangle cuts through a tile.
  for (const auto& [tx, ty] : {std::pair{60, 10}, std::pair{67, 14}, std::pair{74, 17}}) {
    renderTopLevelTile(t.image, EUROPE, 6, tx, ty, tile.data());
    // Steps of 7 rows and 5 columns thin out the comparison but still reach positions throughout
    // the tile.
    for (int r = 0; r < 512; r += 7) {
      for (int col = 0; col < 512; col += 5) {
        const double phi = (512.0 * ty + r) * c, lambda = (512.0 * tx + col) * c;
        const std::uint8_t* got = &tile[(std::size_t(r) * 512 + col) * 4];
        // The rectangle in degrees from 180 west and from the pole: 170 to 210 across and 30 to 50
        // down, with the far edges excluded.
        if (!(phi >= 30 && phi < 50 && lambda >= 170 && lambda < 210)) {
          EXPECT_EQ(got[0] | got[1] | got[2] | got[3], 0) << tx << "/" << ty << " " << col << "," << r;
          continue;
        }
        const double x = (lambda - 170) / pw, y = (phi - 30) / ph;
        const int i = int(x), j = int(y);
        const double fx = x - i, fy = y - j;
        // Neighbours beyond the last column or row repeat the border pixel, as the sampler's
        // clamping does.
        auto px = [&](int a, int b, int k) { return double(t.at(std::min(a, 4095), std::min(b, 2047))[k]); };
        for (int k = 0; k < 4; ++k) {
          const double top = px(i, j, k) + (px(i + 1, j, k) - px(i, j, k)) * fx;
          const double bottom = px(i, j + 1, k) + (px(i + 1, j + 1, k) - px(i, j + 1, k)) * fx;
          ASSERT_EQ(got[k], int(top + (bottom - top) * fy)) << tx << "/" << ty << " " << col << "," << r << " byte " << k;
        }
      }
    }
  }
}

TEST(TilePyramid, AMarkerPixelLandsWhereTheHandComputationPutsIt) {
  // Image column 2005 lies at 10 W + 2005 * 40 / 4096 = 9.580078125 E, which
  // is the tile-pixel column (170 + 19.580078125) / (360 / 65536) = 34512 of
  // level 6, exactly: tile 67, column 208. Row 1005 lies at 60 N - 1005 * 20
  // / 2048 = 30 + 9.814453125 degrees south of the pole, tile-pixel row
  // 7248: tile 14, row 80. There the sample falls on the pixel itself.
  TestImage t(4096, 2048);
  // All other pixels are zero, so whatever is lit in the tile comes from this one.
  std::memcpy(t.at(2005, 1005), "\x10\x20\xF0\xFF", 4);
  std::vector<std::uint8_t> tile(TILE_BYTES);
  renderTopLevelTile(t.image, EUROPE, 6, 67, 14, tile.data());
  EXPECT_EQ(std::memcmp(&tile[(80 * 512 + 208) * 4], "\x10\x20\xF0\xFF", 4), 0);
  int lit = 0;
  // Starts at byte 3 and steps by 4 to look at alpha only.
  for (std::size_t i = 3; i < tile.size(); i += 4) lit += tile[i] != 0;
  EXPECT_GT(lit, 0);
  // A tile pixel is 0.5625 of an image pixel, so at most the marker's own column and one on either
  // side lie less than one image pixel away. The same holds for rows, which gives 3 * 3 = 9.
  EXPECT_LE(lit, 9) << "only the marker's neighbourhood";
}

// Each case puts one 2 x 2 block into an otherwise zero child and reads back the single parent
// pixel it becomes.
TEST(TilePyramid, DownsamplingTwentyFourAndThirtyTwoBitChildren) {
  struct Block {
    int bytes;
    std::uint8_t p[4][4];  // the 2 x 2 block: top-left, top-right, bottom-left, bottom-right
    std::uint8_t out[4];
  } cases[] = {
      {3, {{10, 20, 30}, {11, 21, 31}, {12, 22, 32}, {13, 23, 35}}, {11, 21, 32, 255}},  // sums >> 2, opaque
      {4, {{100, 0, 0, 255}, {0, 100, 0, 255}, {0, 0, 100, 255}, {0, 0, 0, 255}}, {25, 25, 25, 255}},
      {4, {{200, 100, 50, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {200, 100, 50, 63}},  // colour of the opaque pixel
      {4, {{200, 100, 50, 0}, {9, 9, 9, 0}, {1, 2, 3, 0}, {4, 5, 6, 0}}, {0, 0, 0, 0}},          // no alpha: black
      {4, {{90, 0, 0, 100}, {30, 0, 0, 50}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {70, 0, 0, 37}},       // (9000 + 1500) / 150
  };
  for (const Block& b : cases) {
    std::vector<std::uint8_t> child(std::size_t(TILE_SIZE) * TILE_SIZE * b.bytes);
    // The block at child pixels (2, 4)-(3, 5): parent quarter pixel (1, 2).
    auto put = [&](int x, int y, const std::uint8_t* v) { std::memcpy(&child[(std::size_t(y) * 512 + x) * b.bytes], v, b.bytes); };
    put(2, 4, b.p[0]), put(3, 4, b.p[1]), put(2, 5, b.p[2]), put(3, 5, b.p[3]);
    // The filler value differs from anything the downsampling of a zero child gives, so writes
    // outside the chosen quarter can be seen.
    std::vector<std::uint8_t> parent(TILE_BYTES, 0xEE);
    downsampleIntoQuarter(child.data(), b.bytes, parent.data(), 1, 1);
    // The lower right quarter starts at row 256 and column 256, so quarter pixel (1, 2) is row
    // 258, column 257 of the parent.
    const std::uint8_t* got = &parent[((256 + 2) * 512 + 256 + 1) * 4];
    EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>(b.out, b.out + 4)) << b.bytes << " " << int(b.p[0][0]);
    EXPECT_EQ(parent[0], 0xEE) << "other quarters are left alone";
  }
}

TEST(TilePyramid, AChildMissingFromDiskLeavesItsQuarterAsItWas) {
  TempTree tree;
  std::vector<std::uint8_t> child(TILE_BYTES, 0);
  // Blue 200 and fully opaque. The parent's alpha must come out as 255 whether the PNG holds 24 or
  // 32 bits.
  for (std::size_t i = 0; i < child.size(); i += 4) child[i] = 200, child[i + 3] = 255;
  std::string png;
  ASSERT_EQ(encodeTilePng(child.data(), png), 0);
  // writeTileFile is given a path inside an existing folder, so the column folder is made first.
  ASSERT_EQ(makeFolders(tree.path("m/3/4")), 0);
  ASSERT_EQ(writeTileFile(tree.path("m/3/4/2.png"), png), 0);
  std::vector<std::uint8_t> parent(TILE_BYTES, 0);
  // Asks for children 4/2, 5/2, 4/3 and 5/3 of level 3, of which only 4/2 is on disk.
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) downsampleTiles(tree.path("m"), parent.data(), dy, 3, 4, 2, dx);
  EXPECT_EQ(parent[0], 200) << "the quarter of the child on disk";
  EXPECT_EQ(parent[3], 255);
  // Row 10, column 300 lies in the upper right quarter, and row 300, column 10 below in the lower
  // left.
  EXPECT_EQ(parent[(10 * 512 + 300) * 4 + 3], 0) << "the right quarter's child is missing";
  EXPECT_EQ(parent[(300 * 512 + 10) * 4 + 3], 0) << "so is the lower left's";
}

// Builds the same plan without workers and with three, then remakes each parent from the files to
// check that quarters passed in memory give identical pixels.
TEST(TilePyramid, ParentsFromMemoryEqualParentsFromTheChildrenOnDisk) {
  // 1024 x 512 pixels over the European rectangle: top level 4, columns
  // 15-18 (an odd first column: parents with one child) and rows 2-4.
  TempTree tree;
  TestImage t(1024, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 1024; ++x) {
      std::uint8_t* p = t.at(x, y);
      // The first 300 columns have colour but no alpha, so the blocks there must turn into
      // transparent black. Elsewhere alpha runs from 128 to 255, which makes the weighting matter.
      p[0] = std::uint8_t(x / 4), p[1] = std::uint8_t(y / 2), p[2] = std::uint8_t((x ^ y) & 0xF0),
      p[3] = std::uint8_t(x < 300 ? 0 : 128 + y / 4);
    }
  TilePyramidTask task;
  task.source = t.image;
  task.rect = GeoRectangle{-10, 60, 30, 40, 40.0 / 1024, -20.0 / 512};
  ASSERT_EQ(planTilePyramid(task.rect, &task.pyramid), 0);
  ASSERT_EQ(task.pyramid.topLevel, 4);
  const long long total = task.pyramid.tileCount();
  // -1 runs each job on the calling thread; 3 lets results arrive in any order, which must not
  // change the pixels.
  for (const int workers : {-1, 3}) {
    const std::string folder = tree.path("w" + std::to_string(workers));
    task.folder = folder;
    task.workers = workers;
    struct Seen {
      long long last = 0, total = 0;
    } seen{0, total};
    TilePyramidHooks hooks;
    hooks.context = &seen;
    hooks.progress = [](void* c, long long done, long long all) {
      // The hook runs on the calling thread, so the plain counters need no lock. Each call must
      // raise the count by exactly one, even with several workers.
      Seen& s = *static_cast<Seen*>(c);
      EXPECT_EQ(done, s.last + 1);
      EXPECT_EQ(all, s.total);
      s.last = done;
    };
    ASSERT_EQ(buildTilePyramid(task, hooks), 0);
    EXPECT_EQ(seen.last, total);
    // Compares the set of files, so a missing tile fails as surely as an extra one.
    EXPECT_EQ(filesBelowFolder(folder), tileFilesOfPlan(task.pyramid)) << workers;
    // Every parent as the children on disk give it.
    for (int level = task.pyramid.topLevel - 1; level >= 0; --level) {
      const TileRange& r = task.pyramid.ranges[level];
      for (int x = r.x0; x < r.x1; ++x)
        for (int y = r.y0; y < r.y1; ++y) {
          // fromDisk starts transparent, as the build's parent buffers do, because edge parents
          // lack some children.
          std::vector<std::uint8_t> fromDisk(TILE_BYTES, 0), written(TILE_BYTES);
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) downsampleTiles(folder, fromDisk.data(), dy, level + 1, 2 * x, 2 * y, dx);
          // Four bytes a pixel are also needed for the comparison, since a 24-bit tile would fill
          // the buffer in another layout.
          ASSERT_EQ(readTileFile(tileFilePath(folder, level, x, y), written.data()), 4) << "not all opaque";
          ASSERT_EQ(fromDisk, written) << level << "/" << x << "/" << y;
        }
    }
  }
}

// The top level is 6 with columns 0 to 10 and rows 0 to 7. Its ring is only row 8, columns 0 to
// 11, and column 11, rows 0 to 7: 20 tiles.
TEST(TilePyramid, TheRingOfEmptyTilesStaysInsideEachLevel) {
  TempTree tree;
  // The bytes are copied without being decoded, so the file need not be a real image.
  tree.file("nulltile.png", "N");
  TilePyramid p;
  // Touching the west edge and the north pole: no ring column or row beyond them.
  ASSERT_EQ(planTilePyramid(GeoRectangle{-180, 90, -150, 70, 30.0 / 4096, -20.0 / 2048}, &p), 0);
  ASSERT_EQ(writeNullTileRing(tree.path("m"), p, tree.path("nulltile.png"), TilePyramidHooks{}), 0);
  std::set<std::string> expected;
  for (int level = 0; level <= p.topLevel; ++level) {
    const TileRange& r = p.ranges[level];
    // Builds the expected ring by filtering positions one by one, independently of the clamped
    // loops in writeNullTileRing.
    auto add = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < levelColumns(level) && y < levelRows(level) && !r.contains(x, y))
        expected.insert(std::to_string(level) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png");
    };
    for (int x = r.x0 - 1; x <= r.x1; ++x) add(x, r.y0 - 1), add(x, r.y1);
    for (int y = r.y0; y < r.y1; ++y) add(r.x0 - 1, y), add(r.x1, y);
  }
  EXPECT_EQ(filesBelowFolder(tree.path("m")), expected);
  // The map's range at level 0 is column 0 alone, so the ring has just 0/1/0.
  EXPECT_EQ(expected.count("0/1/0.png") + expected.count("0/0/0.png"), 1u) << "level 0 is two tiles: one is the map's";
  EXPECT_EQ(tree.read("m/0/1/0.png"), "N");
}

}  // namespace

namespace {

// A small pyramid (levels 4 to 0 over the European rectangle) of a grey
// image, every byte 128 (alpha too).
struct SmallPyramid {
  // task.source points into this vector, so a SmallPyramid must stay alive during the build and
  // must not be copied.
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(std::size_t(1024) * 512 * 4, 128);
  TilePyramidTask task;
  explicit SmallPyramid(const std::string& folder) {
    task.source = SourceImage{bytes.data(), 1024, 512, 1024 * 4};
    task.rect = GeoRectangle{-10, 60, 30, 40, 40.0 / 1024, -20.0 / 512};
    planTilePyramid(task.rect, &task.pyramid);
    task.folder = folder;
    // With two workers, failures and skips are exercised across threads.
    task.workers = 2;
  }
};

// Reached through the hooks' context pointer, as the captureless lambda cannot hold state of its
// own.
struct WriteRetries {
  std::vector<std::string> paths;
  bool fix = false;  // clear the way and try again
};

TEST(TilePyramidBuild, AFailedWriteIsTriedAgainWhileTheUserAsks) {
  // The first round gives up and the second clears the obstacle, which covers both ways out of the
  // retry loop.
  for (const bool fix : {false, true}) {
    TempTree tree;
    SmallPyramid small(tree.path("m"));
    // A folder where a tile's file should go: the write cannot replace it.
    tree.folder("m/4/16/3.png");
    WriteRetries retries;
    retries.fix = fix;
    TilePyramidHooks hooks;
    hooks.context = &retries;
    hooks.retryWrite = [](void* c, const std::string& path) {
      auto& r = *static_cast<WriteRetries*>(c);
      r.paths.push_back(path);
      // Removes the empty folder, so the write that follows can put the file there.
      if (r.fix) std::filesystem::remove(path);
      return r.fix;
    };
    EXPECT_EQ(buildTilePyramid(small.task, hooks), fix ? 0 : -1);
    // One question in either case: refusing ends the build at once, and after the fix the next
    // write succeeds.
    ASSERT_EQ(retries.paths.size(), 1u);
    EXPECT_EQ(retries.paths[0], tree.path("m/4/16/3.png"));
    EXPECT_EQ(std::filesystem::is_regular_file(tree.path("m/4/16/3.png")), fix);
  }
}

TEST(TilePyramidBuild, AColumnWhoseFolderCannotBeMadeIsSkipped) {
  TempTree tree;
  SmallPyramid small(tree.path("m"));
  TilePyramidHooks hooks;
  // The length test comes first because a shorter path would make size() - 5 wrap round and
  // compare throw.
  hooks.createFolder = [](void*, const std::string& folder) {
    return folder.size() >= 5 && folder.compare(folder.size() - 5, 5, "/4/16") == 0 ? -1 : makeFolders(folder);
  };
  // A skipped column is not a failure, so the build still returns 0.
  ASSERT_EQ(buildTilePyramid(small.task, hooks), 0);
  EXPECT_FALSE(tree.exists("m/4/16"));
  EXPECT_TRUE(tree.exists("m/4/17/3.png"));
  // Its parent (level 3, column 8) lacks the skipped child's quarter.
  std::vector<std::uint8_t> parent(TILE_BYTES);
  // The image's alpha of 128 makes the parent a 32-bit file, hence 4 bytes a pixel.
  ASSERT_EQ(readTileFile(tree.path("m/3/8/1.png"), parent.data()), 4);
  // Row 300 is in the lower half and column 10 in the left half, so the child is column 2 * 8, row
  // 2 * 1 + 1.
  EXPECT_EQ(parent[(std::size_t(300) * 512 + 10) * 4 + 3], 0) << "the quarter of 4/16/3";
  // Four alphas of 128 add up to 512, and a quarter of that is 128 again, so the grey passes
  // through unchanged.
  EXPECT_EQ(parent[(std::size_t(300) * 512 + 300) * 4 + 3], 128) << "the quarter of 4/17/3";
}

}  // namespace
