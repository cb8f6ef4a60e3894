#pragma once
// The package description the own-map import writes for a map it built
// (read back by maps/map_description.h): UTF-16LE with a byte-order mark, CR
// LF after every line, one "ImageLayer" section.
#include <string>

struct OwnMapDescription {
  std::u16string name;
  int width = 0, height = 0;  // the source image's pixels
  bool simple = false;        // a map of the simple map mode, lying on the unit rectangle
  std::u16string imagePath;
  std::u16string cachePath;   // the folder holding the tile folder, ending in "/"
};

// The description's lines, in the order the file holds them: 11, or 16 for
// a map of the simple map mode.
std::u16string ownMapDescriptionText(const OwnMapDescription& description);
// Writes it to path through a temporary file. 0, or -1.
int writeOwnMapDescription(const std::string& path, const OwnMapDescription& description);
