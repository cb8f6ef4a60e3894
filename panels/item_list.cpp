#include "panels/item_list.h"

#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/sorted_choice.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"

namespace panels {

namespace {

constexpr char16_t ENTRY_SEPARATOR = u'|', SEPARATOR_STAND_IN = u'\u00A6';
constexpr int TEXT_NO_ITEMS = 162;  // "---"

bool highSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }

void oneEntryList(int listId) {
  reconfigureChoice(-1, mainPanel, -1, -1, -1, -1, listId, 0, 1, -1, keepImage(), keepImage(), keepImage(),
                    keepImage(), nullptr, -1, nullptr);
}

}  // namespace

void appendListEntry(int& at, int index, const char16_t* text, int limit) {
  if (index > 0 && at < CHOICE_TEXT_CAPACITY - 1) choiceTextBuffer[at++] = ENTRY_SEPARATOR;
  int length = 0;
  while (length < limit && length < LIST_ENTRY_CHARACTERS && text[length]) ++length;
  if (length == LIST_ENTRY_CHARACTERS && length < limit && highSurrogate(text[length - 1])) --length;
  for (int k = 0; k < length && at < CHOICE_TEXT_CAPACITY - 1; ++k)
    choiceTextBuffer[at++] = text[k] == ENTRY_SEPARATOR ? SEPARATOR_STAND_IN : text[k];
}

void endListEntries(int at) { choiceTextBuffer[at < CHOICE_TEXT_CAPACITY ? at : CHOICE_TEXT_CAPACITY - 1] = 0; }

void fillItemList(int listId, int count, int selected, void (*writeEntries)(int count)) {
  freeAllControlImages(listId, mainPanel);
  if (count <= 0) {
    oneEntryList(listId);
    buildChoiceImages(listId, mainPanel, uiText(TEXT_NO_ITEMS), 1);
    return;
  }
  writeEntries(count);
  int* order = sortChoiceList(count, 0);
  bool complete = order != nullptr;
  for (int i = 0; complete && i < count; ++i) complete = order[i] >= 0;
  if (!complete) {
    if (order) alignedFree(order);
    order = nullptr;
    writeEntries(count);
  }
  reconfigureChoice(-1, mainPanel, -1, -1, -1, -1, listId, selected < 0 ? 0 : selected, count, -1, keepImage(),
                    keepImage(), keepImage(), keepImage(), nullptr, -1, order);
  buildChoiceImages(listId, mainPanel, choiceTextBuffer, count);
}

void releaseItemList(int listId) {
  if (!mainPanel) return;
  freeAllControlImages(listId, mainPanel);
  oneEntryList(listId);
}

}  // namespace panels
