#pragma once
// What every side-panel page draws with: group frames and headings, the
// captions and value labels of its controls, the values, enabled states,
// visibility of its controls, all on mainPanel and the main window, at
// offsets from the side panel's top-left corner. The controls are painted
// once, by the refresh's last step, over the freshly filled panel: a paint
// before a page has set a control's state would blend its edges with the
// state the previous page left.
#include <cstdint>
#include <initializer_list>

#include "engine/project_records.h"

namespace panels {

// The side panel's left edge and top (mainLayout).
int sidePanelLeft();
int sidePanelTopY();

// A group frame across the panel at a y offset, and a heading in the small
// font at a y offset.
void groupFrame(int yOffset, int height);
void groupHeading(int textId, int yOffset);
// A line of the text font at x 20 of the panel (the info boxes).
void panelLine(int textId, int yOffset);

// Text textId drawn into label labelId in the text font.
void caption(int labelId, int textId);
// A text drawn into a value label in the value colour.
void valueLabel(int labelId, const char16_t* text);
// The value labels of the knobs: "%d"-style and "%.2f"-style formats of a
// text, and a frame count as a timecode.
void intLabel(int labelId, int formatTextId, int value);
void realLabel(int labelId, int formatTextId, double value);
void timecodeLabel(int labelId, int frames);

void knobValue(int id, int value);
void choiceValue(int id, int value);
void swatch(int id, std::uint32_t argb);

// Whether a choice has an entry at a value (entries count from 0).
bool choiceHasEntry(int id, int value);
// A choice that shows a stored field: a value beyond the choice's entries
// (a file's) shows, and stores, the fallback, the field's default.
template <typename Field>
void storedChoice(int id, Field& field, Field fallback) {
  if (!choiceHasEntry(id, int(field))) field = fallback;
  choiceValue(id, int(field));
}

// The header of a new project: the defaults of the stored fields.
const ProjectHeader& headerDefaults();

// Each enabling rule sets the state either way.
void enable(std::initializer_list<int> ids, bool enabled);
void enableRange(int first, int last, bool enabled);
void show(std::initializer_list<int> ids, int visible);
// Checks the tab at position value of a row of tabs; a value outside the
// row checks none.
void checkTabOf(std::initializer_list<int> tabs, int value);

// A value a knob shows: a double truncated toward zero, held to int.
int truncated(double value);
// A double given to knob id: truncated toward zero when it is finite and
// within int range, else the knob's own bound on its side (NaN gives 0).
int knobPositionOf(int id, double value);

// The format texts of the value labels.
enum : int {
  TEXT_INT_FORMAT = 393,      // "%d"
  TEXT_PERCENT_FORMAT = 394,  // "%d%%"
  TEXT_DEGREE_FORMAT = 395,   // "%d°"
  TEXT_REAL_PERCENT_FORMAT = 396,  // "%.2f%%"
};

}  // namespace panels
