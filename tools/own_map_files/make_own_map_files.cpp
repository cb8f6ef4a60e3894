// Makes the two files the own-map import puts into every own map's tile
// folder, in the program folder:
//   nulltile.png  a transparent 512 x 512 tile (32 bits), the ring of empty
//                 tiles around a map's levels on the graphics cards that need it
//   tms.xml       the tile-map descriptor of a map of 512-pixel PNG tiles,
//                 levels 0 to 19, as the map layers write it
//
//   make_own_map_files <program folder>
#include <FreeImage.h>

#include <cstdio>
#include <string>

#include "platform/atomic_file.h"
#include "view/tile_map_xml.h"

namespace {

constexpr int kTileSize = 512;
constexpr int kDeepestLevel = 19;

bool writeNullTile(const std::string& path) {
  FIBITMAP* tile = FreeImage_Allocate(kTileSize, kTileSize, 32);
  if (!tile) return false;
  // FreeImage_Allocate clears the pixels: black and fully transparent (an
  // alpha other than 255 keeps the file at 32 bits).
  const bool saved = FreeImage_Save(FIF_PNG, tile, path.c_str(), PNG_DEFAULT);
  FreeImage_Unload(tile);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_own_map_files <program folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  if (!writeNullTile(folder + "nulltile.png")) {
    std::fprintf(stderr, "make_own_map_files: cannot write %snulltile.png\n", folder.c_str());
    return 1;
  }
  const std::string text = MRV::tileMapXmlText(kTileSize, "PNG", 0, kDeepestLevel, false);
  if (writeFileAtomically(folder + "tms.xml", text.data(), text.size()) != 0) {
    std::fprintf(stderr, "make_own_map_files: cannot write %stms.xml\n", folder.c_str());
    return 1;
  }
  return 0;
}
