/*
 * Checks loading and saving of the settings with real files at preferencesFilePath() and a faked
 * desktop size. The byte offsets used with the 8288-byte records pin the stored layout, so moving
 * a field breaks these tests.
 */
#include "engine/preferences_file.h"

#include <gtest/gtest.h>

#include "engine/file_paths.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/testkit/prj_fixture.h"

using namespace enginetest;

namespace {

class PreferencesFileTest : public EngineTest {};

void expectDefaults() {
  EXPECT_EQ(preferences.videoFormat, 6);
  EXPECT_EQ(preferences.viewFlags, 1);
  EXPECT_EQ(preferences.windowRect[0], 0x10000);
  EXPECT_EQ(preferences.windowRect[2], 1024);
  EXPECT_EQ(preferences.windowRect[3], 720);
  EXPECT_EQ(preferences.jpegQuality, 85);
  EXPECT_EQ(preferences.deinterlaceThreshold, 50);
  EXPECT_EQ(preferences.safeAreaSize, 10);
  EXPECT_EQ(preferences.outputEyeDistance, 60);
  EXPECT_EQ(preferences.wmvQuality, 3);
  EXPECT_EQ(preferences.previewCalculation, 1);
  EXPECT_EQ(utf16ToUtf8(preferences.projectPath), productFolder() + "Projects/");
  EXPECT_EQ(utf16ToUtf8(preferences.lineStylePath), productFolder() + "LineStyles/");
}

TEST_F(PreferencesFileTest, MissingOrShortFileKeepsTheDefaults) {
  loadPreferences();
  expectDefaults();
  // The value 2 at offset 12 would show up as videoFormat if a short file were read in part; the
  // default 6 must stay.
  fixture::Bytes shortFile(100);
  shortFile.i32(12, 2);
  fixture::writeFile(preferencesFilePath(), shortFile.data);
  loadPreferences();
  expectDefaults();
}

TEST_F(PreferencesFileTest, WholeFileIsReadOverTheDefaults) {
  fixture::Bytes file(8288);
  // In order, these offsets hold videoFormat, language, jpegQuality, gpsFormat and
  // rotaryControlMode.
  file.i32(12, 2).i32(7220, 3).i32(7216, 40).i16(7244, 2).i32(8284, 1);
  file.fill(1048, 1024, 0x41);  // a path without a terminator
  fixture::writeFile(preferencesFilePath(), file.data);
  // Static, so that the lambda can set it without a capture; the -1 shows whether the hook ran.
  static int language = -1;
  engineHooks.applyLanguage = [](int value) { language = value; };
  loadPreferences();
  EXPECT_EQ(preferences.videoFormat, 2);
  EXPECT_EQ(preferences.language, 3);
  EXPECT_EQ(language, 3);
  EXPECT_EQ(preferences.jpegQuality, 40);
  EXPECT_EQ(preferences.gpsFormat, 2);
  EXPECT_EQ(preferences.rotaryControlMode, 1);
  // The 1024 filled bytes are all 512 units of the path. Loading must end it at unit 511 and leave
  // unit 510 as it was.
  EXPECT_EQ(preferences.projectPath[511], 0);
  EXPECT_EQ(preferences.projectPath[510], u'\x4141');
}

TEST_F(PreferencesFileTest, SavedPreferencesAreTheRawRecord) {
  loadPreferences();
  preferences.safeAreaSize = 17;
  savePreferences();
  const std::vector<std::uint8_t> bytes = fixture::readFile(preferencesFilePath());
  ASSERT_EQ(bytes.size(), 8288u);
  fixture::Bytes record(8288);
  std::copy(bytes.begin(), bytes.end(), record.data.begin());
  EXPECT_EQ(record.getI16(7234), 17);
  EXPECT_EQ(record.getI32(16), 1);
  // Neither this 5 nor the default 10 may survive the load, so 17 can only come from the file.
  preferences.safeAreaSize = 5;
  loadPreferences();
  EXPECT_EQ(preferences.safeAreaSize, 17);
}

int desktopWidth = 0, desktopHeight = 0;
int fakeDesktop(int* width, int* height) {
  *width = desktopWidth;
  *height = desktopHeight;
  return 0;
}

TEST_F(PreferencesFileTest, DesktopOfAtLeast1024By720IsAccepted) {
  engineHooks.desktopSize = fakeDesktop;
  desktopWidth = 1024;
  desktopHeight = 720;
  loadPreferences();
  expectDefaults();
}

TEST_F(PreferencesFileTest, SmallDesktopEndsTheProgramWithAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engineHooks.desktopSize = fakeDesktop;
  engineHooks.showErrorBox = [](const int ids[4]) {
    // EXPECT_EXIT matches its pattern against the standard error output of the ending process.
    std::fprintf(stderr, "box %d %d %d %d\n", ids[0], ids[1], ids[2], ids[3]);
  };
  // Width one short, height one short, then both short: either limit alone must refuse.
  const int sizes[][2] = {{1023, 768}, {1920, 719}, {800, 600}};
  for (const auto& size : sizes) {
    desktopWidth = size[0];
    desktopHeight = size[1];
    EXPECT_EXIT(loadPreferences(), ::testing::ExitedWithCode(1), "box 39 39 39 21");
  }
}

}  // namespace
