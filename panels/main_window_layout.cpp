/*
 * Moves the main window's controls by walking two constant tables against the current mainLayout.
 * A fixed row is resolved to a layout edge plus an offset, while a page row counts from the side
 * panel's corner and is first filtered by camera mode. mainLayout and projectHeader.cameraMode
 * therefore have to be up to date before placeMainWindowControls runs, and it has to run again
 * after either changes.
 */
#include "panels/main_window_layout.h"

#include "app/main_layout.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "gui/gui_panel.h"

namespace {

constexpr int TAB_ROW_WIDTH = 990;  // nine tabs of 110 pixels

}  // namespace

int layoutEdgeX(LayoutEdgeX edge) {
  const MainLayout& m = mainLayout;
  switch (edge) {
    // With a control width of 1,024 the row starts (1,024 - 990) / 2 = 17 pixels into the control
    // area.
    case EDGE_TAB_ROW: return m.toolbarX + (m.controlWidth - TAB_ROW_WIDTH) / 2;
    case EDGE_AREA: return m.toolbarX;
    case EDGE_PREVIEW_END: return m.toolbarX + m.editorWidth;
    case EDGE_TIMELINE: return m.timelineX;
    case EDGE_TIMELINE_END: return m.timelineX + m.timelineWidth;
    case EDGE_BOTTOM_BAR: return m.bottomBarX;
    case EDGE_BOTTOM_BAR_END: return m.bottomBarX + m.layoutWidth;
    case EDGE_SIDE_PANEL: return m.sidePanelX;
  }
  return 0;
}

int layoutEdgeY(LayoutEdgeY edge) {
  const MainLayout& m = mainLayout;
  switch (edge) {
    case EDGE_TAB_ROW_Y: return m.topRowY;
    case EDGE_TIMELINE_Y: return m.timelineY;
    case EDGE_BOTTOM_BAR_Y: return m.bottomBarY;
    case EDGE_MAP_PANEL_Y: return m.overviewMapY;
    case EDGE_SIDE_PANEL_TOP: return m.topBarHeight;
  }
  return 0;
}

namespace {

void place(const FixedPlacement& p) {
  const int x = layoutEdgeX(p.x) + p.dx, y = layoutEdgeY(p.y) + p.dy;
  const int width = p.widthLessThanTimeline ? mainLayout.timelineWidth - p.widthLessThanTimeline : p.width;
  // A row with neither width nor height just moves the control; one with either sets the whole
  // rectangle.
  if (width > 0 || p.height > 0)
    setControlRect(p.id, x, y, width, p.height);
  else
    setControlPos(p.id, x, y);
}

void placeCell(const std::int16_t (&ids)[CELL_IDS], int x, int y) {
  for (std::int16_t id : ids) {
    // The first 0 ends the cell, so an id behind a gap would not be placed.
    if (id == 0) break;
    setControlPos(id, x, y);
  }
}

void placeRow(const PageLayoutRow& row) {
  const int x = mainLayout.sidePanelX, y = mainLayout.topBarHeight + row.y;
  placeCell(row.caption, x + COLUMN_CAPTION, y + row.captionDown);
  placeCell(row.at120, x + COLUMN_120, y);
  placeCell(row.knob, x + COLUMN_KNOB, y);
  placeCell(row.at218, x + COLUMN_218, y);
  placeCell(row.value, x + COLUMN_VALUE, y + row.valueDown);
  // Here a 0 is skipped instead of ending the list, so these entries may have gaps.
  for (const OwnPlace& own : row.other)
    if (own.id != 0) setControlPos(own.id, x + own.x, y);
}

}  // namespace

bool layoutRowHolds(LayoutWhen when, int cameraMode) {
  const bool automatic = cameraMode == CAMERA_AUTOMATIC;
  const bool staticOrSimple = cameraMode == CAMERA_STATIC || cameraMode == CAMERA_SIMPLE;
  switch (when) {
    case WHEN_ALWAYS: return true;
    case WHEN_CAMERA_MODE_2_OR_3: return staticOrSimple;
    // The catch-all: an unknown mode such as 9 lands here with the manual camera. In automatic
    // mode neither this case nor the one above holds, so controls listed just under those two keep
    // their last position.
    case WHEN_CAMERA_MODE_1_OR_OTHER: return !automatic && !staticOrSimple;
    case WHEN_CAMERA_MODE_0_2_OR_3: return automatic || staticOrSimple;
  }
  return false;
}

namespace panels {
void placeMainWindowControls() {
  if (!mainPanel) return;
  for (const FixedPlacement& p : fixedPlacements) place(p);
  const int cameraMode = projectHeader.cameraMode;
  for (const PageLayoutRow& row : pageLayoutRows)
    if (layoutRowHolds(row.when, cameraMode)) placeRow(row);
}
}  // namespace panels
