/*
 * Checks the map node as a whole: its ellipsoid, terrain tree, shader program and lighting state,
 * the search for it through a graph, and the surface a ray meets. The tests call sync() by hand
 * after a layer change, as no viewer runs an update traversal here. Layers point at a path that
 * does not exist, so the checks look at structure, counts and geometry, not at pictures.
 */
#include <gtest/gtest.h>

#include <osg/PagedLOD>

#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "globe/map_node.h"
#include "globe/wgs84.h"

namespace {

// The descriptor cannot be read, yet the layer is still built and counts as one in the map, which
// is all the revision test needs.
osg::ref_ptr<globe::ImageLayer> someLayer() {
  globe::TmsOptions options;
  options.url = "/nonexistent/tms.xml";
  return new globe::ImageLayer("some", options);
}

TEST(MapNode, CoordinateSystemTerrainAndProgram) {
  globe::MapNodeOptions options;
  // Differs from the default 0xFF0000, so the node mask check below shows that the option reached
  // the tiles.
  options.terrain.secondaryTraversalMask = 0x440000;
  osg::ref_ptr<globe::MapNode> node = new globe::MapNode(new globe::Map, options);
  ASSERT_NE(node->getEllipsoidModel(), nullptr);
  EXPECT_DOUBLE_EQ(node->getEllipsoidModel()->getRadiusEquator(), 6378137.0);
  // The polar radius is a (1 - f), with a = 6378137 and f = 1 / 298.257223563.
  EXPECT_NEAR(node->getEllipsoidModel()->getRadiusPolar(), 6356752.314245179, 1e-6);
  EXPECT_TRUE(node->isGeocentric());
  EXPECT_EQ(node->getMapSRS(), globe::SpatialReference::wgs84());
  ASSERT_NE(node->getTerrain(), nullptr);
  EXPECT_EQ(node->getChild(0), node->getTerrain());
  EXPECT_EQ(node->getTerrain()->getMap(), node->getMap());
  // The two level-0 tiles exist from the start.
  osg::Group* roots = node->getTerrain()->getChild(0)->asGroup();
  ASSERT_NE(roots, nullptr);
  ASSERT_EQ(roots->getNumChildren(), 2u);
  for (unsigned i = 0; i < 2; ++i) {
    ASSERT_NE(dynamic_cast<osg::PagedLOD*>(roots->getChild(i)), nullptr);
    EXPECT_EQ(roots->getChild(i)->getNodeMask(), 0x440000u);
  }
  ASSERT_NE(node->getShaderComposer(), nullptr);
  EXPECT_EQ(node->getStateSet()->getAttribute(osg::StateAttribute::PROGRAM), node->getShaderComposer()->getProgram());
}

TEST(MapNode, LightingOptionSetsModeAndUniform) {
  for (bool on : {true, false}) {
    globe::MapNodeOptions options;
    options.enableLighting = on;
    osg::ref_ptr<globe::MapNode> node = new globe::MapNode(nullptr, options);
    ASSERT_NE(node->getMap(), nullptr);
    EXPECT_EQ(node->getStateSet()->getMode(GL_LIGHTING), on ? osg::StateAttribute::ON : osg::StateAttribute::OFF);
    // Starts at the wrong value, so a get() that writes nothing fails the check.
    bool value = !on;
    ASSERT_NE(node->getStateSet()->getUniform("oe_mode_GL_LIGHTING"), nullptr);
    node->getStateSet()->getUniform("oe_mode_GL_LIGHTING")->get(value);
    EXPECT_EQ(value, on);
  }
}

TEST(MapNode, FoundFromAboveFromItselfAndFromBelow) {
  osg::ref_ptr<globe::MapNode> node = new globe::MapNode;
  osg::ref_ptr<osg::Group> root = new osg::Group, middle = new osg::Group, other = new osg::Group;
  root->addChild(other.get());
  root->addChild(middle.get());
  middle->addChild(node.get());
  middle->setNodeMask(0);  // masks do not hide it
  EXPECT_EQ(globe::findMapNode(root.get()), node.get());
  EXPECT_EQ(globe::findMapNode(node.get()), node.get());
  // The terrain has no map node below it, so this one is found by climbing to its parent.
  EXPECT_EQ(globe::findMapNode(node->getTerrain()), node.get());
  // The climb ends at root, which is no map node; the branch under middle is not searched.
  EXPECT_EQ(globe::findMapNode(other.get()), nullptr);
  EXPECT_EQ(globe::findMapNode(nullptr), nullptr);
}

TEST(MapNode, TerrainFollowsTheMapRevision) {
  osg::ref_ptr<globe::MapNode> node = new globe::MapNode;
  globe::Terrain* terrain = node->getTerrain();
  osg::ref_ptr<const osg::Node> before = terrain->getChild(0);  // kept, so no new tree reuses its address
  terrain->sync();
  EXPECT_EQ(terrain->getChild(0), before.get());  // nothing changed, nothing rebuilt
  osg::ref_ptr<globe::ImageLayer> layer = someLayer();
  ASSERT_EQ(node->getMap()->addImageLayer(layer.get()), 0);
  // The map's reference keeps this layer alive once the temporary is gone. The two additions raise
  // the revision by two, and the one sync() below takes in both.
  ASSERT_EQ(node->getMap()->addImageLayer(someLayer().get()), 0);
  terrain->sync();
  EXPECT_EQ(terrain->getBuiltRevision(), node->getMap()->getRevision());
  EXPECT_EQ(terrain->getNumChildren(), 1u);
  EXPECT_NE(terrain->getChild(0), before.get());
  EXPECT_EQ(node->getShaderComposer()->getImageLayerCount(), 2);
  node->getMap()->removeImageLayer(layer.get());
  terrain->sync();
  EXPECT_EQ(node->getShaderComposer()->getImageLayerCount(), 1);
}

TEST(MapNode, CopyHasATerrainOfItsOwn) {
  osg::ref_ptr<globe::MapNode> node = new globe::MapNode;
  // clone() runs the copy constructor, which passes on the map but calls init() again for a new
  // state set and terrain.
  osg::ref_ptr<globe::MapNode> copy = static_cast<globe::MapNode*>(node->clone(osg::CopyOp::SHALLOW_COPY));
  EXPECT_EQ(copy->getMap(), node->getMap());
  ASSERT_NE(copy->getTerrain(), nullptr);
  EXPECT_NE(copy->getTerrain(), node->getTerrain());
  EXPECT_NE(copy->getStateSet(), node->getStateSet());
  EXPECT_EQ(copy->getNumChildren(), 1u);
  // A terrain made without a map builds no tiles.
  osg::ref_ptr<globe::Terrain> empty = new globe::Terrain;
  empty->sync();
  EXPECT_EQ(empty->getNumChildren(), 0u);
}

}  // namespace

namespace {

// A ray from far above a point down to the earth's centre meets the terrain
// close to the ellipsoid, whether or not finer tiles are loaded there.
TEST(MapNode, RaysHitTheTerrainWhereOnlyCoarseTilesExist) {
  osg::ref_ptr<globe::MapNode> node = new globe::MapNode;
  // An ordinary place, one near the date line, one near a pole, and 0,0, where the two level-0
  // tiles meet.
  struct Case {
    double lon, lat;
  } cases[] = {{10, 20}, {-179.5, -45}, {90, 89.5}, {0, 0}};
  for (const Case& c : cases) {
    const osg::Vec3d top = globe::geodeticToGeocentric(c.lon, c.lat, 1.0e7);
    osg::ref_ptr<osgUtil::LineSegmentIntersector> ray = new osgUtil::LineSegmentIntersector(top, osg::Vec3d());
    osgUtil::IntersectionVisitor visitor(ray.get());
    node->accept(visitor);
    ASSERT_TRUE(ray->containsIntersections()) << c.lon << "," << c.lat;
    const osg::Vec3d hit = globe::geocentricToGeodetic(ray->getFirstIntersection().getWorldIntersectPoint());
    // Level-0 cells are 2.8 degrees square: the middle of one lies up to
    // R (1 - cos(1.4 * sqrt(2) degrees)) = 3.8 km below the ellipsoid.
    EXPECT_NEAR(hit.z(), 0.0, 3900.0) << c.lon << "," << c.lat;
    // Flat cells with their corners on a convex ellipsoid sag inwards and cannot rise above it;
    // the metre allows for rounding.
    EXPECT_LE(hit.z(), 1.0) << c.lon << "," << c.lat;
  }
}

}  // namespace
