#pragma once
// The camera's six values as the shell hands them between the view, the
// editor and the flights: latitude and longitude of the focal point
// (degrees), range (metres), heading, pitch (the view's pitch + 90, so 0
// looks straight down) and roll, the turn about the viewing axis (the camera
// track's horizon angle). Six-value arrays elsewhere keep this order; the
// camera page's cameraValues keep another, converted here.

struct CameraViewpoint {
  double latitude = 0, longitude = 0, range = 0, heading = 0, pitch = 0, roll = 0;
};

// From and into an array in the order above.
CameraViewpoint viewpointFromArray(const double values[6]);
void viewpointToArray(const CameraViewpoint& viewpoint, double values[6]);

// From and into cameraValues order: longitude, latitude, range, pitch,
// heading, horizon.
CameraViewpoint viewpointFromCameraValues(const double values[6]);
void viewpointToCameraValues(const CameraViewpoint& viewpoint, double values[6]);

// The editor's viewpoint as the project header keeps it (five values and the
// sixth apart).
CameraViewpoint editorViewpoint();
void storeEditorViewpoint(const CameraViewpoint& viewpoint);

// The view's camera, moved at once; nothing without a view.
void setCameraViewpoint(const CameraViewpoint& viewpoint);
// The view's camera; false (viewpoint untouched) while no view is attached.
bool getCameraViewpoint(CameraViewpoint* viewpoint);
