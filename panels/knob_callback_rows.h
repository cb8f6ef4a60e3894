#pragma once
// What a knob's value callback needs beyond the knob table
// (app/main_control_table.h: range, undo kind, value label, format, refresh):
// where the value is stored and in which width, and which steps of its own
// the knob runs. One row a knob (panels/knob_callback_rows.cpp).
#include <cstdint>

#include "app/main_control_table.h"

namespace panels {

enum KnobItem : std::uint8_t {
  KNOB_ITEM_HEADER,        // projectHeader + offset
  KNOB_ITEM_GLOBAL,        // an int of the document (global)
  KNOB_ITEM_POINT,         // the current route point + offset
  KNOB_ITEM_HEAD_KEY,      // the current point's key of head-object track `offset`
  KNOB_ITEM_OBJECT,        // the current free object + offset
  KNOB_ITEM_TEXT,          // the current free text + offset
  KNOB_ITEM_FONT_SLOT,     // the current font slot + offset
  KNOB_ITEM_EFFECT,        // effect field `offset` of effect owner `owner`
  KNOB_ITEM_LINE_PART,     // the edited part of the selected line style + offset
  KNOB_ITEM_MARKER_SCALE,  // routeMarkerScale, on the Camera page cameraMarkerScale
  KNOB_ITEM_CAMERA,        // cameraValues and the globe camera (the knob's steps)
};

enum KnobWidth : std::uint8_t { KNOB_I16, KNOB_U16, KNOB_I32, KNOB_U32, KNOB_F64 };

// The knobs with steps of their own; the others undo, store, label and
// refresh as their knob row says.
enum KnobSteps : std::uint8_t {
  STEPS_PLAIN,
  STEPS_ARRIVAL_TIME,     // a later point's 0 becomes 1; time mode 2 labels the sum
  STEPS_FREE_LONGITUDE,   // globe arc minutes, map arc seconds, or screen percent
  STEPS_FREE_LATITUDE,
  STEPS_CAMERA_LONGITUDE,
  STEPS_CAMERA_LATITUDE,
  STEPS_CAMERA_ZOOM,
  STEPS_CAMERA_HEADING,
  STEPS_CAMERA_PITCH,
  STEPS_CAMERA_HORIZON,
  STEPS_VIEW_ZOOM,
  STEPS_PLAY_HEAD,
  STEPS_ZOOM_CORRECTION,
};

struct KnobCallbackRow {
  std::int16_t knob = 0;
  KnobItem item = KNOB_ITEM_HEADER;
  KnobWidth width = KNOB_I32;
  std::uint16_t offset = 0;
  int* global = nullptr;
  std::uint8_t owner = 0;  // an effect's owner (EffectOwner)
  KnobSteps steps = STEPS_PLAIN;
};

enum { KNOB_CALLBACK_COUNT = 132 };
static_assert(KNOB_CALLBACK_COUNT == KNOB_COUNT, "one callback row a knob");
extern const KnobCallbackRow knobCallbackRows[KNOB_CALLBACK_COUNT];

// The row of a knob id; null for an id that is no knob.
const KnobCallbackRow* knobCallbackRowOf(int knobId);

}  // namespace panels
