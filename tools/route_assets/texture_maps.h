#pragma once
// Pixel helpers of the route asset tool: a fixed pseudo-random sequence,
// tiling value noise, PNG writing and the diffuse/specular/normal maps of one
// material made from its height field.
#include <osg/Image>
#include <osg/Vec3>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace routeassets {

const int TEXTURE_SIZE = 128;

struct Sequence {
  std::uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 24);
  }
};

// Smooth value noise on a periodic lattice, so the textures tile.
struct Noise {
  int period;
  std::vector<double> lattice;
  Noise(int period, std::uint32_t seed) : period(period), lattice(period * period) {
    Sequence random{seed};
    for (double& v : lattice) v = random.next();
  }
  double at(int x, int y) const { return lattice[((y % period + period) % period) * period + (x % period + period) % period]; }
  double sample(double x, double y) const {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
  }
  // Octaves over the texture, u and v from 0 to 1.
  double fractal(double u, double v, int octaves) const {
    double sum = 0, weight = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
      const double scale = period / double(1 << (octaves - 1 - o));
      sum += weight * sample(u * scale, v * scale);
      norm += weight;
      weight *= 0.5;
    }
    return sum / norm;
  }
};

using HeightField = std::function<double(double u, double v)>;
using ColourField = std::function<osg::Vec3(double u, double v, double height)>;

// 0, or -1 (with a message) when the file cannot be written.
int writeImage(osg::Image* image, const std::string& path);
osg::ref_ptr<osg::Image> rgbaImage(int size);
void put(osg::Image* image, int x, int y, const osg::Vec4& c);
// Writes <folder>/<prefix>_d.png, _s.png and _n.png; the normal map is the
// height field's slope (128,128,255 where it is flat).
int writeMaterial(const std::string& folder, const std::string& prefix, const HeightField& height,
                  const ColourField& colour, double glossBase, double glossRange, double bumpiness);

}  // namespace routeassets
