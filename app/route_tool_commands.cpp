#include "app/route_tool_commands.h"

#include "app/command_steps.h"
#include "app/export_hooks.h"
#include "app/panels_hooks.h"
#include "app/route_lines.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {

constexpr int TEXT_NO_ROUTE = 380, TEXT_NO_SOURCE_ROUTE = 381, TEXT_GOAL_TAKEN = 382, TEXT_SAME_SLOTS = 383;
constexpr int TEXT_COPIED = 384, TEXT_INVERTED = 385;
// The options beside the two buttons.
constexpr int INVERT_STOPOVER_OBJECTS = 771, INVERT_STOPOVER_TEXTS = 772;
constexpr int COPY_MODE = 780, COPY_SOURCE = 781, COPY_DESTINATION = 782;
constexpr int COPY_HEAD_OBJECTS = 783, COPY_STOPOVER_OBJECTS = 784, COPY_STOPOVER_TEXTS = 785;

int checked(int id) { return mainPanel ? getControlChecked(mainPanel, id) : 0; }
int chosen(int id) { return mainPanel ? getChoiceValue(mainPanel, id) : 0; }
bool hasRoute(int slot) { return slot >= 0 && slot < ROUTE_COUNT && routeObjects[slot] != nullptr; }

}  // namespace

void invertRouteCommand(int) {
  const int slot = projectHeader.currentRoute;
  if (!hasRoute(slot)) {
    askUser(TEXT_NO_ROUTE, FLAGS_WARNING_OK);
    return;
  }
  invertRoute(checked(INVERT_STOPOVER_OBJECTS), checked(INVERT_STOPOVER_TEXTS));
  // The points changed without an undo step: the project has changes, and
  // the steps before name points by places that now hold others.
  projectModified = 1;
  emptyUndoHistory();
  recomputeAllTracks();
  projectHeader.thumbnailsStale = 1;
  routeCurveValid[slot] = 0;
  askUser(TEXT_INVERTED, FLAGS_INFORMATION_OK);
  previewUpToDate = 0;
  refreshPreview();
}

void copyOrShiftRoute(int) {
  const int source = chosen(COPY_SOURCE), destination = chosen(COPY_DESTINATION);
  if (!hasRoute(source)) {
    askUser(TEXT_NO_SOURCE_ROUTE, FLAGS_WARNING_OK);
    return;
  }
  if (destination == source) {
    askUser(TEXT_SAME_SLOTS, FLAGS_WARNING_OK);
    return;
  }
  if (hasRoute(destination) || destination < 0 || destination >= ROUTE_COUNT) {
    askUser(TEXT_GOAL_TAKEN, FLAGS_WARNING_OK);
    return;
  }
  if (copyRoute(source, destination, chosen(COPY_MODE), checked(COPY_HEAD_OBJECTS), checked(COPY_STOPOVER_OBJECTS),
                checked(COPY_STOPOVER_TEXTS)) != 0)
    return;  // out of memory: nothing was copied, and no success is reported
  // The routes changed without an undo step: the project has changes. A
  // shift removes its source route, and like every removal of a route it
  // takes the undo history with it.
  projectModified = 1;
  if (chosen(COPY_MODE) == 1) emptyUndoHistory();
  recomputeAllTracks();
  highlightRoute(projectHeader.currentRoute);
  showOtherRoutesInFull();
  if (cameraPointCount() == 0) {
    relayoutForEditor();
    redrawMainWindow();
    refreshSidePanel();
    setCameraViewpoint(editorViewpoint());
  }
  askUser(TEXT_COPIED, FLAGS_INFORMATION_OK);
  invalidatePreview();
  refreshPreview();
}
