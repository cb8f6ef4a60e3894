// The object library's catalogue read from fixture files written from the
// stored forms: tokens, the category header and type table, the position
// and style description files, the resource files and the start-up order.
#include "maps/pool_catalogue.h"

#include "gui/ui_text.h"
#include "maps/pool_resources.h"
#include "maps/testkit/pool_fixture.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using pooltest::categoryHeader;
using pooltest::typeLine;

// Lets the tests build UTF-16 names from numbers and char buffers, as with the tags "c00.mrv" and
// "o11_11" below.
std::u16string u16(const std::string& s) { return utf8ToUtf16(s); }

// A temporary file holding bytes, open for reading.
struct BytesFile {
  // tmpfile opens for writing and reading both, and C requires a repositioning call between the
  // two. The rewind does that and also puts the reader at the first byte. The file deletes itself
  // when it is closed.
  explicit BytesFile(const std::string& bytes) {
    file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
  }
  ~BytesFile() { std::fclose(file); }
  std::FILE* file = nullptr;
};

// One reader call as the tests compare it: the return value and the text left in the buffer. In
// the cases below 0 is a plain token, 1 a token that starts with "#", 2 the end of a line and -1
// the end of the file.
struct Token {
  int result;
  std::u16string text;
  bool operator==(const Token& o) const { return result == o.result && text == o.text; }
};
// Lets GoogleTest print a failed comparison as readable tokens instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Token& t) {
  return out << t.result << " \"" << utf16ToUtf8(t.text) << "\"";
}

// Collects tokens by calling the reader until it answers -1. The text of that last call is kept
// too, because a token cut off by the end of the file arrives together with -1. The guard stops
// after 100 calls, so a reader that never reports the end makes a test fail instead of hang.
std::vector<Token> tokens(const std::string& bytes, int (*reader)(char16_t*, std::FILE*)) {
  BytesFile f(bytes);
  std::vector<Token> out;
  char16_t buffer[POOL_TOKEN_UNITS];
  for (int guard = 0; guard < 100; ++guard) {
    const int result = reader(buffer, f.file);
    // The string copies the buffer up to its zero unit, so the next call may overwrite the buffer.
    out.push_back({result, buffer});
    if (result == -1) break;
  }
  return out;
}

// The library, its data root and the language setting are globals shared by all tests in the
// process. This fixture puts them back after each test, so no test depends on the order in which
// they run.
class PoolCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLanguage = languageSetting;
    // English is the fixed starting point. Tests about other languages set their own, and TearDown
    // restores the value saved here.
    languageSetting = LANGUAGE_ENGLISH;
  }
  void TearDown() override {
    // Unloads what loadObjectLibrary or a direct read left behind, so the next test does not meet
    // categories of an earlier fixture folder.
    unloadObjectLibrary();
    poolDataRoot.clear();
    languageSetting = savedLanguage;
  }
  int savedLanguage = 0;
};

// Traced for the second case: the leading tab and space give no empty token, the tab ends "a", the
// space ends "b\nc", and the carriage return with its line feed gives 2 with empty text. The end
// of the file then gives -1, also with empty text.
TEST_F(PoolCatalogue, CategoryTokensByTheGrammar) {
  struct Case {
    std::u16string text;
    std::vector<Token> expected;
  } cases[] = {
      {u"#NAME Foo\r\n", {{1, u"#NAME"}, {0, u"Foo"}, {2, u""}, {-1, u""}}},
      // Tabs and spaces separate; a line feed inside a token belongs to it.
      {u"\t a\tb\nc \r\n", {{0, u"a"}, {0, u"b\nc"}, {2, u""}, {-1, u""}}},
      // The end inside a token ends it with -1.
      {u"#TYPE last", {{1, u"#TYPE"}, {-1, u"last"}}},
      {u"", {{-1, u""}}},
  };
  // The texts are stored with the same value as POOL_SCRAMBLE, so the reader has to undo it before
  // it can recognise a tab or "#".
  for (const Case& c : cases)
    EXPECT_EQ(tokens(pooltest::utf16Bytes(c.text, 0x7B2D), readPoolToken), c.expected) << utf16ToUtf8(c.text);
}

// A reader that took a stored unit of all ones for the end of the file would stop after "ab". The
// end has to come from the file itself, not from the value of a unit.
TEST_F(PoolCatalogue, AScrambledFfffIsTextAndAnOddLastByteIsDropped) {
  // The unit that the scrambling turns into 0xFFFF stands in mid-file.
  const char16_t becomesFfff = char16_t(0xFFFF ^ 0x7B2D);
  // The special unit is 0x84D2, which the exclusive or turns into 0xFFFF. It is the third unit, so
  // it fills bytes 4 and 5, and the two assertions below confirm that the file really holds the
  // case under test.
  std::string bytes = pooltest::utf16Bytes(std::u16string(u"ab") + becomesFfff + u"cd efg", 0x7B2D);
  ASSERT_EQ(std::uint8_t(bytes[4]), 0xFF);
  ASSERT_EQ(std::uint8_t(bytes[5]), 0xFF);
  bytes.push_back('\x41');  // half a unit
  // The half unit after "efg" adds no character and no further token, so "efg" still arrives with
  // -1.
  const std::vector<Token> expected = {{0, std::u16string(u"ab") + becomesFfff + u"cd"}, {-1, u"efg"}};
  EXPECT_EQ(tokens(bytes, readPoolToken), expected);
}

// The units beyond the buffer are read and dropped. If they were left in the file they would come
// back as a token of their own, and there would be more than two results.
TEST_F(PoolCatalogue, ALongTokenIsCutToTheBuffer) {
  const std::u16string long600(600, u'x');
  const std::vector<Token> result = tokens(pooltest::utf16Bytes(long600 + u" next", 0x7B2D), readPoolToken);
  ASSERT_EQ(result.size(), 2u);
  // One unit of the buffer is kept for the closing zero, hence POOL_TOKEN_UNITS - 1.
  EXPECT_EQ(result[0].text, std::u16string(POOL_TOKEN_UNITS - 1, u'x'));
  EXPECT_EQ(result[1], (Token{-1, u"next"}));
}

// Inside quotes a space does not end the token, so "Red and white" stays whole, and the tab after
// the closing quote does end it. For x"" only the last quote is removed, which leaves x and one
// quote.
TEST_F(PoolCatalogue, StyleTokensKeepQuotedSpaces) {
  const std::vector<Token> expected = {{1, u"#NAME_ENG"}, {0, u"Red and white"}, {0, u"x\""}, {2, u""},
                                       {-1, u"plain"}};
  // A value that ends in a quote loses it; one quote inside stays.
  EXPECT_EQ(tokens(pooltest::utf16Bytes(u"#NAME_ENG \"Red and white\"\tx\"\"\r\nplain", 0), readStyleToken),
            expected);
}

// The name comes from the line whose tag fits the language. A language without a line of its own
// gets the English name, as Italian does here, and the automatic setting takes the system language
// instead. A file without names gives an empty string.
TEST_F(PoolCatalogue, StyleNamesByTheInterfaceLanguage) {
  const std::u16string all = u"#NAME_GER\t\"Rot und weiß\"\r\n#NAME_ENG\t\"Red and white\"\r\n#NAME_FRA\tRouge\r\n";
  struct Case {
    std::u16string text;
    int language;
    std::uint16_t system;
    std::u16string expected;
  } cases[] = {
      {all, LANGUAGE_GERMAN, SYSTEM_LANGUAGE_ENGLISH, u"Rot und weiß"},
      {all, LANGUAGE_FRENCH, SYSTEM_LANGUAGE_ENGLISH, u"Rouge"},
      {all, LANGUAGE_ITALIAN, SYSTEM_LANGUAGE_ITALIAN, u"Red and white"},
      {all, LANGUAGE_AUTOMATIC, SYSTEM_LANGUAGE_FRENCH, u"Rouge"},
      {all, LANGUAGE_AUTOMATIC, SYSTEM_LANGUAGE_GERMAN, u"Rot und weiß"},
      {u"#NAME_ENG Blue", LANGUAGE_GERMAN, SYSTEM_LANGUAGE_GERMAN, u"Blue"},
      // A value ending the file still counts; the selection ends with the line.
      {u"#NAME_GER\r\nGrün\r\n#NAME_ENG Green", LANGUAGE_GERMAN, SYSTEM_LANGUAGE_GERMAN, u"Green"},
      {u"", LANGUAGE_ENGLISH, SYSTEM_LANGUAGE_ENGLISH, u""},
  };
  // The fixture saves only languageSetting, so this test keeps systemLanguage itself. The loop
  // uses EXPECT, not ASSERT, because a failing ASSERT would return before the value is put back.
  const std::uint16_t savedSystem = systemLanguage;
  for (const Case& c : cases) {
    languageSetting = c.language;
    systemLanguage = c.system;
    BytesFile f(pooltest::utf16Bytes(c.text, 0));
    EXPECT_EQ(std::u16string(readStyleName(f.file)), c.expected) << utf16ToUtf8(c.text) << " / " << c.language;
  }
  systemLanguage = savedSystem;
}

// Reads a single category without loading the library. Type lines are counted whether or not they
// are complete, so the three lines a, b and c give 3.
TEST_F(PoolCatalogue, TheHeaderAndTheObjectCount) {
  const std::string root = pooltest::freshDataRoot("header");
  std::vector<std::u16string> lines = categoryHeader(u"Cars", 1, u"cars", -4);
  lines.push_back(typeLine(u"a", 0, 0));
  // Fifteen values: the row stays unfinished, the line still counts.
  std::u16string fifteen = typeLine(u"b", 0, 0);
  // Cuts the line at its last tab, which takes away the final value.
  fifteen.resize(fifteen.rfind(u'\t'));
  lines.push_back(fifteen);
  lines.push_back(typeLine(u"c", 1, 0));
  // This second #PATH has 40 units and does not fit the field. It must leave the earlier "cars" in
  // place instead of storing a shortened folder name.
  lines.push_back(u"#PATH\tthis-folder-name-is-longer-than-31-units");
  pooltest::writeCategory(root, "cars.mrv", lines);
  poolDataRoot = root;
  PoolCategory category{};
  // The odd starting value shows that the reader replaces the count: adding to it would give 102
  // instead of 3.
  category.objectCount = 99;
  EXPECT_EQ(readPoolCategory(&category, u"cars.mrv"), 0);
  EXPECT_EQ(std::u16string(category.name), u"Cars");
  EXPECT_EQ(std::u16string(category.path), u"cars");  // the long value refused
  EXPECT_EQ(category.description, 1);
  EXPECT_EQ(category.productNameId, 1000);
  EXPECT_EQ(category.productNumber, 77);
  EXPECT_EQ(category.typeGroupCount, 0);  // negative counts as none
  EXPECT_EQ(category.objectCount, 3);

  // A missing file also returns 0, so the return value does not tell it apart. The category stays
  // as it was, here with its count of 5.
  PoolCategory untouched{};
  untouched.objectCount = 5;
  EXPECT_EQ(readPoolCategory(&untouched, u"missing.mrv"), 0);
  EXPECT_EQ(untouched.objectCount, 5);
}

// Counting and storing go by different rules. Both lines raise the count to 2, but only a complete
// line moves on to the next row, so "full" is written over "short" in row 0 and row 1 stays empty.
TEST_F(PoolCatalogue, AnUnfinishedLineIsOverwrittenByTheNext) {
  const std::string root = pooltest::freshDataRoot("rows");
  std::vector<std::u16string> lines = categoryHeader(u"Cars", 1, u"cars", 2);
  std::u16string fifteen = typeLine(u"short", 0, 0, 0, 11);
  fifteen.resize(fifteen.rfind(u'\t'));
  lines.push_back(fifteen);
  // The arguments after the name are group 1, flags 4, 3 styles and name id 12, and the last two
  // are longitude and latitude. The checks below look for these values in row 0.
  lines.push_back(typeLine(u"full", 1, 4, 3, 12, 0, 0, u"-12.25", u"47.5"));
  pooltest::writeCategory(root, "cars.mrv", lines);
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 1);
  EXPECT_EQ(poolCategories[0].objectCount, 2);
  const PoolObjectType* first = poolObjectTypeAt(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::u16string(first->name), u"full");
  EXPECT_EQ(first->group, 1);
  EXPECT_EQ(first->nameId, 12);
  EXPECT_EQ(first->flags, 4);
  EXPECT_FLOAT_EQ(first->longitude, -12.25f);
  EXPECT_FLOAT_EQ(first->latitude, 47.5f);
  EXPECT_FLOAT_EQ(first->values[3], 4.5f);
  EXPECT_FLOAT_EQ(first->value5, 6.5f);
  EXPECT_FLOAT_EQ(first->value7, 8.5f);
  EXPECT_EQ(first->styleCount, 3);  // description 1: column 12, no folders needed
  // The second counted line has no row of its own: an empty object.
  const PoolObjectType* second = poolObjectTypeAt(0, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name[0], 0);
  // Index 2 equals the object count and is the first one out of range, so it gives null and not an
  // empty object.
  EXPECT_EQ(poolObjectTypeAt(0, 2), nullptr);
}

// The category is written with description 0, where the styles are counted on disk and the stored
// 9 must not show up. For fir, style1 and style2 exist and style3 does not, so style4 is never
// reached and the count is 2. For oak the gap is already at style1, which gives 0.
TEST_F(PoolCatalogue, StyleFoldersAreCountedUpToTheFirstGap) {
  const std::string root = pooltest::freshDataRoot("styles");
  const std::string objects = root + "3dpool/objects/trees/";
  for (const char* folder : {"fir/style1", "fir/style2", "fir/style4", "oak/style2", "bushstyle1", "bushstyle2"})
    pooltest::writeUtf16(objects + folder + "/info.txt", u"#NAME_ENG x");
  std::vector<std::u16string> lines = categoryHeader(u"Trees", 0, u"trees", 1);
  lines.push_back(typeLine(u"fir", 0, 0, 9));
  lines.push_back(typeLine(u"oak", 0, 0, 9));
  // Shared style folders lie beside the objects' own.
  lines.push_back(typeLine(u"bush_01", 0, 0x80000, 9));
  // The type bush_01 carries flag 0x80000 and finds bushstyle1 and bushstyle2 directly in the
  // trees folder. The "_01" is not part of those folder names.
  pooltest::writeCategory(root, "trees.mrv", lines);
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 1);
  EXPECT_EQ(poolObjectTypeAt(0, 0)->styleCount, 2);
  EXPECT_EQ(poolObjectTypeAt(0, 1)->styleCount, 0);
  EXPECT_EQ(poolObjectTypeAt(0, 2)->styleCount, 2);
}

// A point that is applied sets longitude and latitude and adds 0x20000 to the flags. The rows
// start with 0x10, so 0x20010 marks a row that took its position from the file, and an unchanged
// 0x10 marks one that did not.
TEST_F(PoolCatalogue, ThePositionFileSetsTheFirstRowOfItsName) {
  const std::string root = pooltest::freshDataRoot("positions");
  std::vector<std::u16string> lines = categoryHeader(u"Sights", 1, u"sights", 1);
  for (const char16_t* name : {u"tower", u"tower", u"Zürich", u"plain"}) lines.push_back(typeLine(name, 0, 0x10));
  pooltest::writeCategory(root, "abc.mrv", lines);
  // The position file is found through the category's file name: abc.mrv belongs to abcgps.xml.
  // The last point, "nothing", names no row and must not disturb the others.
  pooltest::writeBytes(root + "3dpool/info/abcgps.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Points>\n"
                       " <Point id=\"tower\" lon=\"8.5\" lat=\"47.25\"/>\n"
                       " <Point id=\"Zürich\" lon=\"-1e400\" lat=\"2.5\"/>\n"
                       " <Point id=\"plain\" lat=\"3\"/>\n"
                       " <Point id=\"nothing\" lon=\"1\" lat=\"1\"/>\n"
                       "</Points>\n");
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 1);
  const PoolObjectType* rows[4];
  for (int i = 0; i < 4; ++i) rows[i] = poolObjectTypeAt(0, i);
  EXPECT_EQ(rows[0]->flags, 0x10 | 0x20000);
  EXPECT_FLOAT_EQ(rows[0]->longitude, 8.5f);
  EXPECT_FLOAT_EQ(rows[0]->latitude, 47.25f);
  EXPECT_EQ(rows[1]->flags, 0x10);  // the first row of the name wins
  // A name of the system's text (UTF-8 here) matches; the number holds no
  // exponent and stops at the "e".
  EXPECT_EQ(rows[2]->flags, 0x10 | 0x20000);
  EXPECT_FLOAT_EQ(rows[2]->longitude, -1.0f);
  EXPECT_EQ(rows[3]->flags, 0x10);  // without "lon" the point is ignored
}

// The only point is complete, but the elements around it are never closed. Nothing is taken from
// such a file, so the row keeps the longitude 3 of its type line and gets no position flag.
TEST_F(PoolCatalogue, AnXmlFileThatDoesNotParseIsIgnored) {
  const std::string root = pooltest::freshDataRoot("badxml");
  std::vector<std::u16string> lines = categoryHeader(u"Sights", 1, u"sights", 1);
  lines.push_back(typeLine(u"tower", 0, 0, 0, 0, 0, 0, u"3", u"4"));
  pooltest::writeCategory(root, "abc.mrv", lines);
  pooltest::writeBytes(root + "3dpool/info/abcgps.xml", "<Points><Point id=\"tower\" lon=\"1\" lat=\"1\">");
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 1);
  EXPECT_EQ(poolObjectTypeAt(0, 0)->flags, 0);
  EXPECT_FLOAT_EQ(poolObjectTypeAt(0, 0)->longitude, 3.0f);
}

// Category c holds c + 1 types, so the sizes run from 1 to 12 and each category starts at a
// different place among all types. Looking up the last type of each, such as o11_11 in category
// 11, would show a start that is off by even one row.
TEST_F(PoolCatalogue, TwelveCategoriesEachKeepTheirOwnTypes) {
  const std::string root = pooltest::freshDataRoot("twelve");
  for (int c = 0; c < 12; ++c) {
    const std::u16string tag = u16(std::to_string(c));
    std::vector<std::u16string> lines = categoryHeader(u"C" + tag, 1, u"p" + tag, 1);
    for (int i = 0; i <= c; ++i) lines.push_back(typeLine(u"o" + tag + u"_" + u16(std::to_string(i)), 0, 0, 1));
    // The leading zero makes name order equal to number order. Without it "cat10" would sort
    // before "cat2" and the index c below would meet the wrong category.
    pooltest::writeCategory(root, "cat" + std::string(c < 10 ? "0" : "") + std::to_string(c) + ".mrv", lines);
  }
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 12);
  EXPECT_EQ(currentPoolCategory, 0);
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(poolCategories[c].objectCount, c + 1);
    const std::u16string tag = u16(std::to_string(c));
    const PoolObjectType* last = poolObjectTypeAt(c, c);
    ASSERT_NE(last, nullptr) << c;
    EXPECT_EQ(std::u16string(last->name), u"o" + tag + u"_" + tag);
  }
}

// The files are created from c50 down to c00, so the order of creation cannot pass for the order
// of names. Getting c00 first and c49 last shows that the names are sorted before the list is cut
// at fifty, which drops c50.
TEST_F(PoolCatalogue, FiftyOneFilesGiveFiftyRowsInNameOrder) {
  const std::string root = pooltest::freshDataRoot("fiftyone");
  for (int c = 50; c >= 0; --c) {
    char name[16];
    std::snprintf(name, sizeof name, "c%02d.mrv", c);
    pooltest::writeCategory(root, name, categoryHeader(u16(name), 1, u"p", 1));
  }
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 50);
  EXPECT_EQ(std::u16string(poolCategories[0].fileName), u"c00.mrv");
  EXPECT_EQ(std::u16string(poolCategories[49].fileName), u"c49.mrv");
}

// The object count is limited along with the rows. Index 3999 still holds the line of that number
// and 4000 is out of range, so the extra lines neither replace earlier rows nor stay in the count.
TEST_F(PoolCatalogue, FiveThousandLinesKeepFourThousandObjects) {
  const std::string root = pooltest::freshDataRoot("many");
  std::vector<std::u16string> lines = categoryHeader(u"Many", 1, u"many", 1);
  for (int i = 0; i < 5000; ++i) lines.push_back(typeLine(u"o" + u16(std::to_string(i)), 0, 0, 1));
  pooltest::writeCategory(root, "many.mrv", lines);
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 1);
  EXPECT_EQ(poolCategories[0].objectCount, POOL_OBJECT_CAPACITY);
  EXPECT_EQ(std::u16string(poolObjectTypeAt(0, 3999)->name), u"o3999");
  EXPECT_EQ(poolObjectTypeAt(0, 4000), nullptr);
}

// ------------------------------------------------------------------ resources

std::string texts(const std::map<std::int32_t, pooltest::Texts>& t) { return pooltest::textsFile(t); }

// One module serves all cases while the language changes between them, so the language is chosen
// at each lookup and not when the file is parsed. The id 70000 does not fit 16 bits and shows that
// ids are compared at full width. Unknown and negative ids give null.
TEST_F(PoolCatalogue, TextsInTheInterfaceLanguageWithEnglishForAnEmptyOne) {
  PoolResourceModule* module =
      parsePoolResourceModule(texts({{3, {u"Drei", u"Three", u"Trois", u""}}, {70000, {u"", u"x", u"", u""}}}),
                              POOL_TEXT_RESOURCES);
  ASSERT_NE(module, nullptr);
  struct Case {
    int language;
    std::int32_t id;
    const char16_t* expected;
  } cases[] = {
      {LANGUAGE_GERMAN, 3, u"Drei"},      {LANGUAGE_FRENCH, 3, u"Trois"}, {LANGUAGE_ITALIAN, 3, u"Three"},
      {LANGUAGE_ENGLISH, 70000, u"x"},    {LANGUAGE_GERMAN, 4, nullptr},  {LANGUAGE_GERMAN, -3, nullptr},
  };
  for (const Case& c : cases) {
    languageSetting = c.language;
    // The result is an untyped pointer whose meaning depends on the kind of module:
    // zero-terminated text here, pixels for thumbnails.
    const auto* text = static_cast<const char16_t*>(DLLApplyEffect(module, c.id));
    if (!c.expected) {
      EXPECT_EQ(text, nullptr) << c.id;
    } else {
      ASSERT_NE(text, nullptr) << c.id;
      EXPECT_EQ(std::u16string(text), c.expected) << c.id << " / " << c.language;
    }
  }
  freePoolResourceModule(module);
  EXPECT_EQ(DLLApplyEffect(nullptr, 3), nullptr);
}

// Each case breaks one rule of the stored form, and the unchanged files must parse first, since
// otherwise the refusals would prove nothing. Any broken rule refuses the whole file; no part of
// it is kept.
TEST_F(PoolCatalogue, HostileResourceFilesAreRefused) {
  const std::string good = texts({{1, {u"a", u"b", u"c", u"d"}}, {2, {u"e", u"f", u"g", u"h"}}});
  // Replaces four bytes, lowest first, in a copy of the good file. Offset 8 is the entry count and
  // entries begin at 12 with 36 bytes each, so 12 + 36 is the second id, 12 + 4 the first German
  // offset and 12 + 8 its length.
  auto patched = [&](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  const std::vector<std::uint8_t> picture(112 * 84 * 4, 7);
  // The file has 20 header bytes, 4 for the one id and 37632 of pixels. Its size must match
  // exactly, so one byte more is refused just as ten fewer are. The id is thumbnail 1 plus
  // POOL_THUMB_ID_OFFSET.
  const std::string thumbs = pooltest::thumbsFile({{0x10001, picture}});
  // The cut at 40 bytes ends inside the first entry, which would need 48. In "another size" the
  // width is 113 instead of 112, and the explicit length of 4 keeps the zero bytes that would
  // otherwise end the literal.
  struct Case {
    const char* what;
    std::string bytes;
    PoolResourceKind kind;
  } cases[] = {
      {"empty", "", POOL_TEXT_RESOURCES},
      {"another magic", "MRVTEXTX" + good.substr(8), POOL_TEXT_RESOURCES},
      {"a count beyond the file", patched(8, 0x7FFFFFFF), POOL_TEXT_RESOURCES},
      {"descending ids", patched(12 + 36, 0), POOL_TEXT_RESOURCES},
      {"an offset beyond the payload", patched(12 + 4, 0xFFFFFFF0u), POOL_TEXT_RESOURCES},
      {"a length over the terminator", patched(12 + 8, 2), POOL_TEXT_RESOURCES},
      {"cut short", good.substr(0, 40), POOL_TEXT_RESOURCES},
      {"thumbnails as texts", thumbs, POOL_TEXT_RESOURCES},
      {"a byte too many", thumbs + "x", POOL_THUMB_RESOURCES},
      {"a picture too few", thumbs.substr(0, thumbs.size() - 10), POOL_THUMB_RESOURCES},
      {"another size", thumbs.substr(0, 12) + std::string("\x71\0\0\0", 4) + thumbs.substr(16), POOL_THUMB_RESOURCES},
  };
  ASSERT_NE(parsePoolResourceModule(good, POOL_TEXT_RESOURCES), nullptr);
  PoolResourceModule* pictures = parsePoolResourceModule(thumbs, POOL_THUMB_RESOURCES);
  ASSERT_NE(pictures, nullptr);
  const auto* pixels = static_cast<const std::uint8_t*>(DLLApplyEffect(pictures, 0x10001));
  ASSERT_NE(pixels, nullptr);
  // The last byte of the last pixel shows that the whole picture can be reached.
  EXPECT_EQ(pixels[112 * 84 * 4 - 1], 7);
  freePoolResourceModule(pictures);
  for (const Case& c : cases) {
    PoolResourceModule* module = parsePoolResourceModule(c.bytes, c.kind);
    EXPECT_EQ(module, nullptr) << c.what;
    // The pointer is null when the test passes. The call is for the failing run, where a wrongly
    // accepted file would otherwise leak.
    freePoolResourceModule(module);
  }
}

TEST_F(PoolCatalogue, TheStartUpJoinsTheProductNames) {
  const std::string root = pooltest::freshDataRoot("products");
  pooltest::writeCategory(root, "a.mrv", categoryHeader(u"Alpha", 1, u"alpha", 1, 5));
  pooltest::writeCategory(root, "b.mrv", categoryHeader(u"Beta", 1, u"beta", 1, 5));
  pooltest::writeCategory(root, "c.mrv", categoryHeader(u"Gamma", 1, u"gamma", 1, 5));
  pooltest::writeBytes(root + "3dpool/info/locales/Alpha.texts", texts({{5, {u"A", u"Left|Right", u"A", u"A"}}}));
  // Beta's text file is missing, Gamma's answers no product name: both
  // show their #NAME.
  pooltest::writeBytes(root + "3dpool/info/locales/Gamma.texts", texts({{6, {u"x", u"x", u"x", u"x"}}}));
  loadObjectLibrary(root);
  ASSERT_EQ(poolCategoryCount, 3);
  EXPECT_EQ(std::u16string(poolProductChoices), u"Left¦Right|Beta|Gamma");
  EXPECT_EQ(poolCategories[1].localesModule, nullptr);
  // Without a text module the answer is an empty string and not null, so it can be compared
  // directly.
  EXPECT_EQ(std::u16string(poolText(1, 5)), u"");
}

}  // namespace
