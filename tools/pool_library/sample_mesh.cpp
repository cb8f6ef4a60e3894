/*
 * Builds simple solids as lists of points and coloured triangles and turns the finished mesh into
 * a model file writer. The shape functions append to the mesh they are given, so several calls
 * make up one model. Triangles refer to points by index, and z points up. Corners run
 * counter-clockwise seen from the visible side, which every shape has to keep to, because clwOf
 * reverses the order of all triangles alike when it changes to the file's frame.
 */
#include "tools/pool_library/sample_mesh.h"

#include <cmath>

namespace poolsample {

// Returns the point's index, which stays valid as more points are added.
int Mesh::point(float x, float y, float z) {
  points.push_back({x, y, z});
  return int(points.size()) - 1;
}

void Mesh::triangle(int a, int b, int c, Rgb colour) {
  Triangle t;
  t.corner[0] = a;
  t.corner[1] = b;
  t.corner[2] = c;
  t.colour = colour;
  triangles.push_back(t);
}

// Splits the face along the diagonal from a to c. The corners must go round in order, and a is
// where the texture starts: a gets (0, 0), b (uScale, 0), c (uScale, vScale) and d (0, vScale). A
// negative texture leaves the triangles untextured.
void Mesh::quad(int a, int b, int c, int d, Rgb colour, int texture, float uScale, float vScale) {
  Triangle first, second;
  first.corner[0] = a, first.corner[1] = b, first.corner[2] = c;
  second.corner[0] = a, second.corner[1] = c, second.corner[2] = d;
  first.colour = second.colour = colour;
  if (texture >= 0) {
    first.texture = second.texture = texture;
    const float uvA[2] = {0, 0}, uvB[2] = {uScale, 0}, uvC[2] = {uScale, vScale}, uvD[2] = {0, vScale};
    const float* corners1[3] = {uvA, uvB, uvC};
    const float* corners2[3] = {uvA, uvC, uvD};
    for (int i = 0; i < 3; ++i) {
      first.uv[2 * i] = corners1[i][0], first.uv[2 * i + 1] = corners1[i][1];
      second.uv[2 * i] = corners2[i][0], second.uv[2 * i + 1] = corners2[i][1];
    }
  }
  triangles.push_back(first);
  triangles.push_back(second);
}

// A name already present gives back its old slot, so a texture used by several parts is listed
// once.
int Mesh::textureSlot(const std::string& fileName) {
  for (std::size_t i = 0; i < textures.size(); ++i)
    if (textures[i] == fileName) return int(i);
  textures.push_back(fileName);
  return int(textures.size()) - 1;
}

void box(Mesh& m, Vec3 base, float hx, float hy, float height, Rgb colour, int sideTexture, float uRepeat) {
  int c[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 1 for +x, 2 for +y, 4 for the top. Corner 5 is thus +x, -y,
    // top. base is the middle of the bottom face.
    const float x = base.x + ((i & 1) ? hx : -hx);
    const float y = base.y + ((i & 2) ? hy : -hy);
    const float z = base.z + ((i & 4) ? height : 0);
    c[i] = m.point(x, y, z);
  }
  // Bottom and top, then the sides counter-clockwise seen from outside,
  // each from its lower left corner.
  m.quad(c[0], c[2], c[3], c[1], colour);
  m.quad(c[4], c[5], c[7], c[6], colour);
  // The repeats are shared equally among the four sides, whatever their widths: uRepeat 4 puts the
  // texture once on each side.
  const float u = uRepeat / 4;
  m.quad(c[0], c[1], c[5], c[4], colour, sideTexture, u, 1);  // south
  m.quad(c[1], c[3], c[7], c[5], colour, sideTexture, u, 1);  // east
  m.quad(c[3], c[2], c[6], c[7], colour, sideTexture, u, 1);  // north
  m.quad(c[2], c[0], c[4], c[6], colour, sideTexture, u, 1);  // west
}

void openBox(Mesh& m, Vec3 base, float hx, float hy, float height, Rgb outside, Rgb inside) {
  // The inside is a second, slightly smaller box of faces turned inwards,
  // so that it never lies in the outside's plane.
  constexpr float INSET = 0.03f;
  // Bottom, top, east, north and west; the south side (-y) is left out and forms the opening.
  const int faces[5][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
  for (float inset : {0.0f, INSET}) {
    int c[8];
    for (int i = 0; i < 8; ++i) {
      const float x = (i & 1) ? hx - inset : inset - hx, y = (i & 2) ? hy - inset : inset - hy;
      const float z = (i & 4) ? height - inset : inset;
      c[i] = m.point(base.x + x, base.y + y, base.z + z);
    }
    for (const auto& f : faces) {
      // The inner box takes the corners in reverse order, which turns its faces inwards.
      if (inset == 0)
        m.quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], outside);
      else
        m.quad(c[f[3]], c[f[2]], c[f[1]], c[f[0]], inside);
    }
  }
}

// The ridge runs along x above the middle of base, with the gables at both x ends. There is no
// underside, so the roof has to sit on something that closes it.
void roof(Mesh& m, Vec3 base, float hx, float hy, float height, Rgb slopes, Rgb gables) {
  const int sw = m.point(base.x - hx, base.y - hy, base.z), se = m.point(base.x + hx, base.y - hy, base.z);
  const int nw = m.point(base.x - hx, base.y + hy, base.z), ne = m.point(base.x + hx, base.y + hy, base.z);
  const int rw = m.point(base.x - hx, base.y, base.z + height), re = m.point(base.x + hx, base.y, base.z + height);
  m.quad(sw, se, re, rw, slopes);  // south slope
  m.quad(ne, nw, rw, re, slopes);  // north slope
  m.triangle(se, ne, re, gables);
  m.triangle(nw, sw, rw, gables);
}

// Turns a profile round the z axis: radius gets the height as a fraction, 0 at the bottom and 1 at
// the top. rings must be at least 1, as it is a divisor.
void lathe(Mesh& m, Vec3 base, float height, int sectors, int rings, const std::function<float(float)>& radius,
           Rgb colour, int sideTexture) {
  const int first = int(m.points.size());
  for (int r = 0; r <= rings; ++r) {
    const float t = float(r) / float(rings), rad = radius(t);
    for (int s = 0; s <= sectors; ++s) {
      const double a = 2 * M_PI * s / sectors;
      m.point(base.x + float(rad * std::cos(a)), base.y + float(rad * std::sin(a)), base.z + height * t);
    }
  }
  // Each ring has one point more than sectors, the last in the first one's place, so b = a + 1
  // needs no wrap-around. With first 0 and 8 sectors, ring 1 and sector 2 give a 11, b 12, c 21, d
  // 20.
  const int row = sectors + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      const int a = first + r * row + s, b = a + 1, c = b + row, d = a + row;
      if (sideTexture < 0) {
        m.quad(a, b, c, d, colour);
        continue;
      }
      // Built by hand because quad starts its texture anew on every face, while here one picture
      // goes once round and once up the whole side.
      Triangle t1, t2;
      t1.corner[0] = a, t1.corner[1] = b, t1.corner[2] = c;
      t2.corner[0] = a, t2.corner[1] = c, t2.corner[2] = d;
      t1.colour = t2.colour = colour;
      t1.texture = t2.texture = sideTexture;
      const float u0 = float(s) / sectors, u1 = float(s + 1) / sectors;
      const float v0 = float(r) / rings, v1 = float(r + 1) / rings;
      const float uv1[6] = {u0, v0, u1, v0, u1, v1}, uv2[6] = {u0, v0, u1, v1, u0, v1};
      for (int i = 0; i < 6; ++i) t1.uv[i] = uv1[i], t2.uv[i] = uv2[i];
      m.triangles.push_back(t1);
      m.triangles.push_back(t2);
    }
  // Both ends are closed by a fan round a centre point, the bottom one in the opposite order so
  // that it faces down.
  const int bottom = m.point(base.x, base.y, base.z), top = m.point(base.x, base.y, base.z + height);
  for (int s = 0; s < sectors; ++s) {
    m.triangle(bottom, first + s + 1, first + s, colour);
    m.triangle(top, first + rings * row + s, first + rings * row + s + 1, colour);
  }
}

namespace {

// A cylinder along one axis: axis 0 x, 1 y.
void cylinderAlong(Mesh& m, int axis, Vec3 c, float radius, float half, int sectors, Rgb colour) {
  auto at = [&](float along, double angle) {
    const float u = float(radius * std::cos(angle)), v = float(radius * std::sin(angle));
    // The angle turns from y to z for the x axis and from z to x for the y axis. This cyclic order
    // lets both share the same corner order below.
    return axis == 0 ? m.point(c.x + along, c.y + u, c.z + v) : m.point(c.x + v, c.y + along, c.z + u);
  };
  std::vector<int> low, high;
  for (int s = 0; s < sectors; ++s) {
    const double a = 2 * M_PI * s / sectors;
    low.push_back(at(-half, a));
    high.push_back(at(half, a));
  }
  const int lowCentre = axis == 0 ? m.point(c.x - half, c.y, c.z) : m.point(c.x, c.y - half, c.z);
  const int highCentre = axis == 0 ? m.point(c.x + half, c.y, c.z) : m.point(c.x, c.y + half, c.z);
  for (int s = 0; s < sectors; ++s) {
    // The ring is not closed by a repeated point, so the last sector goes back to point 0.
    const int n = (s + 1) % sectors;
    // The angle turns counter-clockwise seen from the high end on both
    // axes.
    m.quad(low[s], low[n], high[n], high[s], colour);
    m.triangle(lowCentre, low[n], low[s], colour);
    m.triangle(highCentre, high[s], high[n], colour);
  }
}

}  // namespace

void cylinderX(Mesh& m, Vec3 centre, float radius, float halfLength, int sectors, Rgb colour) {
  cylinderAlong(m, 0, centre, radius, halfLength, sectors, colour);
}

void cylinderY(Mesh& m, Vec3 centre, float radius, float halfLength, int sectors, Rgb colour) {
  cylinderAlong(m, 1, centre, radius, halfLength, sectors, colour);
}

void ball(Mesh& m, Vec3 centre, Vec3 radii, int sectors, int rings, Rgb colour, unsigned dentSeed) {
  const int first = int(m.points.size());
  for (int r = 0; r <= rings; ++r) {
    const double lat = -M_PI / 2 + M_PI * r / rings;
    for (int s = 0; s < sectors; ++s) {
      const double lon = 2 * M_PI * s / sectors;
      double k = 1.0;
      // The pole rows keep k = 1, so their points coincide; dents would pull them apart and open a
      // hole.
      if (dentSeed && r > 0 && r < rings) {
        // A fixed pseudo-random dent of each inner point.
        unsigned h = dentSeed * 2654435761u ^ unsigned(r * 7919 + s * 104729);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        // Lies between 0.82 and just under 1, so dents only go inwards; a remainder of 500 gives
        // 0.91.
        k = 0.82 + 0.18 * double(h % 1000) / 1000.0;
      }
      m.point(centre.x + float(k * radii.x * std::cos(lat) * std::cos(lon)),
              centre.y + float(k * radii.y * std::cos(lat) * std::sin(lon)), centre.z + float(k * radii.z * std::sin(lat)));
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      // The modulo closes the ring: with first 0 and 8 sectors, ring 1 and sector 7 give a 15 and
      // b 8.
      const int a = first + r * sectors + s, b = first + r * sectors + (s + 1) % sectors;
      // The rings at the poles are single points: one triangle each there.
      if (r > 0) m.triangle(a, b, b + sectors, colour);
      if (r < rings - 1) m.triangle(a, b + sectors, a + sectors, colour);
    }
}

clwfile::Writer clwOf(const Mesh& m) {
  std::vector<clwfile::Point> points;
  // A quarter turn about x: (1, 2, 3) becomes (1, -3, 2). It mirrors nothing, so the corner order
  // is reversed separately below.
  for (const Vec3& p : m.points) points.push_back({p.x, -p.z, p.y});
  std::vector<clwfile::Triangle> triangles;
  for (const Triangle& t : m.triangles) {
    clwfile::Triangle out;
    // Counter-clockwise here is clockwise in the file's frame of view.
    out.point[0] = std::int16_t(t.corner[0]);
    // Corners 1 and 2 change places. Indices are stored in 16 signed bits, so a mesh may have at
    // most 32768 points.
    out.point[1] = std::int16_t(t.corner[2]);
    out.point[2] = std::int16_t(t.corner[1]);
    out.texture = std::int16_t(t.texture);
    // The same exchange as for the corners, so that each keeps its own texture coordinates.
    const int order[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
      out.uv[2 * i] = t.uv[2 * order[i]];
      out.uv[2 * i + 1] = t.uv[2 * order[i] + 1];
    }
    // Stored inverted: 0 shows full intensity.
    out.colour[0] = std::uint8_t(255 - t.colour.r);
    out.colour[1] = std::uint8_t(255 - t.colour.g);
    out.colour[2] = std::uint8_t(255 - t.colour.b);
    triangles.push_back(out);
  }
  clwfile::Writer writer;
  writer.points(points);
  // Written in slot order, because the triangles refer to textures by slot number.
  for (const std::string& name : m.textures) writer.texture({0, 0, name});
  writer.triangles(triangles);
  if (!m.parts.empty()) writer.parts(m.parts);
  return writer;
}

}  // namespace poolsample
