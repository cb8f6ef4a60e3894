/*
 * Checks font creation, measuring, drawing and word wrap against a real Tahoma, and skips the
 * tests when that font is missing. SetUp gives each test its own `font`; the window tests clear
 * the front buffer to black, draw in white and read the result back from the pixels.
 * wrappedTextHeight measures with the global textFont and drawWrappedText takes no window, so the
 * tests that use them set textFont or mainWindow first. TearDown releases both fonts before the
 * base fixture goes.
 */
#include "gui/gui_font.h"

#include "gui/drawing_test_fixture.h"

#include <algorithm>

namespace {

class FontTest : public DrawingKit {
 protected:
  void SetUp() override {
    DrawingKit::SetUp();
    // GTEST_SKIP returns from SetUp and keeps the test body from running, but TearDown still runs,
    // so destroyFont also meets a font whose creation failed.
    if (!makeTahoma(&font)) GTEST_SKIP() << "Tahoma (fonts-wine) is not installed";
    font.color = 0xFFFFFF;
  }
  void TearDown() override {
    destroyFont(&font);
    destroyFont(&textFont);
    DrawingKit::TearDown();
  }
  // Rows of the window that hold ink (any pixel other than black).
  std::vector<int> inkRows() {
    // Each row is entered once, at its first lit pixel, and from top to bottom. The tests rely on
    // this: front() is the topmost ink row, back() the lowest.
    std::vector<int> rows;
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if (front(x, y) & 0xFFFFFF) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
  GuiFont font;
};

TEST_F(FontTest, MadeFromTheDescription) {
  EXPECT_EQ(font.height, 12);
  EXPECT_EQ(font.ascent, 12);
  EXPECT_EQ(font.mode, FONT_MODE_OUTLINE);
  EXPECT_STREQ(fontFileForFace(u"TAHOMA", 700), "tahomabd.ttf");
  EXPECT_STREQ(fontFileForFace(u"Tahoma", 400), "tahoma.ttf");
}

TEST_F(FontTest, GlyphsThatFailAddNothing) {
  GuiFont none;  // no outline face: every glyph query fails
  EXPECT_EQ(textWidth(&none, u"Hello"), 0);
  fillFront(0);
  drawText(&none, window, u"Hello", 10, 10);
  EXPECT_TRUE(inkRows().empty());
}

TEST_F(FontTest, WidthOfTheFirstCharacters) {
  const char16_t* text = u"Marevia";
  EXPECT_GT(textWidth(&font, text), 0);
  // A count beyond the terminator must stop at the end of the text: 100 is asked of 7 characters.
  EXPECT_EQ(textWidthN(&font, text, 100), textWidth(&font, text));
  EXPECT_EQ(textWidthN(&font, text, 0), 0);
  EXPECT_EQ(textWidthN(&font, text, 3), textWidth(&font, u"Mar"));
  EXPECT_EQ(textWidth(&font, u"MarMar"), 2 * textWidth(&font, u"Mar"));
}

TEST_F(FontTest, FullCoverageOverBlackGives254) {
  GuiFont big;
  ASSERT_EQ(createFontFromFile("/usr/share/wine/fonts/tahomabd.ttf", 48, &big), 0);
  big.color = 0xFFFFFF;
  fillFront(0);
  drawText(&big, window, u"I", 20, 20);
  int brightest = 0;
  for (int i = 0; i < WIDTH * HEIGHT; ++i) brightest = std::max<int>(brightest, window->frontBuffer[i] & 0xFF);
  EXPECT_EQ(brightest, 254);  // (255 x 255 + 1 x 0) / 256
  destroyFont(&big);
}

TEST_F(FontTest, WrappedHeightCountsLines) {
  textFont = font;
  // The assignment copied the face pointer, and a face belongs to one font record. Clearing it
  // lets textFont get a face of its own, so TearDown does not release one face through two fonts.
  textFont.fontHandle = nullptr;
  ASSERT_TRUE(makeTahoma(&textFont));
  // Integer division: 12 + 2 = 14 pixels a line, so the two-line text must measure 28. Empty text
  // still counts as one line.
  const int line = 12 + 12 / 5;
  EXPECT_EQ(lineHeight(&textFont), line);
  EXPECT_EQ(wrappedTextHeight(u""), line);
  EXPECT_EQ(wrappedTextHeight(u"one\ntwo"), 2 * line);
  EXPECT_EQ(wrappedTextHeight(u"short"), line);
}

TEST_F(FontTest, LineBreaking) {
  // Limits are taken from the font's own widths so that the cases hold for
  // any metrics.
  const int word = textWidth(&font, u"word");
  struct Case {
    const char16_t* text;
    int width;
    bool anywhere;
    int lines;
  } cases[] = {
      {u"a\nb", 1000, false, 2},
      {u"word word word", word + 2, false, 3},
      {u"wordword", word + 1, false, 2},  // a word wider than the line is split
      {u"wordword", word + 1, true, 2},
      {u"word-word", word + 1, false, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrappedLineCount(&font, c.text, c.width, c.anywhere), c.lines) << c.width;
  // The hyphen stays at the end of its line.
  WrappedLine first = nextWrappedLine(&font, u"wordy-word", 0, textWidth(&font, u"wordy-wo"), false);
  // The limit equals the width of "wordy-wo", and a line must stay narrower than it, so only
  // "wordy-w" would fit. The break goes back to just after the hyphen, at index 6.
  EXPECT_EQ(first.length, 6);
  EXPECT_EQ(first.next, 6);
}

TEST_F(FontTest, WrappedLinesStandOneLineHeightApart) {
  mainWindow = window;
  fillFront(0);
  drawWrappedText(u"l\nl", &font, 10, 10, 200, 1000, false);
  std::vector<int> rows = inkRows();
  ASSERT_FALSE(rows.empty());
  const int step = lineHeight(&font);
  // Both lines have the same ink; the second starts one line height lower.
  const int top = rows.front();
  EXPECT_NE(std::find(rows.begin(), rows.end(), top + step), rows.end());
  EXPECT_EQ(std::count(rows.begin(), rows.end(), top + step - 1) +
                std::count(rows.begin(), rows.end(), top - 1),
            0);
  fillFront(0);
  // The limit is one pixel short of two lines (27 for a step of 14), so the second line must be
  // left out whole.
  drawWrappedText(u"l\nl", &font, 10, 10, 200, 2 * step - 1, false);
  for (int y : inkRows()) EXPECT_LT(y, top + step);
}

TEST_F(FontTest, MessageTextStaysInsideItsMeasuredHeight) {
  textFont = font;
  textFont.fontHandle = nullptr;
  ASSERT_TRUE(makeTahoma(&textFont));
  textFont.color = 0xFFFFFF;
  mainWindow = window;
  const char16_t* message =
      u"The project was changed since it was last saved. Do you want to save the "
      u"changes before the program ends? Unsaved changes of routes, waypoints, "
      u"cameras and texts are lost otherwise - this cannot be undone.";
  fillFront(0);
  drawWrappedText(message, &textFont, 0, 0, MESSAGE_WRAP_WIDTH, 10000, false);
  std::vector<int> rows = inkRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.back(), wrappedTextHeight(message));
  EXPECT_GE(wrappedTextHeight(message), 4 * lineHeight(&textFont));
}

TEST_F(FontTest, TextIntoAnImageWritesTheStoredByteOrder) {
  std::vector<std::uint8_t> image(40 * 20 * 3, 0);
  font.color = 0x0000FF;  // blue: its first stored byte
  drawTextToImage(&font, image.data(), 40, 20, u"W", 0, 0);
  int firstBytes = 0, thirdBytes = 0;
  for (std::size_t i = 0; i < image.size(); i += 3) {
    firstBytes += image[i];
    thirdBytes += image[i + 2];
  }
  EXPECT_GT(firstBytes, 0);
  EXPECT_EQ(thirdBytes, 0);
}

}  // namespace
