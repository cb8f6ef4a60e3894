#pragma once
// The towns' names of the mask overlay's blue channel: the towns of the
// place text (extract_places.js) drawn with a free font into a coverage
// raster of a whole map level, the most populous first, each name beside a
// dot where its town lies and none overlapping another. A deeper level has
// room, and takes candidates, for more names.
#include <cstdint>
#include <string>
#include <vector>

struct Town {
  std::string name;  // UTF-8
  long population = 0;
  double lon = 0, lat = 0;
};

// The towns of the place text, the most populous first. False after a
// message when the file cannot be read or holds no town.
bool readTowns(const std::string& path, std::vector<Town>& towns);

// Draws the names of up to `candidates` towns into raster (width x height
// coverage bytes, row 0 at the north, column 0 at 180 degrees west) with the
// font at pixelSize. The number of names drawn, or -1 after a message when
// the font cannot be used.
int drawTownNames(const std::vector<Town>& towns, std::size_t candidates, const std::string& fontPath, int pixelSize,
                  int width, int height, std::vector<std::uint8_t>& raster);
