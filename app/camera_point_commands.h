#pragma once
// The camera page's commands on the camera points: the position from the
// place database, the thumbnails recalculated, the camera settings stored,
// copied and pasted, a new camera point and the current one deleted. Each
// takes the button's id.

void cameraPositionFromPlace(int id);
void recalculateThumbnails(int id);
void storeCameraSettings(int id);
void copyCameraSettings(int id);
void pasteCameraSettings(int id);
void newCameraPoint(int id);
void deleteCurrentCameraPoint(int id);

// A camera point at the play head with the present camera values: appended
// when the play head lies beyond the last, else inserted before the point
// whose span holds it; the strip redrawn and the play head moved to it.
void newCameraPointAtCurrentFrame();
