#pragma once
// What a knob's value callback needs beyond the knob table
// (app/main_control_table.h: range, undo kind, value label, format, refresh)
// and the arrows' rows of where values live (app/arrow_values.h): which
// steps of its own the knob runs, and where the value of a knob without an
// arrow row lives. One row a knob (panels/knob_callback_rows.cpp).
#include <cstdint>

#include "app/arrow_values.h"
#include "app/main_control_table.h"

namespace panels {

enum KnobItem : std::uint8_t {
  KNOB_ITEM_ARROW_VALUE,  // where the knob's arrow row says (app/arrow_values.h)
  KNOB_ITEM_POINT,        // the current route point + offset
  KNOB_ITEM_EFFECT,       // effect field `offset` of effect owner `owner`
  KNOB_ITEM_LINE_PART,    // the edited part of the selected line style + offset
};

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
  KnobItem item = KNOB_ITEM_ARROW_VALUE;
  ArrowValueWidth width = VALUE_I32;  // a value of the row's own
  std::uint16_t offset = 0;
  std::uint8_t owner = 0;  // an effect's owner (EffectOwner)
  KnobSteps steps = STEPS_PLAIN;
};

enum { KNOB_CALLBACK_COUNT = 132 };
static_assert(int(KNOB_CALLBACK_COUNT) == int(KNOB_COUNT), "one callback row a knob");
extern const KnobCallbackRow knobCallbackRows[KNOB_CALLBACK_COUNT];

// The row of a knob id; null for an id that is no knob.
const KnobCallbackRow* knobCallbackRowOf(int knobId);

}  // namespace panels
