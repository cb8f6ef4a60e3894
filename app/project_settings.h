#pragma once
// The project settings dialog: the video format (template, size, frame
// rate, field order, pixel aspect), the calculation of time with the route
// time, and the map mode of the open project. It edits a working copy and
// writes the header only on Ok; the caller applies the new settings.
#include "gui/gui_control.h"

struct ProjectHeader;

// The video templates of the template choice: 0-30 set the format; the last
// entry is the own format and sets nothing.
struct VideoTemplate {
  int width, height;
  int rateEntry;  // index into frameRates
  int fieldOrder;
  int pixelAspect;
};
constexpr int VIDEO_TEMPLATE_COUNT = 32;
constexpr int OWN_FORMAT_TEMPLATE = VIDEO_TEMPLATE_COUNT - 1;
extern const VideoTemplate videoTemplates[OWN_FORMAT_TEMPLATE];

// The frame rates of the fps choice, compared and stored exactly as written.
constexpr int FRAME_RATE_COUNT = 14;
extern const double frameRates[FRAME_RATE_COUNT];
// The entry of a rate; a rate outside the list gives its nearest entry.
int frameRateEntry(double rate);

// The template whose size, rate, field order and pixel aspect all equal the
// open project's, else the own format. With a DV output format only the DV
// templates 0-3 match.
int matchVideoTemplate();

// Map-mode flag: locked (the Project command) or free (a new project).
constexpr int PROJECT_SETTINGS_EDIT = 0, PROJECT_SETTINGS_NEW = 1;
// 0 Ok (the header written), 1 Cancel, -1 when the controls cannot be made
// (nothing written).
int showProjectSettings(int windowWidth, ProjectHeader* header, int mapModeFlag, int windowHeight);

// Value callback of the route-time knob.
void onProjectRouteTimeChanged(GuiControl* controls, int id, int value);

// Width and height limits of the frame-size fields.
constexpr int MIN_VIDEO_WIDTH = 320, MAX_VIDEO_WIDTH = 4096;
constexpr int MIN_VIDEO_HEIGHT = 240, MAX_VIDEO_HEIGHT = 3072;
