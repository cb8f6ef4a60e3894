#pragma once
// The camera slot as the camera of the globe view: camera points and the
// camera track applied through the view, the automatic and simple camera
// modes built from route 0, and the record of a timed camera flight.
#include <cstdint>

// Camera modes.
enum CameraMode { CAMERA_AUTOMATIC = 0, CAMERA_MANUAL = 1, CAMERA_STATIC = 2, CAMERA_SIMPLE = 3 };

// What the camera page shows for, and gives to, new camera points.
extern std::int32_t newCameraPointPause;
extern std::int32_t newCameraPointAcceleration;
extern std::int32_t newCameraPointBraking;
void setNewCameraPointDefaults(int pause, int acceleration, int braking);

// A camera turn flies to the start's viewpoint with one angle at 0.
enum CameraTurn { TURN_NONE = 0, TURN_HEADING = 1, TURN_PITCH = 2, TURN_ROLL = 3 };

struct CameraFlight {
  std::int32_t active;
  std::uint32_t startTime;   // milliseconds
  double start[6];           // latitude, longitude, range, heading, pitch, azimuth
  double targetLatitude;
  double targetLongitude;
  double frameRouteTime;     // route time of the current frame
  double pointRouteTime;     // route time of the current point
  std::int32_t turn;         // CameraTurn
  // 1: the flight ends on the whole view in target (latitude, longitude,
  // range, heading, pitch, azimuth), not only on the target's place.
  std::int32_t wholeTarget;
  double target[6];
};
extern CameraFlight cameraFlight;

void applyCameraTrackAtFrame();
void gotoCameraPoint(int n);
int initGlobalTracks();
void beginCameraFlight(int useGiven, double longitude, double latitude);
void setViewpointPosition(double latitude, double longitude);

// The automatic camera's default range for route 0 (metres).
double automaticCameraRange();
// Fills the preset tracks from the fixed table.
void setCameraPresetKeys();
