// Building own maps end to end: the questions asked, the files written and
// what stays of an old map of the same name.
#include <gtest/gtest.h>

#include "gui/message_box.h"
#include "maps/map_folders.h"
#include "maps/testkit/own_map_fixture.h"
#include "panels/value_text.h"
#include "maps/tile_pyramid_files.h"
#include "platform/atomic_file.h"

namespace {

// Adds to OwnMapKit the source pictures and the old map "Alt" that the tests build over. Answers
// and editor steps are scripted before build() is called, since the build asks while it runs.
class OwnMapBuild : public OwnMapKit {
 protected:
  // The European GeoTIFF: 4096 x 2048 pixels over 10 W - 30 E, 60 N - 40 N,
  // black but for one marker pixel at (2005, 1005).
  std::string europeanGeoTiff() {
    const std::string png = tree.path("europe.png"), tif = tree.path("europe.tif");
    EXPECT_TRUE(writeMarkerPicture(png, 4096, 2048, 2005, 1005, 0xF0, 0x20, 0x10));
    EXPECT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "-10", "60", "30", "40", png, tif}));
    return tif;
  }
  std::string picture(const std::string& name, int width, int height) {
    EXPECT_TRUE(writePicture(tree.path(name), width, height));
    return tree.path(name);
  }
  // An old own map "Alt" in the cache: a partial pyramid and its description.
  void oldMap(const std::string& cacheFolder = "cache") {
    tree.file(cacheFolder + "/Alt/5/5/5.png");
    tree.file(cacheFolder + "/Alt/tms.xml", "<tilemap/>");
    // The description records the cache folder, so the old tiles can lie elsewhere than in the
    // folder a test builds into, as they do with "other".
    tree.file("data/OwnMaps/Alt.mvm",
              mvmBytes(ownMapLines(u"Alt", u"/old.tif", utf8ToUtf16(tree.path(cacheFolder)) + u"/", false)));
  }
  // Looks inside the description as well: a new build writes its own Alt.mvm under the same name,
  // so the file's existence proves nothing, but old.tif in it does. The text is searched for as
  // UTF-16LE bytes.
  bool oldMapKept(const std::string& cacheFolder = "cache") const {
    return tree.exists(cacheFolder + "/Alt/5/5/5.png") && tree.exists("data/OwnMaps/Alt.mvm") &&
           tree.read("data/OwnMaps/Alt.mvm").find(utf16leBytes(u"old.tif")) != std::string::npos;
  }
  // Matches the simple mode of placeImage: width 1, height h / w and a positive step in both
  // directions. 1024 x 512 gives a north edge of 0.5.
  static GeoRectangle simpleRect(int w, int h) { return GeoRectangle{0, double(h) / w, 1, 0, 1.0 / w, 1.0 / w}; }
};

TEST_F(OwnMapBuild, TheEuropeanGeoTiffGivesExactlyTheTilesOfItsRanges) {
  const std::string tif = europeanGeoTiff();
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);  // use the file's coordinates
  ASSERT_EQ(build(u"Europa", tif), 0);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_TRUE(askedDialogs()[0].text == uiText(371));
  // 89 is the Yes and No question with the information flag, USE_FILE_FLAGS in the builder.
  EXPECT_EQ(askedDialogs()[0].flags, 89);
  EXPECT_EQ(filesBelow("cache/Europa"), planFiles(GeoRectangle{-10, 60, 30, 40, 40.0 / 4096, -20.0 / 2048}));
  // The marker as the hand computation of the pyramid tests places it.
  std::vector<std::uint8_t> tile(TILE_BYTES);
  // The tile lies inside the image, so it is opaque, which the PNG keeps as
  // three bytes a pixel.
  ASSERT_EQ(readTileFile(tree.path("cache/Europa/6/67/14.png"), tile.data()), 3);
  // Pixel 2005 starts at -10 + 2005 x 40 / 4096 = 9.580 E, pixel 1005 at 60 - 1005 x 20 / 2048 =
  // 50.186 N. Level 6 tiles of 2.8125 degrees put that at column 67.40625 and row 14.15625,
  // counted from 180 W and 90 N. The fractions times 512 are 208 and 80.
  const std::uint8_t* marker = &tile[(80 * 512 + 208) * 3];
  // The buffer holds the colour bytes in reverse order, so F0 20 10 comes back as 10 20 F0.
  EXPECT_EQ(std::vector<int>(marker, marker + 3), (std::vector<int>{0x10, 0x20, 0xF0}));
  std::string programDescriptor;
  ASSERT_EQ(readWholeFile(std::string(MAREVIA_STAGE_DIR) + "/tms.xml", programDescriptor), 0);
  EXPECT_EQ(tree.read("cache/Europa/tms.xml"), programDescriptor);
  std::vector<std::u16string> lines = ownMapLines(u"Europa", utf8ToUtf16(tif), cache() + u"/", false);
  EXPECT_EQ(tree.read("data/OwnMaps/Europa.mvm"), mvmBytes(lines));
  EXPECT_EQ(shell.nesting, 0);
}

TEST_F(OwnMapBuild, TheSimpleModePutsTheImageOnTheUnitRectangle) {
  ownMapImportSimple = 1;
  // A mark to find again: a build that wrote its extent into the project would overwrite the 7.
  projectHeader.ownMapExtent[0] = 7;  // the project stays as it was
  ASSERT_EQ(build(u"Plan", picture("plan.png", 1024, 512)), 0);
  EXPECT_TRUE(askedDialogs().empty());
  EXPECT_EQ(filesBelow("cache/Plan"), planFiles(simpleRect(1024, 512)));
  // Level 9 tiles are 360 / 1024 = 0.3515625 degrees wide. Longitude 0 is 180 / 0.3515625 = 512
  // columns in, and the top edge at 0.5 N is 89.5 / 0.3515625 = 254.6 rows down, hence 512/254.
  EXPECT_TRUE(tree.exists("cache/Plan/9/512/254.png"));
  EXPECT_EQ(tree.read("data/OwnMaps/Plan.mvm"),
            mvmBytes({u"ImageLayer", u"Name=Plan", u"Width=1024", u"Height=512", u"minLevel=1", u"maxLevel=0",
                      u"TileSize=512", u"Format=PNG", u"Mode=1", u"Simple=1", u"MapMinLon=0.000000",
                      u"MapMaxLon=1.000000", u"MapMinLat=0.000000", u"MapMaxLat=0.500000",
                      u"Filename=" + utf8ToUtf16(tree.path("plan.png")), u"CachePath=" + cache() + u"/"}));
  EXPECT_EQ(projectHeader.ownMapExtent[0], 7);
  // The project header is global, so the mark is taken out again for the tests that follow.
  projectHeader.ownMapExtent[0] = 0;
}

TEST_F(OwnMapBuild, AnOldMapOfTheNameGoesOnlyOnceTheNewOneCanBeBuilt) {
  enum Image { GOOD, NOT_AN_IMAGE, NEEDS_THE_EDITOR };
  struct Case {
    const char* what;
    int answer;
    Image image;
    bool foreignFile;
    // result is what the build returns, kept whether the old tiles and description survive. The
    // two go together: the old map is gone just in the case that succeeds.
    int result;
    bool kept;
  } cases[] = {
      {"No", MESSAGE_SECOND_BUTTON, GOOD, false, -1, true},
      {"Yes", MESSAGE_FIRST_BUTTON, GOOD, false, 0, false},
      {"Yes, but the image does not load", MESSAGE_FIRST_BUTTON, NOT_AN_IMAGE, false, -1, true},
      {"Yes, but the editor is cancelled", MESSAGE_FIRST_BUTTON, NEEDS_THE_EDITOR, false, -1, true},
      {"Yes, but the folder holds more than tiles", MESSAGE_FIRST_BUTTON, GOOD, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearDialogScript();
    // Puts each case back to the same start, since the Yes case replaces the old map.
    std::filesystem::remove_all(tree.path("cache"));
    std::filesystem::remove_all(tree.path("data"));
    oldMap();
    if (c.foreignFile) tree.file("cache/Alt/notes.txt");
    // The simple mode places an image without the editor. The editor case turns it off, and its
    // plain picture has no coordinates to offer instead.
    ownMapImportSimple = c.image == NEEDS_THE_EDITOR ? 0 : 1;
    tree.file("text.png", "no picture");
    const std::string image = c.image == NOT_AN_IMAGE ? tree.path("text.png") : picture("alt.png", 1024, 512);
    scriptMessageAnswer(c.answer);
    // The failed load shows a message of its own, which needs a second answer.
    if (c.image == NOT_AN_IMAGE) scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    script({});
    if (c.image == NEEDS_THE_EDITOR) script({[&] {
      EXPECT_TRUE(editorShown());
      // Control 101 cancels the editor; control 100 in later tests accepts its fields.
      clickControl(101);
    }});
    EXPECT_EQ(build(u"Alt", image), c.result);
    EXPECT_TRUE(scriptDone());
    EXPECT_TRUE(askedTexts().at(0) == uiText(373));
    EXPECT_EQ(askedDialogs().at(0).flags, 90);
    if (c.image == NOT_AN_IMAGE) {
      EXPECT_TRUE(askedTexts().at(1) == uiText(31));
    }
    EXPECT_EQ(oldMapKept(), c.kept);
    if (c.result == 0) {
      EXPECT_EQ(filesBelow("cache/Alt"), planFiles(simpleRect(1024, 512)));
    }
    if (c.foreignFile) {
      EXPECT_EQ(askedDialogs().size(), 1u) << "nothing after the refusal";
    }
  }
}

TEST_F(OwnMapBuild, AnOwnMapOfTheNameInAnotherCacheFolderIsAskedAboutToo) {
  for (const int answer : {MESSAGE_SECOND_BUTTON, MESSAGE_FIRST_BUTTON}) {
    clearDialogScript();
    std::filesystem::remove_all(tree.path("cache"));
    std::filesystem::remove_all(tree.path("data"));
    // The old tiles lie in "other" while the build goes to "cache", so the old map has to be found
    // through its description.
    oldMap("other");
    ownMapImportSimple = 1;
    scriptMessageAnswer(answer);
    EXPECT_EQ(build(u"Alt", picture("alt.png", 1024, 512)), answer == MESSAGE_FIRST_BUTTON ? 0 : -1);
    ASSERT_EQ(askedTexts().size(), 1u);
    EXPECT_TRUE(askedTexts()[0] == uiText(373));
    if (answer == MESSAGE_SECOND_BUTTON) {
      EXPECT_TRUE(oldMapKept("other"));
      EXPECT_FALSE(tree.exists("cache/Alt"));
    } else {
      EXPECT_FALSE(tree.exists("other/Alt")) << "that map's tiles went with its description";
      EXPECT_NE(tree.read("data/OwnMaps/Alt.mvm").find(utf16leBytes(cache())), std::string::npos);
    }
  }
}

TEST_F(OwnMapBuild, FailuresAreReportedAndGiveMinusOne) {
  tree.file("text.png", "no picture");
  const std::string world = tree.path("world.tif");
  ASSERT_TRUE(writePicture(tree.path("world.png"), 1024, 512));
  ASSERT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "-180", "90", "180", "-90",
                             tree.path("world.png"), world}));
  // 1 + 258 = 259 units, one more than the builder accepts for a folder.
  const std::u16string longCache = u"/" + std::u16string(258, u'c');
  struct Case {
    const char* what;
    std::u16string cacheFolder;
    std::string image;
    // One answer for each message in texts, one-button messages included. The world picture is
    // just large enough to load, so it gets as far as the question (371) before the plan finds it
    // too small (36).
    std::vector<int> answers;
    std::vector<int> texts;
  } cases[] = {
      {"not an image", cache(), tree.path("text.png"), {1}, {31}},
      {"too small", cache(), picture("small.png", 1000, 500), {1}, {36}},
      {"a whole world of 1024 x 512", cache(), world, {1, 1}, {371, 36}},
      {"a cache folder the description cannot hold", longCache, picture("ok.png", 1024, 512), {1}, {37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearDialogScript();
    for (const int a : c.answers) scriptMessageAnswer(a);
    // Called directly and not through build(), because the cache folder differs between the cases.
    EXPECT_EQ(buildOwnMapTiles(c.cacheFolder.c_str(), utf8ToUtf16(c.image).c_str(), u"Karte", WIDTH, HEIGHT), -1);
    std::vector<std::u16string> expected;
    for (const int t : c.texts) expected.push_back(uiText(t));
    EXPECT_TRUE(askedTexts() == expected);
    EXPECT_FALSE(tree.exists("data/OwnMaps/Karte.mvm"));
    EXPECT_TRUE(filesBelow("cache/Karte").empty());
  }
}

TEST_F(OwnMapBuild, HostileNamesTouchNothingOutsideTheCache) {
  ownMapImportSimple = 1;
  const std::string image = picture("p.png", 1024, 512);
  // Names with separators or control characters, names of dots alone and the empty one. The name
  // is tested before an old map is looked for or the image is loaded, so text 372 is the single
  // message.
  for (const char16_t* name : {u"../outside", u"a/b", u"..", u".", u"x\\y", u"", u"tab\tname"}) {
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    EXPECT_EQ(build(name, image), -1) << utf16ToUtf8(name);
    EXPECT_TRUE(askedTexts() == std::vector<std::u16string>{uiText(372)}) << utf16ToUtf8(name);
  }
  EXPECT_FALSE(tree.exists("outside"));
  EXPECT_TRUE(filesBelow("cache").empty());
  EXPECT_TRUE(filesBelow("data").empty());
}

TEST_F(OwnMapBuild, ImagesWithoutAUsableGeoreferenceOpenTheEditor) {
  const std::string png = picture("plain.png", 1024, 512);
  // EPSG:32632 is a projected system in metres, so these corners are not longitudes and latitudes.
  ASSERT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:32632", "-a_ullr", "500000", "5000000", "600000",
                             "4950000", png, tree.path("utm.tif")}));
  for (const char* name : {"southup", "rotated"}) picture(std::string(name) + ".png", 1024, 512);
  // The positive fourth value makes the rows run northwards. The next file has the usual negative
  // one, but 0.01 in both rotation terms.
  writeWorldFile(tree.path("southup.pgw"), 0.25, 0, 0, 0.25, 0.125, -49.875);
  writeWorldFile(tree.path("rotated.pgw"), 0.25, 0.01, 0.01, -0.25, 0.125, 49.875);
  for (const char* name : {"utm.tif", "southup.png", "rotated.png", "plain.png"}) {
    SCOPED_TRACE(name);
    clearDialogScript();
    script({[&] {
      EXPECT_TRUE(editorShown());
      // The start rectangle of a 2:1 image: 90 W to 90 E, 45 N to 45 S.
      char16_t west[32];
      formatLongitude(west, 32, -90.0);
      EXPECT_TRUE(fieldText(103) == west);
      clickControl(101);
    }});
    EXPECT_EQ(build(u"Karte", tree.path(name)), -1);
    EXPECT_TRUE(scriptDone());
    EXPECT_TRUE(askedDialogs().empty()) << "no question about the file's coordinates";
    EXPECT_FALSE(tree.exists("cache/Karte"));
  }
}

TEST_F(OwnMapBuild, NoToTheFilesCoordinatesStartsTheEditorFromThem) {
  const std::string tif = tree.path("e.tif");
  ASSERT_TRUE(writePicture(tree.path("e.png"), 1024, 512));
  ASSERT_TRUE(gdalTranslate({"-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "-10", "60", "30", "40",
                             tree.path("e.png"), tif}));
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);
  script({[&] {
    ASSERT_TRUE(editorShown());
    char16_t text[32];
    formatLongitude(text, 32, -10.0);
    EXPECT_TRUE(fieldText(103) == text);
    formatLatitude(text, 32, 40.0);
    // Fields 103 and 106 show the file's west and south edges, and not the start rectangle an
    // image without coordinates would get.
    EXPECT_TRUE(fieldText(106) == text);
    clickControl(100);
  }});
  ASSERT_EQ(build(u"E", tif), 0);
  // Accepting the unchanged fields must give back the file's own rectangle, with steps of 40 /
  // 1024 and -20 / 512, both 0.0390625 in size.
  EXPECT_EQ(filesBelow("cache/E"), planFiles(GeoRectangle{-10, 60, 30, 40, 40.0 / 1024, -20.0 / 512}));
}

}  // namespace

namespace {

TEST_F(OwnMapBuild, OnGraphicsCardsOfClassTwoEveryLevelGetsARingOfEmptyTiles) {
  graphicsCardClass = 2;
  ownMapImportSimple = 1;
  ASSERT_EQ(build(u"Ring", picture("ring.png", 1024, 512)), 0);
  std::string nullTile;
  ASSERT_EQ(readWholeFile(std::string(MAREVIA_STAGE_DIR) + "/nulltile.png", nullTile), 0);
  // Filled with 0xAB first, so the zeros counted below must have been written by readTileFile.
  std::vector<std::uint8_t> pixels(TILE_BYTES, 0xAB);
  ASSERT_EQ(readTileFile(std::string(MAREVIA_STAGE_DIR) + "/nulltile.png", pixels.data()), 4);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(TILE_BYTES)) << "transparent black";
  // Level 9's range is columns 512-514 and rows 254-256: the ring runs
  // around it, one tile wide.
  for (const char* ring : {"9/511/253.png", "9/515/253.png", "9/511/257.png", "9/515/257.png", "9/511/255.png",
                           "9/515/255.png", "9/513/253.png", "9/513/257.png"})
    EXPECT_EQ(tree.read(std::string("cache/Ring/") + ring), nullTile) << ring;
  // Column 516 is two past the range's last column, 514, so the ring has no second layer.
  EXPECT_FALSE(tree.exists("cache/Ring/9/516/255.png"));
  graphicsCardClass = 0;
}

}  // namespace

namespace {

TEST_F(OwnMapBuild, ARectangleTypedBackwardsIsRefusedBeforeTheOldMapGoes) {
  oldMap();
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);  // replace the old map
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);  // Ok to text 37
  script({[&] { typeInto(104, u"100 W"); },  // east now west of the west edge (90 W)
          [&] { clickControl(100); }});
  // The rectangle is tested after the editor closes but before the old map is removed, so Alt
  // stays although its replacement was agreed to.
  EXPECT_EQ(build(u"Alt", picture("alt.png", 1024, 512)), -1);
  EXPECT_TRUE(askedTexts() == (std::vector<std::u16string>{uiText(373), uiText(37)}));
  EXPECT_TRUE(oldMapKept());
  EXPECT_FALSE(tree.exists("cache/Alt/9"));
}

}  // namespace
