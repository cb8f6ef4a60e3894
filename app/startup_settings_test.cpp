#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell_state.h"
#include "app/startup.h"
#include "platform/registry.h"
#include "platform/utf16.h"

namespace {

// The stored rectangle and view flags of the preferences against a
// 1,920 x 1,200 screen.
TEST(StartupGeometry, StoredPlacesAndSizesComeOntoTheScreen) {
  constexpr int N = PLACE_NOT_SET;
  struct Case {
    const char* what;
    std::int32_t rect[4];
    int flags;
    int x, y, width, height, flagsAfter;
  };
  const Case cases[] = {
      {"as stored", {100, 50, 1200, 800}, 1, 100, 50, 1200, 800, 1},
      {"left of the screen", {-30, 50, 1200, 800}, 1, 0, 50, 1200, 800, 1},
      {"at the screen's width", {1920, 50, 1200, 800}, 1, 0, 50, 1200, 800, 1},
      {"above the screen", {10, -5, 1200, 800}, 1, 10, 0, 1200, 800, 1},
      {"at the screen's height", {10, 1200, 1200, 800}, 1, 10, 0, 1200, 800, 1},
      {"larger than the screen", {0, 0, 3000, 2000}, 1, 0, 0, 1920, 1200, 1},
      {"not placed", {N, N, 1024, 720}, 1, N, N, 1024, 720, 1},
      {"only x placed", {-30, N, 1024, 720}, 1, -30, N, 1024, 720, 1},
      // The size is held within the screen whether or not a place is stored.
      {"not placed, larger", {N, N, 5000, 5000}, 1, N, N, 1920, 1200, 1},
      {"smaller than the least size", {N, N, 800, 600}, 1, N, N, 1024, 720, 1},
      {"garbage size", {N, N, -7, 0}, 1, N, N, 1024, 720, 1},
      {"dual monitor too narrow", {0, 0, 1600, 900}, 3, 0, 0, 1024, 768, 1},
      {"dual monitor too wide for the screen", {0, 0, 2560, 1000}, 3, 0, 0, 1024, 768, 1},
  };
  for (const Case& c : cases) {
    const WindowPlacement p = placeMainWindow(c.rect, c.flags, 1920, 1200);
    EXPECT_EQ(p.x, c.x) << c.what;
    EXPECT_EQ(p.y, c.y) << c.what;
    EXPECT_EQ(p.width, c.width) << c.what;
    EXPECT_EQ(p.height, c.height) << c.what;
    EXPECT_EQ(p.viewFlags, c.flagsAfter) << c.what;
  }
  // A screen wide enough keeps dual-monitor mode at least 2,048 wide.
  const std::int32_t wide[4] = {0, 0, 2560, 1000};
  const WindowPlacement dual = placeMainWindow(wide, 3, 3840, 1200);
  EXPECT_EQ(dual.width, 2560);
  EXPECT_EQ(dual.viewFlags, 3);
}

TEST(StartupRecovery, TheRestoredBackupIsSavedBesideTheLastProject) {
  EXPECT_EQ(lastSavePointPath(u"/home/ann/trips/alps.prj", 512), u"/home/ann/trips/LastSavePoint.prj");
  EXPECT_EQ(lastSavePointPath(u"C:\\Trips\\alps.prj", 512), u"C:\\Trips\\LastSavePoint.prj");
  // No folder to save beside: no file name, so Save asks for one.
  EXPECT_EQ(lastSavePointPath(u"", 512), u"");
  EXPECT_EQ(lastSavePointPath(u"alps.prj", 512), u"");
  // "/a/LastSavePoint.prj" is 20 units: with its terminator it needs 21.
  EXPECT_EQ(lastSavePointPath(u"/a/x.prj", 21), u"/a/LastSavePoint.prj");
  EXPECT_EQ(lastSavePointPath(u"/a/x.prj", 20), u"");
  // A stored path without its terminator is read to the field's end only.
  const char16_t unterminated[4] = {u'/', u'b', u'/', u'q'};
  EXPECT_EQ(lastSavePointPath(unterminated, 4), u"");
  EXPECT_EQ(lastSavePointPath(unterminated, 40), u"/b/LastSavePoint.prj");
}

class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("mrv-app-root-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "Daten é root");
    std::ofstream(folder_ / "a file") << "x";
  }
  void TearDown() override {
    setRegistryFiles({});
    std::filesystem::remove_all(folder_);
  }
  std::u16string rootFor(const char* line) {
    const std::string file = (folder_ / "registry.ini").string();
    std::ofstream(file) << "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\DataBase]\n" << line << "\n";
    setRegistryFiles({file});
    return readDataRoot();
  }
  std::filesystem::path folder_;
};

TEST_F(DataRootTest, OnlyAnExistingFolderThatFitsIsTaken) {
  const std::string base = folder_.string();
  EXPECT_EQ(rootFor(("DATABASEDIR=" + base + "/Daten é root/").c_str()), utf8ToUtf16(base + "/Daten é root/"));
  // The closing slash is added; stored backslashes read as slashes.
  EXPECT_EQ(rootFor(("DATABASEDIR=" + base + "/Daten é root").c_str()), utf8ToUtf16(base + "/Daten é root/"));
  EXPECT_EQ(rootFor(("DATABASEDIR=" + base + "\\Daten é root\\").c_str()), utf8ToUtf16(base + "/Daten é root/"));
  EXPECT_EQ(rootFor("OTHER=1"), u"");
  EXPECT_EQ(rootFor("DATABASEDIR="), u"");
  EXPECT_EQ(rootFor(("DATABASEDIR=" + base + "/missing/").c_str()), u"");
  EXPECT_EQ(rootFor(("DATABASEDIR=" + base + "/a file").c_str()), u"");
  // A folder whose path does not fit the data root's buffer is refused, not cut.
  std::string deep = base;
  while (deep.size() < std::size_t(DATA_ROOT_UNITS)) deep += "/d";
  std::filesystem::create_directories(deep);
  EXPECT_EQ(rootFor(("DATABASEDIR=" + deep).c_str()), u"");
}

}  // namespace
