#pragma once
// What the editor's mode switches keep between them: the editor's viewpoint
// while the camera view is shown, and the route that was current before the
// camera mode tab made route 0 current.
#include "app/camera_viewpoint.h"

// The editor's viewpoint as it was when the view switch turned the camera
// view on; valid until it turns it off again.
extern CameraViewpoint savedEditorViewpoint;
// currentRoute when the camera mode tab was last entered from another mode.
extern int routeBeforeCameraMode;

// Both back to their start.
void resetEditorState();

// A project read in brings its own view switch: the switch shows it, and
// turning the camera view off goes to that project's editor view.
void adoptProjectViewSwitch();
