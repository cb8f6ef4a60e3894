/*
 * Feeds descriptions as bytes to the reader and checks which table gets the record and what its
 * fields hold. Most cases build their bytes from lines with mvmBytes, whose layout argument leaves
 * out the byte-order mark or the last line end, or changes the line ends. The layer tables are
 * global, so they are cleared around each test, and within a test wherever a new input needs an
 * empty table. The number parsers and readLayerToken are also called directly.
 */
#include "maps/map_description.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "maps/map_layer_info.h"
#include "maps/own_map_description.h"
#include "maps/testkit/map_test_tree.h"
#include "maps/testkit/mvm_fixture.h"
#include "platform/atomic_file.h"

namespace {

class Description : public ::testing::Test {
 protected:
  // Clearing on both sides keeps records left by other tests out of these and leaves none behind
  // for later ones.
  void SetUp() override { clearMapTables(); }
  void TearDown() override { clearMapTables(); }
};

// Counts over all tables, so that a record landing in a wrong one shows up.
int totalRecords() {
  int total = 0;
  for (const MapLayerTable& table : mapLayerTables) total += *table.count;
  return total;
}

// Compares every byte, padding included, so a record passes only if it was cleared as a whole.
bool allZero(const MapLayerInfo& info) {
  static const MapLayerInfo zero{};
  return std::memcmp(&info, &zero, sizeof info) == 0;
}

TEST_F(Description, TheEdgeCasesOfTheFormatFillTheRecordTheyShould) {
  MvmLayout noMark;
  noMark.byteOrderMark = false;
  MvmLayout unended;
  unended.lastLineEnded = false;
  // With LF as the line end, the "\r" has to be written into those lines that really are to end.
  MvmLayout lineFeeds;
  lineFeeds.lineEnd = u"\n";
  struct Case {
    const char* what;
    std::string bytes;
    int section;
    std::u16string name;
  };
  // Some results take tracing. Without the mark the reader drops the "I", so "mageLayer" names no
  // section and the record stays a base one. Blanks are skipped only before a token, so "Name =X"
  // yields the key "Name ", which is unknown. In "A\tB" the tab ends the value, and "B" comes as a
  // second text with no key pending. "Name=Foo=Bar" yields the keys "Name" and "Foo"; the unknown
  // second one leaves the first waiting, and "Bar" becomes its value.
  const Case cases[] = {
      {"no section line", mvmBytes({u"Name=Alpen"}), SECTION_BASE, u"Alpen"},
      {"a missing mark costs the first character", mvmBytes({u"ImageLayer", u"Name=A"}, noMark), SECTION_BASE,
       u"A"},
      {"an inner blank stays", mvmBytes({u"ImageLayer", u"Name=New York"}), SECTION_IMAGE, u"New York"},
      {"a blank before = makes the key unknown", mvmBytes({u"ImageLayer", u"Name =X"}), SECTION_IMAGE, u""},
      {"Name= and the line end", mvmBytes({u"ImageLayer", u"Name=", u"Width=3"}), SECTION_IMAGE, u""},
      {"a section name as value switches", mvmBytes({u"HeightfieldLayer", u"Name=ImageLayer"}), SECTION_IMAGE,
       u""},
      {"a last line without CR LF", mvmBytes({u"ExtraLayer", u"Name=Last"}, unended), SECTION_EXTRA, u"Last"},
      {"the last section decides", mvmBytes({u"ImageLayer", u"Name=Lost", u"ExtraLayer", u"Mode=2"}),
       SECTION_EXTRA, u""},
      {"keys are compared exactly", mvmBytes({u"ImageLayer", u"name=lower", u"NAME=upper"}), SECTION_IMAGE, u""},
      {"a value ends at a tab", mvmBytes({u"ImageLayer", u"Name=A\tB"}), SECTION_IMAGE, u"A"},
      {"blanks and tabs before key and value", mvmBytes({u"ImageLayer", u"  \tName=\t  Tief"}), SECTION_IMAGE,
       u"Tief"},
      {"a value without a key is ignored", mvmBytes({u"ImageLayer", u"Alone", u"Name=B"}), SECTION_IMAGE, u"B"},
      {"an unknown key leaves the pending one", mvmBytes({u"ImageLayer", u"Name=Foo=Bar"}), SECTION_IMAGE, u"Bar"},
      // Name, =, A, LF, Width, =, 5, CR LF: the unknown key "A\nWidth" leaves
      // Name pending, and 5 becomes the name.
      {"the LF-joined example", mvmBytes({u"ImageLayer\r", u"Name=A", u"Width=5\r"}, lineFeeds), SECTION_IMAGE,
       u"5"},
  };
  for (const Case& c : cases) {
    clearMapTables();
    readDescriptionBytes(c.bytes);
    // One record in total, together with the count of the expected table below, rules out a second
    // one elsewhere.
    EXPECT_EQ(totalRecords(), 1) << c.what;
    const MapLayerTable& table = mapLayerTables[c.section];
    // An ASSERT, since records[0] means nothing for this case unless the table holds a record.
    ASSERT_EQ(*table.count, 1) << c.what;
    EXPECT_EQ(nameOf(table.records[0]), c.name) << c.what;
    // No key of the format sets kind, so it keeps the zero of the cleared record.
    EXPECT_EQ(table.records[0].entry.kind, 0) << c.what;
  }
  // The LF-joined example sets no width; Name= before a line end leaves the
  // next line's key alone.
  clearMapTables();
  readDescriptionBytes(mvmBytes({u"ImageLayer\r", u"Name=A", u"Width=5\r"}, lineFeeds));
  // "A\nWidth" was read as one unknown key, so no value ever reached the width.
  EXPECT_EQ(imageLayers[0].entry.width, 0.0);
  clearMapTables();
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=", u"Width=3"}));
  EXPECT_EQ(imageLayers[0].entry.width, 3.0);
}

TEST_F(Description, AMarkAloneOrNothingAddsAnAllZeroBaseRecord) {
  // In all three inputs the first token read already meets the end of the file; the lone 0xFF is
  // half a unit and counts as none.
  for (const std::string& bytes : {utf16leBytes(u"\xFEFF"), std::string(), std::string("\xFF")}) {
    clearMapTables();
    // Filled after the clearing, so the zeros found later can only come from the reader writing
    // the whole record over the slot.
    std::memset(&baseLayers[0], 0xAB, sizeof baseLayers[0]);  // what an earlier load left
    readDescriptionBytes(bytes);
    ASSERT_EQ(baseLayerCount, 1) << bytes.size();
    EXPECT_TRUE(allZero(baseLayers[0])) << bytes.size();
  }
}

TEST_F(Description, EveryKeyFillsItsField) {
  // minLevel is set above maxLevel on purpose of the check below: the reader stores both as they
  // stand and does not compare them. The unknown key comes last, when CachePath already has its
  // value and no key is pending, so its 7 goes nowhere.
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=Alpen", u"Width=4096", u"Height=2048.5", u"minLevel=1",
                                 u"maxLevel=0", u"TileSize=512", u"Format=PNG", u"Mode=1", u"Simple=1",
                                 u"MapMinLon=-10.25", u"MapMaxLon=30", u"MapMinLat=40.5", u"MapMaxLat=6e1",
                                 u"Filename=/home/u/alpen.tif", u"CachePath=/home/u/cache/", u"Unknown=7"}));
  ASSERT_EQ(imageLayerCount, 1);
  const MapLayerInfo& m = imageLayers[0];
  EXPECT_EQ(nameOf(m), u"Alpen");
  EXPECT_EQ(std::u16string(m.entry.format), u"PNG");
  // The value of Filename is kept in the field called further.
  EXPECT_EQ(std::u16string(m.entry.further), u"/home/u/alpen.tif");
  EXPECT_EQ(std::u16string(m.entry.cachePath), u"/home/u/cache/");
  EXPECT_EQ(m.entry.width, 4096.0);
  EXPECT_EQ(m.entry.height, 2048.5);
  EXPECT_EQ(m.entry.minLevel, 1);
  EXPECT_EQ(m.entry.maxLevel, 0);
  EXPECT_EQ(m.entry.tileSize, 512);
  EXPECT_EQ(m.entry.mode, 1);
  EXPECT_EQ(m.simple, 1);
  EXPECT_EQ(m.mapMinLon, -10.25);
  EXPECT_EQ(m.mapMaxLon, 30.0);
  EXPECT_EQ(m.mapMinLat, 40.5);
  EXPECT_EQ(m.mapMaxLat, 60.0);
  EXPECT_EQ(imageLayerSource(0), "test.mvm");
}

// The installed base map's description as staging writes it, byte for byte
// as the format lays it out, read back into a base record.
TEST_F(Description, AStagedBaseMapDescriptionReadsBackAsABaseRecord) {
  // minLevel, TileSize and Mode are left unset here, so the 0, 512 and 1 expected below come from
  // the writing side.
  BaseMapDescription d;
  d.name = u"SelmaroSat";
  d.width = 2048;
  d.height = 1024;
  d.maxLevel = 2;
  d.format = u"jpg";
  TempTree tree;
  const std::string path = tree.path("SelmaroSat.mvm");
  ASSERT_EQ(writeMapDescriptionText(path, baseMapDescriptionText(d)), 0);
  const std::string expected =
      mvmBytes({u"BaseLayer", u"Name=SelmaroSat", u"Width=2048", u"Height=1024", u"minLevel=0", u"maxLevel=2",
                u"TileSize=512", u"Format=jpg", u"Mode=1"});
  std::string written;
  ASSERT_EQ(readWholeFile(path, written), 0);
  // Comparing the bytes before reading them back also pins down the mark, the order of the lines
  // and their ends, which the reader alone would not notice.
  EXPECT_EQ(written, expected);
  readDescriptionBytes(written);
  ASSERT_EQ(baseLayerCount, 1);
  const MapLayerInfo& m = baseLayers[0];
  EXPECT_EQ(nameOf(m), u"SelmaroSat");
  EXPECT_EQ(std::u16string(m.entry.format), u"jpg");
  EXPECT_EQ(m.entry.width, 2048.0);
  EXPECT_EQ(m.entry.height, 1024.0);
  EXPECT_EQ(m.entry.maxLevel, 2);
  EXPECT_EQ(m.entry.tileSize, 512);
  EXPECT_EQ(m.entry.mode, 1);
  // The written text has no Filename line, so the field stays empty.
  EXPECT_EQ(m.entry.further[0], u'\0');
}

// Names are not compared when a record is added, so a twin neither replaces nor merges with the
// first one.
TEST_F(Description, TwoDescriptionsOfOneNameGiveTwoRecordsInReadingOrder) {
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=Twin", u"Mode=1"}), "a.mvm");
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=Twin", u"Mode=2"}), "b.mvm");
  ASSERT_EQ(imageLayerCount, 2);
  EXPECT_EQ(imageLayers[0].entry.mode, 1);
  EXPECT_EQ(imageLayers[1].entry.mode, 2);
  EXPECT_EQ(imageLayerSource(1), "b.mvm");
  // Index 2 is one past the two records and gives empty text.
  EXPECT_EQ(imageLayerSource(2), "") << "beyond the count";
}

TEST_F(Description, NumbersReadLikeTheirFields) {
  struct Real {
    const char16_t* text;
    double value;
  };
  // Reading stops at the first character that does not fit: "0x10" gives the 0 before the x, and
  // "1,5" the 1 before the comma. "inf" and "nan" hold no leading digit and so give 0 before any
  // conversion is tried.
  for (const Real& r : {Real{u"12.5", 12.5}, Real{u"-0.25", -0.25}, Real{u"+3", 3.0}, Real{u" 7", 7.0},
                        Real{u"1e3", 1000.0}, Real{u"2.5E-1x", 0.25}, Real{u".5", 0.5}, Real{u"4.", 4.0},
                        Real{u"1e", 1.0}, Real{u"abc", 0.0}, Real{u"-", 0.0}, Real{u".", 0.0}, Real{u"", 0.0},
                        Real{u"1e400", 0.0}, Real{u"inf", 0.0}, Real{u"nan", 0.0}, Real{u"0x10", 0.0},
                        Real{u"1,5", 1.0}})
    EXPECT_EQ(parseDescriptionReal(r.text), r.value) << std::string(r.text, r.text + std::char_traits<char16_t>::length(r.text));
  struct Int {
    const char16_t* text;
    int value;
  };
  // "1.9" is cut at the point, not rounded. The two limits themselves must come through exactly,
  // while the eleven-digit values are brought back to them.
  for (const Int& i : {Int{u"512", 512}, Int{u"-3", -3}, Int{u"+4", 4}, Int{u"7x", 7}, Int{u"x7", 0},
                       Int{u"1.9", 1}, Int{u"99999999999", INT_MAX}, Int{u"-99999999999", INT_MIN},
                       Int{u"2147483647", INT_MAX}, Int{u"-2147483648", INT_MIN}, Int{u"", 0}})
    EXPECT_EQ(parseDescriptionInt(i.text), i.value);
}

TEST_F(Description, HostileDescriptionsStayInsideTheirFields) {
  // Longer than a whole token (511 units) and than each field it is written to, so both cuts come
  // into play.
  const std::u16string long600(600, u'x');
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=" + std::u16string(40, u'n'), u"Format=" + long600,
                                 u"Filename=" + long600, u"CachePath=" + std::u16string(300, u'c')}));
  ASSERT_EQ(imageLayerCount, 1);
  const MapLayerEntry& e = imageLayers[0].entry;
  // The expected lengths are one less than the field widths, as the terminating zero takes the
  // last place: 31 for the name, 7 for the format and 259 for the two paths.
  EXPECT_EQ(std::u16string(e.name), std::u16string(31, u'n'));
  EXPECT_EQ(std::u16string(e.format), std::u16string(7, u'x'));
  EXPECT_EQ(std::u16string(e.further), std::u16string(259, u'x'));
  EXPECT_EQ(std::u16string(e.cachePath), std::u16string(259, u'c'));

  // A token is cut at 511 units; the rest of it is read and dropped.
  clearMapTables();
  std::string bytes = mvmBytes({u"Name=" + long600});
  // The stream reads straight from the string's buffer, so bytes must stay unchanged until the
  // file is closed.
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
  ASSERT_NE(file, nullptr);
  // Steps over the two bytes of the mark, which readLayerDescription would otherwise drop;
  // readLayerToken does not do so itself.
  std::fgetc(file), std::fgetc(file);
  EXPECT_EQ(readLayerToken(file), TOKEN_KEY);
  EXPECT_EQ(readLayerToken(file), TOKEN_TEXT);
  EXPECT_EQ(std::u16string(layerToken), std::u16string(511, u'x'));
  // Meeting the LF next shows that the 600 - 511 = 89 units that did not fit were read as part of
  // the value and not left for another token.
  EXPECT_EQ(readLayerToken(file), TOKEN_LINE_END);
  EXPECT_EQ(readLayerToken(file), TOKEN_END_OF_FILE);
  // readLayerToken leaves the file open, unlike readLayerDescription, which closes it.
  std::fclose(file);

  // An odd last byte makes no unit; ten megabytes of one token read whole.
  clearMapTables();
  // The text ends right after "AB" with no line end, so the added byte is the lone half of a unit
  // and the name is ended by the end of the file.
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=AB"}, MvmLayout{true, u"\r\n", false}) + "C");
  ASSERT_EQ(imageLayerCount, 1);
  EXPECT_EQ(nameOf(imageLayers[0]), u"AB");
  clearMapTables();
  readDescriptionBytes(mvmBytes({u"ImageLayer", u"Name=" + std::u16string(5 << 20, u'y')}));
  ASSERT_EQ(imageLayerCount, 1);
  EXPECT_EQ(nameOf(imageLayers[0]), std::u16string(31, u'y'));
}

TEST_F(Description, AFullTableSkipsOnlyDescriptionsOfItsOwnSection) {
  const std::string base = mvmBytes({u"BaseLayer", u"Name=B"});
  for (int i = 0; i < BASE_LAYER_CAPACITY; ++i) readDescriptionBytes(base);
  ASSERT_EQ(baseLayerCount, BASE_LAYER_CAPACITY);
  // A copy of the last record, to show that the surplus description neither raised the count nor
  // overwrote the final slot.
  const MapLayerInfo before = baseLayers[BASE_LAYER_CAPACITY - 1];
  readDescriptionBytes(mvmBytes({u"BaseLayer", u"Name=Fifty-first"}));
  EXPECT_EQ(baseLayerCount, BASE_LAYER_CAPACITY);
  EXPECT_EQ(std::memcmp(&before, &baseLayers[BASE_LAYER_CAPACITY - 1], sizeof before), 0);
  // Another table still takes its descriptions, even one that named the
  // full section first.
  readDescriptionBytes(mvmBytes({u"BaseLayer", u"ImageLayer", u"Name=Own"}));
  // Only the section current at the end picks the table, so the full base table is not consulted
  // for this description.
  ASSERT_EQ(imageLayerCount, 1);
  EXPECT_EQ(nameOf(imageLayers[0]), u"Own");
}

}  // namespace
