/*
 * Maps the ids of the main window's push buttons to the functions that carry them out.
 * dispatchLeftRelease first offers a released button to runKnobArrow and, when that declines,
 * calls runCommand, which looks up the row and calls its function with the button's id. Because
 * the id is passed on, several rows can share one function, as 220, 233 and 234 share turnCamera.
 * A new button needs a function taking an int and returning nothing, and a row here. The table is
 * constant and holds no state, so a lookup has no effect of its own.
 */
#include "app/command_table.h"

#include "app/camera_point_commands.h"
#include "app/camera_turns.h"
#include "app/free_object_commands.h"
#include "app/free_text_commands.h"
#include "app/point_item_commands.h"
#include "app/effect_blocks.h"
#include "app/line_art_commands.h"
#include "app/player_bar.h"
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
    {122, runPlayerBarCommand},
    {123, runPlayerBarCommand},
    {124, runPlayerBarCommand},
    {125, runPlayerBarCommand},
    {126, runPlayerBarCommand},
    {127, runPlayerBarCommand},
    {128, runPlayerBarCommand},
    {129, runPlayerBarCommand},
    {130, runPlayerBarCommand},
    {131, runPlayerBarCommand},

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
    // (with the toolbar's camera turns and the route-line colour)
    {220, turnCamera},
    {233, turnCamera},
    {234, turnCamera},
    {365, chooseItemColour},
    {521, chooseStopoverObject},
    {552, activateStopoverTextInput},
    {616, chooseHeadObject},
    {665, chooseItemColour},
    {666, chooseItemColour},
    {700, chooseFont},
    {701, chooseItemColour},
    {703, chooseItemColour},
    {716, loadFontStyleCommand},
    {717, saveFontStyleCommand},
    {2502, chooseItemColour},

    // --- free-object commands and item links ---
    {901, addFreeObject},
    {902, deleteFreeObject},
    {903, changeFreeObject},
    {925, runItemLinkRow},
    {926, runItemLinkRow},
    {927, runItemLinkRow},
    {955, runItemLinkRow},
    {956, runItemLinkRow},
    {957, runItemLinkRow},

    // --- free-text commands ---
    {946, addPlaceText},
    {953, addFreeText},
    {954, deleteFreeText},
    {959, editFreeTextLines},

    // --- line-art and stopover-line commands ---
    {2503, runStopoverLineColour},
    {2506, runStopoverLineDistanceArrow},
    {2507, runStopoverLineDistanceArrow},
    {2601, runLineStyleLoad},
    {2602, runLineStyleSave},
    {2612, runLineStyleSizeArrow},
    {2613, runLineStyleSizeArrow},
    {2615, runLineStyleSizeArrow},
    {2616, runLineStyleSizeArrow},
    // the effect blocks' step arrows
    {3003, runEffectArrowCommand},
    {3004, runEffectArrowCommand},
    {3006, runEffectArrowCommand},
    {3007, runEffectArrowCommand},
    {3011, runEffectArrowCommand},
    {3012, runEffectArrowCommand},
    {3022, runEffectArrowCommand},
    {3023, runEffectArrowCommand},
    {3025, runEffectArrowCommand},
    {3026, runEffectArrowCommand},
    {3032, runEffectArrowCommand},
    {3033, runEffectArrowCommand},
    {3035, runEffectArrowCommand},
    {3036, runEffectArrowCommand},
    {3042, runEffectArrowCommand},
    {3043, runEffectArrowCommand},
    {3045, runEffectArrowCommand},
    {3046, runEffectArrowCommand},
    {3103, runEffectArrowCommand},
    {3104, runEffectArrowCommand},
    {3106, runEffectArrowCommand},
    {3107, runEffectArrowCommand},
    {3111, runEffectArrowCommand},
    {3112, runEffectArrowCommand},
    {3122, runEffectArrowCommand},
    {3123, runEffectArrowCommand},
    {3125, runEffectArrowCommand},
    {3126, runEffectArrowCommand},
    {3132, runEffectArrowCommand},
    {3133, runEffectArrowCommand},
    {3135, runEffectArrowCommand},
    {3136, runEffectArrowCommand},
    {3142, runEffectArrowCommand},
    {3143, runEffectArrowCommand},
    {3145, runEffectArrowCommand},
    {3146, runEffectArrowCommand},
    {3203, runEffectArrowCommand},
    {3204, runEffectArrowCommand},
    {3206, runEffectArrowCommand},
    {3207, runEffectArrowCommand},
    {3211, runEffectArrowCommand},
    {3212, runEffectArrowCommand},
    {3222, runEffectArrowCommand},
    {3223, runEffectArrowCommand},
    {3225, runEffectArrowCommand},
    {3226, runEffectArrowCommand},
    {3232, runEffectArrowCommand},
    {3233, runEffectArrowCommand},
    {3235, runEffectArrowCommand},
    {3236, runEffectArrowCommand},
    {3242, runEffectArrowCommand},
    {3243, runEffectArrowCommand},
    {3245, runEffectArrowCommand},
    {3246, runEffectArrowCommand},
    {3303, runEffectArrowCommand},
    {3304, runEffectArrowCommand},
    {3306, runEffectArrowCommand},
    {3307, runEffectArrowCommand},
    {3311, runEffectArrowCommand},
    {3312, runEffectArrowCommand},
    {3322, runEffectArrowCommand},
    {3323, runEffectArrowCommand},
    {3325, runEffectArrowCommand},
    {3326, runEffectArrowCommand},
    {3332, runEffectArrowCommand},
    {3333, runEffectArrowCommand},
    {3335, runEffectArrowCommand},
    {3336, runEffectArrowCommand},
    {3342, runEffectArrowCommand},
    {3343, runEffectArrowCommand},
    {3345, runEffectArrowCommand},
    {3346, runEffectArrowCommand},
    {3403, runEffectArrowCommand},
    {3404, runEffectArrowCommand},
    {3406, runEffectArrowCommand},
    {3407, runEffectArrowCommand},
    {3411, runEffectArrowCommand},
    {3412, runEffectArrowCommand},
    {3422, runEffectArrowCommand},
    {3423, runEffectArrowCommand},
    {3425, runEffectArrowCommand},
    {3426, runEffectArrowCommand},
    {3432, runEffectArrowCommand},
    {3433, runEffectArrowCommand},
    {3435, runEffectArrowCommand},
    {3436, runEffectArrowCommand},
    {3442, runEffectArrowCommand},
    {3443, runEffectArrowCommand},
    {3445, runEffectArrowCommand},
    {3446, runEffectArrowCommand},

    // --- route inversion and copy ---
    {770, invertRouteCommand},
    {787, copyOrShiftRoute},

    {-1, nullptr},
};

}  // namespace

// Searches from the top and stops at the first row with the id, so a second row with the same id
// would never run. The order of the rows matters to the search in no other way. The pointer leads
// into the constant table, stays valid for the whole run of the program and must not be freed. A
// row whose function is null counts as no row, so a caller that gets a pointer may call run
// without testing it.
const CommandRow* findCommandRow(int controlId) {
  // The end row carries the id -1, so negative ids are turned away before the search and cannot
  // match it.
  if (controlId < 0) return nullptr;
  // The loop runs over the whole array, the end row included; that row does not stop it. Rows
  // placed after the end row would therefore still be found here.
  for (const CommandRow& row : COMMAND_ROWS)
    if (row.id == controlId) return row.run ? &row : nullptr;
  // Reached by ids without a row: 111, for example, is compared with each row and ends here.
  return nullptr;
}

// The result tells whether a row was found, not whether the command did its work: the functions
// return nothing, and one that refuses or is cancelled still gives 1. dispatchLeftRelease ignores
// the result.
int runCommand(int controlId) {
  const CommandRow* row = findCommandRow(controlId);
  if (!row) return 0;
  // The command runs to its end before this returns, including any dialog it waits for. The id is
  // what lets a shared function tell its buttons apart: goToPoint receives 204 to 209 from its six
  // rows.
  row->run(controlId);
  return 1;
}
