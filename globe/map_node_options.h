#pragma once
// Options of the map node and of its terrain engine. The defaults are the
// values the program runs with.
#include <string>

namespace globe {

struct TerrainOptions {
  std::string driver = "mp";  // the only engine there is; kept as given
  // Depth of the skirts hanging below every tile edge (they hide the cracks
  // between neighbours of different levels), as a part of the tile's width.
  float skirtRatio = 0.05f;
  // Layer pictures hold colours already multiplied by their alpha.
  bool premultipliedAlpha = false;
  // Node mask of the tile surfaces (primary) and of the paged tile nodes
  // around them (secondary).
  unsigned primaryTraversalMask = 0xFF0000;
  unsigned secondaryTraversalMask = 0xFF0000;
  // A tile splits into its four children once the eye is closer to its
  // centre than this many times its bounding radius.
  float minTileRangeFactor = 6.0f;
  // Deepest tile level the terrain splits to; imagery deeper than a
  // pyramid's last level is that level's pictures stretched.
  int maxLevel = 18;
};

struct MapNodeOptions {
  bool enableLighting = true;  // GL lighting of the terrain and "oe_mode_GL_LIGHTING"
  TerrainOptions terrain;
};

}  // namespace globe
