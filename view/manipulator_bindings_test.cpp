/*
 * Checks the binding list on its own and then the manipulator that uses it. The first tests
 * compare mask expansion, the default rows and the option defaults with literal tables. The
 * fixture tests feed hand-made events through handle() with explicit times, copy the resulting
 * view matrix to the camera after each one, and read back the task, the last action or the
 * viewpoint. Because the hit tests depend on the camera, that copy has to follow every step that
 * moves the view. Time starts at 10.0 in each of them and moves only by the times the test gives.
 */
#include "view/manipulator_bindings.h"

#include <gtest/gtest.h>

#include <osgViewer/View>

#include <cmath>
#include <vector>

#include "globe/map_node.h"
#include "globe/wgs84.h"
#include "view/earth_manipulator.h"
#include "view/earth_manipulator_test_support.h"

namespace {

using GEA = osgGA::GUIEventAdapter;
using MRV::MRVEarthManipulator;
using manipulatortest::event;
using manipulatortest::frameAt;
using manipulatortest::TestClock;

// The vectors are compared with their order, since the order of expansion is also the order in
// which the bindings are installed.
TEST(ManipulatorBindings, ModifierExpansion) {
  struct Case {
    int mask;
    std::vector<int> want;
  } cases[] = {
      {0x0, {0x0}},
      {0x4, {0x4}},
      {0xC, {0x8, 0x4, 0xC}},
      {0x3, {0x2, 0x1, 0x3}},
      {0xC00, {0x800, 0x400, 0xC00}},
      {0x1003, {0x1002, 0x1001, 0x1003}},  // Num Lock stays in every mask
      // Ctrl and Alt: Ctrl is split first, each half then splits Alt.
      {0x3C, {0x28, 0x18, 0x38, 0x24, 0x14, 0x34, 0x3C}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    // For 0x3C, clearing 0x4 leaves 0x38, which gives 0x28, 0x18, 0x38; clearing 0x8 leaves 0x34,
    // which gives 0x24, 0x14, 0x34; the full mask comes last.
    MRV::expandModifierMask(c.mask, got);
    EXPECT_EQ(got, c.want) << std::hex << c.mask;
  }
}

// A newly created manipulator already carries the default bindings, so the table is checked
// through its settings and not by calling appendDefaultBindings. The count is 11 rows with one
// binding each plus 2 x 3 for the Ctrl rows, 17 in all.
TEST(ManipulatorBindings, DefaultTable) {
  osg::ref_ptr<MRVEarthManipulator> m = new MRVEarthManipulator;
  const MRV::Bindings& b = m->getSettings()->bindings;
  // 13 rows, two of them with Ctrl expanded into three bindings each.
  ASSERT_EQ(b.size(), 17u);
  // A range factor of 1.0 in these rows means that the action carries no such option and the
  // default answers; only the go-to rows store one.
  struct Case {
    int type, input, mods, kind;
    bool continuous;
    double rangeFactor;
  } cases[] = {
      {GEA::KEYDOWN, GEA::KEY_Space, 0, MRV::ACTION_HOME, false, 1.0},
      {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, 0, MRV::ACTION_PAN, false, 1.0},
      {GEA::DRAG, GEA::RIGHT_MOUSE_BUTTON, 0, MRV::ACTION_ROTATE, true, 1.0},
      {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, 0x4, MRV::ACTION_ROTATE, true, 1.0},
      {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, 0x8, MRV::ACTION_ROTATE, true, 1.0},
      {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, 0xC, MRV::ACTION_ROTATE, true, 1.0},
      {GEA::SCROLL, GEA::SCROLL_DOWN, 0, MRV::ACTION_ZOOM_IN, false, 1.0},
      {GEA::SCROLL, GEA::SCROLL_UP, 0, MRV::ACTION_ZOOM_OUT, false, 1.0},
      {GEA::KEYDOWN, GEA::KEY_Left, 0, MRV::ACTION_PAN_LEFT, false, 1.0},
      {GEA::KEYDOWN, GEA::KEY_Right, 0, MRV::ACTION_PAN_RIGHT, false, 1.0},
      {GEA::KEYDOWN, GEA::KEY_Up, 0, MRV::ACTION_PAN_UP, false, 1.0},
      {GEA::KEYDOWN, GEA::KEY_Down, 0, MRV::ACTION_PAN_DOWN, false, 1.0},
      {GEA::DOUBLECLICK, GEA::LEFT_MOUSE_BUTTON, 0, MRV::ACTION_GOTO, false, 0.4},
      {GEA::DOUBLECLICK, GEA::RIGHT_MOUSE_BUTTON, 0, MRV::ACTION_GOTO, false, 2.5},
      {GEA::DOUBLECLICK, GEA::LEFT_MOUSE_BUTTON, 0x8, MRV::ACTION_GOTO, false, 2.5},
      // Lock keys are part of the mask: nothing answers with Caps or Num Lock on.
      {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, GEA::MODKEY_CAPS_LOCK, MRV::ACTION_NULL, false, 1.0},
      {GEA::KEYDOWN, GEA::KEY_Left, GEA::MODKEY_NUM_LOCK, MRV::ACTION_NULL, false, 1.0},
      // Nothing is bound to clicks, key-up or the middle button.
      {MRV::ClickEvent, GEA::LEFT_MOUSE_BUTTON, 0, MRV::ACTION_NULL, false, 1.0},
      {GEA::KEYUP, GEA::KEY_Left, 0, MRV::ACTION_NULL, false, 1.0},
      {GEA::DRAG, GEA::MIDDLE_MOUSE_BUTTON, 0, MRV::ACTION_NULL, false, 1.0},
  };
  for (const Case& c : cases) {
    // A miss returns the none action, which has no options, so the rows expecting ACTION_NULL also
    // expect false and 1.0 here.
    const MRV::Action& a = MRV::findAction(b, c.type, c.input, c.mods);
    EXPECT_EQ(a.kind, c.kind) << c.type << " " << c.input << " " << c.mods;
    EXPECT_EQ(a.getBoolOption(MRV::OPTION_CONTINUOUS), c.continuous) << c.type << " " << c.input;
    EXPECT_EQ(a.getDoubleOption(MRV::OPTION_GOTO_RANGE_FACTOR), c.rangeFactor) << c.type << " " << c.input;
  }
  // The expanded Ctrl bindings follow their row in expansion order.
  EXPECT_EQ(b[3].trigger.modKeyMask, 0x8);
  // Home, pan drag and right-button rotate take the indices 0 to 2, so the Ctrl drag row fills 3
  // to 5.
  EXPECT_EQ(b[4].trigger.modKeyMask, 0x4);
  EXPECT_EQ(b[5].trigger.modKeyMask, 0xC);
}

TEST(ManipulatorBindings, ActionDirectionsAndOptions) {
  struct Case {
    int kind, dir;
  } cases[] = {{MRV::ACTION_PAN_LEFT, MRV::DIR_LEFT},     {MRV::ACTION_ROTATE_DOWN, MRV::DIR_DOWN},
               {MRV::ACTION_ZOOM_IN, MRV::DIR_UP},        {MRV::ACTION_ZOOM_OUT, MRV::DIR_DOWN},
               {MRV::ACTION_GOTO, MRV::DIR_NA},           {99, MRV::DIR_NA}};
  // 99 is beyond the last action kind and must come back without a direction instead of reading
  // past the end of the direction table.
  for (const Case& c : cases) EXPECT_EQ(MRV::Action(c.kind).dir, c.dir) << c.kind;

  const MRV::Action a(MRV::ACTION_ZOOM, {MRV::ActionOption::number(MRV::OPTION_SCALE_Y, 3.0),
                                         MRV::ActionOption::number(MRV::OPTION_SCALE_Y, 5.0),
                                         MRV::ActionOption::flag(MRV::OPTION_SINGLE_AXIS, true)});
  EXPECT_EQ(a.getDoubleOption(MRV::OPTION_SCALE_Y), 3.0);  // the first one counts
  // Options that were not given fall back by kind: the X scale and the duration to 1, the
  // continuous flag to false.
  EXPECT_EQ(a.getDoubleOption(MRV::OPTION_SCALE_X), 1.0);
  EXPECT_EQ(a.getDoubleOption(MRV::OPTION_DURATION), 1.0);
  EXPECT_TRUE(a.getBoolOption(MRV::OPTION_SINGLE_AXIS));
  EXPECT_FALSE(a.getBoolOption(MRV::OPTION_CONTINUOUS));
}

// Binding a key adds to the list and leaves what is there. Shift is a complete pair and adds three
// bindings, the unmodified space key adds one, which makes 17 + 3 + 1.
TEST(ManipulatorBindings, BindingsAppendWithoutReplacing) {
  osg::ref_ptr<MRVEarthManipulator> m = new MRVEarthManipulator;
  m->bindKeyDown(MRV::ACTION_ZOOM_IN, 'z', GEA::MODKEY_SHIFT);
  m->bindKeyDown(MRV::ACTION_HOME, GEA::KEY_Space, 0);  // shadowed by the default
  const MRV::Bindings& b = m->getSettings()->bindings;
  ASSERT_EQ(b.size(), 17u + 3u + 1u);
  EXPECT_EQ(MRV::findAction(b, GEA::KEYDOWN, 'z', 0x1).kind, MRV::ACTION_ZOOM_IN);
  // A binding with a modifier does not answer to the bare key, because the expansion never
  // produces a mask with both sides missing.
  EXPECT_EQ(MRV::findAction(b, GEA::KEYDOWN, 'z', 0).kind, MRV::ACTION_NULL);
  EXPECT_EQ(MRV::findAction(b, GEA::KEYDOWN, 'z', 0x1).dir, MRV::DIR_UP);
}

// The manipulator driven through handle() by real events, in a view of
// 640 x 480 pixels looking at the globe.
class ManipulatorEvents : public ::testing::Test {
 protected:
  // The steps depend on each other: the manipulator needs its node and a viewpoint before the
  // camera can take its matrix, and the first frame needs the camera in place. The viewpoint looks
  // straight down on 0 N 0 E from 1e5 m, with a flight time of zero so that it holds at once.
  void SetUp() override {
    mapNode = new globe::MapNode;
    view = new osgViewer::View;
    view->getCamera()->setViewport(0, 0, 640, 480);
    view->getCamera()->setProjectionMatrixAsPerspective(30.0, 640.0 / 480.0, 1e3, 1e8);
    view->setSceneData(mapNode.get());
    m = new MRVEarthManipulator;
    m->setTimeSource(TestClock::now);
    m->setNode(mapNode.get());
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 1e5), 0.0, 0.0);
    sync();
    TestClock::set(10.0);
    frame(10.0);  // the frame clock starts here
  }
  // The events reach the manipulator directly and no viewer runs its update, so the camera would
  // keep its old matrix without this copy, and later picks would use a stale view.
  void sync() { view->getCamera()->setViewMatrix(m->getInverseMatrix()); }
  // World to window coordinates of the view as it is now.
  osg::Matrixd windowMatrix() const {
    // OSG multiplies row vectors from the left, so the matrices stand in the order they are
    // applied: view, projection, window.
    const osg::Camera* camera = view->getCamera();
    return camera->getViewMatrix() * camera->getProjectionMatrix() * camera->getViewport()->computeWindowMatrix();
  }
  // The terrain point under a window position.
  bool terrainAt(double x, double y, osg::Vec3d& world) const {
    // Window depth runs from 0 at the near plane to 1 at the far plane. Starting at -1 puts the
    // beginning of the segment between the eye and the near plane, so ground closer than that
    // plane is still hit.
    const osg::Matrixd inverse = osg::Matrixd::inverse(windowMatrix());
    return m->intersectTerrain(osg::Vec3d(x, y, -1) * inverse, osg::Vec3d(x, y, 1) * inverse, world);
  }
  // The camera is synced after the frame, and the result is what handle() reported for the frame
  // event, not whether the view moved.
  bool frame(double t) {
    const bool handled = frameAt(*m, t, view.get());
    sync();
    return handled;
  }
  bool send(const osg::ref_ptr<GEA>& ea) {
    const bool handled = m->handle(*ea, *view);
    sync();
    return handled;
  }
  osg::ref_ptr<GEA> key(GEA::EventType type, int symbol, double t, int mods = 0) {
    osg::ref_ptr<GEA> ea = event(type, t);
    ea->setKey(symbol);
    ea->setModKeyMask(mods);
    return ea;
  }
  osg::ref_ptr<GEA> pointer(GEA::EventType type, double t, float x, float y, int buttons, int mods = 0) {
    osg::ref_ptr<GEA> ea = event(type, t, x, y);
    ea->setButtonMask(buttons);
    // Only presses, releases and double clicks name the button that changed; a drag carries just
    // the mask of the buttons held down.
    if (type == GEA::PUSH || type == GEA::RELEASE || type == GEA::DOUBLECLICK) ea->setButton(buttons);
    ea->setModKeyMask(mods);
    return ea;
  }

  osg::ref_ptr<globe::MapNode> mapNode;
  osg::ref_ptr<osgViewer::View> view;
  osg::ref_ptr<MRVEarthManipulator> m;
};

// One wheel notch starts a zoom task that the following frames carry out. The task must end by its
// duration alone, as a wheel has no release event.
TEST_F(ManipulatorEvents, WheelNotchZoomsForAFifthOfASecond) {
  osg::ref_ptr<GEA> wheel = event(GEA::SCROLL, 10.0);
  wheel->setScrollingMotion(GEA::SCROLL_DOWN);
  EXPECT_TRUE(send(wheel));
  ASSERT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_ZOOM);
  EXPECT_EQ(m->getTask()->dy, -1.5);
  EXPECT_EQ(m->getTask()->duration, 0.2);
  const double d0 = m->getDistance();
  // Frames 1/16 s apart: each zooms by 1 - 1.5 / 16; the fourth uses up 0.2 s.
  double want = d0;
  for (int i = 1; i <= 4; ++i) {
    // A frame event reports false even while it moves the camera.
    EXPECT_FALSE(frame(10.0 + 0.0625 * i));
    // Each step multiplies the distance by 0.90625, so four steps leave about 0.6745 of the start.
    // The task has only 0.0125 s left at the fourth frame, yet that frame still zooms by its full
    // 1/16 s.
    want *= 1.0 - 1.5 * 0.0625;
    EXPECT_NEAR(m->getDistance(), want, 1e-6) << i;
  }
  EXPECT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_NONE);
  // A fifth frame must leave the distance alone now that the task is over.
  frame(10.3125);
  EXPECT_NEAR(m->getDistance(), want, 1e-6);
}

TEST_F(ManipulatorEvents, ArrowKeyPansUntilKeyUp) {
  EXPECT_TRUE(send(key(GEA::KEYDOWN, GEA::KEY_Left, 10.0)));
  ASSERT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_PAN);
  EXPECT_EQ(m->getTask()->dx, 1.0);
  // Heading north, the focal point moves west by a tenth of the distance per
  // second: 1e5 m * 0.1 * 0.0625 s over the equator's radius each frame.
  const double stepDeg = osg::RadiansToDegrees(1e5 * 0.1 * 0.0625 / globe::kWgs84EquatorialRadius);
  // One step is 625 m, about 0.0056 degrees. The allowed error grows with the number of steps,
  // since each frame adds its own small deviation.
  for (int i = 1; i <= 3; ++i) {
    frame(10.0 + 0.0625 * i);
    EXPECT_NEAR(m->getViewpoint().x(), -stepDeg * i, stepDeg * i * 0.01) << i;
    EXPECT_NEAR(m->getViewpoint().y(), 0.0, 1e-6);
  }
  EXPECT_TRUE(send(key(GEA::KEYUP, GEA::KEY_Left, 10.2)));
  EXPECT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_NONE);
  const double lon = m->getViewpoint().x();
  frame(10.25);
  // The exact comparison is intended: without a task the frame must not touch the viewpoint at
  // all.
  EXPECT_EQ(m->getViewpoint().x(), lon);
}

// There is one task at a time, and the newest input owns it: the wheel takes over although the
// arrow key was never released.
TEST_F(ManipulatorEvents, WheelReplacesAKeyPan) {
  send(key(GEA::KEYDOWN, GEA::KEY_Up, 10.0));
  ASSERT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_PAN);
  osg::ref_ptr<GEA> wheel = event(GEA::SCROLL, 10.01);
  wheel->setScrollingMotion(GEA::SCROLL_UP);
  send(wheel);
  EXPECT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_ZOOM);
  EXPECT_EQ(m->getTask()->dy, 1.5);
  // A viewpoint flight ends any task.
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(5, 5, 0), 0, -90, 1e5), 0.0, 1.0);
  EXPECT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_NONE);
}

TEST_F(ManipulatorEvents, LockKeysBlockTheBindings) {
  const osg::Vec3d before = m->getCenter();
  send(key(GEA::KEYDOWN, GEA::KEY_Left, 10.0, GEA::MODKEY_CAPS_LOCK));
  EXPECT_EQ(m->getTask()->kind, MRVEarthManipulator::TASK_NONE);
  send(pointer(GEA::PUSH, 10.0, 320, 240, GEA::LEFT_MOUSE_BUTTON, GEA::MODKEY_NUM_LOCK));
  send(pointer(GEA::DRAG, 10.1, 360, 260, GEA::LEFT_MOUSE_BUTTON, GEA::MODKEY_NUM_LOCK));
  frame(10.1);
  // The drag crosses 40 by 20 pixels, so any pan would show; the centre has to stay bit for bit
  // the same.
  EXPECT_EQ(m->getCenter(), before);
}

TEST_F(ManipulatorEvents, CtrlDragRotatesWithEitherCtrlKey) {
  for (int mods : {0x4, 0x8, 0xC}) {
    // Resetting the viewpoint puts the heading back to zero, so each modifier mask is measured
    // from the same start. The pitch of -45 keeps the view away from looking straight down.
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -45, 1e5), 0.0, 0.0);
    send(pointer(GEA::PUSH, 10.0, 320, 240, GEA::LEFT_MOUSE_BUTTON, mods));
    send(pointer(GEA::DRAG, 10.5, 352, 240, GEA::LEFT_MOUSE_BUTTON, mods));
    // 32 pixels of 640 are 0.1 in (single-precision) normalised coordinates:
    // the heading turns by 0.1 radians and a continuous drag has begun.
    EXPECT_NEAR(m->getViewpoint().getHeading(), osg::RadiansToDegrees(0.1), 1e-5) << mods;
    EXPECT_TRUE(m->isContinuous()) << mods;
    EXPECT_EQ(m->getLastAction().kind, MRV::ACTION_ROTATE);
    // The release comes half a second after the last drag and at the same position; it has to end
    // the continuous turning.
    send(pointer(GEA::RELEASE, 11.0, 352, 240, GEA::LEFT_MOUSE_BUTTON, mods));
    EXPECT_FALSE(m->isContinuous());
  }
}

TEST_F(ManipulatorEvents, ContinuousRotateKeepsTurningAtFrameRateIndependentSpeed) {
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -45, 1e5), 0.0, 0.0);
  send(pointer(GEA::PUSH, 10.0, 320, 240, GEA::RIGHT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 10.5, 352, 240, GEA::RIGHT_MOUSE_BUTTON));  // turns 0.1 at once
  send(pointer(GEA::DRAG, 11.0, 384, 240, GEA::RIGHT_MOUSE_BUTTON));  // speed 0.1 * 0.01
  // The heading is still that of the first drag: the second one only sets the speed, and the
  // turning is left to the frames.
  EXPECT_NEAR(m->getViewpoint().getHeading(), osg::RadiansToDegrees(0.1), 1e-5);
  frame(11.0);
  // Two sixtieths of a second later: twice the speed.
  const double heading = m->getViewpoint().getHeading();
  // The heading was read after the frame at 11.0, so only this interval counts: 2 x 0.001 radians,
  // about 0.115 degrees.
  frame(11.0 + 2 * 0.01666666666);
  EXPECT_NEAR(m->getViewpoint().getHeading(), heading + osg::RadiansToDegrees(0.001 * 2), 1e-6);
}

// Press and release are both reported as handled, but no default binding answers a click, so no
// flight starts and the last action stays empty.
TEST_F(ManipulatorEvents, ClickWithoutMovementOnlyRunsTheHitTest) {
  const globe::Viewpoint before = m->getViewpoint();
  EXPECT_TRUE(send(pointer(GEA::PUSH, 10.0, 320, 240, GEA::LEFT_MOUSE_BUTTON)));
  EXPECT_TRUE(send(pointer(GEA::RELEASE, 10.1, 320, 240, GEA::LEFT_MOUSE_BUTTON)));
  EXPECT_FALSE(m->isSettingViewpoint());
  EXPECT_EQ(m->getViewpoint().getFocalPoint(), before.getFocalPoint());
  EXPECT_EQ(m->getLastAction().kind, MRV::ACTION_NULL);
}

TEST_F(ManipulatorEvents, DoubleClickOnTheSkyChangesNothing) {
  // From 2e7 m the globe's edge lies about 14 degrees from the centre of the view, while the
  // corner pixel (2, 2) looks about 24 degrees away from it, so the pick misses the terrain.
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 2e7), 0.0, 0.0);
  sync();
  const globe::Viewpoint before = m->getViewpoint();
  send(pointer(GEA::PUSH, 10.0, 2, 2, GEA::LEFT_MOUSE_BUTTON));
  // The event counts as handled even though its pick hits nothing.
  EXPECT_TRUE(send(pointer(GEA::DOUBLECLICK, 10.1, 2, 2, GEA::LEFT_MOUSE_BUTTON)));
  EXPECT_FALSE(m->isSettingViewpoint());
  // A flight started by mistake would only show in a later frame, so one is run before the
  // viewpoint is compared.
  frame(11.0);
  EXPECT_EQ(m->getViewpoint().getFocalPoint(), before.getFocalPoint());
  EXPECT_EQ(m->getViewpoint().getRange(), before.getRange());
}

TEST_F(ManipulatorEvents, DoubleClickWithoutAPressIsNotHandled) {
  // The position and button would match a go-to binding; what is absent is the press before it,
  // which the other double-click tests send first.
  EXPECT_FALSE(send(pointer(GEA::DOUBLECLICK, 10.1, 320, 240, GEA::LEFT_MOUSE_BUTTON)));
}

TEST_F(ManipulatorEvents, DoubleClickOnTheGlobeFliesThere) {
  struct Case {
    int buttons, mods;
    double rangeFactor;
  } cases[] = {{GEA::LEFT_MOUSE_BUTTON, 0, 0.4}, {GEA::RIGHT_MOUSE_BUTTON, 0, 2.5},
               {GEA::LEFT_MOUSE_BUTTON, GEA::MODKEY_LEFT_CTRL, 2.5}};
  double t = 10.0;
  for (const Case& c : cases) {
    // The previous case changed the range, so it is set back to 1e6: a factor of 0.4 then ends at
    // 4e5 m and 2.5 at 2.5e6 m.
    m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 1e6), 0.0, 0.0);
    sync();
    send(pointer(GEA::PUSH, t, 320, 240, c.buttons, c.mods));
    EXPECT_TRUE(send(pointer(GEA::DOUBLECLICK, t + 0.1, 320, 240, c.buttons, c.mods)));
    EXPECT_TRUE(m->isSettingViewpoint());
    // The two frames are a full second apart, so the flight is over at the second one even when
    // its time is counted from the first.
    frame(t + 0.5);
    frame(t + 1.5);  // the go-to flight lasts a second
    EXPECT_FALSE(m->isSettingViewpoint());
    EXPECT_NEAR(m->getDistance(), 1e6 * c.rangeFactor, 1e-3) << c.rangeFactor;
    // The click is at the middle of the window, right on the focal point, so only the range may
    // change.
    EXPECT_NEAR(m->getViewpoint().x(), 0.0, 1e-3);
    EXPECT_NEAR(m->getViewpoint().y(), 0.0, 1e-3);
    // Event times have to keep growing from case to case, and the last frame was at t + 1.5.
    t += 2.0;
  }
}

TEST_F(ManipulatorEvents, DragKeepsTheGrabbedPointUnderThePointer) {
  // The terrain point under the press, then the drag moves it under the pointer.
  send(pointer(GEA::PUSH, 10.0, 300, 200, GEA::LEFT_MOUSE_BUTTON));
  osg::Vec3d anchorWorld;
  // The point must be taken before the first drag, because terrainAt uses the camera as it is at
  // the time of the call.
  ASSERT_TRUE(terrainAt(300, 200, anchorWorld));
  send(pointer(GEA::DRAG, 10.05, 340, 230, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 10.10, 380, 260, GEA::LEFT_MOUSE_BUTTON));
  // Projecting the same world point through the moved camera shows where it went; it should follow
  // the pointer from (300, 200) to (380, 260).
  const osg::Vec3d onScreen = anchorWorld * windowMatrix();
  EXPECT_NEAR(onScreen.x(), 380.0, 1.0);
  EXPECT_NEAR(onScreen.y(), 260.0, 1.0);
  EXPECT_EQ(m->getLastAction().kind, MRV::ACTION_PAN);
}

// Beside the globe the pointer turns the globe about its centre: a drag from
// (630, 240) up to (630, 300), right of a globe centred at (320, 240), turns
// it by atan(60 / 310) counter-clockwise on the screen, so north on the
// screen swings towards the east by that angle.
TEST_F(ManipulatorEvents, DragBesideTheGlobeTurnsItAboutItsCentre) {
  // From this range the globe reaches about 14 degrees from the view centre. The pointer at x =
  // 630 looks about 19 degrees to the side and at x = 600 about 17, so every position used here is
  // beside the globe.
  m->setViewpoint(globe::Viewpoint(osg::Vec3d(0, 0, 0), 0, -90, 2e7), 0.0, 0.0);
  sync();
  send(pointer(GEA::PUSH, 10.0, 630, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 11.0, 630, 300, GEA::LEFT_MOUSE_BUTTON));
  // atan(60 / 310) is about 10.95 degrees; the focal point must stay at 0 N 0 E while the heading
  // takes this value.
  EXPECT_NEAR(m->getViewpoint().getHeading(), osg::RadiansToDegrees(std::atan2(60.0, 310.0)), 0.05);
  EXPECT_NEAR(m->getViewpoint().x(), 0.0, 0.05);
  EXPECT_NEAR(m->getViewpoint().y(), 0.0, 0.05);
  // Along the line through the centre nothing turns.
  const double heading = m->getViewpoint().getHeading();
  send(pointer(GEA::PUSH, 12.0, 630, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 13.0, 600, 240, GEA::LEFT_MOUSE_BUTTON));
  EXPECT_NEAR(m->getViewpoint().getHeading(), heading, 0.05);
}

// A pan let go in motion carries on by itself until the next press. The drag steps and the release
// are 0.01 s apart, so the pointer counts as moving.
TEST_F(ManipulatorEvents, ReleaseWhileMovingThrowsThePan) {
  send(pointer(GEA::PUSH, 10.0, 320, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 10.01, 330, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 10.02, 340, 240, GEA::LEFT_MOUSE_BUTTON));
  // 10 px of 640 in 0.01 s: still moving when the button comes up.
  send(pointer(GEA::RELEASE, 10.03, 340, 240, GEA::LEFT_MOUSE_BUTTON));
  ASSERT_TRUE(m->isThrown());
  // Each frame repeats the last drag (dx = 1/32) as a key-style pan of
  // 0.05 of the distance per unit: the focal point drifts west.
  const double stepDeg = osg::RadiansToDegrees(1e5 * 0.05 / 32.0 / globe::kWgs84EquatorialRadius);
  const double lon = m->getViewpoint().x();
  frame(10.05);
  // One step is 156.25 m, about 0.0014 degrees. It belongs to the frame and not to the time
  // passed: this frame comes 0.05 s after the previous one and the next only 0.01 s later, yet
  // both move by the same amount.
  EXPECT_NEAR(m->getViewpoint().x(), lon - stepDeg, stepDeg * 0.01);
  frame(10.06);
  EXPECT_NEAR(m->getViewpoint().x(), lon - 2 * stepDeg, stepDeg * 0.02);
  // The thrown pan no longer follows a grabbed point, so the anchor is back at zero.
  EXPECT_EQ(m->getDragAnchor(), osg::Vec3d(0, 0, 0));
  // A press ends the throw.
  send(pointer(GEA::PUSH, 10.1, 320, 240, GEA::LEFT_MOUSE_BUTTON));
  EXPECT_FALSE(m->isThrown());
  const double held = m->getViewpoint().x();
  frame(10.2);
  EXPECT_EQ(m->getViewpoint().x(), held);
}

// The same gesture as in the throw test, so the setting is the only difference between them.
TEST_F(ManipulatorEvents, NoThrowWhenThrowingIsOff) {
  m->getSettings()->throwingEnabled = false;
  send(pointer(GEA::PUSH, 10.0, 320, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 10.01, 330, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::DRAG, 10.02, 340, 240, GEA::LEFT_MOUSE_BUTTON));
  send(pointer(GEA::RELEASE, 10.03, 340, 240, GEA::LEFT_MOUSE_BUTTON));
  EXPECT_FALSE(m->isThrown());
}

TEST_F(ManipulatorEvents, SpaceGoesHomeAndHandledEventsAreLeftAlone) {
  // The home view has a flight time of zero, so the key shows its effect right after the event,
  // without a frame.
  m->setHomeView(globe::Viewpoint(osg::Vec3d(30, 40, 0), 0, -80, 2e6), 0.0);
  osg::ref_ptr<GEA> space = key(GEA::KEYDOWN, GEA::KEY_Space, 10.0);
  space->setHandled(true);
  // An event that is already marked as handled is refused and must not trigger its binding; the
  // view is still at longitude 0.
  EXPECT_FALSE(send(space));
  EXPECT_NEAR(m->getViewpoint().x(), 0.0, 1e-9);
  EXPECT_TRUE(send(key(GEA::KEYDOWN, GEA::KEY_Space, 10.1)));
  EXPECT_NEAR(m->getViewpoint().x(), 30.0, 1e-9);
  EXPECT_NEAR(m->getViewpoint().y(), 40.0, 1e-9);
  EXPECT_EQ(m->getLastAction().kind, MRV::ACTION_HOME);
}

// Events whose y grows downwards (top-left origin) grab the same point as
// the same position given bottom-up.
TEST_F(ManipulatorEvents, DragReadsTopDownPositions) {
  // Takes a bottom-up y and sends it as top-down, so 200 becomes 280 and 150 becomes 330. If the
  // orientation were ignored, the drag would run up the screen instead of down.
  auto topDown = [&](GEA::EventType type, double t, float x, float y) {
    osg::ref_ptr<GEA> ea = pointer(type, t, x, 480 - y, GEA::LEFT_MOUSE_BUTTON);
    ea->setMouseYOrientation(GEA::Y_INCREASING_DOWNWARDS);
    return ea;
  };
  osg::Vec3d anchorWorld;
  ASSERT_TRUE(terrainAt(300, 200, anchorWorld));
  send(topDown(GEA::PUSH, 10.0, 300, 200));
  send(topDown(GEA::DRAG, 10.5, 360, 150));
  // The window matrix counts from the bottom, so the expected y is the bottom-up 150 and not the
  // 330 carried by the event.
  const osg::Vec3d onScreen = anchorWorld * windowMatrix();
  EXPECT_NEAR(onScreen.x(), 360.0, 1.0);
  EXPECT_NEAR(onScreen.y(), 150.0, 1.0);
}

}  // namespace
