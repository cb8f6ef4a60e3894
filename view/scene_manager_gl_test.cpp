// The globe view on a real window of the test X server: the graph it builds,
// frames read back as BGR, the planes and aspect that follow the camera, the
// clock, and picking on the rendered globe.
#include <gtest/gtest.h>

#include <osg/Timer>
#include <osg/Geode>
#include <osg/Geometry>
#include <osgGA/EventQueue>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "globe/wgs84.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "platform/window_x11.h"
#include "scene/object_callbacks.h"
#include "scene/object_factories.h"
#include "scene/route_geometry.h"
#include "view/frame_capture.h"
#include "view/scene_manager.h"
#include "view/scene_manager_test_window.h"
#include "view/shadow_map_ex.h"

namespace {

constexpr int W = 160, H = 120;

using viewtest::windowQuad;

// Attaching asks only for sample counts the display's configurations have:
// a count it lacks would fail with an X error on every start.
class GlViewAttachment : public viewtest::GlobeViewWindow {};

TEST_F(GlViewAttachment, TriesOnlyOfferedSampleCountsWithoutXErrors) {
  const int errorsBefore = x11ErrorCount();
  openView(W, H);
  if (!viewOpen()) return;
  EXPECT_EQ(x11ErrorCount(), errorsBefore);
  const osg::GraphicsContext::Traits* traits = manager->getMainCamera()->getGraphicsContext()->getTraits();
  std::vector<int> offered;
  ASSERT_EQ(MRV::offeredSampleCounts(*traits, offered), 0);
  EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
  if (offered.empty()) {
    EXPECT_EQ(traits->sampleBuffers, 0u);
  } else {
    EXPECT_EQ(traits->sampleBuffers, 1u);
    EXPECT_GE(offered.back(), int(traits->samples));
  }
}

class GlSceneView : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override { openView(W, H); }

  // Window pixels of one degree of latitude at a place seen from the camera.
  double pixelsPerDegree(double latitude, double longitude) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    manager->viewInput->latLonToWindow(latitude, longitude, &x0, &y0);
    manager->viewInput->latLonToWindow(latitude + 1, longitude, &x1, &y1);
    return std::hypot(x1 - x0, y1 - y0);
  }

};

TEST_F(GlSceneView, AttachingBuildsTheGraphOnce) {
  EXPECT_GE(rendererClass, 1);
  EXPECT_LE(rendererClass, 3);
  ASSERT_TRUE(manager->mainView.valid());
  EXPECT_EQ(manager->mainView->getName(), MRV::MAIN_VIEW_NAME);
  EXPECT_EQ(manager->outputView, manager->mainView);
  EXPECT_EQ(getRenderMask(), 0x7e7e00u);

  osg::Group* root = manager->mainView->getSceneData()->asGroup();
  ASSERT_EQ(root->getNumChildren(), 3u);
  EXPECT_EQ(root->getChild(0), manager->sceneRoot.get());
  EXPECT_EQ(root->getChild(1), manager->overlayGroup.get());
  EXPECT_EQ(root->getChild(2), manager->hudCamera.get());
  ASSERT_EQ(manager->sceneRoot->getNumChildren(), 2u);
  EXPECT_EQ(manager->sceneRoot->getChild(0), manager->skyCamera.get());
  EXPECT_EQ(manager->sceneRoot->getChild(1), manager->shadowedScene.get());
  const osg::Node* expected[] = {manager->controlPointGroup.get(), manager->objectGroup.get(),
                                 manager->routeLineGroup.get(),    manager->mapNode.get(),
                                 manager->dynamicSunLight.get(),   manager->sky.get(),
                                 manager->flareCamera.get()};
  ASSERT_EQ(manager->shadowedScene->getNumChildren(), std::size(expected));
  for (unsigned i = 0; i < std::size(expected); ++i) EXPECT_EQ(manager->shadowedScene->getChild(i), expected[i]) << i;
  EXPECT_EQ(manager->mapNode->getNodeMask(), 0x800000u);
  EXPECT_EQ(manager->flareCamera->getNodeMask(), 0x800000u);
  EXPECT_EQ(manager->hudCamera->getChild(0), manager->staticSunLight.get());
  EXPECT_EQ(manager->overlayCamera.get(), manager->overlayGroup->getChild(1));
  EXPECT_FLOAT_EQ(manager->getOverlayAlpha(), 0.5f);
  const bool multisampled = manager->getMainCamera()->getGraphicsContext()->getTraits()->sampleBuffers == 1;
  EXPECT_EQ(manager->shadowTextureSize, multisampled ? 4096 : 1024);
  // Overlay settings reach the shadow technique's receiving pass.
  auto* technique = dynamic_cast<osgShadow::ShadowMapEx*>(manager->shadowedScene->getShadowTechnique());
  ASSERT_NE(technique, nullptr);
  EXPECT_EQ(technique->getTextureWidth(), manager->shadowTextureSize);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  manager->setCityLightsLayer(16);
  EXPECT_EQ(manager->cityLightsLayerSlot, 16);
  int slot = 0;
  ASSERT_NE(technique->getUniform("Citylights_layer"), nullptr);
  technique->getUniform("Citylights_layer")->get(slot);
  EXPECT_EQ(slot, 16);
  // The sun's picture is staged in the program's gfx/flares folder.
  EXPECT_EQ(manager->sun->getNodeMask(), 1u);
  EXPECT_EQ(manager->flareCamera->getNumChildren(), unsigned(MRV::FLARE_ELEMENT_COUNT));

  // The star and moon settings and the flare callback's flag.
  EXPECT_EQ(manager->getStarPointSize(), 1.0f);
  manager->setStarPointSize(2.5f);
  EXPECT_EQ(manager->getStarPointSize(), 2.5f);
  manager->setMoonScale(1.75f);
  float moon = 0;
  manager->moonScale->get(moon);
  EXPECT_EQ(moon, 1.75f);
  auto* flares = dynamic_cast<MRV::FlareCallback*>(manager->flareCamera->getCullCallback());
  ASSERT_NE(flares, nullptr);
  EXPECT_EQ(flares->getFlag(), 1);
  manager->setFlareCallbackFlag(0);
  EXPECT_EQ(flares->getFlag(), 0);

  // A second attachment fails and leaves the first scene as it was.
  osgViewer::View* view = manager->mainView.get();
  EXPECT_EQ(manager->attachToWindow(child_, 2), 0);
  EXPECT_EQ(manager->mainView.get(), view);
  EXPECT_EQ(manager->mainView->getSceneData(), root);
  EXPECT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
}

TEST_F(GlSceneView, AFrameIsReadBackAsBgrWithTheTopRowFirst) {
  // Far out, the globe is a dot in the middle; red fills the lower left quarter.
  manager->flyToViewpoint(0, 0, 2.0e9, 0, 0, 0);
  osg::ref_ptr<osg::Group> holder = new osg::Group;
  holder->addChild(windowQuad(0, 0, W / 2, H / 2, osg::Vec4(1, 0, 0, 1)));
  manager->hudCamera->addChild(holder.get());
  std::vector<unsigned char> frame(W * H * 3, 0x77);
  ASSERT_EQ(manager->renderFrame(frame.data(), W, H, 0, 0, false), 1);
  auto bgr = [&](int x, int rowFromTop) {
    const unsigned char* p = &frame[(std::size_t(rowFromTop) * W + x) * 3];
    return (int(p[0]) << 16) | (int(p[1]) << 8) | int(p[2]);
  };
  EXPECT_EQ(bgr(0, H - 1), 0x0000FF);           // bottom left
  EXPECT_EQ(bgr(W / 2 - 1, H / 2), 0x0000FF);   // the quarter's top right
  EXPECT_EQ(bgr(0, 0), 0x000000);               // top left
  EXPECT_EQ(bgr(W / 2, H - 1), 0x000000);       // right of the quarter
  EXPECT_EQ(bgr(W / 4, H / 2 - 1), 0x000000);   // above it
  EXPECT_EQ(MRV::captureBuffer, nullptr);

  // One field: the lower field's odd lines (from the top) onto the odd
  // rows; the other rows keep what they held.
  std::vector<unsigned char> field(W * H * 3, 0x77);
  ASSERT_EQ(manager->renderFrame(field.data(), W, H, 2, 1, false), 1);
  EXPECT_EQ(field[(std::size_t(H - 1) * W) * 3 + 2], 0xFF);  // row H-1 holds line H-1, red
  EXPECT_EQ(field[(std::size_t(H - 2) * W) * 3], 0x77);      // row H-2 untouched
  EXPECT_EQ(field[0], 0x77);                                  // row 0 untouched
  EXPECT_EQ(field[(std::size_t(1) * W) * 3], 0x00);           // row 1 holds line 1, black

  // A request larger than the frame buffer fails and writes nothing.
  std::vector<unsigned char> large((W + 8) * (H + 8) * 3, 0x77);
  EXPECT_EQ(manager->renderFrame(large.data(), W + 8, H + 8, 0, 0, false), -1);
  for (unsigned char b : large) ASSERT_EQ(b, 0x77);
  manager->hudCamera->removeChild(holder.get());
}

TEST_F(GlSceneView, PlanesAndAspectFollowTheCamera) {
  for (double range : {5000.0, 2.0e5, 1.0e7}) {
    manager->flyToViewpoint(10, 20, range, 0, 0, 0);
    ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
    osg::Vec3d eye, centre, up;
    manager->getMainCamera()->getViewMatrixAsLookAt(eye, centre, up);
    // The eye's height over the ellipsoid under it, on the radius there.
    const osg::Vec3d geodetic = globe::geocentricToGeodetic(eye);
    const double ground = globe::geodeticToGeocentric(geodetic.x(), geodetic.y(), 0).length();
    double wantNear = 0, wantFar = 0;
    ASSERT_TRUE(MRV::nearFarForEye(ground + geodetic.z(), ground, &wantNear, &wantFar));
    double fovy, aspect, zNear, zFar;
    manager->getMainCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
    EXPECT_NEAR(zNear, wantNear, wantNear * 1e-6) << range;
    EXPECT_NEAR(zFar, wantFar, wantFar * 1e-6) << range;
    EXPECT_NEAR(aspect, double(W) / H, 1e-9);
  }

  manager->setPixelAspect(0);
  EXPECT_EQ(manager->pixelAspectRatio, 1.0f);
  manager->setPixelAspect(1.0925f);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  double fovy, aspect, zNear, zFar;
  manager->getMainCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
  EXPECT_NEAR(aspect, (double(W) / H) / 1.0925, 1e-6);
  double left, right, bottom, top, n, f;
  ASSERT_TRUE(manager->overlayCamera->getProjectionMatrixAsOrtho(left, right, bottom, top, n, f));
  EXPECT_NEAR(right, W, 1e-6);
  EXPECT_NEAR(top, 1.0925 * H, 1e-4);
  // The screen-space camera gets the same at cull time (its draw callback
  // puts the window's own back for drawing).
  manager->updateAuxiliaryCameras();
  ASSERT_TRUE(manager->hudCamera->getProjectionMatrixAsOrtho(left, right, bottom, top, n, f));
  EXPECT_NEAR(top, 1.0925 * H, 1e-4);
}

TEST_F(GlSceneView, AStoppedClockRepeatsItsTime) {
  manager->stopClock();
  manager->setSimulationTime(100.0);
  osg::Timer_t lastStoppedFrame = 0;
  for (int i = 0; i < 3; ++i) {
    lastStoppedFrame = osg::Timer::instance()->tick();
    ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
    EXPECT_DOUBLE_EQ(manager->viewer->getFrameStamp()->getSimulationTime(), 100.0);
    EXPECT_DOUBLE_EQ(manager->simulationTime, 100.0);
  }
  manager->startClock();
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  // Running again, the clock counts only from the last stopped frame on,
  // however long the frames take on a busy machine.
  const double sinceLastStopped = osg::Timer::instance()->delta_s(lastStoppedFrame, osg::Timer::instance()->tick());
  EXPECT_GE(manager->simulationTime, 100.0);
  EXPECT_LE(manager->simulationTime - 100.0, sinceLastStopped + 1e-6);
}

TEST_F(GlSceneView, APickedPlaceIsWhereItWasDrawn) {
  manager->flyToViewpoint(30, 10, 1.2e7, 0, 0, 0);
  settle();
  EXPECT_GT(manager->getTerrainRevision(), 0);  // the tiles were counted in
  struct Place {
    double latitude, longitude;
  };
  const Place places[] = {{30, 10}, {45, -5}, {10, 30}, {55, 25}, {20, -10}};
  for (const Place& p : places) {
    int x = -1, y = -1;
    manager->viewInput->latLonToWindow(p.latitude, p.longitude, &x, &y);
    ASSERT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << p.latitude << " " << p.longitude;
    double latitude = 999, longitude = 999;
    manager->viewInput->pickLatLon(x, y, &latitude, &longitude);
    // Within the size of a pixel there (plus the truncation to whole pixels).
    const double tolerance = 1.5 / pixelsPerDegree(p.latitude, p.longitude);
    EXPECT_NEAR(latitude, p.latitude, tolerance) << p.latitude << " " << p.longitude;
    EXPECT_NEAR(longitude, p.longitude, tolerance / std::cos(osg::DegreesToRadians(p.latitude)))
        << p.latitude << " " << p.longitude;
  }
  // The corner of the window lies beside the globe at this range: the pick
  // gives the globe point on the way to the earth's centre, a quarter of
  // the way round from the point below the eye.
  double latitude = 999, longitude = 999;
  manager->viewInput->pickLatLon(0, 0, &latitude, &longitude);
  ASSERT_NE(latitude, 999);
  const double cosine = globe::ellipsoidUp(longitude, latitude) * globe::ellipsoidUp(10, 30);
  EXPECT_NEAR(osg::RadiansToDegrees(std::acos(cosine)), 90, 2);
}

TEST_F(GlSceneView, ScreenFixedObjectsArePickedBeforeGlobeObjectsAndTheFarSideNever) {
  manager->flyToViewpoint(0, 0, 1.0e7, 0, 0, 0);
  unsigned char white[2 * 2 * 4];
  std::fill(std::begin(white), std::end(white), 255);

  // A globe picture 400 km across at (5, 5), and one on the far side.
  MRV::Image* near = createImage(manager.get(), u"");
  ASSERT_NE(near, nullptr);
  near->setPixels(white, 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  near->setLatitude(5);
  near->setLongitude(5);
  near->setScale(200000);
  manager->addSceneObject(near);
  MRV::Image* far = createImage(manager.get(), u"");
  ASSERT_NE(far, nullptr);
  far->setPixels(white, 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  far->setLatitude(0);
  far->setLongitude(180);
  far->setScale(800000);
  manager->addSceneObject(far);
  settle();

  int x = 0, y = 0;
  manager->viewInput->latLonToWindow(5, 5, &x, &y);
  EXPECT_EQ(manager->viewInput->pickObject(x, y), near);
  // The far picture lies behind the middle of the view: the ray meets it,
  // but it faces away from the eye.
  EXPECT_EQ(manager->viewInput->pickObject(W / 2, H / 2), nullptr);
  EXPECT_EQ(manager->viewInput->pickObject(2, 2), nullptr);
  int index = 7;
  EXPECT_EQ(manager->viewInput->pickControlPoint(2, 2, &index), nullptr);
  EXPECT_EQ(index, -1);

  // A screen-fixed picture over the same pixel wins; passed over once it is
  // not pickable.
  MRV::Image* badge = createImage(nullptr, u"");
  ASSERT_NE(badge, nullptr);
  badge->setPixels(white, 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  badge->setLongitude(x);
  badge->setLatitude(y);
  badge->setScale(6);
  manager->addSceneObject(badge);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  EXPECT_EQ(manager->viewInput->pickObject(x, y), badge);
  badge->setPickable(false);
  EXPECT_EQ(manager->viewInput->pickObject(x, y), near);
}

TEST_F(GlSceneView, AnObjectIsListedOnceAndRemovedFromEveryWrapper) {
  MRV::Image* badge = createImage(nullptr, u"");
  ASSERT_NE(badge, nullptr);
  manager->addSceneObject(badge);
  manager->addSceneObject(badge);  // refused: the list would delete it twice
  ASSERT_EQ(manager->addedObjects.size(), 1u);
  // Drawn by the screen camera and, for its drop shadow, by the overlay camera.
  EXPECT_EQ(manager->hudCamera->getNumChildren(), 2u);
  EXPECT_EQ(manager->overlayCamera->getNumChildren(), 1u);
  EXPECT_EQ(badge->getRootNode()->getNumParents(), 2u);

  EXPECT_TRUE(manager->removeSceneObject(badge));
  EXPECT_FALSE(manager->removeSceneObject(badge));
  EXPECT_TRUE(manager->addedObjects.empty());
  EXPECT_EQ(manager->hudCamera->getNumChildren(), 1u);  // the static light only
  EXPECT_EQ(manager->overlayCamera->getNumChildren(), 0u);
  EXPECT_EQ(badge->getRootNode()->getNumParents(), 0u);

  manager->addSceneObject(badge);  // again: drawn once and its shadow once
  EXPECT_EQ(manager->hudCamera->getNumChildren(), 2u);
  EXPECT_EQ(manager->overlayCamera->getNumChildren(), 1u);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  // The manager deletes what is still listed when it goes.
}

TEST_F(GlSceneView, AScreenFixedObjectCastsItsDropShadowRightAndDown) {
  // On white, a red 20-pixel square centred on (80, 60); the shadow is the
  // square moved by 5 pixels at 135 degrees: (3.54, -3.54).
  manager->flyToViewpoint(0, 0, 2.0e9, 0, 0, 0);
  manager->getMainCamera()->setClearColor(osg::Vec4(1, 1, 1, 1));
  unsigned char red[2 * 2 * 4];
  for (int i = 0; i < 4; ++i) {
    red[4 * i] = 255;
    red[4 * i + 1] = red[4 * i + 2] = 0;
    red[4 * i + 3] = 255;
  }
  MRV::Image* badge = createImage(nullptr, u"");
  ASSERT_NE(badge, nullptr);
  badge->setPixels(red, 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  badge->setLongitude(80);
  badge->setLatitude(60);
  badge->setScale(10);
  manager->addSceneObject(badge);

  std::vector<unsigned char> frame(W * H * 3);
  auto green = [&](int x, int yFromBottom) { return int(frame[(std::size_t(H - 1 - yFromBottom) * W + x) * 3 + 1]); };
  struct Case {
    bool castsShadow;
    int belowRight, aboveLeft;  // green of a pixel inside the shadow only, and one beside both
  };
  for (const Case& c : {Case{true, 0, 255}, Case{false, 255, 255}}) {
    badge->setCastsShadow(c.castsShadow);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(manager->renderFrame(frame.data(), W, H, 0, 0, false), 1);
    EXPECT_EQ(green(80, 60), 0) << "the square itself is red";
    if (c.belowRight == 0) {
      EXPECT_LT(green(92, 52), 200) << "shadow beside the right edge";
      EXPECT_LT(green(80, 48), 200) << "shadow below the bottom edge";
    } else {
      EXPECT_GT(green(92, 52), 250) << "no shadow";
      EXPECT_GT(green(80, 48), 250) << "no shadow";
    }
    EXPECT_GT(green(68, 72), 250) << "nothing above and left";
    EXPECT_GT(green(80, 73), 250) << "nothing above";
  }
}

TEST_F(GlSceneView, WheelStepsOfAnySizeScrollOneWay) {
  osgGA::EventQueue* queue = manager->mainView->getEventQueue();
  struct Case {
    int delta;
    bool queued;
    osgGA::GUIEventAdapter::ScrollingMotion motion;
  };
  const Case cases[] = {{-120, true, osgGA::GUIEventAdapter::SCROLL_DOWN},
                        {-1, true, osgGA::GUIEventAdapter::SCROLL_DOWN},
                        {240, true, osgGA::GUIEventAdapter::SCROLL_UP},
                        {0, false, osgGA::GUIEventAdapter::SCROLL_NONE}};
  for (const Case& c : cases) {
    osgGA::EventQueue::Events events;
    queue->takeEvents(events);
    manager->viewInput->mouseScroll(c.delta);
    events.clear();
    queue->takeEvents(events);
    ASSERT_EQ(events.size(), c.queued ? 1u : 0u) << c.delta;
    if (!c.queued) continue;
    const osgGA::GUIEventAdapter* event = events.front()->asGUIEventAdapter();
    EXPECT_EQ(event->getEventType(), osgGA::GUIEventAdapter::SCROLL) << c.delta;
    EXPECT_EQ(event->getScrollingMotion(), c.motion) << c.delta;
  }
  // A press at the window's top left arrives with y counted upwards.
  osgGA::EventQueue::Events events;
  queue->takeEvents(events);
  manager->viewInput->mouseButtonPress(3, 0, 1);
  events.clear();
  queue->takeEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events.front()->asGUIEventAdapter()->getY(), float(H));
}

TEST_F(GlSceneView, LightingSwitchesTheShadowedScene) {
  manager->setLighting(false);
  osg::StateSet* ss = manager->shadowedScene->getStateSet();
  ASSERT_NE(ss, nullptr);
  EXPECT_EQ(ss->getMode(GL_LIGHTING), osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  bool on = true;
  ASSERT_NE(ss->getUniform("lighting"), nullptr);
  ss->getUniform("lighting")->get(on);
  EXPECT_FALSE(on);
  manager->setLighting(true);
  EXPECT_EQ(ss->getMode(GL_LIGHTING), osg::StateAttribute::ON);
  ss->getUniform("lighting")->get(on);
  EXPECT_TRUE(on);
  EXPECT_TRUE(manager->lightingEnabled);
}

}  // namespace
