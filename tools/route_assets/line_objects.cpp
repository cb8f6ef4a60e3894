// The objects a line style repeats along a route: small meshes that look
// like their names, one folder each below itinerary/objects. They are built
// standing on the ground plane in a frame of side (x), up (y) and forward
// (z), about two units across; the route style centres each one and brings
// it to its own size, so only the proportions matter here.
#include "tools/route_assets/line_objects.h"

#include "platform/paths.h"
#include "tools/route_assets/clw_mesh.h"
#include "tools/route_assets/texture_maps.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace routeassets {

namespace {

using Profile = std::vector<std::pair<float, float>>;  // (radius, height) from bottom to top
using Outline = std::vector<std::pair<float, float>>;  // (side, forward), counter-clockwise from above

const osg::Vec3 WHITE(0.95f, 0.95f, 0.95f);
const osg::Vec3 RED(0.85f, 0.15f, 0.1f);
const osg::Vec3 GREY(0.55f, 0.55f, 0.6f);

// The route style lays a model's y axis along the line's down direction and
// its z axis backwards (see the style's base matrix), so the frame above
// turns half round the side axis on the way out.
osg::Vec3 stored(float side, float up, float forward) { return osg::Vec3(side, -up, -forward); }

// Where a lathe's (x, height, z) lies in the object's frame.
using Frame = osg::Vec3 (*)(float x, float height, float z);
osg::Vec3 upright(float x, float height, float z) { return stored(x, height, z); }

// A surface of revolution, about the up axis through (0, 0, 0) unless a
// frame turns it.
void lathe(ClwMesh& mesh, const Profile& profile, int sectors, const osg::Vec3& colour, float turn = 0,
           Frame frame = upright) {
  for (std::size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < sectors; ++s) {
      const double a0 = turn + 2 * M_PI * s / sectors, a1 = turn + 2 * M_PI * (s + 1) / sectors;
      auto at = [&](std::size_t k, double a) {
        return frame(float(profile[k].first * std::cos(a)), profile[k].second, float(profile[k].first * std::sin(a)));
      };
      mesh.quad(at(i, a0), at(i + 1, a0), at(i + 1, a1), at(i, a1), colour);
    }
}

// A box from its lower corner to its upper one.
void box(ClwMesh& mesh, osg::Vec3 lo, osg::Vec3 hi, const osg::Vec3& colour) {
  auto c = [&](int i) {
    return stored(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
  };
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) mesh.quad(c(f[0]), c(f[1]), c(f[2]), c(f[3]), colour);
}

// A flat plate of the given outline, thick in the up direction. The outline
// is fanned from its centroid, so it must be star-shaped about that point.
void plate(ClwMesh& mesh, const Outline& outline, float thickness, const osg::Vec3& colour) {
  float cx = 0, cz = 0;
  for (const auto& p : outline) cx += p.first, cz += p.second;
  cx /= outline.size(), cz /= outline.size();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto& a = outline[i];
    const auto& b = outline[(i + 1) % outline.size()];
    mesh.triangle(stored(cx, thickness, cz), stored(a.first, thickness, a.second), stored(b.first, thickness, b.second),
                  colour);
    mesh.triangle(stored(cx, 0, cz), stored(b.first, 0, b.second), stored(a.first, 0, a.second), colour);
    mesh.quad(stored(a.first, 0, a.second), stored(b.first, 0, b.second), stored(b.first, thickness, b.second),
              stored(a.first, thickness, a.second), colour);
  }
}

Outline circle(float radius, int sectors) {
  Outline o;
  for (int s = 0; s < sectors; ++s)
    o.push_back({float(radius * std::cos(2 * M_PI * s / sectors)), float(radius * std::sin(2 * M_PI * s / sectors))});
  return o;
}

// A flat ring as quads between two circles.
void ringPlate(ClwMesh& mesh, float inner, float outer, float thickness, const osg::Vec3& colour) {
  const int sectors = 24;
  for (int s = 0; s < sectors; ++s) {
    const double a0 = 2 * M_PI * s / sectors, a1 = 2 * M_PI * (s + 1) / sectors;
    plate(mesh,
          {{float(inner * std::cos(a0)), float(inner * std::sin(a0))},
           {float(outer * std::cos(a0)), float(outer * std::sin(a0))},
           {float(outer * std::cos(a1)), float(outer * std::sin(a1))},
           {float(inner * std::cos(a1)), float(inner * std::sin(a1))}},
          thickness, colour);
  }
}

Profile sphereProfile(float radius, float centre, int rings) {
  Profile p;
  for (int r = 0; r <= rings; ++r) {
    const double phi = M_PI * r / rings - M_PI / 2;
    p.push_back({float(radius * std::cos(phi)), float(centre + radius * std::sin(phi))});
  }
  return p;
}

// Flat arrows pointing forward.
void arrow01(ClwMesh& m) {
  plate(m, {{-0.3f, -1}, {0.3f, -1}, {0.3f, 0.1f}, {-0.3f, 0.1f}}, 0.15f, WHITE);
  plate(m, {{-0.8f, 0.1f}, {0.8f, 0.1f}, {0, 1}}, 0.15f, WHITE);
}
void arrow02(ClwMesh& m) {  // a chevron
  plate(m, {{-1, -0.4f}, {-0.6f, -0.6f}, {0, 0.4f}, {0, 0.9f}}, 0.15f, WHITE);
  plate(m, {{0.6f, -0.6f}, {1, -0.4f}, {0, 0.9f}, {0, 0.4f}}, 0.15f, WHITE);
}
void arrow03(ClwMesh& m) {  // a double head
  plate(m, {{-0.8f, -0.9f}, {0.8f, -0.9f}, {0, 0}}, 0.15f, WHITE);
  plate(m, {{-0.8f, -0.1f}, {0.8f, -0.1f}, {0, 0.8f}}, 0.15f, WHITE);
}
// Flat waypoint marks: a disc, a ring with a dot, a diamond.
void waypoint01(ClwMesh& m) { plate(m, circle(1, 24), 0.15f, WHITE); }
void waypoint02(ClwMesh& m) {
  ringPlate(m, 0.7f, 1, 0.15f, WHITE);
  plate(m, circle(0.3f, 16), 0.15f, WHITE);
}
void waypoint03(ClwMesh& m) { plate(m, {{0, -1}, {0.7f, 0}, {0, 1}, {-0.7f, 0}}, 0.15f, WHITE); }

void ball(ClwMesh& m) { lathe(m, sphereProfile(1, 1, 12), 20, RED); }
void cube(ClwMesh& m) { box(m, {-1, 0, -1}, {1, 2, 1}, WHITE); }
// A cube with a square hole through it from side to side.
void cubeHole(ClwMesh& m) {
  box(m, {-1, 0, -1}, {1, 0.5f, 1}, WHITE);
  box(m, {-1, 1.5f, -1}, {1, 2, 1}, WHITE);
  box(m, {-1, 0.5f, -1}, {1, 1.5f, -0.5f}, WHITE);
  box(m, {-1, 0.5f, 0.5f}, {1, 1.5f, 1}, WHITE);
}
// A small flattened capsule lying along the line, half as high as wide.
void tickTack(ClwMesh& m) {
  Profile p;
  for (int r = 0; r <= 12; ++r) {
    const double phi = M_PI * r / 12 - M_PI / 2;
    const double straight = r < 6 ? -0.6 : (r > 6 ? 0.6 : 0);
    p.push_back({float(0.5 * std::cos(phi)), float(0.5 * std::sin(phi) + straight)});
  }
  lathe(m, p, 16, WHITE, 0, [](float x, float h, float z) { return stored(x, 0.25f + 0.5f * z, h); });
}
void donut(ClwMesh& m) {
  Profile p;
  for (int r = 0; r <= 16; ++r) {
    const double a = 2 * M_PI * r / 16 - M_PI / 2;
    p.push_back({float(0.7 + 0.3 * std::cos(a)), float(0.3 + 0.3 * std::sin(a))});
  }
  lathe(m, p, 24, osg::Vec3(0.85f, 0.55f, 0.3f));
}
void pyramid(ClwMesh& m) { lathe(m, {{0, 0}, {1.4f, 0}, {0, 1.6f}}, 4, WHITE, float(M_PI / 4)); }
void cuboid(ClwMesh& m) { box(m, {-0.6f, 0, -1}, {0.6f, 1.2f, 1}, WHITE); }
// A mitten standing up, its thumb to the given side.
void hand(ClwMesh& m, float thumbSide) {
  box(m, {-0.5f, 0, -0.2f}, {0.5f, 1.4f, 0.2f}, WHITE);
  lathe(m, {{0.5f, 1.4f}, {0.4f, 1.7f}, {0, 1.8f}}, 4, WHITE, float(M_PI / 4));
  const float inner = 0.5f * thumbSide, outer = 0.85f * thumbSide;
  box(m, {std::fmin(inner, outer), 0.5f, -0.15f}, {std::fmax(inner, outer), 1.0f, 0.15f}, WHITE);
  box(m, {-0.4f, -0.4f, -0.18f}, {0.4f, 0, 0.18f}, GREY);  // the cuff
}
void handLeft(ClwMesh& m) { hand(m, 1); }
void handRight(ClwMesh& m) { hand(m, -1); }
// A map pin: a ball on a needle.
void pin(ClwMesh& m) {
  lathe(m, {{0, 0}, {0.05f, 0}, {0.05f, 1.2f}, {0, 1.2f}}, 8, GREY);
  lathe(m, sphereProfile(0.4f, 1.5f, 10), 16, RED);
}
// A drop-shaped marker standing on its point.
void pin2(ClwMesh& m) {
  Profile p{{0, 0}};
  for (int r = 0; r <= 10; ++r) {
    const double phi = -M_PI / 4 + 0.75 * M_PI * r / 10;
    p.push_back({float(0.6 * std::cos(phi)), float(1.2 + 0.6 * std::sin(phi))});
  }
  lathe(m, p, 16, RED);
}
// A traffic cone on a square foot.
void pylon(ClwMesh& m) {
  box(m, {-0.8f, 0, -0.8f}, {0.8f, 0.15f, 0.8f}, GREY);
  lathe(m, {{0.6f, 0.15f}, {0.45f, 0.8f}, {0.3f, 1.3f}, {0.08f, 2}, {0, 2}}, 16, osg::Vec3(0.95f, 0.4f, 0.05f));
}
void parasol(ClwMesh& m) {
  lathe(m, {{0.6f, 0}, {0.6f, 0.1f}, {0.05f, 0.1f}, {0.05f, 1.6f}, {0, 1.6f}}, 8, GREY);
  lathe(m, {{0, 1.5f}, {1, 1.5f}, {0, 2}}, 12, RED);
}
// A flat target: rings in turn.
void target(ClwMesh& m) {
  ringPlate(m, 0.75f, 1, 0.1f, RED);
  ringPlate(m, 0.5f, 0.75f, 0.1f, WHITE);
  ringPlate(m, 0.25f, 0.5f, 0.1f, RED);
  plate(m, circle(0.25f, 16), 0.1f, WHITE);
}
// A round arrow pointing up, and one pointing forward along the line.
const Profile kRoundArrow = {{0, 0}, {0.15f, 0}, {0.15f, 1.2f}, {0.45f, 1.2f}, {0, 2}};
void yArrow(ClwMesh& m) { lathe(m, kRoundArrow, 12, WHITE); }
void zArrow(ClwMesh& m) {
  lathe(m, kRoundArrow, 12, WHITE, 0, [](float x, float h, float z) { return stored(x, 0.45f + z, h - 1); });
}

struct LineObject {
  const char* name;
  void (*build)(ClwMesh&);
};

// In the order of the line styles' object numbers.
const LineObject kLineObjects[] = {
    {"2d_arrow01", arrow01},        // 0
    {"2d_arrow02", arrow02},        // 1
    {"2d_arrow03", arrow03},        // 2
    {"2d_waypoint01", waypoint01},  // 3
    {"2d_waypoint02", waypoint02},  // 4
    {"2d_waypoint03", waypoint03},  // 5
    {"ball", ball},                 // 6
    {"cube", cube},                 // 7
    {"cubehole", cubeHole},         // 8
    {"ticktack", tickTack},         // 9
    {"donut", donut},               // 10
    {"pyramide", pyramid},          // 11
    {"quader", cuboid},             // 12
    {"handleft", handLeft},         // 13
    {"handright", handRight},       // 14
    {"pin", pin},                   // 15
    {"pin2", pin2},                 // 16
    {"pylon", pylon},               // 17
    {"sonnenschirm", parasol},      // 18
    {"target2", target},            // 19
    {"yarrow", yArrow},             // 20
    {"zarrow", zArrow},             // 21
};
static_assert(std::size(kLineObjects) == LINE_OBJECT_COUNT);

}  // namespace

int writeLineObjects(const std::string& itineraryFolder) {
  // Untextured triangles lose their texture coordinates in the reader, and
  // the line style lays its own texture over the model's: so every object
  // is textured white, which the style's texture (or none) then replaces.
  osg::ref_ptr<osg::Image> white = rgbaImage(8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) put(white.get(), x, y, osg::Vec4(1, 1, 1, 1));
  for (const LineObject& object : kLineObjects) {
    const std::string folder = itineraryFolder + "/objects/" + object.name;
    ClwMesh mesh;
    object.build(mesh);
    if (writeImage(white.get(), folder + "/style1/white.png") != 0) return -1;
    if (writeClwMesh(folder + "/" + object.name + ".clw", mesh, "white.png") != 0) return -1;
  }
  return 0;
}

}  // namespace routeassets
