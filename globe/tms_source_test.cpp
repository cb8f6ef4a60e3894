/*
 * Runs TmsSource against small pyramids written to disk for each test. Most are painted with one
 * colour per tile key, so a single texel tells which file a picture or a piece of border came
 * from. The fixture writes and opens a pyramid and remembers its folder; tests then delete or
 * damage files there and ask createImage for keys whose picture, level and rectangle are known.
 * The tests outside the fixture set up their own options for JPEG tiles, an absent descriptor and
 * paths stored in another spelling.
 */
#include <gtest/gtest.h>

#include <osg/Image>
#include <osgDB/WriteFile>

#include <cstdio>
#include <filesystem>

#include "globe/testkit/pyramid.h"
#include "globe/tms_source.h"

namespace {

using globe::TileKey;
using globetest::Rgba;

// The colour of the top-left texel of the picture a texture holds.
// The texel of a texture at column `col` and row `row` from its top left
// corner, border included.
Rgba texelAt(const globe::TileImage& image, int col, int row) {
  const osg::Image* picture = image.texture->getImage();
  // Reads the image the texture holds in memory, so no graphics context is needed. Four bytes are
  // taken per texel, which suits RGBA pictures only; the row is flipped when memory starts at the
  // bottom.
  const unsigned char* p =
      picture->data(col, picture->getOrigin() == osg::Image::BOTTOM_LEFT ? picture->t() - 1 - row : row);
  return (Rgba(p[0]) << 24) | (Rgba(p[1]) << 16) | (Rgba(p[2]) << 8) | p[3];
}

// The colour of the top-left texel of the picture a texture holds.
Rgba firstTexel(const globe::TileImage& image) { return texelAt(image, image.border, image.border); }

class TmsSourceTest : public ::testing::Test {
 protected:
  osg::ref_ptr<globe::TmsSource> openPyramid(const std::string& name, int minLevel, int maxLevel, bool northFirst,
                                             const std::string& tmsType, globetest::Paint paint = globetest::solidTile) {
    globe::TmsOptions options;
    options.url = globetest::writeFreshPyramid(name, minLevel, maxLevel, 4, paint, northFirst);
    EXPECT_FALSE(options.url.empty());
    // The folder without its closing slash. Each call overwrites it, so it belongs to the pyramid
    // opened last and paths of an earlier one must be checked before the next call.
    folder = options.url.substr(0, options.url.rfind('/'));
    options.tmsType = tmsType;
    options.tileSize = 4;
    osg::ref_ptr<globe::TmsSource> source = new globe::TmsSource(options);
    std::string error;
    // A failure is recorded but does not end the helper, because the ASSERT macros cannot be used
    // in a function that returns a value.
    EXPECT_EQ(source->open(error), 0) << error;
    return source;
  }
  std::string folder;
};

TEST_F(TmsSourceTest, TilePathsFollowTheRowOrder) {
  osg::ref_ptr<globe::TmsSource> google = openPyramid("paths_google", 0, 1, true, "google");
  EXPECT_EQ(google->getRowOrder(), globe::RowOrder::NorthFirst);
  // The descriptor says "PNG"; tile files are looked up in lower case.
  EXPECT_EQ(google->tilePath(TileKey{1, 2, 0}), folder + "/1/2/0.png");
  osg::ref_ptr<globe::TmsSource> tms = openPyramid("paths_tms", 0, 1, false, "");
  EXPECT_EQ(tms->getRowOrder(), globe::RowOrder::SouthFirst);
  // Level 1 has two rows, so y = 0, the northern one, is file row 2 - 1 - 0 = 1 when rows count
  // from the south.
  EXPECT_EQ(tms->tilePath(TileKey{1, 2, 0}), folder + "/1/2/1.png");
}

TEST_F(TmsSourceTest, PicturesOwnAncestorOrNone) {
  // The same expectations serve both row orders: keys count y from the north whatever the files
  // do, and only the file names differ.
  for (bool northFirst : {true, false}) {
    osg::ref_ptr<globe::TmsSource> source =
        openPyramid(northFirst ? "levels_google" : "levels_tms", 0, 2, northFirst, northFirst ? "google" : "");
    EXPECT_EQ(source->getMinLevel(), 0);
    EXPECT_EQ(source->getMaxLevel(), 2);
    // The key asked for, the tile whose picture must be used, and the part of that picture. For
    // 4/21/6 the deepest level is 2, so one picture spans 4 by 4 tiles: 21 / 4 = 5 remainder 1
    // gives u 0.25 to 0.5, and 6 / 4 = 1 remainder 2 gives v 0.5 to 0.75.
    struct Case {
      TileKey key;
      TileKey picture;
      globe::TileRect rect;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0}, {0, 0, 1, 1}},
        {{2, 5, 1}, {2, 5, 1}, {0, 0, 1, 1}},
        {{2, 2, 3}, {2, 2, 3}, {0, 0, 1, 1}},
        {{4, 21, 6}, {2, 5, 1}, {0.25, 0.5, 0.5, 0.75}},
        {{3, 15, 7}, {2, 7, 3}, {0.5, 0.5, 1, 1}},
    };
    for (const Case& c : cases) {
      const globe::TileImage image = source->createImage(c.key);
      // Stops the test here when there is no texture, as firstTexel would follow a null pointer.
      ASSERT_TRUE(image.texture.valid()) << c.key.level << "/" << c.key.x << "/" << c.key.y;
      EXPECT_EQ(image.level, c.picture.level);
      EXPECT_EQ(firstTexel(image), globetest::tileColour(c.picture)) << c.key.level << "/" << c.key.x;
      EXPECT_DOUBLE_EQ(image.rect.u0, c.rect.u0);
      EXPECT_DOUBLE_EQ(image.rect.v0, c.rect.v0);
      EXPECT_DOUBLE_EQ(image.rect.u1, c.rect.u1);
      EXPECT_DOUBLE_EQ(image.rect.v1, c.rect.v1);
    }
  }
}

// Around each picture lie the edge texels of its neighbours at its level:
// across the date line, and its own again beyond a pole or a missing file.
TEST_F(TmsSourceTest, TexturesCarryTheNeighboursEdges) {
  osg::ref_ptr<globe::TmsSource> source = openPyramid("borders", 0, 2, true, "google");
  // The southern neighbour of 2/3/1, which the last case below expects to be replaced by the
  // tile's own edge.
  std::filesystem::remove(folder + "/2/3/2.png");
  // A direction that names the key itself expects the tile's own texels there. Level 2 has 8
  // columns, so the western neighbour of column 0 is column 7.
  struct Case {
    TileKey key;
    TileKey west, east, north, south, northWest;
  } cases[] = {
      {{2, 5, 1}, {2, 4, 1}, {2, 6, 1}, {2, 5, 0}, {2, 5, 2}, {2, 4, 0}},
      {{2, 0, 1}, {2, 7, 1}, {2, 1, 1}, {2, 0, 0}, {2, 0, 2}, {2, 7, 0}},
      {{2, 3, 0}, {2, 2, 0}, {2, 4, 0}, {2, 3, 0}, {2, 3, 1}, {2, 3, 0}},
      {{2, 3, 1}, {2, 2, 1}, {2, 4, 1}, {2, 3, 0}, {2, 3, 1}, {2, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key.x) + "/" + std::to_string(c.key.y));
    const globe::TileImage image = source->createImage(c.key);
    ASSERT_TRUE(image.texture.valid());
    ASSERT_EQ(image.border, 1);
    const int last = image.texture->getImage()->s() - 1;
    // Four texels and one of border on each side make 6, so the last index is 5, for rows as well
    // as columns.
    ASSERT_EQ(last, 4 + 1);
    // Index 2 lies well inside a side, away from the corners, which come from the diagonal
    // neighbours.
    EXPECT_EQ(texelAt(image, 0, 2), globetest::tileColour(c.west));
    EXPECT_EQ(texelAt(image, last, 2), globetest::tileColour(c.east));
    EXPECT_EQ(texelAt(image, 2, 0), globetest::tileColour(c.north));
    EXPECT_EQ(texelAt(image, 2, last), globetest::tileColour(c.south));
    EXPECT_EQ(texelAt(image, 0, 0), globetest::tileColour(c.northWest));
    EXPECT_EQ(firstTexel(image), globetest::tileColour(c.key));
    // The tile's own picture lies inside the border in texture coordinates.
    const globe::TileRect r = globe::textureRect(image);
    // The picture starts after 1 of 6 texels and ends after 5 of them.
    EXPECT_DOUBLE_EQ(r.u0, 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(r.u1, 5.0 / 6.0);
  }
}

// Every texel of the picture itself lands one texel in, in its place.
TEST_F(TmsSourceTest, TexturesKeepThePictureInsideTheBorder) {
  // Solid tiles would not show a shifted or flipped picture, so red varies with the column and
  // green with the row. The largest values, 3 * 40 + 1 = 121 and 3 * 40 + 3 = 123, fit a byte and
  // stay within their own channel.
  const auto pattern = [](const TileKey& key, int px, int py) {
    return globetest::tileColour(key) ^ (Rgba(px * 40 + 1) << 24) ^ (Rgba(py * 40 + 3) << 16);
  };
  osg::ref_ptr<globe::TmsSource> source = openPyramid("patterned", 0, 2, true, "google", pattern);
  const TileKey key{2, 5, 1};
  const globe::TileImage image = source->createImage(key);
  ASSERT_TRUE(image.texture.valid());
  ASSERT_EQ(image.border, 1);
  for (int py = 0; py < 4; ++py)
    for (int px = 0; px < 4; ++px) EXPECT_EQ(texelAt(image, px + 1, py + 1), pattern(key, px, py)) << px << "," << py;
  // The west border is the west neighbour's east column, row by row.
  for (int py = 0; py < 4; ++py) EXPECT_EQ(texelAt(image, 0, py + 1), pattern(TileKey{2, 4, 1}, 3, py)) << py;
}

TEST_F(TmsSourceTest, MissingOrBrokenFilesFallBackToTheParent) {
  osg::ref_ptr<globe::TmsSource> source = openPyramid("missing", 0, 2, true, "google");
  std::filesystem::remove(folder + "/2/5/1.png");
  // A removed file fails when its path is resolved, this one only when it is decoded, so both ways
  // to the parent are taken. It is damaged before the first createImage, as a texture loaded
  // earlier would come from the cache.
  FILE* broken = std::fopen((folder + "/2/6/1.png").c_str(), "wb");
  ASSERT_NE(broken, nullptr);
  std::fputs("not a png", broken);
  std::fclose(broken);
  // 2/5/1 is the right and lower child of 1/2/0, hence 0.5 to 1 both ways. 3/11/3 first tries the
  // removed 2/5/1 and ends two levels up, where 11 and 3 both leave remainder 3 of 4: 0.75 to 1.
  struct Case {
    TileKey key;
    TileKey picture;
    globe::TileRect rect;
  } cases[] = {
      {{2, 5, 1}, {1, 2, 0}, {0.5, 0.5, 1, 1}},
      {{2, 6, 1}, {1, 3, 0}, {0, 0.5, 0.5, 1}},
      {{3, 11, 3}, {1, 2, 0}, {0.75, 0.75, 1, 1}},
  };
  for (const Case& c : cases) {
    const globe::TileImage image = source->createImage(c.key);
    ASSERT_TRUE(image.texture.valid());
    EXPECT_EQ(image.level, c.picture.level);
    EXPECT_EQ(firstTexel(image), globetest::tileColour(c.picture));
    EXPECT_DOUBLE_EQ(image.rect.u0, c.rect.u0);
    EXPECT_DOUBLE_EQ(image.rect.v0, c.rect.v0);
    EXPECT_DOUBLE_EQ(image.rect.u1, c.rect.u1);
    EXPECT_DOUBLE_EQ(image.rect.v1, c.rect.v1);
  }
}

TEST_F(TmsSourceTest, TransparentAboveTheLowestLevelAndWithoutAncestors) {
  osg::ref_ptr<globe::TmsSource> source = openPyramid("deep_only", 3, 4, true, "google");
  EXPECT_EQ(source->getMinLevel(), 3);
  EXPECT_EQ(source->getMaxLevel(), 4);
  // Levels 0 and 2 lie above the lowest level on disk; pictures are taken from ancestors, not put
  // together from deeper tiles.
  EXPECT_FALSE(source->createImage(TileKey{0, 0, 0}).texture.valid());
  EXPECT_FALSE(source->createImage(TileKey{2, 3, 1}).texture.valid());
  EXPECT_EQ(source->createImage(TileKey{3, 3, 1}).level, 3);
  EXPECT_EQ(source->createImage(TileKey{6, 40, 20}).level, 4);
  // Without any file of the ancestors there is nothing to draw.
  std::filesystem::remove(folder + "/4/10/5.png");
  // 4/10/5 was loaded for 6/40/20 just above and its texture is still cached. createImage resolves
  // the path before it looks in the cache, so a deleted file counts as missing at once.
  std::filesystem::remove(folder + "/3/5/2.png");
  EXPECT_FALSE(source->createImage(TileKey{4, 10, 5}).texture.valid());
  EXPECT_FALSE(source->createImage(TileKey{5, 20, 10}).texture.valid());
  EXPECT_FALSE(source->createImage(TileKey{1, 99, 0}).texture.valid());
}

TEST(TmsSource, JpegPyramidsReadThroughTheSameSource) {
  const std::string folder = globetest::freshFolder("jpeg");
  std::filesystem::create_directories(folder + "/0/1");
  osg::ref_ptr<osg::Image> picture = new osg::Image;
  picture->allocateImage(16, 16, 1, GL_RGB, GL_UNSIGNED_BYTE);
  for (int i = 0; i < 16 * 16; ++i) {
    // Three bytes a texel without padding: 16 * 3 = 48 bytes a row, so the index runs straight
    // through the rows.
    picture->data()[i * 3 + 0] = 200;
    picture->data()[i * 3 + 1] = 100;
    picture->data()[i * 3 + 2] = 50;
  }
  ASSERT_TRUE(osgDB::writeImageFile(*picture, folder + "/0/1/0.jpg"));
  // The descriptor says "JPG" while the file ends in ".jpg"; the two meet because open lowers the
  // extension.
  const std::string xml = globetest::tileMapXml(0, 0, "JPG", 16);
  FILE* file = std::fopen((folder + "/tms.xml").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(xml.data(), 1, xml.size(), file);
  std::fclose(file);
  globe::TmsOptions options;
  options.url = folder + "/tms.xml";
  options.tmsType = "google";
  osg::ref_ptr<globe::TmsSource> source = new globe::TmsSource(options);
  std::string error;
  ASSERT_EQ(source->open(error), 0) << error;
  const globe::TileImage image = source->createImage(TileKey{0, 1, 0});
  ASSERT_TRUE(image.texture.valid());
  // Read directly because texelAt expects four bytes a texel. The picture is one colour, so
  // neither border nor row order matters here, and the tolerance of 4 allows for JPEG's lossy
  // coding.
  const unsigned char* p = image.texture->getImage()->data(8, 8);
  EXPECT_NEAR(p[0], 200, 4);
  EXPECT_NEAR(p[1], 100, 4);
  EXPECT_NEAR(p[2], 50, 4);
  EXPECT_FALSE(source->createImage(TileKey{0, 0, 0}).texture.valid());  // not written
}

TEST(TmsSource, UnreadableDescriptorGivesATransparentSource) {
  globe::TmsOptions options;
  options.url = globetest::freshFolder("no_descriptor") + "/tms.xml";
  osg::ref_ptr<globe::TmsSource> source = new globe::TmsSource(options);
  std::string error;
  EXPECT_EQ(source->open(error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(source->isOpen());
  // After a failed open the source can still be asked; it answers with an empty image before it
  // looks for files.
  EXPECT_FALSE(source->createImage(TileKey{0, 0, 0}).texture.valid());
}

TEST(TmsSource, StoredPathsWithBackslashesAndOtherCase) {
  const std::string url = globetest::writeFreshPyramid("Stored_Case", 0, 0, 4);
  ASSERT_FALSE(url.empty());
  globe::TmsOptions options;
  std::string stored = url.substr(0, url.rfind('/'));
  // Both spellings are 11 characters long. The search from the end finds the pyramid's own folder
  // even if the name also occurs further up the path.
  stored.replace(stored.rfind("Stored_Case"), 11, "stored_case");
  for (char& c : stored)
    if (c == '/') c = '\\';
  // Separators, folder name and file name now all differ from the disk, so open succeeds only if
  // it converts the backslashes and matches names regardless of case.
  options.url = stored + "\\TMS.XML";
  options.tmsType = "google";
  // Takes the place of the descriptor's extension and is lowered in the same way.
  options.format = "PNG";
  osg::ref_ptr<globe::TmsSource> source = new globe::TmsSource(options);
  std::string error;
  ASSERT_EQ(source->open(error), 0) << error;
  const globe::TileImage image = source->createImage(TileKey{0, 1, 0});
  ASSERT_TRUE(image.texture.valid());
  EXPECT_EQ(firstTexel(image), globetest::tileColour(TileKey{0, 1, 0}));
}

}  // namespace
