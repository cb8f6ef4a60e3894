// libFuzzer target: any bytes as a "tms.xml" descriptor. What parses is
// opened as a tile source in both row orders, and the tile paths of its
// lowest and deepest levels are built; nothing may crash or over-read, and
// every path stays inside the pyramid folder.
#include <osg/Notify>

#include <cstddef>
#include <cstdint>
#include <string>

#include "globe/tile_key.h"
#include "globe/tile_map.h"
#include "globe/tms_source.h"

namespace {

constexpr const char* kFolder = "/nonexistent-fuzz-pyramid/";

void buildPaths(const globe::TmsSource& source, int level) {
  if (level < 0 || level > globe::kMaxTileLevel) return;
  const globe::TileKey corners[] = {{level, 0, 0},
                                    {level, globe::tileColumns(level) - 1, globe::tileRows(level) - 1},
                                    {level, globe::tileColumns(level) / 2, 0}};
  for (const globe::TileKey& key : corners) {
    const std::string path = source.tilePath(key);
    if (path.compare(0, std::char_traits<char>::length(kFolder), kFolder) != 0 ||
        path.find("..") != std::string::npos)
      __builtin_trap();
  }
  // Beyond the deepest level the ancestors are searched (no file exists).
  source.createImage(globe::TileKey{globe::kMaxTileLevel, 3, 1});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  osg::setNotifyLevel(osg::FATAL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  globe::TileMap map;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (globe::parseTileMap(text, map, error) != 0) return 0;
  for (const char* order : {"google", "tms"}) {
    globe::TmsOptions options;
    options.url = std::string(kFolder) + "tms.xml";
    options.tmsType = order;
    options.descriptorText = text;
    osg::ref_ptr<globe::TmsSource> source = new globe::TmsSource(options);
    if (source->open(error) != 0) continue;
    buildPaths(*source, source->getMinLevel());
    buildPaths(*source, source->getMaxLevel());
  }
  return 0;
}
