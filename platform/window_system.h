#pragma once
// The window layer: top-level windows whose client area the program paints
// itself, a child window for the OpenGL preview, the message queue with its
// window timers and repaint requests, the pointer, the cursor and the
// clipboard. Two backends share this interface: one over Xlib and a headless
// one with a scripted queue for tests.
//
// The model is a classic message loop: a window has one procedure, messages
// are taken from a queue and dispatched to it. Input and posted messages come
// first; when none is waiting, a pending repaint of an invalid region gives
// a paint message, and after that a due timer gives one timer message (ticks
// missed while the program was busy are not queued up).
#include <cstdint>
#include <string>

using WindowHandle = std::uintptr_t;  // 0 = none
constexpr WindowHandle NO_WINDOW = 0;

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
};

enum PlatformMessageType {
  PM_NONE = 0,
  PM_MOUSE_MOVE,
  PM_LEFT_DOWN,
  PM_LEFT_UP,
  PM_RIGHT_DOWN,
  PM_RIGHT_UP,
  PM_MIDDLE_DOWN,
  PM_MIDDLE_UP,
  PM_WHEEL,        // delta: signed, 120 a notch
  PM_KEY_DOWN,     // key: virtual key
  PM_KEY_UP,
  PM_SYSKEY_DOWN,  // keys pressed with Alt held (and Alt itself)
  PM_SYSKEY_UP,
  PM_CHAR,         // key: one UTF-16 unit
  PM_CLOSE,        // the user asked to close the window
  PM_SIZE,         // state: SIZE_RESTORED / SIZE_MINIMISED / SIZE_MAXIMISED; width, height: outer size
  PM_SIZING,       // width, height: outer size of the rectangle being dragged
  PM_ACTIVATE,
  PM_NC_PAINT,     // the frame needs painting (the client is redrawn with it)
  PM_PAINT,
  PM_TIMER,        // key: timer id
  PM_DESTROY,
  PM_QUIT,
};

enum SizeState { SIZE_RESTORED = 0, SIZE_MINIMISED = 1, SIZE_MAXIMISED = 2 };

// Modifier bits carried with input messages.
enum ModifierBits { MOD_SHIFT = 0x1, MOD_CTRL = 0x2, MOD_ALT = 0x4 };

struct PlatformMessage {
  PlatformMessageType type = PM_NONE;
  WindowHandle window = NO_WINDOW;
  int x = 0, y = 0;          // pointer in client pixels (mouse and wheel messages)
  int key = 0;               // virtual key, UTF-16 unit, timer id
  int delta = 0;             // wheel
  int modifiers = 0;         // ModifierBits held when the message was made
  int state = 0;             // PM_SIZE
  int width = 0, height = 0; // PM_SIZE, PM_SIZING
};

// Virtual-key codes of the keyboard messages.
enum VirtualKey {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
  VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32,
  VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37,
  VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
  VK_0 = 48, VK_9 = 57, VK_A = 65, VK_Z = 90,
  VK_NUMPAD0 = 96, VK_NUMPAD9 = 105, VK_MULTIPLY = 106, VK_ADD = 107,
  VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111,
  VK_F1 = 112, VK_F12 = 123,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF,
};

enum ShowState { SHOW_HIDDEN = 0, SHOW_NORMAL = 1, SHOW_MINIMISED = 2, SHOW_MAXIMISED = 3 };

// The procedure every top-level window of the program hands its messages to.
using WindowProcedure = std::intptr_t (*)(const PlatformMessage& message);

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Screen.
  virtual int screenWidth() = 0;
  virtual int screenHeight() = 0;
  virtual int screenDepth() = 0;  // bits a pixel of the default visual

  // Outer minus client size of a top-level window, measured with a window of
  // the given outer size at (x, y). 0 or -1.
  virtual int measureFrame(int x, int y, int outerWidth, int outerHeight,
                           int* frameWidth, int* frameHeight) = 0;
  // A hidden top-level window of the given outer size at (x, y); NO_WINDOW
  // when the system refuses it.
  virtual WindowHandle createWindow(int x, int y, int outerWidth, int outerHeight,
                                    const char16_t* title) = 0;
  // A child window inside parent that takes no input (its pointer events go to
  // the parent); for OpenGL drawing.
  virtual WindowHandle createChildWindow(WindowHandle parent, int x, int y, int width,
                                         int height) = 0;
  virtual void destroyWindow(WindowHandle window) = 0;
  virtual void showWindow(WindowHandle window, ShowState state) = 0;
  virtual void moveWindow(WindowHandle window, int x, int y) = 0;
  virtual void resizeWindow(WindowHandle window, int outerWidth, int outerHeight) = 0;
  virtual void setWindowTitle(WindowHandle window, const char16_t* title) = 0;
  // Outer rectangle in screen pixels.
  virtual WindowRect windowRect(WindowHandle window) = 0;
  // Screen position of the client area's top-left corner.
  virtual void clientOrigin(WindowHandle window, int* x, int* y) = 0;
  // The system's own id of the window (an X window id), for OpenGL set-up.
  virtual unsigned long nativeWindow(WindowHandle window) = 0;

  // Messages. The procedure is called by dispatchMessage and by updateNow.
  virtual void setWindowProcedure(WindowProcedure procedure) = 0;
  // Takes the next message of any window into out; true when there was one.
  // With wait, blocks until there is one.
  virtual bool takeMessage(PlatformMessage* out, bool wait) = 0;
  virtual std::intptr_t dispatchMessage(const PlatformMessage& message) = 0;
  virtual void postQuit() = 0;
  // Starts (or restarts) a repeating timer; each due tick gives one PM_TIMER.
  virtual void startTimer(WindowHandle window, int id, int periodMs) = 0;
  virtual void stopTimer(WindowHandle window, int id) = 0;

  // Repaint. The invalid region is kept as one bounding rectangle.
  virtual void invalidate(WindowHandle window, const WindowRect& rect) = 0;
  virtual void validate(WindowHandle window, const WindowRect& rect) = 0;
  // Sends a paint message to the procedure at once when part is invalid.
  virtual void updateNow(WindowHandle window) = 0;
  // Used by the paint handler: the region to draw (then valid again).
  virtual WindowRect beginPaint(WindowHandle window) = 0;
  // Copies the clip part of a 32-bit 0x00RRGGBB image (rows top-down, stride
  // in pixels) to the window at (0, 0).
  virtual void blit(WindowHandle window, const std::uint32_t* pixels, int width, int height,
                    int stride, const WindowRect& clip) = 0;

  // Pointer and cursor. Positions are screen pixels.
  virtual void capturePointer(WindowHandle window) = 0;
  virtual void releasePointer() = 0;
  virtual void cursorPosition(int* x, int* y) = 0;
  // The move may come back as a PM_MOUSE_MOVE at the new position, as any
  // pointer motion does: the headless backend always reports it, the Xlib one
  // drops the events its own warps make. Code that measures motion from where
  // it put the pointer takes a move that finds the pointer there as none.
  virtual void setCursorPosition(int x, int y) = 0;
  // Moves the show count by one (+1 show, -1 hide) and returns the new count;
  // the cursor is visible while the count is 0 or more.
  virtual int showCursor(bool show) = 0;

  // Clipboard as UTF-16 text. 0 or -1 (nothing there, or no text).
  virtual int setClipboardText(const char16_t* text, std::size_t length) = 0;
  virtual int clipboardText(std::u16string* out) = 0;

  // How the desktop knows a top-level window: its instance and class names,
  // its icon (ARGB words 0xAARRGGBB, rows top-down) and the smallest client
  // size the user may drag it to. Backends without a desktop ignore them.
  virtual void setWindowClass(WindowHandle window, const char* instanceName, const char* className) {}
  virtual void setWindowIcon(WindowHandle window, const std::uint32_t* argb, int width, int height) {}
  virtual void setMinimumClientSize(WindowHandle window, int width, int height) {}
  // A client size the user cannot change: the smallest and the largest size
  // are both this one.
  virtual void setFixedClientSize(WindowHandle window, int width, int height) {}
};

// The backend the program uses; none until one is installed.
WindowSystem* windowSystem();
void setWindowSystem(WindowSystem* system);

// Connects to the X display (calling XInitThreads first) and returns the Xlib
// backend, or nullptr when no display can be opened. The same object on every
// call while the connection lives.
WindowSystem* openX11WindowSystem();
// Closes the connection made by openX11WindowSystem.
void closeX11WindowSystem();
