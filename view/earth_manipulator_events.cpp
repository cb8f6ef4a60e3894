// The globe camera's event handler: drags, clicks, keys and the wheel turned
// into actions through the bindings; timed key and wheel tasks; drags kept
// going after a throw or as a speed while the button is held; go-to clicks.
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/View>

#include <cmath>
#include <limits>

#include "view/earth_manipulator.h"

namespace MRV {

namespace {

using GEA = osgGA::GUIEventAdapter;

// Frame deltas are measured against a 60 Hz frame.
constexpr double kReferenceFrameSeconds = 0.01666666666;
// A continuous drag turns its pointer delta into this much speed per frame.
constexpr double kContinuousSpeedFactor = 0.01;
// A wheel notch moves 1.5 times as far as a key step, within this time.
constexpr double kWheelStepFactor = 1.5;
// Tasks treat their deltas as speeds per second, so at sensitivity and scale 1 a notch moves about
// 1.5 * 0.2 = 0.3 units in all.
constexpr double kWheelTaskSeconds = 0.2;

// Bindings are matched on plain integers, so a differing osgGA value would silently stop them from
// matching; this breaks the build instead.
static_assert(GEA::PUSH == 1 && GEA::RELEASE == 2 && GEA::DOUBLECLICK == 4 && GEA::DRAG == 8 &&
                  GEA::KEYDOWN == 32 && GEA::KEYUP == 64 && GEA::FRAME == 128 && GEA::SCROLL == 512,
              "event types differ from the ones the bindings are written for");
static_assert(GEA::SCROLL_UP == 3 && GEA::SCROLL_DOWN == 4);
// Each mask joins the bits of the left and right key, so a binding to it can stand for either
// side.
static_assert(GEA::MODKEY_CTRL == 0xC && GEA::MODKEY_ALT == 0x30 && GEA::MODKEY_SHIFT == 0x3 &&
              GEA::MODKEY_META == 0xC0 && GEA::MODKEY_HYPER == 0xC00);

// The signs suit the motion methods: zoom scales the distance by 1 + dy, so DIR_UP with dy = -1
// brings the camera nearer. Any other direction yields no movement.
void deltasOfDirection(int dir, double& dx, double& dy) {
  dx = dy = 0.0;
  switch (dir) {
    case DIR_LEFT: dx = 1.0; break;
    case DIR_RIGHT: dx = -1.0; break;
    case DIR_UP: dy = -1.0; break;
    case DIR_DOWN: dy = 1.0; break;
    default: break;
  }
}

// Normalised coordinates run from -1 to 1 across the window, so its full width counts as 2: 64
// pixels in a window 640 wide give 0.2.
float normalisedDistance(const GEA& a, const GEA& b) {
  const float dx = a.getXnormalized() - b.getXnormalized();
  const float dy = a.getYnormalized() - b.getYnormalized();
  return std::sqrt(dx * dx + dy * dy);
}

// The camera of the view whose viewport holds the window position; the
// view's own camera when none does.
osg::Camera* cameraAt(osg::View* view, float x, float y) {
  // A camera without a viewport never matches. All four edges count as inside, so on an edge
  // shared by two viewports the one tested first wins: the view's own camera, then the slaves by
  // index.
  auto holds = [&](osg::Camera* camera) {
    const osg::Viewport* vp = camera ? camera->getViewport() : nullptr;
    return vp && x >= vp->x() && y >= vp->y() && x <= vp->x() + vp->width() && y <= vp->y() + vp->height();
  };
  if (holds(view->getCamera())) return view->getCamera();
  for (unsigned i = 0; i < view->getNumSlaves(); ++i)
    if (holds(view->getSlave(i)._camera.get())) return view->getSlave(i)._camera.get();
  return view->getCamera();
}

}  // namespace

void MRVEarthManipulator::bindInput(int eventType, int input, int actionKind, int modKeyMask,
                                    const ActionOptions& options) {
  settings_->bindTrigger(Trigger{eventType, input, modKeyMask}, Action(actionKind, options));
}

void MRVEarthManipulator::bindDrag(int actionKind, int buttonMask, int modKeyMask, const ActionOptions& options) {
  bindInput(GEA::DRAG, buttonMask, actionKind, modKeyMask, options);
}

void MRVEarthManipulator::bindDoubleClick(int actionKind, int buttonMask, int modKeyMask,
                                          const ActionOptions& options) {
  bindInput(GEA::DOUBLECLICK, buttonMask, actionKind, modKeyMask, options);
}

void MRVEarthManipulator::bindKeyDown(int actionKind, int key, int modKeyMask, const ActionOptions& options) {
  bindInput(GEA::KEYDOWN, key, actionKind, modKeyMask, options);
}

void MRVEarthManipulator::bindWheel(int actionKind, int motion, int modKeyMask, const ActionOptions& options) {
  bindInput(GEA::SCROLL, motion, actionKind, modKeyMask, options);
}

bool MRVEarthManipulator::handle(const GEA& ea, osgGA::GUIActionAdapter& aa) {
  // The adapter is usually the viewer's view itself. If it is not an osg::View this becomes null,
  // and applyPointAction then returns before picking.
  view_ = dynamic_cast<osg::View*>(&aa);
  // Until a globe is bound, nothing below runs, not even the frame work, so a pending viewpoint
  // keeps waiting.
  if (!bindCoordinateSystem()) return false;

  if (ea.getEventType() == GEA::FRAME) {
    lastFrameTime_ = frameTime_;
    frameTime_ = timeSource_();
    frameDelta_ = frameTime_ - lastFrameTime_;
    // 1 at 60 Hz and about 2 at 30 Hz, so that a repeated motion covers the same ground per second
    // at either rate.
    frameFactor_ = frameDelta_ / kReferenceFrameSeconds;

    if (hasPendingViewpoint_ && node_.valid()) {
      // Cleared before the call because setViewpoint may itself store a pending viewpoint, and
      // clearing afterwards would lose it.
      hasPendingViewpoint_ = false;
      setViewpoint(pendingViewpoint_, 0.0, pendingDuration_);
    }
    if (settingViewpoint_) serviceViewpointTask();

    bool repeat = true;
    if (thrown_) {
      dragAnchor_.set(0, 0, 0);
    } else if (!continuous_) {
      // With neither a throw nor a continuous drag running, the gathered speed is dropped, so the
      // next continuous drag starts from rest.
      continuousDx_ = continuousDy_ = 0.0;
      repeat = false;
    }
    if (repeat) {
      // A continuous action replays the speed gathered in continuousDx_ and continuousDy_. Other
      // thrown drags apply the last pointer delta again, which works because the release left both
      // history events in place.
      if (lastAction_.getBoolOption(OPTION_CONTINUOUS))
        applyRepeatAction(lastAction_);
      else if (!applyPointerDrag(lastAction_))
        applyRepeatAction(lastAction_);
      aa.requestRedraw();
    }
    if (runTask()) aa.requestRedraw();
    return false;
  }

  // This test comes after the frame branch, so flights, throws and tasks advance even when a frame
  // event is marked as handled.
  if (ea.getHandled()) return false;

  Action action;
  switch (ea.getEventType()) {
    case GEA::PUSH:
      // A press also stops a running throw. Pushing it afterwards makes it the starting point from
      // which the first drag event is measured.
      clearPointerHistory(aa);
      pushPointerEvent(ea);
      pressEvent_ = new GEA(ea);
      break;

    case GEA::RELEASE:
      // Must precede applyPointerDrag, which in continuous mode would only add to the speed
      // instead of moving the camera.
      continuous_ = false;
      if (settings_->throwingEnabled && isPointerMoving()) {
        if (applyPointerDrag(lastAction_)) {
          aa.requestRedraw();
          aa.requestContinuousUpdate(true);
          thrown_ = true;
        }
      } else if (isPointerClick(ea)) {
        pushPointerEvent(ea);
        if (pressEvent_.valid()) {
          // Looked up with the press event's buttons, since the mask of a release no longer holds
          // the button just let go.
          action = findAction(settings_->bindings, ClickEvent, pressEvent_->getButtonMask(),
                              pressEvent_->getModKeyMask());
          const osg::Vec2d at = windowPositionOf(ea);
          if (applyPointAction(action, at.x(), at.y(), view_.get())) aa.requestRedraw();
        }
        clearPointerHistory(aa);
      } else {
        clearPointerHistory(aa);
        pushPointerEvent(ea);
      }
      break;

    case GEA::DOUBLECLICK:
      continuous_ = false;
      pushPointerEvent(ea);
      if (!pressEvent_.valid()) return false;
      action = findAction(settings_->bindings, GEA::DOUBLECLICK, pressEvent_->getButtonMask(),
                          pressEvent_->getModKeyMask());
      if (applyPointAction(action, windowPositionOf(ea).x(), windowPositionOf(ea).y(), view_.get()))
        aa.requestRedraw();
      clearPointerHistory(aa);
      break;

    case GEA::DRAG:
      action = findAction(settings_->bindings, GEA::DRAG, ea.getButtonMask(), ea.getModKeyMask());
      pushPointerEvent(ea);
      // Runs before continuous_ is updated, so the first event of a continuous drag moves the
      // camera directly and only later ones build up speed.
      if (applyPointerDrag(action)) aa.requestRedraw();
      aa.requestContinuousUpdate(false);
      continuous_ = action.getBoolOption(OPTION_CONTINUOUS);
      thrown_ = false;
      break;

    case GEA::KEYDOWN:
    case GEA::KEYUP:
      // A key task has no time limit: taking a frame's length off the largest double leaves it
      // unchanged, so it runs until a KEYUP or until another task replaces it. The KEYUP reset
      // comes after applyKeyAction so that it also ends a task bound to the release itself.
      action = findAction(settings_->bindings, ea.getEventType(), ea.getKey(), ea.getModKeyMask());
      if (applyKeyAction(action, std::numeric_limits<double>::max())) {
        aa.requestRedraw();
        clearPointerHistory(aa);
      }
      // Letting go of a key ends the pan it started.
      if (ea.getEventType() == GEA::KEYUP) task_->kind = TASK_NONE;
      break;

    case GEA::SCROLL:
      // Turning the wheel ends a throw or continuous drag, which would otherwise go on moving the
      // camera along with the wheel task.
      clearPointerHistory(aa);
      pushPointerEvent(ea);
      action = findAction(settings_->bindings, GEA::SCROLL, ea.getScrollingMotion(), ea.getModKeyMask());
      if (applyWheelAction(action, kWheelTaskSeconds)) aa.requestRedraw();
      break;

    default:
      return false;
  }
  // A release that throws leaves action null here, so lastAction_ remains the drag that later
  // frames repeat.
  if (action.kind != ACTION_NULL) lastAction_ = action;
  return true;
}

osg::Vec2d MRVEarthManipulator::windowPositionOf(const GEA& ea) {
  // Flips y inside the window's own range: with y from 0 to 480, a pointer at 100 from the top
  // becomes 380 from the bottom.
  if (ea.getMouseYOrientation() == GEA::Y_INCREASING_DOWNWARDS)
    return osg::Vec2d(ea.getX(), ea.getYmax() - (ea.getY() - ea.getYmin()));
  return osg::Vec2d(ea.getX(), ea.getY());
}

// Keeps only the last two events, the pair that drag deltas and the throw test are computed from.
// They are copied because they are read again in later frames.
void MRVEarthManipulator::pushPointerEvent(const GEA& ea) {
  previousEvent_ = latestEvent_;
  latestEvent_ = new GEA(ea);
}

void MRVEarthManipulator::clearPointerHistory(osgGA::GUIActionAdapter& aa) {
  previousEvent_ = nullptr;
  latestEvent_ = nullptr;
  dragAnchor_.set(0, 0, 0);
  aa.requestContinuousUpdate(false);
  thrown_ = false;
  continuous_ = false;
}

bool MRVEarthManipulator::isPointerMoving() const {
  if (!previousEvent_.valid() || !latestEvent_.valid()) return false;
  const float d = normalisedDistance(*latestEvent_, *previousEvent_);
  const double dt = latestEvent_->getTime() - previousEvent_->getTime();
  // True when the pointer covers more than one normalised unit per second: 0.05 units in 0.02 s
  // counts as moving, 0.05 units in 0.1 s does not.
  return dt < d;
}

bool MRVEarthManipulator::isPointerClick(const GEA& ea) const {
  if (!pressEvent_.valid()) return false;
  const float d = normalisedDistance(ea, *pressEvent_);
  const double dt = ea.getTime() - pressEvent_->getTime();
  // A click may drift by less than a tenth of a unit per second held: after 0.2 s the limit is
  // 0.02 units. The comparison is strict, so a release with the same time stamp as the press is no
  // click.
  return dt * 0.1 > d;
}

bool MRVEarthManipulator::applyPointerDrag(const Action& action) {
  if (!previousEvent_.valid() || !latestEvent_.valid()) return false;
  double dx = latestEvent_->getXnormalized() - previousEvent_->getXnormalized();
  double dy = latestEvent_->getYnormalized() - previousEvent_->getYnormalized();
  // False tells the callers that nothing moved: a release then starts no throw, and a frame falls
  // back to the gathered speed.
  if (dx == 0.0 && dy == 0.0) return false;
  dx *= settings_->mouseSensitivity;
  dy *= settings_->mouseSensitivity;
  scaleDeltas(action, dx, dy);
  if (continuous_) {
    // The speed adds up over the drag, so pulling the pointer back slows the motion and then
    // reverses it. A delta of 0.2 adds 0.002 per 60 Hz frame.
    continuousDx_ += dx * kContinuousSpeedFactor;
    continuousDy_ += dy * kContinuousSpeedFactor;
  } else {
    applyMotion(action.kind, dx, dy);
  }
  return true;
}

void MRVEarthManipulator::scaleDeltas(const Action& action, double& dx, double& dy) const {
  dx *= action.getDoubleOption(OPTION_SCALE_X);
  dy *= action.getDoubleOption(OPTION_SCALE_Y);
  // Compared after scaling, so the action's scale factors help decide which axis survives: (0.3,
  // -0.2) becomes (0.3, 0). On a tie dy is kept.
  if (action.getBoolOption(OPTION_SINGLE_AXIS)) {
    if (std::fabs(dx) > std::fabs(dy))
      dy = 0.0;
    else
      dx = 0.0;
  }
}

void MRVEarthManipulator::applyMotion(int kind, double dx, double dy) {
  switch (kind) {
    case ACTION_PAN:
      pan(dx, dy);
      break;
    case ACTION_ROTATE:
      // Applies the global setting on top of the action's own single-axis option, and only while a
      // continuous drag is held.
      if (continuous_ && settings_->singleAxisRotation) {
        if (std::fabs(dy) < std::fabs(dx))
          dy = 0.0;
        else
          dx = 0.0;
      }
      rotate(dx, dy);
      break;
    case ACTION_ZOOM:
      zoom(dx, dy);
      break;
    // The directional kinds, such as ACTION_PAN_DOWN, do nothing here; they take effect as tasks
    // through startAction.
    default:
      break;
  }
}

void MRVEarthManipulator::applyRepeatAction(const Action& action) {
  applyMotion(action.kind, continuousDx_ * frameFactor_, continuousDy_ * frameFactor_);
}

bool MRVEarthManipulator::applyKeyAction(const Action& action, double duration) {
  double dx, dy;
  deltasOfDirection(action.dir, dx, dy);
  dx *= settings_->keyboardSensitivity;
  dy *= settings_->keyboardSensitivity;
  scaleDeltas(action, dx, dy);
  return startAction(action, dx, dy, duration);
}

bool MRVEarthManipulator::applyWheelAction(const Action& action, double duration) {
  double dx, dy;
  deltasOfDirection(action.dir, dx, dy);
  dx *= settings_->scrollSensitivity * kWheelStepFactor;
  dy *= settings_->scrollSensitivity * kWheelStepFactor;
  scaleDeltas(action, dx, dy);
  return startAction(action, dx, dy, duration);
}

// Returns whether the action was taken up, which makes the caller ask for a redraw. ACTION_HOME
// counts as taken up even when no home viewpoint is set.
bool MRVEarthManipulator::startAction(const Action& action, double dx, double dy, double duration) {
  int kind = TASK_NONE;
  if (action.kind == ACTION_HOME) {
    if (hasHomeViewpoint_) setViewpoint(homeViewpoint_, 0.0, homeDuration_);
    return true;
  }
  // The range tests rely on the enum listing each group without gaps, from the plain kind to its
  // last direction. A kind added in between would join that group.
  if (action.kind >= ACTION_PAN && action.kind <= ACTION_PAN_DOWN)
    kind = TASK_PAN;
  else if (action.kind >= ACTION_ROTATE && action.kind <= ACTION_ROTATE_DOWN)
    kind = TASK_ROTATE;
  else if (action.kind >= ACTION_ZOOM && action.kind <= ACTION_ZOOM_OUT)
    kind = TASK_ZOOM;
  else
    return false;
  // There is a single task, overwritten rather than added to, so key repeats and quick wheel
  // notches restart the motion instead of piling up.
  task_->kind = kind;
  task_->dx = dx;
  task_->dy = dy;
  task_->duration = duration;
  return true;
}

bool MRVEarthManipulator::runTask() {
  if (task_->kind == TASK_NONE) return false;
  // Deltas are per second, so a zoom speed of -1.5 at 60 Hz scales the distance by about 0.975 in
  // each frame.
  const double dx = task_->dx * frameDelta_, dy = task_->dy * frameDelta_;
  switch (task_->kind) {
    case TASK_PAN: pan(dx, dy); break;
    case TASK_ROTATE: rotate(dx, dy); break;
    case TASK_ZOOM: zoom(dx, dy); break;
    default: break;
  }
  // The last step is not shortened to the time left, so a task can overrun its duration by up to
  // one frame.
  task_->duration -= frameDelta_;
  if (!(task_->duration > 0.0)) task_->kind = TASK_NONE;
  return true;
}

// Returns true on every path, so a click asks for a redraw even when the pick finds nothing.
bool MRVEarthManipulator::applyPointAction(const Action& action, float x, float y, osg::View* view) {
  if (!view || !view->getCamera()) return true;
  osg::Camera* camera = cameraAt(view, x, y);
  const auto frame = camera->getViewport() ? osgUtil::Intersector::WINDOW : osgUtil::Intersector::PROJECTION;
  osg::ref_ptr<osgUtil::LineSegmentIntersector> picker = new osgUtil::LineSegmentIntersector(frame, x, y);
  osgUtil::IntersectionVisitor visitor(picker.get());
  visitor.setTraversalMask(getIntersectTraversalMask());
  camera->accept(visitor);
  if (!picker->containsIntersections() || action.kind != ACTION_GOTO) return true;

  osg::Vec3d hit = picker->getFirstIntersection().getWorldIntersectPoint();
  globe::Viewpoint vp = getViewpoint();
  const globe::SpatialReference* srs = getCachedSrs();
  // A geocentric hit is in world coordinates, while the viewpoint holds map coordinates. The input
  // is passed as a temporary copy because the result is written into hit itself.
  if (srs && geocentric_) srs->transformFromWorld(osg::Vec3d(hit), hit);
  vp.setFocalPoint(hit);
  // Heading and pitch stay as they were; only the focal point and the range change. A factor of
  // 0.5 would halve the distance.
  vp.setRange(vp.getRange() * action.getDoubleOption(OPTION_GOTO_RANGE_FACTOR));
  setViewpoint(vp, 0.0, action.getDoubleOption(OPTION_DURATION));
  return true;
}

}  // namespace MRV
