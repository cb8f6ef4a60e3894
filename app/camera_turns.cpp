/*
 * Starts a turn of the camera as a timed flight: the current view is the start, its own latitude
 * and longitude are the target, and the shared cameraFlight record carries both.
 */
#include "app/camera_turns.h"

#include "app/camera_viewpoint.h"
#include "app/shell_state.h"
#include "engine/camera_track.h"
#include "engine/document.h"

namespace {
enum TurnButton { ALIGN_NORTH = 220, LOOK_STRAIGHT_DOWN = 233, LEVEL_HORIZON = 234 };
}  // namespace

void turnCamera(int id) {
  const int turn = id == ALIGN_NORTH ? TURN_HEADING
                   : id == LOOK_STRAIGHT_DOWN ? TURN_PITCH
                   : id == LEVEL_HORIZON ? TURN_ROLL
                                         : TURN_NONE;
  if (turn == TURN_NONE) return;
  CameraViewpoint view;
  // Without a view the camera page's values stand in, converted from their own order.
  if (!getCameraViewpoint(&view)) view = viewpointFromCameraValues(cameraValues);
  cameraFlight.active = 1;
  cameraFlight.startTime = shellClock();
  cameraFlight.turn = turn;
  viewpointToArray(view, cameraFlight.start);
  cameraFlight.targetLatitude = view.latitude;
  cameraFlight.targetLongitude = view.longitude;
  // Both ends at the play head, so that it stays where it is.
  const int frames = projectHeader.frameCount;
  // Frame 50 of 200 gives 50 * 20000 / 200 = 5000, rounded down; no frames gives 0.
  const double at = frames > 0 && currentFrame >= 0
                        ? double(unsigned(currentFrame) * 20000u / unsigned(frames))
                        : 0.0;
  cameraFlight.frameRouteTime = cameraFlight.pointRouteTime = at;
}
