#pragma once
// What the track evaluation, the camera and the sun need of the globe view,
// which is built above this folder. The shell points these at the scene
// manager; while one is null the view is taken as missing and the call does
// nothing (outputs stay untouched).

namespace MRV {
class Itinerary;
}

struct TrackViewHooks {
  // Geodetic (degrees, metres) to earth-centred x, y, z and back, height 0.
  bool (*latLongHeightToXYZ)(double latitude, double longitude, double height, double xyz[3]) = nullptr;
  bool (*xyzToLatLongHeight)(const double xyz[3], double* latitude, double* longitude, double* height) = nullptr;
  // The camera, moved at once; roll is the turn about the viewing axis.
  void (*flyToViewpoint)(double latitude, double longitude, double range, double heading, double pitch,
                         double roll) = nullptr;
  // latitude, longitude, range, heading, pitch, roll; false without a view.
  bool (*getViewpoint)(double values[6]) = nullptr;
  // The sky's ephemeris date (UTC) and the zenith point of the sun light.
  void (*setEphemerisDateTime)(int year, int month, int day, int hour, int minute, int second) = nullptr;
  void (*setSunZenith)(double latitudeRadians, double longitudeRadians) = nullptr;
  // Picking and projection, window pixels with y counted from the bottom.
  bool (*pickLatLon)(int x, int y, double* latitude, double* longitude) = nullptr;
  bool (*latLonToWindow)(double latitude, double longitude, double height, double* wx, double* wy) = nullptr;
  // Cosine between the eye direction and the surface normal at the place.
  double (*computeEyeDistance)(double latitude, double longitude, double height) = nullptr;
  void (*refreshPreview)() = nullptr;  // with its up-to-date flag cleared
  void (*drawTimeline)() = nullptr;    // the timeline bar and the frame counter
};

extern TrackViewHooks trackViewHooks;
