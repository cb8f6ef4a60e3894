// Writes the descriptions of the installed base maps that staging makes
// (tools/default_map), in the form the map store reads:
//   <program folder>/Kartorium/BaseMaps/SelmaroSat.mvm    the NASA picture, levels 0-2
//   <program folder>/Kartorium/BaseMaps/SelmaroEarth.mvm  the drawn map, levels 0-3
// Each name is spelled as its registry key and its tile folder.
//
//   make_base_map_descriptions <program folder>
#include <cstdio>
#include <string>

#include "maps/own_map_description.h"
#include "platform/paths.h"
#include "tools/default_map/default_map_levels.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_base_map_descriptions <program folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/Kartorium/BaseMaps";
  if (makeFolders(folder) != 0) {
    std::fprintf(stderr, "make_base_map_descriptions: cannot make %s\n", folder.c_str());
    return 1;
  }
  BaseMapDescription photo;  // the 2,048 x 1,024 Earth picture
  photo.name = u"SelmaroSat";
  photo.width = kPhotoWidth;
  photo.height = kPhotoHeight;
  photo.maxLevel = kPhotoMaxLevel;
  photo.format = u"jpg";
  BaseMapDescription drawn;  // drawn at the size of its deepest level
  drawn.name = u"SelmaroEarth";
  drawn.width = kDrawnWidth;
  drawn.height = kDrawnHeight;
  drawn.maxLevel = kDrawnMaxLevel;
  drawn.format = u"jpg";
  for (const BaseMapDescription* d : {&photo, &drawn}) {
    std::string name;
    for (char16_t unit : d->name) name += char(unit);  // the names are ASCII
    const std::string path = folder + "/" + name + ".mvm";
    if (writeMapDescriptionText(path, baseMapDescriptionText(*d)) != 0) {
      std::fprintf(stderr, "make_base_map_descriptions: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
