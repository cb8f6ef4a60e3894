#pragma once
// The places of the main window's controls for the current mainLayout: the
// top bar's tabs, the route buttons, timeline bar and frame label under the
// preview, the bottom bar, the overview map and every control of every
// side-panel page. The rest of the timeline area is placed by
// drawTimelineArea. Only positions (and the three rectangles of 400, 1400
// and 880) change; nothing is drawn, and an id the list has not is skipped.
//
//   fixedPlacements  one control a row: a layout edge plus an offset
//   pageLayoutRows   the side panel's rows, page by page: a row's y and the
//                    ids of its five columns (caption, x 120, knob, x 218,
//                    value) and of the controls at their own x
#include <cstdint>

// The layout edges a fixed place counts from.
enum LayoutEdgeX : std::uint8_t {
  EDGE_TAB_ROW,      // x0: the nine tabs centred in the control area
  EDGE_AREA,         // the control area's left edge
  EDGE_PREVIEW_END,  // the control area's left edge + the part left of the side panel
  EDGE_TIMELINE,
  EDGE_TIMELINE_END,
  EDGE_BOTTOM_BAR,
  EDGE_BOTTOM_BAR_END,  // the bottom bar's left edge + the layout width
  EDGE_SIDE_PANEL,
};
enum LayoutEdgeY : std::uint8_t {
  EDGE_TAB_ROW_Y,
  EDGE_TIMELINE_Y,
  EDGE_BOTTOM_BAR_Y,
  EDGE_MAP_PANEL_Y,
  EDGE_SIDE_PANEL_TOP,
};

struct FixedPlacement {
  std::int16_t id = 0;
  LayoutEdgeX x = EDGE_SIDE_PANEL;
  std::int16_t dx = 0;
  LayoutEdgeY y = EDGE_SIDE_PANEL_TOP;
  std::int16_t dy = 0;
  // A rectangle: the width is this or, with widthLessThanTimeline, the
  // timeline's width less that many pixels; 0 keeps the control's size.
  std::int16_t width = 0, height = 0;
  std::int16_t widthLessThanTimeline = 0;
};

enum { FIXED_PLACEMENT_COUNT = 49 };
extern const FixedPlacement fixedPlacements[FIXED_PLACEMENT_COUNT];

// Rows that hold only in some camera modes.
enum LayoutWhen : std::uint8_t {
  WHEN_ALWAYS,
  WHEN_CAMERA_MODE_2_OR_3,      // camera tabs and knobs at the top of the page
  WHEN_CAMERA_MODE_1_OR_OTHER,  // camera tabs and knobs under the point times, sun time at the foot
  WHEN_CAMERA_MODE_0_2_OR_3,    // sun time in the middle of the page
};

// Columns of a page row, from the side panel's left edge.
constexpr int COLUMN_CAPTION = 0, COLUMN_120 = 120, COLUMN_KNOB = 138, COLUMN_218 = 218, COLUMN_VALUE = 240;
constexpr int CELL_IDS = 6;  // ids that share one place (one of them shown at a time); 0 ends them
constexpr int ROW_OTHERS = 4;

struct OwnPlace {
  std::int16_t id = 0, x = 0;
};
struct PageLayoutRow {
  LayoutWhen when = WHEN_ALWAYS;
  std::int16_t y = 0;  // from the side panel's top
  std::int16_t caption[CELL_IDS] = {};
  std::int8_t captionDown = 0;  // the captions lie this much lower
  std::int16_t at120[CELL_IDS] = {};
  std::int16_t knob[CELL_IDS] = {};
  std::int16_t at218[CELL_IDS] = {};
  std::int16_t value[CELL_IDS] = {};
  std::int8_t valueDown = 0;
  OwnPlace other[ROW_OTHERS] = {};
};

enum { PAGE_LAYOUT_ROW_COUNT = 200 };
extern const PageLayoutRow pageLayoutRows[PAGE_LAYOUT_ROW_COUNT];

// Where a layout edge lies in the current mainLayout.
int layoutEdgeX(LayoutEdgeX edge);
int layoutEdgeY(LayoutEdgeY edge);

// Whether a row holds for a camera mode.
bool layoutRowHolds(LayoutWhen when, int cameraMode);

namespace panels {
// Moves the controls to the places of the current mainLayout and the
// project's camera mode.
void placeMainWindowControls();
}  // namespace panels
