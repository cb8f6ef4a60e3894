#pragma once
// What the widget kit needs from code outside its event machinery: the
// painters and the text metrics (filled in by the drawing code), the skin's
// shared control images, and two settings of the preferences. Everything has
// a harmless default, so the kit links and runs on its own (the install-media
// launcher uses it for a single window, the tests use it headless).
#include "gui/gui_control.h"

#include <cstdint>

struct GuiWindow;
struct ProjectHeader;

struct GuiHost {
  // Painting. Null hooks draw nothing; the front buffer, invalidation and
  // the blit work regardless.
  void (*drawControl)(int index, GuiWindow* window, GuiControl* controls) = nullptr;
  void (*drawHoverOutline)(int index, GuiWindow* window, GuiControl* controls) = nullptr;
  void (*restoreControlBackground)(GuiWindow* window, int index, GuiControl* controls) = nullptr;
  // Inverts length pixels downwards from (x, y); the text caret.
  void (*invertColumn)(GuiWindow* window, int length, int x, int y) = nullptr;
  // The frame of a drop-down list: RGBA pieces clockwise from the top-left
  // corner around a centre of one colour blended by alpha.
  void (*drawNineSlice)(GuiWindow* window, int x, int y, int width, int height, int corner,
                        int red, int green, int blue, int alpha, int flags,
                        const std::uint8_t* const pieces[FRAME_PIECE_COUNT]) = nullptr;

  // Text metrics of a text field's font. Without hooks every character is
  // fallbackCharWidth wide and a line fallbackFontHeight high.
  int (*textWidthN)(const GuiFont* font, const char16_t* text, int n) = nullptr;
  int (*fontHeight)(const GuiFont* font) = nullptr;
  int fallbackCharWidth = 7;
  int fallbackFontHeight = 14;

  // The list of all entries of a choice too tall for the window; the chosen
  // index or -1. Without it the choice keeps its entry.
  int (*runSelectionList)(GuiControl* control, int windowWidth, int windowHeight) = nullptr;

  // Settings of the preferences: the window-state word (0x1 window mode,
  // 0x8 minimised) and how knobs are turned (0 mouse, else keys and wheel).
  int* viewFlags = nullptr;
  int* rotaryControlMode = nullptr;

  // Shared skin images the constructors put into new controls.
  const std::uint8_t* knobStrip = nullptr;        // 80 x 192 RGB, normal
  const std::uint8_t* knobActiveStrip = nullptr;  // 80 x 192 RGB, while turned
  const std::uint8_t* knobMask = nullptr;         // 80 x 192 coverage
  const std::uint8_t* choiceFrame[FRAME_PIECE_COUNT] = {};
  const std::uint8_t* textFieldFrame[FRAME_PIECE_COUNT] = {};
  const std::uint8_t* stripScrollImages[STATE_IMAGE_COUNT] = {};
  // The thumbnail strip's scroll callback (control 218 of the main window).
  PlainCallback stripScrollCallback = nullptr;
  // Top row of the main window's mode tabs.
  int topRowY = 0;
  // The 3-D preview's rectangle in the main window's layout.
  void (*previewArea)(int* x, int* y, int* width, int* height) = nullptr;

  // ---- Dialogs (gui_dialog.h, modal_layer.h): what the modal layer and every
  // dialog call in the program's shell, the panels and the view. Each hook may
  // stay null; the kit then skips that step.
  // The preview child window is hidden while any dialog is open: hide counts
  // the shell's dialog nesting up and hides it, show counts down and shows it
  // again when the count reaches 0.
  void (*hidePreviewWindow)() = nullptr;
  void (*showPreviewWindow)() = nullptr;
  // Renders the 3-D view once and paints it over the preview area of the
  // front buffer (the picture the outermost dialog darkens); draws nothing
  // while dialogActive is set.
  void (*drawPreviewSnapshot)() = nullptr;
  // One frame of the 3-D view without a capture buffer; the dialogs call it
  // on their timer ticks.
  void (*renderPreviewFrame)() = nullptr;
  // When the outermost dialog closes, the main window is put back in its
  // editor state: laid out for its client size, the preview child placed at
  // the layout's preview rectangle (previewArea above; player flag 0), its
  // controls placed, the window redrawn and the side panel refreshed, the
  // editor's camera put back (the editor viewpoint, or the camera track in
  // camera mode) and the preview marked out of date.
  void (*layoutMainWindow)(int width, int height) = nullptr;
  void (*placePreviewWindow)(int x, int y, int width, int height, int playerFlag) = nullptr;
  void (*placeMainWindowControls)() = nullptr;
  void (*redrawMainWindow)() = nullptr;
  void (*refreshSidePanel)() = nullptr;
  void (*restoreEditorCamera)() = nullptr;
  void (*invalidatePreview)() = nullptr;
  void (*refreshPreview)() = nullptr;
  // Only the full relayout (the window was resized during a dialog, or a
  // setting asked for it) calls these: the running camera flight ends; the
  // preview's remembered placement is forgotten so that the next placement
  // applies in full; the no-snapshot flag of the preview placement is set
  // around the redraw; every other route shows its whole line (each route
  // slot but the current one that has a route object: its line position set
  // to 20000, or 0 when the line fade-off mode is not 0, the line range
  // updated from 0 to 20000, the position put back; the current route
  // restored); and, when the new buffers cannot be had, the preferences are
  // written before the program ends.
  void (*stopCameraFlight)() = nullptr;
  void (*forgetPreviewPlacement)() = nullptr;
  void (*setRelayoutInProgress)(int inProgress) = nullptr;
  void (*showOtherRoutesInFull)() = nullptr;
  void (*savePreferences)() = nullptr;
  // The preferences' short that darkens the window behind dialogs (1 darken,
  // anything else not); null counts as 1.
  const std::int16_t* dimBehindDialogs = nullptr;

  // ---- Settings dialogs (video_settings.h, visibility_dialog.h,
  // waypoint_optimiser.h): what they read of the open project and ask of the
  // engine. The shell points them at the engine's globals.
  // The open project's header: its video format decides whether the video
  // settings offer the DV formats (null: they do not), and the visibility
  // dialog edits its overlay fades (null: that dialog cannot be built).
  ProjectHeader* projectHeader = nullptr;
  // The number of points of the GPS track imported last (null counts as 0).
  const int* gpsTrackPointCount = nullptr;
};

extern GuiHost guiHost;

// The settings through the hooks (a kit-local word when none is set).
int& guiViewFlags();
int guiRotaryControlMode();
bool guiWindowMinimised();

// The kit's own calls of the painters.
void paintControl(GuiWindow* window, GuiControl* controls, int index);
void paintHoverOutline(GuiWindow* window, GuiControl* controls, int index);
void paintControlBackground(GuiWindow* window, GuiControl* controls, int index);
// Paints the control and shows it at once (unless minimised).
void repaintControl(GuiWindow* window, GuiControl* controls, int index);
// Text metrics through the hooks.
int textFieldTextWidth(const GuiControl& field, const char16_t* text, int n);
int textFieldFontHeight(const GuiControl& field);
