#pragma once
// Lists the files of one folder whose names match a wildcard pattern ("*" any
// run, "?" one character), ignoring case as the stored data expects. As on
// the desktop, a trailing ".*" may also match nothing: "*.*" is every name,
// "readme.*" takes "readme" too.
#include <string>
#include <vector>

bool wildcardMatch(const std::string& pattern, const std::string& name);

// The names (not paths) of the regular files in folder that match pattern,
// sorted by name. An unreadable folder gives an empty list.
std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern);
// The same for sub-folders ("." and ".." never listed).
std::vector<std::string> findFolders(const std::string& folder, const std::string& pattern);
