// Writes the particle texture of the 3-D models' effects: a 4 x 4 sheet of
// soft white puffs, each tile a slightly different cloud, as a 32-bit TGA.
//
//   make_particle_texture <output.tga>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int TILE_SIZE = 64;
const int TILES_PER_ROW = 4;
const int SHEET_SIZE = TILE_SIZE * TILES_PER_ROW;
const int BLOBS_PER_TILE = 5;

// A small fixed pseudo-random sequence, so every build writes the same file.
struct Sequence {
  std::uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 24);
  }
};

// Coverage 0..1 of one tile at (x, y): a few overlapping soft blobs inside a
// round falloff that reaches zero before the tile's edge.
double tileCoverage(int tile, double x, double y) {
  Sequence random{std::uint32_t(0x9e3779b9u * (tile + 1))};
  const double centre = TILE_SIZE / 2.0;
  const double dx = x - centre, dy = y - centre;
  const double edge = std::sqrt(dx * dx + dy * dy) / (centre - 1.0);
  if (edge >= 1.0) return 0.0;
  double cloud = 0.0;
  for (int i = 0; i < BLOBS_PER_TILE; ++i) {
    const double bx = centre + (random.next() - 0.5) * TILE_SIZE * 0.4;
    const double by = centre + (random.next() - 0.5) * TILE_SIZE * 0.4;
    const double radius = TILE_SIZE * (0.12 + 0.12 * random.next());
    const double ex = x - bx, ey = y - by;
    cloud += std::exp(-(ex * ex + ey * ey) / (2.0 * radius * radius));
  }
  const double falloff = 1.0 - edge * edge;
  const double value = std::min(1.0, cloud * 0.6) * falloff * falloff;
  return value < 0.0 ? 0.0 : value;
}

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(std::uint8_t(value & 0xff));
  out.push_back(std::uint8_t((value >> 8) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_particle_texture <output.tga>\n");
    return 1;
  }
  std::vector<std::uint8_t> out;
  out.push_back(0);  // no image id
  out.push_back(0);  // no colour map
  out.push_back(2);  // uncompressed true colour
  for (int i = 0; i < 5; ++i) out.push_back(0);
  put16(out, 0);
  put16(out, 0);
  put16(out, SHEET_SIZE);
  put16(out, SHEET_SIZE);
  out.push_back(32);
  out.push_back(0x28);  // 8 alpha bits, first row at the top
  for (int y = 0; y < SHEET_SIZE; ++y) {
    for (int x = 0; x < SHEET_SIZE; ++x) {
      const int tile = (y / TILE_SIZE) * TILES_PER_ROW + x / TILE_SIZE;
      const double coverage = tileCoverage(tile, x % TILE_SIZE + 0.5, y % TILE_SIZE + 0.5);
      const std::uint8_t a = std::uint8_t(std::lround(coverage * 255.0));
      out.push_back(255);  // blue
      out.push_back(255);  // green
      out.push_back(255);  // red
      out.push_back(a);
    }
  }
  const char* path = argv[1];
  const std::string temporary = std::string(path) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "make_particle_texture: cannot write %s\n", temporary.c_str());
    return 1;
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "make_particle_texture: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
