// Writes a small seed corpus for the .clw fuzzer: one file of each chunk kind.
#include "tools/clw_writer/clw_writer.h"

#include <cstdio>
#include <string>
#include <vector>

using clwfile::Point;
using clwfile::Triangle;
using clwfile::Writer;

int main(int argc, char** argv) {
  // Exit code 2 means a wrong number of arguments, 1 a seed that could not be written, 0 the whole
  // corpus.
  if (argc != 2) {
    std::fprintf(stderr, "usage: clw_fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  // The origin and the unit point on each axis. The point indices set below run from 1 to 3, so
  // they stay inside this list of four.
  const std::vector<Point> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Triangle a, b;
  a.point[1] = 1;
  a.point[2] = 2;
  b.point[1] = 3;
  b.point[2] = 1;
  b.texture = 0;
  b.colour[0] = 200;
  clwfile::Polygon full;
  full.point[1] = 2;
  full.point[2] = 3;
  clwfile::Part part;
  part.particleType = 2;
  part.scale = 2;
  struct Seed {
    const char* name;
    Writer writer;
  };
  const Seed seeds[] = {
      {"compact", Writer().points(points).triangles({a, b})},
      {"normals", Writer().points(points).triangles({a, b}, 72)},
      {"full", Writer().points(points).polygons({full, full}).texture({1, 0, "maps\\wood.bmp"})},
      {"parts", Writer().points(points).triangles({a}).parts({part})},
      {"anim", Writer().points(points).triangles({a, b}).normals(std::string(48, '\0'))
                   .frame(0, 0, 2, 500, points).frame(0, 1, 2, 500, points)},
  };
  // The first failed write ends the run, and seeds written before it stay on disk. With "out" as
  // the folder, the first file is out/compact.clw.
  for (const Seed& seed : seeds)
    if (seed.writer.write(folder + "/" + seed.name + ".clw") != 0) {
      std::fprintf(stderr, "cannot write %s\n", seed.name);
      return 1;
    }
  return 0;
}
