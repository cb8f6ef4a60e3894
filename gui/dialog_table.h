#pragma once
// The settings dialogs describe their controls as one constant table each:
// a row a control with its id, kind, box-relative place, size, text and
// font, in the order the dialog creates them. One builder turns a table into
// the dialog's controls through the dialog helper (gui_dialog.h), draws the
// fixed texts of its labels and steps its knobs, so every dialog creates,
// labels and frees its controls the same way: every image a row composes
// (button labels, choice entries) is registered with the dialog and freed by
// closeDialog.
#include "gui/gui_control.h"

struct GuiDialog;

enum DialogRowKind {
  ROW_LABEL,       // a label whose fixed text is drawn once (title, heading, caption)
  ROW_VALUE,       // a label its dialog writes (a knob's value)
  ROW_CHOICE,      // entries: the "|"-separated text
  ROW_KNOB,        // a rotary knob over minimum .. maximum
  ROW_STEP_DOWN,   // an 18 x 24 step arrow of the knob `target`
  ROW_STEP_UP,
  ROW_BUTTON,      // a 93 x 24 push button with its label
  ROW_TEXT_FIELD,  // bound to `buffer` of `maximum` units with the terminator
  ROW_HOT_AREA,
};

enum DialogRowFont { ROW_SMALL_FONT, ROW_TEXT_FONT, ROW_TITLE_FONT };

constexpr int NO_TEXT = -1;

struct DialogRow {
  int id;
  DialogRowKind kind;
  int x, y, width, height;  // relative to the box; choices and knobs take their own height
  int textId;               // the label's text, the choice's entries or the button's label
  DialogRowFont font;
  int flags;                // alignment of labels, the flags of text fields
  int minimum, maximum;     // a knob's range; a text field's capacity in maximum
  int target;               // the knob a step arrow steps
  RotaryValueCallback onKnob;
  AreaCallback onPress, onDrag;  // a hot area's press, and its drag and release
  char16_t* buffer;         // a text field's text
};

// Rows by kind (a row a line in the tables).
constexpr DialogRow labelRow(int id, int x, int y, int width, int height, int textId,
                             DialogRowFont font, int flags) {
  return {id, ROW_LABEL, x, y, width, height, textId, font, flags, 0, 0, 0, nullptr, nullptr,
          nullptr, nullptr};
}
constexpr DialogRow valueRow(int id, int x, int y, int width, int height, int flags) {
  return {id, ROW_VALUE, x, y, width, height, NO_TEXT, ROW_TEXT_FONT, flags, 0, 0, 0, nullptr,
          nullptr, nullptr, nullptr};
}
constexpr DialogRow choiceRow(int id, int x, int y, int width, int entriesTextId) {
  return {id, ROW_CHOICE, x, y, width, 24, entriesTextId, ROW_SMALL_FONT, 0, 0, 0, 0, nullptr,
          nullptr, nullptr, nullptr};
}
constexpr DialogRow knobRow(int id, int x, int y, int minimum, int maximum,
                            RotaryValueCallback onKnob) {
  return {id, ROW_KNOB, x, y, 80, 24, NO_TEXT, ROW_SMALL_FONT, 0, minimum, maximum, 0, onKnob,
          nullptr, nullptr, nullptr};
}
constexpr DialogRow stepRow(int id, DialogRowKind kind, int x, int y, int knobId) {
  return {id, kind, x, y, 18, 24, NO_TEXT, ROW_SMALL_FONT, 0, 0, 0, knobId, nullptr, nullptr,
          nullptr, nullptr};
}
constexpr DialogRow buttonRow(int id, int x, int y, int textId) {
  return {id, ROW_BUTTON, x, y, 93, 24, textId, ROW_SMALL_FONT, 0, 0, 0, 0, nullptr, nullptr,
          nullptr, nullptr};
}
constexpr DialogRow textFieldRow(int id, int x, int y, int width, int height, int flags,
                                 char16_t* buffer, int capacity, DialogRowFont font) {
  return {id, ROW_TEXT_FIELD, x, y, width, height, NO_TEXT, font, flags, 0, capacity, 0,
          nullptr, nullptr, nullptr, buffer};
}
constexpr DialogRow hotAreaRow(int id, int x, int y, int width, int height, AreaCallback onPress,
                               AreaCallback onDrag) {
  return {id, ROW_HOT_AREA, x, y, width, height, NO_TEXT, ROW_SMALL_FONT, 0, 0, 0, 0, nullptr,
          onPress, onDrag, nullptr};
}

// How a dialog fills in what the table cannot know: the starting entry of a
// choice and the starting value of a knob, and texts that are not a text id
// of the language tables (null from textOf keeps the row's text id).
struct DialogRowBinding {
  int (*startValue)(int id) = nullptr;
  const char16_t* (*textOf)(int id) = nullptr;
};

// Creates the rows' controls in the dialog's list, visible. 0, or -1 when an
// image could not be composed (the control then stays without it).
int addDialogRows(GuiDialog& dialog, const DialogRow* rows, int count,
                  const DialogRowBinding& binding = {});
// Draws the fixed text of every ROW_LABEL row into its label.
void drawDialogRowTexts(GuiDialog& dialog, const DialogRow* rows, int count,
                        const DialogRowBinding& binding = {});
// The text a row shows.
const char16_t* dialogRowText(const DialogRow& row, const DialogRowBinding& binding);
// The number of entries of a "|"-separated text.
int choiceEntryCount(const char16_t* entries);

// A released step arrow: its knob's value moves by one within the knob's
// range (at the bound nothing happens), the knob is set and its value
// callback called. True when the id is a step arrow of the table (whether or
// not the value moved).
bool stepDialogKnob(GuiDialog& dialog, const DialogRow* rows, int count, int controlId);

// A settings dialog built from its table and run: the control list of the
// capacity, the rows, drawFrames (the frames and pictures), the rows' fixed
// texts, drawValues (value labels and enabling), every control shown; then
// the waiting loop: a press on a choice (its entry already chosen by the
// kit) goes to onChoice with its id, a released step arrow of the rows steps
// its knob, Ok gives what onOk returns and Cancel 1. The dialog is opened and
// placed by the caller and closed here; -1 when the list cannot be made.
struct SettingsDialog {
  const DialogRow* rows = nullptr;
  int count = 0;
  int capacity = 0;
  DialogRowBinding binding;
  void (*drawFrames)(GuiDialog& dialog) = nullptr;
  void (*drawValues)(GuiDialog& dialog) = nullptr;
  void (*onChoice)(GuiDialog& dialog, int id) = nullptr;
  int (*onOk)() = nullptr;
  int okId = 100, cancelId = 101;
};
int runSettingsDialog(GuiDialog& dialog, const SettingsDialog& settings);

// Shows or hides, enables or disables the controls of the ids in place.
void showDialogControlsById(GuiDialog& dialog, const int* ids, int count, bool visible);
void enableDialogControlsById(GuiDialog& dialog, const int* ids, int count, bool enabled);

// A value label of the dialog written with its text on the value-label colour.
void drawDialogValueLabel(GuiDialog& dialog, int labelId, const char16_t* text, GuiFont* font);

// A stored value brought into its field's range at opening: outside
// minimum .. maximum it becomes the field's default, so the choice shown and
// the value written back agree.
constexpr int valueOrDefault(int value, int minimum, int maximum, int fallback) {
  return value < minimum || value > maximum ? fallback : value;
}

// The id of the control an event names (-1 for none).
int dialogControlId(const GuiDialog& dialog, int controlIndex);
