#include "platform/error_box.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/utf16.h"

namespace {

unsigned long ownerWindow = 0;

void printToStderr(const char16_t* caption, const char16_t* const* lines, int count) {
  std::string text = utf16ToUtf8(caption ? caption : u"");
  for (int i = 0; i < count; ++i) {
    if (lines && lines[i] && *lines[i]) text += "\n" + utf16ToUtf8(lines[i]);
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// --- the X window ------------------------------------------------------------------

constexpr int MARGIN = 16;
constexpr int ICON_SIZE = 40;
constexpr int MIN_WIDTH = 300;
constexpr int MIN_TEXT_HEIGHT = ICON_SIZE;
constexpr unsigned long PAPER = 0xF0F0F0, INK = 0x202020, ICON_RED = 0xD03C34, WHITE = 0xFFFFFF;
constexpr unsigned long BUTTON_FACE = 0xE2E2E2, BUTTON_EDGE = 0x7A7A7A;

// The box's text as lines of two-byte characters: the given lines joined by
// line breaks (so breaks inside a line start new ones), without the empty
// lines at the end.
std::vector<std::vector<XChar2b>> boxLines(const char16_t* const* lines, int count,
                                           bool wideFont) {
  std::vector<std::vector<XChar2b>> out(1);
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.emplace_back();
    const char16_t* text = lines && lines[i] ? lines[i] : u"";
    for (; *text; ++text) {
      if (*text == u'\n') {
        out.emplace_back();
        continue;
      }
      char16_t unit = *text;
      if (!wideFont && unit > 0xFF) unit = u'?';
      out.back().push_back(XChar2b{static_cast<unsigned char>(unit >> 8),
                                   static_cast<unsigned char>(unit & 0xFF)});
    }
  }
  while (out.size() > 1 && out.back().empty()) out.pop_back();
  return out;
}

struct BoxGeometry {
  int width = 0, height = 0, lineHeight = 0, ascent = 0;
  int okX = 0, okY = 0;
};

BoxGeometry layOut(const XFontStruct* font, const std::vector<std::vector<XChar2b>>& lines) {
  BoxGeometry g;
  g.ascent = font->ascent;
  g.lineHeight = font->ascent + font->descent + 2;
  int textWidth = 0;
  for (const auto& line : lines)
    textWidth = std::max(textWidth, XTextWidth16(const_cast<XFontStruct*>(font), line.data(),
                                                 static_cast<int>(line.size())));
  const int textHeight = std::max(MIN_TEXT_HEIGHT, static_cast<int>(lines.size()) * g.lineHeight);
  g.width = std::max(MIN_WIDTH, MARGIN + ICON_SIZE + MARGIN + textWidth + MARGIN);
  g.height = MARGIN + textHeight + MARGIN + ERROR_BOX_BUTTON_HEIGHT + ERROR_BOX_BUTTON_MARGIN;
  g.okX = (g.width - ERROR_BOX_BUTTON_WIDTH) / 2;
  g.okY = g.height - ERROR_BOX_BUTTON_MARGIN - ERROR_BOX_BUTTON_HEIGHT;
  return g;
}

void drawBox(Display* display, Window window, GC gc, const XFontStruct* font, const BoxGeometry& g,
             const std::vector<std::vector<XChar2b>>& lines) {
  XSetForeground(display, gc, PAPER);
  XFillRectangle(display, window, gc, 0, 0, g.width, g.height);
  // The error icon: a red disc with a white cross.
  XSetForeground(display, gc, ICON_RED);
  XFillArc(display, window, gc, MARGIN, MARGIN, ICON_SIZE, ICON_SIZE, 0, 360 * 64);
  XSetForeground(display, gc, WHITE);
  XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
  const int a = MARGIN + 12, b = MARGIN + ICON_SIZE - 12;
  XDrawLine(display, window, gc, a, a, b, b);
  XDrawLine(display, window, gc, a, b, b, a);
  XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);

  XSetForeground(display, gc, INK);
  const int textX = MARGIN + ICON_SIZE + MARGIN;
  for (std::size_t i = 0; i < lines.size(); ++i)
    XDrawString16(display, window, gc, textX,
                  MARGIN + g.ascent + static_cast<int>(i) * g.lineHeight, lines[i].data(),
                  static_cast<int>(lines[i].size()));

  XSetForeground(display, gc, BUTTON_FACE);
  XFillRectangle(display, window, gc, g.okX, g.okY, ERROR_BOX_BUTTON_WIDTH, ERROR_BOX_BUTTON_HEIGHT);
  XSetForeground(display, gc, BUTTON_EDGE);
  XDrawRectangle(display, window, gc, g.okX, g.okY, ERROR_BOX_BUTTON_WIDTH - 1,
                 ERROR_BOX_BUTTON_HEIGHT - 1);
  static const XChar2b ok[] = {{0, 'O'}, {0, 'k'}};
  const int okWidth = XTextWidth16(const_cast<XFontStruct*>(font), ok, 2);
  XSetForeground(display, gc, INK);
  XDrawString16(display, window, gc, g.okX + (ERROR_BOX_BUTTON_WIDTH - okWidth) / 2,
                g.okY + (ERROR_BOX_BUTTON_HEIGHT + font->ascent - font->descent) / 2, ok, 2);
}

bool onOk(const BoxGeometry& g, int x, int y) {
  return x >= g.okX && x < g.okX + ERROR_BOX_BUTTON_WIDTH && y >= g.okY &&
         y < g.okY + ERROR_BOX_BUTTON_HEIGHT;
}

void setTitles(Display* display, Window window, const char16_t* caption) {
  const std::string title = utf16ToUtf8(caption ? caption : u"");
  XStoreName(display, window, title.c_str());
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dialog), 1);
}

// Centred over the owner when there is one, else on the screen.
void centre(Display* display, const BoxGeometry& g, int* x, int* y) {
  const int screen = DefaultScreen(display);
  int left = 0, top = 0;
  int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  XWindowAttributes attributes;
  if (ownerWindow && XGetWindowAttributes(display, ownerWindow, &attributes)) {
    Window child;
    XTranslateCoordinates(display, ownerWindow, RootWindow(display, screen), 0, 0, &left, &top,
                          &child);
    width = attributes.width;
    height = attributes.height;
  }
  *x = left + (width - g.width) / 2;
  *y = top + (height - g.height) / 2;
}

// An owner that is not a window of the display would make the attribute
// query fail with an X error; such errors are ignored on this connection.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

void showInXWindow(const char16_t* caption, const char16_t* const* lines, int count) {
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  auto* previousHandler = XSetErrorHandler(ignoreErrors);
  XFontStruct* font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1");
  if (!font) font = XLoadQueryFont(display, "fixed");
  if (!font) {
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return;
  }
  const auto text = boxLines(lines, count, font->max_byte1 > 0);
  const BoxGeometry g = layOut(font, text);
  int x = 0, y = 0;
  centre(display, g, &x, &y);

  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, g.width,
                                      g.height, 0, BlackPixel(display, screen), PAPER);
  setTitles(display, window, caption);
  if (ownerWindow) XSetTransientForHint(display, window, ownerWindow);
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    hints->flags = PPosition | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = g.width;
    hints->min_height = hints->max_height = g.height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
  }
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XSelectInput(display, window, ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetFont(display, gc, font->fid);
  XMapRaised(display, window);

  bool pressedOnOk = false;
  for (bool open = true; open;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) drawBox(display, window, gc, font, g, text);
        break;
      case ButtonPress:
        pressedOnOk = event.xbutton.button == Button1 && onOk(g, event.xbutton.x, event.xbutton.y);
        break;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && pressedOnOk && onOk(g, event.xbutton.x, event.xbutton.y))
          open = false;
        pressedOnOk = false;
        break;
      case KeyPress: {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space) open = false;
        break;
      }
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) open = false;
        break;
      default:
        break;
    }
  }
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XFreeFont(display, font);
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  XCloseDisplay(display);
}

void printAndShow(const char16_t* caption, const char16_t* const* lines, int count) {
  printToStderr(caption, lines, count);
  showInXWindow(caption, lines, count);
}

PlatformErrorSink currentSink = printAndShow;
}  // namespace

void setPlatformErrorSink(PlatformErrorSink sink) { currentSink = sink ? sink : printAndShow; }

void setPlatformErrorBoxOwner(unsigned long xWindow) { ownerWindow = xWindow; }

void showPlatformErrorBox(const char16_t* caption, const char16_t* const* lines, int count) {
  currentSink(caption, lines, count);
}
