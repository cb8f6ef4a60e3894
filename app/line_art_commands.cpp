/*
 * Serves the selectors and push buttons of the line styles and of the stopover line. Line style
 * code starts from the selected index in the project header, picks the body or an object record
 * from the setup and tab, and hands out a field slot or steps a size. A changed size goes to the
 * knob's callback first, then the rebuild service, then the panel and preview, so the picture is
 * drawn from the stored value. The stopover commands work on the current route point instead and
 * record their undo step before anything changes.
 */
#include "app/line_art_commands.h"

#include "app/current_items.h"
#include "app/export_hooks.h"
#include "app/knob_value_callback.h"
#include "app/main_control_table.h"
#include "app/panels_hooks.h"
#include "app/selector_fields.h"
#include "app/selector_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/route_line.h"
#include "engine/style_files.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {

constexpr int WIDTH_KNOB = 2611, HEIGHT_KNOB = 2614, DISTANCE_KNOB = 2505;
constexpr int WIDTH_UP = 2612, WIDTH_DOWN = 2613, HEIGHT_UP = 2615, HEIGHT_DOWN = 2616;
constexpr int DISTANCE_DOWN = 2506, DISTANCE_UP = 2507;
constexpr int DISTANCE_MAXIMUM = 1000;
constexpr int ROUTE_LINE_WHOLE = ROUTE_UNITS_END;

// Values of routeLineKind that are tested by name; any other value means the object tab decides.
enum LineSetup { SETUP_AS_LINE = 0, SETUP_ONE_OBJECT = 1 };

// Gives -1 for an index outside the per-route arrays, so callers must test it before they index
// with it.
int selectedLineIndex() {
  const int line = projectHeader.currentLineStyleRoute;
  return line >= 0 && line < ROUTE_COUNT ? line : -1;
}

// Object 1 or 2 of the selected line style, by the page's object tab.
LineStyleEntry* objectOfTab(int line) {
  // Any tab value but 0 picks object 2. The line must already be checked, as nothing here tests
  // its range.
  return projectHeader.lineStyleA[line] == 0 ? &projectHeader.lineObject1Styles[line]
                                             : &projectHeader.lineObject2Styles[line];
}

// The shape, texture and shininess fields hold small values; width and
// height are read unsigned (up to 40,000).
template <std::int16_t LineStyleEntry::*Member>
FieldSlot partField(LineStyleEntry* part) {
  // Without a part the slot is empty; otherwise it refers to the member inside the project header,
  // so a selector changes the record itself.
  return part ? selector_fields::slotOf(&(part->*Member)) : FieldSlot{};
}

// The rebuild comes before the finish, which would otherwise render the old style.
void showRebuiltLineStyle() {
  if (selectedLineIndex() < 0) return;
  if (selectorServices.rebuildLineStyle) selectorServices.rebuildLineStyle(selectedLineIndex());
  finishSelector(FINISH_PANEL_RENDER);
}

int windowWidth() { return mainWindow ? mainWindow->width : 0; }
int windowHeight() { return mainWindow ? mainWindow->height : 0; }

}  // namespace

LineStyleEntry* selectedLineBody() {
  const int line = selectedLineIndex();
  return line < 0 ? nullptr : &projectHeader.lineBodyStyles[line];
}

LineStyleEntry* lineArtEditedPart() {
  const int line = selectedLineIndex();
  if (line < 0) return nullptr;
  switch (projectHeader.routeLineKind[line]) {
    case SETUP_AS_LINE: return &projectHeader.lineBodyStyles[line];
    case SETUP_ONE_OBJECT: return &projectHeader.lineObject1Styles[line];
    // Takes every setup other than 0 and 1: setup 2 with tab 0 edits object 1, with tab 1 object
    // 2.
    default: return objectOfTab(line);
  }
}

FieldSlot lineSetupField() {
  const int line = selectedLineIndex();
  return line < 0 ? FieldSlot{} : selector_fields::slotOf(&projectHeader.routeLineKind[line]);
}

// The body's shape and an object's model sit in the same member, profile, of different records.
// This one is the body's whatever the setup.
FieldSlot bodyShapeField() { return partField<&LineStyleEntry::profile>(selectedLineBody()); }

// Differs from lineArtEditedPart for a style drawn as a line: with setup 0 and tab 1 the model
// goes to object 2, while texture and shininess go to the body.
FieldSlot objectModelField() {
  const int line = selectedLineIndex();
  if (line < 0) return {};
  LineStyleEntry* object = projectHeader.routeLineKind[line] == SETUP_ONE_OBJECT
                               ? &projectHeader.lineObject1Styles[line]
                               : objectOfTab(line);
  return partField<&LineStyleEntry::profile>(object);
}

FieldSlot editedTextureField() { return partField<&LineStyleEntry::texture>(lineArtEditedPart()); }
FieldSlot editedShininessField() { return partField<&LineStyleEntry::material>(lineArtEditedPart()); }

void rebuildSelectedLineStyle(const SelectorRow&, int, int) {
  if (selectorServices.rebuildLineStyle && selectedLineIndex() >= 0)
    selectorServices.rebuildLineStyle(selectedLineIndex());
}

void runLineStyleLoad(int) {
  // A result other than 0, such as after a cancelled file choice, leaves the style and the preview
  // as they are.
  if (loadLineStyle() != 0) return;
  showRebuiltLineStyle();
}

void runLineStyleSave(int) { saveLineStyle(); }

void runLineStyleSizeArrow(int id) {
  LineStyleEntry* part = lineArtEditedPart();
  if (!part) return;
  const bool width = id == WIDTH_UP || id == WIDTH_DOWN;
  const bool up = id == WIDTH_UP || id == HEIGHT_UP;
  const int knobId = width ? WIDTH_KNOB : HEIGHT_KNOB;
  const KnobDescriptor* knob = knobDescriptorOf(knobId);
  if (!knob) return;
  // Read as unsigned because a width of 40000 is held in the signed 16-bit field as -25536;
  // stepping that number would send the knob far below its minimum.
  int value = std::uint16_t(width ? part->width : part->height);
  // At a bound the value stays, and the knob and its callback still get it.
  if (up && value < knob->maximum) ++value;
  if (!up && value > knob->minimum) --value;
  setControlValue(knobId, mainPanel, value);
  // The callback stores and labels; the picture follows by the rebuild.
  callKnobValueCallback(knobId, value);
  showRebuiltLineStyle();
}

void runStopoverLineColour(int) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  // The step has to come first, since the requester gets the address of the point's colour and can
  // change it in place. A cancelled requester therefore leaves a step too.
  recordUndoStep(UNDO_POINT_LINE_COLOR_B);
  if (selectorServices.showColorRequester)
    selectorServices.showColorRequester(1, reinterpret_cast<std::uint8_t*>(&point->lineColorB), windowWidth(),
                                        windowHeight());
  if (mainWindow) invalidateRect(mainWindow, 0, 0, mainWindow->width, mainWindow->height);
  refreshSidePanel();
  // The line from this point on in its new colour, where it stands now.
  if (MRV::Itinerary* route = currentRouteObject()) updateRouteLineRange(route, 0.0, double(ROUTE_LINE_WHOLE));
  invalidatePreview();
}

void runStopoverLineDistanceArrow(int id) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  // Recorded before the bounds are tested, so a press at a bound adds a step although the value
  // stays.
  recordUndoStep(UNDO_POINT_LINE_ELEMENT_DISTANCE);
  int value = std::uint16_t(point->lineElementDistance);
  // The test is <= 1 so that a stored 0 stays as well and does not step to -1.
  if (id == DISTANCE_DOWN && value <= 1) return;
  if (id == DISTANCE_UP && value >= DISTANCE_MAXIMUM) return;
  value += id == DISTANCE_UP ? 1 : -1;
  setControlValue(DISTANCE_KNOB, mainPanel, value);
  // The new distance is not written to the point here; storing it is left to the callback.
  callKnobValueCallback(DISTANCE_KNOB, value);
}
