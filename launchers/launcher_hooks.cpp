/*
 * Routes the launchers' process and question calls through one replaceable table and supplies
 * their folder and message prefix.
 */
#include "launchers/launcher_hooks.h"

#include <cerrno>

#include "platform/known_folders.h"
#include "platform/program_file.h"

LauncherHooks platformLauncherHooks() { return {startProgramFile, waitForProgram, askPlatformQuestion}; }

LauncherHooks launcherHooks = platformLauncherHooks();

std::string launcherFolder() {
  std::string folder = programFolder();
  // A relative folder would depend on the current one, so it counts as unknown.
  return !folder.empty() && folder[0] == '/' ? folder : std::string();
}

std::string messagePrefix() { return std::string(program_invocation_short_name) + ": "; }
