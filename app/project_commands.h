#pragma once
// The commands of the tab row and the project buttons: project settings,
// maps, export, new, load, save, save as, exit, the real-time preview, the
// program settings, the manual, undo and minimise. Each takes the button's
// id (the command table's shape) and runs to its end.

void minimiseMainWindow(int id);
void editProjectSettings(int id);
void selectMaps(int id);
void exportVideo(int id);
void newProject(int id);
void loadProjectCommand(int id);
void saveProjectCommand(int id);
void saveProjectAsCommand(int id);
void exitProgram(int id);
void runRealtimePreviewCommand(int id);
void editProgramSettings(int id);
void openManual(int id);
void undoCommand(int id);

// What the close box and Exit ask before the program ends: with unsaved
// changes whether to save them (Yes always asks for a file; a failed or
// cancelled save keeps the program running), else whether to quit.
void confirmQuit();

// The shell's steps after a project was opened: the pages back on their
// first tabs, the window laid out and redrawn, the preview placed, the side
// panel, the camera and the preview refreshed.
void refreshAfterProjectOpened();

// The manual's file name for a language setting (0 follows the system's
// language).
const char* manualFileName(int languageSetting, int systemLanguage);
