/*
 * Runs windows, input and time in memory. The post functions append entries to script_;
 * takeMessage moves them one at a time through resolve into queue_, whose take also yields paints
 * and due timers, and dispatchMessage hands the result to the window procedure. A scripted entry
 * changes the cursor and the held modifiers when it is taken, not when it is posted. Client sizes
 * are worked out from the frame fields on each call, so those must be set before the first window
 * is made.
 */
#include "platform/window_headless.h"

#include <algorithm>

HeadlessWindowSystem::HeadlessWindowSystem() = default;

// std::map keeps its elements in place, so the pointer holds while other windows come and go,
// until this window is destroyed.
HeadlessWindowSystem::Window* HeadlessWindowSystem::window(WindowHandle handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

// Coordinates are client pixels: in a client area 4 wide, (2, 1) reads index 1 * 4 + 2 = 6.
// Outside the client area and for an unknown window the result is 0, the same as a pixel never
// drawn.
std::uint32_t HeadlessWindowSystem::shownPixel(WindowHandle handle, int x, int y) {
  Window* w = window(handle);
  if (!w) return 0;
  int clientW = w->outerWidth - frameWidth;
  int clientH = w->outerHeight - frameHeight;
  if (x < 0 || y < 0 || x >= clientW || y >= clientH) return 0;
  return w->screen[static_cast<std::size_t>(y) * clientW + x];
}

// --- script ---------------------------------------------------------------

void HeadlessWindowSystem::postMouse(WindowHandle window, PlatformMessageType type, int x, int y) {
  Entry e;
  e.message.type = type;
  e.message.window = window;
  e.message.x = x;
  e.message.y = y;
  script_.push_back(e);
}

void HeadlessWindowSystem::postMotion(WindowHandle window, int dx, int dy) {
  Entry e;
  e.message.type = PM_MOUSE_MOVE;
  e.message.window = window;
  e.message.x = dx;
  e.message.y = dy;
  e.relative = true;
  script_.push_back(e);
}

void HeadlessWindowSystem::postWheel(WindowHandle window, int delta, int x, int y) {
  Entry e;
  e.message.type = PM_WHEEL;
  e.message.window = window;
  e.message.delta = delta;
  e.message.x = x;
  e.message.y = y;
  script_.push_back(e);
}

// The plain or SYSKEY form is chosen here, at posting time, from the modifiers of messages already
// taken. VK_MENU picks the SYSKEY form for itself because its own down message has not set MOD_ALT
// yet.
void HeadlessWindowSystem::postKey(WindowHandle window, int virtualKey, char16_t character) {
  bool alt = (heldModifiers_ & MOD_ALT) || virtualKey == VK_MENU;
  Entry e;
  e.message.window = window;
  e.message.key = virtualKey;
  e.message.type = alt ? PM_SYSKEY_DOWN : PM_KEY_DOWN;
  script_.push_back(e);
  if (character) postChar(window, character);
  e.message.type = alt ? PM_SYSKEY_UP : PM_KEY_UP;
  script_.push_back(e);
}

void HeadlessWindowSystem::postChar(WindowHandle window, char16_t character) {
  Entry e;
  e.message.type = PM_CHAR;
  e.message.window = window;
  e.message.key = character;
  script_.push_back(e);
}

// One message per UTF-16 unit, so a character outside the basic plane arrives as two PM_CHAR
// messages.
void HeadlessWindowSystem::postText(WindowHandle window, const std::u16string& text) {
  for (char16_t c : text) postChar(window, c);
}

void HeadlessWindowSystem::postMessage(const PlatformMessage& message) {
  Entry e;
  e.message = message;
  script_.push_back(e);
}

void HeadlessWindowSystem::postDelay(std::uint32_t ms) {
  Entry e;
  e.isDelay = true;
  e.delay = ms;
  script_.push_back(e);
}

// Fills in what depends on the moment the message is taken: the cursor for
// mouse messages, modifiers for keys.
void HeadlessWindowSystem::resolve(Entry& entry) {
  PlatformMessage& m = entry.message;
  int ox = 0, oy = 0;
  clientOrigin(m.window, &ox, &oy);
  switch (m.type) {
    case PM_MOUSE_MOVE:
    case PM_LEFT_DOWN:
    case PM_LEFT_UP:
    case PM_RIGHT_DOWN:
    case PM_RIGHT_UP:
    case PM_MIDDLE_DOWN:
    case PM_MIDDLE_UP:
    case PM_WHEEL:
      // With the origin at (108, 81), a move to (10, 20) puts the cursor at (118, 101); a relative
      // (-3, 5) then gives (115, 106), which is reported as (7, 25).
      if (entry.relative) {
        cursorX += m.x;
        cursorY += m.y;
      } else {
        cursorX = ox + m.x;
        cursorY = oy + m.y;
      }
      m.x = cursorX - ox;
      m.y = cursorY - oy;
      break;
    case PM_KEY_DOWN:
    case PM_SYSKEY_DOWN:
      if (m.key == VK_SHIFT) heldModifiers_ |= MOD_SHIFT;
      if (m.key == VK_CONTROL) heldModifiers_ |= MOD_CTRL;
      if (m.key == VK_MENU) heldModifiers_ |= MOD_ALT;
      break;
    case PM_KEY_UP:
    case PM_SYSKEY_UP:
      if (m.key == VK_SHIFT) heldModifiers_ &= ~MOD_SHIFT;
      if (m.key == VK_CONTROL) heldModifiers_ &= ~MOD_CTRL;
      if (m.key == VK_MENU) heldModifiers_ &= ~MOD_ALT;
      break;
    default:
      break;
  }
  // Set after the switch, so a Shift down message already carries MOD_SHIFT and its up message no
  // longer does. Whatever modifiers postMessage was given are replaced.
  m.modifiers = heldModifiers_;
}

bool HeadlessWindowSystem::takeMessage(PlatformMessage* out, bool wait) {
  for (;;) {
    // Delays at the front pass before anything is delivered. A timer that falls due meanwhile
    // still comes after the next scripted message, since take prefers queued ones.
    while (!script_.empty() && script_.front().isDelay) {
      now_ += script_.front().delay;
      script_.pop_front();
    }
    // One entry at a time and only into an empty queue: messages the window procedure posts are
    // then taken before the rest of the script, and each entry is resolved against the cursor and
    // modifiers its predecessors left.
    if (!script_.empty() && !queue_.hasQueued()) {
      Entry entry = script_.front();
      script_.pop_front();
      resolve(entry);
      queue_.post(entry.message);
    }
    if (queue_.take(now_, out)) {
      // Timer and paint messages do not count as activity; otherwise each tick would reset the
      // count and idleTickLimit would not be reached.
      if (out->type != PM_TIMER && out->type != PM_PAINT) idleTicks_ = 0;
      return true;
    }
    if (!wait) return false;
    // Nothing ready: a blocking wait sleeps until the next timer.
    int until = queue_.msUntilNextTimer(now_);
    // With a limit of 3, three waits end in timer ticks, and the fourth raises the count to 4 and
    // quits. Without a timer there is no time to advance to, so the quit comes at once.
    if (until < 0 || ++idleTicks_ > idleTickLimit) {
      idleTicks_ = 0;
      *out = PlatformMessage{};
      out->type = PM_QUIT;
      return true;
    }
    now_ += static_cast<std::uint32_t>(until);
  }
}

std::intptr_t HeadlessWindowSystem::dispatchMessage(const PlatformMessage& message) {
  if (message.type == PM_QUIT) return 0;
  return queue_.dispatch(message);
}

void HeadlessWindowSystem::postQuit() {
  PlatformMessage m;
  m.type = PM_QUIT;
  queue_.post(m);
}

// --- windows ----------------------------------------------------------------

int HeadlessWindowSystem::measureFrame(int, int, int, int, int* frameW, int* frameH) {
  *frameW = frameWidth;
  *frameH = frameHeight;
  return 0;
}

WindowHandle HeadlessWindowSystem::createWindow(int x, int y, int outerWidth, int outerHeight,
                                                const char16_t* title) {
  // An outer size equal to the frame is allowed and gives an empty client area; anything smaller
  // would make a client side negative.
  if (outerWidth < frameWidth || outerHeight < frameHeight) return NO_WINDOW;
  WindowHandle handle = nextHandle_++;
  Window& w = windows_[handle];
  w.x = x;
  w.y = y;
  w.outerWidth = outerWidth;
  w.outerHeight = outerHeight;
  if (title) w.title = title;
  w.screen.assign(static_cast<std::size_t>(outerWidth - frameWidth) * (outerHeight - frameHeight),
                  0);
  return handle;
}

WindowHandle HeadlessWindowSystem::createChildWindow(WindowHandle parent, int x, int y, int width,
                                                     int height) {
  if (!window(parent) || width <= 0 || height <= 0) return NO_WINDOW;
  WindowHandle handle = nextHandle_++;
  Window& w = windows_[handle];
  w.parent = parent;
  w.x = x;
  w.y = y;
  w.outerWidth = width + frameWidth;  // so that the client size is width x height
  w.outerHeight = height + frameHeight;
  w.screen.assign(static_cast<std::size_t>(width) * height, 0);
  return handle;
}

void HeadlessWindowSystem::destroyWindow(WindowHandle handle) {
  if (!window(handle)) return;
  // Children of this window go first, each with its queued messages, timers and invalid region;
  // erase returns the next element, which keeps the iteration valid.
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (it->second.parent == handle) {
      queue_.forgetWindow(it->first);
      it = windows_.erase(it);
    } else {
      ++it;
    }
  }
  queue_.forgetWindow(handle);
  windows_.erase(handle);
  if (captured == handle) captured = NO_WINDOW;
}

void HeadlessWindowSystem::showWindow(WindowHandle handle, ShowState state) {
  if (Window* w = window(handle)) w->show = state;
}

void HeadlessWindowSystem::moveWindow(WindowHandle handle, int x, int y) {
  if (Window* w = window(handle)) {
    w->x = x;
    w->y = y;
  }
}

void HeadlessWindowSystem::resizeWindow(WindowHandle handle, int outerWidth, int outerHeight) {
  Window* w = window(handle);
  if (!w || outerWidth < frameWidth || outerHeight < frameHeight) return;
  w->outerWidth = outerWidth;
  w->outerHeight = outerHeight;
  // The old image is dropped even when the size stays the same: shownPixel gives 0 until the next
  // blit.
  w->screen.assign(static_cast<std::size_t>(outerWidth - frameWidth) * (outerHeight - frameHeight),
                   0);
}

void HeadlessWindowSystem::setWindowTitle(WindowHandle handle, const char16_t* title) {
  if (Window* w = window(handle)) w->title = title ? title : u"";
}

WindowRect HeadlessWindowSystem::windowRect(WindowHandle handle) {
  Window* w = window(handle);
  if (!w) return {};
  return {w->x, w->y, w->x + w->outerWidth, w->y + w->outerHeight};
}

// The frame is split as a real one is: a border left and right, the caption
// and a border above, one border below.
void HeadlessWindowSystem::clientOrigin(WindowHandle handle, int* x, int* y) {
  Window* w = window(handle);
  if (!w) {
    *x = *y = 0;
    return;
  }
  // With the default frame of 16 by 39 the border is 8, so a window at (100, 50) has its client
  // origin at (108, 81), where 81 is 50 + 39 - 8.
  int border = frameWidth / 2;
  *x = w->x + border;
  *y = w->y + frameHeight - border;
}

void HeadlessWindowSystem::startTimer(WindowHandle handle, int id, int periodMs) {
  queue_.startTimer(handle, id, periodMs, now_);
}

void HeadlessWindowSystem::stopTimer(WindowHandle handle, int id) { queue_.stopTimer(handle, id); }

void HeadlessWindowSystem::invalidate(WindowHandle handle, const WindowRect& rect) {
  Window* w = window(handle);
  if (!w) return;
  // Clipping keeps the paint region inside the client area; a rectangle wholly outside becomes
  // empty and the queue ignores it.
  WindowRect client{0, 0, w->outerWidth - frameWidth, w->outerHeight - frameHeight};
  queue_.invalidate(handle, intersectRect(rect, client));
}

void HeadlessWindowSystem::validate(WindowHandle handle, const WindowRect& rect) {
  queue_.validate(handle, rect);
}

void HeadlessWindowSystem::updateNow(WindowHandle handle) { queue_.paintNow(handle); }

WindowRect HeadlessWindowSystem::beginPaint(WindowHandle handle) {
  return queue_.takeInvalid(handle);
}

void HeadlessWindowSystem::blit(WindowHandle handle, const std::uint32_t* pixels, int width,
                                int height, int stride, const WindowRect& clip) {
  Window* w = window(handle);
  if (!w || !pixels) return;
  int clientW = w->outerWidth - frameWidth;
  int clientH = w->outerHeight - frameHeight;
  // Source and client area share their top left corner, so one rectangle serves both. stride
  // counts pixels, not bytes. When r comes out empty nothing is copied, but the call is still
  // counted.
  WindowRect r = intersectRect(clip, {0, 0, std::min(width, clientW), std::min(height, clientH)});
  ++blitCount;
  lastBlitClip = r;
  for (int y = r.top; y < r.bottom; ++y)
    std::copy(pixels + static_cast<std::size_t>(y) * stride + r.left,
              pixels + static_cast<std::size_t>(y) * stride + r.right,
              w->screen.begin() + static_cast<std::ptrdiff_t>(y) * clientW + r.left);
}

void HeadlessWindowSystem::cursorPosition(int* x, int* y) {
  *x = cursorX;
  *y = cursorY;
}

// As on X, moving the pointer reports a move: to the window holding the
// pointer, else to the top-level window under the new position (the latest
// made, there being no stacking here), at the position in its client area.
void HeadlessWindowSystem::setCursorPosition(int x, int y) {
  cursorX = x;
  cursorY = y;
  // capturePointer stores its handle unchecked, so the holder counts only while its window exists.
  WindowHandle target = window(captured) ? captured : NO_WINDOW;
  for (auto it = windows_.rbegin(); target == NO_WINDOW && it != windows_.rend(); ++it) {
    if (it->second.parent) continue;
    int ox = 0, oy = 0;
    clientOrigin(it->first, &ox, &oy);
    const WindowRect client{ox, oy, ox + it->second.outerWidth - frameWidth,
                            oy + it->second.outerHeight - frameHeight};
    if (x >= client.left && y >= client.top && x < client.right && y < client.bottom)
      target = it->first;
  }
  if (target == NO_WINDOW) return;
  int ox = 0, oy = 0;
  clientOrigin(target, &ox, &oy);
  PlatformMessage m;
  m.type = PM_MOUSE_MOVE;
  m.window = target;
  m.x = x - ox;
  m.y = y - oy;
  m.modifiers = heldModifiers_;
  // Posted to queue_, so it comes before the remaining script. It skips resolve, which is why the
  // position and modifiers are filled in here. While captured, the position may lie outside the
  // client area, as in 118 - 608 = -490.
  queue_.post(m);
}

// The length is explicit, so embedded zeros are kept. An empty text still sets clipboardHasText; a
// null pointer fails and leaves the old contents.
int HeadlessWindowSystem::setClipboardText(const char16_t* text, std::size_t length) {
  if (!text) return -1;
  clipboard.assign(text, length);
  clipboardHasText = true;
  return 0;
}

int HeadlessWindowSystem::clipboardText(std::u16string* out) {
  if (!clipboardHasText) return -1;
  *out = clipboard;
  return 0;
}

// --- what the desktop knows of a window ----------------------------------------

void HeadlessWindowSystem::setWindowClass(WindowHandle handle, const char* instanceName, const char* className) {
  Window* w = window(handle);
  if (!w || !instanceName || !className) return;
  w->instanceName = instanceName;
  w->className = className;
}

// Only the size is recorded; the pixels are not kept.
void HeadlessWindowSystem::setWindowIcon(WindowHandle handle, const std::uint32_t* argb, int width, int height) {
  Window* w = window(handle);
  if (!w || !argb || width <= 0 || height <= 0) return;
  w->iconWidth = width;
  w->iconHeight = height;
}

void HeadlessWindowSystem::setMinimumClientSize(WindowHandle handle, int width, int height) {
  if (Window* w = window(handle)) {
    w->minClientWidth = width;
    w->minClientHeight = height;
  }
}

void HeadlessWindowSystem::setFixedClientSize(WindowHandle handle, int width, int height) {
  if (Window* w = window(handle)) {
    w->fixedClientWidth = width;
    w->fixedClientHeight = height;
  }
}
