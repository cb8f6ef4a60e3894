#pragma once
// Windows of the widget kit: a plain top-level window whose client area is
// painted by software into a 32-bit front buffer (0x00RRGGBB words, rows
// top-down) beside a background image of the same size. The window procedure
// only blits; it turns each system message into one event code and a few
// fields of the window record, which the event pump then reads.
#include "platform/window_system.h"

#include <cstdint>

constexpr int GUI_WINDOW_SLOTS = 10;
constexpr int GUI_PATH_LENGTH = 2532;
constexpr int DIRTY_EMPTY_LEFT_TOP = 0x4000;

// Event codes of GuiWindow::eventCode and GuiEvent::code.
enum GuiEventCode {
  EVENT_NONE = -1,
  EVENT_MOUSE_MOVE = 1,
  EVENT_LEFT_PRESS = 2,
  EVENT_LEFT_RELEASE = 3,
  EVENT_CLOSE = 4,
  EVENT_KEY_DOWN = 5,
  EVENT_TIMER = 6,
  EVENT_RIGHT_PRESS = 7,
  EVENT_RIGHT_RELEASE = 8,
  EVENT_CHARACTER = 10,
  EVENT_WHEEL = 11,
  EVENT_KEY_UP = 12,
  EVENT_MIDDLE_PRESS = 13,
  EVENT_MIDDLE_RELEASE = 14,
};

// Bits of GuiWindow::buttonState.
enum GuiButtonState {
  STATE_SHIFT = 0x1,
  STATE_CTRL = 0x2,
  STATE_ALT = 0x4,
  STATE_LEFT = 0x8,
  STATE_MIDDLE = 0x10,
  STATE_RIGHT = 0x20,
};

// Bits of the preferences' view flags the kit reads: the window procedure
// keeps the window mode and the minimised state; in dual-monitor mode the
// preview has a monitor of its own and the controls keep half the window.
enum GuiViewFlag { VIEW_WINDOW_MODE = 0x1, VIEW_DUAL_MONITOR = 0x2, VIEW_MINIMISED = 0x8 };

constexpr int GUI_TIMER_ID = 1;
constexpr int GUI_TIMER_PERIOD_MS = 25;

struct GuiDirtyRect {
  int left = DIRTY_EMPTY_LEFT_TOP, top = DIRTY_EMPTY_LEFT_TOP, right = 0, bottom = 0;
};

struct GuiWindow {
  WindowHandle hwnd = NO_WINDOW;
  GuiDirtyRect dirtyRect;
  int dispatchedCount = 0;
  std::int16_t pointerX = 0, pointerY = 0;
  int mouseX = 0, mouseY = 0;
  std::uint8_t outlineColor[3] = {0xFF, 0xFF, 0xFF};  // red, green, blue
  int focusTextField = -1;
  int pressed = -1;
  int eventCode = EVENT_NONE;
  int key = -1;
  int buttonState = 0;
  int width = 0, height = 0;
  int outerWidth = 0, outerHeight = 0;
  std::uint32_t* frontBuffer = nullptr;
  std::uint32_t* background = nullptr;
  int stride = 0;
  std::uint8_t tintColor[3] = {0xFF, 0xFF, 0xFF};  // blue, green, red
  const char16_t* className = u"Marevia 9";
  char16_t path[GUI_PATH_LENGTH] = {};
  bool ownsBackground = false;  // no shared background image existed
};

struct GuiEvent {
  int code = EVENT_NONE;
  int control = -1;
  int key = -1;
  int pressResult = 0;
  int mouseX = 0, mouseY = 0;
};

extern GuiWindow* guiWindows[GUI_WINDOW_SLOTS];
extern GuiWindow* mainWindow;
// The skin's background image of the main window (width x height of the
// window it is made for); new windows start from it.
extern std::uint32_t* backgroundImage;
extern int frameWidth, frameHeight;
extern int windowClosing;

// A window with a client area of width x height, centred on the screen and
// not yet shown; x and y place only the window that measures the frame.
// nullptr when memory, a slot, the window system or the window is missing.
GuiWindow* createGuiWindow(int width, int height, int x, int y);
// Frees the window's buffers, destroys the system window and empties its slot.
void destroyGuiWindow(GuiWindow* window);
// The same for the main window.
void destroyGuiWindow();
GuiWindow* findGuiWindow(WindowHandle handle);

std::intptr_t guiWindowProc(const PlatformMessage& message);

void paintWindow(GuiWindow* window);
// Asks for the invalid part to be shown at once, unless minimised.
void updateWindowNow(GuiWindow* window);
// Stores the rectangle as dirtyRect and marks it for repainting.
void invalidateRect(GuiWindow* window, int x, int y, int width, int height);
// Marks a rectangle of the main window valid so that a pending repaint
// leaves it alone.
void validateWindowRect(int x, int y, int width, int height);
// The same for the 3-D preview's rectangle.
void validatePreviewRect();
// Centres the window's outer rectangle on the screen, keeping its size.
void centreWindow(WindowHandle window);
