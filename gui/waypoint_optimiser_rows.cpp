// The waypoint optimiser's controls, relative to its 400 x 177 box. The
// heading's text is the track's point count, filled in by the dialog; the two
// digits-only fields are bound to the optimiser's texts.
#include "gui/waypoint_optimiser_rows.h"

#include "gui/waypoint_optimiser.h"

#include <iterator>

namespace {

constexpr DialogRow caption(int id, int y, int textId) {
  return labelRow(id, 20, y, 160, 20, textId, ROW_SMALL_FONT, FLAG_ALIGN_RIGHT);
}
constexpr DialogRow field(int id, int y, char16_t* text, int units) {
  return textFieldRow(id, 198, y, 182, 16, FLAG_DIGITS_ONLY | FLAG_ALIGN_LEFT, text, units,
                      ROW_SMALL_FONT);
}

}  // namespace

const DialogRow waypointOptimiserRows[] = {
    /* 1100 */ labelRow(1100, 20, 8, 262, 26, 725, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 1101 */ labelRow(WO_HEADING, 20, 45, 240, 20, 726, ROW_SMALL_FONT, FLAG_ALIGN_LEFT),
    /* 1103 */ caption(1103, 73, 727),
    /* 1104 */ caption(1104, 101, 728),
    /* 102 */ field(WO_TARGET, 76, optimiserTargetText, OPTIMISER_TARGET_UNITS),
    /* 103 */ field(WO_STOPOVERS, 104, optimiserStopoverText, OPTIMISER_STOPOVER_UNITS),
    /* 100 */ buttonRow(WO_OK, 193, 137, 55),
    /* 101 */ buttonRow(WO_CANCEL, 287, 137, 56),
};
static_assert(std::size(waypointOptimiserRows) == WAYPOINT_OPTIMISER_ROW_COUNT);
