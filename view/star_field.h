#pragma once
// The stars of the night sky: a bright-star catalogue read from a text file
// and drawn as points at infinity.
//
// Catalogue lines: declination (degrees), right ascension (hours) and visual
// magnitude, separated by blanks; anything after the third number is
// ignored, as are blank lines and lines starting with '#'.
#include <osg/Geode>

#include <string>
#include <vector>

namespace MRV {

struct Star {
  float declinationDeg = 0;
  float rightAscensionHours = 0;
  float magnitude = 0;
};

// The catalogue's largest sensible size; a longer file is refused.
constexpr std::size_t kMaxCatalogueStars = 200000;

// Reads a catalogue. 0 with the stars, -1 (and a message in `error`) for a
// missing file or a line that is not a star.
int readStarCatalogue(const std::string& path, std::vector<Star>& stars, std::string* error = nullptr);

// Points for the stars (data/sky/stars.vert and stars.frag from
// `dataFolder`), in the equatorial frame. The shaders read "pointSize",
// "starAlpha" and the "skySunDirection" uniform. Null when a shader is
// missing.
osg::Geode* createStarField(const std::vector<Star>& stars, const std::string& dataFolder);

}  // namespace MRV
