// The route object: control points and their markers, samples, the setters
// that re-place markers or rebuild the line, and the cylinder shape.
#include "scene/itinerary.h"

#include "scene/object_callbacks.h"
#include "scene/testkit/globe_test_host.h"

#include <gtest/gtest.h>
#include <osg/Geometry>
#include <osg/Material>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using testkit::GlobeTestHost;

class RouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MRV::setStyleDataFolder(MAREVIA_DATA_ROOT);
    // The icon textures live outside the route object, so they are emptied before and after a
    // test; otherwise icons loaded by one test would change the markers of the next.
    MRV::clearPointIconTextures();
    route.reset(MRV::createItinerary(&host));
    ASSERT_TRUE(route);
  }
  void TearDown() override { MRV::clearPointIconTextures(); }

  // Without a material the result is -1 in all four channels, which matches no expected colour, so
  // the comparison fails with a readable message. The marker and its state set must exist.
  osg::Vec4 diffuseOf(unsigned n) {
    auto* material = dynamic_cast<osg::Material*>(
        route->marker(n)->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL));
    return material ? material->getDiffuse(osg::Material::FRONT) : osg::Vec4(-1, -1, -1, -1);
  }

  // Declared before the route on purpose: members are destroyed in reverse order, so the host is
  // still there while the route's destructor runs.
  GlobeTestHost host;
  std::unique_ptr<MRV::Itinerary> route;
};

osg::Vec4 rgb(const ObjectColor& c, float a) { return osg::Vec4(c.r, c.g, c.b, a); }

// The lists that must stay in step, and the marker order.
void expectInStep(MRV::Itinerary& route) {
  // A failed ASSERT leaves just this helper, not the calling test, which goes on with its next
  // step.
  ASSERT_EQ(route.controlPoints.size(), route.controlPointIcons.size());
  ASSERT_EQ(route.getControlPointGroup()->getNumChildren(), route.controlPoints.size());
  for (unsigned i = 0; i < route.getControlPointCount(); ++i) EXPECT_NE(route.marker(i), nullptr);
}

// One step of a sequence. ADD and CLEAR do not read n, and REMOVE, SELECT and CLEAR do not read
// icon; the tables put 0 there.
struct Op {
  enum Kind { ADD, INSERT, REMOVE, SELECT, CLEAR } kind;
  int n;     // index for insert, remove, select
  int icon;  // for add and insert; the point's latitude is the icon * 10 + n
};

struct SequenceCase {
  const char* name;
  std::vector<Op> ops;
  std::vector<int> icons;  // expected afterwards
  int selected;
};

TEST_F(RouteTest, ControlPointSequencesKeepPointsIconsAndMarkersInStep) {
  // A new route has selection 0. Inserting icon 3 at index 0 before icons 1 and 4 therefore moves
  // the selection to 1, still on the point with icon 1. Removing the selected point steps the
  // index back by one: from 2 to 1, and from 0 to -1, which means no selection.
  const SequenceCase cases[] = {
      {"add three", {{Op::ADD, 0, 1}, {Op::ADD, 0, 2}, {Op::ADD, 0, 4}}, {1, 2, 4}, 0},
      {"icon 0 adds nothing", {{Op::ADD, 0, 1}, {Op::ADD, 0, 0}, {Op::INSERT, 0, 0}}, {1}, 0},
      {"insert before the selection moves it", {{Op::ADD, 0, 1}, {Op::ADD, 0, 4}, {Op::INSERT, 0, 3}}, {3, 1, 4}, 1},
      {"insert after the selection keeps it",
       {{Op::ADD, 0, 1}, {Op::ADD, 0, 4}, {Op::SELECT, 0, 0}, {Op::INSERT, 1, 2}},
       {1, 2, 4},
       0},
      {"insert past the end appends", {{Op::ADD, 0, 1}, {Op::INSERT, 7, 4}}, {1, 4}, 0},
      {"removing the selected point selects the one before",
       {{Op::ADD, 0, 1}, {Op::ADD, 0, 2}, {Op::ADD, 0, 4}, {Op::SELECT, 2, 0}, {Op::REMOVE, 2, 0}},
       {1, 2},
       1},
      {"removing out of range changes nothing", {{Op::ADD, 0, 1}, {Op::REMOVE, 1, 0}}, {1}, 0},
      {"no selection stays none", {{Op::ADD, 0, 1}, {Op::ADD, 0, 4}, {Op::SELECT, -1, 0}, {Op::REMOVE, 0, 0}}, {4}, -1},
      {"removing the first selected point leaves none",
       {{Op::ADD, 0, 1}, {Op::ADD, 0, 4}, {Op::REMOVE, 0, 0}},
       {4},
       -1},
      {"clear keeps the selection index; refill gives the new icons",
       {{Op::ADD, 0, 1}, {Op::ADD, 0, 4}, {Op::SELECT, 1, 0}, {Op::CLEAR, 0, 0}, {Op::ADD, 0, 3}, {Op::ADD, 0, 2}},
       {3, 2},
       1},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new route per case, so that points and the selection index of the case before do not carry
    // over.
    route.reset(MRV::createItinerary(&host));
    for (const Op& op : c.ops) {
      switch (op.kind) {
        // The latitude is ten times the icon, 40 for icon 4. The final loop can thus tell whether
        // a point and its icon moved together through inserts and removals.
        case Op::ADD: route->addControlPoint(op.icon * 10.0, 5.0, op.icon, 1.0f); break;
        case Op::INSERT: route->insertControlPoint(unsigned(op.n), op.icon * 10.0, 5.0, op.icon, 1.0f); break;
        case Op::REMOVE: route->removeControlPoint(unsigned(op.n)); break;
        case Op::SELECT: route->selectControlPoint(op.n); break;
        case Op::CLEAR: route->clearControlPoints(); break;
      }
      // Checked after each step, so that a list which falls out of step in the middle is caught
      // even if a later step, such as a clear, would hide it.
      expectInStep(*route);
    }
    ASSERT_EQ(route->getControlPointCount(), c.icons.size());
    for (unsigned i = 0; i < c.icons.size(); ++i) {
      EXPECT_EQ(route->getControlPointIcon(i), c.icons[i]);
      double lat = 0, lon = 0;
      ASSERT_TRUE(route->getControlPoint(i, lat, lon));
      EXPECT_EQ(lat, c.icons[i] * 10.0);
    }
    // One index past the end must read as icon 0, the same value that makes an add or insert do
    // nothing.
    EXPECT_EQ(route->getControlPointIcon(unsigned(c.icons.size())), 0);
    EXPECT_EQ(route->getSelectedControlPoint(), c.selected);
  }
}

TEST_F(RouteTest, MarkersLeadBackToTheRouteOnlyWhileTheyBelongToIt) {
  route->addControlPoint(0, 0, 1, 1.0f);
  route->addControlPoint(0, 1, 2, 1.0f);
  route->addControlPoint(0, 2, 4, 1.0f);
  // These references keep the markers alive after the route lets go of them. Without them the
  // later lookups would read freed nodes.
  osg::ref_ptr<osg::Node> removed = route->marker(1);
  osg::ref_ptr<osg::Node> cleared = route->marker(0);
  EXPECT_EQ(MRV::objectOfNode(removed.get()), route.get());
  ASSERT_TRUE(route->removeControlPoint(1));
  EXPECT_EQ(MRV::objectOfNode(removed.get()), nullptr);
  route->clearControlPoints();
  EXPECT_EQ(MRV::objectOfNode(cleared.get()), nullptr);
  route->addControlPoint(0, 3, 1, 1.0f);
  // This marker outlives the route itself, so the route's destructor must cut the link; a stale
  // one would lead to a deleted object.
  osg::ref_ptr<osg::Node> kept = route->marker(0);
  route.reset();
  EXPECT_EQ(MRV::objectOfNode(kept.get()), nullptr);
}

TEST_F(RouteTest, OutOfRangeAccessIsRefusedAndLeavesOutputsAlone) {
  route->addControlPoint(1, 2, 1, 1.0f);
  // 7 and 8 differ from the stored point (1, 2), so a refused read that still wrote to its outputs
  // would show.
  double lat = 7, lon = 8;
  EXPECT_FALSE(route->getControlPoint(1, lat, lon));
  EXPECT_EQ(lat, 7);
  EXPECT_EQ(lon, 8);
  EXPECT_FALSE(route->removeControlPoint(5));
  route->setControlPoint(3, 9, 9);
  // The index is signed here, unlike in the neighbouring calls, so a negative one has to be
  // refused as well as one past the end.
  route->setControlPoint(-1, 9, 9);
  ASSERT_TRUE(route->getControlPoint(0, lat, lon));
  EXPECT_EQ(lat, 1);
  route->setControlPointIcon(4, 2);
  route->setControlPointAlpha(4, 0.5f);
  EXPECT_EQ(route->getControlPointCount(), 1u);
}

TEST_F(RouteTest, TheFirstPointMovesTheRouteAndShowsTheSelectedLook) {
  route->addControlPoint(45, 10, 1, 1.0f);
  route->addControlPoint(46, 11, 2, 1.0f);
  // The second point, at 46 and 11, must leave the route's own position at the first. Marker 0 has
  // the selected colour without a select call because the selection index starts at 0.
  EXPECT_NEAR(route->getLatitude(), 45, 1e-12);
  EXPECT_NEAR(route->getLongitude(), 10, 1e-12);
  EXPECT_EQ(diffuseOf(0), rgb(selectedPointColor, 1));
  EXPECT_EQ(diffuseOf(1), rgb(pointColor, 1));
  // Removing the selected point moves the index but leaves every look.
  route->selectControlPoint(1);
  route->removeControlPoint(1);
  EXPECT_EQ(route->getSelectedControlPoint(), 0);
  // Marker 0 turned plain when point 1 was selected. The removal brings the index back to 0 but
  // repaints nothing, so index and look differ here.
  EXPECT_EQ(diffuseOf(0), rgb(pointColor, 1));
}

TEST_F(RouteTest, SelectingTurnsTheOldMarkerBackEvenWithoutIconTextures) {
  route->addControlPoint(0, 0, 1, 1.0f);
  route->addControlPoint(0, 1, 2, 1.0f);
  // Markers take just the alpha from this call: the expected colour below is the point colour with
  // 0.5, not white. Deselecting must keep that alpha.
  route->setColor(1, 1, 1, 0.5);
  route->selectControlPoint(1);
  EXPECT_EQ(diffuseOf(0), rgb(pointColor, 0.5f));
}

TEST_F(RouteTest, SelectionSwapsTheIconTexturesAndColours) {
  const std::string gfx = std::string(MAREVIA_DATA_ROOT) + "/gfx/";
  MRV::loadPointIconTexture(2, gfx + "waypoint_normal.png");
  MRV::loadSelectedPointIconTexture(2, gfx + "waypoint_selected.png");
  MRV::loadPointIconTexture(3, gfx + "no_such_icon.png");
  ASSERT_NE(MRV::pointIconTexture(2), nullptr);
  ASSERT_NE(MRV::selectedPointIconTexture(2), nullptr);
  EXPECT_EQ(MRV::pointIconTexture(3), nullptr);
  EXPECT_EQ(MRV::pointIconTexture(2)->getWrap(osg::Texture::WRAP_S), osg::Texture::CLAMP_TO_EDGE);

  // Both points use icon 2, so a difference between their textures can come from the selection
  // alone.
  route->addControlPoint(0, 0, 2, 1.0f);
  route->addControlPoint(0, 1, 2, 1.0f);
  auto textureOf = [&](unsigned n) {
    return route->marker(n)->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE);
  };
  // Pointers are compared: a marker must share the loaded texture and not hold a copy of it.
  EXPECT_EQ(textureOf(0), MRV::selectedPointIconTexture(2));
  EXPECT_EQ(textureOf(1), MRV::pointIconTexture(2));
  route->selectControlPoint(1);
  EXPECT_EQ(textureOf(0), MRV::pointIconTexture(2));
  EXPECT_EQ(textureOf(1), MRV::selectedPointIconTexture(2));
  EXPECT_EQ(diffuseOf(1), rgb(selectedPointColor, 1));
  // An icon without a texture leaves the marker's texture as it was.
  route->setControlPointIcon(1, 3);
  // The id is stored although icon 3 has no texture, so a marker's picture need not match its icon
  // id.
  EXPECT_EQ(route->getControlPointIcon(1), 3);
  EXPECT_EQ(textureOf(1), MRV::selectedPointIconTexture(2));
}

TEST_F(RouteTest, MarkersCopyTheGroupMaskAndTheShadowBitsSplitByGroup) {
  route->addControlPoint(0, 0, 1, 1.0f);
  osg::Node* points = route->getControlPointGroup();
  osg::Node* line = route->getRouteLineGroup();
  // The points group carries the cast bit for points and the line group the one for the line, so
  // that either can cast alone.
  EXPECT_TRUE(points->getNodeMask() & MRV::ROUTE_CAST_POINTS);
  EXPECT_TRUE(line->getNodeMask() & MRV::ROUTE_CAST_LINE);
  EXPECT_FALSE(points->getNodeMask() & MRV::ROUTE_CAST_LINE);
  EXPECT_TRUE(route->getCastsShadow());
  route->setCastsShadow(false);
  EXPECT_FALSE(route->getCastsShadow());
  route->setReceivesShadow(false);
  EXPECT_FALSE(route->getReceivesShadow());
  // This bit has the opposite sense: it is set when receiving is switched off, and on both groups.
  EXPECT_TRUE(points->getNodeMask() & MRV::OBJECT_MASK_NO_SHADOW_RECEIVED);
  EXPECT_TRUE(line->getNodeMask() & MRV::OBJECT_MASK_NO_SHADOW_RECEIVED);
  route->setControlPointsVisible(false);
  EXPECT_FALSE(route->hasPointNodeMaskBits(MRV::OBJECT_MASK_VISIBLE));
  EXPECT_TRUE(route->hasRouteNodeMaskBits(MRV::OBJECT_MASK_VISIBLE));
  // The marker was added before the mask changes above, so equality here means that the setters
  // pass the group's mask on to existing markers.
  EXPECT_EQ(route->marker(0)->getNodeMask(), points->getNodeMask());
}

TEST_F(RouteTest, SettersRequestMarkerPlacementAndOnlyPositionsRebuildTheLine) {
  route->addControlPoint(0, 0, 1, 1.0f);
  // The update gives a settled start, with the line built and the marker's box filled, so that
  // what a setter clears can be seen.
  route->update();
  ASSERT_FALSE(route->geometryDirty);
  ASSERT_TRUE(route->marker(0)->cachedBox.valid());
  struct Setter {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*apply)(MRV::Itinerary&);
    bool rebuildsLine;
  };
  const Setter setters[] = {
      {"rotation x", [](MRV::Itinerary& r) { r.setRotationX(10); }, false},
      {"rotation y", [](MRV::Itinerary& r) { r.setRotationY(10); }, false},
      {"rotation z", [](MRV::Itinerary& r) { r.setRotationZ(10); }, false},
      {"scale", [](MRV::Itinerary& r) { r.setScale(2); }, false},
      {"longitude", [](MRV::Itinerary& r) { r.setLongitude(1); }, true},
      {"latitude", [](MRV::Itinerary& r) { r.setLatitude(1); }, true},
      {"altitude", [](MRV::Itinerary& r) { r.setAltitude(100); }, true},
      {"control point", [](MRV::Itinerary& r) { r.setControlPoint(0, 0.5, 0.5); }, true},
  };
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.name);
    s.apply(*route);
    EXPECT_FALSE(route->marker(0)->cachedBox.valid());
    EXPECT_EQ(route->geometryDirty, s.rebuildsLine);
    // Besides showing that an update settles both, this resets the state for the next row. Without
    // it the dirty flag left by the longitude row would hide whether latitude sets its own.
    route->update();
    EXPECT_TRUE(route->marker(0)->cachedBox.valid());
    EXPECT_FALSE(route->geometryDirty);
  }
}

TEST_F(RouteTest, AMarkerStandsOnItsPointLiftedByTheAltitude) {
  route->setAltitude(300);
  route->addControlPoint(45, 10, 1, 1.0f);
  route->addControlPoint(-30, 100, 2, 1.0f);
  route->update();
  // WGS84 by its closed formulas.
  const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
  for (unsigned i = 0; i < 2; ++i) {
    const double lat = route->controlPoints[i].latitude * M_PI / 180, lon = route->controlPoints[i].longitude * M_PI / 180;
    // The distance from the surface to the polar axis along the local vertical; at 45 degrees it
    // is about 6388838 m. The z coordinate below takes the factor 1 - e2 because the ellipsoid is
    // flattened towards the poles.
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    const osg::Vec3d up(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
    const osg::Vec3d surface(n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon),
                             n * (1 - e2) * std::sin(lat));
    // OSG treats vectors as rows, so the point stands left of the matrix, and the transformed
    // origin is the marker's position in the world.
    const osg::Vec3d origin = osg::Vec3d(0, 0, 0) * route->marker(i)->getMatrix();
    EXPECT_NEAR((origin - (surface + up * 300.0)).length(), 0, 1e-3);
    // The marker's axis (z) is the local up.
    const osg::Vec3d axis = osg::Vec3d(0, 0, 1) * route->marker(i)->getMatrix() - origin;
    // Between two vectors, * is the dot product. A result of 1 needs the axis to keep unit length
    // as well as point along the local up.
    EXPECT_NEAR(axis * up, 1.0, 1e-9);
  }
}

TEST_F(RouteTest, ATerrainRevisionAsksMarkersToBePlacedAgain) {
  route->addControlPoint(0, 0, 1, 1.0f);
  route->update();
  host.terrainRevision = 3;
  // The check takes over the host's revision number and empties the box, but does not place the
  // marker; no update follows here, so the box stays empty.
  route->checkRevision(route->marker(0));
  EXPECT_EQ(route->marker(0)->revision, 3);
  EXPECT_FALSE(route->marker(0)->cachedBox.valid());
  route->resetRevision();
  EXPECT_EQ(route->marker(0)->revision, 0);
}

TEST_F(RouteTest, SamplesFollowTheirStyleAndSetColorOverwritesEveryColour) {
  route->setAltitude(250);
  // The first sample moves the route to its position, as a first control point does. The samples
  // take their altitude from the route, so 250 has to be set before they are added.
  route->addSample(10, 20, 1, 0, 0, 0.25f);
  route->addSample(11, 21, 0, 1, 0, 0.0f);
  route->addStyledSample(12, 22, 0, 0, 1, 1, nullptr);
  ASSERT_EQ(route->getSampleCount(), 3u);
  EXPECT_NEAR(route->getLatitude(), 10, 1e-12);
  EXPECT_EQ(route->samples[1].altitude, 250);
  ASSERT_NE(route->currentStyle, nullptr);
  EXPECT_EQ(route->sampleStyleIds[0], route->currentStyle->getId());
  // The sample added with a null style is kept, with id 0, while plain samples take the id of the
  // current style.
  EXPECT_EQ(route->sampleStyleIds[2], 0);
  route->setColor(2, 0.5, 0.5, 0.75);
  for (const MRV::SampleColor& c : route->sampleColors) {
    EXPECT_EQ(c.r, 2.0f);  // unclamped
    EXPECT_EQ(c.a, 0.75f);
  }
  EXPECT_EQ(route->getRed(), 1.0);  // the object's own colour is clamped
  // Cleared by hand, since the calls above may have left it set; the last check then proves that
  // clearSamples() sets it.
  route->geometryDirty = false;
  route->clearSamples();
  EXPECT_EQ(route->getSampleCount(), 0u);
  EXPECT_TRUE(route->sampleStyles.empty());
  EXPECT_TRUE(route->geometryDirty);
}

TEST_F(RouteTest, SetColorSetsTheMarkersAlpha) {
  route->addControlPoint(0, 0, 1, 1.0f);
  route->setColor(1, 1, 0, 0.3);
  EXPECT_FLOAT_EQ(diffuseOf(0).a(), 0.3f);
  // A later alpha for one marker replaces the one that setColor() gave it.
  route->setControlPointAlpha(0, 0.6f);
  EXPECT_FLOAT_EQ(diffuseOf(0).a(), 0.6f);
}

// The cylinder, by hand: rim angle a = (k mod s) 2 pi / s + pi.
osg::Geometry* geometryOf(osg::Geode* geode, unsigned i) { return geode->getDrawable(i)->asGeometry(); }
// The casts are unchecked and rely on the builder using exactly these array types. The references
// point into the geometry, so the geode must outlive them.
const osg::Vec3Array& vertices(osg::Geometry* g) { return *static_cast<osg::Vec3Array*>(g->getVertexArray()); }
const osg::Vec3Array& normals(osg::Geometry* g) { return *static_cast<osg::Vec3Array*>(g->getNormalArray()); }
const osg::Vec2Array& uvs(osg::Geometry* g) { return *static_cast<osg::Vec2Array*>(g->getTexCoordArray(0)); }

// The tolerance allows for float rounding, about 1e-6 at a radius of 10. Texture coordinates lie
// near 1 or below and can be held to a tighter one.
void expectVec(const osg::Vec3& got, double x, double y, double z) {
  EXPECT_NEAR(got.x(), x, 1e-5);
  EXPECT_NEAR(got.y(), y, 1e-5);
  EXPECT_NEAR(got.z(), z, 1e-5);
}
void expectUv(const osg::Vec2& got, double s, double t) {
  EXPECT_NEAR(got.x(), s, 1e-6);
  EXPECT_NEAR(got.y(), t, 1e-6);
}

TEST(RouteCylinder, ThirtySixFacetsOfTheMarker) {
  osg::ref_ptr<osg::Geode> geode = MRV::buildCylinderGeode(36, 10, 20, false, true);
  EXPECT_EQ(geode->getName(), "Cylinder [36 x 10.00 x 20.00]");
  ASSERT_EQ(geode->getNumDrawables(), 3u);
  osg::Geometry* side = geometryOf(geode.get(), 0);
  osg::Geometry* top = geometryOf(geode.get(), 1);
  osg::Geometry* bottom = geometryOf(geode.get(), 2);
  // 36 segments make 37 columns of two vertices, 74 in all; a cap has the centre and 37 rim
  // points, 38 in all.
  ASSERT_EQ(vertices(side).size(), 74u);
  ASSERT_EQ(vertices(top).size(), 38u);
  ASSERT_EQ(vertices(bottom).size(), 38u);
  EXPECT_EQ(side->getPrimitiveSet(0)->getMode(), GLenum(GL_TRIANGLE_STRIP));
  EXPECT_EQ(top->getPrimitiveSet(0)->getMode(), GLenum(GL_TRIANGLE_FAN));

  // k = 0: a = 180 degrees, rim (-10, 0); facet normal at 175 degrees.
  const double c175 = std::cos(175 * M_PI / 180), s175 = std::sin(175 * M_PI / 180);
  // Column k has its top vertex at index 2k and its bottom one at 2k + 1: indices 18 and 19 belong
  // to column 9, and 72 and 73 to column 36.
  expectVec(vertices(side)[0], -10, 0, 10);
  expectVec(vertices(side)[1], -10, 0, -10);
  expectVec(normals(side)[0], c175, s175, 0);
  expectUv(uvs(side)[0], 0.5 - 0.34920636, 0.5);
  // k = 9: a = 270 degrees, rim (0, -10); normal at 265 degrees.
  expectVec(vertices(side)[18], 0, -10, 10);
  expectVec(normals(side)[19], std::cos(265 * M_PI / 180), std::sin(265 * M_PI / 180), 0);
  expectUv(uvs(side)[18], 0.5, 0.5 - 0.34920636);
  // k = 36 repeats k = 0.
  expectVec(vertices(side)[72], -10, 0, 10);
  expectVec(normals(side)[73], c175, s175, 0);

  expectVec(vertices(top)[0], 0, 0, 10);
  expectUv(uvs(top)[0], 0.5, 0.5);
  // Index 0 of a cap is its centre, so rim point k sits at index k + 1.
  expectVec(vertices(top)[1], -10, 0, 10);
  expectUv(uvs(top)[1], 0.5 - 0.47619048, 0.5);
  expectVec(normals(top)[5], 0, 0, 1);
  // The bottom fan runs the other way: k = 36, then 35 (a = 170 degrees).
  expectVec(vertices(bottom)[0], 0, 0, -10);
  expectVec(vertices(bottom)[1], -10, 0, -10);
  expectVec(vertices(bottom)[2], 10 * std::cos(170 * M_PI / 180), 10 * std::sin(170 * M_PI / 180), -10);
  expectVec(normals(bottom)[2], 0, 0, -1);

  const osg::Vec4Array& colours = *static_cast<osg::Vec4Array*>(side->getColorArray());
  EXPECT_EQ(colours[7], osg::Vec4(1, 1, 1, 1));
}

TEST(RouteCylinder, WrappedSideTextureAndSmoothNormals) {
  osg::ref_ptr<osg::Geode> geode = MRV::buildCylinderGeode(4, 1, 2, true, false);
  osg::Geometry* side = geometryOf(geode.get(), 0);
  // k = 1: a = 270 degrees, normal along the rim.
  expectVec(normals(side)[2], 0, -1, 0);
  expectUv(uvs(side)[2], 1, 0.25);
  expectUv(uvs(side)[3], 0, 0.25);
  // Index 2 is rim point 1 at 270 degrees. The wrapped look uses the full radius 0.5, so its t is
  // 0.5 - 0.5 = 0, the very edge of the texture.
  expectUv(uvs(geometryOf(geode.get(), 1))[2], 0.5, 0.0);
}

TEST(RouteCylinder, TwoSegmentsOrFewerMakeTheDoubleSidedBand) {
  // 0 is included because it would divide by zero if it reached the cylinder code. Both flags are
  // true and must have no effect on the band.
  for (unsigned segments : {0u, 1u, 2u}) {
    osg::ref_ptr<osg::Geode> geode = MRV::buildCylinderGeode(segments, 3, 4, true, true);
    ASSERT_EQ(geode->getNumDrawables(), 1u);
    osg::Geometry* band = geometryOf(geode.get(), 0);
    const double expectedVertices[8][3] = {{-3, 0, 2}, {-3, 0, -2}, {3, 0, 2}, {3, 0, -2},
                                           {-3, 0, -2}, {-3, 0, 2}, {3, 0, -2}, {3, 0, 2}};
    const double expectedUvs[8][2] = {{1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
    ASSERT_EQ(vertices(band).size(), 8u);
    for (int i = 0; i < 8; ++i) {
      expectVec(vertices(band)[i], expectedVertices[i][0], expectedVertices[i][1], expectedVertices[i][2]);
      expectVec(normals(band)[i], 0, -1, 0);
      expectUv(uvs(band)[i], expectedUvs[i][0], expectedUvs[i][1]);
    }
    ASSERT_EQ(band->getNumPrimitiveSets(), 2u);
    auto* second = dynamic_cast<osg::DrawArrays*>(band->getPrimitiveSet(1));
    ASSERT_NE(second, nullptr);
    // The second strip must start at vertex 4, where the reversed corners begin; starting at 0
    // would draw the first face twice and leave the other side open.
    EXPECT_EQ(second->getFirst(), 4);
    EXPECT_EQ(second->getCount(), 4);
  }
}

}  // namespace
