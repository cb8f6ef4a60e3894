/*
 * Runs a dialog that asks for a waypoint count and a stopover count and hands both back as text in
 * two global buffers. showWaypointOptimiser fills those buffers and the heading before it adds the
 * controls bound to them, then takes events until Ok or Cancel. Leaving the waypoint field and
 * pressing Ok both go through limitWaypointTarget, so the text left after Ok is within the limits.
 */
#include "gui/waypoint_optimiser.h"

#include "gui/gui_dialog.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/ui_text.h"
#include "gui/waypoint_optimiser_rows.h"
#include "platform/text_format.h"

char16_t optimiserTargetText[OPTIMISER_TARGET_UNITS] = {};
char16_t optimiserStopoverText[OPTIMISER_STOPOVER_UNITS] = {};

namespace {

constexpr int TEXT_ROUTE_CONTAINS = 726;
constexpr int START_TARGET = 100;  // waypoints offered for a longer track
constexpr int HEADING_UNITS = 96;
char16_t headingText[HEADING_UNITS] = {};

int trackPointCount() { return guiHost.gpsTrackPointCount ? *guiHost.gpsTrackPointCount : 0; }

const char16_t* rowText(int id) { return id == WO_HEADING ? headingText : nullptr; }

void setNumber(char16_t* text, int units, int number) {
  formatText(text, static_cast<std::size_t>(units), u"%d", {number});
}

}  // namespace

int fieldNumber(const char16_t* text) {
  int number = 0;
  // The bound is tested before each digit is added, so the largest result is 99999999 * 10 + 9 =
  // 999999999, which fits an int.
  for (int i = 0; text && text[i] >= u'0' && text[i] <= u'9' && number <= 99999999; ++i)
    number = number * 10 + (text[i] - u'0');
  return number;
}

bool limitWaypointTarget(int trackPoints) {
  int target = fieldNumber(optimiserTargetText);
  bool changed = false;
  if (target > OPTIMISER_MAX_WAYPOINTS) target = OPTIMISER_MAX_WAYPOINTS, changed = true;
  // Comes after the 2500 cap so that the smaller limit wins: with 40 points, 5000 becomes 2500 and
  // then 40.
  if (target > trackPoints) target = trackPoints, changed = true;
  // Text within the limits stays exactly as typed, an empty field included.
  if (changed) setNumber(optimiserTargetText, OPTIMISER_TARGET_UNITS, target);
  return changed;
}

int showWaypointOptimiser(int windowWidth, int windowHeight) {
  if (!mainWindow) return -1;
  const int points = trackPointCount();
  GuiDialog dialog;
  openDialog(dialog);
  formatText(headingText, HEADING_UNITS, uiText(TEXT_ROUTE_CONTAINS), {points});
  setNumber(optimiserTargetText, OPTIMISER_TARGET_UNITS, points >= START_TARGET ? START_TARGET : points);
  setNumber(optimiserStopoverText, OPTIMISER_STOPOVER_UNITS, 0);
  // This box stands in the middle of the whole window, also with a second monitor.
  dialog.width = OPTIMISER_WIDTH;
  dialog.height = OPTIMISER_HEIGHT;
  dialog.x = (windowWidth - OPTIMISER_WIDTH) / 2;
  dialog.y = (windowHeight - OPTIMISER_HEIGHT) / 2;
  if (createDialogPanel(dialog, OPTIMISER_CAPACITY) != 0) return -1;
  DialogRowBinding binding;
  binding.textOf = rowText;
  addDialogRows(dialog, waypointOptimiserRows, WAYPOINT_OPTIMISER_ROW_COUNT, binding);

  drawDialogBoxFrame(dialog);
  drawDialogGroupFrame(dialog, 10, 41, 378, 88);
  drawDialogPanel(dialog, 188, 134, 200, 32);
  drawDialogRowTexts(dialog, waypointOptimiserRows, WAYPOINT_OPTIMISER_ROW_COUNT, binding);
  showDialogControls(dialog);

  // -1 keeps the loop running, so only Ok (0) or Cancel (1) ends it.
  int result = -1;
  while (result == -1) {
    const GuiEvent event = waitDialogEvent(dialog);
    if (isButtonRelease(dialog, event, WO_OK)) {
      limitWaypointTarget(points);  // also when Ok ended the typing at once
      result = 0;
    } else if (isButtonRelease(dialog, event, WO_CANCEL)) {
      // Cancel leaves the texts as they stand, so the caller must go by the result.
      result = 1;
    } else if (event.code == EVENT_LEFT_RELEASE && dialogControlId(dialog, event.control) == WO_TARGET) {
      if (limitWaypointTarget(points)) repaintControl(mainWindow, dialog.panel->controls, event.control);
    }
  }
  closeDialog(dialog);
  return result;
}
