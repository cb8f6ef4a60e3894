/*
 * Checks, on a test globe host, that a route made by createRouteWithStart carries one start marker
 * with the expected place, colour and altitude, and that the setEditable and sampleCount hooks act
 * on that same object. The fixture installs the binding before the test and puts the earlier hook
 * table back afterwards.
 */
#include "engine/route_object_binding.h"

#include <gtest/gtest.h>

#include "engine/document.h"
#include "engine/point_editing.h"
#include "engine/track_eval_fixture.h"
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"

namespace {
class RouteObjectBinding : public tracktest::TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    // Copied before the install, because routeObjectHooks is global and outlives the test.
    keptHooks = routeObjectHooks;
    installRouteObjectBinding(&host, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
  }
  void TearDown() override {
    routeObjectHooks = keptHooks;
    TrackTest::TearDown();
  }
  RouteObjectHooks keptHooks;
  // Destroyed after TearDown has run, so the hooks installed with its address are replaced by
  // then.
  testkit::GlobeTestHost host;
};
}  // namespace

// A route started by the editor is a real route object: one start marker,
// editable, at the altitude and in the colour of a new route.
TEST_F(RouteObjectBinding, NewRouteStartsWithItsStartMarker) {
  MRV::Itinerary* route = createRouteWithStart(8.5, 47.4);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->getControlPointCount(), 1u);
  EXPECT_EQ(route->getControlPointIcon(0), int(MARKER_START));
  double latitude = 0, longitude = 0;
  ASSERT_TRUE(route->getControlPoint(0, latitude, longitude));
  EXPECT_DOUBLE_EQ(latitude, 47.4);
  EXPECT_DOUBLE_EQ(longitude, 8.5);
  EXPECT_DOUBLE_EQ(route->getAltitude(), 300.0);
  EXPECT_DOUBLE_EQ(route->getRed(), 1.0);
  EXPECT_DOUBLE_EQ(route->getGreen(), 1.0);
  EXPECT_DOUBLE_EQ(route->getBlue(), 0.0);
  EXPECT_TRUE(route->isPickable());
  EXPECT_TRUE(route->hasPointNodeMaskBits(2));  // control points shown

  routeObjectHooks.setEditable(route, false);
  EXPECT_FALSE(route->isPickable());
  EXPECT_FALSE(route->hasPointNodeMaskBits(2));
  EXPECT_EQ(routeObjectHooks.sampleCount(route), int(route->getSampleCount()));

  // The slot is cleared before the delete, so that routeObjects keeps no dangling pointer.
  for (MRV::Itinerary*& slot : routeObjects)
    if (slot == route) slot = nullptr;
  delete route;
}
