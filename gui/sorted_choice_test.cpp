/*
 * Runs the sort on hand-made lists and compares what it leaves behind: the rewritten buffer, the
 * table of source indexes and the emptied working list. The sorting tests fill the shared
 * choiceTextBuffer themselves, so none depends on the text another left there. Live block counts
 * taken before and after reveal leaks, and a replaceable allocator brings about the out-of-memory
 * paths.
 */
#include "gui/sorted_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/aligned_memory.h"
#include "platform/utf16.h"

namespace {
// Copies the table into a vector and frees the block, so that callers compare by value and own
// nothing.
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
  // In the Saint row the hyphen sorts as a blank and É as e, so entries 0 and 2 tie and keep their
  // source order behind entry 1.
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
  // The key may be longer than the text because ß becomes two units; the 11 characters below need
  // room for 23.
  char16_t key[64];
  makeSortKey(u"Österreich", key);
  EXPECT_EQ(Text16(key), u"osterreich");
  makeSortKey(u"Straße-Élan", key);
  EXPECT_EQ(Text16(key), u"strasse elan");
}

namespace {
// An allocator that refuses the first block of one size, or every block.
struct Refusal {
  std::ptrdiff_t size = -1;  // -1: refuse every block
  bool done = false;
};
Refusal refusal;
void* refusingAlloc(std::ptrdiff_t bytes) {
  // With a size set, the first match sets done and later blocks of that size are granted; with -1
  // done stays false and the refusal lasts.
  if (!refusal.done && (refusal.size < 0 || bytes == refusal.size)) {
    refusal.done = refusal.size >= 0;
    return nullptr;
  }
  return alignedAlloc(bytes);
}
}  // namespace

TEST(SortedChoice, WithoutMemoryEntriesAreLeftOutOrTheSortIsGivenUp) {
  // Copies of the entries take 14, 6, 22 and 10 bytes (units with the
  // terminator, at least 3); the table of four takes 16.
  const char16_t* entries = u"Zürich|Ab|Ödland-Ost|Bern";
  const struct {
    const char* what;
    std::ptrdiff_t refused;
    bool table;
    const char16_t* text;
    std::vector<int> order;
  } cases[] = {
      {"the copy of Ab", 6, true, u"Bern|Ödland-Ost|Zürich", {3, 2, 0, -1}},
      {"the table", 16, false, u"Ab|Bern|Ödland-Ost|Zürich", {}},
      {"every block", -1, false, entries, {}},
  };
  for (const auto& c : cases) {
    const int before = liveBlockCount();
    u16copy(choiceTextBuffer, CHOICE_TEXT_CAPACITY, entries);
    refusal = {c.refused, false};
    sortedChoiceAlloc = refusingAlloc;
    int* table = sortChoiceList(4, 0);
    // Put back before the checks, so that later tests get the real allocator whatever these find.
    sortedChoiceAlloc = alignedAlloc;
    EXPECT_EQ(table != nullptr, c.table) << c.what;
    // Without the copy of Ab (entry 1) three entries remain, and the fourth place of the table
    // holds -1.
    if (table) { EXPECT_EQ(std::vector<int>(table, table + 4), c.order) << c.what; }
    alignedFree(table);
    EXPECT_EQ(Text16(choiceTextBuffer), Text16(c.text)) << c.what;
    EXPECT_EQ(sortedEntryList, nullptr) << c.what;
    EXPECT_EQ(liveBlockCount(), before) << c.what;
  }
}
