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

// A base map of the installed store, as staging writes it: one "BaseLayer"
// section of nine lines, without a source file or cache.
struct BaseMapDescription {
  std::u16string name;    // as its registry key and its tile folder are spelled
  int width = 0, height = 0;
  int minLevel = 0, maxLevel = 0;
  int tileSize = 512;
  std::u16string format;  // the tiles' extension
  int mode = 1;           // 1: rows counted from the north
};
std::u16string baseMapDescriptionText(const BaseMapDescription& description);

// Writes description lines in their stored form (UTF-16LE after a byte-order
// mark) through a temporary file. 0, or -1.
int writeMapDescriptionText(const std::string& path, const std::u16string& text);
