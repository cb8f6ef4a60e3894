/*
 * Carries the camera's six values between the view, the project header and plain arrays, so that
 * the different orders are dealt with here and callers pass a CameraViewpoint.
 */
#include "app/camera_viewpoint.h"

#include "app/shell_state.h"
#include "engine/document.h"
#include "view/scene_manager.h"

CameraViewpoint viewpointFromArray(const double v[6]) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

void viewpointToArray(const CameraViewpoint& p, double v[6]) {
  v[0] = p.latitude;
  v[1] = p.longitude;
  v[2] = p.range;
  v[3] = p.heading;
  v[4] = p.pitch;
  v[5] = p.roll;
}

// Latitude and longitude change places, and so do heading and pitch: {15, 45, 1000, 20, 90, 0}
// becomes latitude 45, longitude 15, range 1000, heading 90, pitch 20, roll 0.
CameraViewpoint viewpointFromCameraValues(const double v[6]) { return {v[1], v[0], v[2], v[4], v[3], v[5]}; }

void viewpointToCameraValues(const CameraViewpoint& p, double v[6]) {
  v[0] = p.longitude;
  v[1] = p.latitude;
  v[2] = p.range;
  v[3] = p.pitch;
  v[4] = p.heading;
  v[5] = p.roll;
}

CameraViewpoint editorViewpoint() {
  const double* v = projectHeader.editorViewpoint;
  return {v[0], v[1], v[2], v[3], v[4], projectHeader.editorViewpointSixth};
}

void storeEditorViewpoint(const CameraViewpoint& p) {
  double* v = projectHeader.editorViewpoint;
  v[0] = p.latitude;
  v[1] = p.longitude;
  v[2] = p.range;
  v[3] = p.heading;
  v[4] = p.pitch;
  projectHeader.editorViewpointSixth = p.roll;
}

void setCameraViewpoint(const CameraViewpoint& p) {
  if (sceneManager) sceneManager->flyToViewpoint(p.latitude, p.longitude, p.range, p.heading, p.pitch, p.roll);
}

bool getCameraViewpoint(CameraViewpoint* p) {
  // The checks come before the first write, so a caller can preset a fallback in *p.
  if (!sceneManager || !sceneManager->manipulator.valid() || !p) return false;
  sceneManager->getViewpoint(&p->latitude, &p->longitude, &p->range, &p->heading, &p->pitch, &p->roll);
  return true;
}
