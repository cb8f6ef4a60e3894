// The program settings dialog's controls, relative to its 458 x 568 box:
// headings 262 x 19 left-aligned in the small font at x 20, captions
// 170 x 23 right-aligned in the text font at x 20, choices 239 wide at x 200.
#include "gui/program_settings_rows.h"

#include "gui/program_settings.h"

#include <iterator>

namespace {

constexpr DialogRow title(int id, int textId) {
  return labelRow(id, 20, 8, 262, 26, textId, ROW_TITLE_FONT, FLAG_ALIGN_LEFT);
}
// Placed 4 below the top of its group frame in GROUP_FRAMES, so the two tables have to change
// together.
constexpr DialogRow heading(int id, int y, int textId) {
  return labelRow(id, 20, y, 262, 19, textId, ROW_SMALL_FONT, FLAG_ALIGN_LEFT);
}
// A caption's y is 2 more than that of the choice beside it, for example 67 next to 65.
constexpr DialogRow caption(int id, int y, int textId) {
  return labelRow(id, 20, y, 170, 23, textId, ROW_TEXT_FONT, FLAG_ALIGN_RIGHT);
}
// The text ids of a setting run on from caption to entries: 520 is a caption and 521 the entries
// of its choice.
constexpr DialogRow choice(int id, int y, int entriesTextId) {
  return choiceRow(id, 200, y, 239, entriesTextId);
}

}  // namespace

// The number before each row is its control id. The two step rows carry the knob's id as their
// target, and the knob's range of 5 to 25 repeats the one in the dialog's field table, so both
// have to be changed together. The safe-area line fits the choice column: step down at 200, knob
// at 218, step up at 298 and the value label from 315 to 438.
const DialogRow programSettingsRows[] = {
    /* 102 */ title(PS_TITLE, 511),
    /* 1115 */ heading(1115, 45, 519),
    /* 1116 */ caption(1116, 67, 520),
    /* 116 */ choice(PS_DUAL_MONITOR, 65, 521),
    /* 1119 */ heading(1119, 101, 540),
    /* 1120 */ caption(1120, 123, 541),
    /* 118 */ choice(PS_SAFE_AREA_SHOWN, 121, 542),
    /* 1121 */ caption(1121, 151, 543),
    /* 119 */ knobRow(PS_SAFE_AREA_SIZE, 218, 151, 5, 25, onSafeAreaSizeChanged),
    /* 120 */ stepRow(PS_SAFE_AREA_DOWN, ROW_STEP_DOWN, 200, 151, PS_SAFE_AREA_SIZE),
    /* 121 */ stepRow(PS_SAFE_AREA_UP, ROW_STEP_UP, 298, 151, PS_SAFE_AREA_SIZE),
    /* 1122 */ valueRow(PS_SAFE_AREA_VALUE, 315, 151, 123, 23, FLAG_ALIGN_RIGHT),
    /* 1124 */ heading(1124, 185, 544),
    /* 1123 */ caption(1123, 207, 545),
    /* 122 */ choice(PS_GPS_FORMAT, 205, 546),
    /* 1125 */ heading(1125, 241, 547),
    /* 1126 */ caption(1126, 263, 548),
    /* 123 */ choice(PS_GRAPHICS_MODE, 261, 549),
    /* 1128 */ heading(1128, 297, 552),
    /* 1129 */ caption(1129, 319, 553),
    /* 125 */ choice(PS_PREVIEW_CALCULATION, 317, 554),
    /* 1130 */ caption(1130, 347, 555),
    /* 126 */ choice(PS_PREVIEW_CALCULATION_MODE, 345, 556),
    /* 109 */ heading(109, 381, 526),
    /* 1114 */ caption(1114, 403, 527),
    /* 115 */ choice(PS_LANGUAGE, 401, 528),
    /* 1108 */ caption(1108, 431, 529),
    /* 108 */ choice(PS_QUICK_HELP, 429, 530),
    /* 1131 */ heading(1131, 465, 557),
    /* 1132 */ caption(1132, 487, 558),
    /* 127 */ choice(PS_ROTARY_MODE, 485, 559),
    /* 100 */ buttonRow(PS_OK, 252, 521, 55),
    /* 101 */ buttonRow(PS_CANCEL, 346, 521, 56),
};
// showProgramSettings passes this constant as the number of rows, so a row added or removed
// without changing it stops the build.
static_assert(std::size(programSettingsRows) == PROGRAM_SETTINGS_ROW_COUNT);
