// The font chooser and its preview over the fixture fonts of
// tools/fixtures/make_test_fonts.py (glyphs of 1024 units to the em: a
// normal glyph 512 units wide, the wide face's 1536, every glyph but the
// space a box 768 units high on the baseline; the kerned face moves "B" 256
// units towards "A").
#include "gui/font_chooser.h"

#include "gui/dialog_list.h"
#include "gui/font_preview.h"
#include "gui/settings_test_fixture.h"

namespace {

const std::string ROOT = std::string(MAREVIA_BINARY_DIR) + "/fixtures/fonts/";
// The list of the fixture root, in order.
enum FixtureEntry { ARIAL_BOLD, ARIAL_REGULAR, GRUEN, KERNED, PLAIN, LONG_PATH, TALL, WIDE, ZURICH, ENTRIES };

constexpr int BOX_W = 388, BOX_H = 414;
constexpr int BOX_X = (1024 - BOX_W) / 2, BOX_Y = (720 - BOX_H) / 2;
constexpr int ROWS_TOP = 45 + 4, ROW_H = 20;

class FontChooser : public SettingsKit {
 protected:
  void SetUp() override {
    SettingsKit::SetUp();
    collectFontFiles({ROOT});
  }
  void TearDown() override {
    freeFontFiles();
    SettingsKit::TearDown();
  }
  const FontNode* run(const char16_t* current) { return showFontChooser(current, WIDTH, HEIGHT); }
  static int indexOf(const FontNode* node) {
    int i = 0;
    for (const FontNode* n = fontFiles.head; n; n = n->next, ++i)
      if (n == node) return i;
    return -1;
  }
  void clickRow(int row) { click(boxX() + 18 + 100, boxY() + ROWS_TOP + row * ROW_H + ROW_H / 2); }
  // Every pixel of the area is the colour.
  bool allOf(int x, int y, int w, int h, std::uint32_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if ((front(i, j) & 0xFFFFFF) != colour) return false;
    return true;
  }
  int countOf(int x, int y, int w, int h, std::uint32_t colour) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += (front(i, j) & 0xFFFFFF) == colour;
    return n;
  }
};

TEST_F(FontChooser, OpensOnTheCurrentFontElseOnTheFirst) {
  struct Case {
    const char16_t* name;
    int entry;
  };
  const Case cases[] = {{u"plain.ttf", PLAIN},     {u"sub/ArialBold.ttf", ARIAL_BOLD},
                        {u"PLAIN.TTF", PLAIN},     {u"LongPath.ttf", LONG_PATH},
                        {u"missing.ttf", 0},       {u"", 0},
                        {nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(fontEntryFor(c.name), c.entry) << (c.name ? utf16ToUtf8(c.name) : "null");
  // A slot's field read to its width, terminated or not.
  char16_t slot[FONT_FILE_UNITS];
  std::fill(std::begin(slot), std::end(slot), u'x');
  EXPECT_EQ(fontEntryFor(slot), 0);

  int position = -1;
  script({[&] {
    position = listPosition(*topDialog());
    clickControl(101);
  }});
  EXPECT_EQ(run(u"wide.ttf"), nullptr);
  EXPECT_EQ(position, WIDE);
}

TEST_F(FontChooser, RowsAboveTheFirstEntryStayEmptyAndOkTakesTheMiddleOne) {
  ASSERT_TRUE(fontsReady);
  bool emptyAbove = false, highlighted = false, textBelow = false;
  script({[&] {
    const int x = boxX() + 18, y = boxY() + ROWS_TOP;
    emptyAbove = allOf(x, y, 320, 5 * ROW_H, listFrameColour());
    highlighted = countOf(x, y + 5 * ROW_H, 320, ROW_H, 0x9A9798) > 320 * ROW_H / 2;
    textBelow = !allOf(x, y + 6 * ROW_H, 320, ROW_H, listFrameColour());
    clickControl(100);
  }});
  EXPECT_EQ(run(u"sub/ArialBold.ttf"), fontFiles.head);
  EXPECT_TRUE(emptyAbove);
  EXPECT_TRUE(highlighted);
  EXPECT_TRUE(textBelow);
}

TEST_F(FontChooser, ArrowsAndClicksMoveTheMiddleEntryWithinTheList) {
  enum Action { UP, DOWN, ROW };
  struct Case {
    const char16_t* start;
    Action action;
    int row, result;
  };
  // The box stands at y 153: a click in row r moves entry position + r - 5
  // into the middle row.
  const Case cases[] = {
      {u"sub/ArialBold.ttf", ROW, 7, GRUEN},
      {u"tall.ttf", ROW, 0, ARIAL_REGULAR},
      {u"plain.ttf", ROW, 0, 0},            // clamped at the first entry
      {u"zurich.ttf", ROW, 10, ZURICH},     // and at the last
      {u"zurich.ttf", DOWN, 0, ZURICH},
      {u"sub/ArialBold.ttf", UP, 0, ARIAL_BOLD},
      {u"plain.ttf", DOWN, 0, LONG_PATH},
      {u"plain.ttf", UP, 0, KERNED},
  };
  for (const Case& c : cases) {
    script({[&] {
              if (c.action == ROW) clickRow(c.row);
              else clickControl(c.action == UP ? LIST_UP_ID : LIST_DOWN_ID);
            },
            clickStep(100)});
    EXPECT_EQ(indexOf(run(c.start)), c.result) << utf16ToUtf8(c.start) << " " << c.action << " " << c.row;
    TearDown();
    SetUp();
  }
}

TEST_F(FontChooser, CancelGivesNoneAndAnEmptyListGivesNoneOnOk) {
  script({clickStep(101)});
  EXPECT_EQ(run(u"plain.ttf"), nullptr);
  TearDown();
  SetUp();

  freeFontFiles();
  bool previewFilled = false;
  script({[&] {
    previewFilled = allOf(boxX() + 18, boxY() + 45 + 238, 348, 72, listFrameColour());
    clickControl(100);
  }});
  EXPECT_EQ(run(u"plain.ttf"), nullptr);
  EXPECT_TRUE(previewFilled) << "nothing to preview: the area stays filled";
}

TEST_F(FontChooser, TheBoxStaysInTheControlArea) {
  struct Case {
    int viewFlags;
    ScreenArea area;
    int x;
  };
  const Case cases[] = {
      {VIEW_WINDOW_MODE, {0, WIDTH}, BOX_X},
      {VIEW_WINDOW_MODE | VIEW_DUAL_MONITOR, {0, WIDTH / 2}, (WIDTH / 2 - BOX_W) / 2},
      {VIEW_WINDOW_MODE | VIEW_DUAL_MONITOR | 0x4, {WIDTH / 2, WIDTH / 2}, WIDTH / 2 + (WIDTH / 2 - BOX_W) / 2},
  };
  for (const Case& c : cases) {
    viewFlags = c.viewFlags;
    controlArea = c.area;
    int x = -1, y = -1;
    script({[&] {
      x = boxX(), y = boxY();
      clickControl(101);
    }});
    EXPECT_EQ(run(u""), nullptr);
    EXPECT_EQ(x, c.x) << c.viewFlags;
    EXPECT_EQ(y, BOX_Y);
    TearDown();
    SetUp();
  }
}

TEST(FontPreview, TheFirstSizeThatFitsWithKerningOnlyWhereTheFaceHasIt) {
  struct Case {
    const char* file;
    int size, advance, width, height;
  };
  // At s pixels a normal glyph is s / 2 wide, a wide one 3 s / 2, both
  // 3 s / 4 high; the run is 11 advances wide (the space draws nothing but
  // the last glyph fills its advance). Wide: 36 -> 594, 24 -> 396, 16 -> 264.
  const Case cases[] = {{"plain.ttf", 36, 18, 198, 27}, {"wide.ttf", 16, 24, 264, 12}};
  for (const Case& c : cases) {
    FontPreviewLayout layout;
    ASSERT_EQ(layoutFontPreview((ROOT + c.file).c_str(), &layout), 0) << c.file;
    EXPECT_EQ(layout.size, c.size) << c.file;
    for (int i = 0; i < PREVIEW_LENGTH; ++i) EXPECT_EQ(layout.pens[i], i * c.advance) << c.file << " " << i;
    EXPECT_EQ(layout.box.xMin, 0);
    EXPECT_EQ(layout.box.width(), c.width) << c.file;
    EXPECT_EQ(layout.box.height(), c.height) << c.file;
  }
  // "AB" closer by 256 units, 9 pixels at 36, only in the kerned face.
  FontPreviewLayout kerned, plain;
  ASSERT_EQ(layoutFontPreview((ROOT + "sub/deeper/kerned.ttf").c_str(), &kerned), 0);
  ASSERT_EQ(layoutFontPreview((ROOT + "plain.ttf").c_str(), &plain), 0);
  EXPECT_EQ(kerned.pens[1], 9);
  EXPECT_EQ(plain.pens[1], 18);
  EXPECT_EQ(kerned.pens[2], 27);
  // A face too high at every size stops at 1 pixel; what the engine cannot
  // open or scale (a bitmap font, a missing file) has no preview.
  FontPreviewLayout tall;
  ASSERT_EQ(layoutFontPreview((ROOT + "tall.ttf").c_str(), &tall), 0);
  EXPECT_EQ(tall.size, 1);
  EXPECT_EQ(layoutFontPreview((ROOT + "zurich.ttf").c_str(), &tall), -1);
  EXPECT_EQ(layoutFontPreview((ROOT + "missing.ttf").c_str(), &tall), -1);
  EXPECT_EQ(layoutFontPreview("", &tall), -1);
}

TEST_F(FontChooser, ThePreviewIsCentredInItsBox) {
  // plain at 36: run 198 x 27 in the 356 x 80 box at (14, 279): its left
  // edge at 14 + (356 - 198) / 2 = 93, its top at 279 + (80 - 27) / 2 = 305.
  // The nine glyphs with ink are whole-pixel boxes of 18 x 27.
  int ink = -1;
  bool firstCorner = false, leftOfIt = false, space = false;
  script({[&] {
    const int x = boxX() + 93, y = boxY() + 279 + 26;
    ink = countOf(boxX() + 14, boxY() + 279, 356, 80, 0x202020);
    firstCorner = (front(x, y) & 0xFFFFFF) == 0x202020 && (front(x + 17, y + 26) & 0xFFFFFF) == 0x202020;
    leftOfIt = (front(x - 1, y) & 0xFFFFFF) != 0x202020 && (front(x, y - 1) & 0xFFFFFF) != 0x202020;
    space = (front(x + 3 * 18 + 5, y + 10) & 0xFFFFFF) != 0x202020;
    clickControl(101);
  }});
  run(u"plain.ttf");
  EXPECT_EQ(ink, 9 * 18 * 27);
  EXPECT_TRUE(firstCorner);
  EXPECT_TRUE(leftOfIt);
  EXPECT_TRUE(space);
}

}  // namespace
