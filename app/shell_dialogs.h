#pragma once
// The settings dialogs the shell's commands open, in one table so that a
// test can answer them without drawing. The program keeps the defaults.
struct ProjectHeader;
struct Preferences;

struct ShellDialogs {
  int (*showProjectSettings)(int windowWidth, ProjectHeader* header, int mapModeFlag, int windowHeight);
  int (*showVideoSettings)(int windowWidth, Preferences* preferences, int windowHeight);
  int (*showProgramSettings)(int windowWidth, Preferences* preferences, int windowHeight);
  int (*showWaypointOptimiser)(int windowWidth, int windowHeight);
};

ShellDialogs defaultShellDialogs();
extern ShellDialogs shellDialogs;
