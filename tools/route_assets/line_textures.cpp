// The textures a line style can lay on its band or objects: for each name a
// diffuse, a specular and a normal map in itinerary/textures, made from a
// height pattern and two colours that suit the name. Every pattern tiles.
#include "tools/route_assets/line_textures.h"

#include "tools/route_assets/texture_maps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace routeassets {

namespace {

enum Pattern {
  NOISE,    // cloudy value noise
  STRIPES,  // bands across u, bent by noise
  VEINS,    // thin dark lines through noise, as in stone
  WEAVE,    // threads over and under
  CHECKS,   // a chequerboard
  CELLS,    // rounded cells with joints: stones, cobbles
  CRACKS,   // flat plates with thin cracks
  DOTS,     // round spots on a jittered grid
  BRICKS,   // courses of bricks
  SWIRL,    // rings twisted by noise
};

struct LineTexture {
  const char* name;
  Pattern pattern;
  int frequency;   // repeats of the pattern across the texture
  double warp;     // how far noise bends it
  osg::Vec3 low, high;  // colours at height 0 and 1
  double gloss;    // specular at the highest point
  double bumpiness;
};

// In the order of the line styles' texture numbers; number 0 has none.
const LineTexture kLineTextures[] = {
    {"bamboo", STRIPES, 6, 0.1, {0.55f, 0.5f, 0.2f}, {0.85f, 0.8f, 0.45f}, 0.5, 4},             // 1
    {"beads", DOTS, 8, 0.0, {0.2f, 0.1f, 0.3f}, {0.9f, 0.75f, 0.95f}, 0.9, 6},                  // 2
    {"brownfabric", WEAVE, 16, 0.1, {0.3f, 0.18f, 0.1f}, {0.55f, 0.38f, 0.22f}, 0.1, 3},        // 3
    {"brownwood", STRIPES, 5, 0.8, {0.4f, 0.22f, 0.1f}, {0.65f, 0.42f, 0.22f}, 0.3, 2},         // 4
    {"checkeredfabric", CHECKS, 8, 0.05, {0.15f, 0.2f, 0.55f}, {0.9f, 0.9f, 0.85f}, 0.1, 2},    // 5
    {"coloredleaves", CELLS, 6, 0.4, {0.7f, 0.25f, 0.05f}, {0.95f, 0.75f, 0.15f}, 0.3, 4},      // 6
    {"crackeddesert", CRACKS, 5, 0.3, {0.45f, 0.32f, 0.2f}, {0.85f, 0.7f, 0.5f}, 0.1, 5},       // 7
    {"crazy", SWIRL, 5, 1.5, {0.9f, 0.1f, 0.6f}, {0.1f, 0.9f, 0.8f}, 0.6, 2},                   // 8
    {"darkwood", STRIPES, 7, 0.9, {0.15f, 0.08f, 0.04f}, {0.35f, 0.2f, 0.1f}, 0.4, 2},          // 9
    {"flowers", DOTS, 5, 0.3, {0.2f, 0.5f, 0.15f}, {0.95f, 0.4f, 0.6f}, 0.3, 3},                // 10
    {"foil", NOISE, 16, 0.0, {0.55f, 0.55f, 0.6f}, {0.95f, 0.95f, 1.0f}, 1.0, 6},               // 11
    {"greentablecloth", WEAVE, 24, 0.05, {0.05f, 0.3f, 0.1f}, {0.15f, 0.5f, 0.2f}, 0.1, 2},     // 12
    {"leopard", DOTS, 6, 0.6, {0.2f, 0.12f, 0.05f}, {0.9f, 0.7f, 0.35f}, 0.2, 1},               // 13
    {"marble", VEINS, 3, 1.2, {0.45f, 0.45f, 0.5f}, {0.95f, 0.95f, 0.93f}, 0.9, 1},             // 14
    {"metal", STRIPES, 32, 0.05, {0.5f, 0.5f, 0.52f}, {0.8f, 0.8f, 0.84f}, 1.0, 1},             // 15
    {"naturalfabric", WEAVE, 20, 0.2, {0.6f, 0.55f, 0.45f}, {0.85f, 0.8f, 0.7f}, 0.1, 3},       // 16
    {"redbrick", BRICKS, 4, 0.2, {0.55f, 0.52f, 0.48f}, {0.7f, 0.22f, 0.12f}, 0.1, 6},          // 17
    {"sharpstones", CRACKS, 8, 0.6, {0.2f, 0.2f, 0.22f}, {0.6f, 0.6f, 0.62f}, 0.3, 8},          // 18
    {"spotty", DOTS, 4, 0.1, {0.95f, 0.95f, 0.9f}, {0.1f, 0.1f, 0.1f}, 0.2, 1},                 // 19
    {"stones", CELLS, 5, 0.3, {0.3f, 0.3f, 0.3f}, {0.7f, 0.68f, 0.62f}, 0.2, 6},                // 20
    {"swirlyleaves", SWIRL, 3, 0.8, {0.1f, 0.35f, 0.1f}, {0.5f, 0.8f, 0.3f}, 0.3, 3},           // 21
    {"tile", CHECKS, 4, 0.0, {0.75f, 0.75f, 0.78f}, {0.95f, 0.95f, 0.97f}, 0.8, 4},             // 22
    {"weird", SWIRL, 7, 2.5, {0.2f, 0.1f, 0.5f}, {0.95f, 0.8f, 0.1f}, 0.5, 2},                  // 23
    {"weird2", VEINS, 6, 2.0, {0.05f, 0.4f, 0.45f}, {0.9f, 0.3f, 0.1f}, 0.5, 2},                // 24
    {"yellowflowers", DOTS, 6, 0.3, {0.25f, 0.55f, 0.15f}, {1.0f, 0.9f, 0.2f}, 0.3, 3},         // 25
};
static_assert(std::size(kLineTextures) == LINE_TEXTURE_COUNT);

double fraction(double x) { return x - std::floor(x); }

// Distance to the nearest and next nearest of one jittered point a grid
// cell, on the torus, in cell units.
void nearestPoints(const Noise& jitter, int cells, double u, double v, double* first, double* second) {
  const double x = u * cells, y = v * cells;
  const int cx = int(std::floor(x)), cy = int(std::floor(y));
  *first = *second = 9;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int gx = ((cx + dx) % cells + cells) % cells, gy = ((cy + dy) % cells + cells) % cells;
      const double px = cx + dx + 0.15 + 0.7 * jitter.at(gx, gy), py = cy + dy + 0.15 + 0.7 * jitter.at(gy + 7, gx + 3);
      const double d = std::hypot(x - px, y - py);
      if (d < *first) *second = *first, *first = d;
      else if (d < *second) *second = d;
    }
}

double patternHeight(const LineTexture& t, const Noise& noise, const Noise& jitter, double u, double v) {
  const double n = noise.fractal(u, v, 4);
  const double f = t.frequency;
  switch (t.pattern) {
    case NOISE: return n;
    case STRIPES: return 0.5 + 0.5 * std::sin(2 * M_PI * (f * u + t.warp * n));
    case VEINS: return 1 - std::pow(std::fabs(std::sin(2 * M_PI * (f * u + t.warp * n))), 0.25) * 0.8 - 0.2 * n;
    case WEAVE: {
      const bool over = (int(std::floor(f * u)) + int(std::floor(f * v))) % 2 == 0;
      const double across = std::sin(M_PI * fraction(over ? f * v : f * u));
      return 0.2 + 0.6 * across + 0.2 * n * t.warp * 5;
    }
    case CHECKS: {
      const bool dark = (int(std::floor(f * u)) + int(std::floor(f * v))) % 2 == 0;
      const double gu = std::fabs(fraction(f * u) - 0.5), gv = std::fabs(fraction(f * v) - 0.5);
      const double edge = std::clamp((0.5 - std::max(gu, gv)) * 20, 0.0, 1.0);
      return (dark ? 0.1 : 0.9) * (0.8 + 0.2 * edge) + t.warp * (n - 0.5);
    }
    case CELLS:
    case CRACKS: {
      double first, second;
      nearestPoints(jitter, t.frequency, u, v, &first, &second);
      const double joint = std::clamp((second - first) * (t.pattern == CELLS ? 3 : 12), 0.0, 1.0);
      return joint * (1 - t.warp + t.warp * n);
    }
    case DOTS: {
      double first, second;
      nearestPoints(jitter, t.frequency, u, v, &first, &second);
      const double spot = std::clamp((0.38 - first) * 12, 0.0, 1.0);
      return spot * (1 - t.warp * 0.5 + t.warp * 0.5 * n);
    }
    case BRICKS: {
      const double row = f * 2 * v, shift = int(std::floor(row)) % 2 ? 0.5 : 0;
      const double bu = std::fabs(fraction(f * u + shift) - 0.5), bv = std::fabs(fraction(row) - 0.5);
      const double mortar = std::clamp((0.5 - bu) * 30, 0.0, 1.0) * std::clamp((0.5 - bv) * 15, 0.0, 1.0);
      return mortar * (1 - t.warp + t.warp * n);
    }
    case SWIRL: {
      const double a = std::sin(2 * M_PI * u), b = std::sin(2 * M_PI * v);
      return 0.5 + 0.5 * std::sin(2 * M_PI * (f * (a * a + b * b) * 0.5 + t.warp * n));
    }
  }
  return n;
}

}  // namespace

int writeLineTextures(const std::string& itineraryFolder) {
  const std::string folder = itineraryFolder + "/textures";
  std::uint32_t seed = 0x1e57u;
  for (const LineTexture& t : kLineTextures) {
    // Cells and dots take their points' jitter from a lattice of one node a cell.
    const Noise noise(16, seed += 0x9e37u), jitter(t.frequency, seed ^ 0x5bd1u);
    auto height = [&](double u, double v) { return std::clamp(patternHeight(t, noise, jitter, u, v), 0.0, 1.0); };
    auto colour = [&](double, double, double h) { return t.low * float(1 - h) + t.high * float(h); };
    if (writeMaterial(folder, t.name, height, colour, 0.05, t.gloss, t.bumpiness) != 0) return -1;
  }
  return 0;
}

}  // namespace routeassets
