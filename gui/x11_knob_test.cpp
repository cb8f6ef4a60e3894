// A knob turned with the mouse on the X display: the pointer is hidden and
// kept at the window's centre, and the server reports each of those warps
// as a motion of its own. Input comes from XTest, one step a timer tick.
// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "gui/control_paint.h"
#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "platform/window_system.h"
#include "platform/window_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

Display* testDisplay = nullptr;
void releaseButton() {
  XTestFakeButtonEvent(testDisplay, 1, False, 0);
  XFlush(testDisplay);
}

// A loop that answers its own warps calls back thousands of times a second
// and starves the timer: past this many calls the button is let go, so the
// test fails instead of hanging.
constexpr std::size_t STORM_CALLS = 1000;
std::vector<int> knobValues;
void recordKnob(GuiControl*, int, int value) {
  knobValues.push_back(value);
  if (knobValues.size() == STORM_CALLS) releaseButton();
}

// What to inject at a given tick of the window's timer.
std::map<int, std::function<void()>> tickScript;
int ticks = 0;
std::intptr_t scriptedProcedure(const PlatformMessage& message) {
  if (message.type == PM_TIMER) {
    auto step = tickScript.find(++ticks);
    if (step != tickScript.end()) step->second();
  }
  return guiWindowProc(message);
}

class X11Knob : public ::testing::Test {
 protected:
  void SetUp() override {
    system = openX11WindowSystem();
    if (!system) GTEST_SKIP() << "no X display";
    display = static_cast<Display*>(x11Display());
    testDisplay = display;
    errorsAtStart = x11ErrorCount();
    setWindowSystem(system);
    guiHost = GuiHost{};
    guiHost.viewFlags = &viewFlags;
    guiHost.rotaryControlMode = &rotaryMode;
    guiHost.drawControl = drawControl;
    guiHost.restoreControlBackground = restoreControlBackground;
    knobValues.clear();
    tickScript.clear();
    ticks = 0;
    XGrabServer(display);  // nobody else's pointer motion in between
    window = createGuiWindow(400, 300, 0, 0);
    ASSERT_NE(window, nullptr);
    mainWindow = window;
    panel = createPanel(4);
    mainPanel = panel;
    addRotaryControl(panel, 100, 100, 7, 0, 100, 40, recordKnob);
    panel->controls[0].visible = 1;
    system->showWindow(window->hwnd, SHOW_NORMAL);
    PlatformMessage m;
    for (int i = 0; i < 2000 && !(m.type == PM_PAINT && m.window == window->hwnd); ++i)
      if (system->takeMessage(&m, true)) system->dispatchMessage(m);
    system->setWindowProcedure(scriptedProcedure);
  }
  void TearDown() override {
    if (!system) return;
    destroyPanel(panel);
    mainPanel = nullptr;
    destroyGuiWindow(window);
    XUngrabServer(display);
    XSync(display, False);
    setWindowSystem(nullptr);
    guiHost = GuiHost{};
    tickScript.clear();
  }
  // Presses on the knob and runs the drag until the release.
  void dragKnob() {
    int ox = 0, oy = 0;
    system->clientOrigin(window->hwnd, &ox, &oy);
    XTestFakeMotionEvent(display, -1, ox + 110, oy + 110, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XFlush(display);
    GuiEvent event;
    for (int i = 0; i < 100 && event.code != EVENT_LEFT_PRESS; ++i)
      waitGuiEvent(&event, window, panel, WAIT_FOR_EVENT);
    EXPECT_EQ(event.code, EVENT_LEFT_PRESS);
  }

  WindowSystem* system = nullptr;
  Display* display = nullptr;
  GuiWindow* window = nullptr;
  GuiPanel* panel = nullptr;
  int viewFlags = VIEW_WINDOW_MODE;
  int rotaryMode = 0;
  int errorsAtStart = 0;
};

TEST_F(X11Knob, HeldStillItCallsNothingAndThirtyPixelsTurnItThirtySteps) {
  // Held still for half a second, then 30 pixels right, then released.
  tickScript[20] = [] {
    XTestFakeRelativeMotionEvent(testDisplay, 30, 0, 0);
    XFlush(testDisplay);
  };
  tickScript[30] = releaseButton;
  dragKnob();
  EXPECT_GE(ticks, 30);
  EXPECT_EQ(knobValues, (std::vector<int>{70}));
  EXPECT_EQ(panel->controls[0].value, 70);
  EXPECT_EQ(x11ErrorCount(), errorsAtStart);
}

}  // namespace
