#pragma once
// What the install medium's programs ask of the system beyond their window:
// starting a program file and waiting for it, and the question box. The
// defaults are the platform's calls; tests put recorders in their place.
#include <string>
#include <vector>

#include "platform/question_box.h"

struct LauncherHooks {
  // 0 with the child's id in *pid, or -1 (errno tells why).
  int (*start)(const std::string& path, const std::vector<std::string>& argv, int* pid);
  // 0 once the child has ended, or -1.
  int (*wait)(int pid, int* exitStatus);
  PlatformAnswer (*ask)(const char16_t* title, const char16_t* message);
};

extern LauncherHooks launcherHooks;
// The platform's calls, as launcherHooks starts with.
LauncherHooks platformLauncherHooks();

// The program's own folder (from /proc/self/exe), ending in "/"; "" when it
// cannot be read, since the current folder is no stand-in for it.
std::string launcherFolder();
// The start of a line on standard error: the program's name and ": ".
std::string messagePrefix();
