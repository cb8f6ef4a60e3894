// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "platform/error_box.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

const char16_t* const LINES[4] = {u"Error, not enought memory!", u"Can't create background!",
                                  u"Free some memory and try again!", u""};

TEST(ErrorBox, WithoutADisplayItWritesStandardErrorAndReturns) {
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  testing::internal::CaptureStderr();
  showPlatformErrorBox(u"Request:", LINES, 4);
  const std::string written = testing::internal::GetCapturedStderr();
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
  EXPECT_EQ(written,
            "Request:\nError, not enought memory!\nCan't create background!\n"
            "Free some memory and try again!\n");
}

// The top-level window named "Request:", or 0.
Window findBox(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, "Request:") == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

TEST(X11ErrorBox, ShowsAboveItsOwnerAndClosesOnOk) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 400, 300, 0, 0, 0);
  XMapWindow(display, owner);
  XSync(display, False);
  setPlatformErrorBoxOwner(owner);

  std::atomic<bool> closed{false};
  std::thread box([&] {
    testing::internal::CaptureStderr();
    showPlatformErrorBox(u"Request:", LINES, 4);
    testing::internal::GetCapturedStderr();
    closed = true;
  });
  Window found = 0;
  for (int i = 0; i < 500 && !found; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    found = findBox(display);
  }
  ASSERT_NE(found, 0u) << "no box appeared";
  Window transientFor = 0;
  EXPECT_TRUE(XGetTransientForHint(display, found, &transientFor));
  EXPECT_EQ(transientFor, owner);

  // Pressing beside the button does nothing; Ok closes the box.
  XWindowAttributes attributes;
  XMapRaised(display, found);
  for (int i = 0; i < 200; ++i) {
    XGetWindowAttributes(display, found, &attributes);
    if (attributes.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, found, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  auto clickAt = [&](int cx, int cy) {
    XTestFakeMotionEvent(display, -1, x + cx, y + cy, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
  };
  const int okY = attributes.height - ERROR_BOX_BUTTON_MARGIN - ERROR_BOX_BUTTON_HEIGHT / 2;
  clickAt(10, okY);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(closed);
  clickAt(attributes.width / 2, okY);
  for (int i = 0; i < 500 && !closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(closed);
  if (!closed) {
    // Do not leave the thread waiting for ever: press Return in the box.
    XSetInputFocus(display, found, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, 0xFF0D), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, 0xFF0D), False, 0);
    XFlush(display);
  }
  box.join();
  setPlatformErrorBoxOwner(0);
  XDestroyWindow(display, owner);
  XCloseDisplay(display);
}

}  // namespace
