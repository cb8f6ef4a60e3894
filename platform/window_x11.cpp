// The window layer over Xlib. Contents:
//   connection and error handling
//   key translation (keysyms to virtual keys and characters)
//   the input method (dead keys, Compose, input servers)
//   windows
//   events into messages
//   front-buffer blit (MIT-SHM when the server offers it)
//   pointer, cursor and clipboard
#include "platform/clock.h"
#include "platform/utf16.h"
#include "platform/window_queue.h"
#include "platform/window_system.h"
#include "platform/window_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Running total of X errors, raised by the handler below. ensureImage compares it before and after
// a request to learn whether that request failed, so it must not be reset in between.
int errorCount = 0;
int lastErrorCode = 0;

// Replaces Xlib's default error handler, which ends the process. X errors arrive asynchronously,
// so a caller that needs to know whether a request failed has to call XSync first and then look at
// the count. Xlib ignores the return value.
int countXError(Display* display, XErrorEvent* error) {
  ++errorCount;
  lastErrorCode = error->error_code;
  char text[128] = {};
  XGetErrorText(display, error->error_code, text, sizeof text - 1);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
  return 0;
}

// --- key translation ------------------------------------------------------

struct KeyMapping {
  KeySym keysym;
  int virtualKey;
};

// Keys that lie outside the contiguous ranges virtualKeyOf handles by arithmetic. Several keysyms
// may share one virtual key: left and right modifiers merge, the keypad's navigation keys act as
// the ordinary ones, and plus and equal both give VK_OEM_PLUS.
const KeyMapping keyMappings[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},   {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},      {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},         {XK_Alt_R, VK_MENU},        {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},  {XK_Escape, VK_ESCAPE},     {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},        {XK_Next, VK_NEXT},         {XK_End, VK_END},
    {XK_Home, VK_HOME},          {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},        {XK_Down, VK_DOWN},         {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},      {XK_KP_Prior, VK_PRIOR},    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},         {XK_KP_Home, VK_HOME},      {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},           {XK_KP_Right, VK_RIGHT},    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT},   {XK_KP_Delete, VK_DELETE},  {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},         {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},   {XK_semicolon, VK_OEM_1},   {XK_plus, VK_OEM_PLUS},
    {XK_equal, VK_OEM_PLUS},     {XK_comma, VK_OEM_COMMA},   {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},  {XK_slash, VK_OEM_2},
};

// Letters give the same code with and without Shift: XK_c and XK_C both become 65 + 2 = 67. The
// runs of keysyms are contiguous, so an offset is enough: XK_KP_7 gives 96 + 7 = 103 and XK_F5
// gives 112 + 4 = 116. Everything else is searched for in the table.
int virtualKeyOf(KeySym keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return VK_A + static_cast<int>(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return VK_A + static_cast<int>(keysym - XK_A);
  if (keysym >= XK_0 && keysym <= XK_9) return VK_0 + static_cast<int>(keysym - XK_0);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(keysym - XK_KP_0);
  if (keysym >= XK_F1 && keysym <= XK_F12) return VK_F1 + static_cast<int>(keysym - XK_F1);
  for (const KeyMapping& m : keyMappings)
    if (m.keysym == keysym) return m.virtualKey;
  // 0 tells translate to post no key message; the key may still type a character.
  return 0;
}

// The character a key types, as a code point; 0 for none. Ctrl with a letter
// gives the control character (Ctrl+C is 3), as the program's editor expects.
std::uint32_t characterOf(KeySym keysym, unsigned state) {
  std::uint32_t cp = 0;
  // These keys return before the Ctrl test further down, so they give the same control character
  // whether or not Ctrl is held.
  switch (keysym) {
    case XK_BackSpace: return 8;
    case XK_Tab: case XK_ISO_Left_Tab: return 9;
    case XK_Return: case XK_KP_Enter: return 13;
    case XK_Escape: return 27;
    default: break;
  }
  // Latin-1 keysyms equal their code points. Other Unicode characters have keysyms of the form
  // 0x01000000 plus the code point, so 0x010020AC gives 0x20AC, the euro sign. The keypad has
  // keysyms of its own and needs the offset from XK_KP_0.
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) cp = '0' + static_cast<std::uint32_t>(keysym - XK_KP_0);
  else if (keysym == XK_KP_Decimal) cp = '.';
  else if (keysym >= 0x20 && keysym <= 0xFF) cp = static_cast<std::uint32_t>(keysym);
  else if ((keysym & 0xFF000000u) == 0x01000000u) cp = static_cast<std::uint32_t>(keysym & 0xFFFFFF);
  if (cp && (state & ControlMask)) {
    // The low five bits give the control code for either case: 'c' is 0x63 and 'C' is 0x43, and
    // both give 3. Ctrl with any other character types nothing.
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')) return cp & 0x1F;
    return 0;
  }
  return cp;
}

// The keysym of a key event and, for a press looked up through an input
// context, the text it types (UTF-8): dead keys, Compose sequences and input
// servers give text there, and keysyms beyond Latin-1 come as their
// characters. The plain lookup gives the keysym alone.
struct KeyLookup {
  KeySym keysym = NoSymbol;
  std::string text;
};

// Chooses between the two lookups. Xutf8LookupString is defined for key presses alone, so releases
// take the plain path even when the window has a context. There text stays empty and the keysym is
// all the caller gets.
KeyLookup lookUpKey(XKeyEvent& key, XIC context) {
  KeyLookup out;
  if (!context || key.type != KeyPress) {
    char ignored[8];
    XLookupString(&key, ignored, sizeof ignored, &out.keysym, nullptr);
    return out;
  }
  char small[64];
  Status status = 0;
  // The status says which of the two results is valid, the text, the keysym, both or neither.
  // Neither may be used without looking at it.
  int n = Xutf8LookupString(context, &key, small, sizeof small, &out.keysym, &status);
  // On overflow the return value is the size needed and nothing has been written, so the same
  // event is looked up again with a buffer of that size. The second call sets status anew, and the
  // keysym test below relies on that.
  if (status == XBufferOverflow) {  // a long commit from an input server
    std::string big(static_cast<std::size_t>(n), '\0');
    n = Xutf8LookupString(context, &key, big.data(), n, &out.keysym, &status);
    if (status == XLookupChars || status == XLookupBoth) out.text.assign(big.data(), static_cast<std::size_t>(n));
  } else if (status == XLookupChars || status == XLookupBoth) {
    out.text.assign(small, static_cast<std::size_t>(n));
  }
  // With text alone, as after a commit from an input server, the keysym is not set. Clearing it
  // makes virtualKeyOf give 0 and sends typedUnits to the text.
  if (status != XLookupKeySym && status != XLookupBoth) out.keysym = NoSymbol;
  return out;
}

// The UTF-16 units a key press types. The keysym's own character comes first
// (so Ctrl with a letter keeps giving its control character); otherwise the
// looked-up text, without control characters and never with Ctrl held.
std::u16string typedUnits(const KeyLookup& key, unsigned state) {
  std::u16string units;
  if (std::uint32_t cp = characterOf(key.keysym, state)) {
    // Code points above 0xFFFF need a surrogate pair. For U+1F600 the remainder is 0xF600: its
    // upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (cp >> 10));
      units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      units += static_cast<char16_t>(cp);
    }
    return units;
  }
  // characterOf gives 0 for Ctrl with a non-letter; without this return the looked-up text would
  // be typed for such a shortcut after all.
  if (state & ControlMask) return units;
  for (char16_t unit : utf8ToUtf16(key.text))
    if (unit >= 0x20 && unit != 0x7F) units += unit;
  return units;
}

// --- the backend ------------------------------------------------------------

constexpr long TOP_LEVEL_EVENTS = ExposureMask | KeyPressMask | KeyReleaseMask |
                                  ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                  StructureNotifyMask | FocusChangeMask | PropertyChangeMask;

// Turns X events into messages in queue_ and carries out window requests through Xlib. takeMessage
// pumps the events, translate posts what they mean, and dispatchMessage hands a message to the
// program's procedure through the queue. Window handles are the X window ids themselves, and
// windows_ holds what is remembered about each. open must have succeeded before other members are
// used, since most of them pass display_ straight to Xlib.
class X11WindowSystem : public WindowSystem {
 public:
  bool open();
  void close();
  Display* display() const { return display_; }
  bool sharedMemory() const { return shmAvailable_; }
  bool inputMethod() const { return inputMethod_ != nullptr; }

  int screenWidth() override { return DisplayWidth(display_, screen_); }
  int screenHeight() override { return DisplayHeight(display_, screen_); }
  int screenDepth() override { return DefaultDepth(display_, screen_); }
  int measureFrame(int, int, int, int, int* frameW, int* frameH) override {
    // The window manager's decorations lie outside our window and are not
    // ours to size; the client area is the whole window.
    *frameW = 0;
    *frameH = 0;
    return 0;
  }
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
  std::intptr_t dispatchMessage(const PlatformMessage& message) override {
    // The quit message belongs to no window; it is meant for the loop that takes it and is not
    // given to the procedure.
    if (message.type == PM_QUIT) return 0;
    return queue_.dispatch(message);
  }
  void postQuit() override {
    PlatformMessage m;
    m.type = PM_QUIT;
    queue_.post(m);
  }
  void startTimer(WindowHandle window, int id, int periodMs) override {
    // Timers are started on the same clock that takeMessage passes to the queue. Mixing in another
    // clock would make due times meaningless.
    queue_.startTimer(window, id, periodMs, platformMilliseconds());
  }
  void stopTimer(WindowHandle window, int id) override { queue_.stopTimer(window, id); }
  void invalidate(WindowHandle window, const WindowRect& rect) override;
  void validate(WindowHandle window, const WindowRect& rect) override { queue_.validate(window, rect); }
  void updateNow(WindowHandle window) override;
  // Takes the region out of the queue, so a paint handler should call it once and keep the result.
  WindowRect beginPaint(WindowHandle window) override { return queue_.takeInvalid(window); }
  void blit(WindowHandle window, const std::uint32_t* pixels, int width, int height, int stride,
            const WindowRect& clip) override;
  void capturePointer(WindowHandle window) override;
  void releasePointer() override;
  void cursorPosition(int* x, int* y) override;
  void setCursorPosition(int x, int y) override;
  int showCursor(bool show) override;
  int setClipboardText(const char16_t* text, std::size_t length) override;
  int clipboardText(std::u16string* out) override;
  void setWindowClass(WindowHandle window, const char* instanceName, const char* className) override;
  void setWindowIcon(WindowHandle window, const std::uint32_t* argb, int width, int height) override;
  void setMinimumClientSize(WindowHandle window, int width, int height) override;
  void setFixedClientSize(WindowHandle window, int width, int height) override;

 private:
  // What is remembered of one X window. The image and its segment are made by the first blit and
  // replaced when the image size changes; freeImage must run before an entry is erased, as there
  // is no destructor to do it.
  struct Win {
    // 0 for a top-level window. Events, cursor changes and the clean-up in destroyWindow all tell
    // child windows apart by this field.
    Window parent = 0;
    int width = 0, height = 0;  // last known client size
    // Separates an unmap made by showWindow from one made by the window manager; translate reports
    // only the latter as minimising. It starts true because a new window is not mapped yet.
    bool hiddenByUs = true;
    bool minimised = false;
    GC gc = nullptr;
    XImage* image = nullptr;
    // Meaningful only while imageInShm is true. XShmCreateImage keeps a pointer to this structure,
    // so it has to stay at the same address as long as the image lives; a map entry does not move.
    XShmSegmentInfo shm{};
    bool imageInShm = false;
    XIC inputContext = nullptr;  // top-level windows, while an input method is open
  };
  void pumpEvents();
  void translate(XEvent& event);
  void postMessage(PlatformMessageType type, Window window, int x = 0, int y = 0);
  void answerSelectionRequest(const XSelectionRequestEvent& request);
  void checkMaximised(Window window);
  void setSizeLimits(WindowHandle window, int width, int height, bool fixed);
  void postSize(Window window, int state, int width, int height);
  bool ensureImage(Win& win, int width, int height);
  void freeImage(Win& win);
  void applyCursorToWindow(Window window);
  void openInputMethod();
  void attachInputContext(Window window, Win& win);
  static void inputMethodGone(XIM method, XPointer self, XPointer);
  // Returns nullptr for NO_WINDOW, for a destroyed window and for an id that is not ours. The
  // pointer stays good until that entry is erased, because inserting into a std::map moves no
  // other entry.
  Win* find(WindowHandle handle) {
    auto it = windows_.find(static_cast<Window>(handle));
    return it == windows_.end() ? nullptr : &it->second;
  }

  Display* display_ = nullptr;
  // Written by an invalidation, so that a wait for the next message wakes
  // up and paints (another thread may have drawn).
  int wakeFd_ = -1;
  int screen_ = 0;
  Window root_ = 0;
  Window helper_ = 0;  // owns the clipboard and receives selection replies
  bool shmAvailable_ = false;
  bool fixesAvailable_ = false;
  XIM inputMethod_ = nullptr;  // none: keys go through the plain lookup
  // The state last applied to the windows, not the show count itself, which queue_ keeps.
  bool cursorHidden_ = false;
  Atom wmProtocols_ = 0, wmDelete_ = 0, clipboard_ = 0, utf8String_ = 0, targets_ = 0,
       transfer_ = 0, netWmName_ = 0, netWmState_ = 0, maxHorz_ = 0, maxVert_ = 0;
  // The preview threads blit and invalidate while the main thread creates,
  // destroys and paints windows.
  std::recursive_mutex windowsMutex_;
  std::map<Window, Win> windows_;
  WindowQueue queue_;
  std::u16string clipboardOwned_;
  // Cleared by a SelectionClear event once another client takes the clipboard. clipboardText also
  // asks the server, since that event may still be on its way.
  bool ownsClipboard_ = false;
  unsigned heldButtons_ = 0;
  // Warps whose motion event has not come back yet, oldest first. A warp to
  // where the pointer already is may make none; the bound retires those.
  struct Warp {
    // Number of the warp request in the connection's request sequence; an event's serial can be
    // compared with it.
    unsigned long serial;
    int x, y;
  };
  static constexpr std::size_t MAX_PENDING_WARPS = 8;
  std::deque<Warp> pendingWarps_;
  bool isOwnWarp(const XMotionEvent& motion);
};

// Returns false only when the display cannot be opened. Shared memory, XFixes and the input method
// are optional: each has a flag or pointer that later code tests, and the backend works without
// them.
bool X11WindowSystem::open() {
  XInitThreads();  // before any other Xlib call of the process
  display_ = XOpenDisplay(nullptr);
  if (!display_) return false;
  XSetErrorHandler(countXError);
  // Non-blocking, so neither reading an empty counter nor writing to it can stall a thread. If it
  // cannot be made the value is -1, and both takeMessage and invalidate check for that.
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  screen_ = DefaultScreen(display_);
  root_ = RootWindow(display_, screen_);
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display_, True, &detectable);  // repeats give key downs only
  wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  wmDelete_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
  utf8String_ = XInternAtom(display_, "UTF8_STRING", False);
  targets_ = XInternAtom(display_, "TARGETS", False);
  // Names the property on helper_ into which another client writes the clipboard text that
  // clipboardText asked for.
  transfer_ = XInternAtom(display_, "MAREVIA_SELECTION", False);
  netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
  netWmState_ = XInternAtom(display_, "_NET_WM_STATE", False);
  maxHorz_ = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  maxVert_ = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  int major = 0, minor = 0;
  Bool pixmaps = False;
  Visual* visual = DefaultVisual(display_, screen_);
  // The image code splits pixels by red, green and blue masks, which a TrueColor visual has; with
  // another class of visual the shared-memory path is not taken.
  shmAvailable_ = XShmQueryVersion(display_, &major, &minor, &pixmaps) && visual->c_class == TrueColor;
  int eventBase = 0, errorBase = 0;
  fixesAvailable_ = XFixesQueryExtension(display_, &eventBase, &errorBase);
  if (fixesAvailable_) {
    int fixesMajor = 4, fixesMinor = 0;
    // A client has to announce its XFixes version before using the extension's requests. Hiding
    // the cursor belongs to version 4, hence that number.
    XFixesQueryVersion(display_, &fixesMajor, &fixesMinor);
  }
  // This window is never mapped. It exists so that the clipboard has an owner that outlives any of
  // the program's windows.
  helper_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, helper_, PropertyChangeMask);
  openInputMethod();
  return true;
}

// --- the input method ----------------------------------------------------------

// Xlib picks the method from the character type of the locale and from
// XMODIFIERS. A program that never set its locale has the "C" one, with
// which dead keys and Compose know little: the user's is taken then. Only a
// method that needs no drawing from us will do (it shows what it shows
// itself); without one, keys go through the plain lookup.
void X11WindowSystem::openInputMethod() {
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  // Only the character type is changed; number formats and the other locale categories stay as
  // they were. A program that has chosen another locale keeps its choice.
  if (!ctype || std::strcmp(ctype, "C") == 0) std::setlocale(LC_CTYPE, "");
  if (!XSupportsLocale() || !XSetLocaleModifiers("")) return;
  inputMethod_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  if (!inputMethod_) return;
  XIMStyles* styles = nullptr;
  bool plain = false;
  // XGetIMValues returns null on success, otherwise the name of the argument that failed. The list
  // of styles belongs to the caller and has to be freed.
  if (!XGetIMValues(inputMethod_, XNQueryInputStyle, &styles, nullptr) && styles) {
    for (unsigned i = 0; i < styles->count_styles; ++i)
      plain |= styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing);
    XFree(styles);
  }
  if (!plain) {
    XCloseIM(inputMethod_);
    inputMethod_ = nullptr;
    return;
  }
  // Without this callback inputMethod_ and the windows' contexts would be left dangling when the
  // server quits, and the next key press would use them.
  XIMCallback gone{reinterpret_cast<XPointer>(this), inputMethodGone};
  XSetIMValues(inputMethod_, XNDestroyCallback, &gone, nullptr);
}

// An input server that quits takes its contexts with it.
void X11WindowSystem::inputMethodGone(XIM, XPointer self, XPointer) {
  auto* system = reinterpret_cast<X11WindowSystem*>(self);
  std::lock_guard<std::recursive_mutex> lock(system->windowsMutex_);
  system->inputMethod_ = nullptr;
  for (auto& entry : system->windows_) entry.second.inputContext = nullptr;
}

// The window's own context, and the events the method needs of it.
void X11WindowSystem::attachInputContext(Window window, Win& win) {
  if (!inputMethod_) return;
  win.inputContext = XCreateIC(inputMethod_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                               XNClientWindow, window, XNFocusWindow, window, nullptr);
  // Failure is not an error for the window: a null context makes lookUpKey use XLookupString.
  if (!win.inputContext) return;
  unsigned long filtered = 0;
  XGetICValues(win.inputContext, XNFilterEvents, &filtered, nullptr);
  // XSelectInput replaces the whole mask. The usual events have to be named again, or the window
  // would receive nothing but what the input method asked for.
  XSelectInput(display_, window, TOP_LEVEL_EVENTS | static_cast<long>(filtered));
}

// Order matters: destroying the windows first releases their input contexts before the method is
// closed, and everything that needs the connection goes before XCloseDisplay. A second call finds
// display_ null and does nothing.
void X11WindowSystem::close() {
  if (!display_) return;
  while (!windows_.empty()) destroyWindow(windows_.begin()->first);
  if (XIM method = inputMethod_) {
    inputMethod_ = nullptr;
    XCloseIM(method);
  }
  if (helper_) XDestroyWindow(display_, helper_);
  XCloseDisplay(display_);
  display_ = nullptr;
  if (wakeFd_ >= 0) ::close(wakeFd_);
  wakeFd_ = -1;
}

// --- windows ------------------------------------------------------------------

WindowHandle X11WindowSystem::createWindow(int x, int y, int outerWidth, int outerHeight,
                                           const char16_t* title) {
  std::lock_guard<std::recursive_mutex> lock(windowsMutex_);
  // X refuses a window with a zero width or height, and a negative size would turn into a huge one
  // in the unsigned casts.
  if (outerWidth <= 0 || outerHeight <= 0) return NO_WINDOW;
  XSetWindowAttributes attributes{};
  // With no background the server does not clear exposed areas, which avoids a flash before the
  // paint message is handled.
  attributes.background_pixmap = None;  // the program paints every pixel
  attributes.event_mask = TOP_LEVEL_EVENTS;
  Window window = XCreateWindow(display_, root_, x, y, static_cast<unsigned>(outerWidth),
                                static_cast<unsigned>(outerHeight), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  if (!window) return NO_WINDOW;
  // Taking part in this protocol makes the close button send a ClientMessage, which translate
  // turns into PM_CLOSE. Without it the window manager would typically cut the connection instead.
  XSetWMProtocols(display_, window, &wmDelete_, 1);
  XSizeHints hints{};
  hints.flags = PPosition;
  hints.x = x;
  hints.y = y;
  XSetWMNormalHints(display_, window, &hints);
  // The entry has to exist before the title is set, because setWindowTitle ignores windows that
  // find does not know.
  Win& win = windows_[window];
  win.width = outerWidth;
  win.height = outerHeight;
  win.gc = XCreateGC(display_, window, 0, nullptr);
  attachInputContext(window, win);
  setWindowTitle(window, title);
  // Hiding is applied window by window, so a window made while the cursor is hidden has to be
  // brought into the same state.
  if (cursorHidden_) applyCursorToWindow(window);
  XSync(display_, False);
  return window;
}

WindowHandle X11WindowSystem::createChildWindow(WindowHandle parent, int x, int y, int width,
                                                int height) {
  std::lock_guard<std::recursive_mutex> lock(windowsMutex_);
  if (!find(parent) || width <= 0 || height <= 0) return NO_WINDOW;
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  // The entry gets no input context and no graphics context; the window is there for OpenGL to
  // draw in. It is mapped at once and becomes visible together with its parent.
  attributes.event_mask = 0;  // pointer events pass through to the parent
  Window window = XCreateWindow(display_, static_cast<Window>(parent), x, y,
                                static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                CopyFromParent, InputOutput, CopyFromParent,
                                CWBackPixmap | CWEventMask, &attributes);
  if (!window) return NO_WINDOW;
  Win& win = windows_[window];
  win.parent = static_cast<Window>(parent);
  win.width = width;
  win.height = height;
  XMapWindow(display_, window);
  XSync(display_, False);  // the OpenGL side uses the window on a connection of its own
  return window;
}

// Releases a window with its children. An unknown handle is ignored, so destroying twice does no
// harm. The lock keeps a blit on another thread from using the image while it is being freed.
void X11WindowSystem::destroyWindow(WindowHandle handle) {
  std::lock_guard<std::recursive_mutex> lock(windowsMutex_);
  Win* win = find(handle);
  if (!win) return;
  Window window = static_cast<Window>(handle);
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (it->second.parent == window) {
      freeImage(it->second);
      // Messages and timers of a window must leave the queue with it, or the procedure could be
      // called for a handle that no longer exists.
      queue_.forgetWindow(it->first);
      it = windows_.erase(it);  // destroyed with its parent below
    } else {
      ++it;
    }
  }
  win = find(handle);
  freeImage(*win);
  // The context names this window as its client and focus window, so it goes before the window
  // does.
  if (win->inputContext) XDestroyIC(win->inputContext);
  if (win->gc) XFreeGC(display_, win->gc);
  XDestroyWindow(display_, window);
  queue_.forgetWindow(handle);
  windows_.erase(window);
  XFlush(display_);
}

// Sends the request and returns; the resulting PM_SIZE comes later, when the window manager's
// events are translated. hiddenByUs is set before the request so that the UnmapNotify is judged
// correctly.
void X11WindowSystem::showWindow(WindowHandle handle, ShowState state) {
  Win* win = find(handle);
  if (!win) return;
  Window window = static_cast<Window>(handle);
  switch (state) {
    case SHOW_HIDDEN:
      win->hiddenByUs = true;
      XUnmapWindow(display_, window);
      break;
    case SHOW_MINIMISED:
      win->hiddenByUs = false;
      XIconifyWindow(display_, window, screen_);
      break;
    case SHOW_NORMAL:
    case SHOW_MAXIMISED: {
      win->hiddenByUs = false;
      XMapRaised(display_, window);
      XEvent event{};
      // The maximised state belongs to the window manager. A client asks for a change by sending
      // this message to the root window with the two substructure masks, and one message may carry
      // two states. SHOW_NORMAL sends the removal of both, so it also undoes an earlier maximise.
      event.xclient.type = ClientMessage;
      event.xclient.window = window;
      event.xclient.message_type = netWmState_;
      event.xclient.format = 32;
      event.xclient.data.l[0] = state == SHOW_MAXIMISED ? 1 : 0;  // add or remove
      event.xclient.data.l[1] = static_cast<long>(maxHorz_);
      event.xclient.data.l[2] = static_cast<long>(maxVert_);
      XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
      break;
    }
  }
  XFlush(display_);
}

void X11WindowSystem::moveWindow(WindowHandle handle, int x, int y) {
  if (!find(handle)) return;
  XMoveWindow(display_, static_cast<Window>(handle), x, y);
  XFlush(display_);
}

// The stored size is not touched here. The window manager may grant another one, and the
// ConfigureNotify that follows both updates it and posts PM_SIZE.
void X11WindowSystem::resizeWindow(WindowHandle handle, int outerWidth, int outerHeight) {
  if (!find(handle) || outerWidth <= 0 || outerHeight <= 0) return;
  XResizeWindow(display_, static_cast<Window>(handle), static_cast<unsigned>(outerWidth),
                static_cast<unsigned>(outerHeight));
  XFlush(display_);
}

void X11WindowSystem::setWindowTitle(WindowHandle handle, const char16_t* title) {
  if (!find(handle)) return;
  // A null title counts as an empty one. The text is stored twice: as UTF-8 under _NET_WM_NAME,
  // and through XStoreName for window managers that read only the older name property.
  std::string utf8 = utf16ToUtf8(title ? title : u"");
  Window window = static_cast<Window>(handle);
  XChangeProperty(display_, window, netWmName_, utf8String_, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  XStoreName(display_, window, utf8.c_str());
}

// Outer and client rectangle are the same here, in line with the zero frame of measureFrame. The
// position is asked of the server, while the size is the last one a ConfigureNotify reported. An
// unknown window gives an empty rectangle.
WindowRect X11WindowSystem::windowRect(WindowHandle handle) {
  Win* win = find(handle);
  if (!win) return {};
  int x = 0, y = 0;
  clientOrigin(handle, &x, &y);
  return {x, y, x + win->width, y + win->height};
}

void X11WindowSystem::clientOrigin(WindowHandle handle, int* x, int* y) {
  *x = *y = 0;
  if (!find(handle)) return;
  Window child = 0;
  // The coordinates are translated by the server because a window manager may put the window
  // inside a frame of its own, which makes its position relative to that frame.
  XTranslateCoordinates(display_, static_cast<Window>(handle), root_, 0, 0, x, y, &child);
}

// --- what the desktop knows of a window ----------------------------------------

void X11WindowSystem::setWindowClass(WindowHandle handle, const char* instanceName, const char* className) {
  if (!find(handle) || !instanceName || !className) return;
  XClassHint hint{};
  // The structure has non-const members, but XSetClassHint only reads the names.
  hint.res_name = const_cast<char*>(instanceName);
  hint.res_class = const_cast<char*>(className);
  XSetClassHint(display_, static_cast<Window>(handle), &hint);
  XFlush(display_);
}

void X11WindowSystem::setWindowIcon(WindowHandle handle, const std::uint32_t* argb, int width, int height) {
  if (!find(handle) || !argb || width <= 0 || height <= 0) return;
  // _NET_WM_ICON: width, height, then the pixels, each a 32-bit item that
  // Xlib passes as a long.
  std::vector<unsigned long> data;
  // A 48 by 48 icon makes 2 + 2304 = 2306 items. The count passed to XChangeProperty is in items,
  // not bytes.
  data.reserve(2 + std::size_t(width) * height);
  data.push_back(static_cast<unsigned long>(width));
  data.push_back(static_cast<unsigned long>(height));
  for (std::size_t i = 0; i < std::size_t(width) * height; ++i) data.push_back(argb[i]);
  const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  XChangeProperty(display_, static_cast<Window>(handle), icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(display_);
}

void X11WindowSystem::setMinimumClientSize(WindowHandle handle, int width, int height) {
  setSizeLimits(handle, width, height, false);
}

void X11WindowSystem::setFixedClientSize(WindowHandle handle, int width, int height) {
  setSizeLimits(handle, width, height, true);
}

// Adds the limits to the normal hints the window has (its position stays).
void X11WindowSystem::setSizeLimits(WindowHandle handle, int width, int height, bool fixed) {
  if (!find(handle) || width <= 0 || height <= 0) return;
  XSizeHints hints{};
  long supplied = 0;
  // Setting the hints replaces all of them, so the present ones are read first. If the window has
  // none, the zeroed structure is the starting point.
  XGetWMNormalHints(display_, static_cast<Window>(handle), &hints, &supplied);
  hints.flags |= PMinSize;
  hints.min_width = width;
  hints.min_height = height;
  // Equal minimum and maximum sizes are how a window manager is told that a window cannot be
  // resized.
  if (fixed) {
    hints.flags |= PMaxSize | PBaseSize;
    hints.max_width = hints.base_width = width;
    hints.max_height = hints.base_height = height;
  }
  XSetWMNormalHints(display_, static_cast<Window>(handle), &hints);
  XFlush(display_);
}

// --- events -------------------------------------------------------------------

void X11WindowSystem::postMessage(PlatformMessageType type, Window window, int x, int y) {
  PlatformMessage m;
  m.type = type;
  m.window = window;
  m.x = x;
  m.y = y;
  queue_.post(m);
}

// Reads the window manager's state list and posts the matching PM_SIZE with the last known client
// size. Maximised means both directions: a window stretched only vertically is reported as
// SIZE_RESTORED. If the read gives no data, nothing is posted.
void X11WindowSystem::checkMaximised(Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length of 64 counts 32-bit units, so up to 64 atoms are read. Xlib hands 32-bit items back
  // as longs, which is why the data can be read as an array of Atom.
  if (XGetWindowProperty(display_, window, netWmState_, 0, 64, False, XA_ATOM, &type, &format,
                         &count, &after, &data) != Success || !data)
    return;
  bool horz = false, vert = false;
  const Atom* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    horz |= atoms[i] == maxHorz_;
    vert |= atoms[i] == maxVert_;
  }
  XFree(data);
  Win& win = windows_[window];
  postSize(window, horz && vert ? SIZE_MAXIMISED : SIZE_RESTORED, win.width, win.height);
}

void X11WindowSystem::postSize(Window window, int state, int width, int height) {
  PlatformMessage m;
  m.type = PM_SIZE;
  m.window = window;
  m.state = state;
  m.width = width;
  m.height = height;
  queue_.post(m);
}

// Turns one event into zero or more messages. It is called by pumpEvents with windowsMutex_ held,
// and only posts: the program's procedure does not run from here.
void X11WindowSystem::translate(XEvent& event) {
  Window window = event.xany.window;
  // Selection events are addressed to helper_, which is not in windows_, and a MappingNotify
  // concerns no particular window. They have to be handled before the lookup below, which would
  // drop them.
  if (event.type == SelectionRequest) {
    answerSelectionRequest(event.xselectionrequest);
    return;
  }
  if (event.type == SelectionClear) {
    if (event.xselectionclear.selection == clipboard_) ownsClipboard_ = false;
    return;
  }
  if (event.type == MappingNotify) {  // a new keyboard layout: look keys up in it
    XRefreshKeyboardMapping(&event.xmapping);
    return;
  }
  Win* win = find(window);
  // Events of windows already destroyed may still be in the connection's queue; they end here, as
  // do those of child windows.
  if (!win || win->parent) return;
  switch (event.type) {
    case MotionNotify:
      if (!isOwnWarp(event.xmotion))
        postMessage(PM_MOUSE_MOVE, window, event.xmotion.x, event.xmotion.y);
      break;
    case ButtonPress:
    case ButtonRelease: {
      bool press = event.type == ButtonPress;
      unsigned button = event.xbutton.button;
      int x = event.xbutton.x, y = event.xbutton.y;
      // X reports the wheel as button 4 for up and button 5 for down, with a press and a release
      // for each notch. Counting the release too would double the scrolling.
      if (button == 4 || button == 5) {  // one wheel notch a press
        if (!press) break;
        PlatformMessage m;
        m.type = PM_WHEEL;
        m.window = window;
        m.x = x;
        m.y = y;
        m.delta = button == 4 ? 120 : -120;
        queue_.post(m);
        break;
      }
      static const PlatformMessageType downs[] = {PM_LEFT_DOWN, PM_MIDDLE_DOWN, PM_RIGHT_DOWN};
      static const PlatformMessageType ups[] = {PM_LEFT_UP, PM_MIDDLE_UP, PM_RIGHT_UP};
      // X numbers the buttons left, middle, right from 1, the order of both tables. Higher
      // numbers, such as sideways scrolling, would index past their end.
      if (button < 1 || button > 3) break;
      postMessage(press ? downs[button - 1] : ups[button - 1], window, x, y);
      break;
    }
    case KeyPress:
    case KeyRelease: {
      bool press = event.type == KeyPress;
      const KeyLookup looked = lookUpKey(event.xkey, win->inputContext);
      int vk = virtualKeyOf(looked.keysym);
      // The state field holds the modifiers from before the event, so pressing Alt does not show
      // itself there; the second test catches that.
      bool alt = (event.xkey.state & Mod1Mask) || vk == VK_MENU;
      PlatformMessage m;
      m.window = window;
      m.key = vk;
      m.modifiers = ((event.xkey.state & ShiftMask) ? MOD_SHIFT : 0) |
                    ((event.xkey.state & ControlMask) ? MOD_CTRL : 0) | (alt ? MOD_ALT : 0);
      // A key without a virtual key posts no key message but can still type: keysym 0xE9 gives
      // virtual key 0 and then a PM_CHAR of 0xE9.
      if (vk) {
        m.type = press ? (alt ? PM_SYSKEY_DOWN : PM_KEY_DOWN) : (alt ? PM_SYSKEY_UP : PM_KEY_UP);
        queue_.post(m);
      }
      // Releases type nothing, and keys with Alt are commands. For the rest the character follows
      // the key-down, one message per UTF-16 unit, so a character outside the basic plane arrives
      // as two.
      if (!press || alt) break;
      m.type = PM_CHAR;
      for (char16_t unit : typedUnits(looked, event.xkey.state)) {
        m.key = unit;
        queue_.post(m);
      }
      break;
    }
    case Expose: {
      const XExposeEvent& e = event.xexpose;
      // X gives a position and a size, the queue takes edges: x 10 with width 20 becomes left 10,
      // right 30.
      queue_.invalidate(window, {e.x, e.y, e.x + e.width, e.y + e.height});
      break;
    }
    case ConfigureNotify: {
      int w = event.xconfigure.width, h = event.xconfigure.height;
      // ConfigureNotify also comes for plain moves. Without this test each step of dragging the
      // window would post a PM_SIZE.
      if (w == win->width && h == win->height) break;
      win->width = w;
      win->height = h;
      postSize(window, SIZE_RESTORED, w, h);
      break;
    }
    case MapNotify:
      // Coming back from the minimised state may leave the size unchanged, so ConfigureNotify
      // cannot be relied on to report it. checkMaximised posts the PM_SIZE that ends the minimised
      // state.
      if (win->minimised) {
        win->minimised = false;
        checkMaximised(window);
      }
      break;
    case UnmapNotify:
      // An unmap the program did not ask for means the window manager has minimised the window.
      // The flag is kept so that the next MapNotify is recognised as the return from it.
      if (!win->hiddenByUs) {
        win->minimised = true;
        postSize(window, SIZE_MINIMISED, 0, 0);
      }
      break;
    case PropertyNotify:
      if (event.xproperty.atom == netWmState_) checkMaximised(window);
      break;
    case FocusIn:
      // The input method has to know which context has the keyboard, or its composing would not
      // follow the focus from window to window.
      if (win->inputContext) XSetICFocus(win->inputContext);
      postMessage(PM_ACTIVATE, window);
      break;
    case FocusOut:
      if (win->inputContext) XUnsetICFocus(win->inputContext);
      break;
    case ClientMessage:
      if (event.xclient.message_type == wmProtocols_ &&
          static_cast<Atom>(event.xclient.data.l[0]) == wmDelete_)
        postMessage(PM_CLOSE, window);
      break;
    default:
      break;
  }
}

// Empties the connection's event queue without blocking. The lock is taken anew for each event, so
// a preview thread waiting to blit can get in between two of them.
void X11WindowSystem::pumpEvents() {
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    std::lock_guard<std::recursive_mutex> lock(windowsMutex_);
    // The input method keeps the keys of a sequence it composes and puts the
    // result back as a key press of its own.
    if (XFilterEvent(&event, None)) continue;
    translate(event);
  }
}

// The events are pumped before each look at the queue, and the wait comes last. Xlib may already
// have read events from the socket into its own memory, where poll cannot see them, so waiting
// first could sleep with input at hand.
bool X11WindowSystem::takeMessage(PlatformMessage* out, bool wait) {
  for (;;) {
    pumpEvents();
    if (queue_.take(platformMilliseconds(), out)) return true;
    if (!wait) return false;
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // Wakes for X traffic, for an invalidation or when the next timer is due. A failed or
    // interrupted poll needs no handling, since the loop just looks again.
    poll(fds, wakeFd_ >= 0 ? 2 : 1, queue_.msUntilNextTimer(platformMilliseconds()));
    if (wakeFd_ >= 0 && (fds[1].revents & POLLIN)) {
      eventfd_t count = 0;
      // Reading sets the counter back to zero, so many invalidations made meanwhile cause one
      // wake-up. Left unread, the descriptor would stay ready and the loop would spin.
      eventfd_read(wakeFd_, &count);
    }
  }
}

// May be called from a thread other than the one taking messages. The rectangle is cut to the
// client area, and the region is recorded before the wake-up so that the woken thread finds it.
void X11WindowSystem::invalidate(WindowHandle handle, const WindowRect& rect) {
  std::lock_guard<std::recursive_mutex> lock(windowsMutex_);
  Win* win = find(handle);
  if (!win) return;
  queue_.invalidate(handle, intersectRect(rect, {0, 0, win->width, win->height}));
  if (wakeFd_ >= 0) eventfd_write(wakeFd_, 1);
}

void X11WindowSystem::updateNow(WindowHandle handle) { queue_.paintNow(handle); }

// --- blit ---------------------------------------------------------------------

void X11WindowSystem::freeImage(Win& win) {
  if (!win.image) return;
  if (win.imageInShm) {
    XShmDetach(display_, &win.shm);
    XSync(display_, False);
    shmdt(win.shm.shmaddr);
  }
  XDestroyImage(win.image);  // frees the data too when it was ours
  win.image = nullptr;
  win.imageInShm = false;
}

// Makes sure the window has an image of exactly this size and keeps the present one when it fits,
// so repeated blits of one size allocate nothing. Shared memory is tried first and ordinary memory
// second. On false the window has no image.
bool X11WindowSystem::ensureImage(Win& win, int width, int height) {
  if (win.image && win.image->width == width && win.image->height == height) return true;
  freeImage(win);
  Visual* visual = DefaultVisual(display_, screen_);
  unsigned depth = static_cast<unsigned>(DefaultDepth(display_, screen_));
  if (shmAvailable_) {
    win.image = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &win.shm,
                                static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (win.image) {
      // The size uses bytes_per_line rather than the width, because rows may be padded.
      win.shm.shmid = shmget(IPC_PRIVATE,
                             static_cast<std::size_t>(win.image->bytes_per_line) * height,
                             IPC_CREAT | 0600);
      void* address = win.shm.shmid >= 0 ? shmat(win.shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      if (address != reinterpret_cast<void*>(-1)) {
        win.shm.shmaddr = win.image->data = static_cast<char*>(address);
        win.shm.readOnly = False;
        // A refusal by the server comes back as an asynchronous error. XSync forces it through
        // countXError, and an unchanged count then means that the segment is attached.
        int errorsBefore = errorCount;
        XShmAttach(display_, &win.shm);
        XSync(display_, False);
        // Marked for removal while both sides are still attached, the segment lives until the last
        // of them lets go, so it does not outlast the process even after a crash. This must follow
        // the XSync, since the server has to attach first.
        shmctl(win.shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach
        if (errorCount == errorsBefore) {
          win.imageInShm = true;
          return true;
        }
        shmdt(address);
      } else if (win.shm.shmid >= 0) {
        shmctl(win.shm.shmid, IPC_RMID, nullptr);
      }
      // The image must not keep pointing at memory that is no longer mapped when it is destroyed.
      win.image->data = nullptr;
      XDestroyImage(win.image);
      win.image = nullptr;
      shmAvailable_ = false;  // a remote server: plain images from now on
    }
  }
  win.image = XCreateImage(display_, visual, depth, ZPixmap, 0, nullptr,
                           static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!win.image) return false;
  // XDestroyImage releases the data with free, so it has to come from malloc.
  win.image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(win.image->bytes_per_line) * height));
  if (!win.image->data) {
    XDestroyImage(win.image);
    win.image = nullptr;
    return false;
  }
  return true;
}

// Converts the clipped part into the window's image, then sends that part. The image is as large
// as the whole source picture, so image, source and window share one set of coordinates. Preview
// threads call this too, and the lock covers both the image and its upload.
void X11WindowSystem::blit(WindowHandle handle, const std::uint32_t* pixels, int width, int height,
                           int stride, const WindowRect& clip) {
  std::lock_guard<std::recursive_mutex> lock(windowsMutex_);
  Win* win = find(handle);
  if (!win || !pixels || width <= 0 || height <= 0) return;
  WindowRect r = intersectRect(clip, {0, 0, width, height});
  if (r.empty() || !ensureImage(*win, width, height)) return;
  XImage* image = win->image;
  // When the server's pixel layout equals the source's, whole row pieces can be copied. Otherwise
  // each pixel is rebuilt from the visual's masks.
  bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * stride;
    if (direct) {
      std::memcpy(image->data + static_cast<std::size_t>(y) * image->bytes_per_line + r.left * 4,
                  source + r.left, static_cast<std::size_t>(r.width()) * 4);
    } else {
      for (int x = r.left; x < r.right; ++x) {
        std::uint32_t p = source[x];
        unsigned long red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        auto place = [](unsigned long value, unsigned long mask) {
          if (!mask) return 0ul;
          // Shifts a channel to where its mask begins after dropping the low bits that do not fit.
          // With mask 0xF800 there are 5 bits starting at bit 11, so red 200 becomes 200 >> 3 =
          // 25, placed as 0xC800.
          int shift = __builtin_ctzl(mask);
          int bits = __builtin_popcountl(mask);
          return ((value >> (8 - std::min(bits, 8))) << shift) & mask;
        };
        XPutPixel(image, x, y, place(red, image->red_mask) | place(green, image->green_mask) |
                                   place(blue, image->blue_mask));
      }
    }
  }
  Window window = static_cast<Window>(handle);
  if (win->imageInShm) {
    XShmPutImage(display_, window, win->gc, image, r.left, r.top, r.left, r.top,
                 static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()), False);
    // The server reads the segment when it handles the request, not when it is made. Without the
    // wait, the next blit could overwrite pixels not yet shown.
    XSync(display_, False);  // the segment is rewritten by the next blit
  } else {
    // XPutImage copies the pixels into the request, so the image may be reused at once and a flush
    // is enough.
    XPutImage(display_, window, win->gc, image, r.left, r.top, r.left, r.top,
              static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
    XFlush(display_);
  }
}

// --- pointer, cursor, clipboard ---------------------------------------------------

void X11WindowSystem::capturePointer(WindowHandle handle) {
  if (!find(handle)) return;
  // While the grab lasts, pointer events go to this window even outside it, with coordinates
  // relative to its corner; these may then be negative or beyond its size. Asynchronous mode keeps
  // other events flowing.
  XGrabPointer(display_, static_cast<Window>(handle), False,
               ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
               GrabModeAsync, None, None, CurrentTime);
  XFlush(display_);
}

void X11WindowSystem::releasePointer() {
  XUngrabPointer(display_, CurrentTime);
  XFlush(display_);
}

// Asks the server, so the answer may be ahead of the last PM_MOUSE_MOVE taken from the queue.
void X11WindowSystem::cursorPosition(int* x, int* y) {
  Window rootReturn = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  *x = *y = 0;
  XQueryPointer(display_, root_, &rootReturn, &child, x, y, &wx, &wy, &mask);
}

void X11WindowSystem::setCursorPosition(int x, int y) {
  std::lock_guard<std::recursive_mutex> lock(windowsMutex_);  // translate reads the warps
  if (pendingWarps_.size() == MAX_PENDING_WARPS) pendingWarps_.pop_front();
  // The number has to be read before the warp is issued, since NextRequest names the request about
  // to be made.
  pendingWarps_.push_back({NextRequest(display_), x, y});
  XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
  XFlush(display_);
}

// The server reports a warp as a motion to its target, made while or after
// it handled the warp request: a motion event whose serial is not below the
// warp's and that lands on its target. Such an event carries no motion of the
// user's; passed on, each would make a loop that re-centres the pointer warp
// again, for ever. A warp matches one event; older warps go with it.
bool X11WindowSystem::isOwnWarp(const XMotionEvent& motion) {
  for (auto it = pendingWarps_.begin(); it != pendingWarps_.end(); ++it) {
    // Warps are stored in order of their serials, so once one is newer than the event all later
    // ones are too. Say warps 100 and 105 both aim at (400, 300): a motion there with serial 102
    // matches the first, and the second stays pending.
    if (it->serial > motion.serial) break;
    if (it->x == motion.x_root && it->y == motion.y_root) {
      pendingWarps_.erase(pendingWarps_.begin(), it + 1);
      return true;
    }
  }
  return false;
}

// Hide and show requests have to balance for each window. Callers therefore use this when the
// state flips, or to hide the cursor in a new window.
void X11WindowSystem::applyCursorToWindow(Window window) {
  if (!fixesAvailable_) return;
  if (cursorHidden_) XFixesHideCursor(display_, window);
  else XFixesShowCursor(display_, window);
}

int X11WindowSystem::showCursor(bool show) {
  int count = queue_.moveShowCount(show);
  bool hide = count < 0;
  // The windows are touched only when the count crosses between -1 and 0. A count running 0, -1,
  // -2, -1, 0 hides once at the first -1 and shows once at the final 0.
  if (hide != cursorHidden_) {
    cursorHidden_ = hide;
    for (auto& entry : windows_)
      if (!entry.second.parent) applyCursorToWindow(entry.first);
    XFlush(display_);
  }
  return count;
}

// X keeps no clipboard contents: the owner stores the text and hands it out on request. The copy
// is made before ownership is claimed, and the server is then asked whether the claim took effect,
// as it can be refused.
int X11WindowSystem::setClipboardText(const char16_t* text, std::size_t length) {
  if (!text) return -1;
  clipboardOwned_.assign(text, length);
  XSetSelectionOwner(display_, clipboard_, helper_, CurrentTime);
  ownsClipboard_ = XGetSelectionOwner(display_, clipboard_) == helper_;
  return ownsClipboard_ ? 0 : -1;
}

// Each request gets a reply, even when nothing can be delivered, so that the other client does not
// wait in vain. The property stays None to mean refusal until data has been stored for it.
void X11WindowSystem::answerSelectionRequest(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  Atom property = request.property ? request.property : request.target;  // obsolete clients
  if (ownsClipboard_ && request.selection == clipboard_) {
    // A client commonly asks for TARGETS first to learn the formats on offer: that list itself and
    // UTF-8 text. Both entries must have a matching branch here.
    if (request.target == targets_) {
      Atom offered[] = {targets_, utf8String_};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      reply.xselection.property = property;
    } else if (request.target == utf8String_) {
      std::string utf8 = utf16ToUtf8(clipboardOwned_);
      XChangeProperty(display_, request.requestor, property, utf8String_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(utf8.data()),
                      static_cast<int>(utf8.size()));
      reply.xselection.property = property;
    }
  }
  XSendEvent(display_, request.requestor, False, 0, &reply);
  XFlush(display_);
}

// Asking for the text is an exchange with another client: it stores the data in a property of
// helper_ and then sends a SelectionNotify. out is written only on success.
int X11WindowSystem::clipboardText(std::u16string* out) {
  pumpEvents();  // a pending loss of the selection
  // Our own text is returned directly. The wait below looks for SelectionNotify alone and would
  // not answer a request sent to ourselves, so it would run into its time limit.
  if (ownsClipboard_ && XGetSelectionOwner(display_, clipboard_) == helper_) {
    *out = clipboardOwned_;
    return 0;
  }
  if (XGetSelectionOwner(display_, clipboard_) == None) return -1;
  // Removes what an earlier, late answer may have left, so that it is not taken for the new one.
  XDeleteProperty(display_, helper_, transfer_);
  XConvertSelection(display_, clipboard_, utf8String_, transfer_, helper_, CurrentTime);
  XFlush(display_);
  // Wait for the owner's answer, a second at most; other events stay queued.
  std::uint32_t start = platformMilliseconds();
  XEvent event;
  for (;;) {
    if (XCheckTypedWindowEvent(display_, helper_, SelectionNotify, &event)) break;
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    int left = 1000 - static_cast<int>(platformMilliseconds() - start);
    if (left <= 0) return -1;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    // Sleeping at most 20 ms at a time makes the loop look at Xlib's own queue regularly, as
    // another call may have read the answer from the socket into it.
    poll(&fd, 1, std::min(left, 20));
  }
  if (event.xselection.property == None) return -1;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so 1 << 20 allows 4 MiB. Passing True deletes the property
  // once it has been read to the end.
  if (XGetWindowProperty(display_, helper_, transfer_, 0, 1 << 20, True, AnyPropertyType, &type,
                         &format, &count, &after, &data) != Success)
    return -1;
  int result = -1;
  // An owner may answer with another type, whose bytes are not text in the expected form; that
  // counts as no text.
  if (data && type == utf8String_ && format == 8) {
    *out = utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), count));
    result = 0;
  }
  if (data) XFree(data);
  return result;
}

X11WindowSystem* x11System = nullptr;

}  // namespace

// Opens the connection but does not install the backend; that takes a call of setWindowSystem. A
// failed attempt leaves no object behind, so a later call tries again.
WindowSystem* openX11WindowSystem() {
  if (x11System) return x11System;
  auto* system = new X11WindowSystem;
  if (!system->open()) {
    delete system;
    return nullptr;
  }
  x11System = system;
  return x11System;
}

void closeX11WindowSystem() {
  if (!x11System) return;
  // The installed pointer is cleared before the object goes, so that windowSystem does not return
  // a deleted backend. Another backend installed in the meantime is left in place.
  if (windowSystem() == x11System) setWindowSystem(nullptr);
  x11System->close();
  delete x11System;
  x11System = nullptr;
}

// These report on the backend from outside this unit. Without a connection they give nullptr or
// false, while the error count belongs to the process and is kept across closing and reopening.
void* x11Display() { return x11System ? x11System->display() : nullptr; }
int x11ErrorCount() { return errorCount; }
bool x11UsesSharedMemory() { return x11System && x11System->sharedMemory(); }
bool x11UsesInputMethod() { return x11System && x11System->inputMethod(); }
