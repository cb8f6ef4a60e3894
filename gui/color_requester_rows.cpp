// The colour requester's controls, relative to its 360 x 262 box (288 in
// transparency mode). Row i of the knobs stands at y 45 + 28 i: the knob at
// x 205 between its step arrows at x 187 and 285, its caption 18 x 23 at
// x 163 and its value 32 x 23 at x 303, both two pixels lower.
#include "gui/color_requester_rows.h"

#include "gui/color_requester.h"

#include <iterator>

namespace {

constexpr int rowY(int i) { return 45 + 28 * i; }
constexpr DialogRow knob(int i, int maximum, RotaryValueCallback onValue) {
  return knobRow(CR_KNOB_FIRST + i, 205, rowY(i), 0, maximum, onValue);
}
constexpr DialogRow down(int i) {
  return stepRow(CR_STEP_DOWN_FIRST + i, ROW_STEP_DOWN, 187, rowY(i), CR_KNOB_FIRST + i);
}
constexpr DialogRow up(int i) {
  return stepRow(CR_STEP_UP_FIRST + i, ROW_STEP_UP, 285, rowY(i), CR_KNOB_FIRST + i);
}
constexpr DialogRow caption(int i, int textId) {
  return labelRow(140 + i, 163, rowY(i) + 2, 18, 23, textId, ROW_SMALL_FONT, FLAG_ALIGN_RIGHT);
}
constexpr DialogRow value(int i) {
  return valueRow(CR_VALUE_FIRST + i, 303, rowY(i) + 2, 32, 23, FLAG_ALIGN_RIGHT);
}

}  // namespace

const DialogRow colorRequesterRows[] = {
    /* 170 */ labelRow(170, 20, 8, 320, 26, 40, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 100 */ knob(0, 255, onColorRedChanged),
    /* 101 */ knob(1, 255, onColorGreenChanged),
    /* 102 */ knob(2, 255, onColorBlueChanged),
    /* 103 */ knob(3, 359, onColorHueChanged),
    /* 104 */ knob(4, 255, onColorSaturationChanged),
    /* 105 */ knob(5, 255, onColorValueChanged),
    /* 110 */ down(0),
    /* 111 */ down(1),
    /* 112 */ down(2),
    /* 113 */ down(3),
    /* 114 */ down(4),
    /* 115 */ down(5),
    /* 120 */ up(0),
    /* 121 */ up(1),
    /* 122 */ up(2),
    /* 123 */ up(3),
    /* 124 */ up(4),
    /* 125 */ up(5),
    /* 140 */ caption(0, 43),
    /* 141 */ caption(1, 44),
    /* 142 */ caption(2, 45),
    /* 143 */ caption(3, 46),
    /* 144 */ caption(4, 47),
    /* 145 */ caption(5, 48),
    /* 150 */ value(0),
    /* 151 */ value(1),
    /* 152 */ value(2),
    /* 153 */ value(3),
    /* 154 */ value(4),
    /* 155 */ value(5),
    /* 160 */ hotAreaRow(CR_FIELD, 15, 41, 141, 141, pressColorField, dragColorField),
    /* 130 */ buttonRow(CR_OK, 154, 221, 41),
    /* 131 */ buttonRow(CR_CANCEL, 248, 221, 42),
};
static_assert(std::size(colorRequesterRows) == COLOR_REQUESTER_ROW_COUNT);

const DialogRow colorTransparencyRows[] = {
    /* 106 */ knob(6, 255, onColorAlphaChanged),
    /* 116 */ down(6),
    /* 126 */ up(6),
    /* 146 */ caption(6, 49),
    /* 156 */ value(6),
};
static_assert(std::size(colorTransparencyRows) == COLOR_TRANSPARENCY_ROW_COUNT);
