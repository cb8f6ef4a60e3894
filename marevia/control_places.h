#pragma once
// Where a control of the main window lies, worked out from the program's own
// layout tables for a window size and the project's video size: the tests
// click there as a user aims at what he sees. Dialogs are centred in the
// window (their boxes' sizes are given by the callers, from the dialogs'
// rows).
#include <cstdint>

#include "app/main_control_table.h"
#include "app/main_layout.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "panels/main_window_layout.h"

namespace x11drive {

struct ControlPlace {
  int x = -1, y = -1, width = 0, height = 0;
  bool found() const { return x >= 0; }
  int centreX() const { return x + width / 2; }
  int centreY() const { return y + height / 2; }
};

// The look of the project the layout depends on: its video size and pixel
// aspect (they size the preview and move what lies under it), its camera
// mode (it picks the camera page's rows).
struct LayoutProject {
  int videoWidth = 0, videoHeight = 0, pixelAspect = -1, cameraMode = -1;  // -1 / 0: a new project's
};

namespace detail {

inline bool inCell(const std::int16_t (&ids)[CELL_IDS], int id) {
  for (std::int16_t cell : ids) {
    if (cell == 0) break;
    if (cell == id) return true;
  }
  return false;
}

}  // namespace detail

// The place of control id in a window of width x height: from the layout's
// fixed places, else the side panel's page rows. Not found when the layout
// does not place it.
inline ControlPlace mainControlPlace(int id, int width, int height, const LayoutProject& project = {}) {
  setProjectDefaults();
  if (project.videoWidth > 0) projectHeader.videoWidth = project.videoWidth;
  if (project.videoHeight > 0) projectHeader.videoHeight = project.videoHeight;
  if (project.pixelAspect >= 0) projectHeader.pixelAspect = project.pixelAspect;
  if (project.cameraMode >= 0) projectHeader.cameraMode = std::int16_t(project.cameraMode);
  layoutMainWindow(width, height);
  ControlPlace place;  // its size from the control's row, its place from the layout
  const MainControlRow* row = nullptr;
  for (const MainControlRow& r : mainControls)
    if (r.id == id) row = &r;
  if (!row) return place;
  place.width = row->lessThanTimeline ? mainLayout.timelineWidth - row->lessThanTimeline : row->width;
  place.height = row->height;
  for (const FixedPlacement& p : fixedPlacements)
    if (p.id == id) {
      place.x = layoutEdgeX(p.x) + p.dx;
      place.y = layoutEdgeY(p.y) + p.dy;
      if (p.widthLessThanTimeline) place.width = mainLayout.timelineWidth - p.widthLessThanTimeline;
      else if (p.width > 0) place.width = p.width;
      if (p.height > 0) place.height = p.height;
      return place;
    }
  const int left = mainLayout.sidePanelX, top = mainLayout.topBarHeight;
  for (const PageLayoutRow& r : pageLayoutRows) {
    if (!layoutRowHolds(r.when, projectHeader.cameraMode)) continue;
    const int y = top + r.y;
    if (detail::inCell(r.caption, id)) return {left + COLUMN_CAPTION, y + r.captionDown, place.width, place.height};
    if (detail::inCell(r.at120, id)) return {left + COLUMN_120, y, place.width, place.height};
    if (detail::inCell(r.knob, id)) return {left + COLUMN_KNOB, y, place.width, place.height};
    if (detail::inCell(r.at218, id)) return {left + COLUMN_218, y, place.width, place.height};
    if (detail::inCell(r.value, id)) return {left + COLUMN_VALUE, y + r.valueDown, place.width, place.height};
    for (const OwnPlace& own : r.other)
      if (own.id == id) return {left + own.x, y, place.width, place.height};
  }
  return {};  // the layout does not place it
}

// The top-left corner of a dialog box of width x height centred in the
// window (the whole window is the dialogs' area outside dual-monitor mode).
struct DialogBox {
  int x = 0, y = 0;
  int atX(int dx) const { return x + dx; }
  int atY(int dy) const { return y + dy; }
};
inline DialogBox centredBox(int windowWidth, int windowHeight, int width, int height) {
  return {(windowWidth - width) / 2, (windowHeight - height) / 2};
}

}  // namespace x11drive
