/*
 * Checks what parseTileMap and readTileMap accept, and how they report what they refuse. One
 * literal descriptor is the common base: the first test checks its fields and compares it with the
 * text the pyramid kit generates, and the refusal test damages one fragment of it at a time. The
 * other tests use generated descriptors, unclosed markup and files on disk, and look for words in
 * the message to see that the intended check did the refusing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "globe/testkit/pyramid.h"
#include "globe/tile_map.h"

namespace {

// The descriptor the map layers write for a folder with levels 0 to 2,
// 512-pixel PNG tiles and the unshifted grid, byte for byte.
const char kLevels0To2[] =
    "<?xml version=\"1.0\"?>\n"
    "<tilemap tilemapservice=\"\" version=\"\">\n"
    "    <title>\n"
    "    </title>\n"
    "    <abstract>\n"
    "    </abstract>\n"
    "    <srs>\n"
    "        epsg:4326\n"
    "    </srs>\n"
    "    <boundingbox maxx=\"180.0000000000000000000000000\" maxy=\"90.0000000000000000000000000\" "
    "minx=\"-180.0000000000000000000000000\" miny=\"-90.0000000000000000000000000\">\n"
    "    </boundingbox>\n"
    "    <origin x=\"-180.0000000000000000000000000\" y=\"-90.0000000000000000000000000\">\n"
    "    </origin>\n"
    "    <tileformat extension=\"PNG\" height=\"512\" mime-type=\"\" width=\"512\">\n"
    "    </tileformat>\n"
    "    <tilesets profile=\"global-geodetic\">\n"
    "        <tileset href=\"\" order=\"0\" units-per-pixel=\"0.3515625000000000000000000\">\n"
    "        </tileset>\n"
    "        <tileset href=\"\" order=\"1\" units-per-pixel=\"0.1757812500000000000000000\">\n"
    "        </tileset>\n"
    "        <tileset href=\"\" order=\"2\" units-per-pixel=\"0.0878906250000000000000000\">\n"
    "        </tileset>\n"
    "    </tilesets>\n"
    "</tilemap>\n";

TEST(TileMap, ParsesTheDescriptorTheMapLayersWrite) {
  globe::TileMap map;
  std::string error;
  ASSERT_EQ(globe::parseTileMap(kLevels0To2, map, error), 0) << error;
  // The text stands on an indented line of its own in the descriptor, so this holds only when the
  // white space around it is trimmed.
  EXPECT_EQ(map.srs, "epsg:4326");
  EXPECT_EQ(map.profile, "global-geodetic");
  EXPECT_EQ(map.extension, "PNG");
  EXPECT_EQ(map.tileWidth, 512);
  EXPECT_EQ(map.tileHeight, 512);
  EXPECT_DOUBLE_EQ(map.minX, -180.0);
  EXPECT_DOUBLE_EQ(map.minY, -90.0);
  EXPECT_DOUBLE_EQ(map.maxX, 180.0);
  EXPECT_DOUBLE_EQ(map.maxY, 90.0);
  EXPECT_EQ(map.minLevel, 0);
  EXPECT_EQ(map.maxLevel, 2);
  ASSERT_EQ(map.tileSets.size(), 3u);
  // Degrees per pixel: 180 / 512 = 0.3515625 at order 0, halved with each further order.
  const double resolutions[] = {0.3515625, 0.17578125, 0.087890625};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(map.tileSets[i].order, i);
    EXPECT_DOUBLE_EQ(map.tileSets[i].unitsPerPixel, resolutions[i]);
  }
  // The test pyramids carry the same descriptor.
  EXPECT_EQ(globetest::tileMapXml(0, 2, "PNG", 512), kLevels0To2);
}

TEST(TileMap, LevelsComeFromTheTilesetOrders) {
  struct Case {
    int minLevel, maxLevel;
  } cases[] = {{3, 5}, {0, 0}, {19, 19}, {-1, -1}};
  for (const Case& c : cases) {
    globe::TileMap map;
    std::string error;
    ASSERT_EQ(globe::parseTileMap(globetest::tileMapXml(c.minLevel, c.maxLevel, "jpg", 256), map, error), 0)
        << error;
    EXPECT_EQ(map.minLevel, c.minLevel);
    EXPECT_EQ(map.maxLevel, c.maxLevel);
    EXPECT_EQ(map.extension, "jpg");
    EXPECT_EQ(map.tileWidth, 256);
    // Orders 3 to 5 make 5 - 3 + 1 = 3 tilesets. The pair of -1 stands for no tilesets and needs
    // its own branch, as the formula would give 1 for it.
    EXPECT_EQ(map.tileSets.size(), c.minLevel < 0 ? 0u : std::size_t(c.maxLevel - c.minLevel + 1));
  }
  globe::TileMap map;
  std::string error;
  ASSERT_EQ(globe::parseTileMap(globetest::tileMapXml(3, 5, "PNG", 512), map, error), 0);
  // Tilesets are indexed by their place in the file, not by level: index 0 holds order 3 (divided
  // by 2^3) and index 2 order 5 (divided by 2^5).
  EXPECT_DOUBLE_EQ(map.tileSets[0].unitsPerPixel, 0.3515625 / 8);
  EXPECT_DOUBLE_EQ(map.tileSets[2].unitsPerPixel, 0.3515625 / 32);
}

// Changes the first occurrence only. A fragment that is not found is reported by name, which the
// later mismatch in the parse result would not show.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(TileMap, RefusesDescriptorsItCannotDraw) {
  const std::string good = kLevels0To2;
  // Order 19 parses in the test above and 20 is refused here, so the pair pins the highest level.
  // The padding of the last entry is as long as the limit by itself, so the whole text exceeds it.
  const std::string cases[] = {
      "",
      "not xml at all",
      "<tilemap><tileformat extension=\"png\" width=\"512\" height=\"512\">",
      "<maptile/>",
      replaced(good, "<tileformat extension=\"PNG\"", "<tileformat"),
      replaced(good, "height=\"512\"", "height=\"0\""),
      replaced(good, "width=\"512\"", "width=\"100000\""),
      replaced(good, "width=\"512\"", "width=\"5x\""),
      replaced(good, "extension=\"PNG\"", "extension=\"../../etc\""),
      replaced(good, "extension=\"PNG\"", "extension=\"\""),
      replaced(good, "order=\"1\"", "order=\"20\""),
      replaced(good, "order=\"1\"", "order=\"-1\""),
      replaced(good, "order=\"1\"", "order=\"one\""),
      replaced(good, "order=\"1\" ", ""),
      replaced(good, "units-per-pixel=\"0.1757812500000000000000000\"", "units-per-pixel=\"fine\""),
      replaced(good, "epsg:4326", "epsg:3857"),
      replaced(good, "global-geodetic", "global-mercator"),
      replaced(good, "miny=\"-90.0000000000000000000000000\"", "miny=\"south\""),
      good + std::string(globe::kMaxTileMapBytes, ' '),
  };
  for (const std::string& text : cases) {
    globe::TileMap map;
    // A marker that has to survive: a refused parse must not have written the caller's extension.
    map.extension = "untouched";
    std::string error;
    EXPECT_EQ(globe::parseTileMap(text, map, error), -1) << text.substr(0, 400);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(map.extension, "untouched");
  }
}

TEST(TileMap, HostileDescriptorsAreRefusedBeforeTinyXmlReadsThem) {
  // Ends in a UTF-8 lead byte: TinyXML alone reads past the buffer.
  const std::string file = globetest::freshFolder("hostile") + "/tms.xml";
  // The count of 16 takes in the closing 0xD3, which announces a two-byte character that never
  // comes. The temporary stream closes at the end of this statement, so the bytes are written out
  // before the read.
  std::ofstream(file, std::ios::binary) << std::string("\n<lemap   >\n000\xD3", 16);
  globe::TileMap map;
  std::string error;
  EXPECT_EQ(globe::readTileMap(file, map, error), -1);
  EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
  EXPECT_NE(error.find(file), std::string::npos) << error;
  // 37,500 nested elements, 110 KB: TinyXML alone overflows its stack.
  std::string deep;
  // At 37500 * 3 = 112500 bytes the text stays below kMaxTileMapBytes (1048576), so the nesting
  // check, not the size limit, has to refuse it.
  for (int i = 0; i < 37500; ++i) deep += "<a>";
  error.clear();
  EXPECT_EQ(globe::parseTileMap(deep, map, error), -1);
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

TEST(TileMap, MissingOrHugeFilesAreReported) {
  globe::TileMap map;
  std::string error;
  EXPECT_EQ(globe::readTileMap("/nonexistent/folder/tms.xml", map, error), -1);
  EXPECT_NE(error.find("/nonexistent/folder/tms.xml"), std::string::npos);
  // A sparse file far beyond any descriptor is refused before it is read.
  const std::string huge = globetest::freshFolder("huge") + "/tms.xml";
  { std::ofstream create(huge); }
  // 2^34 bytes are 16 GiB; the cast is needed because 1 << 34 does not fit an int. resize_file
  // works on an existing file, hence the empty one created and closed first.
  std::filesystem::resize_file(huge, std::uintmax_t(1) << 34);
  error.clear();
  EXPECT_EQ(globe::readTileMap(huge, map, error), -1);
  EXPECT_NE(error.find("too large"), std::string::npos);
}

}  // namespace
