// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "platform/error_box.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/testkit/x11_drive.h"

namespace {

// The empty fourth line checks the skipping: the expected output ends right after the third.
const char16_t* const LINES[4] = {u"Error, not enought memory!", u"Can't create background!",
                                  u"Free some memory and try again!", u""};

TEST(ErrorBox, WithoutADisplayItWritesStandardErrorAndReturns) {
  const char* display = std::getenv("DISPLAY");
  // Copied into a string, because the pointer from getenv need not survive the unsetenv below.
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

TEST(X11ErrorBox, ShowsAboveItsOwnerAndClosesOnOk) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 400, 300, 0, 0, 0);
  XMapWindow(display, owner);
  // Makes sure the server has the owner window before the box refers to it.
  XSync(display, False);
  setPlatformErrorBoxOwner(owner);

  // Set by the box's thread and read by this one.
  std::atomic<bool> closed{false};
  // The call returns only once the box is closed, so it runs in a thread of its own while this one
  // plays the user.
  std::thread box([&] {
    testing::internal::CaptureStderr();
    showPlatformErrorBox(u"Request:", LINES, 4);
    testing::internal::GetCapturedStderr();
    closed = true;
  });
  Window found = 0;
  ASSERT_TRUE(x11drive::waitFor([&] { return (found = x11drive::findShownWindow(display, "Request:")) != 0; }, 5000))
      << "no box appeared";
  Window transientFor = 0;
  EXPECT_TRUE(XGetTransientForHint(display, found, &transientFor));
  EXPECT_EQ(transientFor, owner);

  // Pressing beside the button does nothing; Ok closes the box.
  XWindowAttributes attributes;
  XGetWindowAttributes(display, found, &attributes);
  auto clickAt = [&](int cx, int cy) { x11drive::clickAt(display, found, cx, cy); };
  // From the window's bottom up past the margin and half the button's height, which is the middle
  // of the button. The first click uses the same height at x 10, left of the centred button.
  const int okY = attributes.height - ERROR_BOX_BUTTON_MARGIN - ERROR_BOX_BUTTON_HEIGHT / 2;
  clickAt(10, okY);
  // Gives a wrongly accepted click time to close the box before the flag is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(closed);
  clickAt(attributes.width / 2, okY);
  // Waits at most 500 times 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(closed);
  // Do not leave the thread waiting for ever: press Return in the box.
  if (!closed) x11drive::typeKey(display, found, XK_Return);
  box.join();
  // Reset before the window is destroyed, so that no later box names an owner that is gone.
  setPlatformErrorBoxOwner(0);
  XDestroyWindow(display, owner);
  XCloseDisplay(display);
}

}  // namespace
