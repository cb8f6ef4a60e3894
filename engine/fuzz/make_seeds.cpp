// Writes a few small project files of every stored version as the first
// corpus of the project-loader fuzzer.
#include <cstdio>
#include <string>

#include "engine/testkit/prj_fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prj_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  fixture::Project project;
  fixture::Bytes& point = project.slots[0].addPoint(0.0);
  point.i16(4, 1).i16(12, 1);
  project.slots[0].addPoint(20000.0);
  project.addObject().i16(0, 1);
  project.addText().text(64, u"Seed");
  const int versions[] = {256, 512, 768, 1024, 1280};
  const std::int32_t magics[] = {fixture::MAGIC_MPN5, fixture::MAGIC_MRV5};
  for (int version : versions)
    for (std::int32_t magic : magics) {
      const std::string name = folder + "/seed-" + std::to_string(version) +
                               (magic == fixture::MAGIC_MPN5 ? "-mpn5" : "-mrv5") + ".prj";
      if (fixture::writeFile(name, fixture::layOut(project, version, magic)) != 0) return 1;
    }
  return 0;
}
