#include "gui/sorted_choice.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/aligned_memory.h"
#include "platform/text_fold.h"
#include "platform/utf16.h"

char16_t choiceTextBuffer[CHOICE_TEXT_CAPACITY];
SortedEntryNode* sortedEntryList = nullptr;
void* (*sortedChoiceAlloc)(std::ptrdiff_t bytes) = alignedAlloc;

namespace {
// Entry 0 kept first gets this key: one unit 1 sorts before any non-empty entry.
constexpr char16_t KEEP_FIRST_MARK = 1;
// Every copy has room for the mark and its terminator and one more unit.
constexpr int MIN_ENTRY_UNITS = 3;

std::vector<char16_t> keyOf(const char16_t* text) {
  std::vector<char16_t> key(2 * u16len(text) + 1);
  makeSortKey(text, key.data());
  return key;
}

char16_t* copyEntry(const char16_t* start, int length) {
  if (length > CHOICE_ENTRY_MAX) length = CHOICE_ENTRY_MAX;
  int units = length + 1 < MIN_ENTRY_UNITS ? MIN_ENTRY_UNITS : length + 1;
  auto* copy = static_cast<char16_t*>(sortedChoiceAlloc(std::ptrdiff_t(units) * sizeof(char16_t)));
  if (!copy) return nullptr;
  std::memset(copy, 0, std::size_t(units) * sizeof(char16_t));
  std::memcpy(copy, start, std::size_t(length) * sizeof(char16_t));
  return copy;
}
}  // namespace

void makeSortKey(const char16_t* text, char16_t* key) {
  std::vector<char16_t> folded(2 * u16len(text) + 1);
  foldUmlauts(folded.data(), text);
  for (char16_t& c : folded) c = lowerCaseUnit(c);
  foldDiacritics(folded.data(), key);
}

int insertSortedEntry(char16_t* text, int sourceIndex) {
  auto* node = static_cast<SortedEntryNode*>(sortedChoiceAlloc(sizeof(SortedEntryNode)));
  if (!node) {
    alignedFree(text);
    return -1;
  }
  new (node) SortedEntryNode;
  node->text = text;
  node->sourceIndex = sourceIndex;
  if (!sortedEntryList) {
    sortedEntryList = node;
    return 0;
  }
  const std::vector<char16_t> key = keyOf(text);
  SortedEntryNode* last = nullptr;
  for (SortedEntryNode* at = sortedEntryList; at; at = at->next) {
    if (u16cmp(keyOf(at->text).data(), key.data()) > 0) {
      node->next = at;
      node->previous = at->previous;
      if (at->previous)
        at->previous->next = node;
      else
        sortedEntryList = node;
      at->previous = node;
      return 0;
    }
    last = at;
  }
  last->next = node;
  node->previous = last;
  return 0;
}

void freeSortedList() {
  SortedEntryNode* at = sortedEntryList;
  while (at) {
    SortedEntryNode* next = at->next;
    alignedFree(at->text);
    at->~SortedEntryNode();
    alignedFree(at);
    at = next;
  }
  sortedEntryList = nullptr;
}

namespace {
struct PendingEntry {
  char16_t* text;
  int sourceIndex;
  const char16_t* key;
};

// Appends a node for text behind tail; false (the text freed) when the node
// cannot be allocated.
bool appendSortedEntry(char16_t* text, int sourceIndex, SortedEntryNode*& tail) {
  auto* node = static_cast<SortedEntryNode*>(sortedChoiceAlloc(sizeof(SortedEntryNode)));
  if (!node) {
    alignedFree(text);
    return false;
  }
  new (node) SortedEntryNode;
  node->text = text;
  node->sourceIndex = sourceIndex;
  node->previous = tail;
  if (tail)
    tail->next = node;
  else
    sortedEntryList = node;
  tail = node;
  return true;
}

// The entries of choiceTextBuffer copied, each with its key made once into
// keys (room for 2 x its length + 1 units each); the count copied. An entry
// that cannot be copied is left out.
int copyPendingEntries(int count, int keepFirst, PendingEntry* entries, char16_t* keys) {
  static const char16_t keepFirstKey[2] = {KEEP_FIRST_MARK, 0};
  int copied = 0;
  const char16_t* read = choiceTextBuffer;
  for (int i = 0; i < count; ++i) {
    const char16_t* end = read;
    while (*end && *end != u'|') ++end;
    char16_t* copy = copyEntry(read, int(end - read));
    read = *end ? end + 1 : end;
    if (!copy) continue;
    PendingEntry& entry = entries[copied++];
    entry = {copy, i, keys};
    if (i == 0 && keepFirst == 1) {
      entry.key = keepFirstKey;
    } else {
      makeSortKey(copy, keys);
      keys += 2 * u16len(copy) + 1;
    }
  }
  return copied;
}
}  // namespace

int* sortChoiceList(int count, int keepFirst) {
  if (count < 0) count = 0;
  choiceTextBuffer[CHOICE_TEXT_CAPACITY - 1] = 0;
  // Each entry's key is made once; a stable sort keeps equal keys in their
  // order, as inserting them one by one would. The keys need at most twice
  // the buffer's units.
  const std::size_t keyUnits = 2 * u16len(choiceTextBuffer) + std::size_t(count) + 1;
  auto* entries =
      static_cast<PendingEntry*>(sortedChoiceAlloc(std::ptrdiff_t(count > 0 ? count : 1) * sizeof(PendingEntry)));
  auto* keys = static_cast<char16_t*>(sortedChoiceAlloc(std::ptrdiff_t(keyUnits * sizeof(char16_t))));
  if (!entries || !keys) {
    alignedFree(entries);
    alignedFree(keys);
    return nullptr;
  }
  const int copied = copyPendingEntries(count, keepFirst, entries, keys);
  std::stable_sort(entries, entries + copied, [](const PendingEntry& a, const PendingEntry& b) {
    return u16cmp(a.key, b.key) < 0;
  });
  SortedEntryNode* tail = nullptr;
  for (int i = 0; i < copied; ++i) appendSortedEntry(entries[i].text, entries[i].sourceIndex, tail);
  alignedFree(entries);
  alignedFree(keys);
  if (sortedEntryList) {
    int at = 0;
    for (SortedEntryNode* node = sortedEntryList; node; node = node->next) {
      if (node != sortedEntryList && at < CHOICE_TEXT_CAPACITY - 1) choiceTextBuffer[at++] = u'|';
      for (const char16_t* c = node->text; *c && at < CHOICE_TEXT_CAPACITY - 1; ++c) choiceTextBuffer[at++] = *c;
    }
    choiceTextBuffer[at] = 0;
  }
  auto* table = static_cast<int*>(sortedChoiceAlloc(std::ptrdiff_t(count > 0 ? count : 1) * sizeof(int)));
  if (table) {
    SortedEntryNode* at = sortedEntryList;
    for (int i = 0; i < count; ++i) {
      table[i] = at ? at->sourceIndex : -1;
      if (at) at = at->next;
    }
  }
  freeSortedList();
  return table;
}
