#pragma once
// The main window's drop-down choices as data: one row a selector, saying
// which field of which item the chosen entry goes to, the undo step recorded
// first, whether choosing the stored value again stops the case, what else
// the choice does and how the window is brought up to date afterwards
// (app/selector_rows.cpp). The effect blocks' choices are found through the
// block layout instead (app/effect_blocks.h).
#include <cstdint>

// Where a field of the current item lies; `at` is null when the item does
// not exist (no point on the current route, an index of -1), and the row
// then does nothing.
struct FieldSlot {
  void* at = nullptr;
  int (*read)(const void* at) = nullptr;
  void (*write)(void* at, int value) = nullptr;
};
using FieldOf = FieldSlot (*)();

int readField(const FieldSlot& field);
void writeField(const FieldSlot& field, int value);

// When choosing the value already stored ends the case.
enum SameValueStop : std::uint8_t {
  STOP_NEVER,         // the undo step is recorded and the value stored again
  STOP_BEFORE_UNDO,   // nothing at all happens
  STOP_AFTER_UNDO,    // the undo step is recorded, then the case ends
};

// How the window is brought up to date at the end of a case.
enum SelectorFinish : std::uint8_t {
  FINISH_NONE,          // F0
  FINISH_PANEL_RENDER,  // F1: the side panel, then the preview rendered now
  FINISH_PANEL_MARK,    // F2: the side panel; the preview renders at the end of the pass
  FINISH_MARK,          // F3, F5: the preview out of date only
  FINISH_PANEL,         // F4: the side panel only
  FINISH_RENDER,        // the preview rendered now, the side panel left
  FINISH_CAMERA,        // FC: the camera tracks, the thumbnail strip, the preview and the panel
};

constexpr std::int16_t NO_UNDO_STEP = 0;

struct SelectorRow;
// What a row does beyond storing: called after the store with the value
// that was stored before.
using SelectorExtra = void (*)(const SelectorRow& row, int before, int value);
// A case of its own, run instead of the common steps.
using SelectorCase = void (*)(const SelectorRow& row, int value);

struct SelectorRow {
  std::int16_t id = 0;
  FieldOf field = nullptr;        // the value's field (a case of its own may name it for the reader)
  std::int16_t undoKind = NO_UNDO_STEP;
  SameValueStop stop = STOP_NEVER;
  SelectorExtra extra = nullptr;
  SelectorFinish finish = FINISH_NONE;
  FieldOf second = nullptr;       // a fade's length
  std::uint8_t bit = 0;           // not 0: the field is this bit of a byte, set by value 1
  SelectorCase run = nullptr;     // a case of its own
};

enum { SELECTOR_ROW_COUNT = 65 };
extern const SelectorRow selectorRows[SELECTOR_ROW_COUNT];

// The row of a selector id, or none.
const SelectorRow* findSelectorRow(int id);

// The finish of a row, also run by the cases of their own.
void finishSelector(SelectorFinish finish);
