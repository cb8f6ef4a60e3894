// Makes the screen overlay models of the data root's system objects: the
// compass rose (a flat eight-pointed star, north up, facing the viewer) and
// the navigation globe (a sea-blue ball with a green graticule, so its turn
// shows) with its pointers (a red needle on the ball's front). All colours
// are per triangle, so the models need no textures; the style folders the
// program changes into before loading exist all the same.
//
//   make_overlay_models <data root>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tools/clw_writer/clw_writer.h"

namespace {

struct Colour {
  float r, g, b;
};

struct Mesh {
  std::vector<clwfile::Point> points;
  std::vector<clwfile::Triangle> triangles;

  // A point in screen terms (x right, y up, z towards the viewer); the model
  // builder turns .clw files 270 degrees about x, so the file holds
  // (x, -z, y).
  int point(float x, float y, float z) {
    points.push_back({x, -z, y});
    return int(points.size()) - 1;
  }
  // Corners given counter-clockwise as seen from the front; .clw files
  // keep them clockwise.
  void triangle(int a, int b, int c, Colour colour) {
    clwfile::Triangle t;
    t.point[0] = std::int16_t(a);
    t.point[1] = std::int16_t(c);
    t.point[2] = std::int16_t(b);
    // Stored inverted: 0 shows full intensity.
    t.colour[0] = std::uint8_t(255 - std::lround(colour.r * 255));
    t.colour[1] = std::uint8_t(255 - std::lround(colour.g * 255));
    t.colour[2] = std::uint8_t(255 - std::lround(colour.b * 255));
    triangles.push_back(t);
  }
};

// Eight points: the four main ones long, the four between them short; each
// point is two triangles, one light and one dark, meeting on its ridge.
Mesh compassRose() {
  Mesh m;
  const Colour north{0.85f, 0.1f, 0.1f}, light{0.95f, 0.95f, 0.9f}, dark{0.35f, 0.35f, 0.4f};
  const int centre = m.point(0, 0, 0.05f);
  for (int i = 0; i < 8; ++i) {
    const double a = M_PI / 2 - i * M_PI / 4;  // clockwise from north
    const double length = i % 2 ? 0.55 : 1.0, half = i % 2 ? 0.12 : 0.2;
    const int tip = m.point(float(length * std::cos(a)), float(length * std::sin(a)), 0);
    const int left = m.point(float(half * std::cos(a + M_PI / 4)), float(half * std::sin(a + M_PI / 4)), 0);
    const int right = m.point(float(half * std::cos(a - M_PI / 4)), float(half * std::sin(a - M_PI / 4)), 0);
    m.triangle(centre, tip, left, i == 0 ? north : light);
    m.triangle(centre, right, tip, i == 0 ? north : dark);
  }
  return m;
}

// A unit ball of latitude bands; every 30 degrees of longitude and latitude
// one band of facets is green.
Mesh globeBall() {
  Mesh m;
  const int sectors = 36, rings = 18;
  const Colour sea{0.15f, 0.35f, 0.8f}, grid{0.2f, 0.7f, 0.25f};
  for (int r = 0; r <= rings; ++r) {
    const double lat = -M_PI / 2 + M_PI * r / rings;
    for (int s = 0; s < sectors; ++s) {
      const double lon = 2 * M_PI * s / sectors;
      // Longitude 0 faces the viewer (+z), east to the right (+x).
      m.point(float(std::cos(lat) * std::sin(lon)), float(std::sin(lat)), float(std::cos(lat) * std::cos(lon)));
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      const int a = r * sectors + s, b = r * sectors + (s + 1) % sectors, a2 = a + sectors, b2 = b + sectors;
      const Colour c = (s % 3 == 0 || r % 3 == 0) ? grid : sea;
      m.triangle(a, b, b2, c);
      m.triangle(a, b2, a2, c);
    }
  return m;
}

// A needle from the ball's front outwards, a four-sided cone.
Mesh pointer(Colour colour) {
  Mesh m;
  const int tip = m.point(0, 0, 1.35f);
  const int base[4] = {m.point(0.15f, 0, 0.9f), m.point(0, 0.15f, 0.9f), m.point(-0.15f, 0, 0.9f),
                       m.point(0, -0.15f, 0.9f)};
  for (int i = 0; i < 4; ++i) m.triangle(base[i], base[(i + 1) % 4], tip, colour);
  m.triangle(base[0], base[2], base[1], colour);
  m.triangle(base[0], base[3], base[2], colour);
  return m;
}

int writeModel(const std::string& folder, const std::string& name, const Mesh& mesh) {
  if (makeFolders(folder + "/style1") != 0) {
    std::fprintf(stderr, "make_overlay_models: cannot make %s\n", folder.c_str());
    return -1;
  }
  clwfile::Writer writer;
  writer.points(mesh.points).triangles(mesh.triangles);
  const std::string path = folder + "/" + name + ".clw";
  if (writer.write(path) != 0) {
    std::fprintf(stderr, "make_overlay_models: cannot write %s\n", path.c_str());
    return -1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_overlay_models <data root>\n");
    return 2;
  }
  const std::string system = std::string(argv[1]) + "/3dpool/objects/system/";
  if (writeModel(system + "kompassrose", "kompassrose", compassRose()) != 0) return 1;
  const std::string globe = system + "naviearthball";
  if (writeModel(globe, "naviearthball", globeBall()) != 0) return 1;
  // Pointer 0 is the projects' default, 1 a second colour.
  if (writeModel(globe, "naviearthball_pointer0", pointer({0.9f, 0.1f, 0.1f})) != 0) return 1;
  if (writeModel(globe, "naviearthball_pointer1", pointer({0.95f, 0.8f, 0.1f})) != 0) return 1;
  return 0;
}
