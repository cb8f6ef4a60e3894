/*
 * Small steps on the shared preferences, project header and main layout that several commands
 * build on. The camera helpers pick a viewpoint by editor or map mode and hand it to
 * setCameraViewpoint; the layout helpers compute mainLayout before anything is placed by it.
 */
#include "app/command_steps.h"

#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/undo_history.h"
#include "gui/dialog_adapters.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"

namespace {
constexpr int TEXT_NOT_IN_SIMPLE_MAP = 387;
constexpr int SIMPLE_MAP_MODE = 1;
constexpr double SIMPLE_MAP_RANGE = 118572.0;
constexpr int ANSWER_NOT_AGAIN = 0x8;
}  // namespace

int mainWindowWidth() { return mainWindow ? mainWindow->width : 0; }
int mainWindowHeight() { return mainWindow ? mainWindow->height : 0; }

int askUser(int textId, int flags) { return showMessageBoxText(textId, flags); }

bool confirmUnlessDismissed(int textId, int dismissBit) {
  if (preferences.dismissedMessages & dismissBit) return true;
  const int answer = askUser(textId, FLAGS_YES_NO_NOT_AGAIN);
  // The sign is tested first because a negative answer such as -1 has every bit set and would pass
  // the mask as Yes.
  if (answer < 0 || !(answer & MESSAGE_FIRST_BUTTON)) return false;
  if (answer & ANSWER_NOT_AGAIN) preferences.dismissedMessages |= dismissBit;
  return true;
}

void emptyUndoHistory() {
  clearUndoHistory();
  if (engineHooks.setUndoButtonEnabled) engineHooks.setUndoButtonEnabled(0, 1);
}

void layoutAtStoredSize() {
  // The stored client size; the window's own before any was stored.
  const int width = preferences.windowRect[2] > 0 ? preferences.windowRect[2] : mainWindowWidth();
  // Width and height fall back separately.
  const int height = preferences.windowRect[3] > 0 ? preferences.windowRect[3] : mainWindowHeight();
  layoutMainWindow(width, height);
}

void relayoutForEditor() {
  layoutAtStoredSize();
  placePreviewAtLayout(0);
  placeMainWindowControls();
}

void restoreEditorView() {
  if (projectHeader.editorMode == EDITOR_MODE_CAMERA)
    applyCameraTrackAtFrame();
  else
    setCameraViewpoint(editorViewpoint());
}

CameraViewpoint simpleMapMiddle() {
  const double* bounds = projectHeader.ownMapExtent;
  CameraViewpoint middle;
  // Bounds 10, 40, 20, 50 give longitude 15 and latitude 45; heading, pitch and roll keep their
  // default 0.
  middle.longitude = (bounds[0] + bounds[2]) / 2;
  middle.latitude = (bounds[1] + bounds[3]) / 2;
  middle.range = SIMPLE_MAP_RANGE;
  return middle;
}

void lookAtMapOfMode() {
  if (projectHeader.mapMode == SIMPLE_MAP_MODE) {
    zoomRangeFactor = SIMPLE_MAP_ZOOM_RANGE_FACTOR;
    setCameraViewpoint(simpleMapMiddle());
  } else {
    zoomRangeFactor = 1.0;
    setCameraViewpoint(editorViewpoint());
  }
}

bool refusedInSimpleMap() {
  if (projectHeader.mapMode != SIMPLE_MAP_MODE) return false;
  askUser(TEXT_NOT_IN_SIMPLE_MAP, FLAGS_INFORMATION_OK);
  return true;
}

int cameraPointCount() { return slotPointCount(CAMERA_SLOT); }

void cutAfterLastSeparator(char16_t* path, std::size_t units) {
  if (!path || units == 0) return;
  std::size_t keep = 0;
  // The scan also stops at units, so a path without a terminator is not read past its end.
  for (std::size_t i = 0; i < units && path[i]; ++i)
    if (path[i] == u'/' || path[i] == u'\\') keep = i + 1;
  // "C:/maps/a.txt" keeps 8 units, "C:/maps/". A separator in the very last unit gives way to the
  // terminator.
  path[keep < units ? keep : units - 1] = 0;
}
