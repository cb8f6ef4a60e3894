// The Texts mode's free-texts page: the sorted list of free texts, the
// current text's link, font and alignment, and its Position, View, Fade
// and Effects sub-pages.
#include <algorithm>
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "gui/ui_text.h"
#include "panels/control_groups.h"
#include "panels/item_subpages.h"
#include "panels/item_list.h"
#include "panels/page_idioms.h"
#include "panels/side_panel.h"
#include "panels/side_panel_pages.h"
#include "platform/text_format.h"

namespace panels {

namespace {

constexpr int TEXT_LIST = 952;
constexpr int TEXT_NUMBER_FORMAT = 171;  // "Textnumber %d"

int textsInUse() { return std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS); }

// Each text by its first line that is not empty, or by its number when all
// its lines are; a line ends at its first 0 or at the end of its field.
void writeTextNames(int count) {
  int at = 0;
  for (int i = 0; i < count; ++i) {
    const TextRecord& t = textRecords[i];
    const char16_t* line = nullptr;
    for (int k = 0; k < TEXT_LINE_COUNT && !line; ++k)
      if (t.lines[k][0] != 0) line = t.lines[k];
    if (line) {
      appendListEntry(at, i, line, TEXT_LINE_UNITS);
    } else {
      char16_t number[32];
      formatText(number, 32, uiText(TEXT_NUMBER_FORMAT), {i + 1});
      appendListEntry(at, i, number, 32);
    }
  }
  endListEntries(at);
}

const PositionControls textPosition = {961, 964, 967, 1961, 1963, 1965, 1962, 1964, 1966,
                                       showFreeTextPositionControls, true};

void positionSubPage(TextRecord* t) {
  const ItemPlace place = t ? ItemPlace{&t->longitude, &t->latitude, t->altitude, t->isStatic != 0} : ItemPlace{};
  drawPositionSubPage(textPosition, t ? &place : nullptr);
}

const ViewControls textView = {947, 983, 1947, 1974, 1975, showFreeTextViewControls};

void viewSubPage(const TextRecord* t) {
  drawViewSubPage(textView, t ? t->rotation : nullptr, t ? t->facesCamera : 0, t && t->isStatic != 0);
}

const FadeControls textFade = {948,  949,  971,  974,  977,  1948, 1968, 1949,
                               1969, 1970, 1971, 1972, 1973, showFreeTextFadeControls};

void fadeSubPage(const TextRecord* t) {
  const FadeTimes times =
      t ? FadeTimes{t->fadeInEffect, t->fadeOutEffect, t->fadeInFrames, t->fadeOutFrames, t->stopFrames} : FadeTimes{};
  drawFadeSubPage(textFade, times, t != nullptr, false);
}

}  // namespace

void releaseTextList() { releaseItemList(TEXT_LIST); }

void drawFreeTextsPage() {
  const int current = currentFreeText();
  TextRecord* t = current < 0 ? nullptr : &textRecords[current];

  groupFrame(61, 164);
  groupFrame(229, 52);
  groupFrame(285, 164);
  groupHeading(176, 68);
  groupHeading(173, 236);
  groupHeading(174, 292);
  caption(1950, 178);
  caption(1955, 237);
  caption(1957, 197);
  fillItemList(TEXT_LIST, textsInUse(), current, writeTextNames);
  showFreeTextControls(1);
  checkTabOf({980, 981, 982, 3099}, freeTextSubPage());
  enable({955, 956, 957, 954, 958, 960, 959}, t != nullptr);
  if (t) {
    choiceValue(TEXT_LIST, current);
    dropDeadLink(*t);
    if (t->boundPointId == -1) enable({955, 957}, false);
    choiceValue(958, t->fontSlot);
    choiceValue(960, t->alignment);
  } else {
    choiceValue(TEXT_LIST, 0);
    choiceValue(958, 0);
    choiceValue(960, 0);
  }

  switch (freeTextSubPage()) {
    case 0: positionSubPage(t); break;
    case 1: viewSubPage(t); break;
    case 2: fadeSubPage(t); break;
    case 3: drawItemEffectsSubPage(EFFECT_MEMBER_FREE_TEXT, t ? t->effects : nullptr); break;
    default: break;
  }
}

}  // namespace panels
