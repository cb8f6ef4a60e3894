// The marker shape of control points and the profile of tube styles.
#include "scene/itinerary.h"


#include <osg/Geometry>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MRV {

namespace {

// Texture radii of the unwrapped look: the side ring sits inside the cap disc.
const float SIDE_RING_RADIUS = 0.34920636f;
// Being under 0.5, this radius keeps the cap disc inside the texture: around the centre 0.5 it
// spans about 0.024 to 0.976 in both directions.
const float CAP_DISC_RADIUS = 0.47619048f;

// The array comes back as a plain pointer that nobody owns yet, so the caller must hand it to a
// geometry or a ref_ptr at once.
osg::Vec3Array* filled(std::size_t count, const osg::Vec3& value) {
  osg::Vec3Array* array = new osg::Vec3Array(unsigned(count));
  std::fill(array->begin(), array->end(), value);
  return array;
}

// The three arrays must have the same length, since each is bound per vertex. The geometry takes
// shared ownership of them, which is what keeps an array made by filled() alive.
osg::ref_ptr<osg::Geometry> newGeometry(osg::Vec3Array* vertices, osg::Vec3Array* normals, osg::Vec2Array* uvs) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices);
  geometry->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
  geometry->setTexCoordArray(0, uvs, osg::Array::BIND_PER_VERTEX);
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(vertices->size());
  for (osg::Vec4& c : *colours) c.set(1, 1, 1, 1);
  geometry->setColorArray(colours.get(), osg::Array::BIND_PER_VERTEX);
  return geometry;
}

osg::ref_ptr<osg::Geometry> flatBand(float r, float e) {
  // The second four corners repeat the first with top and bottom swapped. That reverses the
  // winding: the first strip faces -y and the second +y, so the band stays visible from both sides
  // under back-face culling.
  const osg::Vec3 corners[8] = {{-r, 0, e}, {-r, 0, -e}, {r, 0, e}, {r, 0, -e},
                                {-r, 0, -e}, {-r, 0, e}, {r, 0, -e}, {r, 0, e}};
  const osg::Vec2 uv[8] = {{1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(corners, corners + 8);
  osg::ref_ptr<osg::Vec3Array> normals = filled(8, osg::Vec3(0, -1, 0));
  osg::ref_ptr<osg::Vec2Array> uvs = new osg::Vec2Array(uv, uv + 8);
  osg::ref_ptr<osg::Geometry> band = newGeometry(vertices.get(), normals.get(), uvs.get());
  band->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLE_STRIP, 0, 4));
  band->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLE_STRIP, 4, 4));
  return band;
}

}  // namespace

osg::ref_ptr<osg::Geode> buildCylinderGeode(unsigned segments, float radius, float height, bool wrapSideTexture,
                                            bool facetNormals) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  char name[96];
  std::snprintf(name, sizeof name, "Cylinder [%u x %.2f x %.2f]", segments, radius, height);
  geode->setName(name);
  const float e = height / 2.0f;
  // Fewer than three segments enclose no volume. Returning here also keeps a count of 0 away from
  // the division and the modulo below.
  if (segments <= 2) {
    geode->addDrawable(flatBand(radius, e).get());
    return geode;
  }

  const double step = 2.0 * M_PI / segments;
  osg::ref_ptr<osg::Vec3Array> sideVertices = new osg::Vec3Array, sideNormals = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec2Array> sideUvs = new osg::Vec2Array;
  osg::ref_ptr<osg::Vec3Array> topVertices = new osg::Vec3Array, bottomVertices = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec2Array> topUvs = new osg::Vec2Array, bottomUvs = new osg::Vec2Array;
  const osg::Vec2 centreUv(0.5f, 0.5f);
  topVertices->push_back(osg::Vec3(0, 0, e));
  topUvs->push_back(centreUv);
  bottomVertices->push_back(osg::Vec3(0, 0, -e));
  bottomUvs->push_back(centreUv);

  std::vector<osg::Vec2> rimUvs;
  std::vector<osg::Vec2> rim;
  // One column more than there are segments: the last repeats the first position so that the strip
  // closes, yet has its own texture coordinate. 36 segments give 37 columns and 74 side vertices.
  for (unsigned k = 0; k <= segments; ++k) {
    // Wrapping gives the last column exactly the angle of the first, leaving no rounding gap at
    // the seam. The texture coordinate t uses the unwrapped k and so runs on to 1.
    const unsigned wrapped = k % segments;
    const double a = wrapped * step + M_PI;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    // A facet normal points half a step back, to the middle of the facet that ends at this column.
    // With 36 segments, column 0 lies at 180 degrees and its normal at 175. The 0.5 makes this a
    // floating-point subtraction, so column 0 gives -0.5 and no unsigned wrap.
    const double b = facetNormals ? (wrapped - 0.5) * step + M_PI : a;
    const osg::Vec3 normal(float(std::cos(b)), float(std::sin(b)), 0);
    rim.push_back(osg::Vec2(radius * c, radius * s));
    sideVertices->push_back(osg::Vec3(radius * c, radius * s, e));
    sideVertices->push_back(osg::Vec3(radius * c, radius * s, -e));
    sideNormals->push_back(normal);
    sideNormals->push_back(normal);
    if (wrapSideTexture) {
      const float t = float(k) / float(segments);
      sideUvs->push_back(osg::Vec2(1, t));
      sideUvs->push_back(osg::Vec2(0, t));
      rimUvs.push_back(osg::Vec2(0.5f * c + 0.5f, 0.5f * s + 0.5f));
    } else {
      // Top and bottom vertex share one coordinate, so the picture does not change along the
      // height.
      const osg::Vec2 ring(SIDE_RING_RADIUS * c + 0.5f, SIDE_RING_RADIUS * s + 0.5f);
      sideUvs->push_back(ring);
      sideUvs->push_back(ring);
      rimUvs.push_back(osg::Vec2(CAP_DISC_RADIUS * c + 0.5f, CAP_DISC_RADIUS * s + 0.5f));
    }
  }
  for (unsigned k = 0; k <= segments; ++k) {
    topVertices->push_back(osg::Vec3(rim[k], e));
    topUvs->push_back(rimUvs[k]);
    // The bottom rim is walked backwards so that its fan winds counter-clockwise when seen from
    // below.
    const unsigned down = segments - k;
    bottomVertices->push_back(osg::Vec3(rim[down], -e));
    bottomUvs->push_back(rimUvs[down]);
  }

  osg::ref_ptr<osg::Geometry> side = newGeometry(sideVertices.get(), sideNormals.get(), sideUvs.get());
  side->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(sideVertices->size())));
  osg::ref_ptr<osg::Geometry> top =
      newGeometry(topVertices.get(), filled(topVertices->size(), osg::Vec3(0, 0, 1)), topUvs.get());
  top->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(topVertices->size())));
  osg::ref_ptr<osg::Geometry> bottom = newGeometry(
      bottomVertices.get(), filled(bottomVertices->size(), osg::Vec3(0, 0, -1)), bottomUvs.get());
  bottom->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(bottomVertices->size())));
  // Callers find the parts by position: side 0, top 1, bottom 2.
  geode->addDrawable(side.get());
  geode->addDrawable(top.get());
  geode->addDrawable(bottom.get());
  return geode;
}

}  // namespace MRV
