/*
 * Checks the preview path lookup, the loader, the boundary mask and the drawing of the preview.
 * The tests share the globals mapPreviewPath and mapPreviewImage: the lookup test lets
 * findBaseMapPreview fill the path, while the loading and drawing tests write it themselves and so
 * need no registered map. The fixtures put the globals back after each test, so that a picture or
 * a dialog position does not leak into the next one.
 */
#include "maps/map_preview.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <fstream>

#include "gui/dialog_test_fixture.h"
#include "maps/map_dialog_state.h"
#include "maps/testkit/map_test_tree.h"

namespace {

class Preview : public MapStoreTest {
 protected:
  // The picture is freed here as well, because an ASSERT that fails in the middle of a test skips
  // that test's own unloadMapPreview.
  void TearDown() override {
    unloadMapPreview();
    MapStoreTest::TearDown();
  }
};

TEST_F(Preview, ThePreviewOfABaseMapIsItsMapDirWithThePictureName) {
  registerMap("SelmaroSat", "/maps/SelmaroSat/");
  registerMap("Windows", "C:\\Maps\\Windows\\");
  registerMap("Exact", "/" + std::string(254, 'e'));
  // The slash counts towards the limit: "/" and 254 letters make 255 characters and pass, "/" and
  // 255 letters make 256 and fail.
  registerMap("TooLong", "/" + std::string(255, 't'));
  std::string wide = "/";
  for (int i = 0; i < 254; ++i) wide += "\xc3\xa4";  // "ä": 255 units in 509 bytes
  registerMap("Wide", wide);
  EXPECT_EQ(findBaseMapPreview(u"SelmaroSat"), 0);
  EXPECT_EQ(std::u16string(mapPreviewPath), u"/maps/SelmaroSat/preview.png");
  EXPECT_EQ(findBaseMapPreview(u"selmarosat"), 0) << "key names ignore case";
  EXPECT_EQ(findBaseMapPreview(u"Windows"), 0);
  EXPECT_EQ(std::u16string(mapPreviewPath), u"C:/Maps/Windows/preview.png");
  EXPECT_EQ(findBaseMapPreview(u"Exact"), 0) << "255 characters";
  EXPECT_EQ(std::u16string(mapPreviewPath), u"/" + std::u16string(254, u'e') + u"preview.png");
  EXPECT_EQ(findBaseMapPreview(u"Wide"), 0) << "the limit counts characters";
  EXPECT_EQ(std::u16string(mapPreviewPath).size(), 255u + 11u);
  EXPECT_EQ(findBaseMapPreview(u"TooLong"), -1) << "256 characters";
  // A failed lookup leaves an empty path, not the one found before it, so a later load cannot show
  // the previous map's picture.
  EXPECT_EQ(std::u16string(mapPreviewPath), u"");
  for (const char16_t* name : {u"Missing", u"", u"..", u"Selmaro/../SelmaroSat", u"a\\b"})
    EXPECT_EQ(findBaseMapPreview(name), -1);
  EXPECT_EQ(findBaseMapPreview(nullptr), -1);
}

// Sets the path directly, in place of findBaseMapPreview, so that any file of the test tree can be
// loaded.
void usePreview(const std::string& path) { u16copy(mapPreviewPath, MAP_PREVIEW_PATH_UNITS, utf8ToUtf16(path).c_str()); }

TEST_F(Preview, PicturesOfAnotherSizeOrDepthAreFittedAt24Bits) {
  struct Case {
    int width, height, bpp;
    int fittedWidth, fittedHeight;
  };
  // The smaller of 384 / width and 192 / height is the scale. 800 x 400 gives 0.48 and so 384 x
  // 192; 100 x 100 is enlarged by 1.92 to 192 x 192; 1000 x 100 gives 0.384, and its height of
  // 38.4 becomes 38. 384 x 100 already touches the width limit and stays as it is.
  for (const Case& c : {Case{384, 192, 24, 384, 192}, Case{384, 100, 24, 384, 100}, Case{800, 400, 32, 384, 192},
                        Case{100, 100, 8, 192, 192}, Case{1000, 100, 24, 384, 38}}) {
    const std::string path = tree.path("p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
    ASSERT_TRUE(writePicture(path, c.width, c.height, c.bpp));
    usePreview(path);
    ASSERT_EQ(loadMapPreview(), 0) << path;
    ASSERT_NE(mapPreviewImage, nullptr);
    EXPECT_EQ(mapPreviewImage->width, c.fittedWidth) << path;
    EXPECT_EQ(mapPreviewImage->height, c.fittedHeight) << path;
    EXPECT_EQ(mapPreviewImage->bgr.size(), std::size_t(c.fittedWidth) * c.fittedHeight * 3);
    unloadMapPreview();
    EXPECT_EQ(mapPreviewImage, nullptr);
  }
  // The unchanged picture keeps its pixels, top row first, in B, G, R.
  usePreview(tree.path("p384x192.png"));
  ASSERT_EQ(loadMapPreview(), 0);
  // Row 10, column 20. The test picture has red = x, green = y and blue = x + y, so the bytes are
  // 30, 10, 20; rows stored bottom first would give another green.
  const std::uint8_t* p = mapPreviewImage->bgr.data() + (10 * 384 + 20) * 3;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 10);
  EXPECT_EQ(p[2], 20);

  tree.file("broken.png", "not a picture");
  for (const std::string& path : {tree.path("broken.png"), tree.path("missing.png"), std::string()}) {
    usePreview(path);
    EXPECT_EQ(loadMapPreview(), -1) << path;
    EXPECT_EQ(mapPreviewImage, nullptr);
  }
}

TEST(BoundaryMask, HoldsTheBordersOfTheWorldsCountries) {
  // The border of the USA and Canada along 49 degrees north: at 110 degrees
  // west, column (180 - 110) / 0.9375 = 74.7; row (90 - 49) / 0.9375 = 43.7,
  // 0.23 pixels from the centre of row 43 and 0.77 from that of row 44.
  EXPECT_GT(boundaryMask[43][74], 128);
  EXPECT_GT(boundaryMask[44][74], 0);
  EXPECT_LT(boundaryMask[44][74], 128);
  EXPECT_EQ(boundaryMask[42][74], 0);
  // The middle of the Pacific and of the Antarctic: no border at all.
  for (int row = 90; row < 100; ++row)
    for (int column = 28; column < 36; ++column) EXPECT_EQ(boundaryMask[row][column], 0);
  // The last row ends at the south pole, as 192 rows x 0.9375 degrees make 180.
  for (int column = 0; column < BOUNDARY_MASK_COLUMNS; ++column) EXPECT_EQ(boundaryMask[191][column], 0);
}

class PreviewDrawing : public DialogKit {
 protected:
  void TearDown() override {
    boundariesShown = 0;
    mapDialogX = mapDialogY = 0;
    mapPreviewPath[0] = 0;
    DialogKit::TearDown();
  }
  TempTree tree;
};

TEST_F(PreviewDrawing, ThePreviewIsDrawnAtItsPlaceTintedByTheMaskWhenBoundariesShow) {
  const std::string path = tree.path("preview.png");
  ASSERT_TRUE(writePicture(path, 384, 192));
  usePreview(path);
  mapDialogX = 100;
  mapDialogY = 10;
  // The same colour is written out below in the order red, green, blue, to match the order in
  // which the drawn pixel is taken apart.
  boundaryColour = 0x80C02010;  // alpha ignored: red 0xC0, green 0x20, blue 0x10
  const int colour[3] = {0xC0, 0x20, 0x10};
  for (const int shown : {0, 1}) {
    boundariesShown = static_cast<std::int16_t>(shown);
    drawMapPreview();
    EXPECT_EQ(mapPreviewImage, nullptr) << "the picture is freed after drawing";
    int tinted = 0;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 384; ++x) {
        const int m = shown ? boundaryMask[y][x] : 0;
        const int plain[3] = {x & 0xFF, y, (x + y) & 0xFF};
        // The dialog's origin plus the preview's offset: the picture's top left pixel is expected
        // at 124, 114.
        const std::uint32_t pixel = front(100 + 24 + x, 10 + 104 + y);
        const int drawn[3] = {redOf(pixel), greenOf(pixel), blueOf(pixel)};
        for (int k = 0; k < 3; ++k) {
          // Integer division cuts the fraction off: with m = 128, a plain byte of 0 and the colour
          // byte 192, 128 x 192 / 255 = 96.4 gives 96.
          const int expected = ((255 - m) * plain[k] + m * colour[k]) / 255;
          if (drawn[k] != expected) {
            ADD_FAILURE() << "pixel " << x << ", " << y << " channel " << k << ": " << drawn[k] << " not " << expected;
            return;
          }
        }
        tinted += m > 0;
      }
    // Makes sure that the tinted pass really met border pixels; with an empty mask both passes
    // would compare plain pictures and prove nothing about the tint.
    EXPECT_EQ(tinted > 1000, shown == 1);
  }
}

}  // namespace
