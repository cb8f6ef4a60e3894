#pragma once
// The lists of free items on the side panel (objects, texts): one entry an
// item, sorted by its text for the eye while the list's value stays the
// item's index.

namespace panels {

// Characters of an item shown in its list entry.
constexpr int LIST_ENTRY_CHARACTERS = 20;

// Appends entry index to choiceTextBuffer at position at: text read up to
// its first 0 but never past limit units, cut to LIST_ENTRY_CHARACTERS
// (never half a character), a "|" inside it shown as "¦" so later entries
// keep their places. A separator goes before every entry but entry 0.
void appendListEntry(int& at, int index, const char16_t* text, int limit);
// The buffer ended at position at.
void endListEntries(int at);

// Rebuilds list listId for count items whose entries writeEntries puts
// into choiceTextBuffer (it is called again when sorting fails), selecting
// item selected (-1 none). With no items the list is the one entry "---".
// When sorting cannot be done in full the list keeps record order without a
// value table, so every entry still picks its own item.
void fillItemList(int listId, int count, int selected, void (*writeEntries)(int count));
// The list's pictures and value table freed, the list left with one entry
// and no table.
void releaseItemList(int listId);

}  // namespace panels
