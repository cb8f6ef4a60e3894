#pragma once
// The camera of the globe view: a focal point on the globe (`center`), the
// orientation of the local frame there (`centerRotation`), the camera's
// orientation in that frame (`rotation`) and its distance from the focal
// point. Program viewpoints (at once or as eased flights), pan, rotate and
// zoom steps and the scene graph's matrix interface change that state; the
// focal point is put back on the terrain after every change.
//
//   earth_manipulator.cpp         state, binding to the globe, viewpoints, flights
//   earth_manipulator_motion.cpp  pan, rotate, zoom, terrain probes, setByMatrix
//   earth_manipulator_events.cpp  the event handler, tasks, thrown and continuous drags
//   manipulator_bindings*.cpp     which input starts which action
#include <osg/CoordinateSystemNode>
#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/View>
#include <osg/observer_ptr>
#include <osg/ref_ptr>
#include <osgGA/CameraManipulator>

#include "globe/spatial_reference.h"
#include "globe/terrain.h"
#include "globe/viewpoint.h"
#include "view/manipulator_bindings.h"

namespace MRV {

class MRVEarthManipulator : public osgGA::CameraManipulator {
 public:
  using Action = MRV::Action;
  using ActionOption = MRV::ActionOption;
  using ActionOptions = MRV::ActionOptions;
  using Binding = MRV::Binding;
  using Trigger = MRV::Trigger;

  class Settings : public osg::Referenced {
   public:
    Bindings bindings;
    bool singleAxisRotation = false;
    bool throwingEnabled = false;
    double mouseSensitivity = 1.0;
    double keyboardSensitivity = 1.0;
    double scrollSensitivity = 1.0;
    double minPitch = -90.0;  // degrees
    double maxPitch = 0.0;    // degrees
    double minDistance = 500.0;
    double maxDistance = 21578489.0;

    void bindTrigger(const Trigger& trigger, const Action& action) { MRV::bindTrigger(bindings, trigger, action); }
    const Action& getAction(int eventType, int input, int modKeyMask) const {
      return MRV::findAction(bindings, eventType, input, modKeyMask);
    }

   protected:
    ~Settings() override = default;
  };

  enum TaskKind { TASK_NONE = 0, TASK_PAN, TASK_ROTATE, TASK_ZOOM };
  class Task : public osg::Referenced {
   public:
    int kind = TASK_NONE;
    double dx = 0.0, dy = 0.0;
    double duration = 0.0;  // remaining, seconds

   protected:
    ~Task() override = default;
  };

  // Seconds on a steady clock. The scene graph's timer unless replaced
  // (tests step a clock of their own).
  using TimeSource = double (*)();

  MRVEarthManipulator();
  const char* className() const override { return "MRVEarthManipulator"; }

  // osgGA::CameraManipulator
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) override;
  void setByMatrix(const osg::Matrixd& matrix) override;
  void setByInverseMatrix(const osg::Matrixd& matrix) override { setByMatrix(osg::Matrixd::inverse(matrix)); }
  osg::Matrixd getMatrix() const override;
  osg::Matrixd getInverseMatrix() const override;
  float getFusionDistanceValue() const override { return float(distance_); }
  void setNode(osg::Node* node) override;
  const osg::Node* getNode() const override { return node_.get(); }
  osg::Node* getNode() override { return node_.get(); }
  void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) override;
  void init(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) override;
  void computeHomePosition(const osg::Camera* camera = nullptr, bool useBoundingBox = false) override;
  // Puts the focal point back on the terrain first when tiles under it
  // arrived since the last frame (finer tiles lie higher than coarse ones).
  void updateCamera(osg::Camera& camera) override;

  // Goes to vp at once (duration <= 0) or in an eased flight of that many
  // seconds; roll (degrees) turns the camera about its viewing axis and is
  // kept by immediate moves only. Waits as the pending viewpoint while no
  // globe is bound.
  virtual void setViewpoint(const globe::Viewpoint& vp, double rollDeg, double duration);
  // Steps of the user's input: pan moves the focal point, rotate changes
  // heading and pitch (radians), zoom scales the distance by 1 + dy.
  virtual void pan(double dx, double dy);
  virtual void rotate(double dx, double dy);
  virtual void zoom(double dx, double dy);

  // Focal point (longitude, latitude, height on the round globe), heading,
  // pitch, range and the map's spatial reference.
  globe::Viewpoint getViewpoint() const;
  // The eye taken straight above the viewpoint's focal point, at its range,
  // in geocentric coordinates. The horizon test asks for it at every object
  // of a field: it is kept while the centre, the distance and the frame it
  // was made from are bit for bit the same (a new coordinate frame drops it).
  osg::Vec3d getEyeAboveFocalPoint() const;
  // The roll of the last immediate move, degrees.
  double getAzimuth() const { return osg::RadiansToDegrees(roll_); }
  void setHomeView(const globe::Viewpoint& vp, double duration);
  Settings* getSettings() const { return settings_.get(); }
  bool intersectTerrain(const osg::Vec3d& start, const osg::Vec3d& end, osg::Vec3d& out) const;
  void recalculateCenter(const osg::Matrixd& localFrame);

  // Input bindings (each goes through the modifier expansion).
  void bindDrag(int actionKind, int buttonMask, int modKeyMask, const ActionOptions& options = ActionOptions());
  void bindDoubleClick(int actionKind, int buttonMask, int modKeyMask, const ActionOptions& options = ActionOptions());
  void bindKeyDown(int actionKind, int key, int modKeyMask, const ActionOptions& options = ActionOptions());
  void bindWheel(int actionKind, int motion, int modKeyMask, const ActionOptions& options = ActionOptions());

  void setTimeSource(TimeSource source) { timeSource_ = source ? source : defaultTime; }

  // A tile of the terrain joined the scene: when it covers the focal point,
  // the focal point is probed again before the next view is taken.
  void terrainTileAdded(const globe::TileKey& key);
  bool isTerrainChangedUnderCenter() const { return terrainChanged_; }

  // Read-outs of the camera state, for the scene and for tests.
  const osg::Vec3d& getCenter() const { return center_; }
  double getDistance() const { return distance_; }
  double getLocalPitch() const { return localPitch_; }
  double getLocalAzimuth() const { return localAzimuth_; }
  bool isSettingViewpoint() const { return settingViewpoint_; }
  double getFlightAcceleration() const { return flightAcceleration_; }
  bool hasPendingViewpoint() const { return hasPendingViewpoint_; }
  const Task* getTask() const { return task_.get(); }
  const osg::Vec3d& getDragAnchor() const { return dragAnchor_; }
  bool isThrown() const { return thrown_; }
  bool isContinuous() const { return continuous_; }
  const Action& getLastAction() const { return lastAction_; }

 protected:
  ~MRVEarthManipulator() override;

 private:
  static double defaultTime();

  // earth_manipulator.cpp
  void resetState();
  void watchTerrainOf(osg::Node* node);
  bool bindCoordinateSystem();
  const globe::SpatialReference* getCachedSrs() const;
  osg::Matrixd coordinateFrameAt(const osg::Vec3d& point) const;
  osg::Matrixd lookRotationAt(const osg::Vec3d& point) const;
  void setDistanceClamped(double d);
  void setViewpointAtOnce(const globe::Viewpoint& vp, double rollDeg);
  void startFlight(const globe::Viewpoint& vp, double duration);
  void serviceViewpointTask();
  void installDefaultBindings();

  // earth_manipulator_motion.cpp
  double computeLocalAzimuth() const;
  void takeHeadingPitchFrom(const osg::Quat& rotation);
  void rotateCenter(const osg::Quat& q);
  void panByKeys(double dx, double dy);
  void panByDrag(const osg::Matrixd& vpw, const osg::Matrixd& vpwInverse, double dy);

  // earth_manipulator_events.cpp
  // An event's pointer position in window coordinates, y growing upwards.
  static osg::Vec2d windowPositionOf(const osgGA::GUIEventAdapter& ea);
  void pushPointerEvent(const osgGA::GUIEventAdapter& ea);
  void clearPointerHistory(osgGA::GUIActionAdapter& aa);
  bool isPointerMoving() const;
  bool isPointerClick(const osgGA::GUIEventAdapter& ea) const;
  bool applyPointerDrag(const Action& action);
  void scaleDeltas(const Action& action, double& dx, double& dy) const;
  void applyMotion(int kind, double dx, double dy);
  void applyRepeatAction(const Action& action);
  bool applyKeyAction(const Action& action, double duration);
  bool applyWheelAction(const Action& action, double duration);
  bool startAction(const Action& action, double dx, double dy, double duration);
  bool runTask();
  bool applyPointAction(const Action& action, float x, float y, osg::View* view);
  void bindInput(int eventType, int input, int actionKind, int modKeyMask, const ActionOptions& options);

  osg::ref_ptr<const osgGA::GUIEventAdapter> previousEvent_;
  osg::ref_ptr<const osgGA::GUIEventAdapter> latestEvent_;
  osg::ref_ptr<const osgGA::GUIEventAdapter> pressEvent_;
  osg::ref_ptr<osg::Node> node_;
  osg::observer_ptr<osg::CoordinateSystemNode> csn_;
  osg::NodePath csnPath_;
  mutable osg::ref_ptr<const globe::SpatialReference> cachedSrs_;
  mutable bool geocentric_ = true;
  mutable bool srsLookupFailed_ = false;
  struct EyeAbove {
    bool valid = false;
    bool converted = false;
    osg::Vec3d center;
    double distance = 0.0;
    osg::Vec3d eye;
  };
  mutable EyeAbove eyeAbove_;
  double lastFrameTime_ = 0.0;
  double frameTime_ = 0.0;
  double frameDelta_ = 0.0;
  double frameFactor_ = 1.0;
  bool thrown_ = false;
  osg::Vec3d center_;
  osg::Quat rotation_;
  osg::Quat centerRotation_;
  double distance_ = 1.0;
  osg::ref_ptr<Task> task_;
  double localPitch_ = 0.0;
  double localAzimuth_ = 0.0;
  double roll_ = 0.0;
  bool continuous_ = false;
  double continuousDx_ = 0.0;
  double continuousDy_ = 0.0;
  bool hasPendingViewpoint_ = false;
  globe::Viewpoint pendingViewpoint_;
  double pendingDuration_ = 0.0;
  bool settingViewpoint_ = false;
  globe::Viewpoint startViewpoint_;
  double deltaHeading_ = 0.0;
  double deltaPitch_ = 0.0;
  double deltaRange_ = 0.0;
  osg::Vec3d deltaFocalPoint_;
  double flightStartTime_ = 0.0;
  double flightDuration_ = 0.0;
  double flightAcceleration_ = 0.0;
  osg::ref_ptr<Settings> settings_;
  bool hasHomeViewpoint_ = false;
  globe::Viewpoint homeViewpoint_;
  double homeDuration_ = 0.0;
  Action lastAction_;
  osg::observer_ptr<osg::View> view_;  // the view of the last event; it may go first
  osg::Vec3d dragAnchor_;
  TimeSource timeSource_ = defaultTime;
  // The terrain whose tiles are watched, and the watcher.
  osg::observer_ptr<globe::Terrain> watchedTerrain_;
  osg::ref_ptr<globe::TerrainCallback> terrainWatcher_;
  bool terrainChanged_ = false;
};

}  // namespace MRV
