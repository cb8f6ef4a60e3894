/*
 * Moves the picked free object or text to the pointer and shows the new place on its page's knobs
 * and labels. Each drag step finds the current record again, checks that it is the picked one,
 * writes percents of the view or degrees straight into it, then updates the controls and marks the
 * preview stale. The record keeps the value unclamped, while a knob holds a whole number within
 * its own range.
 */
#include "app/item_drag.h"

#include <algorithm>
#include <cmath>

#include "app/drag_state.h"
#include "app/current_items.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/view_glue.h"
#include "app/zoom_knob.h"
#include "engine/document.h"
#include "engine/scene_handles.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"

namespace {

constexpr int EDITOR_MODE_OBJECTS = 1, EDITOR_MODE_TEXTS = 2;
constexpr int SIMPLE_MAP_MODE = 1;
constexpr int TEXT_PERCENT = 394, TEXT_PERCENT_TWO_DECIMALS = 396;
constexpr double MINUTES = 60.0, SECONDS = 3600.0;
// The simple map's bounds: lower longitude, lower latitude, upper longitude, upper latitude.
constexpr int EAST_BOUND = 2, NORTH_BOUND = 3;

// The position knobs of an item page and their value labels.
struct PositionKnobs {
  int longitudeKnob, latitudeKnob, longitudeLabel, latitudeLabel;
};
// Label ids can't be computed from knob ids: 907 pairs with 1907, but 910 with 1909.
constexpr PositionKnobs OBJECT_KNOBS = {907, 910, 1907, 1909};
constexpr PositionKnobs TEXT_KNOBS = {961, 964, 1962, 1964};

// What the drag moves: the record's position and screen flag.
struct DraggedPosition {
  // Both pointers lead into the document's own record, so writing through them moves the item
  // itself.
  double* longitude;
  double* latitude;
  bool screenFixed;
  const PositionKnobs* knobs;
};

bool draggedPosition(DraggedPosition* out) {
  // Without this test, a record whose handle resolves to null would match a null draggedObject.
  if (!draggedObject) return false;
  const int mode = projectHeader.editorMode;
  if (mode == EDITOR_MODE_OBJECTS && draggedItemKind == PICKED_FREE_OBJECT) {
    ObjectRecord* r = currentObjectRecord();
    // The record comes from the current index, not from the pick, so its scene object must be
    // compared before anything is written.
    if (!r || sceneObjectOf(r->sceneObject) != draggedObject) return false;
    *out = {&r->longitude, &r->latitude, r->isStatic == 1, &OBJECT_KNOBS};
    return true;
  }
  if (mode == EDITOR_MODE_TEXTS && draggedItemKind == PICKED_FREE_TEXT) {
    TextRecord* r = currentTextRecord();
    if (!r || sceneObjectOf(r->sceneText) != draggedObject) return false;
    *out = {&r->longitude, &r->latitude, r->isStatic == 1, &TEXT_KNOBS};
    return true;
  }
  return false;
}

// A knob set to a value, held within the knob's range.
void setKnob(int id, double value) {
  const int index = mainPanel ? findControl(mainPanel, id) : -1;
  if (index < 0) return;
  const GuiControl& knob = mainPanel->controls[index];
  // NaN would pass through the clamp unchanged, so non-finite values become 0 first. The clamp
  // precedes the cast to int because converting a double outside int's range is undefined.
  const double held = std::isfinite(value) ? std::clamp(value, double(knob.minimum), double(knob.maximum)) : 0.0;
  setControlValue(id, mainPanel, int(held));
}

// Draws what labelTextBuffer holds. Both axes share that buffer, so each label must be drawn
// before the next text is formatted.
void writeLabel(int id) {
  drawControlLabel(&textFont, mainPanel, id, labelTextBuffer, valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}

void showPercent(int knob, int label, int percent) {
  setKnob(knob, percent);
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(TEXT_PERCENT), {percent});
  writeLabel(label);
}

// A place on the globe: in arc seconds and as a share of the simple map's
// upper bound, else in arc minutes in the user's coordinate format.
void showDegrees(int knob, int label, double degrees, double upperBound,
                 void (*format)(char16_t*, std::size_t, double)) {
  if (projectHeader.mapMode == SIMPLE_MAP_MODE) {
    setKnob(knob, degrees * SECONDS + 0.5);
    // The knob has already moved by now; just the label keeps its former text.
    if (upperBound == 0.0) return;  // no share of nothing to show
    formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(TEXT_PERCENT_TWO_DECIMALS), {degrees * 100.0 / upperBound});
    writeLabel(label);
    return;
  }
  setKnob(knob, degrees * MINUTES + 0.5);
  if (!format) return;
  format(labelTextBuffer, LABEL_TEXT_UNITS, degrees);
  writeLabel(label);
}

}  // namespace

void dragPickedItem(int x, int y, double latitude, double longitude) {
  DraggedPosition item;
  if (!mainPanel || !draggedPosition(&item)) return;
  const PositionKnobs& k = *item.knobs;
  if (item.screenFixed) {
    if (viewportWidth <= 0 || viewportHeight <= 0) return;
    const int xPercent = int(double(x) * 100.0 / viewportWidth);
    // y counts up from the bottom but the stored percent counts down from the top: in a view 600
    // high, y = 150 gives 100 - 25 = 75. The cast drops fractions.
    const int yPercent = int(100.0 - double(y) * 100.0 / viewportHeight);
    *item.longitude = xPercent;
    *item.latitude = yPercent;
    showPercent(k.longitudeKnob, k.longitudeLabel, xPercent);
    showPercent(k.latitudeKnob, k.latitudeLabel, yPercent);
  } else {
    *item.longitude = longitude;
    *item.latitude = latitude;
    showDegrees(k.longitudeKnob, k.longitudeLabel, longitude, projectHeader.ownMapExtent[EAST_BOUND],
                panelsHooks.formatLongitude);
    showDegrees(k.latitudeKnob, k.latitudeLabel, latitude, projectHeader.ownMapExtent[NORTH_BOUND],
                panelsHooks.formatLatitude);
  }
  invalidatePreview();
}
