/*
 * Supplies the table of real settings dialogs, used as the starting value and available for
 * restoring replaced entries.
 */
#include "app/shell_dialogs.h"

#include "app/project_settings.h"
#include "gui/program_settings.h"
#include "gui/video_settings.h"
#include "gui/waypoint_optimiser.h"

ShellDialogs defaultShellDialogs() {
  return {showProjectSettings, showVideoSettings, showProgramSettings, showWaypointOptimiser};
}

ShellDialogs shellDialogs = defaultShellDialogs();
