#pragma once
// The folders the program reads from and writes to. Each ends in a slash.
#include <string>
#include <vector>

// The folder of the running executable.
std::string programFolder();
// The per-user application-data root ($XDG_DATA_HOME, default ~/.local/share),
// created on demand.
std::string appDataFolder();
// A folder below the application-data root (for example "Lumenfabrik/Marevia 9"),
// created on demand; "" when it cannot be created.
std::string appDataSubfolder(const std::string& relative);
// The per-user configuration folder of the maker ($XDG_CONFIG_HOME/Lumenfabrik).
std::string userConfigFolder();
// The roots searched recursively for font files.
std::vector<std::string> fontRoots();
