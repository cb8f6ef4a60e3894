// Writes the first corpus of an engine fuzzer: a few small files of the kind
// it reads, laid out by the test kit's file fixtures.
//   engine_fuzz_seeds prj|prf|fnt|rli FOLDER
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/style_files.h"
#include "engine/testkit/prj_fixture.h"

namespace {

using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Projects of every stored version, with a route, an object and a text.
Files projects() {
  fixture::Project project;
  fixture::Bytes& point = project.slots[0].addPoint(0.0);
  point.i16(4, 1).i16(12, 1);
  project.slots[0].addPoint(20000.0);
  project.addObject().i16(0, 1);
  project.addText().text(64, u"Seed");
  Files files;
  for (int version : {256, 512, 768, 1024, 1280})
    for (std::int32_t magic : {fixture::MAGIC_MPN5, fixture::MAGIC_MRV5})
      files.push_back({"seed-" + std::to_string(version) + (magic == fixture::MAGIC_MPN5 ? "-mpn5" : "-mrv5") +
                           ".prj",
                       fixture::layOut(project, version, magic)});
  return files;
}

// A whole settings record with paths and choices set, and a short one.
Files preferenceFiles() {
  fixture::Bytes record(8288);
  record.i32(12, 2).i32(16, 1).i32(20, 1).i32(7220, 3).i32(7216, 85).i16(7244, 1).i32(8284, 1);
  record.text(24, u"/home/me/Videos/").text(1048, u"/home/me/Projects/trip.prj").text(7260, u"/home/me/Styles/");
  record.i32(7192, 0x10000).i32(7196, 0x10000).i32(7200, 1024).i32(7204, 720);
  return {{"whole.prf", record.data}, {"short.prf", fixture::Bytes(100).data}};
}

Files fontStyles() {
  fixture::Bytes slot(188);
  slot.text(0, u"LiberationSans-Regular.ttf").u32(160, 0xFFFFFFFF).u32(164, 0xFF000000).u8(180, 1).i16(184, 100);
  return {{"font.fnt", fixture::fontStyleFile(FONT_STYLE_MAGIC, STYLE_FILE_VERSION, slot)}};
}

Files lineStyles() {
  const std::int16_t entries[18] = {2, 5, 1, 0, 100, 100, 3, 0, 2, 0, 50, 50, 1, 7, 0, 0, 120, 80};
  return {{"body.rli", fixture::lineStyleFile(LINE_STYLE_MAGIC, STYLE_FILE_VERSION, 0, 0, entries)},
          {"objects.rli", fixture::lineStyleFile(LINE_STYLE_MAGIC, STYLE_FILE_VERSION, 4, 1, entries)}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: engine_fuzz_seeds prj|prf|fnt|rli FOLDER\n");
    return 2;
  }
  const std::string kind = argv[1];
  const Files files = kind == "prj"   ? projects()
                      : kind == "prf" ? preferenceFiles()
                      : kind == "fnt" ? fontStyles()
                      : kind == "rli" ? lineStyles()
                                      : Files{};
  if (files.empty()) {
    std::fprintf(stderr, "engine_fuzz_seeds: unknown kind %s\n", argv[1]);
    return 2;
  }
  for (const auto& [name, bytes] : files)
    if (fixture::writeFile(std::string(argv[2]) + "/" + name, bytes) != 0) {
      std::fprintf(stderr, "engine_fuzz_seeds: cannot write %s\n", name.c_str());
      return 1;
    }
  return 0;
}
