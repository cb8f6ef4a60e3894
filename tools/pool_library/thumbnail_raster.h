#pragma once
// A small z-buffered rasteriser that draws a sample model into its
// thumbnail: seen from the south-west and above, lit from one side, fitted
// into the picture, transparent around it. Needs no display.
#include <cstdint>
#include <vector>

#include "tools/pool_library/sample_mesh.h"

namespace poolsample {

// A texture as the tool paints it: rows from the bottom, as the scene
// graph reads them.
struct TextureImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(float u, float v) const;
};

// width x height pixels of red, green, blue and alpha, rows from the top.
// textures[i] is the picture of mesh.textures[i] (none: drawn white).
std::vector<std::uint8_t> drawThumbnail(const Mesh& mesh, const std::vector<const TextureImage*>& textures,
                                        int width, int height);

}  // namespace poolsample
