/*
 * Turns the rows of the control table into live controls on the main panel. Each row goes through
 * addControl, which takes its place and width from the layout and its start state from the
 * project, makes the control by its kind and then has its images composed. The layout, project
 * header, skin and panel hooks are read at that moment, so they must be filled in first. Captions,
 * visibility and tooltips follow in passes of their own, once every row has been handled.
 */
#include "app/main_controls.h"

#include <algorithm>
#include <cstring>

#include "app/main_control_table.h"
#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"

namespace {

constexpr int TOP_BAR_TABS_WIDTH = 990;  // the nine tabs of 110 pixels
// Sizes noObjectName and is also the length handed to the text field, so the two cannot drift
// apart.
constexpr int OBJECT_NAME_LENGTH = 30;
constexpr int STRIP_ORIENTATION = 3;     // horizontal, without a frame
// These must equal the ids of the two hot area rows, or areaCallbacksOf gives the areas no
// callbacks.
constexpr int TIMELINE_BAR_ID = 400, OVERVIEW_MAP_ID = 880;
constexpr int BYTES_PER_PIXEL = 3;

// The name field's text while no free object is current.
char16_t noObjectName[OBJECT_NAME_LENGTH] = {};

int placeX(const MainControlRow& row) {
  const MainLayout& m = mainLayout;
  switch (row.x) {
    // Centres the run of tabs: with controlWidth 1190 the first starts 100 pixels right of
    // toolbarX, and a tab with dx 110 at 210. Below 990 the offset turns negative and the run
    // starts left of toolbarX.
    case X_TOP_BAR: return m.toolbarX + (m.controlWidth - TOP_BAR_TABS_WIDTH) / 2 + row.dx;
    case X_TIMELINE: return m.timelineX + row.dx;
    case X_TIMELINE_END: return m.timelineX + m.timelineWidth + row.dx;
    case X_SIDE_PANEL: return m.sidePanelX + row.dx;
    case X_BOTTOM_BAR: return m.bottomBarX + row.dx;
    case X_BOTTOM_BAR_END: return m.bottomBarX + m.layoutWidth + row.dx;
  }
  return row.dx;
}

int placeY(const MainControlRow& row) {
  const MainLayout& m = mainLayout;
  switch (row.y) {
    case Y_TOP_ROW: return m.topRowY + row.dy;
    case Y_TOP_BAR: return m.topBarHeight + row.dy;
    case Y_TIMELINE: return m.timelineY + row.dy;
    case Y_OVERVIEW_MAP: return m.overviewMapY + row.dy;
    case Y_BOTTOM_BAR: return m.bottomBarY + row.dy;
  }
  return row.dy;
}

int widthOf(const MainControlRow& row) {
  // A row with lessThanTimeline ignores its own width: 20 on an 800 pixel timeline gives 780. The
  // lower limit of 0 keeps a very narrow timeline from giving a negative width.
  return row.lessThanTimeline ? std::max(0, mainLayout.timelineWidth - row.lessThanTimeline) : row.width;
}

// The font slot the text design edits; null for a slot that does not exist.
const FontSlot* currentFontSlot() {
  const int slot = projectHeader.currentFontSlot;
  // The slot number comes from the project, so both ends are tested before it indexes fontSlots.
  return slot >= 0 && slot < FONT_SLOT_COUNT ? &projectHeader.fontSlots[slot] : nullptr;
}

// Gives the raw state, which addControl reads by kind: a toggle tests it against 0, a radio or
// mode tab compares it with its groupIndex, a choice takes it as an entry number. State 2 in a
// group of four thus checks only the third member.
int startState(const MainControlRow& row) {
  const ProjectHeader& h = projectHeader;
  const FontSlot* slot = currentFontSlot();
  switch (row.start) {
    case START_CONSTANT: return row.startValue;
    // Only a placeholder, since a rotary control gets its start value from knobStart.
    case START_KNOB: return 0;
    case START_EDITOR_MODE: return h.editorMode;
    case START_SHOW_ROUTE_COURSE: return h.showRouteCourse;
    case START_SHOW_HEAD_OBJECT: return h.showHeadObject;
    case START_SHOW_OBJECTS: return h.showObjects;
    case START_SHOW_TEXTS: return h.showTexts;
    case START_CAMERA_VIEW: return h.viewSwitch;
    case START_OBJECTS_FOLLOW_TIMELINE: return h.objectsFollowTimeline;
    case START_END_POINTS: return endPointsOn();
    case START_CURRENT_ROUTE: return h.currentRoute;
    case START_CURRENT_LINE_STYLE: return selectedLine();
    case START_LINE_OBJECT_TAB: return lineObjectTabOf(selectedLine());
    case START_CURRENT_FONT_SLOT: return h.currentFontSlot;
    // Without a current font slot both slot flags count as off.
    case START_FONT_SIZE_STATIC: return slot ? slot->sizeByDistance : 0;
    case START_FONT_OUTLINE: return slot ? slot->outlineOn : 0;
    case START_ROUTE_PAGE: return routeSubPage();
    case START_OBJECTS_PAGE: return objectsSubPage();
    case START_TEXTS_PAGE: return textsSubPage();
    case START_CAMERA_PAGE: return cameraSubPage();
    case START_EFFECTS_PAGE: return effectsSubPage();
    case START_TOOLS_PAGE: return toolsSubPage();
    case START_CAMERA_POINT_SUB_PAGE: return cameraPointSubPage();
    case START_STOPOVER_OBJECT_SUB_PAGE: return stopoverObjectSubPage();
    case START_HEAD_OBJECT_SUB_PAGE: return headObjectSubPage();
    case START_STOPOVER_TEXT_SUB_PAGE: return stopoverTextSubPage();
    case START_FREE_OBJECT_SUB_PAGE: return freeObjectSubPage();
    case START_FREE_TEXT_SUB_PAGE: return freeTextSubPage();
  }
  return 0;
}

// A choice opens on its entry, a value it has no entry for on entry 0.
int startEntry(const MainControlRow& row) {
  const int entry = startState(row);
  // With 4 entries, 3 stays 3, while 4 and -1 both become 0.
  return entry >= 0 && entry < row.entries ? entry : 0;
}

int knobStart(const KnobDescriptor& knob) {
  int value = knob.startValue;
  if (knob.start == KNOB_START_ROUTE_MARKER_SCALE) value = projectHeader.routeMarkerScale;
  // Without a font slot the knob rests at its minimum.
  if (knob.start == KNOB_START_FONT_SLOT_SIZE) value = currentFontSlot() ? currentFontSlot()->size : knob.minimum;
  // Constants and project values alike are held within the range, so in a range of 10 to 200 a
  // stored 250 starts at 200.
  return std::max(knob.minimum, std::min(value, knob.maximum));
}

GuiControl* controlOf(int id) {
  const int index = findControl(mainPanel, id);
  return index < 0 ? nullptr : &mainPanel->controls[index];
}

// The checked slots of a toggle or radio composed from three faces show the
// hover image (checked normal and hover) and the pressed image; each slot
// holds its own copy, so that every slot is freed once.
void repeatInCheckedSlots(int id) {
  GuiControl* c = controlOf(id);
  // Only images 1 and 2 serve as sources, so slot 0 is not tested.
  if (!c || !c->images[1] || !c->images[2]) return;
  const std::size_t bytes = std::size_t(c->width) * c->height * BYTES_PER_PIXEL;
  // Source image for slots 3, 4 and 5: the hover image twice, then the pressed one.
  constexpr int SHOWN[3] = {1, 1, 2};
  for (int i = 0; i < 3; ++i) {
    auto* copy = static_cast<std::uint8_t*>(alignedAlloc(std::ptrdiff_t(bytes)));
    if (!copy) return;
    std::memcpy(copy, c->images[SHOWN[i]], bytes);
    // The old pointer is not freed, so the slot must be empty here; addControl makes these
    // controls with null images.
    c->images[3 + i] = copy;
  }
}

// Six blank images of the control's size for buildToggleImages, which draws
// only into slots that exist; null in each slot it cannot have.
void allocateToggleSlots(const MainControlRow& row, const std::uint8_t* slots[STATE_IMAGE_COUNT]) {
  // Uses the row's fixed width, not widthOf, so a toggle with faces must leave lessThanTimeline at
  // 0 for the images to fit the control.
  const std::size_t bytes = std::size_t(row.width) * row.height * BYTES_PER_PIXEL;
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) {
    auto* image = static_cast<std::uint8_t*>(alignedAlloc(std::ptrdiff_t(bytes)));
    if (image) std::memset(image, 0, bytes);
    slots[i] = image;
  }
}

// Works on a control that already exists, as the builders are given its id and not its images.
void composeImages(const MainControlRow& row) {
  const std::int16_t* f = row.faces;
  switch (row.images) {
    case IMAGES_BUTTON_FACES:
      buildButtonImages(row.id, mainPanel, skinPiece(f[0]), skinPiece(f[1]), skinPiece(f[2]), row.style);
      break;
    case IMAGES_THREE_STATES:
      // Only a result of 0 leads on to filling the checked slots, which copy what this call has
      // just built.
      if (buildButtonImages(row.id, mainPanel, skinPiece(f[0]), skinPiece(f[1]), skinPiece(f[2]), row.style) == 0)
        repeatInCheckedSlots(row.id);
      break;
    case IMAGES_TOGGLE_FACES: {
      const std::uint8_t* faces[STATE_IMAGE_COUNT];
      for (int i = 0; i < STATE_IMAGE_COUNT; ++i) faces[i] = skinPiece(f[i]);
      buildToggleImages(mainPanel, row.id, faces, row.style);
      break;
    }
    case IMAGES_VIEW_SWITCH:
      buildViewSwitchImages(uiText(row.text), uiText(row.secondText));
      break;
    // Skin pieces were already handed over in addControl when the control was made.
    case IMAGES_LATER:
    case IMAGES_SKIN_PIECES:
      break;
  }
}

struct AreaCallbacks {
  AreaCallback onValue, onPress, onRelease;
};
// The hooks are copied when the area is made, so a hook assigned afterwards does not reach it.
AreaCallbacks areaCallbacksOf(int id) {
  if (id == TIMELINE_BAR_ID)
    return {panelsHooks.onTimelineBarDragged, panelsHooks.onTimelineBarDragged, panelsHooks.onTimelineBarReleased};
  // Presses and drags on the map share ignoreMapDrag, so the panels' hook is given the release
  // alone.
  if (id == OVERVIEW_MAP_ID) return {ignoreMapDrag, ignoreMapDrag, panelsHooks.onOverviewMapReleased};
  return {nullptr, nullptr, nullptr};
}

void addControl(const MainControlRow& row) {
  GuiPanel* p = mainPanel;
  const int x = placeX(row), y = placeY(row), w = widthOf(row), h = row.height;
  const std::int16_t* f = row.faces;
  switch (row.kind) {
    case KIND_BUTTON:
      if (row.images == IMAGES_SKIN_PIECES)
        addButton(p, x, y, w, h, row.id, skinPiece(f[0]), skinPiece(f[1]), skinPiece(f[2]), nullptr);
      else
        addButton(p, x, y, w, h, row.id, nullptr, nullptr, nullptr, nullptr);
      break;
    case KIND_TOGGLE: {
      const std::uint8_t* slots[STATE_IMAGE_COUNT] = {};
      // The blank slots must exist before composeImages runs at the end; other toggles start with
      // six nulls.
      if (row.images == IMAGES_TOGGLE_FACES) allocateToggleSlots(row, slots);
      addToggle(p, x, y, w, h, row.id, startState(row) != 0 ? 1 : 0, slots[0], slots[1], slots[2], slots[3],
                slots[4], slots[5]);
      break;
    }
    case KIND_RADIO:
      addRadioButton(p, x, y, w, h, row.id, startState(row) == row.groupIndex ? 1 : 0, row.groupIndex,
                     row.groupSize, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      break;
    case KIND_MODE_TAB:
      // Takes neither the row's y nor its size, so changing those for a mode tab has no effect
      // here.
      addModeTab(x, row.id, startState(row) == row.groupIndex ? 1 : 0, row.groupIndex);
      break;
    case KIND_FRAME:
      addFrame(p, x, y, w, h, row.id);
      break;
    case KIND_HOT_AREA: {
      const AreaCallbacks c = areaCallbacksOf(row.id);
      addHotArea(p, x, y, w, h, row.id, c.onValue, c.onPress, c.onRelease);
      break;
    }
    case KIND_LABEL:
      addLabel(p, x, y, w, h, row.flags, row.id);
      break;
    case KIND_SCROLL_BAR:
      // The strip's width in pixels is both its total and its visible count
      // until the camera points fill it.
      addScrollBar(p, w, x, y, w, h, row.id, 0, w, STRIP_ORIENTATION, skinPiece(f[0]), skinPiece(f[1]),
                   skinPiece(f[2]), skinPiece(f[3]), skinPiece(f[4]), skinPiece(f[5]), scrollThumbnailStrip);
      break;
    case KIND_CHOICE:
      addChoice(p, row.entries, nullptr, x, y, w, row.id, startEntry(row));
      break;
    case KIND_ROTARY:
      // A rotary row without a descriptor makes no control. The descriptor names a member of the
      // hooks' knob table, and the callback itself is fetched from there now.
      if (const KnobDescriptor* knob = knobDescriptorOf(row.id))
        addRotaryControl(p, x, y, row.id, knob->minimum, knob->maximum, knobStart(*knob),
                         panelsHooks.knobs.*(knob->callback));
      break;
    case KIND_TEXT_FIELD:
      addTextField(p, x, y, w, h, row.flags, row.id, noObjectName, OBJECT_NAME_LENGTH, &smallFont,
                   int(packRgb(frameCentreColor[0], frameCentreColor[1], frameCentreColor[2])));
      // Receives the same buffer as the field above; it has static storage, so it outlives this
      // call.
      bindObjectNameField(noObjectName);
      break;
    default:
      break;
  }
  // Has to come after the switch, because the control must be on the panel before its images can
  // be built.
  composeImages(row);
}

}  // namespace

void createMainWindowControls() {
  if (!mainPanel) return;
  // Table order is creation order, so moving a row can change which of two overlapping controls
  // takes a click.
  for (const MainControlRow& row : mainControls) addControl(row);
  buildControlCaptions();
  setFontColor(&smallFont, packRgb(labelTextColors[0], labelTextColors[1], labelTextColors[2]));
  // Rows not marked visible are left as their creation made them.
  for (const MainControlRow& row : mainControls)
    if (row.visible) setControlVisible(mainPanel, row.id, 1);
  // The button is disabled while the dual monitor flag is set and enabled otherwise.
  setControlDisabled(mainPanel, REALTIME_PREVIEW_BUTTON, (preferences.viewFlags & VIEW_DUAL_MONITOR) ? 1 : 0);
  for (const MainControlRow& row : mainControls)
    if (row.tooltip != NO_TEXT_ID) setControlTooltip(row.id, row.tooltip);
  // Not reached without a main panel, so an earlier quit request then stays set.
  quitRequested = 0;
}

void releaseMainWindowControls() {
  if (!mainPanel) return;
  // Goes by id through the same table and frees images only; the panel must still exist at this
  // point.
  for (const MainControlRow& row : mainControls) freeMainControlImages(row.id);
}
