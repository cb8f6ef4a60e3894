#pragma once
// Drop-down choices whose entries come from data are shown sorted, while the
// program keeps addressing them by their source index.
#include <cstddef>

// Units, terminator included: 5,000 names of 20 characters with their
// separators fit.
constexpr int CHOICE_TEXT_CAPACITY = 131072;
constexpr int CHOICE_ENTRY_MAX = 247;        // characters of one entry

// The entries of one choice, separated by "|" (none after the last).
extern char16_t choiceTextBuffer[CHOICE_TEXT_CAPACITY];

struct SortedEntryNode {
  SortedEntryNode* previous = nullptr;
  SortedEntryNode* next = nullptr;
  char16_t* text = nullptr;  // an aligned block of its own
  int sourceIndex = 0;
};

// The working list of one sort; empty outside sortChoiceList.
extern SortedEntryNode* sortedEntryList;
// Where the sort takes every block it needs (alignedAlloc); a block it is
// refused leaves the entry out, or, for its working arrays, the whole sort.
extern void* (*sortedChoiceAlloc)(std::ptrdiff_t bytes);

// Rewrites choiceTextBuffer in sorted order and returns, as an aligned block
// the caller owns, the source index of each shown entry (-1 past the entries
// that could be sorted), or nullptr when memory runs out (without its working
// arrays the buffer stays as it was). With keepFirst 1 entry 0 stays first.
int* sortChoiceList(int count, int keepFirst);
// Inserts a node for text (an aligned block that the list takes over) at its
// sorted place; equal keys keep their order of insertion. 0, or -1 when the
// node cannot be allocated (the text is then freed).
int insertSortedEntry(char16_t* text, int sourceIndex);
// Frees every node and its text.
void freeSortedList();

// The sort key of an entry: umlauts folded, lower-cased, diacritics folded.
// key must hold 2 * length + 1 units.
void makeSortKey(const char16_t* text, char16_t* key);
