#pragma once
// A kit window on the headless window system, with its control list, for
// the tests of the event pump and the interaction loops.
#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "platform/window_headless.h"

#include <gtest/gtest.h>

class HeadlessKit : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 400, HEIGHT = 300;

  void SetUp() override {
    guiHost = GuiHost{};
    guiHost.viewFlags = &viewFlags;
    guiHost.rotaryControlMode = &rotaryMode;
    windowClosing = 0;
    setWindowSystem(&system);
    window = createGuiWindow(WIDTH, HEIGHT, 10, 10);
    ASSERT_NE(window, nullptr);
    mainWindow = window;
    panel = createPanel(32);
    ASSERT_NE(panel, nullptr);
    mainPanel = panel;
  }

  void TearDown() override {
    destroyPanel(panel);
    mainPanel = nullptr;
    destroyGuiWindow(window);
    setWindowSystem(nullptr);
    guiHost = GuiHost{};
  }

  WindowHandle hwnd() const { return window->hwnd; }
  GuiControl& control(int index) { return panel->controls[index]; }

  // One waitGuiEvent in the given mode.
  GuiEvent wait(int mode = WAIT_FOR_EVENT) {
    GuiEvent event;
    waitGuiEvent(&event, window, panel, mode);
    return event;
  }
  // The next event that is not a timer tick.
  GuiEvent next() {
    for (int ticks = 0; ticks < 1000; ++ticks) {
      GuiEvent event = wait();
      if (event.code != EVENT_TIMER) return event;
    }
    ADD_FAILURE() << "only timer ticks came";
    return GuiEvent{};
  }
  void click(int x, int y) {
    system.postMouse(hwnd(), PM_LEFT_DOWN, x, y);
    system.postMouse(hwnd(), PM_LEFT_UP, x, y);
  }
  void key(int virtualKey, char16_t character = 0) { system.postKey(hwnd(), virtualKey, character); }

  HeadlessWindowSystem system;
  GuiWindow* window = nullptr;
  GuiPanel* panel = nullptr;
  int viewFlags = VIEW_WINDOW_MODE;
  int rotaryMode = 0;
};
