#pragma once
// The project file, its autosave backup, and opening a project.
#include <string>

#include "engine/project_records.h"

int saveProjectAs();
int saveProject();
int writeProjectBackup();
void deleteProjectBackup();
int projectBackupExists();

// Reads only the header of a project file into an emptied document.
int readProjectHeader(const char16_t* path);
// Reads the whole project named in the file-dialog buffer and rebuilds its
// scene objects; backupFlag 1 when the autosave backup is restored.
int loadProject(int backupFlag);
// The open-project command.
int openProject();

struct ProjectImage;
// Replaces the document with a staged project that passed every check (the
// second half of loadProject).
void installProject(ProjectImage& image, int backupFlag);

// Keeps a copy of the current map-layer entries, map mode and water
// reflection for mapSettingsDiffer.
void keepMapSettings();
// -1 when the map settings just read differ from the kept ones, else 0.
int mapSettingsDiffer();

// Writes the whole document in the current format. 0 written; -1 failed,
// with cannotCreate set when no file could be made at all.
int writeProjectFile(const std::string& path, bool* cannotCreate = nullptr);

// The file title of a stored path: the name after the last separator cut at
// its last dot; empty when the name has no dot.
std::u16string projectFileTitle(const char16_t* path, std::size_t units);
