#include "gui/sorted_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/aligned_memory.h"
#include "platform/utf16.h"

namespace {
std::vector<int> sortEntries(const char16_t* entries, int count, int keepFirst) {
  u16copy(choiceTextBuffer, CHOICE_TEXT_CAPACITY, entries);
  int* table = sortChoiceList(count, keepFirst);
  EXPECT_NE(table, nullptr);
  std::vector<int> result(table, table + count);
  alignedFree(table);
  return result;
}
}  // namespace

TEST(SortedChoice, TableOfSorts) {
  const struct {
    const char16_t* entries;
    int count, keepFirst;
    const char16_t* sorted;
    std::vector<int> table;
  } cases[] = {
      {u"Zürich|Aachen|Ödland|Bern", 4, 0, u"Aachen|Bern|Ödland|Zürich", {1, 3, 2, 0}},
      {u"All|Zebra|apple", 3, 1, u"All|apple|Zebra", {0, 2, 1}},
      {u"Zebra|All|apple", 3, 1, u"Zebra|All|apple", {0, 1, 2}},     // heading stays first
      {u"b|B|a|A", 4, 0, u"a|A|b|B", {2, 3, 0, 1}},                  // equal keys keep order
      {u"Saint-Étienne|Saint Denis|saint etienne", 3, 0, u"Saint Denis|Saint-Étienne|saint etienne", {1, 0, 2}},
      {u"X||A", 3, 0, u"|A|X", {1, 2, 0}},                           // an empty entry sorts first
      {u"A", 1, 1, u"A", {0}},                                       // short heading entry
      {u"", 1, 1, u"", {0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sortEntries(c.entries, c.count, c.keepFirst), c.table) << utf16ToUtf8(c.entries);
    EXPECT_EQ(Text16(choiceTextBuffer), Text16(c.sorted)) << utf16ToUtf8(c.entries);
    EXPECT_EQ(sortedEntryList, nullptr);
  }
}

TEST(SortedChoice, FreesEverythingItAllocates) {
  const int before = liveBlockCount();
  sortEntries(u"c|b|a|d|e", 5, 0);
  sortEntries(u"Head|z|y", 3, 1);
  EXPECT_EQ(liveBlockCount(), before);
}

TEST(SortedChoice, LongEntriesAreCutToTheEntryLimit) {
  std::u16string longEntry(400, u'q');
  std::u16string entries = u"b|" + longEntry;
  sortEntries(entries.c_str(), 2, 0);
  EXPECT_EQ(Text16(choiceTextBuffer), u"b|" + std::u16string(CHOICE_ENTRY_MAX, u'q'));
}

TEST(SortedChoice, SortKeyFolds) {
  char16_t key[64];
  makeSortKey(u"Österreich", key);
  EXPECT_EQ(Text16(key), u"osterreich");
  makeSortKey(u"Straße-Élan", key);
  EXPECT_EQ(Text16(key), u"strasse elan");
}
