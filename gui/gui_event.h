#pragma once
// The event pump: takes a window's messages, hit-tests and hovers the
// controls, runs the built-in behaviour of the control under the pointer
// (with every control callback under the UI lock) and returns one event.
#include "gui/gui_control.h"
#include "gui/gui_window.h"

enum GuiWaitMode { WAIT_FOR_EVENT = 0, RETURN_WHEN_IDLE = 1 };

GuiEvent* waitGuiEvent(GuiEvent* event, GuiWindow* window, GuiPanel* panel, int mode);
int hitTestControls(const GuiControl* controls, int count, int x, int y);
void setHoverIndex(GuiControl* controls, int count, int index);
void stepHoverFade(GuiWindow* window, GuiControl* controls, int count);

// One message for a loop of the kit: taken (waiting for one), dispatched to
// the window procedure, and classified.
enum GuiMessageResult {
  MESSAGE_NONE,    // nothing waiting (only without waiting)
  MESSAGE_QUIT,    // the quit message: every interaction loop ends
  MESSAGE_OTHER,   // for another window; the window's eventCode is stale
  MESSAGE_WINDOW,  // for this window; eventCode tells what it was
};
GuiMessageResult takeWindowMessage(GuiWindow* window, bool wait);

// The loop of an interaction: waits for each message of the window and hands
// it to step (the window's eventCode tells what it was) until step returns
// false or the quit message comes.
template <typename Step>
void forEachWindowMessage(GuiWindow* window, Step step) {
  for (;;) {
    GuiMessageResult taken = takeWindowMessage(window, true);
    if (taken == MESSAGE_QUIT) return;
    if (taken == MESSAGE_WINDOW && !step()) return;
  }
}
