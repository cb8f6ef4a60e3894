#pragma once
// The modal layer under every dialog. A dialog is drawn inside the main
// window over a picture of what the window showed (darkened unless the
// preferences say otherwise); pushModalLayer makes that picture the
// background the dialog's controls repaint over, popModalLayer puts back
// what was there: the outer dialog's picture when dialogs are nested, the
// main window's editor state when the outermost one closes, or a complete
// relayout with new buffers when the window changed size meanwhile.
//
// Dialogs do not call these directly: they go through gui_dialog.h.
#include <cstddef>
#include <cstdint>

// Open modal layers; 0 when no dialog is open.
extern int modalDepth;
// Slot d (1 to 9) holds the control area's background image saved by the
// push made at depth d (depth 0 needs none: the outermost close redraws the
// window); controlArea.width x layoutHeight pixels, or none. A push at depth
// 10 or more has no slot and is handled like a failed allocation.
constexpr int MODAL_SAVED_SLOTS = 10;
extern std::uint32_t* modalSavedImages[MODAL_SAVED_SLOTS];
// 1 while a dialog's controls are on the main window; every dialog saves it,
// sets it when it paints its controls and puts the saved value back.
extern int dialogActive;
// When set, the next close of any dialog lays the main window out again with
// new buffers (a setting that changes the layout sets it).
extern int relayoutRequested;

void pushModalLayer();
void popModalLayer();

// New buffers for the main window's current outer size (at least the
// smallest client size), everything laid out and drawn again, and the saved
// images of every depth dropped. A dialog's close runs it when a relayout
// was requested; the main loop runs it when the window changed size. No
// memory for the buffers ends the program after writing the preferences.
void relayoutMainWindow();

// Where the layer takes its pixel buffers (the saved images and, in the full
// relayout, the window's two buffers); tests put a failing allocator here.
using ModalPixelAllocator = void* (*)(std::ptrdiff_t bytes);
extern ModalPixelAllocator modalPixelAlloc;
