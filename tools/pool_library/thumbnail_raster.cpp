/*
 * Turns a mesh into an RGBA picture in software, with a parallel projection and a depth buffer.
 * All points are projected once and their bounds give one scale and offset, after which they are
 * in pixels. Each triangle is then filled over its bounding box, with one shade for the whole face
 * and a colour from the triangle or its texture. Points must be fitted before any triangle is
 * drawn, since the fill works in pixel coordinates, while shading uses the mesh's original points.
 */
#include "tools/pool_library/thumbnail_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace poolsample {

// Coordinates repeat: subtracting the floor turns -0.25 into 0.75. A tiny negative value can round
// to exactly 1, so the index is held to the last texel. An empty picture reads as white.
Rgb TextureImage::at(float u, float v) const {
  if (width <= 0 || height <= 0) return {255, 255, 255};
  const float fu = u - std::floor(u), fv = v - std::floor(v);
  const int x = std::min(width - 1, int(fu * float(width)));
  const int y = std::min(height - 1, int(fv * float(height)));
  return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

namespace {

constexpr double YAW_DEGREES = 35.0, ELEVATION_DEGREES = 25.0;
constexpr int MARGIN = 5;

struct Projected {
  double x, y, depth;
};

struct View {
  double cosYaw, sinYaw, cosElevation, sinElevation;
  Projected project(const Vec3& p) const {
    // Turned about the vertical so the south-west corner faces the eye,
    // then seen from above at the elevation.
    const double x = p.x * cosYaw - p.y * sinYaw, y = p.x * sinYaw + p.y * cosYaw, z = p.z;
    return {x, y * sinElevation + z * cosElevation, y * cosElevation - z * sinElevation};
  }
};

double shadeOf(const Mesh& mesh, const Triangle& t) {
  const Vec3 &a = mesh.points[std::size_t(t.corner[0])], &b = mesh.points[std::size_t(t.corner[1])],
             &c = mesh.points[std::size_t(t.corner[2])];
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A triangle without area has no normal to divide by.
  if (length <= 0) return 0;
  nx /= length, ny /= length, nz /= length;
  const double lx = -0.45, ly = -0.55, lz = 0.70;  // from the south-west, above
  const double l = std::sqrt(lx * lx + ly * ly + lz * lz);
  // Both sides are lit alike: the open models show their insides.
  return 0.45 + 0.55 * std::fabs((nx * lx + ny * ly + nz * lz) / l);
}

}  // namespace

std::vector<std::uint8_t> drawThumbnail(const Mesh& mesh, const std::vector<const TextureImage*>& textures,
                                        int width, int height) {
  // All zero means transparent black; only covered pixels become opaque.
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 0);
  if (mesh.points.empty()) return rgba;
  const double yaw = YAW_DEGREES * M_PI / 180, elevation = ELEVATION_DEGREES * M_PI / 180;
  const View view{std::cos(yaw), std::sin(yaw), std::cos(elevation), std::sin(elevation)};
  std::vector<Projected> points;
  double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
  for (const Vec3& p : mesh.points) {
    points.push_back(view.project(p));
    minX = std::min(minX, points.back().x), maxX = std::max(maxX, points.back().x);
    minY = std::min(minY, points.back().y), maxY = std::max(maxY, points.back().y);
  }
  // The smaller scale serves both axes, which keeps proportions; the 1e-6 avoids dividing by zero
  // for a flat extent. Bounds of 10 by 4 in a 120 x 90 picture allow 11 and 20, so 11 is used and
  // the offsets are 5 and 23.
  const double scale = std::min((width - 2 * MARGIN) / std::max(maxX - minX, 1e-6),
                                (height - 2 * MARGIN) / std::max(maxY - minY, 1e-6));
  const double offsetX = (width - scale * (maxX - minX)) / 2, offsetY = (height - scale * (maxY - minY)) / 2;
  for (Projected& p : points) {
    p.x = offsetX + (p.x - minX) * scale;
    p.y = height - (offsetY + (p.y - minY) * scale);  // rows from the top
  }

  std::vector<double> depth(std::size_t(width) * std::size_t(height), std::numeric_limits<double>::infinity());
  for (const Triangle& t : mesh.triangles) {
    const Projected &a = points[std::size_t(t.corner[0])], &b = points[std::size_t(t.corner[1])],
                    &c = points[std::size_t(t.corner[2])];
    // Twice the signed area. The weights below are divided by it with its sign, so triangles of
    // either winding are filled and insides stay visible. Edge-on triangles are skipped before
    // that division.
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9) continue;
    const double shade = shadeOf(mesh, t);
    // A missing or null texture leaves the triangle in its own colour.
    const TextureImage* texture =
        t.texture >= 0 && std::size_t(t.texture) < textures.size() ? textures[std::size_t(t.texture)] : nullptr;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // Barycentric weights of the pixel centre.
        const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const double wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        // With a parallel projection, depth and texture coordinates vary linearly across the
        // triangle, so plain weights suffice.
        const double d = wa * a.depth + wb * b.depth + wc * c.depth;
        double& nearest = depth[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        // At equal depth the triangle drawn first stays.
        if (d >= nearest) continue;
        nearest = d;
        Rgb colour = t.colour;
        if (texture) {
          const double u = wa * t.uv[0] + wb * t.uv[2] + wc * t.uv[4];
          const double v = wa * t.uv[1] + wb * t.uv[3] + wc * t.uv[5];
          colour = texture->at(float(u), float(v));
        }
        std::uint8_t* out = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        out[0] = std::uint8_t(std::lround(colour.r * shade));
        out[1] = std::uint8_t(std::lround(colour.g * shade));
        out[2] = std::uint8_t(std::lround(colour.b * shade));
        out[3] = 255;
      }
  }
  return rgba;
}

}  // namespace poolsample
