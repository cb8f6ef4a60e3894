#include "app/command_table.h"

#include "app/camera_point_commands.h"
#include "app/project_commands.h"
#include "app/route_commands.h"
#include "app/route_tool_commands.h"

namespace {

// A row a button; the list ends with the row of id -1. Keep each group in
// the order of its ids.
constexpr CommandRow COMMAND_ROWS[] = {
    // --- project, program and export commands ---
    {110, minimiseMainWindow},
    {408, editProjectSettings},
    {409, selectMaps},
    {416, exportVideo},
    {450, newProject},
    {451, loadProjectCommand},
    {452, saveProjectCommand},
    {453, saveProjectAsCommand},
    {457, exitProgram},
    {460, runRealtimePreviewCommand},
    {461, editProgramSettings},
    {462, openManual},
    {464, undoCommand},

    // --- player bar ---

    // --- route, point and place commands ---
    {152, removeCurrentRoute},
    {153, routeFromGpsTrack},
    {154, startNewRoute},
    {155, addWaypointAtPlace},
    {156, moveWaypointToPlace},
    {157, flyToPlace},
    {204, goToPoint},
    {205, goToPoint},
    {206, goToPoint},
    {207, goToPoint},
    {208, goToPoint},
    {209, goToPoint},
    {398, createStartingPoint},
    {399, convertToStopover},

    // --- camera-point commands ---
    {390, cameraPositionFromPlace},
    {391, recalculateThumbnails},
    {392, storeCameraSettings},
    {393, copyCameraSettings},
    {394, pasteCameraSettings},
    {395, newCameraPoint},
    {396, deleteCurrentCameraPoint},

    // --- stopover, head-object, light and text-design commands ---

    // --- free-object commands and item links ---

    // --- free-text commands ---

    // --- line-art and stopover-line commands ---

    // --- route inversion and copy ---
    {770, invertRouteCommand},
    {787, copyOrShiftRoute},

    {-1, nullptr},
};

}  // namespace

const CommandRow* findCommandRow(int controlId) {
  if (controlId < 0) return nullptr;
  for (const CommandRow& row : COMMAND_ROWS)
    if (row.id == controlId) return row.run ? &row : nullptr;
  return nullptr;
}

int runCommand(int controlId) {
  const CommandRow* row = findCommandRow(controlId);
  if (!row) return 0;
  row->run(controlId);
  return 1;
}
