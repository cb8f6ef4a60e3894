// The font list over the fixture fonts of tools/fixtures/make_test_fonts.py:
// a fonts root with sub-folders, a symbolic link that loops back to it, a
// broken file, a font without a family name and names in UTF-8 and Latin-1.
#include "gui/font_files.h"

#include "platform/aligned_memory.h"
#include "platform/font_names.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string ROOT = std::string(MAREVIA_BINARY_DIR) + "/fixtures/fonts/";

class FontFiles : public ::testing::Test {
 protected:
  void SetUp() override { blocksAtStart = liveBlockCount(); }
  void TearDown() override {
    freeFontFiles();
    EXPECT_EQ(liveBlockCount(), blocksAtStart);
  }
  static std::vector<std::u16string> displayNames() {
    std::vector<std::u16string> names;
    for (const FontNode* n = fontFiles.head; n; n = n->next) names.push_back(n->displayName);
    return names;
  }
  static std::vector<std::u16string> fileNames() {
    std::vector<std::u16string> names;
    for (const FontNode* n = fontFiles.head; n; n = n->next) names.push_back(n->fileName);
    return names;
  }
  int blocksAtStart = 0;
};

TEST_F(FontFiles, OnlyLoadableFacesInTheOrderOfTheirNamesStoredRelativeToTheRoot) {
  collectFontFiles({ROOT});
  // Sorted without regard to case, "Arial - Bold" before "arial - Regular";
  // no broken file, no face without a family, nothing but "*.ttf" (of any
  // case), every font once although a link leads back to the root.
  const std::vector<std::u16string> display = {
      u"Arial - Bold",       u"arial - Regular",     u"Grün - Regular",      u"Kern Test - Kerned",
      u"Kern Test - Plain",  u"Long Path - Regular", u"Tall Test - Regular", u"Wide Test - Regular",
      u"Zürich - Regular"};
  const std::vector<std::u16string> files = {
      u"sub/ArialBold.ttf", u"arial_regular.TTF", u"sub/gruen.ttf",
      u"sub/deeper/kerned.ttf", u"plain.ttf",
      u"LongPath.ttf",  // its path below the root is longer than a slot holds
      u"tall.ttf", u"wide.ttf", u"zurich.ttf"};
  EXPECT_EQ(displayNames(), display);
  EXPECT_EQ(fileNames(), files);
  EXPECT_EQ(fontFiles.count, static_cast<int>(display.size()));
  // The links run both ways.
  const FontNode* last = nullptr;
  for (const FontNode* n = fontFiles.head; n; n = n->next) {
    EXPECT_EQ(n->previous, last);
    last = n;
  }
  EXPECT_EQ(fontNodeAt(2)->displayName, std::u16string(u"Grün - Regular"));
  EXPECT_EQ(fontNodeAt(-1), nullptr);
  EXPECT_EQ(fontNodeAt(fontFiles.count), nullptr);
}

TEST_F(FontFiles, EveryStoredNameOpensTheFileItWasFoundAs) {
  collectFontFiles({ROOT});
  const std::map<std::u16string, std::string> found = {
      {u"sub/ArialBold.ttf", "sub/ArialBold.ttf"},
      {u"LongPath.ttf", "collection-" + std::string(70, 'x') + "/LongPath.ttf"},
      {u"arial_regular.TTF", "arial_regular.TTF"},
      {u"ARIAL_REGULAR.ttf", "arial_regular.TTF"},  // written where names ignore case
  };
  for (const auto& [name, path] : found) {
    EXPECT_EQ(listedFontPath(name.c_str()), ROOT + path) << utf16ToUtf8(name);
    EXPECT_EQ(resolveFontFile(utf16ToUtf8(name), {ROOT}), ROOT + path) << utf16ToUtf8(name);
  }
  EXPECT_EQ(listedFontPath(u"missing.ttf"), "");
}

TEST_F(FontFiles, ASecondRootWithTheSameFontsAddsNoNames) {
  collectFontFiles({ROOT, ROOT});
  EXPECT_EQ(fontFiles.count, 9);
}

TEST_F(FontFiles, TheSearchVisitsEveryRealFolderOnceAndSkipsWhatDoesNotFit) {
  static std::vector<std::string> seen;
  seen.clear();
  auto record = [](const char* path, const FoundFile& found) {
    seen.push_back(std::string(path + found.rootLength) + (found.directory ? "/" : ""));
  };
  char path[FONT_PATH_CAPACITY];
  std::strcpy(path, ROOT.c_str());
  EXPECT_EQ(findFilesRecursive(path, sizeof path, "*", 1, record), 1);
  EXPECT_EQ(std::string(path), ROOT) << "the buffer holds the folder again";
  const std::string longFolder = "collection-" + std::string(70, 'x') + "/";
  const std::vector<std::string> all = {
      "arial_regular.TTF", "broken.ttf", longFolder, "nofamily.ttf", "notes.txt", "plain.ttf",
      "sub/", "tall.ttf", "wide.ttf", "zurich.ttf", longFolder + "LongPath.ttf",
      "sub/ArialBold.ttf", "sub/deeper/", "sub/gruen.ttf", "sub/loop/", "sub/deeper/kerned.ttf"};
  EXPECT_EQ(seen, all) << "the link is reported but not walked again";

  // A buffer too short for the long folder's name: it is skipped, not cut.
  seen.clear();
  const std::size_t capacity = ROOT.size() + 40;
  EXPECT_EQ(findFilesRecursive(path, capacity, "*.TTF", 1, record), 1);
  const std::vector<std::string> short_ = {"arial_regular.TTF", "broken.ttf", "nofamily.ttf",
                                           "plain.ttf", "tall.ttf", "wide.ttf", "zurich.ttf",
                                           "sub/ArialBold.ttf", "sub/gruen.ttf",
                                           "sub/deeper/kerned.ttf"};
  EXPECT_EQ(seen, short_);

  // Without recursion only the folder itself.
  seen.clear();
  findFilesRecursive(path, sizeof path, "a*", 0, record);
  EXPECT_EQ(seen, std::vector<std::string>{"arial_regular.TTF"});
}

TEST(FontNameText, Utf8WhenValidElseLatin1CutBetweenCharacters) {
  struct Case {
    const char* bytes;
    int max;
    const char16_t* text;
  };
  const Case cases[] = {
      {"Arial", 80, u"Arial"},
      {"Z\xC3\xBCrich", 80, u"Zürich"},
      {"Gr\xFCn", 80, u"Grün"},                  // not UTF-8: Latin-1
      {"\xC3\x84\xC3\x96\xC3\x9C", 2, u"ÄÖ"},    // cut after two characters, not bytes
      {"a\xF0\x9F\x98\x80" "b", 2, u"a\U0001F600"},  // a character of two units stays whole
      {"", 80, u""},
      {nullptr, 80, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(fontNameText(c.bytes, c.max), c.text) << (c.bytes ? c.bytes : "null");
  EXPECT_EQ(fontNameText(std::string(100, 'a').c_str(), 80).size(), 80u);
}

}  // namespace
