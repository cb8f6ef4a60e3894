/*
 * Gives the pages short calls that place drawings relative to the side panel's corner and address
 * controls by id on mainPanel. Numeric labels are formatted into the shared labelTextBuffer and
 * drawn at once through valueLabel, before the next label reuses the buffer. Other helpers set
 * control states, supply header defaults and bring doubles into int range for the knobs.
 */
#include "panels/page_idioms.h"

#include <cmath>
#include <limits>

#include "app/main_layout.h"
#include "app/zoom_knob.h"
#include "engine/document_ops.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "panels/value_text.h"
#include "platform/text_format.h"

namespace panels {

namespace {
// 16 is twice the left offset of 8, which leaves the same margin on the frame's right side.
constexpr int FRAME_X = 8, FRAME_NARROWER = 16, TEXT_X = 20;
}  // namespace

int sidePanelLeft() { return mainLayout.sidePanelX; }
int sidePanelTopY() { return mainLayout.topBarHeight; }

void groupFrame(int yOffset, int height) {
  if (!mainWindow) return;
  drawGroupFrame(sidePanelLeft() + FRAME_X, sidePanelTopY() + yOffset, mainLayout.sidePanelWidth - FRAME_NARROWER,
                 height, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
}

void groupHeading(int textId, int yOffset) {
  if (!mainWindow) return;
  drawText(&smallFont, mainWindow, uiText(textId), sidePanelLeft() + TEXT_X, sidePanelTopY() + yOffset);
}

void panelLine(int textId, int yOffset) {
  if (!mainWindow) return;
  drawText(&textFont, mainWindow, uiText(textId), sidePanelLeft() + TEXT_X, sidePanelTopY() + yOffset);
}

void caption(int labelId, int textId) { drawControlText(mainPanel, labelId, uiText(textId), &textFont); }

void valueLabel(int labelId, const char16_t* text) {
  drawControlLabel(&textFont, mainPanel, labelId, text, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
}

void intLabel(int labelId, int formatTextId, int value) {
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(formatTextId), {value});
  valueLabel(labelId, labelTextBuffer);
}

void realLabel(int labelId, int formatTextId, double value) {
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(formatTextId), {value});
  valueLabel(labelId, labelTextBuffer);
}

void timecodeLabel(int labelId, int frames) {
  // The timecode text is left in labelTextBuffer, which is why the next line draws from there.
  formatTimecode(frames);
  valueLabel(labelId, labelTextBuffer);
}

void knobValue(int id, int value) { setControlValue(id, mainPanel, value); }
void choiceValue(int id, int value) { setChoiceValue(id, mainPanel, value); }
void swatch(int id, std::uint32_t argb) { paintColorSwatch(id, mainPanel, argb, 1); }

// Built once, on the first call, and then shared. The header starts zeroed, so a field that
// fillHeaderDefaults does not set reads as zero.
const ProjectHeader& headerDefaults() {
  static const ProjectHeader defaults = [] {
    ProjectHeader header{};
    fillHeaderDefaults(header);
    return header;
  }();
  return defaults;
}

// Without mainPanel or the control the answer is false, and storedChoice would then overwrite the
// field with its fallback, so the controls must exist before a page calls it.
bool choiceHasEntry(int id, int value) {
  const int index = mainPanel ? findControl(mainPanel, id) : -1;
  return index >= 0 && value >= 0 && value < mainPanel->controls[index].groupSize;
}

void enable(std::initializer_list<int> ids, bool enabled) {
  for (int id : ids) setControlDisabled(mainPanel, id, enabled ? 0 : 1);
}
// The range includes last.
void enableRange(int first, int last, bool enabled) {
  for (int id = first; id <= last; ++id) setControlDisabled(mainPanel, id, enabled ? 0 : 1);
}
void show(std::initializer_list<int> ids, int visible) {
  for (int id : ids) setControlVisible(mainPanel, id, visible);
}
void checkTabOf(std::initializer_list<int> tabs, int value) {
  int index = 0;
  for (int id : tabs) {
    if (index == value) checkRadioControl(mainPanel, id, mainWindow);
    ++index;
  }
  // A value outside the tabs checks none of them.
  if (value < 0 || value >= index)
    for (int id : tabs) setControlChecked(id, 0);
}

// The limits are tested before the cast, because converting a double outside int range is
// undefined. -2.7 gives -2, and infinities give 0, unlike in knobPositionOf.
int truncated(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(value);
}

int knobPositionOf(int id, double value) {
  if (std::isnan(value)) return 0;
  // The open bounds admit every double whose truncation fits an int, such as 2147483647.5, which
  // gives 2147483647.
  if (value > -2147483649.0 && value < 2147483648.0) return int(value);
  const int index = mainPanel ? findControl(mainPanel, id) : -1;
  if (index < 0) return 0;
  const GuiControl& knob = mainPanel->controls[index];
  // Only values too large for int, infinities included, get here; a finite 5000 is returned above
  // even if the knob's maximum is lower.
  return value > 0 ? knob.maximum : knob.minimum;
}

}  // namespace panels
