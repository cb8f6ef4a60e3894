// The Texts mode's free-texts page: the sorted list of free texts, the
// current text's link, font and alignment, and its Position, View, Fade
// and Effects sub-pages.
#include <algorithm>
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "engine/point_ids.h"
#include "gui/gui_panel.h"
#include "gui/ui_text.h"
#include "panels/control_groups.h"
#include "panels/item_list.h"
#include "panels/page_idioms.h"
#include "panels/side_panel.h"
#include "panels/side_panel_pages.h"
#include "panels/value_text.h"
#include "platform/text_format.h"

namespace panels {

namespace {

constexpr int TEXT_LIST = 952;
constexpr int TEXT_NUMBER_FORMAT = 171;  // "Textnumber %d"
constexpr int SIMPLE_MAP_MODE = 1;
constexpr int ARC_SECONDS_HALF_TURN = 10800, ARC_MINUTES_QUARTER_TURN = 5400;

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

// A link to a point that no route holds any longer is removed.
void dropDeadLink(TextRecord& t) {
  if (t.boundPointId != -1 && findPointOfPointId(t.boundPointId) < 0) {
    t.boundPointId = -1;
    t.sidePanelSetting = -1;
  }
}

// v held to least ... greatest; with the bounds reversed it gets greatest.
double heldTo(double v, double least, double greatest) { return std::min(std::max(v, least), greatest); }

void knobRange(int id, int least, int greatest) {
  setRotaryMin(id, least);
  setRotaryMax(id, greatest);
}

void positionSubPage(TextRecord* t) {
  const bool screen = t && t->isStatic != 0;
  const bool simpleMap = projectHeader.mapMode == SIMPLE_MAP_MODE;
  if (screen) {
    caption(1961, 272);
    caption(1963, 273);
  } else {
    caption(1961, t && simpleMap ? 272 : 275);
    caption(1963, t && simpleMap ? 273 : 276);
    caption(1965, 274);
  }
  showFreeTextPositionControls(1);
  show({967, 968, 969}, screen ? 0 : 1);
  if (!t) {
    enableRange(961, 969, false);
    knobValue(961, 0);
    knobValue(964, 0);
    knobValue(967, 0);
    intLabel(1962, TEXT_INT_FORMAT, 0);
    intLabel(1964, TEXT_INT_FORMAT, 0);
    realLabel(1966, TEXT_REAL_PERCENT_FORMAT, 0.0);
    return;
  }
  enableRange(961, 969, true);
  if (screen) {
    knobRange(961, 0, 100);
    knobRange(964, 0, 100);
    truncatedKnobValue(961, t->longitude);
    truncatedKnobValue(964, t->latitude);
    intLabel(1962, TEXT_PERCENT_FORMAT, truncated(t->longitude));
    intLabel(1964, TEXT_PERCENT_FORMAT, truncated(t->latitude));
    return;
  }
  knobRange(961, -ARC_SECONDS_HALF_TURN, ARC_SECONDS_HALF_TURN);
  if (simpleMap) {
    knobRange(964, -ARC_SECONDS_HALF_TURN, ARC_SECONDS_HALF_TURN);
    const double* extent = projectHeader.ownMapExtent;  // least x, least y, greatest x, greatest y
    t->longitude = heldTo(t->longitude, extent[0], extent[2]);
    t->latitude = heldTo(t->latitude, extent[1], extent[3]);
    roundedKnobValue(961, t->longitude * 3600);
    roundedKnobValue(964, t->latitude * 3600);
    // A bound of 0 gives no share.
    realLabel(1962, TEXT_REAL_PERCENT_FORMAT, extent[2] != 0 ? t->longitude * 100 / extent[2] : 0.0);
    realLabel(1964, TEXT_REAL_PERCENT_FORMAT, extent[3] != 0 ? t->latitude * 100 / extent[3] : 0.0);
  } else {
    // Arc minutes: a latitude spans a quarter turn either way.
    knobRange(964, -ARC_MINUTES_QUARTER_TURN, ARC_MINUTES_QUARTER_TURN);
    roundedKnobValue(961, t->longitude * 60);
    roundedKnobValue(964, t->latitude * 60);
    char16_t text[32];
    formatLongitude(text, 32, t->longitude);
    valueLabel(1962, text);
    formatLatitude(text, 32, t->latitude);
    valueLabel(1964, text);
  }
  truncatedKnobValue(967, t->altitude);
  realLabel(1966, TEXT_REAL_PERCENT_FORMAT, t->altitude / 100.0);
}

void viewSubPage(const TextRecord* t) {
  caption(1947, 183);
  caption(1974, 287);
  caption(1976, 288);
  caption(1978, 289);
  showFreeTextViewControls(1);
  enable({947}, t && t->isStatic == 0);
  enableRange(983, 991, t != nullptr);
  choiceValue(947, t ? t->facesCamera : 0);
  for (int axis = 0; axis < 3; ++axis) {
    if (t) {
      truncatedKnobValue(983 + 3 * axis, t->rotation[axis]);
    } else {
      knobValue(983 + 3 * axis, 0);
    }
    intLabel(1975 + 2 * axis, TEXT_DEGREE_FORMAT, t ? truncated(t->rotation[axis]) : 0);
  }
}

// The labels read the stored times also while their effect is off.
void fadeSubPage(const TextRecord* t) {
  caption(1948, 186);
  caption(1968, 187);
  caption(1949, 188);
  caption(1969, 189);
  caption(1970, 207);
  showFreeTextFadeControls(1);
  enable({948, 949, 977, 978, 979}, t != nullptr);
  enableRange(971, 973, t && t->fadeInEffect != 0);
  enableRange(974, 976, t && t->fadeOutEffect != 0);
  choiceValue(948, t ? t->fadeInEffect : 0);
  choiceValue(949, t ? t->fadeOutEffect : 0);
  knobValue(971, t ? t->fadeInFrames : 0);
  knobValue(974, t ? t->fadeOutFrames : 0);
  knobValue(977, t ? t->stopFrames : 0);
  timecodeLabel(1971, t ? t->fadeInFrames : 0);
  timecodeLabel(1972, t ? t->fadeOutFrames : 0);
  timecodeLabel(1973, t ? t->stopFrames : 0);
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
    case 3: {
      const std::int16_t* fields[16];
      for (int i = 0; i < 16; ++i) fields[i] = t ? &t->effects[i] : nullptr;
      drawEffectsSubPage(EFFECT_MEMBER_FREE_TEXT, t ? fields : nullptr, t ? 1 : 0);
      break;
    }
    default: break;
  }
}

}  // namespace panels
