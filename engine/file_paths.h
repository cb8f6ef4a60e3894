#pragma once
// Where the document's files live, and the stored (UTF-16, backslashes
// allowed) paths of the file dialogs turned into paths of this system.
#include <string>

// The product folder below the application-data folder, ending in a slash;
// "" when it cannot be created.
std::string productFolder();
// The autosave backup and the preferences file in the product folder.
std::string projectBackupPath();
std::string preferencesFilePath();
// A stored path as this system opens it (bounded by units).
std::string nativeFilePath(const char16_t* storedPath, std::size_t units);
