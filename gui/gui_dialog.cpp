/*
 * Carries a modal dialog from opening to closing. Opening pushes a modal layer and links the
 * dialog into a chain of open ones; the add and draw helpers then turn box-relative places into
 * window pixels, so the box must be placed before they are used. The wait and poll calls share one
 * path that also serves timer ticks. Closing frees the registered images and the control list
 * before it shows the preview and pops the layer, and a failed list creation takes this same
 * closing path.
 */
#include "gui/gui_dialog.h"

#include "gui/control_paint.h"
#include "gui/gui_error_box.h"
#include "gui/gui_event.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/modal_layer.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"

DialogPanelFactory dialogPanelFactory = createPanel;

namespace {

// Head of the chain of open dialogs, linked through GuiDialog::outer. It points at the caller's
// own object, so a dialog must stay at its address until it is closed.
GuiDialog* innermost = nullptr;

constexpr int TEXT_CANNOT_INIT_BUTTONS = 3;
constexpr int TEXT_FREE_MEMORY = 4;
constexpr int TEXT_EMPTY = 39;
constexpr int SOLID_FRAME_CORNER = 8;
constexpr int GROUP_SEPARATOR_Y = 21;  // the group frame's line below its top

// Host hooks are optional; an unset one is skipped.
template <typename Hook>
void call(Hook hook) {
  if (hook) hook();
}

// Finds the control just added by checking that the list's last entry carries the id. Null means
// the list is missing, empty or ends in another control, and callers then leave the visible flag
// alone.
GuiControl* lastControl(GuiDialog& dialog, int id) {
  GuiPanel* panel = dialog.panel;
  if (!panel || panel->count == 0 || panel->controls[panel->count - 1].id != id) return nullptr;
  return &panel->controls[panel->count - 1];
}

void handleTick(const GuiEvent& event, DialogTick tick) {
  if (event.code != EVENT_TIMER || tick == TICK_IGNORE || guiWindowMinimised()) return;
  call(guiHost.renderPreviewFrame);
  if (tick == TICK_RENDER_AND_UPDATE) updateWindowNow(mainWindow);
}

GuiEvent nextEvent(GuiDialog& dialog, int mode, DialogTick tick) {
  GuiEvent event;
  // Without a window or a list there is nothing to wait on, so the event comes back as
  // constructed.
  if (!mainWindow || !dialog.panel) return event;
  waitGuiEvent(&event, mainWindow, dialog.panel, mode);
  handleTick(event, tick);
  return event;
}

}  // namespace

void openDialog(GuiDialog& dialog) {
  pushModalLayer();
  call(guiHost.hidePreviewWindow);
  // Kept per dialog, because showDialogControls sets the flag to 1: a nested dialog puts back the
  // outer one's 1, the outermost puts back whatever was there before.
  dialog.savedDialogActive = dialogActive;
  dialog.open = true;
  dialog.outer = innermost;
  innermost = &dialog;
}

const GuiDialog* topDialog() { return innermost; }

int dialogAreaWidth(int windowWidth) {
  return (guiViewFlags() & VIEW_DUAL_MONITOR) ? windowWidth / 2 : windowWidth;
}

void centreDialogBox(GuiDialog& dialog, int windowWidth, int windowHeight, int width, int height) {
  dialog.width = width;
  dialog.height = height;
  // For a 460 wide box in a 1280 wide window the offset is (1280 - 460) / 2 = 410; in dual-monitor
  // mode it is (640 - 460) / 2 = 90.
  dialog.x = controlArea.x + (dialogAreaWidth(windowWidth) - width) / 2;
  dialog.y = (windowHeight - height) / 2;
}

int createDialogPanel(GuiDialog& dialog, int capacity, DialogPanelFailure failure) {
  // An unset factory counts as a failure, just like one that returns null.
  dialog.panel = dialogPanelFactory ? dialogPanelFactory(capacity) : nullptr;
  if (dialog.panel) return 0;
  if (failure == REPORT_PANEL_FAILURE)
    showErrorBoxTexts(TEXT_CANNOT_INIT_BUTTONS, TEXT_FREE_MEMORY, TEXT_EMPTY, TEXT_EMPTY);
  closeDialog(dialog);
  return -1;
}

void addDialogLabel(GuiDialog& dialog, int x, int y, int width, int height, int flags, int id) {
  addLabel(dialog.panel, dialog.x + x, dialog.y + y, width, height, flags, id);
  if (GuiControl* c = lastControl(dialog, id)) c->visible = 1;
}

int addDialogButton(GuiDialog& dialog, int x, int y, int id, const char16_t* label) {
  addButton(dialog.panel, dialog.x + x, dialog.y + y, DIALOG_BUTTON_WIDTH, DIALOG_BUTTON_HEIGHT,
            id, nullptr, nullptr, nullptr, nullptr);
  GuiControl* c = lastControl(dialog, id);
  if (!c) return -1;
  c->visible = 1;
  // Registered before the label is composed, so the control's images are released on closing even
  // if setButtonLabel fails.
  ownDialogImages(dialog, id, RELEASE_BUTTON_IMAGES);
  return setButtonLabel(id, dialog.panel, label);
}

void addDialogSkinButton(GuiDialog& dialog, int x, int y, int width, int height, int id,
                         int firstSkinRow) {
  // Takes three consecutive skin rows: a first row of 40 gives 40, 41 and 42. They are skin
  // pieces, so the control is not registered for release.
  addButton(dialog.panel, dialog.x + x, dialog.y + y, width, height, id, skinPiece(firstSkinRow),
            skinPiece(firstSkinRow + 1), skinPiece(firstSkinRow + 2), nullptr);
  if (GuiControl* c = lastControl(dialog, id)) c->visible = 1;
}

void ownDialogImages(GuiDialog& dialog, int id, DialogImageRelease release) {
  if (dialog.ownedCount >= DIALOG_OWNED_CONTROLS) return;
  dialog.ownedIds[dialog.ownedCount] = id;
  dialog.ownedRelease[dialog.ownedCount] = release;
  ++dialog.ownedCount;
}

void drawDialogBoxFrame(const GuiDialog& dialog) {
  drawDialogFrame(mainWindow, dialog.x, dialog.y, dialog.width, dialog.height);
}

void drawDialogPanel(const GuiDialog& dialog, int x, int y, int width, int height) {
  drawPanelFrame(mainWindow, dialog.x + x, dialog.y + y, width, height, valueLabelColor[0],
                 valueLabelColor[1], valueLabelColor[2]);
}

void drawDialogGroupFrame(const GuiDialog& dialog, int x, int y, int width, int height) {
  drawGroupFrame(dialog.x + x, dialog.y + y, width, height, valueLabelColor[0], valueLabelColor[1],
                 valueLabelColor[2]);
  // With dialog.y = 100 and y = 10 the stored strip starts at row 131 and is two pixels high.
  storeRectInBackground(dialog.x + x, dialog.y + y + GROUP_SEPARATOR_Y, width, 2);
}

void drawDialogSolidFrame(const GuiDialog& dialog, int x, int y, int width, int height,
                          std::uint32_t colour, FrameTarget target) {
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) pieces[i] = skinPiece(SKIN_SOLID_FRAME + i);
  drawNineSliceSolid(mainWindow, dialog.x + x, dialog.y + y, width, height, SOLID_FRAME_CORNER,
                     redOf(colour), greenOf(colour), blueOf(colour), target, pieces);
}

void drawDialogTitle(GuiDialog& dialog, int labelId, const char16_t* text) {
  // Only the pointer is kept, so the text must outlive every use of dialog.title.
  dialog.title = text;
  drawControlText(dialog.panel, labelId, text, &titleFont);
}

std::uint32_t listFrameColour() {
  const std::uint8_t* p = skinPiece(SKIN_LIST_FRAME_COLOR);
  // A missing skin piece gives 0, which is black.
  return p ? packRgb(p[0], p[1], p[2]) : 0;
}

std::uint32_t frameCentreColour() {
  return packRgb(frameCentreColor[0], frameCentreColor[1], frameCentreColor[2]);
}

void showDialogControls(GuiDialog& dialog) {
  GuiPanel* panel = dialog.panel;
  if (!panel) return;
  for (int i = 0; i < panel->count; ++i) {
    const GuiControl& c = panel->controls[i];
    // A button without a normal image, such as one whose label could not be composed, is skipped
    // here but still goes through paintControl below.
    if (c.kind == KIND_BUTTON && c.visible == 1 && c.images[0]) drawControlImage(panel, c.id);
  }
  dialogActive = 1;
  for (int i = 0; i < panel->count; ++i) paintControl(mainWindow, panel->controls, i);
  updateWindowNow(mainWindow);
}

GuiEvent waitDialogEvent(GuiDialog& dialog, DialogTick tick) {
  return nextEvent(dialog, WAIT_FOR_EVENT, tick);
}

GuiEvent pollDialogEvent(GuiDialog& dialog, DialogTick tick) {
  return nextEvent(dialog, RETURN_WHEN_IDLE, tick);
}

bool isButtonRelease(const GuiDialog& dialog, const GuiEvent& event, int id) {
  // event.control is an index into this dialog's list, not an id, so it is checked against the
  // list's range before the lookup.
  if (event.code != EVENT_LEFT_RELEASE || !dialog.panel || event.control < 0 ||
      event.control >= dialog.panel->count)
    return false;
  const GuiControl& c = dialog.panel->controls[event.control];
  return c.kind == KIND_BUTTON && c.id == id;
}

void releaseDialogControls(GuiDialog& dialog) {
  if (dialog.panel) {
    // The images are looked up by id through the list, so they must go before destroyPanel.
    for (int i = 0; i < dialog.ownedCount; ++i) {
      if (dialog.ownedRelease[i] == RELEASE_ALL_IMAGES)
        freeAllControlImages(dialog.ownedIds[i], dialog.panel);
      else
        freeControlImages(dialog.ownedIds[i], dialog.panel);
    }
    destroyPanel(dialog.panel);
    dialog.panel = nullptr;
  }
  // Starts the next pass at slot 0; ids left over from this list would otherwise be released
  // against the new one.
  dialog.ownedCount = 0;
  // A field left with Tab in the dialog was an index into its list, which is
  // gone: the window's next list must not start editing at that index.
  if (mainWindow) mainWindow->focusTextField = -1;
  dialogActive = dialog.savedDialogActive;
}

void closeDialog(GuiDialog& dialog) {
  // The flag makes a repeated call do nothing, so the layer is popped once for each openDialog.
  if (!dialog.open) return;
  releaseDialogControls(dialog);
  call(guiHost.showPreviewWindow);
  popModalLayer();
  dialog.open = false;
  // Only the head of the chain is unlinked, so nested dialogs must be closed innermost first.
  if (innermost == &dialog) innermost = dialog.outer;
}
