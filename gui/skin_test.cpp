/*
 * Checks the skin from its table to finished control images: where pieces lie on the sheet, how
 * loading cuts them out in the right byte order, and how the composers layer them. Most tests
 * write a TGA sheet into a folder of this process, load it with loadSkinFrom and read the bytes
 * that arrive in the global pieces and colours. Those globals outlive a test, so the composer
 * tests first load an all-zero sheet and then paint just the layers they need. Failed loads are
 * counted through an error sink. The last test reads the staged sheet and is skipped when there is
 * none.
 */
#include "gui/skin.h"

#include "gui/drawing_test_fixture.h"
#include "gui/gui_font.h"
#include "gui/skin_rows.h"
#include "platform/aligned_memory.h"
#include "platform/error_box.h"
#include "platform/paths.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int SHEET_WIDTH = 1024, SHEET_HEIGHT = 800;

// The test process's own folder for the sheets it writes, removed with them
// when the process ends: tests run side by side, and a folder of each
// process keeps one from reading another's half-written sheet.
class SheetFolder {
 public:
  // mkdtemp replaces the X characters in pattern itself, so the string holds the real name
  // afterwards. If it fails, path stays the common temporary folder and owned stays false.
  SheetFolder() {
    std::string pattern = path + "mrv-skin-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern, owned = true;
  }
  ~SheetFolder() {
    // Passing an error code selects the overload that reports a failed removal there instead of
    // throwing out of a destructor.
    std::error_code ignored;
    // Without the owned check, a failed mkdtemp would lead to the common temporary folder being
    // deleted with everything in it.
    if (owned) std::filesystem::remove_all(path, ignored);
  }
  std::string path = ::testing::TempDir();
  bool owned = false;
};

const std::string& sheetFolder() {
  // Built at the first call and destroyed at process exit, so all tests of the process share one
  // folder.
  static const SheetFolder folder;
  return folder.path;
}

// A 32-bit TGA whose every pixel is fill (bytes blue, green, red, alpha as
// stored), with single pixels overridden; written with the image library.
std::string writeSheet(const std::string& name, const std::uint8_t fill[4],
                       const std::vector<std::pair<std::pair<int, int>, std::vector<std::uint8_t>>>& pixels,
                       int width = SHEET_WIDTH, int height = SHEET_HEIGHT) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
  for (int y = 0; y < height; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
    for (int x = 0; x < width; ++x) std::memcpy(row + 4 * x, fill, 4);
  }
  // Runs after the fill, which would otherwise wipe out the single pixels. Each override must
  // bring at least 4 bytes, since 4 are copied.
  for (const auto& [at, bytes] : pixels)
    std::memcpy(FreeImage_GetScanLine(bitmap, height - 1 - at.second) + 4 * at.first, bytes.data(), 4);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test name are part of the file name, so two tests using the same sheet name do not
  // overwrite each other's file.
  const std::string path = sheetFolder() + "/" + test->test_suite_name() + "_" + test->name() + "_" + name;
  FreeImage_Save(FIF_TARGA, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
  return path;
}

int errorBoxes = 0;
void countErrorBox(const char16_t*, const char16_t* const*, int) { ++errorBoxes; }

// Counts reported errors from zero in each test, and on leaving removes the sink and clears the
// background corners, which both loading and the gradient test write.
class SkinTest : public DrawingKit {
 protected:
  void SetUp() override {
    DrawingKit::SetUp();
    errorBoxes = 0;
    setPlatformErrorSink(countErrorBox);
  }
  void TearDown() override {
    setPlatformErrorSink(nullptr);
    for (auto& c : backgroundCorners) c = 0;
    DrawingKit::TearDown();
  }
};

// Spot-checks rows spread over the table: one inserted or removed entry shifts those behind it,
// and code that addresses pieces by row number would then get the wrong picture.
TEST_F(SkinTest, TableRowsHaveTheirFixedPlaces) {
  struct Fixed {
    int row, x, y, width, height, kind;
  } rows[] = {{43, 192, 23, 2, 1, PIECE_RGBA},   {348, 333, 148, 1, 8, PIECE_RGB},
              {377, 192, 10, 1, 1, PIECE_COLOUR}, {378, 199, 10, 1, 1, PIECE_CORNERS},
              {393, 322, 157, 1, 1, PIECE_RGB},   {451, 112, 156, 80, 192, PIECE_RGB},
              {525, 199, 12, 2, 1, PIECE_RGB}};
  for (const Fixed& f : rows) {
    const SkinPiece& p = skinPieces[f.row];
    EXPECT_EQ(p.x, f.x) << f.row;
    EXPECT_EQ(p.y, f.y) << f.row;
    EXPECT_EQ(p.width, f.width) << f.row;
    EXPECT_EQ(p.height, f.height) << f.row;
    EXPECT_EQ(p.kind, f.kind) << f.row;
  }
  // The table has one more row than SKIN_PIECE_COUNT, and its null destination marks the end. The
  // loop below makes sure that no earlier row looks like that mark.
  EXPECT_EQ(skinPieces[SKIN_PIECE_COUNT].destination, nullptr);
  for (int r = 0; r < SKIN_PIECE_COUNT; ++r) ASSERT_NE(skinPieces[r].destination, nullptr) << r;
  // These pieces are the named globals themselves, so loading a sheet sets the colours without a
  // further copy.
  EXPECT_EQ(skinPiece(SKIN_VALUE_LABEL_COLOR), valueLabelColor);
  EXPECT_EQ(skinPiece(SKIN_FRAME_CENTRE_COLOR), frameCentreColor);
  EXPECT_EQ(skinPiece(SKIN_LABEL_TEXT_COLORS), labelTextColors);
}

TEST_F(SkinTest, CutsEachKindInItsByteOrder) {
  // Pixels without an override read as 1, a value that none of the checked overrides would leave
  // by mistake.
  const std::uint8_t grey[4] = {1, 1, 1, 1};
  const SkinPiece& rgb = skinPieces[SKIN_PROGRESS_FILL];
  const SkinPiece& rgba = skinPieces[SKIN_VALUE_LABEL_COLOR];
  const SkinPiece& mask = skinPieces[SKIN_KNOB_MASK];
  // The corner row is 1 x 1 in the table, yet its kind takes four pixels side by side, x 199 to
  // 202, one for each background corner.
  const std::string path = writeSheet(
      "skin_kinds.tga", grey,
      {{{192, 10}, {10, 20, 30, 40}},  // the frame fill colour
       {{199, 10}, {1, 2, 3, 0}}, {{200, 10}, {4, 5, 6, 0}}, {{201, 10}, {7, 8, 9, 0}},
       {{202, 10}, {10, 11, 12, 0}},
       {{rgb.x, rgb.y}, {50, 60, 70, 80}},
       {{rgba.x, rgba.y}, {50, 60, 70, 80}},
       {{mask.x, mask.y}, {90, 91, 92, 93}}});
  ASSERT_EQ(loadSkinFrom(path), 0);
  EXPECT_EQ(errorBoxes, 0);
  // Colour kinds take the stored first byte as red.
  EXPECT_EQ(frameFillColor[0], 10);
  EXPECT_EQ(frameFillColor[1], 20);
  EXPECT_EQ(frameFillColor[2], 30);
  // The first stored byte lands in the highest place: 1, 2, 3 become 0x010203.
  EXPECT_EQ(backgroundCorners[0], 0x010203u);
  EXPECT_EQ(backgroundCorners[3], 0x0A0B0Cu);
  // Image kinds turn blue, green, red into red, green, blue.
  const std::uint8_t* p = skinPiece(SKIN_PROGRESS_FILL);
  // The sheet stores 50, 60, 70 as blue, green, red, so the piece must begin with 70.
  EXPECT_EQ(p[0], 70);
  EXPECT_EQ(p[1], 60);
  EXPECT_EQ(p[2], 50);
  // A 1 here also shows that the pixel takes three bytes and that rows follow without padding; a
  // stored alpha would read 80.
  EXPECT_EQ(p[3], 1);  // the next row's red
  EXPECT_EQ(valueLabelColor[0], 70);
  // The four-byte kind keeps the stored alpha, and only the colour bytes change places.
  EXPECT_EQ(valueLabelColor[3], 80);
  EXPECT_EQ(skinPiece(SKIN_KNOB_MASK)[0], 90);  // masks take byte 0
}

// Loads a good sheet, then tries a missing file, a text file and a sheet that is too small. Each
// must return -1, report once and change nothing.
TEST_F(SkinTest, UnreadableSheetsLeaveThePiecesAndSayWhy) {
  const std::uint8_t colour[4] = {5, 6, 7, 8};
  ASSERT_EQ(loadSkinFrom(writeSheet("skin_known.tga", colour, {})), 0);
  const std::string small = writeSheet("skin_small.tga", colour, {}, 100, 100);
  const std::string notAnImage = sheetFolder() + "/skin_text.tga";
  // Should the file not open for writing, the path simply names a missing file and the load is
  // still expected to fail.
  if (FILE* f = std::fopen(notAnImage.c_str(), "w")) {
    std::fputs("no picture here", f);
    std::fclose(f);
  }
  const std::string cases[] = {sheetFolder() + "/no_such_sheet.tga", notAnImage,
                               small};
  for (const std::string& path : cases) {
    // The good sheet left 5 here. Setting 77 makes any write show, even one that stores the old
    // sheet's value again.
    frameFillColor[0] = 77;
    EXPECT_EQ(loadSkinFrom(path), -1) << path;
    EXPECT_EQ(frameFillColor[0], 77) << path;
  }
  EXPECT_EQ(errorBoxes, 3);
  EXPECT_EQ(skinPiece(SKIN_PROGRESS_FILL)[0], 7);  // still the last good sheet
}

TEST_F(SkinTest, BackgroundImageIsTheGradient) {
  backgroundCorners[0] = 0x102030;
  backgroundCorners[3] = 0xFFEEDD;
  std::vector<std::uint32_t> image(64 * 32);
  // The global is pointed at a local vector for one call and put back before the checks, so no
  // path out of the test leaves it aimed at freed memory.
  std::uint32_t* saved = backgroundImage;
  backgroundImage = image.data();
  buildBackgroundImage(64, 32);
  backgroundImage = saved;
  EXPECT_EQ(image[0], 0x102030u);
  // Pixels lie row by row: (40, 17) in a 64-wide image is index 1128. A point off the diagonal
  // also exposes swapped x and y.
  EXPECT_EQ(image[17 * 64 + 40], backgroundGradientPixel(40, 17, 64, 32));
}

// Composers over a loaded sheet of one colour per kind of layer.
class ComposeTest : public SkinTest {
 protected:
  // An all-zero sheet gives the layers alpha 0, so what a test does not fill adds nothing to the
  // composed image.
  void SetUp() override {
    SkinTest::SetUp();
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    ASSERT_EQ(loadSkinFrom(writeSheet("skin_clear.tga", clear, {})), 0);
  }
  void fillPiece(int row, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const SkinPiece& p = skinPieces[row];
    const int bytes = skinPieceBytes(p.kind);
    for (int i = 0; i < p.width * p.height; ++i) {
      std::uint8_t px[4] = {r, g, b, a};
      std::memcpy(p.destination + i * bytes, px, bytes);
    }
  }
  // Growing the outer vector moves the inner ones but leaves their buffers in place, so pointers
  // handed out by slot() stay valid until the fixture goes.
  std::vector<std::vector<std::uint8_t>> slots;
  const std::uint8_t* slot(std::size_t bytes) {
    // The 0xEE fill (238) is not a value the tests expect, so bytes left unpainted show up.
    slots.emplace_back(bytes, 0xEE);
    return slots.back().data();
  }
};

TEST_F(ComposeTest, SmallToggleWithStyleFourUsesBase207) {
  fillPiece(207, 40, 50, 60, 255);
  // A decoy: if the composer picked this base instead, the first byte would be 1 and not 40.
  fillPiece(205, 1, 1, 1, 255);
  addToggle(panel, 0, 0, 28, 24, 1, 0, slot(28 * 24 * 3), slot(28 * 24 * 3), slot(28 * 24 * 3),
            slot(28 * 24 * 3), slot(28 * 24 * 3), slot(28 * 24 * 3));
  // All faces are null, which the composer has to accept, leaving the base alone to be seen.
  const std::uint8_t* faces[6] = {};
  ASSERT_EQ(buildToggleImages(panel, 1, faces, 4), 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(control(0).images[i][0], 40) << i;
    // Byte 2015 is the blue of the last pixel, so the base must reach the far corner as well.
    EXPECT_EQ(control(0).images[i][28 * 24 * 3 - 1], 60) << i;
  }
  // One empty slot is enough for the toggle composer to refuse the control.
  control(0).images[5] = nullptr;
  EXPECT_EQ(buildToggleImages(panel, 1, faces, 4), -1);
}

TEST_F(ComposeTest, ButtonLayersBaseFrameAndFace) {
  fillPiece(SKIN_BASE36_STYLE1, 200, 0, 0, 0);   // base alpha is ignored
  fillPiece(SKIN_FRAME36_NORMAL, 0, 0, 100, 51);  // inner blue (100 x 51) / 255 = 20, red 160
  std::vector<std::uint8_t> face(36 * 33 * 4, 0);
  for (std::size_t i = 0; i < face.size(); i += 4) {
    face[i + 1] = 255;
    face[i + 3] = 102;  // green (255 x 102) / 255 = 102; red 160 x 153 / 255 = 96
  }
  addButton(panel, 0, 0, 36, 33, 1, nullptr, nullptr, nullptr, nullptr);
  // The numbers below also fix the layer order. With the frame laid over the face, green would be
  // 102 x 204 / 255, about 81, and blue would stay 20.
  ASSERT_EQ(buildButtonImages(1, panel, face.data(), face.data(), face.data(), 1), 0);
  const std::uint8_t* image = control(0).images[0];
  EXPECT_EQ(image[0], 96);
  EXPECT_EQ(image[1], 102);
  EXPECT_EQ(image[2], 12);  // 20 x 153 / 255
  EXPECT_EQ(buildButtonImages(99, panel, nullptr, nullptr, nullptr, 1), -1);
  // The pointer held in image must not be read after this call; the slot itself is expected to be
  // null.
  freeControlImages(1, panel);
  EXPECT_EQ(control(0).images[0], nullptr);
}

TEST_F(ComposeTest, SwatchWithoutTransparencyIgnoresTheAlpha) {
  addButton(panel, 0, 0, 37, 28, 1, slot(37 * 28 * 3), slot(37 * 28 * 3), slot(37 * 28 * 3), nullptr);
  // The colour is alpha, red, green, blue from the top byte down: alpha 128 and full red. With the
  // last argument 0, red must come out as 255.
  paintColorSwatch(1, panel, 0x80FF0000u, 0);
  for (int i = 0; i < 3; ++i) {
    // Pixel (20, 10) of the 37-wide image, at byte 1170, lies well inside the swatch.
    const std::uint8_t* p = control(0).images[i] + (10 * 37 + 20) * 3;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
  }
  // Repaints the same control. Blending over the opaque red left by the first call would give 255
  // at the corner, so 128 proves a fresh start.
  paintColorSwatch(1, panel, 0x80FF0000u, 1);
  // Over the black square at the top-left: 255 x 128 / 255 = 128; over grey
  // 128 at (6, 0): (255 x 128 + 128 x 127) / 255 = 191, green 63.
  EXPECT_EQ(control(0).images[0][0], 128);
  // The division drops the fraction: 48896 / 255 is 191.7 and the green 16256 / 255 is 63.7, so
  // rounding to nearest would fail both checks.
  EXPECT_EQ(control(0).images[0][6 * 3], 191);
  EXPECT_EQ(control(0).images[0][6 * 3 + 1], 63);
}

// Gives two selectors the same labels in opposite order, so an entry's picture must depend on its
// label and not on its place in the list.
TEST_F(ComposeTest, SelectorEntriesCarryTheirOwnLabels) {
  if (!makeTahoma(&smallFont)) GTEST_SKIP() << "Tahoma (fonts-wine) is not installed";
  smallFont.color = 0xFFFFFF;
  // The all-zero sheet left these colours at 0, and black text on its black pieces could not tell
  // one label from another.
  labelTextColors[0] = labelTextColors[1] = labelTextColors[2] = 255;
  // One image holds the entries stacked from top to bottom, so entry j starts after j blocks of w
  // x h x 3 bytes.
  auto entry = [&](const std::uint8_t* image, int w, int h, int j) {
    return std::vector<std::uint8_t>(image + j * w * h * 3, image + (j + 1) * w * h * 3);
  };
  addChoice(panel, 2, nullptr, 0, 0, 120, 1, 0);
  addChoice(panel, 2, nullptr, 0, 0, 120, 2, 0);
  ASSERT_EQ(buildChoiceImages(1, panel, u"Alpha|Wz", 2), 0);
  ASSERT_EQ(buildChoiceImages(2, panel, u"Wz|Alpha", 2), 0);
  const int w = 120, h = control(0).height;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(entry(control(0).images[i], w, h, 0), entry(control(1).images[i], w, h, 1)) << i;
    // Guards the check above, which two blank entries would pass as well.
    EXPECT_NE(entry(control(0).images[i], w, h, 0), entry(control(0).images[i], w, h, 1)) << i;
  }
  // The composer may change the font's colour while it draws but has to put it back, since the
  // font is shared.
  EXPECT_EQ(smallFont.color, 0xFFFFFFu);
  freeAllControlImages(1, panel);
  freeAllControlImages(2, panel);
  destroyFont(&smallFont);
}

// The panel holds no controls here, so each composer has to report -1 instead of drawing.
TEST_F(ComposeTest, MissingControlsAreRefused) {
  EXPECT_EQ(setButtonLabel(5, panel, u"x"), -1);
  EXPECT_EQ(buildChoiceImages(5, panel, u"x", 1), -1);
  EXPECT_EQ(buildModeTabImages(5, u"x"), -1);
  EXPECT_EQ(buildViewSwitchImages(u"a", u"b"), -1);
}

}  // namespace

namespace {

// The sheet the build draws: its colours are the palette the sheet tool
// paints with, and its colour field's ring matches the requester's hit test.
TEST_F(SkinTest, DrawnSheetCarriesItsPalette) {
  const std::string sheet = std::string(MAREVIA_STAGE_DIR) + "/gfx/mrv2plusbuttons.tga";
  // A build without the staged sheet skips the test instead of failing it.
  if (!fileExists(sheet)) GTEST_SKIP() << "the skin sheet is not staged";
  ASSERT_EQ(loadSkinFrom(sheet), 0);
  EXPECT_EQ(frameFillColor[0], 34);
  EXPECT_EQ(frameFillColor[1], 37);
  EXPECT_EQ(frameFillColor[2], 42);
  EXPECT_EQ(backgroundCorners[0], 0x2E3239u);
  EXPECT_EQ(backgroundCorners[3], 0x131519u);
  EXPECT_EQ(frameCentreColor[0], 214);
  EXPECT_EQ(valueLabelColor[0], 40);
  EXPECT_EQ(valueLabelColor[3], 255);
  // Label colours are stored with red and blue exchanged for the RGB images.
  EXPECT_EQ(labelTextColors[0], 232);
  EXPECT_EQ(labelTextColors[2], 222);
  const std::uint8_t* field = skinPiece(SKIN_COLOR_FIELD);
  // The field is 141 pixels wide with 3 bytes each and has its centre at (70, 70), so (70, 14)
  // lies 56 above it and starts at byte 6132.
  auto at = [&](int x, int y) { return field + (y * 141 + x) * 3; };
  // Radius 56 straight up is hue 0, to the right hue 90 (128, 255, 0).
  EXPECT_EQ(at(70, 14)[0], 255);
  EXPECT_EQ(at(70, 14)[1], 0);
  // Hue 90 puts red halfway, at 127.5, so either neighbouring value is accepted.
  EXPECT_NEAR(at(126, 70)[0], 128, 1);
  EXPECT_EQ(at(126, 70)[1], 255);
  // Inside the gap (radius 44) the field is not a hue.
  EXPECT_LT(at(70, 26)[0], 80);
}

}  // namespace
