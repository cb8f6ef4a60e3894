#pragma once
// The main window's 1,024 controls as data, and the 132 knobs' behaviour.
//
//   mainControls     one row a control, in the order the controls are made
//                    (app/main_control_rows.cpp); the order decides which of
//                    two overlapping controls takes a click
//   knobDescriptors  one row a rotary knob (app/knob_descriptor_rows.cpp):
//                    range and start, value callback, value label, arrows,
//                    undo kind, label format, what a press re-applies and
//                    what its step arrows do
//   look-ups         a row by id, the rows of a kind, the knob of an id or of
//                    one of its arrows
//
// The places in the rows are where a control is made; the layout of the side
// panels moves every control to its real place once the project is loaded.
#include <cstdint>
#include <vector>

#include "app/knob_callbacks.h"
#include "gui/gui_control.h"

enum { MAIN_CONTROL_COUNT = 1024 };
enum { KNOB_COUNT = 132 };

constexpr std::int16_t NO_TEXT_ID = -1;     // no label, entries or tooltip
constexpr std::int16_t NO_CONTROL_ID = -1;  // a knob without a second value label
constexpr std::int16_t NO_UNDO = 0;         // a knob or arrow that records no undo step

// ---- mainControls

// A place is a metric of the main window's layout plus an offset.
enum ControlX : std::uint8_t {
  X_TOP_BAR,         // the first of the top bar's nine tabs: toolbarX + (controlWidth - 990) / 2
  X_TIMELINE,        // timelineX, the control area's left edge
  X_TIMELINE_END,    // timelineX + timelineWidth, the side panel's left edge
  X_SIDE_PANEL,      // sidePanelX
  X_BOTTOM_BAR,      // bottomBarX
  X_BOTTOM_BAR_END,  // bottomBarX + layoutWidth, the control area's right edge
};
enum ControlY : std::uint8_t {
  Y_TOP_ROW,       // topRowY, the top bar
  Y_TOP_BAR,       // topBarHeight, the top of the side panel
  Y_TIMELINE,      // timelineY, under the preview
  Y_OVERVIEW_MAP,  // overviewMapY
  Y_BOTTOM_BAR,    // bottomBarY
};

// Where a control's start state comes from: a constant, or the project.
// Toggles are checked when the state is not 0, the member of a radio group
// or the mode tab whose index equals it is checked, a choice opens on the
// entry it names; a value outside the entries or group means entry 0 or no
// member checked.
enum ControlStart : std::uint8_t {
  START_CONSTANT,                 // startValue
  START_KNOB,                     // the knob's descriptor
  START_EDITOR_MODE,              // editorMode
  START_SHOW_ROUTE_COURSE,        // showRouteCourse
  START_SHOW_HEAD_OBJECT,         // showHeadObject
  START_SHOW_OBJECTS,             // showObjects
  START_SHOW_TEXTS,               // showTexts
  START_CAMERA_VIEW,              // viewSwitch
  START_OBJECTS_FOLLOW_TIMELINE,  // objectsFollowTimeline
  START_END_POINTS,               // endPointsOn
  START_CURRENT_ROUTE,            // currentRoute
  START_CURRENT_LINE_STYLE,       // currentLineStyleRoute
  START_LINE_OBJECT_TAB,          // the current line style's object tab
  START_CURRENT_FONT_SLOT,        // currentFontSlot
  START_FONT_SIZE_STATIC,         // the current font slot's size-static flag
  START_FONT_OUTLINE,             // the current font slot's border flag
  START_ROUTE_PAGE,               // the page variables of app/page_state.h
  START_OBJECTS_PAGE,
  START_TEXTS_PAGE,
  START_CAMERA_PAGE,
  START_EFFECTS_PAGE,
  START_TOOLS_PAGE,
  START_CAMERA_POINT_SUB_PAGE,
  START_STOPOVER_OBJECT_SUB_PAGE,
  START_HEAD_OBJECT_SUB_PAGE,
  START_STOPOVER_TEXT_SUB_PAGE,
  START_FREE_OBJECT_SUB_PAGE,
  START_FREE_TEXT_SUB_PAGE,
};

// How a control gets its state images when it is made. Text-bearing images
// (label buttons, mode and sub-page tabs, choices) are drawn later by the
// captions from the row's text.
enum ControlImages : std::uint8_t {
  IMAGES_LATER,         // none now: the kit's own, or the captions'
  IMAGES_BUTTON_FACES,  // faces[0..2] composed by buildButtonImages
  IMAGES_THREE_STATES,  // the same; the checked slots repeat the hover and pressed images
  IMAGES_TOGGLE_FACES,  // faces[0..5] composed by buildToggleImages
  IMAGES_SKIN_PIECES,   // the pieces faces[] themselves (step arrows, the strip's scroll bar)
  IMAGES_VIEW_SWITCH,   // buildViewSwitchImages of text and secondText
};

struct MainControlRow {
  std::int16_t id = 0;
  GuiControlKind kind = KIND_BUTTON;
  std::int16_t width = 0, height = 0;
  ControlX x = X_SIDE_PANEL;
  std::int16_t dx = 0;
  ControlY y = Y_TOP_BAR;
  std::int16_t dy = 0;
  // Not 0: the width is timelineWidth less this (the timeline bar and the
  // thumbnail strip's frame and scroll bar).
  std::int16_t lessThanTimeline = 0;
  std::int32_t flags = 0;  // labels and the text field: the alignment
  ControlStart start = START_CONSTANT;
  std::int16_t startValue = 0;
  std::int8_t groupIndex = 0, groupSize = 0;  // radios and mode tabs
  ControlImages images = IMAGES_LATER;
  std::int16_t faces[6] = {};  // skin pieces
  std::int8_t style = 0;       // 1 first of a joined row, 2 middle, 4 last, 8 alone
  std::int16_t text = NO_TEXT_ID;        // label, tab caption or the choice's entries
  std::int16_t secondText = NO_TEXT_ID;  // the view switch's second caption
  std::int8_t entries = 0;               // a choice's entry count
  std::int16_t tooltip = NO_TEXT_ID;
  bool visible = false;  // shown at the end of the creation
  // Made away from its place in the page tables, so that its radio group is
  // one run of controls (the kit checks and unchecks a group as a run).
  bool moved = false;
};

extern const MainControlRow mainControls[MAIN_CONTROL_COUNT];

// ---- knobDescriptors

enum KnobStart : std::uint8_t {
  KNOB_START_CONSTANT,           // startValue
  KNOB_START_ROUTE_MARKER_SCALE, // routeMarkerScale
  KNOB_START_FONT_SLOT_SIZE,     // the current font slot's size
};

// How a value label reads (texts of the language tables where a number is given).
enum KnobLabel : std::uint8_t {
  LABEL_PERCENT,             // 394 "%d%%"
  LABEL_PERCENT_OR_OFF,      // 394, and 209 "Off" at 0
  LABEL_DEGREES,             // 395 "%d°"
  LABEL_HUNDREDTHS_PERCENT,  // 396 "%.2f%%" of the value / 100
  LABEL_TENTHS_PERCENT,      // 396 of the value / 10
  LABEL_CAMERA_ZOOM,         // 396 of 100 - (4645 - value) / 46.45
  LABEL_TENTHS_DEGREES,      // 398 "%.2f°" of the value / 10
  LABEL_MILLIMETRES,         // 399 "%dmm"
  LABEL_VIEW_ZOOM,           // 400 "%.1f%%" of 100 - (4645 - value) / 46.45
  LABEL_ZOOM_CORRECTION,     // 400 of the value / 10
  LABEL_SUN_TIME,            // 401 "%2d:%02d o'clock" of value / 60, value % 60
  LABEL_YEAR,                // "%d"
  LABEL_TIMECODE,            // formatTimecode
  LABEL_ARRIVAL_TIME,        // formatTimecode, plus the frames before the point in time mode 2
  LABEL_LONGITUDE,           // formatLongitude; in the simple map 396 of the share of the east bound
  LABEL_LATITUDE,            // formatLatitude; in the simple map 396 of the share of the north bound
  LABEL_DAY_OF_YEAR,         // formatDayOfYear
};

// What a left press on the knob does before it is turned.
enum KnobPress : std::uint8_t {
  PRESS_NOTHING,
  PRESS_REAPPLY,                   // the callback's undo step, store and label again; preview out of date
  PRESS_REAPPLY_RECOMPUTE_TRACKS,  // the same, then every route's tracks again (the arrival time)
  PRESS_REAPPLY_REFRESH,           // the same, then the preview rendered (the fade-off length)
  PRESS_NEXT_CAMERA_POINT,         // no undo: the value for the next camera point, "Off" at 0
  PRESS_MARKER_SCALE,              // no undo: the route's or, on the camera page, the camera's marker
  PRESS_FONT_SIZE,                 // the undo step, then the callback
  PRESS_ZOOM_CORRECTION,           // the callback, then the thumbnails drawn again
  PRESS_LINE_STYLE,                // no undo, no label: store, rebuild the line style, refresh
};

// What the knob's step arrows do.
enum KnobArrows : std::uint8_t {
  ARROWS_LABEL,         // undo, bound, step, store, set the knob, write the label
  ARROWS_CALLBACK,      // undo, bound, step, store, set the knob, the value callback
  ARROWS_EFFECT,        // bound, step, set the knob, the value callback (no undo of the arrow's own)
  ARROWS_CAMERA,        // the camera's value in knob units: bound, step, move the camera, label
  ARROWS_ARRIVAL_TIME,  // undo, an unset time of a later point becomes 1, the label pattern, the tracks again
  ARROWS_LINE_STYLE,    // step within the bounds, set the knob, the callback even at a bound; no undo
};
enum ArrowExtra : std::uint8_t {
  ARROW_PLAIN,
  ARROW_FLARE_OFF_ON_DOWN,  // the down arrow first switches the flare callback off
  ARROW_REDRAW_THUMBNAILS,  // afterwards the thumbnails are stale and drawn again
  ARROW_PLAY_HEAD_LABEL,    // the label shows the frames before the point plus the value
};

struct KnobDescriptor {
  std::int16_t id = 0;
  std::int32_t minimum = 0, maximum = 0;
  KnobStart start = KNOB_START_CONSTANT;
  std::int32_t startValue = 0;
  // The value callback, by name, in the panels' table of knob callbacks.
  RotaryValueCallback KnobCallbacks::*callback = nullptr;
  std::int16_t valueLabel = 0;
  std::int16_t secondValueLabel = NO_CONTROL_ID;
  std::int16_t leftArrow = 0, rightArrow = 0;  // down and up
  std::int16_t undoKind = NO_UNDO;             // the callback's (UndoKind)
  KnobLabel label = LABEL_PERCENT;
  bool refreshes = false;  // the callback ends with the preview rendered
  KnobPress press = PRESS_NOTHING;
  KnobArrows arrows = ARROWS_LABEL;
  // The arrows step only strictly inside their bounds (the knob's range
  // unless given) and record their undo kind (the callback's unless given)
  // before the bound test.
  std::int32_t arrowMinimum = minimum, arrowMaximum = maximum;
  std::int16_t arrowUndoKind = undoKind;
  bool arrowInvalidates = false;                    // the arrow marks the preview out of date itself
  ArrowExtra arrowExtra = ARROW_PLAIN;
};

extern const KnobDescriptor knobDescriptors[KNOB_COUNT];

// ---- look-ups

// The row of a control id; null for an id the main window has not.
const MainControlRow* findMainControl(int id);
// The rows of a kind, in creation order.
std::vector<const MainControlRow*> mainControlsOfKind(GuiControlKind kind);
// The descriptor of a knob id, or of the knob an arrow id steps; null when none.
const KnobDescriptor* knobDescriptorOf(int knobId);
const KnobDescriptor* knobOfArrow(int arrowId);
