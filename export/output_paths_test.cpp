// The names a recording writes to, worked by hand: the forced extensions,
// the numbered images and the AVI result texts.
#include <gtest/gtest.h>

#include <string>

#include "export/avi_errors.h"
#include "export/output_paths.h"
#include "platform/utf16.h"

namespace {

// fileDialogPath and recordingPath are globals, so both are emptied before and after each test to
// keep one test's path out of the next.
class OutputPaths : public ::testing::Test {
 protected:
  void SetUp() override { fileDialogPath[0] = recordingPath[0] = 0; }
  void TearDown() override { fileDialogPath[0] = recordingPath[0] = 0; }
  // ASSERT_EQ returns from the enclosing function on failure, which is why this helper has to
  // return void.
  static void setPath(const std::u16string& path) { ASSERT_EQ(u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, path.c_str()), 0); }
};

TEST_F(OutputPaths, ExtensionsAreForcedInLowerCase) {
  // Each row pairs a force function with the path it starts from and the path it must leave. Rows
  // cover an extension in another case, one already right, a missing one and a different one.
  struct Case {
    int (*force)();
    std::u16string before, after;
  };
  const Case cases[] = {
      {forceMovExtension, u"/v/movie.MOV", u"/v/movie.mov"},
      {forceMovExtension, u"/v/movie", u"/v/movie.mov"},
      {forceMovExtension, u"/v/clip.avi", u"/v/clip.avi.mov"},
      {forceMovExtension, u"/v/movie.mOv", u"/v/movie.mov"},
      {forceMovExtension, u"v", u"v.mov"},  // shorter than the extension
      {forceDvExtension, u"/v/a.DV", u"/v/a.dv"},
      {forceWmvExtension, u"/v/a.wmv", u"/v/a.wmv"},
      {forceAviExtension, u"/v/a.mov", u"/v/a.mov.avi"},
      {forceJpgExtension, u"/v/trip.JPG", u"/v/trip.jpg"},
      {forceTgaExtension, u"/v/trip", u"/v/trip.tga"},
      {forcePpmExtension, u"/v/trip.ppm", u"/v/trip.ppm"},
      {forceBmpExtension, u"/v/trip.jpg", u"/v/trip.jpg.bmp"},
  };
  for (const Case& c : cases) {
    setPath(c.before);
    // The path before the call is printed on failure to identify the row.
    EXPECT_EQ(c.force(), 0) << utf16ToUtf8(c.before);
    EXPECT_EQ(std::u16string(fileDialogPath), c.after) << utf16ToUtf8(c.before);
  }
}

TEST_F(OutputPaths, APathThatWouldNotFitIsLeftAsItWas) {
  // One unit short of the buffer: the extension fits only when it is there.
  const std::u16string full(FILE_DIALOG_PATH_LENGTH - 1, u'a');
  // This is the longest path the buffer holds; ".mov" would bring it to FILE_DIALOG_PATH_LENGTH +
  // 3 units.
  setPath(full);
  EXPECT_EQ(forceMovExtension(), -1);
  EXPECT_EQ(std::u16string(fileDialogPath), full);
  // Also FILE_DIALOG_PATH_LENGTH - 1 units long, but here the extension is rewritten in place and
  // the length does not grow.
  const std::u16string withExtension = std::u16string(FILE_DIALOG_PATH_LENGTH - 5, u'a') + u".MOV";
  setPath(withExtension);
  EXPECT_EQ(forceMovExtension(), 0);
  EXPECT_EQ(std::u16string(fileDialogPath).substr(FILE_DIALOG_PATH_LENGTH - 5), u".mov");
}

TEST_F(OutputPaths, ImagesAreNumberedBeforeTheExtension) {
  struct Case {
    std::u16string path;
    long long n;
    std::u16string name;
  };
  const Case cases[] = {
      {u"/out/trip.jpg", 1, u"/out/trip_00001.jpg"},
      {u"/out/trip.jpg", 2, u"/out/trip_00002.jpg"},
      {u"/out/trip.jpg", 99999, u"/out/trip_99999.jpg"},
      {u"/out/trip.jpg", 100000, u"/out/trip_100000.jpg"},  // more digits
      {u"/out/a.b.tga", 7, u"/out/a.b_00007.tga"},         // the last dot
      {u"/out/trip", 3, u"/out/trip_00003"},
  };
  // recordingPath is not cleared between rows, so each call has to replace the previous name
  // completely.
  for (const Case& c : cases) {
    setPath(c.path);
    EXPECT_EQ(numberedImageName(c.n), 0) << c.n;
    EXPECT_EQ(std::u16string(recordingPath), c.name) << c.n;
  }
  // A name that does not fit is refused and nothing is written.
  setPath(std::u16string(RECORDING_PATH_UNITS - 8, u'x') + u".jpg");
  // The dialog path now has RECORDING_PATH_UNITS - 4 units and "_00001" adds 6, which is 2 more
  // than the buffer's size. The marker text shows whether the refused call touched recordingPath.
  u16copy(recordingPath, RECORDING_PATH_UNITS, u"/kept");
  EXPECT_EQ(numberedImageName(1), -1);
  EXPECT_EQ(std::u16string(recordingPath), u"/kept");
  EXPECT_EQ(numberedImageName(-1), -1);
}

TEST_F(OutputPaths, EveryAviResultHasItsText) {
  // Pairs of result code and expected text number. 629 is the shared fallback: it is checked with
  // the codes just below and just above the listed ones, and with 1 and the largest 32-bit value.
  const std::pair<std::uint32_t, int> rows[] = {
      {0x0, 608},        {0x80040154, 613}, {0x80044065, 616}, {0x80044066, 609}, {0x80044067, 610},
      {0x80044068, 617}, {0x80044069, 618}, {0x8004406A, 619}, {0x8004406B, 620}, {0x8004406C, 621},
      {0x8004406D, 611}, {0x8004406E, 622}, {0x8004406F, 612}, {0x80044070, 623}, {0x80044071, 615},
      {0x80044072, 614}, {0x80044073, 624}, {0x80044074, 625}, {0x80044075, 626}, {0x800440C6, 627},
      {0x800440C7, 628}, {0x80044064, 629}, {0x800440C8, 629}, {0x1, 629},        {0xFFFFFFFF, 629},
  };
  // Codes are printed in hexadecimal on failure, to match the table.
  for (const auto& [code, text] : rows) EXPECT_EQ(aviErrorText(code), text) << std::hex << code;
}

}  // namespace
