#pragma once
// The protocol every dialog of the program follows, as one helper.
//
// A dialog is drawn inside the main window. It opens a modal layer (the
// window's picture, darkened, becomes the background its controls repaint
// over), hides the 3-D preview child window, builds its own control list,
// draws its frames into the front buffer and the background image, paints
// its controls, runs its own event loop on waitGuiEvent and finally frees
// everything and closes the layer again. In code:
//
//   GuiDialog dialog;
//   openDialog(dialog);                                  // steps 1-3
//   centreDialogBox(dialog, windowWidth, windowHeight, 460, 223);
//   if (createDialogPanel(dialog, 10) != 0) return -1;   // step 4; closed already
//   addDialogButton(dialog, 348, 184, 100, uiText(55));  // box-relative places
//   drawDialogBoxFrame(dialog);                           // frames, pictures, texts
//   showDialogControls(dialog);                           // step 5
//   int result = -1;
//   while (result == -1) {                                // step 6
//     const GuiEvent event = waitDialogEvent(dialog);
//     if (isButtonRelease(dialog, event, 100)) result = 1;
//   }
//   closeDialog(dialog);                                  // steps 7-10
//
// Coordinates passed to the add and draw helpers are relative to the box's
// top-left corner (dialog.x, dialog.y), as dialog layouts are given; the
// controls themselves live in main-window pixels. Images the helpers compose
// are registered with the dialog and freed by closeDialog, so every dialog
// leaves the kit's count of live blocks as it found it; a dialog that
// composes images itself registers them with ownDialogImages.
//
// The progress window is the one dialog without a loop: its open call runs
// the steps up to showDialogControls and returns, its updates poll with
// pollDialogEvent, and its close call runs closeDialog.
#include "gui/blit.h"
#include "gui/gui_control.h"
#include "gui/gui_window.h"

#include <cstdint>

// Which images closeDialog frees for a control: images 0-2 and the mask (a
// label button), or all six, the mask and the value table (toggles,
// choices).
enum DialogImageRelease { RELEASE_BUTTON_IMAGES = 0, RELEASE_ALL_IMAGES = 1 };

constexpr int DIALOG_OWNED_CONTROLS = 32;
constexpr int DIALOG_BUTTON_WIDTH = 93;
constexpr int DIALOG_BUTTON_HEIGHT = 24;

struct GuiDialog {
  // The box in main-window pixels.
  int x = 0, y = 0, width = 0, height = 0;
  GuiPanel* panel = nullptr;
  int savedDialogActive = 0;
  bool open = false;
  int ownedIds[DIALOG_OWNED_CONTROLS] = {};
  DialogImageRelease ownedRelease[DIALOG_OWNED_CONTROLS] = {};
  int ownedCount = 0;
  const char16_t* title = nullptr;  // as drawDialogTitle drew it
  GuiDialog* outer = nullptr;       // the dialog open under this one
};

// The innermost open dialog (none when no dialog is open); tests and tools
// look at its box and controls while its loop runs.
const GuiDialog* topDialog();

// Steps 1-3: pushModalLayer, the preview window hidden, dialogActive saved.
void openDialog(GuiDialog& dialog);

// The width dialogs centre in: the window width, halved in dual-monitor mode.
int dialogAreaWidth(int windowWidth);
// The box of the given size centred in the control area: x = control-area x
// + (W - width) / 2 with W from dialogAreaWidth, y = (windowHeight - height) / 2.
void centreDialogBox(GuiDialog& dialog, int windowWidth, int windowHeight, int width, int height);

// Whether createDialogPanel shows the error box when the list cannot be made.
enum DialogPanelFailure { REPORT_PANEL_FAILURE, QUIET_PANEL_FAILURE };
// Step 4: the dialog's control list of the capacity. 0, or -1 when it cannot
// be made: then the error box with texts 3, 4, 39, 39 is shown (unless quiet)
// and the dialog is closed again (preview shown, layer popped), so the caller
// only returns its failure result.
int createDialogPanel(GuiDialog& dialog, int capacity,
                      DialogPanelFailure failure = REPORT_PANEL_FAILURE);

// Controls at box-relative places, made visible.
void addDialogLabel(GuiDialog& dialog, int x, int y, int width, int height, int flags, int id);
// A 93 x 24 push button with its label composed into its images (freed by
// closeDialog); 0, or -1 when the images could not be made (the button then
// stays without them).
int addDialogButton(GuiDialog& dialog, int x, int y, int id, const char16_t* label);
// A push button showing skin pieces as they are (the list arrows); nothing
// to free.
void addDialogSkinButton(GuiDialog& dialog, int x, int y, int width, int height, int id,
                         int firstSkinRow);
// Registers a control whose composed images closeDialog frees.
void ownDialogImages(GuiDialog& dialog, int id, DialogImageRelease release);

// Frames at box-relative places: the dialog frame over the whole box (corner
// 36), the panels and button strips (corner 24, the value-label colour), and
// the solid frames of lists and pictures (corner 8) in a colour; the first
// two go into the front buffer and the background image, the solid frame
// where the target says.
void drawDialogBoxFrame(const GuiDialog& dialog);
void drawDialogPanel(const GuiDialog& dialog, int x, int y, int width, int height);
// A group frame (a panel with the separator line under its heading) in the
// value-label colour; the line also goes into the background image, so that
// the heading label, which repaints from it, keeps it.
void drawDialogGroupFrame(const GuiDialog& dialog, int x, int y, int width, int height);
void drawDialogSolidFrame(const GuiDialog& dialog, int x, int y, int width, int height,
                          std::uint32_t colour, FrameTarget target = FRAME_FRONT);
// The title into its label in titleFont.
void drawDialogTitle(GuiDialog& dialog, int labelId, const char16_t* text);

// The skin's colours of the dialogs as 0x00RRGGBB: the list frame (the
// background of lists, bars and text fields) and the frame centre.
std::uint32_t listFrameColour();
std::uint32_t frameCentreColour();

// Step 5: the normal images of the push buttons drawn, dialogActive = 1,
// every control painted, the window shown at once unless minimised.
void showDialogControls(GuiDialog& dialog);

// What a timer tick does while a dialog waits: render a preview frame and
// show the window at once, render without showing, or nothing.
enum DialogTick { TICK_RENDER_AND_UPDATE, TICK_RENDER_ONLY, TICK_IGNORE };
// Step 6: the next event of the dialog's own list (waiting for one), with the
// timer tick handled as asked (nothing is rendered while minimised).
GuiEvent waitDialogEvent(GuiDialog& dialog, DialogTick tick = TICK_RENDER_AND_UPDATE);
// The same without waiting: EVENT_NONE when nothing is pending.
GuiEvent pollDialogEvent(GuiDialog& dialog, DialogTick tick = TICK_IGNORE);
// A left-button release on the push button with the id.
bool isButtonRelease(const GuiDialog& dialog, const GuiEvent& event, int id);

// Step 7 alone, for a dialog that builds its controls anew in passes while
// its layer stays open: the registered images and the control list freed and
// dialogActive put back. The next pass calls createDialogPanel again.
void releaseDialogControls(GuiDialog& dialog);

// Steps 7-10: the registered images and the control list freed,
// dialogActive put back, the preview window shown, popModalLayer. Safe to
// call once after a failed createDialogPanel (does nothing then).
void closeDialog(GuiDialog& dialog);

// Where dialogs get their control lists; tests put a failing factory here.
using DialogPanelFactory = GuiPanel* (*)(int capacity);
extern DialogPanelFactory dialogPanelFactory;
