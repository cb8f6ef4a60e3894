/*
 * Builds triangle meshes in the .clw records and writes them to a file. Single triangles and quads
 * bring their own points, whereas revolve lays out a grid of rings whose points neighbouring
 * triangles share. Both append to the mesh, so shapes can be combined in any order, and both fill
 * in texture coordinates that matter once writeClwMesh assigns a texture.
 */
#include "tools/route_assets/clw_mesh.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace routeassets {

namespace {

// Stored inverted: 0 shows full intensity.
void setColour(clwfile::Triangle& tri, const osg::Vec3& c) {
  // Clamped first, so values outside 0 to 1 cannot wrap the byte: 1 is stored as 0, and 0.15 as
  // 217.
  for (int i = 0; i < 3; ++i) tri.colour[i] = std::uint8_t(255 - std::lround(std::fmin(std::fmax(c[i], 0.0f), 1.0f) * 255));
}

}  // namespace

void ClwMesh::triangle(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& colour) {
  clwfile::Triangle tri;
  // Line textures are projected along the axis the triangle faces most, so
  // no side of a shape gets a smeared texture.
  const osg::Vec3 n = (b - a) ^ (c - a);
  // On a tie x wins over y and y over z. The two remaining axes supply the texture coordinates.
  const int facing = std::fabs(n.x()) >= std::fabs(n.y()) && std::fabs(n.x()) >= std::fabs(n.z())
                         ? 0
                         : (std::fabs(n.y()) >= std::fabs(n.z()) ? 1 : 2);
  const int across = facing == 0 ? 2 : 0, along = facing == 1 ? 2 : 1;
  int i = 0;
  for (const osg::Vec3* p : {&a, &b, &c}) {
    // Taken before the push, so it is the new point's index. Indices are 16 bits wide, which
    // limits a mesh to 32768 points.
    tri.point[i] = std::int16_t(points.size());
    // Kept positive: the reader wraps negative coordinates one by one.
    tri.uv[2 * i] = (*p)[across] * 0.5f + 2.0f;
    tri.uv[2 * i + 1] = (*p)[along] * 0.5f + 2.0f;
    points.push_back({p->x(), p->y(), p->z()});
    ++i;
  }
  setColour(tri, colour);
  triangles.push_back(tri);
}

void ClwMesh::quad(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& d,
                   const osg::Vec3& colour) {
  // Split along a to c, so the corners must follow one another around the edge.
  triangle(a, b, c, colour);
  triangle(a, c, d, colour);
}

void revolve(ClwMesh& mesh, int sectors, int rings, float height, float yOffset,
             const std::function<float(double)>& radius, const std::function<osg::Vec3(double)>& colour) {
  // Indices are relative to the points already present. No end caps are added: the surface closes
  // only where the radius reaches 0. sectors and rings must be at least 1.
  const int base = int(mesh.points.size());
  for (int r = 0; r <= rings; ++r) {
    const double t = double(r) / rings;
    const float rad = radius(t);
    for (int s = 0; s < sectors; ++s) {
      const double a = 2 * M_PI * s / sectors;
      mesh.points.push_back({float(rad * std::cos(a)), float(yOffset + height * t), float(rad * std::sin(a))});
    }
  }
  for (int r = 0; r < rings; ++r) {
    const osg::Vec3 c = colour((r + 0.5) / rings);
    for (int s = 0; s < sectors; ++s) {
      // The modulo joins the last sector to the first: with 8 sectors, s = 7 uses point 0 of the
      // ring as its neighbour.
      const int a = base + r * sectors + s, b = base + r * sectors + (s + 1) % sectors;
      const int a2 = a + sectors, b2 = b + sectors;
      for (const auto& corner : {std::array<int, 3>{a, a2, b2}, std::array<int, 3>{a, b2, b}}) {
        clwfile::Triangle tri;
        for (int i = 0; i < 3; ++i) {
          tri.point[i] = std::int16_t(corner[i]);
          // Around and up the surface, for line textures.
          tri.uv[2 * i] = float((corner[i] - base) % sectors) / sectors;
          tri.uv[2 * i + 1] = float((corner[i] - base) / sectors) / rings;
        }
        setColour(tri, c);
        mesh.triangles.push_back(tri);
      }
    }
  }
}

int writeClwMesh(const std::string& path, const ClwMesh& mesh, const std::string& texture) {
  clwfile::Writer writer;
  if (texture.empty()) {
    writer.points(mesh.points).triangles(mesh.triangles);
  } else {
    // The mesh is const, so the texture index is set on a copy.
    std::vector<clwfile::Triangle> textured = mesh.triangles;
    for (clwfile::Triangle& tri : textured) tri.texture = 0;
    writer.points(mesh.points).triangles(textured).texture({1, 0, texture});
  }
  if (writer.write(path) != 0) {
    std::fprintf(stderr, "make_route_assets: cannot write %s\n", path.c_str());
    return -1;
  }
  return 0;
}

}  // namespace routeassets
