#pragma once
// Paths as stored data and typed names give them: backslashes accepted, and a
// case-insensitive look-up where the exact name does not exist (stored data
// was written on a system whose file names ignore case).
#include <string>

// Turns the backslashes of a stored path into slashes.
std::string nativePath(const std::string& storedPath);
// Joins a folder and a name with exactly one slash between them.
std::string joinPath(const std::string& folder, const std::string& name);
// The folder part of a path including the last slash ("" when none).
std::string folderOf(const std::string& path);
// The name behind the last slash.
std::string fileNameOf(const std::string& path);
// The extension including the dot, lower-cased ("" when none).
std::string lowerExtension(const std::string& path);
// Whether a name read from stored data or typed may become one folder or file
// name inside a given folder: not empty, not "." or "..", no "/" or "\" and
// no control character. Only such a name keeps a built path where it belongs.
bool isPlainName(const std::string& name);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Creates a folder and its parents; 0 on success (also when it exists).
int makeFolders(const std::string& path);

// Finds the file or folder a path names: the path itself when it exists,
// otherwise each missing component matched case-insensitively in its folder.
// Returns the path found, or "" when there is none.
std::string resolvePath(const std::string& path);
