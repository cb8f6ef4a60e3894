// The globe camera's state: binding to the globe, the camera matrices,
// viewpoints read and set, and the eased viewpoint flights.
#include "view/earth_manipulator.h"

#include <osg/Notify>
#include <osg/Timer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "globe/map_node.h"
#include "globe/tile_key.h"
#include "globe/wgs84.h"

namespace MRV {

namespace {

// The globe's log lines carry the globe library's prefix.
std::ostream& globeLog(osg::NotifySeverity severity) { return osg::notify(severity) << "[osgEarth]  "; }

// The first coordinate-system node below graph, nearest to it first.
osg::CoordinateSystemNode* findTopMostCsnBelow(osg::Node* graph) {
  // The queue makes the search breadth-first: a child of graph is found before a grandchild, even
  // when the grandchild's branch comes first. graph must not be null.
  std::deque<osg::Node*> queue{graph};
  while (!queue.empty()) {
    osg::Node* node = queue.front();
    queue.pop_front();
    if (auto* csn = dynamic_cast<osg::CoordinateSystemNode*>(node)) return csn;
    if (osg::Group* group = node->asGroup())
      for (unsigned i = 0; i < group->getNumChildren(); ++i) queue.push_back(group->getChild(i));
  }
  return nullptr;
}

// Starts at the parent, not at node itself, and follows only the first parent at each level, so a
// node with several parents is searched along one path.
osg::CoordinateSystemNode* findCsnAbove(osg::Node* node) {
  for (osg::Node* n = node; n && n->getNumParents() > 0;) {
    n = n->getParent(0);
    if (auto* csn = dynamic_cast<osg::CoordinateSystemNode*>(n)) return csn;
  }
  return nullptr;
}

// Flight easing: t^p climbing, 1 - (1 - t)^-p descending, t when level.
double easePower(double t, double p) {
  // Maps 0 to 0 and 1 to 1 for each power. At t = 0.5, p = 2 gives 0.25 (a slow start) and p = -2
  // gives 1 - 0.5^2 = 0.75 (a slow end).
  if (p == 0.0) return t;
  if (p > 0.0) return std::pow(t, p);
  return 1.0 - std::pow(1.0 - t, -p);
}

// Turns a difference of angles into the shorter way round: 350 becomes -10 and -190 becomes 170.
// Both 180 and -180 stay as they are.
double wrapDegrees180(double d) {
  while (d > 180.0) d -= 360.0;
  while (d < -180.0) d += 360.0;
  return d;
}

// Vertical extent of a viewpoint's camera above its focal point.
double heightOf(const globe::Viewpoint& vp) { return vp.getRange() * std::sin(osg::DegreesToRadians(-vp.getPitch())); }

// Flights that change the camera's height by more than this start or end
// slowly (the easing power is the decimal order of the change).
constexpr double kLevelFlightHeight = 100000.0;

// Tells the manipulator of every tile that joins the terrain (main thread,
// update traversal).
class TerrainWatcher : public globe::TerrainCallback {
 public:
  explicit TerrainWatcher(MRVEarthManipulator* manipulator) : manipulator_(manipulator) {}
  void onTileAdded(const globe::TileKey& key, osg::Node*) override {
    osg::ref_ptr<MRVEarthManipulator> manipulator;
    if (manipulator_.lock(manipulator)) manipulator->terrainTileAdded(key);
  }

 private:
  // An observer, so the callback held by the terrain does not keep the manipulator alive.
  osg::observer_ptr<MRVEarthManipulator> manipulator_;
};

}  // namespace

double MRVEarthManipulator::defaultTime() { return osg::Timer::instance()->time_s(); }

MRVEarthManipulator::~MRVEarthManipulator() { watchTerrainOf(nullptr); }

// The old terrain is let go first, so the one watcher object is registered with at most one
// terrain at a time. A null node only unregisters, which is what the destructor needs.
void MRVEarthManipulator::watchTerrainOf(osg::Node* node) {
  osg::ref_ptr<globe::Terrain> old;
  if (watchedTerrain_.lock(old) && terrainWatcher_.valid()) old->removeTerrainCallback(terrainWatcher_.get());
  watchedTerrain_ = nullptr;
  globe::MapNode* mapNode = node ? globe::MapNode::findMapNode(node) : nullptr;
  globe::Terrain* terrain = mapNode ? mapNode->getTerrain() : nullptr;
  if (!terrain) return;
  if (!terrainWatcher_.valid()) terrainWatcher_ = new TerrainWatcher(this);
  terrain->addTerrainCallback(terrainWatcher_.get());
  watchedTerrain_ = terrain;
}

// Only raises a flag, which updateCamera acts on, so many tiles arriving between two updates cost
// one recalculation. Once the flag is up, further tiles are skipped without the conversion.
void MRVEarthManipulator::terrainTileAdded(const globe::TileKey& key) {
  if (terrainChanged_ || !csn_.valid()) return;
  // x is the longitude and y the latitude. The tile's edges count as inside, so a focal point on a
  // shared edge is noticed from either side.
  const osg::Vec3d focal = globe::geocentricToGeodetic(center_);
  const globe::GeoExtent extent = globe::tileExtent(key);
  if (focal.x() >= extent.west && focal.x() <= extent.east && focal.y() >= extent.south &&
      focal.y() <= extent.north)
    terrainChanged_ = true;
}

void MRVEarthManipulator::updateCamera(osg::Camera& camera) {
  if (terrainChanged_) {
    terrainChanged_ = false;
    recalculateCenter(coordinateFrameAt(center_));
  }
  camera.setViewMatrix(getInverseMatrix());
}

// The order matters: resetState runs before settings_ exists and so must not use it, while
// installDefaultBindings writes into it.
MRVEarthManipulator::MRVEarthManipulator() {
  resetState();
  settings_ = new Settings;
  installDefaultBindings();
}

void MRVEarthManipulator::installDefaultBindings() {
  appendDefaultBindings(settings_->bindings);
  settings_->throwingEnabled = true;
}

// Leaves the home viewpoint, the centre and the rotations alone. It does drop a waiting viewpoint,
// which is why setNode saves that flag around the call.
void MRVEarthManipulator::resetState() {
  distance_ = 1.0;
  thrown_ = false;
  continuous_ = false;
  task_ = new Task;
  lastAction_ = Action();
  frameDelta_ = 0.0;
  frameFactor_ = 1.0;
  srsLookupFailed_ = false;
  settingViewpoint_ = false;
  hasPendingViewpoint_ = false;
  localPitch_ = localAzimuth_ = roll_ = 0.0;
}

void MRVEarthManipulator::setNode(osg::Node* node) {
  watchTerrainOf(node);
  terrainChanged_ = false;
  node_ = node;
  // bindCoordinateSystem searches only while csn_ is empty, so clearing it here is what makes the
  // new node take effect.
  csn_ = nullptr;
  csnPath_.clear();
  // A viewpoint asked for before the globe was there still goes to the
  // globe that is bound now.
  const bool pending = hasPendingViewpoint_;
  resetState();
  hasPendingViewpoint_ = pending;
  bindCoordinateSystem();
}

// Returns true at once when already bound. Otherwise it looks below the node, then above it, and
// on success moves the camera to the waiting viewpoint or to the home one.
bool MRVEarthManipulator::bindCoordinateSystem() {
  if (!csn_.valid() && node_.valid()) {
    osg::CoordinateSystemNode* csn = findTopMostCsnBelow(node_.get());
    if (!csn) csn = findCsnAbove(node_.get());
    if (csn) {
      // Both are set before setViewpoint is called below. That method calls back into this one,
      // and would recurse without end if the binding were not yet visible.
      csn_ = csn;
      node_ = csn;
      const osg::NodePathList paths = csn->getParentalNodePaths();
      csnPath_ = paths.empty() ? osg::NodePath{csn} : paths.front();

      if (!hasHomeViewpoint_) {
        // With no home set, a waiting viewpoint becomes the home and its flag is cleared; the home
        // branch below then goes there with the same duration. With a home already set, the
        // waiting viewpoint is used directly and the home stays.
        if (hasPendingViewpoint_) {
          setHomeView(pendingViewpoint_, pendingDuration_);
          hasPendingViewpoint_ = false;
        } else if (const osg::EllipsoidModel* ellipsoid = csn->getEllipsoidModel()) {
          setHomeView(globe::Viewpoint(osg::Vec3d(-90, 0, 0), 0.0, -89.0, ellipsoid->getRadiusEquator() * 3.0), 0.0);
        } else {
          const osg::BoundingSphere& bound = csn->getBound();
          setHomeView(globe::Viewpoint(bound.center(), 0.0, -89.9, bound.radius() * 2.0), 0.0);
        }
      }
      if (hasPendingViewpoint_) {
        hasPendingViewpoint_ = false;
        setViewpoint(pendingViewpoint_, 0.0, pendingDuration_);
      } else {
        setViewpoint(homeViewpoint_, 0.0, homeDuration_);
      }
    }
    cachedSrs_ = nullptr;
    srsLookupFailed_ = false;
    // The kept eye belongs to the frame before.
    eyeAbove_ = EyeAbove{};
    takeHeadingPitchFrom(rotation_);
    globeLog(osg::INFO) << "[EarthManip] new CSN established." << std::endl;
  }
  return csn_.valid() && node_.valid();
}

// Also sets geocentric_ as a side effect, so callers ask for the reference system first and read
// geocentric_ afterwards. A failed lookup is remembered, so the graph is not searched again on
// each call until the flag is reset.
const globe::SpatialReference* MRVEarthManipulator::getCachedSrs() const {
  if (!cachedSrs_.valid() && !srsLookupFailed_ && node_.valid()) {
    geocentric_ = true;
    if (globe::MapNode* mapNode = globe::MapNode::findMapNode(node_.get())) {
      cachedSrs_ = mapNode->getMapSRS();
      geocentric_ = mapNode->isGeocentric();
    } else if (osg::CoordinateSystemNode* csn = findTopMostCsnBelow(node_.get())) {
      cachedSrs_ = globe::SpatialReference::create(csn);
      geocentric_ = csn->getEllipsoidModel() != nullptr;
    }
    srsLookupFailed_ = !cachedSrs_.valid();
    if (cachedSrs_.valid())
      globeLog(osg::INFO) << "[EarthManip] cached SRS: " << cachedSrs_->getName()
                          << ", geocentric=" << (geocentric_ ? 1 : 0) << std::endl;
  }
  return cachedSrs_.get();
}

// Gives a frame whose rows 0 to 2 are unit axes, on an ellipsoid east, north and up, and whose
// translation is the point.
osg::Matrixd MRVEarthManipulator::coordinateFrameAt(const osg::Vec3d& point) const {
  osg::Matrixd frame;
  if (csn_.valid()) {
    const osg::Matrixd localToWorld = osg::computeLocalToWorld(csnPath_);
    // The local point is rounded to float, which near the earth's radius means steps of 0.5 m.
    // That hardly turns the axes, and setTrans below puts the exact point back.
    const osg::Vec3d local = osg::Vec3d(osg::Vec3f(point * osg::Matrixd::inverse(localToWorld)));
    osg::Matrixd localFrame = osg::Matrixd::translate(local);
    if (const osg::EllipsoidModel* ellipsoid = csn_->getEllipsoidModel()) {
      // Latitude and longitude from our own conversion, which stays exact on
      // the polar axis.
      const osg::Vec3d geo = globe::geocentricToGeodetic(local);
      ellipsoid->computeLocalToWorldTransformFromLatLongHeight(osg::DegreesToRadians(geo.y()),
                                                               osg::DegreesToRadians(geo.x()), geo.z(), localFrame);
    }
    frame = localFrame * localToWorld;
    // Normalising takes out a scale in localToWorld, so the axes can serve as directions.
    for (int row = 0; row < 3; ++row) {
      osg::Vec3d axis(frame(row, 0), frame(row, 1), frame(row, 2));
      axis.normalize();
      frame(row, 0) = axis.x(), frame(row, 1) = axis.y(), frame(row, 2) = axis.z();
    }
    frame.setTrans(point);
  } else {
    frame = osg::computeLocalToWorld(csnPath_);
  }
  return frame;
}

osg::Matrixd MRVEarthManipulator::lookRotationAt(const osg::Vec3d& point) const {
  const osg::Matrixd frame = coordinateFrameAt(point);
  osg::Vec3d up(frame(2, 0), frame(2, 1), frame(2, 2));
  up.normalize();
  const osg::Vec3d look = -up;
  osg::Vec3d world(0, 0, 1);
  // Looking straight along z leaves the cross product below without a direction, as at the poles,
  // so y takes its place there.
  if (std::fabs(std::fabs(look * world) - 1.0) <= 1e-6) world.set(0, 1, 0);
  // This is the part of world at right angles to look. On the equator at longitude 0, look is (-1,
  // 0, 0) and cameraUp comes out as (0, 0, 1), which is north.
  osg::Vec3d cameraUp = (look ^ world) ^ look;
  cameraUp.normalize();
  // Only the rotation of this look-at is used. It is built from the
  // directions: an eye a micrometre above a point thousands of kilometres
  // from the origin would tilt the view by the rounding of its coordinates.
  return osg::Matrixd::translate(-point) * osg::Matrixd::lookAt(up * 1e-6, osg::Vec3d(), cameraUp);
}

void MRVEarthManipulator::setDistanceClamped(double d) {
  distance_ = std::clamp(d, settings_->minDistance, settings_->maxDistance);
}

// Camera to world, read left to right: back off by the distance along the camera's own z, turn by
// heading and pitch, turn into the frame at the focal point, then move to that point.
osg::Matrixd MRVEarthManipulator::getMatrix() const {
  return osg::Matrixd::translate(0.0, 0.0, distance_) * osg::Matrixd::rotate(rotation_) *
         osg::Matrixd::rotate(centerRotation_) * osg::Matrixd::translate(center_);
}

// The factors of getMatrix, each inverted and in reverse order. A change to one of the two must be
// made in the other.
osg::Matrixd MRVEarthManipulator::getInverseMatrix() const {
  return osg::Matrixd::translate(-center_) * osg::Matrixd::rotate(centerRotation_.inverse()) *
         osg::Matrixd::rotate(rotation_.inverse()) * osg::Matrixd::translate(0.0, 0.0, -distance_);
}

// Heading and pitch come from the stored angles, not from rotation_, so code that turns rotation_
// has to keep them in step. The roll is not part of the result.
globe::Viewpoint MRVEarthManipulator::getViewpoint() const {
  osg::Vec3d focal = center_;
  const globe::SpatialReference* srs = getCachedSrs();
  if (srs && geocentric_) srs->transformFromWorld(center_, focal);
  return globe::Viewpoint(focal, osg::RadiansToDegrees(localAzimuth_), osg::RadiansToDegrees(localPitch_), distance_,
                          srs);
}

osg::Vec3d MRVEarthManipulator::getEyeAboveFocalPoint() const {
  const globe::SpatialReference* srs = getCachedSrs();
  const bool converted = srs && geocentric_;
  EyeAbove& kept = eyeAbove_;
  // Compared as bits: -0.0 is not 0.0 and a NaN is itself.
  const bool same = kept.valid && kept.converted == converted &&
                    std::memcmp(&kept.distance, &distance_, sizeof distance_) == 0 &&
                    std::memcmp(kept.center.ptr(), center_.ptr(), sizeof(double) * 3) == 0;
  if (!same) {
    // The focal point and the range as getViewpoint gives them.
    osg::Vec3d focal = center_;
    if (converted) srs->transformFromWorld(center_, focal);
    // The range is used as the height over the ellipsoid, whatever the pitch and the focal point's
    // own height: a focal point at 300 m with a range of 1000 m gives an eye at 1000 m.
    kept = EyeAbove{true, converted, center_, distance_, globe::geodeticToGeocentric(focal.x(), focal.y(), distance_)};
  }
  return kept.eye;
}

void MRVEarthManipulator::setHomeView(const globe::Viewpoint& vp, double duration) {
  homeViewpoint_ = vp;
  homeDuration_ = duration;
  // resetState does not clear this, so a home once set outlives a change of globe and keeps
  // bindCoordinateSystem from choosing a default.
  hasHomeViewpoint_ = true;
}

// Before a globe is bound, the viewpoint is only stored, and a later one replaces it. rollDeg
// reaches only the immediate change; a flight runs with a roll of 0.
void MRVEarthManipulator::setViewpoint(const globe::Viewpoint& vp, double rollDeg, double duration) {
  if (!bindCoordinateSystem()) {
    pendingViewpoint_ = vp;
    pendingDuration_ = duration;
    hasPendingViewpoint_ = true;
    return;
  }
  if (duration > 0.0)
    startFlight(vp, duration);
  else
    setViewpointAtOnce(vp, rollDeg);
  recalculateCenter(coordinateFrameAt(center_));
}

void MRVEarthManipulator::setViewpointAtOnce(const globe::Viewpoint& vp, double rollDeg) {
  osg::Vec3d newCenter = vp.getFocalPoint();
  if (const globe::SpatialReference* srs = getCachedSrs()) {
    const globe::SpatialReference* given = vp.getSRS();
    // A viewpoint without a reference system is read as longitude and latitude on a geocentric
    // map, and in the map's own coordinates otherwise.
    if (!given) given = geocentric_ ? srs->getGeographicSRS() : srs;
    if (!given->isEquivalentTo(srs)) {
      osg::Vec3d xy;
      // Only x and y are taken over; the height stays as given. If the transform fails, the
      // coordinates are used unchanged.
      if (given->transform(newCenter, srs, xy)) newCenter.set(xy.x(), xy.y(), newCenter.z());
    }
    // The input is a copy because newCenter is also the output.
    if (geocentric_) srs->transformToWorld(osg::Vec3d(newCenter), newCenter);
  }

  const double pitch =
      osg::DegreesToRadians(std::clamp(vp.getPitch(), settings_->minPitch, settings_->maxPitch));
  const double heading = osg::DegreesToRadians(vp.getHeading());
  const double roll = osg::DegreesToRadians(rollDeg);

  center_ = newCenter;
  setDistanceClamped(vp.getRange());
  // Derived from center_, so the centre has to be assigned first.
  centerRotation_ = lookRotationAt(center_).getRotate().inverse();

  const osg::Quat headingQ(heading, osg::Vec3d(0, 0, 1));
  // The frame at the centre already looks straight down, so a pitch of -90 degrees needs no tilt,
  // while -30 degrees gives -60.
  const osg::Quat pitchQ(-pitch - osg::PI_2, osg::Vec3d(1, 0, 0));
  const osg::Quat rollQ(roll, osg::Vec3d(0, 0, 1));
  // Inverted because getMatrix applies rotation_ from camera to world.
  rotation_ = osg::Matrixd::inverse(osg::Matrixd(headingQ * pitchQ * rollQ)).getRotate();

  // The clamped pitch is stored, so getViewpoint reports the angle in use and not the one asked
  // for.
  localPitch_ = pitch;
  localAzimuth_ = heading;
  roll_ = roll;
}

// Records the start and the differences; serviceViewpointTask does the moving. The focal points
// are simply subtracted, so vp must give its own in the same coordinates as getViewpoint.
void MRVEarthManipulator::startFlight(const globe::Viewpoint& vp, double duration) {
  startViewpoint_ = getViewpoint();
  // From heading 350 to 10 the difference of -340 becomes 20. The longitude below is treated
  // alike, so a flight from 170 to -170 crosses the date line and not the whole globe.
  deltaHeading_ = wrapDegrees180(vp.getHeading() - startViewpoint_.getHeading());
  deltaPitch_ = vp.getPitch() - startViewpoint_.getPitch();
  deltaRange_ = vp.getRange() - startViewpoint_.getRange();
  deltaFocalPoint_ = vp.getFocalPoint() - startViewpoint_.getFocalPoint();
  if (getCachedSrs() && geocentric_) deltaFocalPoint_.x() = wrapDegrees180(deltaFocalPoint_.x());

  // A climb of 10,000 km gives q = 100 and a power of 2, the same descent -2. A change of 500 km
  // gives log10(5), about 0.7, which the test below sets to 0, so powers start at a change of
  // 1,000 km.
  const double q = (heightOf(vp) - heightOf(startViewpoint_)) / kLevelFlightHeight;
  double acceleration = 0.0;
  if (q > 1.0)
    acceleration = std::log10(q);
  else if (q < -1.0)
    acceleration = -std::log10(-q);
  if (std::fabs(acceleration) < 1.0) acceleration = 0.0;
  flightAcceleration_ = acceleration;

  // Must come from the same clock as frameTime_, since serviceViewpointTask subtracts the two.
  flightStartTime_ = timeSource_();
  flightDuration_ = duration;
  settingViewpoint_ = true;
  thrown_ = false;
  task_->kind = TASK_NONE;
}

// The division relies on setViewpoint starting flights only for a duration above 0. A late frame
// is capped at t = 1, so the flight ends on its target however far the clock has run.
void MRVEarthManipulator::serviceViewpointTask() {
  double t = (frameTime_ - flightStartTime_) / flightDuration_;
  if (t >= 1.0) {
    t = 1.0;
    settingViewpoint_ = false;
  } else if (t > 0.0) {
    // The power curve is followed by a smoothstep, which flattens both ends. With t = 0.5 and a
    // power of 2, c is 0.25 and t becomes 2.5 * 0.0625 = 0.156.
    const double c = easePower(t, flightAcceleration_);
    t = (3.0 - 2.0 * c) * c * c;
  }
  const globe::Viewpoint& s = startViewpoint_;
  const globe::Viewpoint vp(s.getFocalPoint() + deltaFocalPoint_ * t, s.getHeading() + deltaHeading_ * t,
                            s.getPitch() + deltaPitch_ * t, s.getRange() + deltaRange_ * t, s.getSRS());
  // A duration of 0 takes the immediate branch, so a step does not start a new flight. Each step
  // thus gets the same pitch and range limits as a direct change.
  setViewpoint(vp, 0.0, 0.0);
}

void MRVEarthManipulator::home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) {
  startAction(Action(ACTION_HOME), 0.0, 0.0, 0.0);
  aa.requestRedraw();
}

void MRVEarthManipulator::init(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) {
  // Forgetting the events keeps the next one from being compared with one from before the restart.
  previousEvent_ = nullptr;
  latestEvent_ = nullptr;
  dragAnchor_.set(0, 0, 0);
}

void MRVEarthManipulator::computeHomePosition(const osg::Camera* camera, bool useBoundingBox) {
  if (!node_.valid()) return;
  const osg::BoundingSphere& bound = node_->getBound();
  const double r = bound.radius();
  // Sets the base class's eye, centre and up, apart from homeViewpoint_. For a radius of 100 the
  // eye stands 350 back along -y and 0.01 up.
  setHomePosition(bound.center() + osg::Vec3d(0.0, -3.5 * r, 0.0001 * r), bound.center(), osg::Vec3d(0, 0, 1),
                  getAutoComputeHomePosition());
}

}  // namespace MRV
