/*
 * Tests the tile map descriptors, the registry lookup of map folders and the building of the
 * globe's image layers. The descriptor tests work through the globals tileMapPath, tileFormat,
 * tileLevelMin and tileLevelMax, so the path has to name the folder for the scan and then the file
 * for the write. The layer tests start from a registry file and level folders on disk, call
 * buildMapLayers and compare the map, the layer globals and what a recording host was told. Those
 * globals outlive a test, so the fixtures clear the registry list and remove the layers when a
 * test ends.
 */
#include "view/map_layers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "globe/testkit/pyramid.h"
#include "platform/atomic_file.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "view/tile_map_xml.h"

namespace {

using namespace MRV;
namespace fs = std::filesystem;

// A failed read is reported with the file's name but does not stop the test; the caller's
// comparison still runs.
std::string golden(const std::string& name) {
  std::string bytes;
  EXPECT_EQ(readWholeFile(std::string(MAREVIA_SOURCE_DIR) + "/view/testdata/" + name, bytes), 0) << name;
  return bytes;
}

// The read's result is not checked, so a missing file shows up only when the caller compares the
// text.
std::string fileText(const std::string& path) {
  std::string bytes;
  readWholeFile(path, bytes);
  return bytes;
}

// Makes empty folders named by level, with no tiles inside; the scan takes its range from the
// folder names alone. Missing parent folders are made too.
void makeLevels(const std::string& folder, std::initializer_list<int> levels) {
  for (int level : levels) fs::create_directories(folder + "/" + std::to_string(level));
}

TEST(TileMapXml, MatchesGoldenFiles) {
  struct Case {
    int tileSize;
    const char* format;
    // -1 for both means no levels, the pair scanTileLevels leaves for an empty folder.
    int levelMin, levelMax;
    bool shifted;
    const char* file;
  } cases[] = {
      {512, "JPG", 0, 2, false, "tms_jpg512_levels0-2.xml"},
      {256, "PNG", 3, 5, false, "tms_png256_levels3-5.xml"},
      {512, "JPG", 0, 2, true, "tms_jpg512_levels0-2_shifted.xml"},
      {512, "PNG", -1, -1, false, "tms_png512_nolevels.xml"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tileMapXmlText(c.tileSize, c.format, c.levelMin, c.levelMax, c.shifted), golden(c.file)) << c.file;
}

// Setting 0 leaves the choice to the renderer class, and of classes 1 to 3 only class 2 gets the
// shifted grid. Setting 1 keeps the grid unshifted even for class 2. Setting 2 shifts it for class
// 1, and so does the out-of-range -5 for class 3.
TEST(TileMapXml, GridShiftSetting) {
  struct Case {
    int setting, rendererClass;
    bool shifted;
  } cases[] = {{0, 2, true}, {0, 1, false}, {0, 3, false}, {1, 2, false}, {1, 1, false}, {2, 1, true}, {-5, 3, true}};
  for (const Case& c : cases)
    EXPECT_EQ(tileGridShifted(c.setting, c.rendererClass), c.shifted) << c.setting << " " << c.rendererClass;
}

TEST(TileMapXml, WritesScannedLevelsOfAFolder) {
  const std::string folder = globetest::freshFolder("scan35");
  makeLevels(folder, {3, 4, 5});
  // The scan reads the folder named by this global and leaves its result in tileLevelMin and
  // tileLevelMax.
  tileMapPath = folder;
  scanTileLevels();
  EXPECT_EQ(tileLevelMin, 3);
  EXPECT_EQ(tileLevelMax, 5);
  // The same global now names the file to write. It can change only after the scan, which needed
  // the folder.
  tileMapPath = folder + "/tms.xml";
  tileFormat = "PNG";
  // Only the tile size and the shift are arguments; the path, format and levels come from the
  // globals, so the golden text matches only if the scanned 3 to 5 got through.
  ASSERT_EQ(writeTileMapXml(256, false), 0);
  EXPECT_EQ(fileText(tileMapPath), golden("tms_png256_levels3-5.xml"));

  const std::string empty = globetest::freshFolder("scanNone");
  tileMapPath = empty;
  scanTileLevels();
  // The globals still held 3 and 5 from the folder before, so this also shows that an empty folder
  // does not inherit an old range.
  EXPECT_EQ(tileLevelMin, -1);
  EXPECT_EQ(tileLevelMax, -1);
}

// A descriptor that already says the same is not written again (the staged
// map is shared by every program reading it); a different one is replaced.
TEST(TileMapXml, SameDescriptorIsLeftAlone) {
  const std::string folder = globetest::freshFolder("scanSame");
  makeLevels(folder, {0, 1});
  tileMapPath = folder;
  scanTileLevels();
  tileMapPath = folder + "/tms.xml";
  tileFormat = "JPG";
  ASSERT_EQ(writeTileMapXml(512, false), 0);
  const auto written = std::filesystem::last_write_time(tileMapPath);
  // An hour back makes a rewrite visible even where the file system keeps coarse times; two writes
  // in quick succession could otherwise carry the same time.
  std::filesystem::last_write_time(tileMapPath, written - std::chrono::hours(1));
  // Read back rather than computed, since the file system may round the time it stores.
  const auto aged = std::filesystem::last_write_time(tileMapPath);
  ASSERT_EQ(writeTileMapXml(512, false), 0);
  EXPECT_TRUE(std::filesystem::last_write_time(tileMapPath) == aged);
  // The staged description names the format "jpg", a new project "JPG".
  tileFormat = "jpg";
  // The format differs only in case, which counts as the same descriptor, so the aged time has to
  // survive.
  ASSERT_EQ(writeTileMapXml(512, false), 0);
  EXPECT_TRUE(std::filesystem::last_write_time(tileMapPath) == aged);
  // The tile size goes from 512 to 256, a real difference, so the file is replaced and loses its
  // aged time.
  ASSERT_EQ(writeTileMapXml(256, false), 0);
  EXPECT_FALSE(std::filesystem::last_write_time(tileMapPath) == aged);
  EXPECT_NE(fileText(tileMapPath).find("width=\"256\""), std::string::npos);
}

// Folders cannot be created under /proc, whatever rights the test runs with, so the write is
// certain to fail.
TEST(TileMapXml, UnwritableDescriptorIsReported) {
  tileMapPath = "/proc/no-such-folder/tms.xml";
  tileFormat = "PNG";
  // Set by hand because nothing is scanned here; the globals would otherwise hold whatever the
  // test before left.
  tileLevelMin = tileLevelMax = 0;
  EXPECT_EQ(writeTileMapXml(512, false), -1);
}

// A registry of its own for every test, holding the maps given.
class RegistryTest : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests do not share registry files. The registry
  // file itself does not exist until registerMaps writes it.
  void SetUp() override {
    root_ = globetest::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    registry_ = root_ + "/registry.ini";
    setRegistryFiles({registry_});
  }
  // Empties the list again, so that the next test cannot look into this test's registry.
  void TearDown() override { setRegistryFiles({}); }
  // Opening the stream truncates the file, so a call replaces all maps registered before, and an
  // empty string leaves none. The temporary stream closes at the end of the statement, which puts
  // the text on disk before a lookup reads it.
  void registerMaps(const std::string& sections) {
    std::ofstream(registry_) << sections;
  }
  // Gives the section header only; the map's values have to follow it directly in the text. The
  // doubled backslashes are single ones in the file.
  std::string mapKey(const std::string& name) {
    return "[" + std::string(MAREVIA_REGISTRY_KEY) + "\\Kartorium\\" + name + "]\n";
  }
  std::string root_, registry_;
};

using FindMapFolder = RegistryTest;

TEST_F(FindMapFolder, GivesTheFolderAboveTheMap) {
  registerMaps(mapKey("Slash") + "MapDir=/maps/store/Slash/\n" + mapKey("NoSlash") + "MapDir=/maps/store/NoSlash\n" +
               mapKey("Back") + "MapDir=C:\\Maps\\Back\\\n" + mapKey("Bare") + "MapDir=Bare\n" + mapKey("Empty") +
               "MapDir=\n" + mapKey("NoValue") + "Other=/x/\n" + mapKey("Long") + "MapDir=/" +
               std::string(600, 'a') + "/Long/\n");
  struct Case {
    const char16_t* name;
    int result;
    const char* folder;
  } cases[] = {
      {u"Slash", 0, "/maps/store/"},  {u"NoSlash", 0, "/maps/store/"}, {u"Back", 0, "C:/Maps/"},
      {u"Bare", -1, ""},              {u"Empty", -1, ""},              {u"NoValue", -1, ""},
      {u"Missing", -1, ""},           {u"Long", -1, ""},               {u"../Slash", -1, ""},
      {u"..", -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findMapFolder(c.name), c.result) << utf16ToUtf8(c.name);
    // Checked after failures too: Bare comes right after Back, so a buffer left uncleared would
    // still show C:/Maps/.
    EXPECT_EQ(utf16ToUtf8(mapFolderBuffer), c.folder) << utf16ToUtf8(c.name);
  }
}

// Records what the layers drive in the view.
class RecordingHost : public MapLayerHost {
 public:
  RecordingHost() : map(new globe::Map) {}
  globe::Map* getMap() override { return map.get(); }
  int getRendererClass() const override { return rendererClass; }
  void setBoundariesLayer(int slot) override { boundaries = slot; }
  void setCityNamesLayer(int slot) override { cityNames = slot; }
  void setCityLightsLayer(int slot) override { cityLights = slot; }
  void setWaterHighlight(float s, float sp) override {
    shininess = s;
    specular = sp;
  }
  void setNormalMapLayer(globe::ImageLayer* layer) override { normalMap = layer; }
  void setCitiesBoundariesLightsLayer(globe::ImageLayer* layer) override { maskLayer = layer; }
  void clearPostDrawCallbacks() override { ++postDrawClears; }

  osg::ref_ptr<globe::Map> map;
  // Class 1 gives an unshifted grid when the setting is 0, as it is in zeroed preferences.
  int rendererClass = 1;
  // No case expects -1 here or in the two floats below, so a setter that was not called shows up.
  int boundaries = -1, cityNames = -1, cityLights = -1;
  float shininess = -1, specular = -1;
  // A marker that is never dereferenced. It differs from null, so a test can tell a call with null
  // from no call at all.
  globe::ImageLayer* normalMap = reinterpret_cast<globe::ImageLayer*>(1);
  globe::ImageLayer* maskLayer = nullptr;
  int postDrawClears = 0;
};

void setName(char16_t* field, std::size_t units, const std::string& text) {
  // Clears the whole field, counted in bytes, so that a shorter or empty name leaves no letters of
  // an earlier one; CaseTable refills the same entries for each case.
  std::memset(field, 0, units * sizeof(char16_t));
  utf8ToUtf16Buffer(text.c_str(), field, units);
}

// Gives each test a project whose entry 0 is the base map. Entries 1 to 3 are for extra maps, and
// buildMapLayers itself fills entry 4 with the mask map CBLM. Base and CBLM are found through the
// registry, the extras through the folder in their own entry.
class BuildMapLayers : public RegistryTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets root_ and registry_, which the lines below build on.
    RegistryTest::SetUp();
    const std::string maps = root_ + "/maps/";
    const std::string own = root_ + "/own/";
    makeLevels(maps + "Base", {0, 1, 2});
    makeLevels(maps + "CBLM", {0, 1});
    for (const char* name : {"ExtraA", "ExtraB", "ExtraC"}) makeLevels(own + name, {0});
    registerMaps(mapKey("Base") + "MapDir=" + maps + "Base/\n" + mapKey("CBLM") + "MapDir=" + maps + "CBLM\n");
    project_ = std::make_unique<ProjectHeader>();
    // With all bytes zero the names are empty and the display switches off, so a test sets only
    // what it is about.
    std::memset(project_.get(), 0, sizeof(ProjectHeader));
    preferences_ = std::make_unique<Preferences>();
    std::memset(preferences_.get(), 0, sizeof(Preferences));
    MapLayerEntry& base = project_->mapLayers[0];
    setName(base.name, 32, "Base");
    setName(base.format, 8, "JPG");
    base.mode = 1;
    // A 7 is neither -1 nor a layer index expected here, so an entry that buildMapLayers fails to
    // write is noticed.
    for (auto& n : project_->overlayVisibility[0]) n = 7;
  }
  void TearDown() override {
    // The layer pointers are globals and would keep this test's layers into the next one. host_ is
    // still alive at this point.
    removeMapLayers(host_);
    RegistryTest::TearDown();
  }
  // Describes an extra map that needs no registry entry: cachePath holds the folder above the map,
  // with its slash, and the name completes it. An empty name leaves the entry unused.
  void setExtra(int entry, const std::string& name) {
    MapLayerEntry& e = project_->mapLayers[entry];
    setName(e.name, 32, name);
    setName(e.format, 8, "PNG");
    setName(e.cachePath, 260, root_ + "/own/");
    e.tileSize = 256;
    e.mode = 1;
  }
  std::unique_ptr<ProjectHeader> project_;
  std::unique_ptr<Preferences> preferences_;
  RecordingHost host_;
};

// Layers stack with the base at 0, then the extras in entry order, then the mask. With extras 1
// and 3, ExtraA is layer 1, ExtraC layer 2 and the mask layer 3, which makes four. The overlay row
// is filled without gaps, so ExtraC's 2 stands in its second place. A single colour map ignores
// the reflection, boundaries, names and lights even when they are switched on.
TEST_F(BuildMapLayers, CaseTable) {
  struct Case {
    const char* what;
    std::int16_t mapMode, sunReflection, boundaries, cityNames, cityLights;
    bool extra1, extra3;
    // expected
    unsigned layers;
    bool mask;
    // 16 means not shown; any other value is the index of the mask layer.
    int boundariesSlot, cityNamesSlot, cityLightsSlot;
    float shininess, specular;
    std::int16_t overlay[3];
  } cases[] = {
      {"single colour", 1, 2, 1, 1, 1, false, false, 1, false, 16, 16, 16, 100, 0, {-1, -1, -1}},
      {"nothing shown", 0, 0, 0, 0, 0, false, false, 1, false, 16, 16, 16, 100, 0, {-1, -1, -1}},
      {"broad reflection, boundaries", 0, 2, 1, 0, 0, false, false, 2, true, 1, 16, 16, 50, 1, {-1, -1, -1}},
      {"sharp reflection, all", 0, 1, 1, 1, 1, false, false, 2, true, 1, 1, 1, 100, 1, {-1, -1, -1}},
      {"extra 1 and 3", 0, 0, 0, 0, 1, true, true, 4, true, 16, 16, 3, 100, 0, {1, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removeMapLayers(host_);
    project_->mapMode = c.mapMode;
    project_->mapBackgroundColor = 0x00336699;  // bytes blue 0x99, green 0x66, red 0x33
    project_->sunReflection = c.sunReflection;
    project_->boundariesShown = c.boundaries;
    project_->cityNamesShown = c.cityNames;
    project_->cityLightsShown = c.cityLights;
    // All three entries are written for each case, since the project keeps the names of the case
    // before.
    setExtra(1, c.extra1 ? "ExtraA" : "");
    setExtra(2, "");
    setExtra(3, c.extra3 ? "ExtraC" : "");
    EXPECT_EQ(buildMapLayers(*project_, *preferences_, host_), 0);
    EXPECT_EQ(host_.map->getNumImageLayers(), c.layers);
    EXPECT_EQ(maskOverlayLayer.valid(), c.mask);
    // Holds without a mask as well, when both are null.
    EXPECT_EQ(host_.maskLayer, maskOverlayLayer.get());
    EXPECT_EQ(host_.boundaries, c.boundariesSlot);
    EXPECT_EQ(host_.cityNames, c.cityNamesSlot);
    EXPECT_EQ(host_.cityLights, c.cityLightsSlot);
    EXPECT_EQ(host_.shininess, c.shininess);
    EXPECT_EQ(host_.specular, c.specular);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(project_->overlayVisibility[0][k], c.overlay[k]) << k;
    ASSERT_TRUE(baseMapLayer.valid());
    EXPECT_EQ(host_.map->getImageLayerAt(0), baseMapLayer.get());
    EXPECT_EQ(extraMapLayers[0].valid(), c.extra1);
    EXPECT_FALSE(extraMapLayers[1].valid());
    EXPECT_EQ(extraMapLayers[2].valid(), c.extra3);
    if (c.mask) {
      EXPECT_EQ(host_.map->getIndexOfImageLayer(maskOverlayLayer.get()), int(c.layers) - 1);
      EXPECT_TRUE(maskOverlayLayer->isShared());
      // The build writes the mask map into the project. Its maxLevel is 6 although the CBLM folder
      // has only levels 0 and 1, so the number does not come from a scan.
      EXPECT_EQ(utf16ToUtf8(project_->mapLayers[4].name), "CBLM");
      EXPECT_EQ(project_->mapLayers[4].maxLevel, 6);
    }
    const auto& filters = baseMapLayer->getColorFilters();
    if (c.mapMode == 1) {
      // The first filter takes every channel down to 0 or below, which wipes out the picture; the
      // second adds the background colour, here 51, 102 and 153 out of 255, or 0.2, 0.4 and 0.6.
      ASSERT_EQ(filters.size(), 2u);
      EXPECT_EQ(filters[0]->getRGBOffset(), osg::Vec3f(-1, -1, -1));
      EXPECT_EQ(filters[1]->getRGBOffset(), osg::Vec3f(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f));
    } else {
      EXPECT_TRUE(filters.empty());
    }
  }
}

TEST_F(BuildMapLayers, WritesDescriptorsAndOpensTheBase) {
  ASSERT_EQ(buildMapLayers(*project_, *preferences_, host_), 0);
  EXPECT_EQ(fileText(root_ + "/maps/Base/tms.xml"), golden("tms_jpg512_levels0-2.xml"));
  ASSERT_TRUE(baseMapLayer.valid());
  EXPECT_EQ(baseMapLayer->getName(), "Base");
  const globe::TmsSource* source = baseMapLayer->getTileSource();
  EXPECT_TRUE(source->isOpen());
  EXPECT_EQ(source->getOptions().tmsType, "google");
  // Entry 0 has no tile size, only the zero from SetUp; the base is read with 512 all the same.
  EXPECT_EQ(source->getOptions().tileSize, 512);
  EXPECT_EQ(source->getMaxLevel(), 2);
}

TEST_F(BuildMapLayers, SecondBuildLeavesNoOldLayers) {
  project_->sunReflection = 1;
  setExtra(2, "ExtraB");
  ASSERT_EQ(buildMapLayers(*project_, *preferences_, host_), 0);
  // The base, ExtraB and the mask that the reflection brings in. Old layers left behind by the
  // second build would raise the count above 3.
  ASSERT_EQ(host_.map->getNumImageLayers(), 3u);
  ASSERT_EQ(buildMapLayers(*project_, *preferences_, host_), 0);
  EXPECT_EQ(host_.map->getNumImageLayers(), 3u);
  removeMapLayers(host_);
  EXPECT_EQ(host_.map->getNumImageLayers(), 0u);
  EXPECT_FALSE(baseMapLayer.valid());
  EXPECT_FALSE(extraMapLayers[1].valid());
  EXPECT_FALSE(maskOverlayLayer.valid());
  // Null instead of the marker proves that the host was told.
  EXPECT_EQ(host_.normalMap, nullptr);
  EXPECT_EQ(host_.maskLayer, nullptr);
  EXPECT_GE(host_.postDrawClears, 1);
}

TEST_F(BuildMapLayers, MissingMapsAreSkipped) {
  // Takes Base and CBLM out of the registry while their folders stay on disk. A map that is not
  // found is left out without an error, hence the result 0.
  registerMaps("");
  project_->sunReflection = 2;
  ASSERT_EQ(buildMapLayers(*project_, *preferences_, host_), 0);
  EXPECT_EQ(host_.map->getNumImageLayers(), 0u);
  EXPECT_FALSE(baseMapLayer.valid());
  EXPECT_FALSE(maskOverlayLayer.valid());
}

TEST_F(BuildMapLayers, UnwritableDescriptorStillBuildsTheLayer) {
  setExtra(1, "Unwritable");
  setName(project_->mapLayers[1].cachePath, 260, "/proc/no-such-folder/");
  // The failure is reported in the result, but the layer still joins the map at index 1, above the
  // base.
  EXPECT_EQ(buildMapLayers(*project_, *preferences_, host_), -1);
  EXPECT_TRUE(extraMapLayers[0].valid());
  EXPECT_EQ(host_.map->getNumImageLayers(), 2u);
  EXPECT_EQ(project_->overlayVisibility[0][0], 1);
}

// Tiles that are there but whose descriptor cannot be replaced (here a
// folder stands where the file would go): the layer reads the descriptor it
// was given in memory and shows the tiles.
TEST_F(BuildMapLayers, UnwritableDescriptorIsReadFromMemory) {
  fs::create_directories(root_ + "/own/ExtraA/tms.xml");
  setExtra(1, "ExtraA");
  EXPECT_EQ(buildMapLayers(*project_, *preferences_, host_), -1);
  ASSERT_TRUE(extraMapLayers[0].valid());
  globe::TmsSource* source = extraMapLayers[0]->getTileSource();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isOpen());
  // The only level folder of ExtraA is 0. Since the path holds a folder and no file, this range
  // can only come from the descriptor in memory.
  EXPECT_EQ(source->getMinLevel(), 0);
  EXPECT_EQ(source->getMaxLevel(), 0);
  EXPECT_EQ(source->tilePath(globe::TileKey{0, 0, 0}), root_ + "/own/ExtraA/0/0/0.png");
}

TEST_F(BuildMapLayers, ShiftedGridOnRadeonWhenAutomatic) {
  // The zeroed preferences leave the shift setting at 0, so the renderer class decides. Size and
  // levels are those of the unshifted test.
  host_.rendererClass = 2;
  ASSERT_EQ(buildMapLayers(*project_, *preferences_, host_), 0);
  EXPECT_EQ(fileText(root_ + "/maps/Base/tms.xml"), golden("tms_jpg512_levels0-2_shifted.xml"));
}

}  // namespace
