/*
 * Creates, paints and destroys the kit's windows and turns each system message into one event code
 * plus a few fields of the window record. The slot table links the two sides: creation puts a
 * record there, and the window procedure looks up its record by handle, ignoring messages for
 * handles it can't find. Drawing goes into the front buffer, invalidateRect marks the changed
 * part, and the paint message blits that part to the screen. The frame size and the installed
 * procedure are shared by all windows and dropped with the last one.
 */
#include "gui/gui_window.h"

#include "platform/ui_lock.h"

#include "gui/gui_host.h"
#include "platform/aligned_memory.h"

#include <algorithm>
#include <cstring>
#include <new>

// An empty slot is nullptr; both searches below rely on it.
GuiWindow* guiWindows[GUI_WINDOW_SLOTS] = {};
GuiWindow* mainWindow = nullptr;
std::uint32_t* backgroundImage = nullptr;
int frameWidth = 0, frameHeight = 0;
int windowClosing = 0;

namespace {

int freeSlot() {
  for (int i = 0; i < GUI_WINDOW_SLOTS; ++i)
    if (!guiWindows[i]) return i;
  return -1;
}

bool anyWindowLeft() {
  for (GuiWindow* w : guiWindows)
    if (w) return true;
  return false;
}

// The record was built by placement new in an aligned block, so it is destroyed and released in
// two steps; delete would not match that allocation.
void freeRecord(GuiWindow* window) {
  window->~GuiWindow();
  alignedFree(window);
}

std::uint32_t* allocPixels(int width, int height) {
  return static_cast<std::uint32_t*>(
      alignedAlloc(static_cast<std::ptrdiff_t>(width) * height * 4));
}

}  // namespace

GuiWindow* findGuiWindow(WindowHandle handle) {
  // A record still being created has hwnd NO_WINDOW, so without this test a lookup of NO_WINDOW
  // could return it.
  if (handle == NO_WINDOW) return nullptr;
  for (GuiWindow* w : guiWindows)
    if (w && w->hwnd == handle) return w;
  return nullptr;
}

GuiWindow* createGuiWindow(int width, int height, int x, int y) {
  WindowSystem* system = windowSystem();
  int slot = freeSlot();
  if (!system || slot < 0 || width <= 0 || height <= 0) return nullptr;
  void* block = alignedAlloc(sizeof(GuiWindow));
  if (!block) return nullptr;
  GuiWindow* window = new (block) GuiWindow;
  guiWindows[slot] = window;

  // Installed on every creation because destroying the last window removes it; it has to be in
  // place before createWindow.
  system->setWindowProcedure(guiWindowProc);
  int fw = 0, fh = 0;
  // Zero means success. When measuring fails, the frame size known so far stays in use.
  if (system->measureFrame(x, y, width, height, &fw, &fh) == 0) {
    frameWidth = fw;
    frameHeight = fh;
  }
  // The system wants the outer size: a 400 x 300 client with a 16 x 39 frame asks for 416 x 339.
  // Until hwnd is assigned, messages sent during this call find no record and get 0.
  window->hwnd = system->createWindow(0, 0, width + frameWidth, height + frameHeight,
                                      window->className);
  if (window->hwnd == NO_WINDOW) {
    guiWindows[slot] = nullptr;
    freeRecord(window);
    return nullptr;
  }
  centreWindow(window->hwnd);
  window->width = width;
  window->height = height;
  window->outerWidth = width + frameWidth;
  window->outerHeight = height + frameHeight;
  window->dirtyRect = GuiDirtyRect{};

  window->frontBuffer = allocPixels(width, height);
  if (window->frontBuffer && !backgroundImage) {
    // No skin background yet: the window keeps a black one of its own.
    window->background = allocPixels(width, height);
    window->ownsBackground = true;
    if (window->background)
      std::memset(window->background, 0, static_cast<std::size_t>(width) * height * 4);
  } else {
    // Shared, not copied: ownsBackground stays false, so destroying the window leaves the image
    // alone.
    window->background = backgroundImage;
  }
  if (!window->frontBuffer || !window->background) {
    system->destroyWindow(window->hwnd);
    // The system window is already gone and has no timer yet; clearing the handle makes
    // destroyGuiWindow skip both and free only buffers, slot and record.
    window->hwnd = NO_WINDOW;
    destroyGuiWindow(window);
    return nullptr;
  }
  window->stride = width;
  // Reads width x height words, so a shared background image has to hold at least that many.
  std::copy(window->background, window->background + static_cast<std::size_t>(width) * height,
            window->frontBuffer);
  invalidateRect(window, 0, 0, width, height);
  // The tick runs for the window's whole life.
  system->startTimer(window->hwnd, GUI_TIMER_ID, GUI_TIMER_PERIOD_MS);
  return window;
}

void destroyGuiWindow(GuiWindow* window) {
  if (!window) return;
  WindowSystem* system = windowSystem();
  // The slot is emptied first, so messages sent while the system window is being destroyed no
  // longer reach a record whose buffers are freed. PM_DESTROY is then ignored too, which is why
  // the timer is stopped explicitly below.
  for (GuiWindow*& slot : guiWindows)
    if (slot == window) slot = nullptr;
  if (window == mainWindow) mainWindow = nullptr;
  alignedFree(window->frontBuffer);
  if (window->ownsBackground) alignedFree(window->background);
  if (system && window->hwnd != NO_WINDOW) {
    system->stopTimer(window->hwnd, GUI_TIMER_ID);
    system->destroyWindow(window->hwnd);
  }
  // With the last window the kit lets go of the window layer: its procedure
  // and the frame measured there (a layer used later measures its own; a
  // stale frame would size that layer's windows by the wrong one).
  if (!anyWindowLeft()) {
    if (system) system->setWindowProcedure(nullptr);
    frameWidth = frameHeight = 0;
  }
  freeRecord(window);
}

void destroyGuiWindow() { destroyGuiWindow(mainWindow); }

namespace {

// The casts keep the low 16 bits with their sign: 65526 becomes -10, a pointer left of the client
// area.
void takePointer(GuiWindow* window, const PlatformMessage& message) {
  window->pointerX = static_cast<std::int16_t>(message.x);
  window->pointerY = static_cast<std::int16_t>(message.y);
}

// Other keys give 0, which changes nothing when it is or-ed in or masked out.
int modifierBit(int virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT: return STATE_SHIFT;
    case VK_CONTROL: return STATE_CTRL;
    case VK_MENU: return STATE_ALT;
    default: return 0;
  }
}

void onSize(GuiWindow* window, const PlatformMessage& message) {
  // Minimising leaves the outer size at its last real value.
  if (message.state == SIZE_RESTORED || message.state == SIZE_MAXIMISED) {
    window->outerWidth = message.width;
    window->outerHeight = message.height;
  }
  // Once a close has been requested, the view flags stay as they were.
  if (windowClosing) return;
  int& flags = guiViewFlags();
  switch (message.state) {
    // From window mode (1), minimising gives 9 and restoring gives 1 again, while maximising
    // clears both bits. The dual-monitor bit is never touched.
    case SIZE_MAXIMISED: flags &= ~(VIEW_WINDOW_MODE | VIEW_MINIMISED); break;
    case SIZE_RESTORED: flags = (flags | VIEW_WINDOW_MODE) & ~VIEW_MINIMISED; break;
    case SIZE_MINIMISED: flags |= VIEW_MINIMISED; break;
    default: break;
  }
}

}  // namespace

std::intptr_t guiWindowProc(const PlatformMessage& message) {
  GuiWindow* window = findGuiWindow(message.window);
  if (!window) return 0;
  WindowSystem* system = windowSystem();
  // Cleared for every message, so one that sets no code, such as a resize, can't repeat the
  // previous event.
  window->eventCode = EVENT_NONE;
  window->key = -1;
  switch (message.type) {
    case PM_MOUSE_MOVE:
      takePointer(window, message);
      window->eventCode = EVENT_MOUSE_MOVE;
      break;
    case PM_LEFT_DOWN:
    case PM_RIGHT_DOWN:
    case PM_MIDDLE_DOWN: {
      takePointer(window, message);
      // With the pointer captured, the release arrives even when it happens outside the window, so
      // the button bit set here gets cleared.
      system->capturePointer(window->hwnd);
      bool left = message.type == PM_LEFT_DOWN, right = message.type == PM_RIGHT_DOWN;
      window->buttonState |= left ? STATE_LEFT : right ? STATE_RIGHT : STATE_MIDDLE;
      window->eventCode = left ? EVENT_LEFT_PRESS : right ? EVENT_RIGHT_PRESS : EVENT_MIDDLE_PRESS;
      break;
    }
    case PM_LEFT_UP:
    case PM_RIGHT_UP:
    case PM_MIDDLE_UP: {
      takePointer(window, message);
      system->releasePointer();
      bool left = message.type == PM_LEFT_UP, right = message.type == PM_RIGHT_UP;
      window->buttonState &= ~(left ? STATE_LEFT : right ? STATE_RIGHT : STATE_MIDDLE);
      window->eventCode =
          left ? EVENT_LEFT_RELEASE : right ? EVENT_RIGHT_RELEASE : EVENT_MIDDLE_RELEASE;
      break;
    }
    case PM_CLOSE:
      windowClosing = 1;
      window->eventCode = EVENT_CLOSE;
      return 0;  // the program decides whether the window goes
    case PM_KEY_DOWN:
      window->eventCode = EVENT_KEY_DOWN;
      window->key = message.key;
      window->buttonState |= modifierBit(message.key);
      break;
    case PM_KEY_UP:
      window->eventCode = EVENT_KEY_UP;
      window->key = message.key;
      window->buttonState &= ~modifierBit(message.key);
      break;
    // System keys, such as Alt and keys pressed with it, only update the modifier bits and produce
    // no event.
    case PM_SYSKEY_DOWN:
      window->buttonState |= modifierBit(message.key);
      break;
    case PM_SYSKEY_UP:
      window->buttonState &= ~modifierBit(message.key);
      break;
    case PM_TIMER:
      window->eventCode = EVENT_TIMER;
      break;
    case PM_CHAR:
      window->eventCode = EVENT_CHARACTER;
      // Here key holds a character code, not a virtual key; for the wheel it holds the signed
      // delta.
      window->key = message.key;
      break;
    case PM_WHEEL:
      takePointer(window, message);
      window->eventCode = EVENT_WHEEL;
      window->key = message.delta;
      break;
    case PM_SIZE:
      onSize(window, message);
      break;
    // While the border is dragged only the outer size follows; the view flags wait for PM_SIZE.
    case PM_SIZING:
      window->outerWidth = message.width;
      window->outerHeight = message.height;
      break;
    case PM_ACTIVATE:
    case PM_NC_PAINT:
      // 0x4000 (16384) in both directions stands for the whole client area, whatever its size.
      system->invalidate(window->hwnd, {0, 0, DIRTY_EMPTY_LEFT_TOP, DIRTY_EMPTY_LEFT_TOP});
      updateWindowNow(window);
      break;
    case PM_PAINT: {
      // A player thread draws into the front buffer under the lock.
      UiLockGuard lock;
      paintWindow(window);
      window->dirtyRect = GuiDirtyRect{};
      return 0;
    }
    // Reached when the window goes without destroyGuiWindow; the record keeps its slot and buffers
    // until that is called.
    case PM_DESTROY:
      system->stopTimer(window->hwnd, GUI_TIMER_ID);
      return 0;
    default:
      break;
  }
  return 0;
}

void paintWindow(GuiWindow* window) {
  WindowSystem* system = windowSystem();
  if (!system || !window || window->hwnd == NO_WINDOW) return;
  // Only the part reported as invalid is blitted: pixels changed elsewhere in the front buffer
  // stay unseen until they are invalidated.
  WindowRect clip = system->beginPaint(window->hwnd);
  if (clip.empty() || !window->frontBuffer) return;
  system->blit(window->hwnd, window->frontBuffer, window->width, window->height, window->stride,
               clip);
}

void updateWindowNow(GuiWindow* window) {
  WindowSystem* system = windowSystem();
  // While minimised the invalid part simply stays pending for a later paint.
  if (!system || !window || guiWindowMinimised()) return;
  system->updateNow(window->hwnd);
}

void invalidateRect(GuiWindow* window, int x, int y, int width, int height) {
  WindowSystem* system = windowSystem();
  if (!system || !window) return;
  // Overwrites the previous rectangle instead of joining it: after two calls dirtyRect describes
  // the second only. Right and bottom are exclusive, so 10, 20, 30, 40 becomes 10, 20, 40, 60.
  window->dirtyRect = {x, y, x + width, y + height};
  system->invalidate(window->hwnd, {x, y, x + width, y + height});
}

void validateWindowRect(int x, int y, int width, int height) {
  WindowSystem* system = windowSystem();
  if (!system || !mainWindow) return;
  system->validate(mainWindow->hwnd, {x, y, x + width, y + height});
}

void validatePreviewRect() {
  if (!guiHost.previewArea) return;
  int x = 0, y = 0, width = 0, height = 0;
  guiHost.previewArea(&x, &y, &width, &height);
  validateWindowRect(x, y, width, height);
}

// Each half is truncated separately: on a 1200-pixel-high screen a height of 339 gives 600 - 169 =
// 431. A window wider than the screen gets a negative x.
void centreWindow(WindowHandle handle) {
  WindowSystem* system = windowSystem();
  if (!system || handle == NO_WINDOW) return;
  WindowRect rect = system->windowRect(handle);
  int x = system->screenWidth() / 2 - rect.width() / 2;
  int y = system->screenHeight() / 2 - rect.height() / 2;
  system->moveWindow(handle, x, y);
}
