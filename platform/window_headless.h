#pragma once
// A window backend without a display, for tests: windows are records with an
// in-memory screen image that blits write into, input comes from a scripted
// queue, time from a fake clock that the script or a blocking wait advances,
// and the cursor and clipboard are plain variables. Moving the cursor
// reports a mouse move, as the X server does for a warp.
#include "platform/window_queue.h"
#include "platform/window_system.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class HeadlessWindowSystem : public WindowSystem {
 public:
  HeadlessWindowSystem();

  // --- the script -------------------------------------------------------
  // Mouse messages at client position (x, y); the cursor moves there when
  // the message is taken.
  void postMouse(WindowHandle window, PlatformMessageType type, int x, int y);
  // A mouse move by (dx, dy) from wherever the cursor is when it is taken.
  void postMotion(WindowHandle window, int dx, int dy);
  void postWheel(WindowHandle window, int delta, int x, int y);
  // Key down (with the character it types, when there is one) and key up.
  void postKey(WindowHandle window, int virtualKey, char16_t character = 0);
  void postChar(WindowHandle window, char16_t character);
  void postText(WindowHandle window, const std::u16string& text);
  void postMessage(const PlatformMessage& message);
  // Lets time pass before the next scripted message is taken.
  void postDelay(std::uint32_t ms);
  bool scriptEmpty() const { return script_.empty(); }

  // --- the fake clock -----------------------------------------------------
  std::uint32_t now() const { return now_; }
  void advance(std::uint32_t ms) { now_ += ms; }
  // A blocking wait with an empty script advances the clock to the next
  // timer. After this many such ticks in a row it gives a quit message, so a
  // test that scripted too little ends instead of hanging.
  int idleTickLimit = 400;

  // --- what the tests inspect ---------------------------------------------
  int frameWidth = 16, frameHeight = 39;  // outer minus client size of a window
  int screenW = 1920, screenH = 1200, depth = 24;
  int cursorX = 0, cursorY = 0;
  WindowHandle captured = NO_WINDOW;
  std::u16string clipboard;
  bool clipboardHasText = false;
  int blitCount = 0;
  WindowRect lastBlitClip;
  struct Window {
    WindowHandle parent = NO_WINDOW;
    int x = 0, y = 0, outerWidth = 0, outerHeight = 0;
    ShowState show = SHOW_HIDDEN;
    std::u16string title;
    std::vector<std::uint32_t> screen;  // client pixels as shown, rows top-down
    std::string instanceName, className;
    int iconWidth = 0, iconHeight = 0;
    int minClientWidth = 0, minClientHeight = 0;
    int fixedClientWidth = 0, fixedClientHeight = 0;
  };
  Window* window(WindowHandle handle);
  int cursorShowCount() const { return queue_.showCount(); }
  bool isInvalid(WindowHandle handle) const { return queue_.isInvalid(handle); }
  std::uint32_t shownPixel(WindowHandle handle, int x, int y);

  // --- WindowSystem -------------------------------------------------------
  int screenWidth() override { return screenW; }
  int screenHeight() override { return screenH; }
  int screenDepth() override { return depth; }
  int measureFrame(int x, int y, int outerWidth, int outerHeight, int* frameW,
                   int* frameH) override;
  WindowHandle createWindow(int x, int y, int outerWidth, int outerHeight,
                            const char16_t* title) override;
  WindowHandle createChildWindow(WindowHandle parent, int x, int y, int width,
                                 int height) override;
  void destroyWindow(WindowHandle window) override;
  void showWindow(WindowHandle window, ShowState state) override;
  void moveWindow(WindowHandle window, int x, int y) override;
  void resizeWindow(WindowHandle window, int outerWidth, int outerHeight) override;
  void setWindowTitle(WindowHandle window, const char16_t* title) override;
  WindowRect windowRect(WindowHandle window) override;
  void clientOrigin(WindowHandle window, int* x, int* y) override;
  unsigned long nativeWindow(WindowHandle window) override { return window; }
  void setWindowProcedure(WindowProcedure procedure) override { queue_.setProcedure(procedure); }
  bool takeMessage(PlatformMessage* out, bool wait) override;
  std::intptr_t dispatchMessage(const PlatformMessage& message) override;
  void postQuit() override;
  void startTimer(WindowHandle window, int id, int periodMs) override;
  void stopTimer(WindowHandle window, int id) override;
  void invalidate(WindowHandle window, const WindowRect& rect) override;
  void validate(WindowHandle window, const WindowRect& rect) override;
  void updateNow(WindowHandle window) override;
  WindowRect beginPaint(WindowHandle window) override;
  void blit(WindowHandle window, const std::uint32_t* pixels, int width, int height, int stride,
            const WindowRect& clip) override;
  void capturePointer(WindowHandle window) override { captured = window; }
  void releasePointer() override { captured = NO_WINDOW; }
  void cursorPosition(int* x, int* y) override;
  void setCursorPosition(int x, int y) override;
  int showCursor(bool show) override { return queue_.moveShowCount(show); }
  int setClipboardText(const char16_t* text, std::size_t length) override;
  int clipboardText(std::u16string* out) override;
  void setWindowClass(WindowHandle window, const char* instanceName, const char* className) override;
  void setWindowIcon(WindowHandle window, const std::uint32_t* argb, int width, int height) override;
  void setMinimumClientSize(WindowHandle window, int width, int height) override;
  void setFixedClientSize(WindowHandle window, int width, int height) override;

 private:
  struct Entry {
    PlatformMessage message;
    bool relative = false;  // x, y are a motion from the cursor
    std::uint32_t delay = 0;
    bool isDelay = false;
  };
  void resolve(Entry& entry);
  std::deque<Entry> script_;
  std::map<WindowHandle, Window> windows_;
  WindowQueue queue_;
  std::uint32_t now_ = 1000;
  WindowHandle nextHandle_ = 1;
  int heldModifiers_ = 0;
  int idleTicks_ = 0;
};
