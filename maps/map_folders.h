#pragma once
// Where the map store finds its descriptions. Each folder ends in "/".
//
//   <program folder>/Kartorium/BaseMaps/        the installed base maps (staging writes them)
//   <data root>/BaseMaps/, <data root>/OwnMaps/  the only ones the program writes
//
// The data root is the application-data folder's Lumenfabrik/Kartorium/.
// Older versions kept the same two folders per user; this system has one
// application-data folder, so the per-user root and the common root are one.
#include <string>

std::string installedBaseMapsFolder();
std::string mapDataRoot();
std::string baseMapsFolder();  // <data root>/BaseMaps/
std::string ownMapsFolder();   // <data root>/OwnMaps/
// The root older versions kept per user.
std::string userMapDataRoot();

// Replaces the installed base-map folder and the data root (tests). Empty
// strings restore the defaults.
void setMapStoreFolders(const std::string& installedBaseMaps, const std::string& dataRoot);
