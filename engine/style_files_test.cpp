/*
 * Checks the style files in both directions against bytes laid out by hand, so a change of the
 * stored layout shows up even if load and save still agree with each other. Each test sets
 * chosenPath, the path the load or save then works with, and picks the current slot or route in
 * projectHeader. The last test covers the extension rules that saving relies on.
 */
#include "engine/style_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_extensions.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/testkit/prj_fixture.h"

using namespace enginetest;

namespace {

class StyleFilesTest : public EngineTest {};

fixture::Bytes fontSlotBytes() {
  // Builds a slot of 188 bytes by offset: file name at 0, text colour at 160, outline colour at
  // 164, then the outline flag, size by distance and size at 180, 182 and 184.
  fixture::Bytes slot(188);
  slot.text(0, u"verdana.ttf").u32(160, 0xFF010203).u32(164, 0xFF040506).u8(180, 0).i16(182, 1).i16(184, 150);
  return slot;
}

// Six 16-bit numbers for each entry: 18 x 2 = 36 bytes, which follow the 12-byte head.
const std::int16_t LINE_ENTRIES[18] = {3, 7, 1, 0, 250, 120,   // body
                                       9, 2, 2, 0, 100, 100,   // object 1
                                       21, 0, 0, 0, 50, 60};   // object 2

TEST_F(StyleFilesTest, FontStyleWithRightMagicFillsTheCurrentSlot) {
  chosenPath = path("look.fnt");
  fixture::writeFile(chosenPath, fixture::fontStyleFile(FONT_STYLE_MAGIC, 256, fontSlotBytes()));
  // Slot 2 is neither the first nor the last, so a load that ignored the index would be noticed.
  projectHeader.currentFontSlot = 2;
  ASSERT_EQ(loadFontStyle(), 0);
  const FontSlot& slot = projectHeader.fontSlots[2];
  EXPECT_EQ(utf16ToUtf8(slot.fontFile), "verdana.ttf");
  EXPECT_EQ(slot.textColor, 0xFF010203u);
  EXPECT_EQ(slot.outlineColor, 0xFF040506u);
  EXPECT_EQ(slot.outlineOn, 0);
  EXPECT_EQ(slot.sizeByDistance, 1);
  EXPECT_EQ(slot.size, 150);
  EXPECT_EQ(utf16ToUtf8(preferences.fontStylePath), chosenPath);
  // The neighbouring slot keeps its font, so only the current one was written.
  EXPECT_EQ(utf16ToUtf8(projectHeader.fontSlots[1].fontFile), "tahoma.ttf");
}

TEST_F(StyleFilesTest, WrongOrShortStyleFilesChangeNothing) {
  const std::vector<std::uint8_t> goodFont = fixture::fontStyleFile(FONT_STYLE_MAGIC, 256, fontSlotBytes());
  const std::vector<std::uint8_t> goodLine = fixture::lineStyleFile(LINE_STYLE_MAGIC, 256, 4, 1, LINE_ENTRIES);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool font;
  };
  // Each case breaks one thing. The short font file lacks a single byte, 195 of 196. The short
  // line file keeps 20 bytes, so its magic and version are intact and only the size test can
  // reject it.
  const Case cases[] = {
      {"font, wrong magic", fixture::fontStyleFile(LINE_STYLE_MAGIC, 256, fontSlotBytes()), true},
      {"font, wrong version", fixture::fontStyleFile(FONT_STYLE_MAGIC, 512, fontSlotBytes()), true},
      {"font, short", std::vector<std::uint8_t>(goodFont.begin(), goodFont.end() - 1), true},
      {"line, wrong magic", fixture::lineStyleFile(FONT_STYLE_MAGIC, 256, 4, 1, LINE_ENTRIES), false},
      {"line, wrong version", fixture::lineStyleFile(LINE_STYLE_MAGIC, 255, 4, 1, LINE_ENTRIES), false},
      {"line, short", std::vector<std::uint8_t>(goodLine.begin(), goodLine.begin() + 20), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole header is compared afterwards, so a partly applied file would fail as well as a
    // wrong return value.
    const ProjectHeader before = projectHeader;
    chosenPath = path("bad");
    fixture::writeFile(chosenPath, c.bytes);
    EXPECT_EQ(c.font ? loadFontStyle() : loadLineStyle(), -1);
    EXPECT_EQ(std::memcmp(&before, &projectHeader, sizeof before), 0);
  }
  chosenPath = path("missing.fnt");
  EXPECT_EQ(loadFontStyle(), -1);
  // Failures are reported by the return value alone; no message appears.
  EXPECT_TRUE(shownMessages.empty());
}

TEST_F(StyleFilesTest, LineStyleWithRightMagicFillsTheCurrentRoute) {
  chosenPath = path("line.rli");
  fixture::writeFile(chosenPath, fixture::lineStyleFile(LINE_STYLE_MAGIC, 256, 4, 1, LINE_ENTRIES));
  projectHeader.currentLineStyleRoute = 6;
  ASSERT_EQ(loadLineStyle(), 0);
  EXPECT_EQ(projectHeader.lineStyleA[6], 4);
  EXPECT_EQ(projectHeader.routeLineKind[6], 1);
  // The values trace back to their places in LINE_ENTRIES: texture is the second number of an
  // entry, height the fifth, profile the first and width the sixth.
  EXPECT_EQ(projectHeader.lineBodyStyles[6].texture, 7);
  EXPECT_EQ(projectHeader.lineBodyStyles[6].height, 250);
  EXPECT_EQ(projectHeader.lineObject1Styles[6].profile, 9);
  EXPECT_EQ(projectHeader.lineObject2Styles[6].width, 60);
  EXPECT_EQ(utf16ToUtf8(preferences.lineStylePath), chosenPath);
}

TEST_F(StyleFilesTest, SavedStylesHaveTheStoredLayoutAndAForcedExtension) {
  projectHeader.currentFontSlot = 4;
  chosenPath = path("STYLE.FNT");
  ASSERT_EQ(saveFontStyle(), 0);
  // The upper-case extension was rewritten before the write, so the file is looked up under the
  // lower-case name.
  const std::vector<std::uint8_t> font = fixture::readFile(path("STYLE.fnt"));
  ASSERT_EQ(font.size(), 196u);
  fixture::Bytes bytes(196);
  std::copy(font.begin(), font.end(), bytes.data.begin());
  EXPECT_EQ(bytes.getI32(0), FONT_STYLE_MAGIC);
  EXPECT_EQ(bytes.getI32(4), 256);
  // The slot starts at byte 8, after magic and version, so its size lies at 8 + 184 = 192.
  EXPECT_EQ(bytes.getI16(8), u'p');          // "pala.ttf"
  EXPECT_EQ(bytes.getI16(8 + 184), 180);    // size of slot 4: 100 + 20 x 4

  projectHeader.currentLineStyleRoute = 8;
  chosenPath = path("style");
  // The path has no extension here, so ".rli" is appended.
  ASSERT_EQ(saveLineStyle(), 0);
  const std::vector<std::uint8_t> line = fixture::readFile(path("style.rli"));
  ASSERT_EQ(line.size(), 48u);
  fixture::Bytes lineBytes(48);
  std::copy(line.begin(), line.end(), lineBytes.data.begin());
  EXPECT_EQ(lineBytes.getI32(0), LINE_STYLE_MAGIC);
  // Byte 10 follows two 4-byte numbers and one 2-byte number. The index 8 set above is the ninth
  // route.
  EXPECT_EQ(lineBytes.getI16(10), 1);        // route 9 draws one object
  // Object 1 starts after the 12-byte head and the 12-byte body entry.
  EXPECT_EQ(lineBytes.getI16(12 + 12), 17);  // its object-1 number
}

TEST(FileExtensions, ExtensionIsRewrittenInLowerCaseOrAppended) {
  struct Case {
    const char16_t* given;
    const char16_t* forced;
  };
  // The dot is part of the match: "fnt" is a bare name and gets the extension, and "x.fntx" does
  // not end in ".fnt", so it is appended there too. A name that is only the extension stays as it
  // is.
  const Case cases[] = {
      {u"STYLE.FNT", u"STYLE.fnt"}, {u"style", u"style.fnt"},   {u"a.Fnt", u"a.fnt"},
      {u".fnt", u".fnt"},           {u"fnt", u"fnt.fnt"},       {u"x.fntx", u"x.fntx.fnt"},
      {u"", u".fnt"},
  };
  for (const Case& c : cases) {
    char16_t buffer[32];
    u16copy(buffer, 32, c.given);
    forceExtension(buffer, 32, u".fnt");
    EXPECT_EQ(std::u16string(buffer), std::u16string(c.forced));
  }
  u16copy(sharedDialogPath, sharedDialogPathCapacity, u"Trip.PRJ");
  forceProjectExtension();
  EXPECT_EQ(std::u16string(sharedDialogPath), u"Trip.prj");
  forceLineStyleExtension();
  // A different extension is kept and the new one is added behind it, not put in its place.
  EXPECT_EQ(std::u16string(sharedDialogPath), u"Trip.prj.rli");
}

}  // namespace
