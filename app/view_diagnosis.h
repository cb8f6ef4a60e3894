#pragma once
// Why the 3-D view could not be attached to the preview window, in words
// for the error output: the display, the OpenGL context or the driver's
// missing programs.
#include <string>

#include "platform/window_system.h"

std::string describeViewFailure(WindowHandle previewWindow);
