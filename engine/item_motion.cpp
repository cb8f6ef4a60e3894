/*
 * Keeps the view's horizon and turns effect speeds and times into factors, angles and bearings.
 * The viewpoint comes in through hooks and is kept under the stamp of the current field, so that
 * horizonView, cameraRange and isWithinHorizon answer from one view until the stamp changes or
 * forgetHorizonView is called. The effect functions keep no state apart from two small per-thread
 * tables of sines and cosines, so the same speed and time give the same result in whatever order
 * the items are placed.
 */
#include "engine/item_motion.h"

#include <cmath>

#include "engine/double_bits.h"
#include "engine/engine_hooks.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "engine/track_eval_view.h"
#include "scene/object.h"
#include "scene/object3d.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr int MOVEMENT_COUNTS = 7200;  // one turn

HorizonView view;
std::uint32_t viewStamp = 0;  // the field it was asked in, 0 none

// Most items of a field share the speeds and distances of their effects,
// and so the angles whose sines and cosines the effects take. The last
// few of each are kept with the bits of their angle and reused only for
// the same bits: the value is the one the call would give.
constexpr int SHARED_ANGLES = 16;
struct SharedAngle {
  bool valid = false;
  std::uint64_t bits = 0;
  double sine = 0.0, cosine = 0.0;
};
thread_local SharedAngle sharedSines[SHARED_ANGLES];
thread_local SharedAngle sharedSinesAndCosines[SHARED_ANGLES];

// Different angles can share an entry and push each other out, so a caller has to compare the bits
// before it uses what it finds.
SharedAngle& sharedEntry(SharedAngle* table, std::uint64_t bits) {
  return table[(bits * 0x9E3779B97F4A7C15ull) >> 60];
}
static_assert(SHARED_ANGLES == 16, "the entry is the hash's top four bits");

double sharedSine(double angle) {
  const std::uint64_t bits = bitsOf(angle);
  SharedAngle& e = sharedEntry(sharedSines, bits);
  if (!e.valid || e.bits != bits) e = SharedAngle{true, bits, std::sin(angle), 0.0};
  return e.sine;
}

// Returned by value: destinationPoint holds two results at once, and the second lookup may
// overwrite the entry of the first.
SharedAngle sharedSineAndCosine(double angle) {
  const std::uint64_t bits = bitsOf(angle);
  SharedAngle& e = sharedEntry(sharedSinesAndCosines, bits);
  // Without the valid flag a blank entry would pass for the angle 0.0, whose bits are zero, and
  // give the cosine 0 instead of 1.
  if (!e.valid || e.bits != bits) e = SharedAngle{true, bits, std::sin(angle), std::cos(angle)};
  return e;
}

HorizonView askView() {
  HorizonView v;
  double values[6] = {0, 0, 0, 0, 0, 0};
  if (trackViewHooks.getViewpoint && trackViewHooks.getViewpoint(values)) {
    v.hasViewpoint = true;
    v.latitude = values[0];
    v.longitude = values[1];
    v.range = values[2];
  }
  double e = 0.0, c = 0.0;
  if (v.hasViewpoint && engineHooks.eyeDistance && engineHooks.eyeDistance(v.latitude, v.longitude, 0.0, &e, &c)) {
    const double a = e * c;
    const double w = std::sqrt(a * a + e * e);
    const double height = std::sqrt(w * w + 40680631590769.0) - EARTH_RADIUS + a;
    v.limit = 113000.0 * std::sqrt(height / 1000.0);
    v.hasHorizon = true;
  }
  return v;
}

}  // namespace

const HorizonView& horizonView() {
  const std::uint32_t stamp = fieldEvaluationStamp();
  // Stamp 0 asks anew on each call; without its own test it would match the 0 that
  // forgetHorizonView leaves in viewStamp.
  if (stamp == 0 || stamp != viewStamp) {
    view = askView();
    viewStamp = stamp;
  }
  return view;
}

void forgetHorizonView() { viewStamp = 0; }

double cameraRange() { return horizonView().range; }

bool isWithinHorizon(MRV::Object* object) {
  const HorizonView& v = horizonView();
  if (!object || !v.hasHorizon) return true;
  double g = 0.0, facing = 0.0;
  if (!engineHooks.eyeDistance(object->getLatitude(), object->getLongitude(), 0.0, &g, &facing)) return true;
  return g < v.limit;
}

void destinationPoint(double latitude, double longitude, double bearingDegrees, double angle, double* toLatitude,
                      double* toLongitude) {
  const double phi1 = latitude * DEG, lambda1 = longitude * DEG, theta = bearingDegrees * DEG;
  const SharedAngle a = sharedSineAndCosine(angle), b = sharedSineAndCosine(theta);
  const double phi2 = std::asin(std::sin(phi1) * a.cosine + std::cos(phi1) * a.sine * b.cosine);
  // The longitude is not brought back into one turn: 179.9 moved east can end above 180.
  const double lambda2 = lambda1 + std::atan2(b.sine * a.sine * std::cos(phi1), a.cosine - std::sin(phi1) * std::sin(phi2));
  *toLatitude = phi2 / DEG;
  *toLongitude = lambda2 / DEG;
}

double effectAngle(double hundredsOfMetres) { return hundredsOfMetres * 100.0 / EARTH_RADIUS; }

double bounceFactor(int speed, double t) {
  // At speed 100 the angle is 90 degrees at t = 360, the peak, and 180 at t = 720, the next zero.
  const double b = std::fabs(sharedSine(speed * t / 400.0 * DEG));
  return speed < 0 ? -b : b;
}

double movementBearing(int speed, double t) {
  // Negative counts wrap at 2^32, which is 1696 more than whole turns: -20 counts become 1676, a
  // bearing of 83.8 degrees.
  const std::uint32_t counts = toUint32(std::trunc(speed * 2.0 * t / 100.0)) % MOVEMENT_COUNTS;
  return counts / 20.0;
}

double pulseFactor(bool on, int speed, int range, int mode, double t) {
  if (!on) return 1.0;
  const double v = mode == 0 ? std::fabs(sharedSine(speed * t / 400.0 * DEG))
                             : double(toUint32(std::trunc(speed * t / 1000.0)) % 100u) / 100.0;
  // With range 50 a positive speed swells the item up to 1.5, while a negative one shrinks it no
  // further than 0.75.
  return speed >= 0 ? 1.0 + range * v / 100.0 : 1.0 - range * v / 200.0;
}

bool fadeFactorsOfKinds(FadeFactors* f) {
  // One factor at most is written; the others keep what the caller put there.
  if (fadeOutKind == 2 || fadeInKind == 2)
    f->size = fadeValue;
  else if (fadeOutKind == 3 || fadeInKind == 3)
    f->sink = 1.0 - fadeValue;
  else if (fadeOutKind == 1 || fadeInKind == 1)
    f->alpha = fadeValue / 255.0;
  else
    return false;
  return true;
}

void applyGloss(MRV::Object3D* model, int gloss) {
  if (!model) return;
  switch (gloss) {
    case 0:
      model->setShininess(100.0f);
      model->setSpecularColor(0.0f, 0.0f, 0.0f);
      break;
    case 1:
      model->setShininess(100.0f);
      model->setSpecularColor(1.0f, 1.0f, 1.0f);
      break;
    case 2:
      model->setShininess(50.0f);
      model->setSpecularColor(1.0f, 1.0f, 1.0f);
      break;
    default:
      break;
  }
}

double usableRadius(double radius) { return std::isfinite(radius) && radius > 0.0 ? radius : 1.0; }
