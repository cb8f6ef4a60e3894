// Writes what the route lines and markers read at run time into a data root:
// the two instanced models of the route styles (itinerary/sphere.ive and
// itinerary/arrow.ive), the styles' texture maps, the eight control-point
// marker icons (gfx/), the line styles' objects and textures
// (itinerary/objects/, itinerary/textures/), and the system models of the
// built-in styles (3dpool/objects/system/<name>/<name>.clw). Everything is generated here,
// from formulas and a fixed pseudo-random sequence, so every build writes
// the same files.
//
//   make_route_assets <data root>
#include "platform/paths.h"
#include "tools/route_assets/clw_mesh.h"
#include "tools/route_assets/line_objects.h"
#include "tools/route_assets/line_textures.h"
#include "tools/route_assets/texture_maps.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/WriteFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace routeassets;

namespace {

// Icon shapes are given as fractions of half this size, so another value scales the disc, its
// rings and the symbols together.
const int ICON_SIZE = 64;

int writeTextures(const std::string& folder) {
  // The seeds are fixed, so the patterns repeat from run to run. The lambdas below hold these
  // lattices by reference, which works because writeMaterial has finished with them when it
  // returns.
  const Noise stoneNoise(16, 0x5a17u), wellNoise(8, 0x3e11u), metalNoise(32, 0x77a1u);
  // Stone: grey cobbles with dark joints.
  auto stoneHeight = [&](double u, double v) {
    const double cells = 4.0;
    // Position inside the cobble, from -0.5 to 0.5 with 0 at its centre.
    const double cu = u * cells - std::floor(u * cells) - 0.5, cv = v * cells - std::floor(v * cells) - 0.5;
    // 0 on the cell border, rising to full height a twelfth of a cell inside it. With 128 texels
    // and four cells a cobble is 32 texels wide, so the slope of the joint takes under 3 texels.
    const double joint = std::clamp((0.5 - std::max(std::fabs(cu), std::fabs(cv))) * 12.0, 0.0, 1.0);
    return joint * (0.6 + 0.4 * stoneNoise.fractal(u, v, 4));
  };
  auto stoneColour = [&](double u, double v, double h) {
    const float g = float(0.35 + 0.45 * h);
    return osg::Vec3(g * 1.02f, g, g * 0.95f);
  };
  // The last three arguments are base gloss, gloss added at full height, and bumpiness. Joints at
  // height 0 get a specular of 0.1, a cobble top at height 1 gets 0.4.
  if (writeMaterial(folder, "stone01", stoneHeight, stoneColour, 0.1, 0.3, 6.0) != 0) return -1;
  // Well: rippled water in blue and teal.
  auto wellHeight = [&](double u, double v) {
    // Three waves across u, each point shifted by up to two whole periods of noise, which bends
    // the straight bands into ripples.
    const double ripple = 0.5 + 0.5 * std::sin(2 * M_PI * (3 * u + 2 * wellNoise.fractal(u, v, 3)));
    // The swapped u and v read the same lattice elsewhere, so this layer does not follow the bend
    // of the ripples. The weights add up to 1 and keep the height within 0 to 1.
    return 0.7 * ripple + 0.3 * wellNoise.fractal(v, u, 3);
  };
  auto wellColour = [](double u, double v, double h) {
    return osg::Vec3(float(0.1 + 0.15 * h), float(0.35 + 0.3 * h), float(0.6 + 0.35 * h));
  };
  if (writeMaterial(folder, "well01", wellHeight, wellColour, 0.5, 0.5, 3.0) != 0) return -1;
  // Metal: brushed steel, streaks along u.
  auto metalHeight = [&](double u, double v) { return 0.5 + 0.5 * (metalNoise.sample(u * 2, v * 32) - 0.5); };
  auto metalColour = [](double u, double v, double h) {
    const float g = float(0.55 + 0.3 * h);
    return osg::Vec3(g, g, g * 1.04f);
  };
  return writeMaterial(folder, "m", metalHeight, metalColour, 0.7, 0.3, 1.5);
}

// A marker icon: a coloured disc with a white outline and a symbol; the
// selected look is lighter and has a second ring.
using Symbol = std::function<bool(double x, double y)>;

// Each pixel takes the last layer that covers it, so the order of the tests matters: white disc,
// fill, selection ring, symbol. With the fill after the symbol, the symbol would vanish.
int writeIcon(const std::string& path, const osg::Vec3& colour, const Symbol& symbol, bool selected) {
  osg::ref_ptr<osg::Image> image = rgbaImage(ICON_SIZE);
  const double half = ICON_SIZE / 2.0;
  // Mixes in 40% white, which cannot push a channel past 1: 0.1, 0.6, 0.2 becomes 0.46, 0.76,
  // 0.52.
  const osg::Vec3 fill = selected ? colour * 0.6f + osg::Vec3(0.4f, 0.4f, 0.4f) : colour;
  for (int y = 0; y < ICON_SIZE; ++y)
    for (int x = 0; x < ICON_SIZE; ++x) {
      // Pixel centres mapped to -1 to 1 across the icon. Corner pixels lie at a radius of about
      // 1.39 and stay transparent.
      const double px = (x + 0.5 - half) / half, py = (y + 0.5 - half) / half;
      const double r = std::sqrt(px * px + py * py);
      osg::Vec4 c(0, 0, 0, 0);
      if (r <= 1.0) c = osg::Vec4(1, 1, 1, 1);
      if (r <= 0.86) c = osg::Vec4(fill, 1);
      // The symbols in writeIcons all stay within a radius of 0.55, so this ring never touches
      // them.
      if (selected && r > 0.62 && r <= 0.7) c = osg::Vec4(1, 1, 1, 1);
      if (r <= 0.86 && symbol(px, py)) c = osg::Vec4(1, 1, 1, 1);
      put(image.get(), x, y, c);
    }
  return writeImage(image.get(), path);
}

int writeIcons(const std::string& folder) {
  struct Icon {
    const char* name;
    osg::Vec3 colour;
    Symbol symbol;
  };
  // Symbols use the disc's coordinates, where its edge is at 1. All four look the same mirrored in
  // y, so the row order of the image does not matter to them.
  const Icon icons[] = {
      // Start: a triangle pointing right.
      {"startpoint", osg::Vec3(0.1f, 0.6f, 0.2f),
       [](double x, double y) { return x > -0.3 && x < 0.45 && std::fabs(y) < (0.45 - x) * 0.6; }},
      // Waypoint: a small dot.
      {"waypoint", osg::Vec3(0.15f, 0.35f, 0.8f), [](double x, double y) { return x * x + y * y < 0.06; }},
      // Stopover: a square.
      {"stopoverpoint", osg::Vec3(0.9f, 0.55f, 0.1f),
       [](double x, double y) { return std::fabs(x) < 0.3 && std::fabs(y) < 0.3; }},
      // End: a chequered square.
      {"endpoint", osg::Vec3(0.75f, 0.1f, 0.1f),
       [](double x, double y) {
         // Beyond this test both indices below are 0, 1 or 2, as the square is 0.72 wide and a
         // field 0.24.
         if (std::fabs(x) >= 0.36 || std::fabs(y) >= 0.36) return false;
         // Fields with an even index sum are white: the four corners and the centre, where 1 + 1 =
         // 2.
         return ((int(std::floor((x + 0.36) / 0.24)) + int(std::floor((y + 0.36) / 0.24))) & 1) == 0;
       }},
  };
  for (const Icon& icon : icons) {
    if (writeIcon(folder + "/" + icon.name + "_normal.png", icon.colour, icon.symbol, false) != 0) return -1;
    if (writeIcon(folder + "/" + icon.name + "_selected.png", icon.colour, icon.symbol, true) != 0) return -1;
  }
  return 0;
}

// A unit sphere with smooth normals and a latitude-longitude mapping.
osg::ref_ptr<osg::Geode> sphereGeode() {
  // Gives 17 * 25 = 425 vertices. Finer values must keep the vertex count within the 16-bit
  // indices used below.
  const int rings = 16, sectors = 24;
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array, normals = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec2Array> uvs = new osg::Vec2Array;
  for (int r = 0; r <= rings; ++r) {
    // Runs from the pole at -z up to the pole at +z, so the texture's v grows with z.
    const double phi = M_PI * r / rings - M_PI / 2;
    // The last column repeats the position of the first with u = 1 instead of 0. With a shared
    // column the last sector would squeeze the whole texture backwards into its width.
    for (int s = 0; s <= sectors; ++s) {
      const double theta = 2 * M_PI * s / sectors;
      // At radius 1 about the origin, a point is its own normal.
      const osg::Vec3 n(float(std::cos(phi) * std::cos(theta)), float(std::cos(phi) * std::sin(theta)),
                        float(std::sin(phi)));
      vertices->push_back(n);
      normals->push_back(n);
      uvs->push_back(osg::Vec2(float(s) / sectors, float(r) / rings));
    }
  }
  osg::ref_ptr<osg::DrawElementsUShort> triangles = new osg::DrawElementsUShort(GL_TRIANGLES);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      // a is a corner on the lower ring and b the one straight above it. For r = 1, s = 2 they are
      // 27 and 52, giving triangles 27, 28, 53 and 27, 53, 52, counter-clockwise from outside. At
      // each pole one triangle of the pair has no area.
      const int a = r * (sectors + 1) + s, b = a + sectors + 1;
      triangles->push_back(a), triangles->push_back(a + 1), triangles->push_back(b + 1);
      triangles->push_back(a), triangles->push_back(b + 1), triangles->push_back(b);
    }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  geometry->setTexCoordArray(0, uvs.get(), osg::Array::BIND_PER_VERTEX);
  geometry->addPrimitiveSet(triangles.get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("sphere");
  geode->addDrawable(geometry.get());
  return geode;
}

// Flat-shaded triangles: every triangle gets its own three vertices.
struct FacetMesh {
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec2Array> uvs = new osg::Vec2Array;
  void triangle(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c) {
    // The cross product points to the side from which a, b, c run counter-clockwise, so callers
    // must list corners that way as seen from outside.
    osg::Vec3 n = (b - a) ^ (c - a);
    n.normalize();
    for (const osg::Vec3* p : {&a, &b, &c}) {
      vertices->push_back(*p);
      normals->push_back(n);
      // Maps x and y from -1..1 to 0..1 and ignores z, so top and bottom share one projection and
      // the walls stretch their edge texels over the thickness.
      uvs->push_back(osg::Vec2(p->x() * 0.5f + 0.5f, p->y() * 0.5f + 0.5f));
    }
  }
  // Corners go round the edge of a flat, convex shape; the cut runs from a to c and both halves
  // keep the winding.
  void quad(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
};

// An arrow pointing along +y, flat in z: a box shaft and a wedge head,
// 2 units long.
osg::ref_ptr<osg::Geode> arrowGeode() {
  // Two faces of three triangles and seven walls of two make 20 triangles, or 60 vertices.
  FacetMesh mesh;
  const float shaftHalfWidth = 0.25f, headHalfWidth = 0.7f, halfThickness = 0.15f;
  const float tail = -1.0f, neck = 0.1f, tip = 1.0f;
  const float sw = shaftHalfWidth, hw = headHalfWidth, t = halfThickness;
  // Outline in the x-y plane, counter-clockwise seen from +z.
  const std::vector<osg::Vec2> outline = {{-sw, tail}, {sw, tail}, {sw, neck}, {hw, neck},
                                          {0, tip},    {-hw, neck}, {-sw, neck}};
  // Top and bottom faces: the shaft rectangle and the head triangle.
  auto face = [&](float z, bool up) {
    auto p = [&](int i) { return osg::Vec3(outline[i].x(), outline[i].y(), z); };
    if (up) {
      // The outline is concave at the neck, so it is filled as two convex pieces: points 0, 1, 2,
      // 6 for the shaft and 3, 4, 5 for the head.
      mesh.quad(p(0), p(1), p(2), p(6));
      mesh.triangle(p(3), p(4), p(5));
    } else {
      // The reversed order turns the normals to -z.
      mesh.quad(p(0), p(6), p(2), p(1));
      mesh.triangle(p(3), p(5), p(4));
    }
  };
  face(t, true);
  face(-t, false);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const osg::Vec2& a = outline[i];
    // The modulo joins the last point to the first and so closes the wall. Since the outline runs
    // counter-clockwise, the wall normals point outwards.
    const osg::Vec2& b = outline[(i + 1) % outline.size()];
    mesh.quad(osg::Vec3(a, -t), osg::Vec3(b, -t), osg::Vec3(b, t), osg::Vec3(a, t));
  }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(mesh.vertices.get());
  geometry->setNormalArray(mesh.normals.get(), osg::Array::BIND_PER_VERTEX);
  geometry->setTexCoordArray(0, mesh.uvs.get(), osg::Array::BIND_PER_VERTEX);
  // Vertices are not shared, so no index list is needed. The count is read here, after the last
  // facet has been added.
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, GLsizei(mesh.vertices->size())));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("arrow");
  geode->addDrawable(geometry.get());
  return geode;
}

// The folder has to exist before the write, and the write is not tried if making it fails. The
// extension in the path selects the OSG writer.
int writeModel(osg::Node* node, const std::string& path) {
  if (makeFolders(folderOf(path)) != 0 || !osgDB::writeNodeFile(*node, path)) {
    std::fprintf(stderr, "make_route_assets: cannot write %s\n", path.c_str());
    return -1;
  }
  return 0;
}

int writeClw(const std::string& dataRoot, const std::string& name, const ClwMesh& mesh) {
  // Folder and file share the name: "ball" becomes 3dpool/objects/system/ball/ball.clw.
  const std::string folder = dataRoot + "/3dpool/objects/system/" + name;
  if (makeFolders(folder + "/style1") != 0) return -1;
  return writeClwMesh(folder + "/" + name + ".clw", mesh);
}

int writeSystemModels(const std::string& dataRoot) {
  // Makes a colour function that ignores its argument. The inner lambda copies c, because the
  // parameter is gone once the outer one returns.
  auto constant = [](osg::Vec3 c) { return [c](double) { return c; }; };
  // Ball: a sphere in two colours.
  ClwMesh ball;
  revolve(ball, 16, 12, 2.0f, -1.0f, [](double t) { return float(std::sin(M_PI * t)); },
          [](double t) { return t < 0.5 ? osg::Vec3(0.9f, 0.15f, 0.1f) : osg::Vec3(0.95f, 0.95f, 0.9f); });
  // Zeppelin: a long rounded hull.
  ClwMesh zeppelin;
  // The exponent below 1 blunts the ends: at t = 0.1 the radius is about 0.40 instead of 0.28. The
  // sine must not go negative here, as pow would then return NaN.
  revolve(zeppelin, 16, 16, 6.0f, -3.0f,
          [](double t) { return float(0.9 * std::pow(std::sin(M_PI * t), 0.7)); }, constant(osg::Vec3(0.75f, 0.75f, 0.8f)));
  // Added to the same mesh, so hull and this smaller, darker body end up in one file.
  revolve(zeppelin, 8, 2, 1.0f, -0.5f, [](double t) { return float(0.25 * std::sin(M_PI * t)); },
          constant(osg::Vec3(0.3f, 0.3f, 0.35f)));
  // Balloon: an envelope over a basket.
  ClwMesh balloon;
  // The radius starts at about 0.2, matching the basket's, swells and closes to 0 at t = 1. The
  // colour changes six times as fast as t, starting with red.
  revolve(balloon, 16, 14, 2.4f, -0.6f,
          [](double t) { return float(std::sin(M_PI * (0.15 + 0.85 * t)) * (0.45 + 0.55 * t)); },
          [](double t) { return int(t * 6) % 2 ? osg::Vec3(0.95f, 0.8f, 0.1f) : osg::Vec3(0.85f, 0.2f, 0.15f); });
  revolve(balloon, 4, 1, 0.3f, -1.2f, [](double) { return 0.2f; }, constant(osg::Vec3(0.45f, 0.3f, 0.15f)));
  // Pylon: a striped traffic cone.
  ClwMesh pylon;
  // Narrows evenly from 0.65 to 0.05, in four bands that start with orange.
  revolve(pylon, 16, 8, 2.0f, -1.0f, [](double t) { return float(0.6 * (1.0 - t) + 0.05); },
          [](double t) { return int(t * 4) % 2 ? osg::Vec3(0.95f, 0.95f, 0.95f) : osg::Vec3(0.95f, 0.4f, 0.05f); });
  if (writeClw(dataRoot, "ball", ball) != 0) return -1;
  if (writeClw(dataRoot, "zeppelin", zeppelin) != 0) return -1;
  if (writeClw(dataRoot, "balloon", balloon) != 0) return -1;
  return writeClw(dataRoot, "pylon", pylon);
}

}  // namespace

// Exit status is 2 for a wrong call, 1 when a step fails and 0 when all files are written. The
// first failure ends the run, and main removes nothing that earlier steps wrote.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_route_assets <data root>\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::string itinerary = root + "/itinerary";
  if (makeFolders(itinerary) != 0) return 1;
  // The temporary ref_ptr keeps the model alive until writeModel returns, so passing the raw
  // pointer is fine.
  if (writeModel(sphereGeode().get(), itinerary + "/sphere.ive") != 0) return 1;
  if (writeModel(arrowGeode().get(), itinerary + "/arrow.ive") != 0) return 1;
  if (writeTextures(itinerary) != 0) return 1;
  if (writeLineObjects(itinerary) != 0) return 1;
  if (writeLineTextures(itinerary) != 0) return 1;
  if (writeIcons(root + "/gfx") != 0) return 1;
  if (writeSystemModels(root) != 0) return 1;
  return 0;
}
