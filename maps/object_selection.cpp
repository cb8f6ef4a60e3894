// The object selection dialog's run: opening, the event loop and closing.
//
// Sections: the state; opening; the controls; the events; the run.
#include "maps/object_selection.h"

#include "engine/document.h"
#include "gui/gui_event.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/skin.h"
#include "gui/sorted_choice.h"
#include "gui/ui_text.h"
#include "maps/object_selection_parts.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_object_loader.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"
#include "scene/itinerary.h"
#include "view/screen_overlays.h"

#include <algorithm>
#include <cstring>

// -------------------------------------------------------------------- the state

ObjectSelectionHooks objectSelectionHooks;
// The caller's own reference, edited in place while the dialog runs; there is no working copy,
// which is why Cancel needs refBackup.
PoolObjectRef* currentRef = nullptr;
// Taken before prepareReference corrects any index, so Cancel gives back exactly what the caller
// passed in.
PoolObjectRef refBackup = {};
std::uint32_t workingColour = POOL_DEFAULT_COLOUR;
// The choice of the last run that ended with Ok. It is the starting point for a reference without
// an object name; Cancel leaves it alone.
std::uint16_t lastGroup = 0, lastObject = 0, lastStyle = 0;
std::uint32_t lastColour = POOL_DEFAULT_COLOUR;
int importAll = 0;
MRV::Object3D* previewObject = nullptr;
int previewTurn = 0;
double previewLongitude = 0, previewLatitude = 0;
int dialogMode = 0;
// Flags gathered during the run: the event handlers add to it, Ok adds SELECTION_OK, and Cancel
// sets it to 0 whatever was gathered before.
int selectionResult = 0;
GuiDialog* runningSelection = nullptr;

namespace {

constexpr double OPENING_RANGE = 150000.0;
constexpr int RADIO_WIDTH = 28, RADIO_HEIGHT = 24;
constexpr int RADIO_FACES = 293;  // the skin's check faces of 28-pixel toggles
constexpr int RADIO_STYLE = 8;
constexpr int COLOUR_BUTTON_WIDTH = 262;
constexpr int CHOICE_WIDTH_PRODUCT = 202, CHOICE_WIDTH_STYLE = 262;
// The skin's pieces of the dialogs' list scroll bars (thumb caps and middle
// with their masks) and the faces of their 28 x 18 arrows.
constexpr int THUMB_START = 0, THUMB_MIDDLE = 513, THUMB_END = 515;
constexpr int THUMB_START_MASK = 512, THUMB_MIDDLE_MASK = 514, THUMB_END_MASK = 516;
constexpr int ARROW_UP_FACES = 537, ARROW_DOWN_FACES = 546;
constexpr int ARROW_WIDTH = 28, ARROW_HEIGHT = 18;
constexpr int GRID_SCROLL_X = 841, GRID_SCROLL_Y = 135, GRID_SCROLL_WIDTH = 10, GRID_SCROLL_HEIGHT = 322;

// Hides the overlays the project shows while the dialog runs, or shows them
// again.
void setOverlaysVisible(bool visible) {
  // An overlay that the project has switched off is not touched, so showing them again after the
  // run cannot turn on one that was off before. The objects themselves may be null.
  if (projectHeader.compassRoseOn == 1 && MRV::compassRose) MRV::compassRose->setVisible(visible);
  if (projectHeader.navigationGlobeOn == 1) {
    if (MRV::navigationGlobe) MRV::navigationGlobe->setVisible(visible);
    if (MRV::navigationPointer) MRV::navigationPointer->setVisible(visible);
  }
}

// Route markers and picking off while the preview is shown.
void quietRoutes() {
  for (MRV::Itinerary* route : routeObjects) {
    if (!route) continue;
    route->setControlPointsVisible(false);
    route->setPickable(false);
  }
}

// ---------------------------------------------------------------------- opening

// Steps 2 to 6: the category, the reference's start values and the first
// preview.
void prepareReference(PoolObjectRef& ref) {
  // An unknown folder keeps the category chosen last; if that one does not exist either, the first
  // is taken. The category has to be settled first, as the groups, objects and styles checked
  // below are looked up in it.
  const int found = findPoolCategoryByPath(ref.categoryFolder);
  if (found >= 0) currentPoolCategory = found;
  if (!poolCategoryAt(currentPoolCategory)) currentPoolCategory = 0;

  // A reference without an object name is a new one: it starts from the last accepted choice and
  // reports an object change at once. A named one keeps its own values as far as they are valid
  // and reports no change until the user makes one.
  const bool empty = u16nlen(ref.objectName, POOL_NAME_UNITS) == 0;
  if (empty) {
    ref.typeGroup = lastGroup;
    ref.objectIndex = lastObject;
    ref.styleIndex = lastStyle;
    workingColour = lastColour;
  } else {
    workingColour = ref.userColor;
  }

  // The indexes come from project files and may belong to another category.
  if (ref.typeGroup >= fillTypeGroupChoices()) ref.typeGroup = 0;
  // The object must exist and belong to the group just checked. If the group is 2 and the stored
  // index points to an object of group 0, the first object of group 2 is taken, so that the
  // selection is one the grid can show.
  const PoolObjectType* type = poolObjectTypeAt(currentPoolCategory, ref.objectIndex);
  if (!type || type->group != int(ref.typeGroup)) ref.objectIndex = std::uint16_t(poolTypeIndexInGroup(0));
  // Looked up again because the index may just have been replaced. The style is checked against
  // the final object; one without styles, or no object at all, gives style 0.
  type = poolObjectTypeAt(currentPoolCategory, ref.objectIndex);
  if (!type || ref.styleIndex >= std::max(0, type->styleCount)) ref.styleIndex = 0;

  buildPoolProductChoices();
  if (empty) {
    // The style is carried across chooseGroupObject by hand, so the last accepted style holds
    // whatever that call leaves in the reference.
    const std::uint16_t style = ref.styleIndex;
    chooseGroupObject(ref.objectIndex);
    ref.styleIndex = style;
    buildObjectPreview(0);
    selectionResult |= SELECTION_OBJECT_CHANGED;
  } else {
    // The flags stored with an existing object are put back after the preview is built, so merely
    // opening the dialog does not alter them.
    const std::uint32_t flags = ref.flags;
    buildObjectPreview(1);
    ref.flags = flags;
  }
}

// ----------------------------------------------------------------- the controls

void addSelector(GuiDialog& dialog, int x, int y, int width, int id, const char16_t* entries, int count,
                 int value) {
  addChoice(dialog.panel, count, nullptr, dialog.x + x, dialog.y + y, width, id, value);
  // A control that could not be added is not found by its id. Images are made and handed to the
  // dialog after this check, so nothing has to be released here.
  if (findControl(dialog.panel, id) < 0) return;
  ownDialogImages(dialog, id, RELEASE_ALL_IMAGES);
  setControlVisible(dialog.panel, id, 1);
  if (count > 0) buildChoiceImages(id, dialog.panel, entries, count);
}

// Adds one button of the import pair, drawn from the skin's check faces. The six image buffers, 28
// x 24 x 3 = 2016 bytes each, belong to this function until the control exists; then
// ownDialogImages passes them to the dialog. If the control could not be added they are freed
// here, or they would leak.
void addRadio(GuiDialog& dialog, int x, int y, int id, int checked, int index) {
  const std::ptrdiff_t bytes = RADIO_WIDTH * RADIO_HEIGHT * 3;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  for (auto& image : images) image = static_cast<std::uint8_t*>(alignedAlloc(bytes));
  addRadioButton(dialog.panel, dialog.x + x, dialog.y + y, RADIO_WIDTH, RADIO_HEIGHT, id, checked, index, 2,
                 images[0], images[1], images[2], images[3], images[4], images[5]);
  if (findControl(dialog.panel, id) < 0) {
    for (auto* image : images) alignedFree(image);
    return;
  }
  ownDialogImages(dialog, id, RELEASE_ALL_IMAGES);
  const std::uint8_t* faces[STATE_IMAGE_COUNT];
  // State i takes piece 293 + i, so the skin's faces must stand in the same order as the control's
  // state images.
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) faces[i] = skinPiece(RADIO_FACES + i);
  buildToggleImages(dialog.panel, id, faces, RADIO_STYLE);
}

struct Label {
  int id, x, y, width, height, flags;
};
constexpr Label LABELS[] = {
    {ID_TITLE, 20, 8, 262, 26, FLAG_ALIGN_LEFT},
    {ID_NAME, 20, 48, 518, 24, FLAG_ALIGN_CENTRE},
    {ID_PRODUCT_CAPTION, 494, 48, 150, 24, FLAG_ALIGN_RIGHT},
    {ID_TYPE_CAPTION, 494, 76, 150, 24, FLAG_ALIGN_RIGHT},
    {ID_APPEARANCE_CAPTION, 148, 492, 120, 24, FLAG_ALIGN_RIGHT},
    {ID_PARTICLE_CAPTION, 148, 520, 120, 24, FLAG_ALIGN_RIGHT},
    {ID_IMPORT_SINGLE_CAPTION, 604, 492, 240, 24, FLAG_ALIGN_LEFT},
    {ID_IMPORT_ALL_CAPTION, 604, 520, 240, 24, FLAG_ALIGN_LEFT},
};

// Two kinds of positions meet here: the addDialog... helpers take them relative to the dialog,
// while addSelector and addRadio add the dialog's origin themselves. Direct calls such as
// addChoice, addButton, addFrame and addScrollBar need dialog.x and dialog.y added by hand.
void addControls(GuiDialog& dialog) {
  for (const Label& l : LABELS) addDialogLabel(dialog, l.x, l.y, l.width, l.height, l.flags, l.id);
  addDialogButton(dialog, 670, 557, ID_OK, uiText(TEXT_OK));
  addDialogButton(dialog, 764, 557, ID_CANCEL, uiText(TEXT_CANCEL));

  addSelector(dialog, 654, 48, CHOICE_WIDTH_PRODUCT, ID_PRODUCT, poolProductChoices, poolCategoryCount,
              currentPoolCategory);
  // Fills choiceTextBuffer as well as counting the groups, so it has to run before the selector's
  // images are drawn from that buffer.
  const int groups = fillTypeGroupChoices();
  addSelector(dialog, 654, 76, CHOICE_WIDTH_PRODUCT, ID_TYPE_GROUP, choiceTextBuffer, groups,
              currentRef->typeGroup);

  addScrollBar(dialog.panel, GRID_ROWS, dialog.x + GRID_SCROLL_X, dialog.y + GRID_SCROLL_Y, GRID_SCROLL_WIDTH,
               GRID_SCROLL_HEIGHT, ID_GRID_SCROLL, 0, GRID_ROWS, 1, skinPiece(THUMB_START),
               skinPiece(THUMB_MIDDLE), skinPiece(THUMB_END), skinPiece(THUMB_START_MASK),
               skinPiece(THUMB_MIDDLE_MASK), skinPiece(THUMB_END_MASK), drawPoolThumbnails);
  setControlVisible(dialog.panel, ID_GRID_SCROLL, 1);
  addDialogSkinButton(dialog, 833, 112, ARROW_WIDTH, ARROW_HEIGHT, ID_GRID_UP, ARROW_UP_FACES);
  addDialogSkinButton(dialog, 833, 462, ARROW_WIDTH, ARROW_HEIGHT, ID_GRID_DOWN, ARROW_DOWN_FACES);
  addFrame(dialog.panel, dialog.x + GRID_X, dialog.y + GRID_Y, GRID_COLUMNS * GRID_PITCH_X,
           GRID_ROWS * GRID_PITCH_Y, ID_GRID);
  setControlVisible(dialog.panel, ID_GRID, 1);

  // Shown by drawPoolDescription as the object needs them.
  addButton(dialog.panel, dialog.x + 278, dialog.y + 490, COLOUR_BUTTON_WIDTH, 24, ID_COLOUR, nullptr, nullptr,
            nullptr, nullptr);
  if (findControl(dialog.panel, ID_COLOUR) >= 0) {
    ownDialogImages(dialog, ID_COLOUR, RELEASE_BUTTON_IMAGES);
    setButtonLabel(ID_COLOUR, dialog.panel, uiText(TEXT_CHOOSE_COLOUR));
  }
  // Stands at the same place as the colour button, 278, 490, so the two would overlap if both were
  // shown.
  addChoice(dialog.panel, 0, nullptr, dialog.x + 278, dialog.y + 490, CHOICE_WIDTH_STYLE, ID_STYLE, 0);
  if (findControl(dialog.panel, ID_STYLE) >= 0) ownDialogImages(dialog, ID_STYLE, RELEASE_ALL_IMAGES);
  addChoice(dialog.panel, 2, nullptr, dialog.x + 278, dialog.y + 518, CHOICE_WIDTH_STYLE, ID_PARTICLES, 0);
  if (findControl(dialog.panel, ID_PARTICLES) >= 0) {
    ownDialogImages(dialog, ID_PARTICLES, RELEASE_ALL_IMAGES);
    buildChoiceImages(ID_PARTICLES, dialog.panel, uiText(TEXT_OFF_ON), 2);
  }
  addRadio(dialog, 568, 490, ID_IMPORT_SINGLE, 1, 0);
  addRadio(dialog, 568, 518, ID_IMPORT_ALL, 0, 1);
  // Hidden from the start, so that the first drawing does not show options the chosen object may
  // not have.
  for (int id : {ID_COLOUR, ID_STYLE, ID_PARTICLES, ID_IMPORT_SINGLE, ID_IMPORT_ALL})
    setControlVisible(dialog.panel, id, 0);
}

// The preview window into the dialog, shown over its frame.
void placePreview(const GuiDialog& dialog) {
  if (guiHost.placePreviewWindow)
    guiHost.placePreviewWindow(dialog.x + PREVIEW_X, dialog.y + PREVIEW_Y, PREVIEW_WIDTH, PREVIEW_HEIGHT, 0);
  // The dialog protocol hid the preview window; this dialog shows it in its
  // own frame and hides it again before it closes.
  if (guiHost.showPreviewWindow) guiHost.showPreviewWindow();
}

// ------------------------------------------------------------------- the events

void rebuildTypeGroupSelector(GuiDialog& dialog) {
  // The order matters: the new texts are put into choiceTextBuffer, the images of the old entries
  // are freed, and then the control gets its new count, for which images are built. The arguments
  // of -1 and keepImage() stand for values left as they are. The reference's group must already be
  // valid, as it becomes the selected entry at the end.
  const int groups = fillTypeGroupChoices();
  freeAllControlImages(ID_TYPE_GROUP, dialog.panel);
  reconfigureChoice(-1, dialog.panel, -1, -1, -1, -1, ID_TYPE_GROUP, 0, groups, -1, keepImage(), keepImage(),
                    keepImage(), keepImage(), nullptr, -1, nullptr);
  if (groups > 0) buildChoiceImages(ID_TYPE_GROUP, dialog.panel, choiceTextBuffer, groups);
  setChoiceValue(ID_TYPE_GROUP, dialog.panel, currentRef->typeGroup);
}

// Another object of the current category: the first of the reference's
// group, with the preview and the layout made again.
void takeFirstOfGroup() {
  chooseGroupObject(poolTypeIndexInGroup(0));
  resetGridScroll();
  buildObjectPreview(0);
  layoutObjectSelection();
  selectionResult |= SELECTION_OBJECT_CHANGED;
}

void onGridClick(const GuiDialog& dialog, int mouseX, int mouseY) {
  const int dx = mouseX - dialog.x - GRID_X, dy = mouseY - dialog.y - GRID_Y;
  // Needed before the division, which rounds towards zero: a click 5 pixels left of the grid would
  // otherwise count as column 0.
  if (dx < 0 || dy < 0) return;
  const int cell = dx / GRID_PITCH_X + (dy / GRID_PITCH_Y) * GRID_COLUMNS;
  // Turns the visible cell into the object's number within its group. A click on column 1 of
  // visible row 2, with the list scrolled to row 3, gives n = 1 + 5 x GRID_COLUMNS.
  const int n = cell + GRID_COLUMNS * gridFirstRow();
  // The cells after the group's last object are empty, and a click on them changes nothing.
  if (n >= countPoolTypesInGroup()) return;
  chooseGroupObject(poolTypeIndexInGroup(n));
  buildObjectPreview(0);
  drawPoolDescription();
  drawPoolThumbnails();
  selectionResult |= SELECTION_OBJECT_CHANGED;
}

void onColourButton() {
  PoolObjectRef& ref = *currentRef;
  // The colour's bytes blue, green, red, alpha, as it is stored.
  std::uint8_t bytes[4] = {std::uint8_t(workingColour), std::uint8_t(workingColour >> 8),
                           std::uint8_t(workingColour >> 16), std::uint8_t(workingColour >> 24)};
  const auto requester = objectSelectionHooks.showColorRequester;
  // A requester left with Cancel changes nothing.
  if (!requester || requester(0, bytes, mainWindow->width, mainWindow->height) != 0) return;
  // Packs the bytes in the order they were unpacked: 0x10, 0x20, 0xC0, 0x80 become 0x80C02010.
  // Each is widened to 32 bits before its shift, as shifting the alpha byte by 24 in a signed int
  // could overflow.
  workingColour = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                  std::uint32_t(bytes[3]) << 24;
  ref.userColor = workingColour;
  const PoolObjectType* type = poolObjectTypeAt(currentPoolCategory, ref.objectIndex);
  // Tests the flags the reference holds now, before they are replaced by the type's below.
  if (ref.flags & POOL_COLOURABLE) writePoolUserColour(ref.categoryFolder, ref.objectName, workingColour);
  selectionResult |= SELECTION_APPEARANCE_CHANGED;
  if (type) ref.flags = std::uint32_t(type->flags);
  buildObjectPreview(0);
  layoutObjectSelection();
}

// A selector's new value (after its drop-down ran).
void onSelector(GuiDialog& dialog, int id) {
  PoolObjectRef& ref = *currentRef;
  const int value = getChoiceValue(dialog.panel, id);
  switch (id) {
    case ID_PRODUCT:
      // Picking the current category again leaves at once, so the chosen object is not replaced by
      // the first of its group.
      if (value < 0 || value >= poolCategoryCount || value == currentPoolCategory) return;
      currentPoolCategory = value;
      // Group 0 is set before the selector is rebuilt, which shows this value, and before
      // takeFirstOfGroup, which picks from it.
      ref.typeGroup = 0;
      rebuildTypeGroupSelector(dialog);
      takeFirstOfGroup();
      break;
    case ID_TYPE_GROUP:
      if (value < 0 || value >= fillTypeGroupChoices()) return;
      // The same group again keeps the object and sets no result flag; just the layout is made
      // again.
      if (value == ref.typeGroup) {
        layoutObjectSelection();
        break;
      }
      ref.typeGroup = std::uint16_t(value);
      takeFirstOfGroup();
      break;
    case ID_STYLE: {
      const PoolObjectType* type = poolObjectTypeAt(currentPoolCategory, ref.objectIndex);
      if (!type || value < 0 || value >= type->styleCount || value == ref.styleIndex) return;
      ref.styleIndex = std::uint16_t(value);
      ref.flags = std::uint32_t(type->flags);
      selectionResult |= SELECTION_APPEARANCE_CHANGED;
      buildObjectPreview(0);
      layoutObjectSelection();
      break;
    }
    case ID_PARTICLES:
      // A value other than 0 or 1 leaves the switch as it is.
      if (value == 1) ref.flags |= POOL_PARTICLES_ON;
      if (value == 0) ref.flags &= ~std::uint32_t(POOL_PARTICLES_ON);
      return;
    default: return;
  }
  updateWindowNow(mainWindow);
}

// A release; true when it closes the dialog.
bool onRelease(GuiDialog& dialog, int id, const GuiEvent& event) {
  PoolObjectRef& ref = *currentRef;
  switch (id) {
    case ID_OK:
      // Remembered here and nowhere else, so that browsing which ends in Cancel does not change
      // where the next new object starts.
      lastGroup = ref.typeGroup;
      lastObject = ref.objectIndex;
      lastStyle = ref.styleIndex;
      lastColour = workingColour;
      if (importAll) selectionResult |= SELECTION_IMPORT_ALL;
      selectionResult |= SELECTION_OK;
      return true;
    case ID_CANCEL:
      // Undoes the edits made in place since opening, including the corrections of
      // prepareReference; a result of 0 tells the caller that nothing changed.
      ref = refBackup;
      selectionResult = 0;
      return true;
    case ID_GRID_UP:
      if (countPoolTypesInGroup() > 0 && gridFirstRow() > 0) {
        setObjectGridScroll(gridFirstRow() - 1, gridRowTotal());
        drawPoolThumbnails();
      }
      break;
    case ID_GRID_DOWN:
      // Stops when the last row is in view: with GRID_ROWS + 2 rows in all, the first visible row
      // can go up to 2.
      if (gridFirstRow() + GRID_ROWS < gridRowTotal()) {
        setObjectGridScroll(gridFirstRow() + 1, gridRowTotal());
        drawPoolThumbnails();
      }
      break;
    case ID_COLOUR: onColourButton(); break;
    case ID_IMPORT_SINGLE:
    case ID_IMPORT_ALL:
      importAll = id == ID_IMPORT_ALL ? 1 : 0;
      drawPoolThumbnails();
      break;
    case ID_GRID: onGridClick(dialog, event.mouseX, event.mouseY); break;
    default: return false;
  }
  updateWindowNow(mainWindow);
  return false;
}

// The hook is a pointer to a flag of the program; without it the run ends by Ok or Cancel alone.
bool quitting() { return objectSelectionHooks.quitRequested && *objectSelectionHooks.quitRequested == 1; }

// Every step of the run once the reference is prepared; false when the
// control list could not be made (the dialog is closed then).
bool runDialog(GuiDialog& dialog) {
  // Fails before the shared pointers are changed, so there is nothing to put back on this path.
  if (createDialogPanel(dialog, SELECTION_CONTROL_CAPACITY) != 0) return false;
  // The shared panel and dialog pointers name this run until its end and then get their former
  // values back, so a run started inside another does not leave them pointing to its own closed
  // dialog.
  GuiPanel* const outerPanel = objectSelectionPanel;
  GuiDialog* const outerDialog = runningSelection;
  objectSelectionPanel = dialog.panel;
  runningSelection = &dialog;

  addControls(dialog);
  placePreview(dialog);
  quietRoutes();
  drawDialogBoxFrame(dialog);
  resetGridScroll();
  layoutObjectSelection();
  // With a single category there is nothing to choose, so its selector stays visible but disabled.
  if (poolCategoryCount < 2) setControlDisabled(dialog.panel, ID_PRODUCT, 1);
  aimPreviewCamera(OPENING_RANGE, 0);
  updateWindowNow(mainWindow);

  // The quit flag is looked at before each wait. A run ended by it has passed through neither Ok
  // nor Cancel, so its result lacks SELECTION_OK.
  for (bool done = false; !done && !quitting();) {
    const GuiEvent event = waitDialogEvent(dialog, TICK_IGNORE);
    if (event.code == EVENT_TIMER) {
      spinObjectPreview();
      // The object goes on turning while the window is minimised; just the redraw is left out.
      if (!guiWindowMinimised()) updateWindowNow(mainWindow);
      continue;
    }
    // The event carries an index into the panel's controls, not an id, and it can lie outside
    // them, so it is checked before it is used.
    if (event.control < 0 || event.control >= dialog.panel->count) continue;
    const int id = dialog.panel->controls[event.control].id;
    // Choices are handled on the press, buttons and the grid on the release. The kind is tested so
    // that pressing a button does nothing yet.
    if (event.code == EVENT_LEFT_PRESS && dialog.panel->controls[event.control].kind == KIND_CHOICE)
      onSelector(dialog, id);
    if (event.code == EVENT_LEFT_RELEASE) done = onRelease(dialog, id, event);
  }

  if (guiHost.hidePreviewWindow) guiHost.hidePreviewWindow();
  runningSelection = outerDialog;
  objectSelectionPanel = outerPanel;
  return true;
}

}  // namespace

// ------------------------------------------------------------------------ the run

int showObjectSelection(int mode, PoolObjectRef* reference, int windowWidth, int windowHeight, double longitude,
                        double latitude) {
  // Both early returns come before any state is changed and give 0, the same result as Cancel.
  if (!reference) return 0;
  if (poolCategoryCount <= 0) {
    showPoolWarning(TEXT_OBJECT_NOT_FOUND);
    return 0;
  }
  dialogMode = mode;
  setOverlaysVisible(false);
  previewLongitude = longitude;
  previewLatitude = latitude;
  GuiDialog dialog;
  openDialog(dialog);
  centreDialogBox(dialog, windowWidth, windowHeight, SELECTION_BOX_WIDTH, SELECTION_BOX_HEIGHT);
  // Set to 0 for the length of the run and kept in a local, as the value belongs to the project
  // and must come back however the dialog ends.
  const std::int16_t savedEditorMode = projectHeader.editorMode;
  projectHeader.editorMode = 0;

  PoolObjectRef* const outerRef = currentRef;
  currentRef = reference;
  refBackup = *reference;
  selectionResult = 0;
  prepareReference(*reference);
  // The result is not needed: the preview, the editor mode, the dialog and the overlays are put
  // back in the same way whether or not the controls could be made.
  runDialog(dialog);
  currentRef = outerRef;

  removeObjectPreview();
  // The editor's mode is back before the layer's close redraws the window.
  projectHeader.editorMode = savedEditorMode;
  closeDialog(dialog);
  setOverlaysVisible(true);
  return selectionResult;
}
