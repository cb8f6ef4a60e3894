#pragma once
// Where the value a knob's step arrows move lives: in the project header, a
// global of the document, the current route point, the current point's key
// of a head-object track, the current free object or text, or the current
// font slot. One row a knob (app/arrow_value_rows.cpp); the knob table
// (main_control_table.h) gives the bounds, undo kind and label.
#include <cstdint>

enum ArrowItem : std::uint8_t {
  ARROW_ITEM_HEADER,        // projectHeader + offset
  ARROW_ITEM_GLOBAL,        // an int of the document (global)
  ARROW_ITEM_MARKER_SCALE,  // routeMarkerScale, in Camera mode cameraMarkerScale
  ARROW_ITEM_POINT,         // the current point's record + offset
  ARROW_ITEM_HEAD_KEY,      // the current point's key of head-object track `offset`
  ARROW_ITEM_OBJECT,        // objectRecords[currentObject] + offset
  ARROW_ITEM_TEXT,          // textRecords[currentText] + offset
  ARROW_ITEM_FONT_SLOT,     // fontSlots[currentFontSlot] + offset
  ARROW_ITEM_CAMERA_VALUE,  // cameraValues[offset]
};

enum ArrowValueWidth : std::uint8_t { VALUE_I16, VALUE_U16, VALUE_I32, VALUE_F64 };

// A free item's position: its units follow the item's static flag and the
// map mode.
enum ArrowPosition : std::uint8_t { NOT_A_POSITION, POSITION_LONGITUDE, POSITION_LATITUDE };

struct ArrowValueRow {
  std::int16_t knob = 0;
  ArrowItem item = ARROW_ITEM_HEADER;
  ArrowValueWidth width = VALUE_I32;
  std::uint16_t offset = 0;
  int* global = nullptr;
  ArrowPosition position = NOT_A_POSITION;
  // The toolbar's and camera page's arrows render the preview at once, also
  // at a bound; the side-panel pages' leave it to the end of the pass.
  bool refreshes = false;
};

// The row of a knob, or none (the knob's arrows are not stepped here).
const ArrowValueRow* arrowValueRowOf(int knobId);

// The value's bytes for the current item; none when that item does not
// exist (no point on the current route, no current object, text or slot).
void* arrowValueAddress(const ArrowValueRow& row);
double readArrowValue(const ArrowValueRow& row, const void* at);
void writeArrowValue(const ArrowValueRow& row, void* at, double value);
// The static flag of the row's free object or text; false for other items.
bool arrowItemIsStatic(const ArrowValueRow& row);
