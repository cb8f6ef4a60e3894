// Checks the four generated language tables against the rules every caller
// relies on: complete tables, format texts that take the same arguments in
// every language, choices with the same number of entries, and the English
// wording that screens and messages quote.
#include "gui/ui_text.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr int LONGEST_TEXT = 494;

struct Language {
  const char* name;
  const char16_t* const* table;
};
const Language languages[] = {
    {"German", uiTextsGerman},
    {"English", uiTextsEnglish},
    {"French", uiTextsFrench},
    {"Italian", uiTextsItalian},
};

std::string show(const std::u16string& text) { return utf16ToUtf8(text); }

// The printf conversions of a text in order, each as written ("%02d", "%%").
std::vector<std::u16string> placeholders(const std::u16string& text) {
  std::vector<std::u16string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') continue;
    std::size_t end = i + 1;
    while (end < text.size() && std::u16string_view(u"-+ #0").find(text[end]) != std::u16string_view::npos) ++end;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    if (end < text.size() && text[end] == u'.') {
      ++end;
      while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    }
    while (end < text.size() && std::u16string_view(u"hlLqjzt").find(text[end]) != std::u16string_view::npos) ++end;
    if (end < text.size()) ++end;  // the conversion letter, or the second % of %%
    found.push_back(text.substr(i, end - i));
    i = end - 1;
  }
  return found;
}

std::vector<std::u16string> split(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
    if (at == std::u16string::npos) return parts;
    start = at + 1;
  }
}

std::size_t leadingBlanks(const std::u16string& text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] == u' ') ++n;
  return n;
}

std::size_t trailingBlanks(const std::u16string& text) {
  std::size_t n = 0;
  while (n < text.size() && text[text.size() - 1 - n] == u' ') ++n;
  return n;
}

// Undoes the escapes of the text files (\n, \t, \\); false for a bad escape.
bool unescape(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out.push_back(in[i]);
      continue;
    }
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '\\': out.push_back('\\'); break;
      default: return false;
    }
  }
  return true;
}

// Reads the tab-separated rows of a file under gui/texts/, skipping comment
// lines and, when asked, the header line.
std::vector<std::vector<std::string>> readRows(const char* name, bool hasHeader) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(std::string(MAREVIA_SOURCE_DIR) + "/gui/texts/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  bool headerSeen = !hasHeader;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!headerSeen) {
      headerSeen = true;
      continue;
    }
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      std::size_t at = line.find('\t', start);
      cells.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

// The quoted English texts by id.
std::map<int, std::u16string> quotedTexts() {
  std::map<int, std::u16string> quoted;
  for (const auto& row : readRows("quoted_en.tsv", false)) {
    EXPECT_EQ(row.size(), 2u) << row[0];
    if (row.size() != 2) continue;
    std::string text;
    EXPECT_TRUE(unescape(row[1], text)) << row[0];
    int id = std::stoi(row[0]);
    EXPECT_TRUE(quoted.emplace(id, utf8ToUtf16(text)).second) << "id " << id << " listed twice";
  }
  return quoted;
}
}  // namespace

TEST(UiTexts, EveryTableIsCompleteAndId39IsEmpty) {
  for (const Language& language : languages) {
    for (int id = 0; id < UI_TEXT_COUNT; ++id) ASSERT_NE(language.table[id], nullptr) << language.name << " " << id;
    EXPECT_EQ(language.table[39][0], 0) << language.name;
  }
  // Every other text says something in every language.
  for (const Language& language : languages) {
    for (int id = 0; id < UI_TEXT_COUNT; ++id) {
      if (id == 39) continue;
      EXPECT_NE(language.table[id][0], 0) << language.name << " " << id;
    }
  }
}

TEST(UiTexts, TranslationsKeepPlaceholdersEntriesBreaksAndBlanks) {
  for (int id = 0; id < UI_TEXT_COUNT; ++id) {
    const std::u16string english = uiTextsEnglish[id];
    const std::vector<std::u16string> englishEntries = split(english, u'|');
    for (const Language& language : languages) {
      const std::u16string text = language.table[id];
      SCOPED_TRACE(std::string(language.name) + " text " + std::to_string(id) + ": " + show(text));
      EXPECT_LE(text.size(), std::size_t(LONGEST_TEXT));
      EXPECT_EQ(placeholders(text), placeholders(english));
      const std::vector<std::u16string> entries = split(text, u'|');
      ASSERT_EQ(entries.size(), englishEntries.size());
      for (std::size_t e = 0; e < entries.size(); ++e) {
        EXPECT_EQ(leadingBlanks(entries[e]), leadingBlanks(englishEntries[e])) << "entry " << e;
        EXPECT_EQ(trailingBlanks(entries[e]), trailingBlanks(englishEntries[e])) << "entry " << e;
      }
      EXPECT_EQ(split(text, u'\n').size(), split(english, u'\n').size());
    }
  }
}

TEST(UiTexts, PlaceholderScanner) {
  // The scanner itself, on hand-made cases: the table check above is only as
  // good as this.
  const struct {
    const char16_t* text;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"no format", {}},
      {u"%d%%", {u"%d", u"%%"}},
      {u"%2d:%02d o'clock", {u"%2d", u"%02d"}},
      {u"%3.6f\u00b0", {u"%3.6f"}},
      {u"N %d\u00b0 %2.4f", {u"%d", u"%2.4f"}},
      {u"%ls and %-5ld", {u"%ls", u"%-5ld"}},
      {u"100%", {u"%"}},
  };
  for (const auto& c : cases) EXPECT_EQ(placeholders(c.text), c.expected) << show(c.text);
}

TEST(UiTexts, FormatTextsReadTheSameInEveryLanguage) {
  // The number formats of the value labels carry no words.
  for (int id : {393, 394, 395, 396, 398, 399, 400, 490})
    for (const Language& language : languages)
      EXPECT_EQ(std::u16string(language.table[id]), std::u16string(uiTextsEnglish[id])) << language.name << " " << id;
}

TEST(UiTexts, QuotedEnglishTextsAreUsedAsTheyStand) {
  const std::map<int, std::u16string> quoted = quotedTexts();
  EXPECT_GT(quoted.size(), 500u);
  for (const auto& [id, text] : quoted) {
    ASSERT_GE(id, 0);
    ASSERT_LT(id, UI_TEXT_COUNT);
    EXPECT_EQ(std::u16string(uiTextsEnglish[id]), text) << "text " << id << " should read \"" << show(text) << "\"";
  }
  // Some quotations worth seeing spelled out here: odd spellings, doubled
  // blanks and leading blanks are part of the wording.
  const struct {
    int id;
    const char16_t* text;
  } samples[] = {
      {5, u"Error, not enought memory!"},
      {66, u"    (alteration not saved!)"},
      {401, u"%2d:%02d o'clock"},
      {556, u"automatic|manuel"},
      {709, u"Create the starting  point of a new route"},
      {742, u"All countries|"},
  };
  for (const auto& s : samples) EXPECT_EQ(std::u16string(uiTextsEnglish[s.id]), s.text) << s.id;
}

TEST(UiTexts, MasterFileMarksExactlyTheQuotedRows) {
  const std::map<int, std::u16string> quoted = quotedTexts();
  const auto rows = readRows("ui_texts.tsv", true);
  ASSERT_EQ(rows.size(), std::size_t(UI_TEXT_COUNT));
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 6u) << row[0];
    int id = std::stoi(row[0]);
    EXPECT_EQ(row[1] == "quoted", quoted.count(id) == 1) << "text " << id << " is marked " << row[1];
  }
}
