// The object base: placement, the operations every object shares, selection,
// path conversion and the cull callbacks over real cull traversals.
#include "scene/object.h"

#include "scene/object_callbacks.h"
#include "scene/object_factories.h"
#include "scene/testkit/globe_test_host.h"
#include "scene/testkit/object_fixtures.h"

#include <gtest/gtest.h>
#include <osg/AlphaFunc>
#include <osg/FrameStamp>
#include <osgUtil/UpdateVisitor>

#include <cmath>
#include <memory>

namespace {

using testkit::GlobeTestHost;

const double DEG = M_PI / 180.0;

// The three axes are unit vectors in earth-centred coordinates, so an offset in metres is a plain
// weighted sum of them.
struct Enu {
  osg::Vec3d origin, east, north, up;
};

// The east-north-up frame of a point at height 0 on WGS84, from the
// ellipsoid's closed formulas.
Enu wgs84Enu(double latitudeDeg, double longitudeDeg) {
  // Worked out here and not taken from the host's ellipsoid, so that the placement is checked
  // against an independent result.
  const double a = 6378137.0;
  const double f = 1.0 / 298.257223563;
  const double e2 = f * (2.0 - f);
  const double phi = latitudeDeg * DEG, lambda = longitudeDeg * DEG;
  // The length of the surface normal from the point to the polar axis. It equals a on the equator
  // and grows towards the poles; the factor 1 - e2 below shortens the z part to allow for the
  // flattening. Latitude 0, longitude 0 gives the origin (6378137, 0, 0).
  const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
  Enu enu;
  enu.origin = osg::Vec3d(n * std::cos(phi) * std::cos(lambda), n * std::cos(phi) * std::sin(lambda),
                          n * (1.0 - e2) * std::sin(phi));
  enu.east = osg::Vec3d(-std::sin(lambda), std::cos(lambda), 0);
  enu.north = osg::Vec3d(-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi));
  enu.up = osg::Vec3d(std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi));
  return enu;
}

// Null when the root is some other kind of node. The transform still belongs to the object, so the
// pointer must not be used after the object is gone.
osg::MatrixTransform* rootTransform(MRV::Object* object) {
  return dynamic_cast<osg::MatrixTransform*>(object->getRootNode());
}

struct PlacementCase {
  // The turns are in degrees, and local is a point in the object's own axes before scaling.
  double rx, ry, rz;
  osg::Vec3d local;
  // Expected offset from the surface point in (east, north, up) metres.
  double e, n, u;
};

TEST(ObjectPlacement, LandsWhereTheEastNorthUpFrameSays) {
  GlobeTestHost host;
  // Latitude 45, longitude 10, 1,000 m up, scale 2.
  const PlacementCase cases[] = {
      {0, 0, 90, {1, 0, 0}, 0, 2, 1000},     // x turns to north
      {0, 0, 90, {0, 1, 0}, -2, 0, 1000},    // y turns to west
      {0, 0, 90, {0, 0, 1}, 0, 0, 1002},     // up stays up
      {0, 0, 0, {1, 0, 0}, 2, 0, 1000},      // unturned x is east
      {90, 0, 0, {0, 1, 0}, 0, 0, 1002},     // a turn about x lifts y to up
      {0, 90, 0, {1, 0, 0}, 0, 0, 998},      // a turn about y sinks x
  };
  // Traced for the first row: (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to
  // (0, 2, 0), which is 2 m north, and raised by the altitude of 1,000 m.
  const Enu enu = wgs84Enu(45, 10);
  for (const PlacementCase& c : cases) {
    std::unique_ptr<MRV::Image> object(createImage(&host, u""));
    ASSERT_TRUE(object);
    object->setLatitude(45);
    object->setLongitude(10);
    object->setAltitude(1000);
    object->setRotationX(c.rx);
    object->setRotationY(c.ry);
    object->setRotationZ(c.rz);
    object->setScale(2);
    // The setters leave the matrix alone; update is what turns the stored values into a placement,
    // so it has to run before the matrix is read.
    object->update();
    // OSG multiplies row vectors from the left, so the point stands before the matrix.
    const osg::Vec3d world = c.local * rootTransform(object.get())->getMatrix();
    const osg::Vec3d expected = enu.origin + enu.east * c.e + enu.north * c.n + enu.up * c.u;
    // One millimetre is strict for coordinates of more than six million metres, yet far above the
    // rounding of doubles at that size.
    EXPECT_NEAR((world - expected).length(), 0.0, 1e-3)
        << "rotation " << c.rx << " " << c.ry << " " << c.rz << " point " << c.local.x() << " " << c.local.y()
        << " " << c.local.z();
    // A finished placement clears the flag, which is what lets later updates do nothing.
    EXPECT_FALSE(object->isBoundingBoxDirty());
  }
}

TEST(ObjectPlacement, ScreenFixedObjectsSitAtWindowPixels) {
  std::unique_ptr<MRV::Image> object(createImage(nullptr, u""));
  ASSERT_TRUE(object);
  object->setLongitude(120);
  object->setLatitude(80);
  object->setAltitude(-2500);
  object->setRotationZ(90);
  object->setScale(3);
  object->update();
  // On the screen, longitude is x, latitude is y and altitude is the depth. The point (1, 0, 0) is
  // scaled to 3, turned by 90 degrees to (0, 3, 0) and moved to (120, 83, -2500).
  const osg::Vec3d p = osg::Vec3d(1, 0, 0) * rootTransform(object.get())->getMatrix();
  EXPECT_NEAR(p.x(), 120, 1e-9);
  EXPECT_NEAR(p.y(), 83, 1e-9);
  EXPECT_NEAR(p.z(), -2500, 1e-9);
  // The position is kept in pixels and must not pass through a conversion to radians. The rotation
  // does pass through one, hence its small tolerance.
  EXPECT_DOUBLE_EQ(object->getLongitude(), 120);
  EXPECT_NEAR(object->getRotationZ(), 90, 1e-12);
}

TEST(ObjectPlacement, WaitsUntilTheBoundsAreOutOfDate) {
  GlobeTestHost host;
  std::unique_ptr<MRV::Image> object(createImage(&host, u""));
  object->setLatitude(10);
  object->update();
  const osg::Matrixd placed = rootTransform(object.get())->getMatrix();
  // The identity serves as a marker: if update rebuilt the matrix although nothing had changed,
  // the marker would be gone.
  rootTransform(object.get())->setMatrix(osg::Matrixd::identity());
  object->update();  // nothing moved: the matrix is left alone
  EXPECT_EQ(rootTransform(object.get())->getMatrix(), osg::Matrixd::identity());
  host.terrainRevision = 3;  // new terrain tiles make objects look again
  // No setter has run since the last placement, so the changed terrain revision is the only reason
  // for the next update to place the object again.
  object->checkRevision(nullptr);
  object->update();
  EXPECT_EQ(rootTransform(object.get())->getMatrix(), placed);
}

TEST(ObjectState, ColourIsClampedAndAlphaKeepsIt) {
  std::unique_ptr<MRV::Text> object(createText(nullptr));
  // Colour components are limited to -1 to 1 and alpha to 0 to 1, so -3 becomes -1 and 7 becomes
  // 1. Negative colours are legal values here, while a negative alpha ends at 0.
  object->setColor(2, -3, 0.5, 7);
  EXPECT_DOUBLE_EQ(object->getRed(), 1);
  EXPECT_DOUBLE_EQ(object->getGreen(), -1);
  EXPECT_DOUBLE_EQ(object->getBlue(), 0.5);
  EXPECT_DOUBLE_EQ(object->getAlpha(), 1);
  // Alpha is changed on its own afterwards, and the clamped colour has to survive that.
  object->setAlpha(0.3);
  EXPECT_DOUBLE_EQ(object->getRed(), 1);
  EXPECT_DOUBLE_EQ(object->getGreen(), -1);
  EXPECT_DOUBLE_EQ(object->getBlue(), 0.5);
  EXPECT_DOUBLE_EQ(object->getAlpha(), 0.3);
  object->setAlpha(-1);
  EXPECT_DOUBLE_EQ(object->getAlpha(), 0);
}

TEST(ObjectState, AnglesAreDegreesOutsideAndRadiansInside) {
  GlobeTestHost host;
  std::unique_ptr<MRV::Image> globe(createImage(&host, u""));
  std::unique_ptr<MRV::Image> screen(createImage(nullptr, u""));
  // Rotation is converted for both kinds of object, unlike the position, which is an angle on the
  // globe only.
  for (MRV::Object* object : {static_cast<MRV::Object*>(globe.get()), static_cast<MRV::Object*>(screen.get())}) {
    object->setRotationZ(90);
    EXPECT_NEAR(object->getRotationZ(), 90, 1e-12);
  }
  // A western longitude comes back as -170 and is not wrapped to 190.
  globe->setLongitude(-170);
  globe->setLatitude(45);
  EXPECT_NEAR(globe->getLongitude(), -170, 1e-12);
  EXPECT_NEAR(globe->getLatitude(), 45, 1e-12);
  // Under auto-rotation the facing transform reads the stored radians.
  globe->setRotationX(0);
  globe->setRotationY(0);
  globe->setRotationZ(M_PI / 2 / DEG);  // the setter stores pi / 2
  EXPECT_NEAR(globe->getRotationZ(), M_PI / 2 / DEG, 1e-9);
}

TEST(ObjectState, NodeMaskBitsAfterCreation) {
  GlobeTestHost host;
  struct Case {
    MRV::Object* object;
    std::uint32_t cast, receive;
  };
  std::unique_ptr<MRV::Image> picture(createImage(&host, u""));
  std::unique_ptr<MRV::Text> text(createText(&host));
  // The shadow bits differ by kind. A picture starts with 0x2 | 0x4 | 0x400 | 0x40000 = 0x40406
  // and a text with 0x80806.
  const Case cases[] = {{picture.get(), 0x400, 0x40000}, {text.get(), 0x800, 0x80000}};
  for (const Case& c : cases) {
    const std::uint32_t mask = c.object->getRootNode()->getNodeMask();
    EXPECT_EQ(mask, 0x2u | 0x4u | c.cast | c.receive);
    c.object->setReceivesShadow(false);
    // Turning receiving off does not just clear the receive bit, it sets 0x40 in its place:
    // 0x40406 becomes 0x446 for the picture. Turning it on again must undo both changes and give
    // the first mask back exactly.
    EXPECT_EQ(c.object->getRootNode()->getNodeMask(), 0x2u | 0x4u | c.cast | 0x40u);
    EXPECT_FALSE(c.object->getReceivesShadow());
    c.object->setReceivesShadow(true);
    EXPECT_EQ(c.object->getRootNode()->getNodeMask(), mask);
    // From here on only the getters are compared, so the order of these three calls does not
    // matter to the checks.
    c.object->setCastsShadow(false);
    EXPECT_FALSE(c.object->getCastsShadow());
    c.object->setPickable(false);
    EXPECT_FALSE(c.object->isPickable());
    c.object->setVisible(false);
    EXPECT_FALSE(c.object->isVisible());
  }
}

TEST(ObjectState, AlphaThresholdDepthTestAndAutoRotate) {
  GlobeTestHost host;
  std::unique_ptr<MRV::Image> globe(createImage(&host, u""));
  std::unique_ptr<MRV::Image> screen(createImage(nullptr, u""));
  EXPECT_FLOAT_EQ(globe->getAlphaThreshold(), 0);
  globe->setAlphaThreshold(0.25f);
  EXPECT_FLOAT_EQ(globe->getAlphaThreshold(), 0.25f);

  EXPECT_TRUE(globe->getDepthTest());
  // Placing the object first clears the dirty flag, so the flag seen below can only come from
  // setDepthTest.
  globe->update();
  globe->setDepthTest(false);
  EXPECT_FALSE(globe->getDepthTest());
  EXPECT_TRUE(globe->isBoundingBoxDirty());
  EXPECT_FALSE(screen->getDepthTest());  // screen-fixed objects report false
  screen->setDepthTest(false);
  // The getter reports false for a screen-fixed object, yet its state set keeps the depth test
  // enabled even after a request to turn it off. The mode value may carry further flags such as
  // override, so the ON bit is masked out before comparing.
  EXPECT_EQ(screen->getRootNode()->getStateSet()->getMode(GL_DEPTH_TEST) & osg::StateAttribute::ON,
            osg::StateAttribute::ON);

  EXPECT_FALSE(globe->getAutoRotate());
  globe->setAutoRotate(true);
  EXPECT_TRUE(globe->getAutoRotate());
  screen->setAutoRotate(true);  // no facing transform on screen: nothing
  EXPECT_FALSE(screen->getAutoRotate());
}

TEST(ObjectState, CallbacksAndUserDataLeadBackToTheObject) {
  GlobeTestHost host;
  std::unique_ptr<MRV::Image> globe(createImage(&host, u""));
  std::unique_ptr<MRV::Image> screen(createImage(nullptr, u""));
  EXPECT_EQ(MRV::objectOfNode(globe->getRootNode()), globe.get());
  EXPECT_TRUE(dynamic_cast<MRV::ObjectClusterCullingCallback*>(globe->getRootNode()->getCullCallback()));
  // With culling active, OSG could reject the node by its bounding sphere before the cull callback
  // is asked, and the callback would then neither test nor mark the object.
  EXPECT_FALSE(globe->getRootNode()->isCullingActive());
  EXPECT_TRUE(dynamic_cast<MRV::StaticObjectVisibleCullingCallback*>(screen->getRootNode()->getCullCallback()));
  EXPECT_TRUE(dynamic_cast<MRV::AutoRotateMatrixTransform*>(globe->getRootNode()));
  EXPECT_FALSE(dynamic_cast<MRV::AutoRotateMatrixTransform*>(screen->getRootNode()));
}

TEST(ObjectUpdate, RunsOncePerFrameStartingAtFrameZero) {
  GlobeTestHost host;
  std::unique_ptr<MRV::Image> object(createImage(&host, u""));
  object->setLatitude(30);
  osg::ref_ptr<osg::FrameStamp> stamp = new osg::FrameStamp;
  osgUtil::UpdateVisitor visitor;
  // The update callback gets its frame number from this stamp through the visitor, so the test
  // moves time forward by changing the stamp.
  visitor.setFrameStamp(stamp.get());
  stamp->setFrameNumber(0);
  object->getRootNode()->accept(visitor);
  EXPECT_FALSE(object->isBoundingBoxDirty()) << "frame 0 must place the object";
  // The setter marks the object dirty again. Since the frame number is unchanged, the callback
  // must leave the flag standing until the next frame.
  object->setLatitude(31);
  object->getRootNode()->accept(visitor);  // the same frame again: no second update
  EXPECT_TRUE(object->isBoundingBoxDirty());
  stamp->setFrameNumber(1);
  object->getRootNode()->accept(visitor);
  EXPECT_FALSE(object->isBoundingBoxDirty());
}

TEST(ObjectSelection, SelectAndHoverFollowTheViewRules) {
  std::unique_ptr<MRV::Text> a(createText(nullptr));
  std::unique_ptr<MRV::Text> b(createText(nullptr));
  MRV::ObjectSelection selection;
  MRV::selectObject(selection, a.get());
  // Selecting the same object twice must not toggle it off or change its state.
  MRV::selectObject(selection, a.get());
  EXPECT_EQ(a->getHighlightState(), 1);
  MRV::hoverObject(selection, a.get());
  // State 2 covers state 1 while the pointer is over the object; the selection itself is
  // remembered and shows again when the hover ends.
  EXPECT_EQ(a->getHighlightState(), 2);
  MRV::hoverObject(selection, nullptr);
  EXPECT_EQ(a->getHighlightState(), 1);  // back to selected
  MRV::hoverObject(selection, b.get());
  EXPECT_EQ(b->getHighlightState(), 2);
  MRV::selectObject(selection, b.get());  // the hovered object becomes the selection
  // The old selection falls back to 0. The new one goes from 2 to 1, although it stays recorded as
  // the hovered object.
  EXPECT_EQ(a->getHighlightState(), 0);
  EXPECT_EQ(b->getHighlightState(), 1);
  EXPECT_EQ(selection.hoveredObject, b.get());
  // The hover moves from b to a; b is still selected at this point and loses its highlight only
  // when a takes over the selection.
  MRV::hoverObject(selection, a.get());
  MRV::selectObject(selection, a.get());  // the old selection was not hovered: pointer kept
  EXPECT_EQ(b->getHighlightState(), 0);
  EXPECT_EQ(selection.hoveredObject, a.get());
  MRV::selectObject(selection, nullptr);  // selected and hovered: both let go
  EXPECT_EQ(a->getHighlightState(), 0);
  EXPECT_EQ(selection.hoveredObject, nullptr);
  EXPECT_EQ(selection.selectedObject, nullptr);
}

TEST(ObjectPaths, ToAnsiStringConvertsToUtf8AndRefusesLongPaths) {
  struct Case {
    std::u16string in;
    std::string out;
  };
  // The limit is counted in bytes of the UTF-8 result, not in characters: 259 bytes pass and 260
  // yield an empty string. The cases in between show one letter growing to two bytes (u00fc to C3
  // BC) and two ideographs growing to six.
  const std::u16string longAscii(259, u'a');
  const std::u16string tooLong(260, u'a');
  // 258 ASCII bytes and a two-byte letter make 260 bytes: refused, not cut.
  const std::u16string umlautAtEnd = std::u16string(258, u'a') + u"\u00fc";
  const Case cases[] = {
      {u"", ""},
      {u"models/car.osgt", "models/car.osgt"},
      {u"M\u00fcnchen/K\u00f6ln.png", "M\xc3\xbc" "nchen/K\xc3\xb6" "ln.png"},
      {u"\u6771\u4eac", "\xe6\x9d\xb1\xe4\xba\xac"},
      {longAscii, std::string(259, 'a')},
      {tooLong, ""},
      {umlautAtEnd, ""},
  };
  // The input length is printed on failure because the long cases could hardly be told apart by
  // their text.
  for (const Case& c : cases) EXPECT_EQ(toAnsiString(c.in), c.out) << c.in.size();
}

TEST(ObjectFactories, AnUnreadableModelGivesNull) {
  objectFilePath = u"/nonexistent/model.osgt";
  // A failed factory has already deleted the half-built object, so there is nothing to free here.
  EXPECT_EQ(createObject3D(nullptr), nullptr);
  objectFilePath = u"";
  EXPECT_EQ(createObject3D(nullptr), nullptr);
  objectFilePath = std::u16string(300, u'x');  // refused by the path conversion
  EXPECT_EQ(createObject3D(nullptr), nullptr);
}

// A globe with one model at (latitude, longitude), seen from 10,000 km over
// (0, 0).
class ObjectCulling : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testkit::makeTempFolder();
    // A half side of 50,000 m makes the model 100 km wide, large enough to be a plain target from
    // 10,000 km yet small against the globe.
    model_ = testkit::writeModel(folder_, "square.osgt", testkit::colouredSquare(50000, osg::Vec4(1, 1, 1, 1)));
    ASSERT_FALSE(model_.empty());
    scene_ = new osg::Group;
  }

  MRV::Object3D* addModel(double latitude, double longitude) {
    // The path is a global that other tests overwrite, so it is set again for each model.
    objectFilePath = std::u16string(model_.begin(), model_.end());
    MRV::Object3D* object = createObject3D(&host_);
    EXPECT_TRUE(object);
    object->setLatitude(latitude);
    object->setLongitude(longitude);
    // No update traversal runs in these tests. Without this call the cull would meet a model that
    // has not been placed yet.
    object->update();
    scene_->addChild(object->getRootNode());
    // The fixture keeps ownership. The returned pointer stays good until the test ends, even when
    // the node is taken out of the scene.
    objects_.emplace_back(object);
    return object;
  }

  // The mask is the traversal mask: a node is entered only if its own mask shares a bit with it.
  // The result is the count of what the traversal would draw.
  int cull(osg::Node::NodeMask mask = 0xFFFFFFFFu) { return testkit::cullAndCount(scene_.get(), host_.getMainView(), mask); }

  GlobeTestHost host_;
  std::string folder_, model_;
  osg::ref_ptr<osg::Group> scene_;
  // Declared last and so destroyed first, while the host and the scene that the objects refer to
  // still exist.
  std::vector<std::unique_ptr<MRV::Object3D>> objects_;
};

// The horizon angle follows from the globe's radius and the eye's distance to its centre:
// acos(6,378 / 16,378) is about 67 degrees. The cases keep well clear of it, with 50 degrees drawn
// and 80 degrees hidden.
TEST_F(ObjectCulling, AnObjectBehindTheHorizonIsNotDrawn) {
  struct Case {
    double latitude, longitude;
    bool drawn;
  };
  // From 10,000 km the horizon lies about 67 degrees from the point below.
  const Case cases[] = {{0, 0, true}, {0, 50, true}, {40, 0, true}, {0, 90, false}, {0, 180, false}, {-80, 0, false}};
  for (const Case& c : cases) {
    // Models of earlier cases live on in the fixture but leave the scene, so the count concerns
    // the current one alone.
    scene_->removeChildren(0, scene_->getNumChildren());
    MRV::Object3D* object = addModel(c.latitude, c.longitude);
    EXPECT_EQ(cull(), c.drawn ? 1 : 0) << c.latitude << " " << c.longitude;
    // The cull callback also records its verdict on the object, which has to agree with what was
    // drawn.
    EXPECT_EQ(object->isInView(), c.drawn) << c.latitude << " " << c.longitude;
  }
}

TEST_F(ObjectCulling, ObjectsThatCastNoShadowAreAlwaysDrawnWhileVisible) {
  // Placed on the far side on purpose: a shadow caster there is rejected by the horizon test, so
  // being drawn shows that the test is skipped.
  MRV::Object3D* behind = addModel(0, 180);
  behind->setCastsShadow(false);
  EXPECT_EQ(cull(), 1);
  behind->setVisible(false);
  EXPECT_EQ(cull(), 0);
}

// The order of the three culls is the point. The main pass sets bit 0x80 on what it draws, a
// traversal with mask 0x80 then enters those nodes alone, and the callback clears the bit as it
// goes. A second caster pass therefore finds nothing until a main pass has marked objects again.
TEST_F(ObjectCulling, TheMainPassMarksWhatTheCasterPassDraws) {
  MRV::Object3D* front = addModel(0, 0);
  MRV::Object3D* behind = addModel(0, 180);
  EXPECT_EQ(cull(), 1);  // main pass: the front model only
  EXPECT_TRUE(front->getRootNode()->getNodeMask() & 0x80u);
  EXPECT_FALSE(behind->getRootNode()->getNodeMask() & 0x80u);
  EXPECT_EQ(cull(0x80), 1);  // the caster pass: what the main pass drew
  EXPECT_FALSE(front->getRootNode()->getNodeMask() & 0x80u);
  EXPECT_EQ(cull(0x80), 0);  // the mark is used up
}

TEST_F(ObjectCulling, AnObjectOutsideTheMainFrustumIsNotMarked) {
  // In front of the globe but far outside a one-degree view.
  host_.getMainCamera()->setProjectionMatrixAsPerspective(1.0, 1.0, 1.0e5, 1.0e8);
  // At 30 degrees the model is well inside the horizon, so only the frustum test can reject it. It
  // lies 6,378 x sin(30) = 3,189 km to the side, while half of a one-degree view at 10,000 km
  // reaches only about 87 km.
  MRV::Object3D* aside = addModel(0, 30);
  EXPECT_EQ(cull(), 0);
  EXPECT_FALSE(aside->getRootNode()->getNodeMask() & 0x80u);
  // An object rejected by the main view must not reach the caster pass either, as it was never
  // marked.
  EXPECT_EQ(cull(0x80), 0);
}

TEST(ObjectAutoRotate, AFacingPictureTurnsToTheEye) {
  GlobeTestHost host;
  // The eye is aimed one degree away from the picture in both directions, so the picture has to be
  // turned and cannot pass by lying straight below.
  host.aim(20, 40, 2.0e6);
  std::unique_ptr<MRV::Image> picture(createImage(&host, u""));
  picture->setLatitude(21);
  picture->setLongitude(41);
  picture->setScale(5);
  picture->setAutoRotate(true);
  picture->update();
  // Taken before the cull, because the facing turn is written into this same matrix during the
  // cull traversal. The last check compares against it to show that only the rotation changed.
  const osg::Vec3d position = rootTransform(picture.get())->getMatrix().getTrans();
  EXPECT_EQ(testkit::cullAndCount(picture->getRootNode(), host.getMainView(), 0xFFFFFFFFu), 1);
  // In eye space the picture's plane faces the eye: its normal is +Z and its
  // x and y axes are the screen's, at the scale given.
  const osg::Matrixd toEye = rootTransform(picture.get())->getMatrix() * host.getMainCamera()->getViewMatrix();
  const osg::Vec3d x = osg::Matrixd::transform3x3(osg::Vec3d(1, 0, 0), toEye);
  const osg::Vec3d y = osg::Matrixd::transform3x3(osg::Vec3d(0, 1, 0), toEye);
  const osg::Vec3d z = osg::Matrixd::transform3x3(osg::Vec3d(0, 0, 1), toEye);
  // Each axis has length 5, the scale, so the turn must keep the scaling as well as line up with
  // the screen.
  EXPECT_NEAR((x - osg::Vec3d(5, 0, 0)).length(), 0, 1e-6);
  EXPECT_NEAR((y - osg::Vec3d(0, 5, 0)).length(), 0, 1e-6);
  EXPECT_NEAR((z - osg::Vec3d(0, 0, 5)).length(), 0, 1e-6);
  EXPECT_NEAR((rootTransform(picture.get())->getMatrix().getTrans() - position).length(), 0, 1e-6);
}

TEST(ObjectLifetime, DeletingAnObjectDetachesItsNodes) {
  GlobeTestHost host;
  osg::ref_ptr<osg::Group> parent = new osg::Group;
  MRV::Image* picture = createImage(&host, u"");
  // This reference keeps the node alive after the object is deleted, as a scene graph or a pick
  // result might.
  osg::ref_ptr<osg::Node> root = picture->getRootNode();
  parent->addChild(root.get());
  // Deletion has to cut all links that lead back to the object: the parent's child entry, both
  // callbacks and the user data. A link left behind would let a later traversal reach freed
  // memory.
  delete picture;
  EXPECT_EQ(parent->getNumChildren(), 0u);
  EXPECT_EQ(root->getUpdateCallback(), nullptr);
  EXPECT_EQ(root->getCullCallback(), nullptr);
  EXPECT_EQ(MRV::objectOfNode(root.get()), nullptr);  // a late pick finds nothing
}

}  // namespace
