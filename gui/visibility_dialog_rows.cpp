// The visibility dialog's controls, relative to its 460 x 176 box: captions
// 170 x 20 right-aligned in the small font at x 20, the choice 239 wide at
// x 200, the knobs at x 218 between their step arrows at x 200 and 298 with
// their value labels 120 x 24 at x 315.
#include "gui/visibility_dialog_rows.h"

#include "gui/visibility_dialog.h"

#include <iterator>

namespace {

constexpr DialogRow caption(int id, int y, int textId) {
  return labelRow(id, 20, y, 170, 20, textId, ROW_SMALL_FONT, FLAG_ALIGN_RIGHT);
}
constexpr DialogRow height(int id, int y, RotaryValueCallback onValue) {
  return knobRow(id, 218, y, 0, OVERLAY_HEIGHT_MAX, onValue);
}
constexpr DialogRow value(int id, int y) { return valueRow(id, 315, y, 120, 24, FLAG_ALIGN_RIGHT); }

}  // namespace

const DialogRow visibilityRows[] = {
    /* 102 */ labelRow(102, 20, 5, 262, 26, 744, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 1116 */ caption(1116, 46, 745),
    /* 1121 */ caption(1121, 74, 748),
    /* 1123 */ caption(1123, 102, 749),
    /* 116 */ choiceRow(VD_MODE, 200, 46, 239, 746),
    /* 117 */ height(VD_START, 74, onOverlayFadeStartChanged),
    /* 118 */ stepRow(VD_START_DOWN, ROW_STEP_DOWN, 200, 74, VD_START),
    /* 119 */ stepRow(VD_START_UP, ROW_STEP_UP, 298, 74, VD_START),
    /* 1122 */ value(VD_START_VALUE, 74),
    /* 120 */ height(VD_END, 102, onOverlayFadeEndChanged),
    /* 121 */ stepRow(VD_END_DOWN, ROW_STEP_DOWN, 200, 102, VD_END),
    /* 122 */ stepRow(VD_END_UP, ROW_STEP_UP, 298, 102, VD_END),
    /* 1124 */ value(VD_END_VALUE, 102),
    /* 100 */ buttonRow(VD_OK, 254, 138, 55),
    /* 101 */ buttonRow(VD_CANCEL, 348, 138, 56),
};
static_assert(std::size(visibilityRows) == VISIBILITY_ROW_COUNT);
