/*
 * Places the vehicle of the current route for one evaluation and leaves the route position as it
 * found it. placeHeadObjectWith picks the point whose head object applies, has the others hidden,
 * and passes a model or picture to placeAt or hideHead. placeAt gathers position, heading, track
 * values and fade factors first, then turns them into pose, particles, scale and visibility.
 * routePosition is shared working state: easing and the course lookups move it on the way, so the
 * order of the queries matters.
 */
#include "engine/head_object.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/item_motion.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/track_eval.h"
#include "scene/exact_cast.h"
#include "scene/object.h"
#include "scene/object3d.h"

namespace {

constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;
constexpr std::uint32_t PARTICLES_FLAG = 0x8000;

enum HeadKind { HEAD_MODEL = 1, HEAD_PICTURE = 2 };
// The effect blocks of a point's head object.
enum RotationEffect { ROTATE_X_ON, ROTATE_X_SPEED, ROTATE_Y_ON, ROTATE_Y_SPEED, ROTATE_Z_ON, ROTATE_Z_SPEED };
// The values are indices into a point's motion block, so their order is the block's layout:
// BOUNCE_ON is entry 0, SCALE_ON 3, MOVE_ON 7 and MOVE_DISTANCE 9.
enum MotionEffect {
  BOUNCE_ON, BOUNCE_SPEED, BOUNCE_HEIGHT,
  SCALE_ON, SCALE_SPEED, SCALE_RANGE, SCALE_MODE,
  MOVE_ON, MOVE_SPEED, MOVE_DISTANCE,
};

struct HeadTracks {
  double size, direction, distance, altitude, rotation[3];
};

// Tracks 8 to 14 must be listed in the order of HeadTracks' members, here and in pointKeysOf,
// because both fill the struct by position.
HeadTracks headTracksOf(const SlotQueries& q) {
  return {q.headObjectTrack(8),  q.headObjectTrack(9),  q.headObjectTrack(10), q.headObjectTrack(11),
          {q.headObjectTrack(12), q.headObjectTrack(13), q.headObjectTrack(14)}};
}

// The point's own keys, as the editor shows the head object on a point.
HeadTracks pointKeysOf(int slot, int point) {
  auto key = [slot, point](int track) { return routeSlots[slot].tracks[track].keys[point].value; };
  return {key(8), key(9), key(10), key(11), {key(12), key(13), key(14)}};
}

void hideHead(MRV::Object* object, MRV::Object3D* model) {
  object->setVisible(false);
  object->setPickable(false);
  if (model) {
    model->setParticlesVisible(false);
    model->resetParticles();
  }
}

// The default factors hold unless rendering runs with one of the timeline conditions met. Alpha
// drops to 0 only when no fade kind supplied factors and the head is hidden in the stop.
FadeFactors headFadeFactors() {
  FadeFactors f;
  const ProjectHeader& h = projectHeader;
  if (animRendering != 1 ||
      !(exactFrameEvaluation == 1 || h.objectsFollowTimeline != 0 || h.editorMode == 3 || h.viewSwitch != 0))
    return f;
  if (!fadeFactorsOfKinds(&f) && headHiddenInStop == 1) f.alpha = 0.0;
  return f;
}

// Position and heading along the course at p: the heading looks from the
// position one unit back (one unit ahead at the start) to the present one.
void courseAndHeading(const SlotQueries& q, int slot, double p, double* longitude, double* latitude,
                      double* heading) {
  // With equal latitudes near the equator, going east gives atan2(-1, 0) = -90, negated to a
  // heading of 90; going west gives -90 and going south 0.
  double lon = 0.0, lat = 0.0;
  routePosition[slot] = p;
  coursePosition(q, &lon, &lat);
  double prevLon = lon, prevLat = lat, curLon = lon, curLat = lat;
  if (p - 1.0 >= 0.0) {
    routePosition[slot] = p - 1.0;
    coursePosition(q, &prevLon, &prevLat);
  } else {
    // Below 1.0 there is no full unit behind, so at 0.5 the heading looks from 0.5 to 1.5.
    routePosition[slot] = p + 1.0;
    coursePosition(q, &curLon, &curLat);
  }
  // Degrees of longitude shrink towards the poles; the cosine of the mean latitude, in radians,
  // makes them comparable with degrees of latitude.
  const double meanLatitude = (prevLat + curLat) * 0.5 / RAD_TO_DEG;
  *heading = -std::atan2(std::cos(meanLatitude) * (prevLon - curLon), prevLat - curLat) * RAD_TO_DEG;
  *longitude = lon;
  *latitude = lat;
  // The queries made after this call find the position at p, not at the neighbour used for the
  // heading.
  routePosition[slot] = p;
}

void placeAt(const SlotQueries& q, int slot, int h, RoutePoint& point, MRV::Object* object, MRV::Object3D* model,
             double entryPosition, double range) {
  const ProjectHeader& hd = projectHeader;
  const bool inView = isWithinHorizon(object);
  object->setVisible(inView);
  object->setPickable(inView);

  q.easeRoutePosition();
  double p = routePosition[slot];
  // During a fade-out the head stands one unit earlier, for instance at 119 instead of 120;
  // positions below 1.0 stay, so p never turns negative here.
  if (p >= 1.0 && fadeOutKind != 0) p -= 1.0;
  double longitude = 0.0, latitude = 0.0, heading = 0.0;
  courseAndHeading(q, slot, p, &longitude, &latitude, &heading);
  const FadeFactors fade = headFadeFactors();
  const double t = effectTime();

  const double keyTime = routeSlots[slot].tracks[0].keys[h].time;
  // The entry position is compared because easing may already have moved routePosition. Outside
  // rendering, standing exactly on the point shows its own keys instead of evaluated tracks.
  const bool onPoint = animRendering != 1 && entryPosition == double(snappedTime(keyTime));
  const HeadTracks tracks = onPoint ? pointKeysOf(slot, h) : headTracksOf(q);

  const std::int16_t* rotation = point.headRotationEffect;
  const std::int16_t* motion = point.headMotionEffect;
  if (tracks.distance != 0.0)
    destinationPoint(latitude, longitude, tracks.direction, effectAngle(tracks.distance), &latitude, &longitude);
  if (motion[MOVE_ON] == 1)
    destinationPoint(latitude, longitude, movementBearing(motion[MOVE_SPEED], t), effectAngle(motion[MOVE_DISTANCE]),
                     &latitude, &longitude);
  object->setLongitude(longitude);
  object->setLatitude(latitude);

  const bool advancedMap = hd.mapMode == 0;
  const double lift = advancedMap ? tracks.altitude * 100.0 : tracks.altitude;
  const double m = point.headObjectKind == HEAD_MODEL ? hd.objectSizePercent : hd.imageSizePercent;
  // Size 2 at 100 percent gives 40000, hence a depth of 80. A sink of 1 then puts the altitude at
  // -80 whatever the lift, and a sink of 0 leaves the lift.
  const double z2m2 = tracks.size * tracks.size * double(hd.objectSizePercent) * double(hd.objectSizePercent);
  const double byRange = (range - lift) / 6250000.0;
  double depth = z2m2 / 500.0;
  if (point.headSizeByDistance != 0) depth *= byRange;
  double altitude = lift - (lift + depth) * fade.sink;
  if (motion[BOUNCE_ON] == 1)
    altitude += (advancedMap ? motion[BOUNCE_HEIGHT] * 100.0 : double(motion[BOUNCE_HEIGHT])) *
                bounceFactor(motion[BOUNCE_SPEED], t);
  object->setAltitude(altitude);

  double angles[3] = {tracks.rotation[0], tracks.rotation[1], tracks.rotation[2]};
  // The course turns only the third axis, and only when the object doesn't face the camera.
  if (point.headFacesCamera != 1 && point.headFollowsCourse == 1) angles[2] += heading;
  for (int axis = 0; axis < 3; ++axis)
    if (rotation[2 * axis] == 1) angles[axis] += rotation[2 * axis + 1] * t / 1000.0;
  const bool facing = point.headFacesCamera == 1;
  object->setAutoRotate(facing);
  // The angles are summed in degrees; a camera-facing object takes them in radians.
  const double toAngle = facing ? 1.0 / RAD_TO_DEG : 1.0;
  object->setRotationX(angles[0] * toAngle);
  object->setRotationY(angles[1] * toAngle);
  object->setRotationZ(angles[2] * toAngle);

  if (model) {
    if (object->isVisible() && (point.headObjectRef.flags & PARTICLES_FLAG) && hd.particlesOn == 1) {
      model->setParticlesVisible(true);
    } else {
      model->setParticlesVisible(false);
      model->resetParticles();
    }
    model->setParticleDoublePass(false);
    if (animRendering == 1 && headHiddenInStop == 1) model->resetParticles();
    model->setAnimationSpeed(0.75f);
  }

  const double pulse =
      pulseFactor(motion[SCALE_ON] == 1, motion[SCALE_SPEED], motion[SCALE_RANGE], motion[SCALE_MODE], t);
  // Size and percentage both count squared: size 1 at 100 percent with radius 1 and neutral
  // factors gives 10, size 2 gives 40.
  double scale = pulse * fade.size * tracks.size * tracks.size * m * m / (usableRadius(point.headObjectRadius) * 1000.0);
  if (point.headSizeByDistance != 0) scale *= byRange;
  object->setScale(scale);

  object->setAlpha(fade.alpha);
  // This comes after the horizon test and can only hide: a nearly transparent head is neither
  // drawn nor picked.
  if (fade.alpha < 0.05) {
    object->setVisible(false);
    object->setPickable(false);
  }
  object->setCastsShadow(hd.dynamicShadows != 0);
  object->setReceivesShadow(hd.dynamicShadows != 0);
}

}  // namespace

void placeHeadObject() { placeHeadObjectWith(fieldSlotQueries); }

void placeHeadObjectWith(const SlotQueries& q) {
  const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
  const double entryPosition = routePosition[slot];
  const double range = cameraRange();
  const int h = q.headObjectPointAt(std::trunc(entryPosition));
  // This runs before the point is checked, so the other heads are hidden even when no point
  // supplies one.
  q.hideOtherHeadObjects(h);
  RoutePoint* point = h >= 0 && h < MAX_POINTS ? routePoints[slot][h] : nullptr;
  MRV::Object* object = point ? sceneObjectOf(point->headObject) : nullptr;
  if (object && (point->headObjectKind == HEAD_MODEL || point->headObjectKind == HEAD_PICTURE)) {
    auto* model = point->headObjectKind == HEAD_MODEL ? MRV::exactOrDynamicCast<MRV::Object3D>(object) : nullptr;
    applyGloss(model, projectHeader.objectGloss);
    // Rendering exact frames shows the head even when its show switch is off.
    if (projectHeader.showHeadObject == 1 || (animRendering == 1 && exactFrameEvaluation == 1))
      placeAt(q, slot, h, *point, object, model, entryPosition, range);
    else
      hideHead(object, model);
  }
  routePosition[slot] = entryPosition;
}
