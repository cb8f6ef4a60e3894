#pragma once
// Driving top-level windows of the test's X server as a user and a window
// manager would: find a window, wait until it is shown, click into it,
// press a key in it and ask it to close. Header-only; the tests that include
// it link X11 and XTest. Include gtest first: the X headers define None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace x11drive {

// Polls done every 20 ms until it holds or the time is up; its last answer.
inline bool waitFor(const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

inline bool isViewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The first viewable top-level window whose name (WM_NAME) is name; 0 none.
inline Window findShownWindow(Display* display, const std::string& name) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title) {
      if (name == title && isViewable(display, children[i])) found = children[i];
      XFree(title);
    }
  }
  if (children) XFree(children);
  return found;
}

inline void pointAt(Display* display, Window window, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
  XFlush(display);
}

inline void pressButton(Display* display, bool down) {
  XTestFakeButtonEvent(display, 1, down ? True : False, 0);
  XFlush(display);
}

// A left click at (x, y) of the window's client area.
inline void clickAt(Display* display, Window window, int x, int y) {
  pointAt(display, window, x, y);
  pressButton(display, true);
  pressButton(display, false);
}

// A key typed into the window (it gets the keyboard focus first).
inline void typeKey(Display* display, Window window, KeySym key) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  const KeyCode code = XKeysymToKeycode(display, key);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XFlush(display);
}

// What a window manager sends when the user clicks the close box.
inline void requestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace x11drive
