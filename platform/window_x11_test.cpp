// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/utf16.h"
#include "platform/window_system.h"
#include "platform/window_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The test server is shared with other test processes running at the same
// time. While a test moves the pointer or reads the screen back it holds the
// server, so nobody else's pointer motion or window gets in between.
class ServerGrab {
 public:
  // The grab request only sits in Xlib's output buffer until XSync sends it and waits for the
  // server, so the grab is in force when the constructor returns. It stops every other connection,
  // including one opened by the same process, so a test that waits on a second client must not
  // hold it.
  explicit ServerGrab(Display* display) : display_(display) {
    XGrabServer(display_);
    XSync(display_, False);
  }
  // Without the XSync the ungrab could stay in the output buffer, and the other test processes
  // would remain blocked until something else flushed this connection.
  ~ServerGrab() {
    XUngrabServer(display_);
    XSync(display_, False);
  }
  // A copy would release the server a second time, while the first holder still relies on it.
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  Display* display_;
};

// Each test borrows the window layer and its display, and leaves its windows in a list that
// TearDown destroys. X errors do not stop the process, so the fixture compares their count before
// and after the test to turn them into failures.
class X11WindowLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    system = openX11WindowSystem();
    // GTEST_SKIP only returns from this function. TearDown still runs, as it does in any gtest
    // case, so it has to check for a null system too.
    if (!system) GTEST_SKIP() << "no X display";
    display = static_cast<Display*>(x11Display());
    // The counter runs from the opening of the connection, so a test is judged by the difference
    // and not by the total.
    errorsAtStart = x11ErrorCount();
  }
  void TearDown() override {
    if (!system) return;
    for (WindowHandle w : windows) system->destroyWindow(w);
    EXPECT_EQ(x11ErrorCount(), errorsAtStart);
  }
  // Returns only after the first paint for the window has been taken, because drawing, focus and
  // pointer injection all need a window that is on screen. The checks are EXPECT and not ASSERT,
  // since gtest's fatal assertions need a function that returns void.
  WindowHandle shownWindow(int x, int y, int width, int height) {
    WindowHandle w = system->createWindow(x, y, width, height, u"test");
    EXPECT_NE(w, NO_WINDOW);
    // Recorded before the wait, so TearDown destroys the window even if the paint does not come.
    windows.push_back(w);
    system->showWindow(w, SHOW_NORMAL);
    // Wait until it is on screen: the first expose asks for a paint.
    PlatformMessage m;
    EXPECT_TRUE(waitFor([&] { return m.type == PM_PAINT && m.window == w; }, &m));
    system->beginPaint(w);
    return w;
  }
  // Takes messages until one satisfies the test (into *m), two seconds at most.
  bool waitFor(const std::function<bool()>& test, PlatformMessage* m) {
    std::uint32_t start = platformMilliseconds();
    while (platformMilliseconds() - start < 2000) {
      // The test usually reads the same object that m points to, so callers capture that variable
      // by reference. Messages that fail the test are dispatched and gone: waiting for a late
      // message discards the earlier ones. After a timeout *m still holds the last message taken.
      if (system->takeMessage(m, false)) {
        system->dispatchMessage(*m);  // paints are validated, as a window would
        if (test()) return true;
      } else {
        sleepMilliseconds(2);
      }
    }
    return false;
  }
  // Skips the message types that come from the window's own life and returns the first other one
  // for w. A surplus input message is therefore not hidden; it appears as a wrong type or value in
  // the caller's next check. Messages for other windows are dropped.
  PlatformMessage nextInput(WindowHandle w) {
    PlatformMessage m;
    bool got = waitFor([&] { return m.window == w && m.type != PM_PAINT && m.type != PM_ACTIVATE &&
                                    m.type != PM_SIZE && m.type != PM_TIMER; },
                       &m);
    EXPECT_TRUE(got);
    return m;
  }

  // Moves the pointer to client position (x, y) of w with XTest: one move
  // message there is the next input.
  void expectMoveArrives(WindowHandle w, int x, int y) {
    int ox = 0, oy = 0;
    // XTest takes screen coordinates, so the client origin is added: with an origin of (100, 120),
    // client position (30, 40) is injected at (130, 160). Screen number -1 means the screen the
    // pointer is on.
    system->clientOrigin(w, &ox, &oy);
    XTestFakeMotionEvent(display, -1, ox + x, oy + y, 0);
    XFlush(display);
    PlatformMessage m = nextInput(w);
    EXPECT_EQ(m.type, PM_MOUSE_MOVE);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.y, y);
  }

  WindowSystem* system = nullptr;
  Display* display = nullptr;
  std::vector<WindowHandle> windows;
  int errorsAtStart = 0;
};

TEST_F(X11WindowLayer, BlittedPatternReadsBackExactly) {
  const int W = 64, H = 48;
  ServerGrab grab(display);
  WindowHandle w = shownWindow(1700, 1000, W, H);  // away from other tests' windows at the origin
  std::vector<std::uint32_t> pattern(W * H), second(W * H, 0x00FF8000);
  // Each colour channel varies differently, so shifted rows, swapped channels or a wrong row
  // length show up. At (10, 5) the pixel is 40 << 16 | 25 << 8 | 15, or 0x0028190F. The largest
  // values, 63 * 4 = 252 and 47 * 5 = 235, still fit in a byte.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      pattern[y * W + x] = static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x ^ y) & 0xFF));
  system->blit(w, pattern.data(), W, H, W, {0, 0, W, H});
  // The rectangle is left, top, right, bottom with the last two exclusive, so 20 by 10 pixels
  // change. Pixels outside must keep the first pattern although the second buffer covers the whole
  // window.
  system->blit(w, second.data(), W, H, W, {10, 10, 30, 20});  // only this part changes
  XSync(display, False);
  // XGetImage on a window needs the whole area to lie on the screen, otherwise it fails and
  // returns null. With the window at (1700, 1000) the screen must be at least 1764 by 1048. A
  // window on top could also spoil the pixels, hence the grab.
  XImage* image = XGetImage(display, static_cast<Window>(w), 0, 0, W, H, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  int wrong = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      bool inside = x >= 10 && x < 30 && y >= 10 && y < 20;
      std::uint32_t expected = inside ? second[y * W + x] : pattern[y * W + x];
      // The mask drops the top byte, which carries no colour. Mismatches are counted so that a
      // broken blit gives one failure and not up to 3072.
      if ((XGetPixel(image, x, y) & 0xFFFFFF) != expected) ++wrong;
    }
  XDestroyImage(image);
  EXPECT_EQ(wrong, 0);
  // Both blit paths have to pass, so the one in use is only noted in the test report.
  RecordProperty("shared_memory", x11UsesSharedMemory() ? 1 : 0);
}

// The steps build on each other: the first move leaves the pointer at (30, 40), and the clicks and
// wheel turns are expected there.
TEST_F(X11WindowLayer, InjectedInputArrivesAsMessages) {
  ServerGrab grab(display);
  WindowHandle w = shownWindow(100, 120, 200, 150);
  // Injected keys go to the window with the input focus, and without a window manager nobody else
  // would give it to this one.
  XSetInputFocus(display, static_cast<Window>(w), RevertToParent, CurrentTime);
  expectMoveArrives(w, 30, 40);
  PlatformMessage m;

  struct Click { unsigned button; PlatformMessageType down, up; };
  // X numbers the middle button 2 and the right button 3, which is why 3 is paired with the
  // right-button messages.
  for (Click c : {Click{1, PM_LEFT_DOWN, PM_LEFT_UP}, Click{3, PM_RIGHT_DOWN, PM_RIGHT_UP},
                  Click{2, PM_MIDDLE_DOWN, PM_MIDDLE_UP}}) {
    XTestFakeButtonEvent(display, c.button, True, 0);
    XTestFakeButtonEvent(display, c.button, False, 0);
    XFlush(display);
    m = nextInput(w);
    EXPECT_EQ(m.type, c.down);
    EXPECT_EQ(m.x, 30);
    EXPECT_EQ(m.y, 40);
    EXPECT_EQ(nextInput(w).type, c.up);
  }
  // X reports wheel turns as presses of button 4 (up) and 5 (down). A press and release must give
  // a single wheel message: one made by the release would be read as the start of the next round.
  for (unsigned button : {4u, 5u}) {
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
    XFlush(display);
    m = nextInput(w);
    EXPECT_EQ(m.type, PM_WHEEL);
    EXPECT_EQ(m.delta, button == 4 ? 120 : -120);
    EXPECT_EQ(m.x, 30);
  }

  // Keycodes depend on the server's keyboard layout, so they are looked up from keysyms.
  KeyCode a = XKeysymToKeycode(display, XK_a);
  KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  XTestFakeKeyEvent(display, a, True, 0);
  XTestFakeKeyEvent(display, a, False, 0);
  XFlush(display);
  // One key gives three messages in this order: down with the key code, the character, then up
  // with the key code.
  m = nextInput(w);
  EXPECT_EQ(m.type, PM_KEY_DOWN);
  EXPECT_EQ(m.key, VK_A);
  m = nextInput(w);
  EXPECT_EQ(m.type, PM_CHAR);
  EXPECT_EQ(m.key, u'a');
  m = nextInput(w);
  EXPECT_EQ(m.type, PM_KEY_UP);
  EXPECT_EQ(m.key, VK_A);

  // Ctrl+C types the control character the editor copies on.
  KeyCode c = XKeysymToKeycode(display, XK_c);
  XTestFakeKeyEvent(display, control, True, 0);
  XTestFakeKeyEvent(display, c, True, 0);
  XTestFakeKeyEvent(display, c, False, 0);
  XTestFakeKeyEvent(display, control, False, 0);
  XFlush(display);
  // Pressing Control alone must produce no character, or it would arrive before the C. The
  // character expected last is 3, as Ctrl keeps the low five bits of 'C': 0x43 & 0x1F.
  EXPECT_EQ(nextInput(w).key, VK_CONTROL);
  m = nextInput(w);
  EXPECT_EQ(m.key, 'C');
  EXPECT_EQ(m.modifiers & MOD_CTRL, MOD_CTRL);
  m = nextInput(w);
  EXPECT_EQ(m.type, PM_CHAR);
  EXPECT_EQ(m.key, 3);
}

TEST_F(X11WindowLayer, CloseRequestBecomesAMessage) {
  WindowHandle w = shownWindow(0, 0, 50, 50);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(w);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 means the data is handed to Xlib as longs, even where a long has 64 bits.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  // With an event mask of 0 the server delivers the event to the client that created the window,
  // which is how a window manager's close request arrives.
  XSendEvent(display, static_cast<Window>(w), False, 0, &event);
  XFlush(display);
  EXPECT_EQ(nextInput(w).type, PM_CLOSE);
}

TEST_F(X11WindowLayer, WarpAndHiddenCursor) {
  ServerGrab grab(display);
  WindowHandle w = shownWindow(0, 0, 300, 200);
  system->setCursorPosition(123, 77);
  int x = 0, y = 0;
  system->cursorPosition(&x, &y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 77);
  // showCursor returns a running count: hiding takes it from 0 to -1 and showing brings it back to
  // 0, so the test leaves it as it was.
  EXPECT_EQ(system->showCursor(false), -1);
  XSync(display, False);
  system->setCursorPosition(150, 100);
  system->cursorPosition(&x, &y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(system->showCursor(true), 0);
  XSync(display, False);
  (void)w;
}

TEST_F(X11WindowLayer, WarpsMakeNoMoveMessagesButTheUsersMovesDo) {
  ServerGrab grab(display);
  WindowHandle w = shownWindow(200, 200, 300, 200);
  // Puts the pointer inside the window first, so that the warps below start from a known place.
  expectMoveArrives(w, 5, 5);
  int ox = 0, oy = 0;
  system->clientOrigin(w, &ox, &oy);
  // Into the window, twice to the same place, and on within it: the next
  // move is the user's.
  system->setCursorPosition(ox + 150, oy + 100);
  system->setCursorPosition(ox + 150, oy + 100);
  system->setCursorPosition(ox + 20, oy + 30);
  // This is also the check that the warps stay silent: a message from one of them would be read
  // first, with (150, 100) or (20, 30) in place of (50, 60).
  expectMoveArrives(w, 50, 60);
}

TEST_F(X11WindowLayer, TimerTicksAboutEvery25Ms) {
  WindowHandle w = shownWindow(0, 0, 20, 20);
  // Taken before the timer starts, so the measured span cannot come out shorter than the period.
  // Only the lower bound is checked, apart from waitFor's two seconds, because a busy machine may
  // deliver the tick late.
  std::uint32_t start = platformMilliseconds();
  system->startTimer(w, 1, 25);
  PlatformMessage m;
  ASSERT_TRUE(waitFor([&] { return m.type == PM_TIMER; }, &m));
  EXPECT_GE(platformMilliseconds() - start, 25u);  // never before its period
  system->stopTimer(w, 1);
}

// A player thread draws and invalidates while the main thread waits with no
// timer running: the invalidation wakes the wait, which hands out the paint.
TEST_F(X11WindowLayer, AnInvalidationFromAnotherThreadWakesTheWait) {
  WindowHandle w = shownWindow(0, 0, 20, 20);
  PlatformMessage m;
  // Brings in everything the server still has for this connection, and the loop after it empties
  // the queue. A leftover paint would otherwise end the wait below before the other thread did
  // anything.
  XSync(display, False);
  while (system->takeMessage(&m, false)) system->dispatchMessage(m);
  std::atomic<bool> waiting{false};
  std::thread player([&] {
    while (!waiting) std::this_thread::yield();
    // Gives the main thread time to enter the blocking takeMessage. An invalidation made earlier
    // would be found at once, without a wait to wake.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    system->invalidate(w, {0, 0, 10, 10});
  });
  waiting = true;
  // The blocking call may first hand out other messages, so the loop goes on until the paint for w
  // arrives.
  do {
    ASSERT_TRUE(system->takeMessage(&m, true));
    system->dispatchMessage(m);
  } while (!(m.type == PM_PAINT && m.window == w));
  player.join();
}

TEST_F(X11WindowLayer, TitleMoveResizeAndScreen) {
  WindowHandle w = shownWindow(10, 20, 100, 80);
  const std::u16string title = u"Marevia 9 \u2013 \u00dcbersicht";
  system->setWindowTitle(w, title.c_str());
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length of 256 is in 32-bit units, so up to 1024 bytes are read. The title's 21 UTF-16
  // units become 24 bytes, as the dash takes three bytes and the capital U with dots takes two.
  ASSERT_EQ(XGetWindowProperty(display, static_cast<Window>(w), XInternAtom(display, "_NET_WM_NAME", False),
                               0, 256, False, AnyPropertyType, &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), utf16ToUtf8(title));
  XFree(data);

  system->moveWindow(w, 50, 60);
  system->resizeWindow(w, 120, 90);
  PlatformMessage m;
  // The move was requested before the resize, so the position can be checked too once the size
  // message is here.
  ASSERT_TRUE(waitFor([&] { return m.type == PM_SIZE && m.window == w; }, &m));
  EXPECT_EQ(m.state, SIZE_RESTORED);
  EXPECT_EQ(m.width, 120);
  EXPECT_EQ(m.height, 90);
  WindowRect rect = system->windowRect(w);
  EXPECT_EQ(rect.left, 50);  // no window manager on the test server
  EXPECT_EQ(rect.top, 60);
  EXPECT_EQ(rect.width(), 120);
  // The test server's screen.
  EXPECT_EQ(system->screenWidth(), DisplayWidth(display, DefaultScreen(display)));
  EXPECT_GE(system->screenDepth(), 24);
}

// --- text input -----------------------------------------------------------------

// Keycodes the test server's keyboard leaves empty, given the keysyms a test
// needs for as long as it lives.
class SpareKeys {
 public:
  // Searches from the highest keycode down and gives the i-th keysym to the i-th free code. If the
  // keyboard has too few free codes the rest get none, which complete() reports.
  SpareKeys(Display* display, const std::vector<KeySym>& keysyms) : display_(display) {
    int min = 0, max = 0, perCode = 0;
    XDisplayKeycodes(display_, &min, &max);
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(min), max - min + 1, &perCode);
    for (int code = max; code >= min && codes_.size() < keysyms.size(); --code) {
      bool empty = true;
      // The table has perCode entries for each keycode, beginning at min: with min 8 and perCode
      // 7, keycode 10 starts at entry 14. A code is free only if all its entries are empty.
      for (int j = 0; j < perCode; ++j) empty &= map[(code - min) * perCode + j] == NoSymbol;
      if (empty) codes_.push_back(static_cast<KeyCode>(code));
    }
    XFree(map);
    for (std::size_t i = 0; i < codes_.size(); ++i) {
      KeySym keysym = keysyms[i];
      XChangeKeyboardMapping(display_, codes_[i], 1, &keysym, 1);
    }
    XSync(display_, False);
  }
  // The keyboard mapping belongs to the server and outlives the test, so the codes are emptied
  // again. Declare this object after the ServerGrab: it is then destroyed first, while the server
  // is still held.
  ~SpareKeys() {
    KeySym none = NoSymbol;
    for (KeyCode code : codes_) XChangeKeyboardMapping(display_, code, 1, &none, 1);
    XSync(display_, False);
  }
  SpareKeys(const SpareKeys&) = delete;
  SpareKeys& operator=(const SpareKeys&) = delete;
  // Check this before indexing, since operator[] does not test its range.
  bool complete(std::size_t wanted) const { return codes_.size() == wanted; }
  KeyCode operator[](std::size_t i) const { return codes_[i]; }

 private:
  Display* display_;
  std::vector<KeyCode> codes_;
};

// The connection made again with the input method XMODIFIERS names, a
// Compose file of the test's own and a UTF-8 character type; all put back.
class X11TextInput : public X11WindowLayer {
 protected:
  void SetUp() override {
    X11WindowLayer::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be noticed here.
    if (!system) return;
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    savedCtype = ctype ? ctype : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    for (const char* name : {"XMODIFIERS", "XCOMPOSEFILE"}) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, to be unset again later and not set to an empty
      // value. The order must match the names array in TearDown, which pairs them by index.
      savedEnvironment.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    // The process id keeps test processes that run at the same time from sharing a file.
    composeFile = ::testing::TempDir() + "marevia_compose_" + std::to_string(getpid());
    std::ofstream(composeFile) << "<dead_circumflex> <i> : \"\xC3\xAE\" icircumflex\n"
                                  "<dead_circumflex> <e> : \"\xC3\xAA\" ecircumflex\n";
  }
  void TearDown() override {
    if (!system) return;
    // Runs before the connection is closed, since it still destroys windows and reads the error
    // count.
    X11WindowLayer::TearDown();
    closeX11WindowSystem();  // the next test connects afresh
    const char* names[] = {"XMODIFIERS", "XCOMPOSEFILE"};
    // Goes by the number of saved values, so nothing is touched if SetUp skipped before saving
    // any.
    for (std::size_t i = 0; i < savedEnvironment.size(); ++i) {
      if (savedEnvironment[i]) setenv(names[i], savedEnvironment[i]->c_str(), 1);
      else unsetenv(names[i]);
    }
    std::setlocale(LC_CTYPE, savedCtype.c_str());
    std::remove(composeFile.c_str());
  }
  // Destroys the windows and empties the list first, so that TearDown does not use handles from
  // the closed connection. The variables must be set before the system is opened again, as the
  // input method is chosen then.
  void reconnect(const char* modifiers) {
    for (WindowHandle w : windows) system->destroyWindow(w);
    windows.clear();
    closeX11WindowSystem();
    setenv("XMODIFIERS", modifiers, 1);
    setenv("XCOMPOSEFILE", composeFile.c_str(), 1);
    system = openX11WindowSystem();
    ASSERT_NE(system, nullptr);
    display = static_cast<Display*>(x11Display());
  }
  WindowHandle focusedWindow() {
    WindowHandle w = shownWindow(300, 300, 120, 80);
    // X accepts the focus only for a viewable window, so this has to follow shownWindow's wait for
    // the paint.
    XSetInputFocus(display, static_cast<Window>(w), RevertToParent, CurrentTime);
    XSync(display, False);
    return w;
  }
  // The held key goes down before the tapped one and comes up after it. Zero can stand for no held
  // key because X keycodes start at 8.
  void tap(KeyCode code, KeyCode held = 0) {
    if (held) XTestFakeKeyEvent(display, held, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (held) XTestFakeKeyEvent(display, held, False, 0);
    XFlush(display);
  }
  KeyCode code(KeySym keysym) { return XKeysymToKeycode(display, keysym); }
  // The characters typed into w until the marker character comes.
  std::u16string typedUntil(WindowHandle w, char16_t marker) {
    // Only character messages are collected; key presses and releases are discarded on the way. A
    // timeout also ends the loop, so a missing character shows up in the caller's comparison.
    std::u16string typed;
    PlatformMessage m;
    while (waitFor([&] { return m.type == PM_CHAR && m.window == w; }, &m) && m.key != marker)
      typed += static_cast<char16_t>(m.key);
    return typed;
  }

  std::string savedCtype, composeFile;
  std::vector<std::optional<std::string>> savedEnvironment;
};

TEST_F(X11TextInput, DeadKeysComposeAndKeysymsBeyondLatin1ArriveAsTheirCharacters) {
  reconnect("@im=none");  // the method built into Xlib
  ASSERT_TRUE(x11UsesInputMethod());
  ServerGrab grab(display);
  WindowHandle w = focusedWindow();
  const std::vector<KeySym> keysyms = {XK_dead_circumflex, XK_EuroSign, XK_Cyrillic_a,
                                       0x0101F600 /* U+1F600 */};
  SpareKeys keys(display, keysyms);
  ASSERT_TRUE(keys.complete(keysyms.size()));
  tap(keys[0]);
  tap(code(XK_i));
  tap(keys[0]);
  tap(code(XK_e));
  tap(keys[1]);
  tap(keys[2]);
  tap(keys[3]);
  tap(code(XK_period));
  // Eight taps give five characters and the marker, as each dead key merges with the letter after
  // it. U+1F600 lies beyond 16 bits and must arrive as two character messages, 0xD83D and 0xDE00.
  EXPECT_EQ(typedUntil(w, u'.'), u"\u00ee\u00ea\u20ac\u0430\U0001F600");
}

TEST_F(X11TextInput, WithoutAnInputMethodKeysAreLookedUpPlainly) {
  reconnect("@im=no-such-method");
  ASSERT_FALSE(x11UsesInputMethod());
  ServerGrab grab(display);
  WindowHandle w = focusedWindow();
  SpareKeys keys(display, {XK_dead_circumflex});
  ASSERT_TRUE(keys.complete(1));
  tap(code(XK_a));
  tap(code(XK_c), code(XK_Control_L));  // Ctrl+C still types its control character
  tap(keys[0]);                         // a dead key types nothing by itself
  tap(code(XK_i));
  tap(code(XK_period));
  // The plain i shows that nothing was composed. The escape \x03 ends before it, since i is not a
  // hex digit.
  EXPECT_EQ(typedUntil(w, u'.'), u"a\x03i");
}

// Another client on its own connection.
struct OtherClient {
  // Members are initialised in the order they are declared, so display has to stay first: the
  // others use it.
  Display* display = XOpenDisplay(nullptr);
  // The window is not mapped; it only serves as the address for selection events and properties.
  Window window = display ? XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0) : 0;
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom property = XInternAtom(display, "OTHER_CLIENT", False);
  ~OtherClient() {
    if (display) XCloseDisplay(display);
  }
  bool nextEvent(XEvent* event) {
    std::uint32_t start = platformMilliseconds();
    while (platformMilliseconds() - start < 2000) {
      // XPending sends buffered requests and does not block, whereas XNextEvent alone would wait
      // without a limit.
      if (XPending(display)) {
        XNextEvent(display, event);
        return true;
      }
      sleepMilliseconds(2);
    }
    return false;
  }
};

// The X server stores no clipboard text: the owner must answer each request while it lasts. Both
// halves therefore run the second client in a thread with its own connection, and neither holds a
// ServerGrab, which would block that client.
TEST_F(X11WindowLayer, ClipboardRoundTrip) {
  const std::u16string text = u"Route \u00c4\u00d6\u00dc 12.5";
  ASSERT_EQ(system->setClipboardText(text.data(), text.size()), 0);

  // Another client reads what we put there while we keep taking messages.
  std::string read;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    OtherClient other;
    XConvertSelection(other.display, other.clipboard, other.utf8, other.property, other.window,
                      CurrentTime);
    XFlush(other.display);
    XEvent event;
    while (other.nextEvent(&event)) {
      if (event.type != SelectionNotify) continue;
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* data = nullptr;
      // A property of None means the owner refused. The True argument in the call deletes the
      // property once it has been read.
      if (event.xselection.property != None &&
          XGetWindowProperty(other.display, other.window, other.property, 0, 4096, True,
                             AnyPropertyType, &type, &format, &count, &after, &data) == Success && data) {
        read.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
      }
      break;
    }
    // Set last and on every way out of the loop, including a timeout or a refusal, so that the
    // main thread stops waiting.
    done = true;
  });
  PlatformMessage m;
  // Taking messages is what lets the window layer answer the reader's request; without this loop
  // the reader would time out.
  while (!done)
    if (!system->takeMessage(&m, false)) sleepMilliseconds(1);
  reader.join();
  EXPECT_EQ(read, utf16ToUtf8(text));

  // And we read what another client owns.
  std::atomic<bool> owning{false}, served{false};
  std::thread owner([&] {
    OtherClient other;
    XSetSelectionOwner(other.display, other.clipboard, other.window, CurrentTime);
    // The server must know the new owner before the main thread goes on, or it could get its own
    // earlier text back.
    XSync(other.display, False);
    owning = true;
    XEvent event;
    while (other.nextEvent(&event)) {
      if (event.type != SelectionRequest) continue;
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      // None is the refusal, and it stands unless the request is for UTF-8 text.
      reply.xselection.property = None;
      if (request.target == other.utf8) {
        const char answer[] = "Pasted \xc3\xa9t\xc3\xa9";
        // The text is written before the notification is sent, because the requestor may read the
        // property as soon as it is notified. The length leaves out the terminating zero: 12 bytes
        // here.
        XChangeProperty(other.display, request.requestor, request.property, other.utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(answer),
                        sizeof answer - 1);
        reply.xselection.property = request.property;
      }
      XSendEvent(other.display, request.requestor, False, 0, &reply);
      XSync(other.display, False);
      served = true;
      // Only one request is served, so clipboardText has to ask for UTF-8 text first; any other
      // target would be refused and the text would not come.
      break;
    }
  });
  while (!owning) sleepMilliseconds(1);
  std::u16string pasted;
  EXPECT_EQ(system->clipboardText(&pasted), 0);
  EXPECT_EQ(pasted, u"Pasted \u00e9t\u00e9");
  owner.join();
  EXPECT_TRUE(served);
}

TEST_F(X11WindowLayer, ChildWindowPassesThePointerToItsParent) {
  ServerGrab grab(display);
  WindowHandle w = shownWindow(0, 0, 200, 200);
  // The child covers 50 to 149 on both axes, so the click at (60, 70) lands on it, at (10, 20) in
  // its own coordinates. The message must name the parent and carry the parent's coordinates.
  WindowHandle child = system->createChildWindow(w, 50, 50, 100, 100);
  ASSERT_NE(child, NO_WINDOW);
  XSync(display, False);
  int ox = 0, oy = 0;
  system->clientOrigin(w, &ox, &oy);
  XTestFakeMotionEvent(display, -1, ox + 60, oy + 70, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
  PlatformMessage m;
  // Waits for the button message directly, which skips the move message injected before it.
  ASSERT_TRUE(waitFor([&] { return m.type == PM_LEFT_DOWN; }, &m));
  EXPECT_EQ(m.window, w);
  EXPECT_EQ(m.x, 60);
  EXPECT_EQ(m.y, 70);
  EXPECT_NE(system->nativeWindow(child), 0ul);
}

}  // namespace
