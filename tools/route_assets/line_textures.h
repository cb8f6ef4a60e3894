#pragma once
#include <string>

namespace routeassets {

enum { LINE_TEXTURE_COUNT = 25 };

// Writes <itinerary>/textures/<name>_d.png, _s.png and _n.png for every line
// texture; 0, or -1 with a message.
int writeLineTextures(const std::string& itineraryFolder);

}  // namespace routeassets
