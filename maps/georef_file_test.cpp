// Reading an image's georeference, and the description of a built map.
#include "maps/georef_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "maps/own_map_builder.h"
#include "maps/own_map_description.h"
#include "maps/own_map_import.h"
#include "maps/testkit/map_test_tree.h"
#include "maps/testkit/own_map_images.h"

namespace {

TEST(GeoreferenceOfAFile, WhichTransformsAreUsable) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    // The six terms are origin x, pixel width, rotation, origin y, rotation, pixel height. Each
    // refused case departs from a usable transform, mostly in a single term.
    GeoTransformTerms terms;
    bool geographic;
    int result;
  } cases[] = {
      {"north-up degrees", {{-10, 40.0 / 4096, 0, 60, 0, -20.0 / 2048}}, true, 0},
      {"no georeference (the identity)", {{0, 1, 0, 0, 0, 1}}, true, -1},
      {"rotated", {{-10, 0.01, 0.001, 60, 0, -0.01}}, true, -1},
      {"sheared", {{-10, 0.01, 0, 60, 0.001, -0.01}}, true, -1},
      {"south up", {{-10, 0.01, 0, 40, 0, 0.01}}, true, -1},
      {"east to west", {{30, -0.01, 0, 60, 0, -0.01}}, true, -1},
      {"pixel width 0", {{-10, 0, 0, 60, 0, -0.01}}, true, -1},
      {"not a number", {{nan, 0.01, 0, 60, 0, -0.01}}, true, -1},
      {"beyond the pole", {{-10, 0.01, 0, 95, 0, -0.01}}, true, -1},
      {"below the south pole", {{-10, 0.01, 0, -80, 0, -0.01}}, true, -1},
      {"metres of a projection", {{500000, 10, 0, 5000000, 0, -10}}, false, -1},
  };
  // The size matters for the southern limit: from -80, 2048 rows of 0.01 degrees end at -100.48,
  // past the pole, although the origin itself is valid.
  for (const Case& c : cases) {
    GeoRectangle rect;
    EXPECT_EQ(geoRectangleFromTransform(c.terms, 4096, 2048, c.geographic, &rect), c.result) << c.what;
  }
  GeoRectangle rect;
  // 190 - 360 = -170, and 1000 pixels of 0.01 degrees put the east edge at -160 and the south edge
  // at 50. The edges must move together with the folded origin.
  ASSERT_EQ(geoRectangleFromTransform({{190, 0.01, 0, 60, 0, -0.01}}, 1000, 1000, true, &rect), 0);
  EXPECT_DOUBLE_EQ(rect.west, -170.0) << "the origin folded into -180 .. 180";
  EXPECT_DOUBLE_EQ(rect.east, -160.0);
  EXPECT_DOUBLE_EQ(rect.south, 50.0);
}

TEST(GeoreferenceOfAFile, FilesWrittenByGdalsTools) {
  TempTree tree;
  const std::string png = tree.path("plain.png");
  ASSERT_TRUE(writeMarkerPicture(png, 1024, 512, 0, 0, 255, 0, 0));
  // The four corner numbers are west, north, east, south, so 1024 by 512 pixels span 40 by 20
  // degrees.
  ASSERT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "-10", "60", "30", "40", png,
                             tree.path("degrees.tif")}));
  // The same picture in a UTM zone: its transform is well formed, but the numbers are metres, so
  // the reference has to rule it out.
  ASSERT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:32632", "-a_ullr", "500000", "5000000", "600000",
                             "4950000", png, tree.path("utm.tif")}));
  // World files: centres of the top-left pixel, half a pixel inside.
  for (const char* name : {"world", "southup", "rotated"}) ASSERT_TRUE(writeMarkerPicture(tree.path(std::string(name) + ".png"), 1024, 512, 0, 0, 1, 1, 1));
  // The order is pixel width, two rotation terms, pixel height, then the centre of the first
  // pixel. Half a pixel is 0.125, so the edges lie at 0.125 - 0.125 = 0 and 49.875 + 0.125 = 50.
  writeWorldFile(tree.path("world.pgw"), 0.25, 0, 0, -0.25, 0.125, 49.875);
  writeWorldFile(tree.path("southup.pgw"), 0.25, 0, 0, 0.25, 0.125, -49.875);
  writeWorldFile(tree.path("rotated.pgw"), 0.25, 0.01, 0.01, -0.25, 0.125, 49.875);
  tree.file("notanimage.tif", "not an image");

  GeoRectangle rect;
  ASSERT_EQ(readGeoTransform(&rect, tree.path("degrees.tif")), 0);
  EXPECT_DOUBLE_EQ(rect.west, -10);
  EXPECT_DOUBLE_EQ(rect.east, 30);
  EXPECT_DOUBLE_EQ(rect.north, 60);
  EXPECT_DOUBLE_EQ(rect.south, 40);
  EXPECT_DOUBLE_EQ(rect.lonPerPixel, 40.0 / 1024);
  EXPECT_DOUBLE_EQ(rect.latPerPixel, -20.0 / 512);
  ASSERT_EQ(readGeoTransform(&rect, tree.path("world.png")), 0) << "a world file without a reference is degrees";
  EXPECT_DOUBLE_EQ(rect.west, 0);
  EXPECT_DOUBLE_EQ(rect.north, 50);
  // 1024 * 0.25 = 256: only the origin is folded into -180 .. 180, and the east edge may lie
  // beyond.
  EXPECT_DOUBLE_EQ(rect.east, 256);
  // These fail at different stages: the projected file at its reference, the two world files at
  // the sign of the height and at the rotation, the plain picture at having no georeference, and
  // the last two at opening.
  for (const char* name : {"utm.tif", "southup.png", "rotated.png", "plain.png", "notanimage.tif", "missing.tif"})
    EXPECT_EQ(readGeoTransform(&rect, tree.path(name)), -1) << name;
}

TEST(OwnMapDescription, ElevenAndSixteenLinesReadBackByTheStore) {
  // Both forms are written and read back, since the simple one has five lines more and sets a
  // further value in the store.
  for (const bool simple : {false, true}) {
    TempTree tree;
    OwnMapDescription d;
    d.name = u"Alpen";
    d.width = 4096;
    d.height = 2048;
    d.simple = simple;
    d.imagePath = u"/src/Alpen.tif";
    d.cachePath = u"/cache/";
    const std::string path = tree.path("Alpen.mvm");
    ASSERT_EQ(writeOwnMapDescription(path, d), 0);
    // The bytes are compared with a description built independently of the writer, so a mistake
    // shared by writer and reader would still show.
    EXPECT_EQ(tree.read("Alpen.mvm"), mvmBytes(ownMapLines(u"Alpen", u"/src/Alpen.tif", u"/cache/", simple)));
    const std::u16string text = ownMapDescriptionText(d);
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), simple ? 16 : 11);

    // The store keeps its layers in global tables. They are emptied first so that the count of 1
    // and index 0 mean this map, and again at the end so that nothing is left for other tests.
    clearMapTables();
    readDescriptionBytes(tree.read("Alpen.mvm"), path);
    ASSERT_EQ(imageLayerCount, 1);
    const MapLayerInfo& m = imageLayers[0];
    EXPECT_EQ(nameOf(m), u"Alpen");
    EXPECT_EQ(m.entry.width, 4096);
    // The level, tile size and mode are not set in d above; they must come out the same for both
    // forms.
    EXPECT_EQ(m.entry.minLevel, 1);
    EXPECT_EQ(m.entry.tileSize, 512);
    EXPECT_EQ(m.entry.mode, 1);
    EXPECT_EQ(m.simple, simple ? 1 : 0);
    EXPECT_DOUBLE_EQ(m.mapMaxLat, simple ? 0.5 : 0.0);
    EXPECT_EQ(std::u16string(m.entry.cachePath), u"/cache/");
    clearMapTables();
  }
}

TEST(OwnMapNames, TitlesNamesAndCacheFolders) {
  // The title runs from after the last slash or backslash to the first dot, so "Alps.2010.tif"
  // gives "Alps". Dots in folder names do not count, and a path ending in a separator has no
  // title.
  struct Title {
    const char16_t* path;
    const char16_t* title;
  } titles[] = {
      {u"C:\\Maps\\Alps.2010.tif", u"Alps"}, {u"/maps/Hike.tif", u"Hike"}, {u"/maps/", u""},
      {u"C:\\Maps\\", u""},                  {u"plain", u"plain"},         {u"/a.b/c", u"c"},
  };
  for (const Title& t : titles) {
    char16_t title[FILE_TITLE_LENGTH + 1];
    fileTitleWithoutExtension(t.path, title, std::size(title));
    EXPECT_EQ(std::u16string(title), t.title) << utf16ToUtf8(t.path);
  }
  // One unit more than the longest title, for the terminating zero; the 200 letters below are cut
  // to fit.
  char16_t title[FILE_TITLE_LENGTH + 1];
  const std::u16string longName(200, u'x');
  fileTitleWithoutExtension((u"/m/" + longName + u".png").c_str(), title, std::size(title));
  EXPECT_EQ(std::u16string(title), longName.substr(0, FILE_TITLE_LENGTH));

  // Separators, the equals sign and control characters become underscores, and leading spaces go.
  // A name is unusable when only dots and spaces are left, as ".." would name a folder;
  // "../../etc" turns into the harmless single name ".._.._etc".
  struct Name {
    const char16_t* typed;
    const char16_t* kept;
    bool usable;
  } names[] = {
      {u"Alpen", u"Alpen", true},        {u"../../etc", u".._.._etc", true}, {u"a/b\\c|d", u"a_b_c_d", true},
      {u"x=y", u"x_y", true},            {u"tab\there", u"tab_here", true},  {u"  lead", u"lead", true},
      {u"..", u"..", false},             {u". . .", u". . .", false},        {u"   ", u"", false},
      {u"", u"", false},
  };
  for (const Name& n : names) {
    // The name is rewritten in place, so each case needs its own writable copy.
    char16_t name[MAP_NAME_UNITS] = {};
    u16copy(name, MAP_NAME_UNITS, n.typed);
    EXPECT_EQ(sanitizeOwnMapName(name), n.usable) << utf16ToUtf8(n.typed);
    EXPECT_EQ(std::u16string(name), n.kept) << utf16ToUtf8(n.typed);
  }

  std::u16string stored;
  EXPECT_TRUE(cachePathForDescription(u"/data/MapCache/", &stored));
  EXPECT_EQ(stored, u"/data/MapCache/");
  // Backslashes become slashes, and the two at the end shrink to one.
  EXPECT_TRUE(cachePathForDescription(u"C:\\Cache\\\\", &stored));
  EXPECT_EQ(stored, u"C:/Cache/");
  // The slash and 257 letters make 258 units, and the closing slash that is added makes 259, the
  // longest form accepted. One letter more is refused.
  EXPECT_TRUE(cachePathForDescription((u"/" + std::u16string(257, u'c')).c_str(), &stored)) << "258 units";
  EXPECT_EQ(stored.size(), 259u);
  EXPECT_FALSE(cachePathForDescription((u"/" + std::u16string(258, u'c')).c_str(), &stored)) << "259 units";
  EXPECT_FALSE(cachePathForDescription(u"/a=b", &stored)) << "an = would end the value";
  // A carriage return would break the line-based description.
  EXPECT_FALSE(cachePathForDescription(u"/a\rb", &stored));
  EXPECT_FALSE(cachePathForDescription(u"", &stored));
}

}  // namespace
