#pragma once
// The colour requester's controls, a row a control in creation order.
#include "gui/dialog_table.h"

enum ColorRequesterId {
  CR_KNOB_FIRST = 100,   // R, G, B, H, S, V, A: 100-106
  CR_ALPHA = 106,
  CR_STEP_DOWN_FIRST = 110,
  CR_STEP_UP_FIRST = 120,
  CR_OK = 130,
  CR_CANCEL = 131,
  CR_VALUE_FIRST = 150,  // 150-156
  CR_FIELD = 160,
};

constexpr int COLOR_REQUESTER_WIDTH = 360, COLOR_REQUESTER_HEIGHT = 262;
constexpr int TRANSPARENCY_EXTRA = 28;  // the A row below the six knobs
constexpr int COLOR_REQUESTER_CAPACITY = 100;
constexpr int COLOR_KNOBS = 6;

// The requester in both modes; the transparency rows are added below in
// transparency mode, which moves Ok and Cancel down by TRANSPARENCY_EXTRA.
enum { COLOR_REQUESTER_ROW_COUNT = 34 };
extern const DialogRow colorRequesterRows[COLOR_REQUESTER_ROW_COUNT];
enum { COLOR_TRANSPARENCY_ROW_COUNT = 5 };
extern const DialogRow colorTransparencyRows[COLOR_TRANSPARENCY_ROW_COUNT];
