/*
 * Shows a box on an X connection of its own and blocks the caller until a button, a key or the
 * close box gives an answer. The text is split into lines and laid out once, before the window
 * exists, because the window's size comes from the layout. Drawing and mouse hit tests then use
 * the same geometry, so a button answers exactly where it is drawn. Painting happens only in reply
 * to Expose events, and the answer is returned after the window, font and connection are released.
 */
#include "platform/plain_box.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/utf16.h"

namespace {

constexpr int MARGIN = 16;
constexpr int ICON_SIZE = 40;
constexpr int MIN_WIDTH = 300;
constexpr unsigned long PAPER = 0xF0F0F0, INK = 0x202020, ICON_RED = 0xD03C34, WHITE = 0xFFFFFF;
constexpr unsigned long BUTTON_FACE = 0xE2E2E2, BUTTON_EDGE = 0x7A7A7A, DEFAULT_EDGE = 0x3A6EA5;

using Line = std::vector<XChar2b>;

// A font without rows beyond Latin-1 shows the rest as "?".
XChar2b toChar(char16_t unit, bool wideFont) {
  if (!wideFont && unit > 0xFF) unit = u'?';
  // The high byte comes first and selects the font's row: 0x20AC becomes 0x20, 0xAC.
  return XChar2b{static_cast<unsigned char>(unit >> 8), static_cast<unsigned char>(unit & 0xFF)};
}

Line toChars(const char16_t* text, bool wideFont) {
  Line out;
  for (; text && *text; ++text) out.push_back(toChar(*text, wideFont));
  return out;
}

// The box's text as lines: the given lines joined by line breaks (so breaks
// inside a line start new ones), without the empty lines at the end.
std::vector<Line> boxLines(const char16_t* const* lines, int count, bool wideFont) {
  // There is at least one line, even without any text. The texts "a\nb", "" and "" first give four
  // lines, and dropping the empty ones at the end leaves "a" and "b".
  std::vector<Line> out(1);
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.emplace_back();
    for (const char16_t* text = lines && lines[i] ? lines[i] : u""; *text; ++text) {
      if (*text == u'\n') out.emplace_back();
      else out.back().push_back(toChar(*text, wideFont));
    }
  }
  while (out.size() > 1 && out.back().empty()) out.pop_back();
  return out;
}

int textWidth(const XFontStruct* font, const Line& line) {
  return XTextWidth16(const_cast<XFontStruct*>(font), line.data(), static_cast<int>(line.size()));
}

// Pixel values measured from the window's top-left corner, filled in by layOut and not changed
// afterwards.
struct BoxGeometry {
  int width = 0, height = 0, lineHeight = 0, ascent = 0;
  int textX = 0;
  int buttonsX = 0, buttonsY = 0;  // the first button's top-left corner
};

// Takes the widest of the minimum, the text and the button row. Two buttons need 2 * 80 + 12 = 172
// pixels; with no icon and text up to 268 wide the box stays at 300, so the buttons start at (300
// - 172) / 2 = 64 and at 156.
BoxGeometry layOut(const PlainBoxContent& content, const XFontStruct* font, const std::vector<Line>& lines) {
  BoxGeometry g;
  g.ascent = font->ascent;
  g.lineHeight = font->ascent + font->descent + 2;
  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, textWidth(font, line));
  const int iconSpace = content.errorIcon ? ICON_SIZE + MARGIN : 0;
  // One short line beside the icon still gets the icon's full height, so the buttons never run
  // into it.
  const int textHeight = std::max(content.errorIcon ? ICON_SIZE : 0, static_cast<int>(lines.size()) * g.lineHeight);
  const int count = std::max(0, content.buttonCount);
  const int row = count * PLAIN_BOX_BUTTON_WIDTH + std::max(0, count - 1) * PLAIN_BOX_BUTTON_GAP;
  g.textX = MARGIN + iconSpace;
  g.width = std::max({MIN_WIDTH, g.textX + widest + MARGIN, MARGIN + row + MARGIN});
  g.height = MARGIN + textHeight + MARGIN + PLAIN_BOX_BUTTON_HEIGHT + PLAIN_BOX_BUTTON_MARGIN;
  g.buttonsX = (g.width - row) / 2;
  g.buttonsY = g.height - PLAIN_BOX_BUTTON_MARGIN - PLAIN_BOX_BUTTON_HEIGHT;
  return g;
}

int buttonX(const BoxGeometry& g, int index) {
  return g.buttonsX + index * (PLAIN_BOX_BUTTON_WIDTH + PLAIN_BOX_BUTTON_GAP);
}

// The button under (x, y), or -1.
int buttonAt(const PlainBoxContent& content, const BoxGeometry& g, int x, int y) {
  // Left and top edges belong to a button, right and bottom edges do not, and a click in the gap
  // between two buttons hits neither.
  if (y < g.buttonsY || y >= g.buttonsY + PLAIN_BOX_BUTTON_HEIGHT) return -1;
  for (int i = 0; i < content.buttonCount; ++i)
    if (x >= buttonX(g, i) && x < buttonX(g, i) + PLAIN_BOX_BUTTON_WIDTH) return i;
  return -1;
}

void drawErrorIcon(Display* display, Window window, GC gc) {
  // A red disc with a white cross.
  XSetForeground(display, gc, ICON_RED);
  // X measures arcs in 64ths of a degree, so this is the full circle.
  XFillArc(display, window, gc, MARGIN, MARGIN, ICON_SIZE, ICON_SIZE, 0, 360 * 64);
  XSetForeground(display, gc, WHITE);
  XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
  // The cross runs from 28 to 44 inside a disc that spans 16 to 56.
  const int a = MARGIN + 12, b = MARGIN + ICON_SIZE - 12;
  XDrawLine(display, window, gc, a, a, b, b);
  XDrawLine(display, window, gc, a, b, b, a);
  // The graphics context is shared with the button frames drawn later, which need the thin line
  // back.
  XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
}

void drawButton(Display* display, Window window, GC gc, const XFontStruct* font, int x, int y,
                const PlainBoxButton& button, bool markedDefault) {
  XSetForeground(display, gc, BUTTON_FACE);
  XFillRectangle(display, window, gc, x, y, PLAIN_BOX_BUTTON_WIDTH, PLAIN_BOX_BUTTON_HEIGHT);
  XSetForeground(display, gc, markedDefault ? DEFAULT_EDGE : BUTTON_EDGE);
  // XDrawRectangle covers one pixel more than the width and height it is given, so 79 by 25
  // outlines the 80 by 26 face.
  XDrawRectangle(display, window, gc, x, y, PLAIN_BOX_BUTTON_WIDTH - 1, PLAIN_BOX_BUTTON_HEIGHT - 1);
  if (markedDefault)
    XDrawRectangle(display, window, gc, x + 1, y + 1, PLAIN_BOX_BUTTON_WIDTH - 3, PLAIN_BOX_BUTTON_HEIGHT - 3);
  const Line label = toChars(button.label, font->max_byte1 > 0);
  XSetForeground(display, gc, INK);
  // Text is placed by its baseline, not its top. With ascent 11 and descent 2 the baseline lies
  // (26 + 11 - 2) / 2 = 17 below the button's top, leaving 6 pixels above the text and 7 below.
  XDrawString16(display, window, gc, x + (PLAIN_BOX_BUTTON_WIDTH - textWidth(font, label)) / 2,
                y + (PLAIN_BOX_BUTTON_HEIGHT + font->ascent - font->descent) / 2, label.data(),
                static_cast<int>(label.size()));
}

void drawBox(Display* display, Window window, GC gc, const XFontStruct* font, const PlainBoxContent& content,
             const BoxGeometry& g, const std::vector<Line>& lines) {
  // The background goes first, since it covers the whole window and would wipe out anything drawn
  // before it.
  XSetForeground(display, gc, PAPER);
  XFillRectangle(display, window, gc, 0, 0, g.width, g.height);
  if (content.errorIcon) drawErrorIcon(display, window, gc);
  XSetForeground(display, gc, INK);
  for (std::size_t i = 0; i < lines.size(); ++i)
    XDrawString16(display, window, gc, g.textX, MARGIN + g.ascent + static_cast<int>(i) * g.lineHeight,
                  lines[i].data(), static_cast<int>(lines[i].size()));
  // With a choice of buttons, the one that Return presses is marked.
  for (int i = 0; i < content.buttonCount; ++i)
    drawButton(display, window, gc, font, buttonX(g, i), g.buttonsY, content.buttons[i],
               content.buttonCount > 1 && content.buttons[i].result == content.defaultResult);
}

void setTitles(Display* display, Window window, const char16_t* caption) {
  const std::string title = utf16ToUtf8(caption ? caption : u"");
  XStoreName(display, window, title.c_str());
  // Window managers that know _NET_WM_NAME take the title from it as UTF-8; the plain name set
  // above serves the others.
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  // Format 32 data is handed to Xlib as an array of longs, which is the size of an Atom, so the
  // variable can be passed directly.
  Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dialog), 1);
}

// Centred over the owner when there is one, else on the screen.
void centre(Display* display, unsigned long owner, const BoxGeometry& g, int* x, int* y) {
  const int screen = DefaultScreen(display);
  int left = 0, top = 0;
  int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  XWindowAttributes attributes;
  // If the query fails, the screen's values set above stay in force and the box is centred there.
  if (owner && XGetWindowAttributes(display, owner, &attributes)) {
    Window child;
    // The attributes give the owner's position relative to its parent, which may be a window
    // manager's frame, so its corner is translated to root coordinates. An owner at 100 and 800
    // wide puts a box 300 wide at 100 + 250 = 350.
    XTranslateCoordinates(display, owner, RootWindow(display, screen), 0, 0, &left, &top, &child);
    width = attributes.width;
    height = attributes.height;
  }
  *x = left + (width - g.width) / 2;
  *y = top + (height - g.height) / 2;
}

// An owner that is not a window of the display would make the attribute
// query fail with an X error; such errors are ignored on this connection.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int runPlainBox(const PlainBoxContent& content) {
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  // Xlib keeps one error handler for the whole process, so the previous one is saved and put back
  // on both ways out below.
  auto* previousHandler = XSetErrorHandler(ignoreErrors);
  // The Unicode font is preferred; "fixed" is the fallback and may lack the rows beyond Latin-1.
  XFontStruct* font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1");
  if (!font) font = XLoadQueryFont(display, "fixed");
  if (!font) {
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return -1;
  }
  const auto text = boxLines(content.lines, content.lineCount, font->max_byte1 > 0);
  const BoxGeometry g = layOut(content, font, text);
  int x = 0, y = 0;
  centre(display, content.owner, g, &x, &y);

  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, g.width, g.height, 0,
                                      BlackPixel(display, screen), PAPER);
  setTitles(display, window, content.caption);
  if (content.owner) XSetTransientForHint(display, window, content.owner);
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    // Equal minimum and maximum sizes ask the window manager not to let the user resize the box,
    // as the layout is not worked out again.
    hints->flags = PPosition | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = g.width;
    hints->min_height = hints->max_height = g.height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
  }
  // Without this protocol a window manager may close the box by cutting the connection, which Xlib
  // treats as fatal; with it, closing arrives as a ClientMessage.
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  // Events are selected before the window is mapped, or the first Expose could be missed and the
  // box stay unpainted.
  XSelectInput(display, window, ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetFont(display, gc, font->fid);
  XMapRaised(display, window);

  // The index of the button the mouse went down on, or -1.
  int pressed = -1;
  bool open = true;
  int answer = content.cancelResult;
  auto finish = [&](int result) {
    answer = result;
    open = false;
  };
  while (open) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case Expose:
        // The count tells how many Expose events still follow, so a group of them causes one
        // repaint, at the last.
        if (event.xexpose.count == 0) drawBox(display, window, gc, font, content, g, text);
        break;
      case ButtonPress:
        pressed = event.xbutton.button == Button1 ? buttonAt(content, g, event.xbutton.x, event.xbutton.y) : -1;
        break;
      case ButtonRelease:
        // Press and release must hit the same button, so dragging off a button before letting go
        // takes the click back.
        if (event.xbutton.button == Button1 && pressed >= 0 &&
            buttonAt(content, g, event.xbutton.x, event.xbutton.y) == pressed)
          finish(content.buttons[pressed].result);
        pressed = -1;
        break;
      case KeyPress: {
        // Index 0 gives the key's unshifted symbol, so Shift or Caps Lock does not change the
        // answer.
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Return || key == XK_KP_Enter || key == XK_space) finish(content.defaultResult);
        else if (key == XK_Escape) finish(content.cancelResult);
        break;
      }
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) finish(content.cancelResult);
        break;
      default:
        break;
    }
  }
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XFreeFont(display, font);
  // Waits for the server to handle all requests, so late errors still meet the ignoring handler
  // and not the restored one.
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  XCloseDisplay(display);
  return answer;
}
