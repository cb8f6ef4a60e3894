// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "gui/control_paint.h"
#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/modal_layer.h"
#include "gui/raster.h"
#include "platform/window_system.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Set by the render hook on the thread that runs the box and polled by the clicking thread, hence
// atomic.
std::atomic<bool> boxRunning{false};

TEST(X11MessageBox, AnswersAClickOnItsButton) {
  WindowSystem* x11 = openX11WindowSystem();
  if (!x11) GTEST_SKIP() << "no X display";
  setWindowSystem(x11);
  guiHost = GuiHost{};
  installDrawingHooks();
  // The first preview frame rendered during the wait serves as the sign that the box's event loop
  // is running.
  guiHost.renderPreviewFrame = [] { boxRunning = true; };
  constexpr int W = 800, H = 600;
  GuiWindow* window = createGuiWindow(W, H, 0, 0);
  ASSERT_NE(window, nullptr);
  mainWindow = window;
  controlArea = {0, W};
  layoutHeight = H;
  x11->showWindow(window->hwnd, SHOW_NORMAL);
  int originX = 0, originY = 0;
  x11->clientOrigin(window->hwnd, &originX, &originY);

  // The box's first button: box at ((W - 460) / 2, (H - 223) / 2), the button
  // at (348, 184) in it, 93 x 24.
  const int okX = originX + (W - 460) / 2 + 348 + 46, okY = originY + (H - 223) / 2 + 184 + 12;
  boxRunning = false;
  // showMessageBox blocks this thread, so the click has to come from another one.
  std::thread clicker([&] {
    // Gives up waiting after 500 x 10 ms, about 5 seconds, and clicks anyway.
    for (int i = 0; i < 500 && !boxRunning; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // mapped and drawn
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    // XTest takes screen coordinates, so the window's origin is part of them. The button's middle
    // is at 170 + 348 + 46 = 564 and 188 + 184 + 12 = 384 in the client area.
    XTestFakeMotionEvent(display, -1, okX, okY, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    XCloseDisplay(display);
  });
  const int result = showMessageBox(W, u"Answered by a click", 0x09, H);
  // Joined before the locals it captured by reference go out of scope.
  clicker.join();
  EXPECT_EQ(result, MESSAGE_FIRST_BUTTON);
  EXPECT_EQ(modalDepth, 0);
  destroyGuiWindow(window);
  mainWindow = nullptr;
  setWindowSystem(nullptr);
  guiHost = GuiHost{};
  controlArea = {};
  layoutHeight = 0;
}

}  // namespace
