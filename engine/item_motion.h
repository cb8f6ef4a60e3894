#pragma once
// What the head objects and the stopover and free items share: the view's
// camera range and horizon, the destination formula, and the motion effects
// (bounce, pulsing scale, movement around a point) as functions of the
// effect time t (units of 1.5 ms).
#include <cstdint>

namespace MRV {
class Object;
class Object3D;
}  // namespace MRV

constexpr double EARTH_RADIUS = 6378137.0;

// The viewpoint as the evaluation sees it. During a field it is asked once
// and kept until the camera slot moves the camera (forgetHorizonView).
struct HorizonView {
  bool hasViewpoint = false;
  bool hasHorizon = false;
  double latitude = 0.0, longitude = 0.0, range = 0.0;
  double limit = 0.0;  // eye distance within which the ground is in sight
};
const HorizonView& horizonView();
void forgetHorizonView();
double cameraRange();
// True when the object's ground point lies before the horizon (and without
// a view, where nothing hides it).
bool isWithinHorizon(MRV::Object* object);

// The point reached from (latitude, longitude) along a great circle with the
// bearing (degrees) over the angular distance (radians); degrees out.
void destinationPoint(double latitude, double longitude, double bearingDegrees, double angle, double* toLatitude,
                      double* toLongitude);
// An effect distance (hundreds of metres) as the angle on the globe.
double effectAngle(double hundredsOfMetres);

// |sin(speed x t / 400 degrees)|, negated for a negative speed.
double bounceFactor(int speed, double t);
// Bearing (degrees) of the movement around a point: one turn in 7200 counts.
double movementBearing(int speed, double t);
// The pulsing scale factor of the scale effect: mode 0 a sine, any other a
// saw-tooth; 1 while it is off.
double pulseFactor(bool on, int speed, int range, int mode, double t);

// What the running fade (fadeInKind, fadeOutKind, fadeValue) does to an
// item: effect 2 scales it, 3 sinks it, 1 fades its alpha, tested in that
// order. False when neither kind names one of them.
struct FadeFactors {
  double size = 1.0, sink = 0.0, alpha = 1.0;
};
bool fadeFactorsOfKinds(FadeFactors* factors);

// The gloss presets of the models (0 off, 1 middle, 2 high; others leave the
// material).
void applyGloss(MRV::Object3D* model, int gloss);
// A stored radius divides the scale only when it is a positive number.
double usableRadius(double radius);
