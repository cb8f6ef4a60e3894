// Writes the seed descriptions of the description fuzzer into a folder: a
// base map, own maps of both modes, and the odd shapes the reader must take.
#include <cstdio>
#include <string>

#include "maps/testkit/mvm_fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: map_description_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  MvmLayout noMark;
  noMark.byteOrderMark = false;
  MvmLayout lineFeeds;
  lineFeeds.lineEnd = u"\n";
  MvmLayout unended;
  unended.lastLineEnded = false;
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"base", mvmBytes({u"BaseLayer", u"Name=SelmaroSat", u"Width=2048", u"Height=1024", u"minLevel=0",
                         u"maxLevel=2", u"TileSize=512", u"Format=jpg", u"Mode=1"})},
      {"own", mvmBytes(ownMapLines(u"Alpen", u"/home/u/alpen.tif", u"/home/u/cache/"))},
      {"own_simple", mvmBytes(ownMapLines(u"Insel", u"/home/u/insel.png", u"/home/u/cache/", true))},
      {"no_mark", mvmBytes({u"ImageLayer", u"Name=A"}, noMark)},
      {"line_feeds", mvmBytes({u"Name=A", u"Width=5"}, lineFeeds)},
      {"unended", mvmBytes({u"ExtraLayer", u"Name = B", u"\tMode=\t7"}, unended)},
      {"sections", mvmBytes({u"HeightfieldLayer", u"Name=ImageLayer", u"Width=1e400", u"Height=-12.5e-3"})},
  };
  for (const auto& seed : seeds)
    if (!writeFixtureFile(folder + "/" + seed.name + ".mvm", seed.bytes)) return 1;
  return 0;
}
