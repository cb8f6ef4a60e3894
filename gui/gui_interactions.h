#pragma once
// The modal loops of controls whose behaviour lasts beyond a press: each
// takes the window's messages until its end condition, repaints the control
// as it changes and calls its callbacks under the UI lock.
#include "gui/gui_control.h"
#include "gui/gui_window.h"

// The phase argument of hot-area callbacks.
enum GuiAreaPhase { PHASE_HOVER = 1, PHASE_LEFT = 2, PHASE_RIGHT = 7 };
// Codes of coded-area callbacks (and the popup query of hot areas).
enum GuiCodedAreaCode {
  CODED_DRAG_START = 8,
  CODED_MOVE = 16,
  CODED_RELEASE = 32,
  CODED_PRESS_QUERY = 64,
  POPUP_DESCRIBE_CODE = 64,
};

// Modes of copyImageToBackground; the first set bit decides.
enum GuiCopyMode { COPY_RGB = 1, COPY_SWAPPED_WORDS = 2, COPY_WORDS = 8 };

void runDragLoop(GuiWindow* window, GuiControl* controls, int index, int phase);
void runRotaryDrag(GuiWindow* window, GuiControl* controls, int index);
void runRotaryKeyboard(GuiWindow* window, GuiControl* controls, int index);
// A left press on a scroll bar: a page step, or the thumb drag.
void pressScrollBar(GuiWindow* window, GuiControl* controls, int index);
void runScrollThumbDrag(GuiWindow* window, GuiControl* controls, int index);
void runDropDown(int index, GuiWindow* window, GuiControl* controls);
// Whether the list of a choice of entryCount entries fits the window's
// height (else it opens the selection list); true without a window.
bool dropDownFits(const GuiControl& c, int entryCount, const GuiWindow* window);
void editTextControl(GuiWindow* window, GuiControl* controls, int index, GuiEvent* event);
void copyImageToBackground(GuiWindow* window, const void* image, int x, int y, int width,
                           int height, int mode);

// Kinds the program itself does not create.
void runDragBar(GuiWindow* window, GuiControl* controls, int index);
void runImageGridPopup(GuiWindow* window, GuiControl* controls, int index);
void runHotAreaPopup(GuiWindow* window, GuiControl* controls, int index);
void runMouseLook(GuiWindow* window, GuiControl* controls, int index);
// The press of a coded area; the event's press result (1 click, 2 moved, 0 drag).
int pressCodedArea(GuiWindow* window, GuiControl* controls, int index);
void runCodedDragLoop(GuiWindow* window, GuiControl* controls, int index);
// 1 when the pointer still is where the press message put it, 2 when it has
// moved on since: a click rather than the start of a drag.
int clickOrDrag(GuiWindow* window);
