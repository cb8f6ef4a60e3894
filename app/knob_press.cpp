// A left press on a knob stores the value it shows once more, as its value
// callback does: so a knob pressed and let go without turning still leaves
// its value in the project, with the callback's undo step and label.
#include "app/knob_press.h"

#include <algorithm>
#include <cstdint>

#include "app/current_items.h"
#include "app/editor_steps.h"
#include "app/export_hooks.h"
#include "app/main_control_table.h"
#include "app/line_art_commands.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"
#include "view/route_style_setup.h"

namespace {

constexpr int TEXT_OFF = 209, TEXT_PERCENT = 394;
constexpr int STRIP_REDRAW = 1;
constexpr int LINE_STYLE_WIDTH_KNOB = 2611;
constexpr int NEXT_ACCELERATION_KNOB = 348;

// What a knob's value belongs to: the press does nothing while that item is
// not there.
enum KnobItem { ITEM_PROJECT, ITEM_ROUTE_POINT, ITEM_FREE_OBJECT, ITEM_FREE_TEXT };
struct KnobItemRange {
  int first, last;
  KnobItem item;
};
// The knobs that re-apply on a press, by the pages they stand on.
constexpr KnobItemRange KNOB_ITEMS[] = {
    {501, 635, ITEM_ROUTE_POINT},  // stopover point, stopover object and text, head object
    {801, 855, ITEM_ROUTE_POINT},  // their fades
    {904, 937, ITEM_FREE_OBJECT},
    {961, 989, ITEM_FREE_TEXT},
};

bool itemOfKnobExists(int id) {
  for (const KnobItemRange& r : KNOB_ITEMS) {
    if (id < r.first || id > r.last) continue;
    switch (r.item) {
      case ITEM_ROUTE_POINT: return currentPointRecord() != nullptr;
      case ITEM_FREE_OBJECT: return currentObjectRecord() != nullptr;
      case ITEM_FREE_TEXT: return currentTextRecord() != nullptr;
      case ITEM_PROJECT: return true;
    }
  }
  return true;
}

void callCallback(const KnobDescriptor& knob, int value) {
  if (!knob.callback || !mainPanel) return;
  if (RotaryValueCallback callback = panelsHooks.knobs.*(knob.callback)) callback(mainPanel->controls, knob.id, value);
}

void writeLabel(int labelId, const char16_t* text) {
  drawControlLabel(&textFont, mainPanel, labelId, text, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
}

// The settings the next camera point gets: "Off" at 0, else a percentage.
void pressNextCameraPointKnob(const KnobDescriptor& knob, int value) {
  if (knob.id == NEXT_ACCELERATION_KNOB) newCameraPointAcceleration = value;
  else newCameraPointBraking = value;
  if (value == 0) {
    writeLabel(knob.valueLabel, uiText(TEXT_OFF));
    return;
  }
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(TEXT_PERCENT), {value});
  writeLabel(knob.valueLabel, labelTextBuffer);
}

void pressMarkerScaleKnob(const KnobDescriptor& knob, int value) {
  const std::int16_t scale = std::int16_t(std::clamp(value, knob.minimum, knob.maximum));
  if (inCameraModeTab()) projectHeader.cameraMarkerScale = scale;
  else projectHeader.routeMarkerScale = scale;
  callCallback(knob, value);
}

void pressFontSizeKnob(const KnobDescriptor& knob, int value) {
  FontSlot* slot = currentFontSlotRecord();
  if (!slot) return;
  recordUndoStep(UNDO_FONT_SIZE);
  slot->size = std::int16_t(std::clamp(value, knob.minimum, knob.maximum));
  callCallback(knob, value);
}

void pressZoomCorrectionKnob(const KnobDescriptor& knob, int value) {
  callCallback(knob, value);
  projectHeader.thumbnailsStale = 1;
  drawThumbnailStrip(STRIP_REDRAW);
}

// Turning the width or height only changes the numbers; the press, which
// also ends the turn, brings the line style to the picture.
void pressLineStyleKnob(const KnobDescriptor& knob, int value) {
  const int line = selectedLine();
  LineStyleEntry* part = lineArtEditedPart();
  if (!part) return;
  // The sizes are kept as 16 unsigned bits (up to 40,000).
  const auto size = std::int16_t(std::uint16_t(std::clamp(value, knob.minimum, knob.maximum)));
  if (knob.id == LINE_STYLE_WIDTH_KNOB) part->width = size;
  else part->height = size;
  MRV::buildRouteStyle(projectHeader, line);
  refreshSidePanel();
  invalidatePreview();
  refreshPreview();
}

// The common case: the callback's undo step, its store and label again.
void pressReapplyingKnob(const KnobDescriptor& knob, int value) {
  if (!itemOfKnobExists(knob.id)) return;
  if (knob.undoKind != NO_UNDO) recordUndoStep(knob.undoKind);
  callCallback(knob, value);
  previewUpToDate = 0;
}

}  // namespace

void pressKnob(int knobId) {
  const KnobDescriptor* knob = knobDescriptorOf(knobId);
  if (!knob || !mainPanel || findControl(mainPanel, knobId) < 0) return;
  const int value = getControlValue(mainPanel, knobId);
  switch (knob->press) {
    case PRESS_NOTHING: break;
    case PRESS_REAPPLY:
    case PRESS_REAPPLY_RECOMPUTE_TRACKS:
    case PRESS_REAPPLY_REFRESH: pressReapplyingKnob(*knob, value); break;
    case PRESS_NEXT_CAMERA_POINT: pressNextCameraPointKnob(*knob, value); break;
    case PRESS_MARKER_SCALE: pressMarkerScaleKnob(*knob, value); break;
    case PRESS_FONT_SIZE: pressFontSizeKnob(*knob, value); break;
    case PRESS_ZOOM_CORRECTION: pressZoomCorrectionKnob(*knob, value); break;
    case PRESS_LINE_STYLE: pressLineStyleKnob(*knob, value); break;
  }
}
