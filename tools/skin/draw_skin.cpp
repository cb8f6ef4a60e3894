// Draws the skin sheet from the declarative piece list: every piece by its
// look, into a 32-bit TGA (bytes blue, green, red, alpha).
//   draw_skin <pieces.txt> <output.tga> <world picture>
//
// Colour pixels (the frame fill and the background corners) and the label
// colours are stored with red and blue exchanged: the loader reads the
// colour kinds with the first stored byte as red, and label colours end up
// exchanged when they are drawn into the RGB control images.
#include "canvas.h"
#include "emblem_mark.h"
#include "icons.h"
#include "skin_list.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// The palette: a dark, cool-grey tool with one blue accent and light wells
// for lists and text fields (their texts are dark).
const Rgba PANEL_BG = rgb(30, 33, 38);
// Behind the outer shape of panelframe and the colour wheel, and in the first pixel of valuelabel,
// so a change here shows in all of these pieces at once.
const Rgba LABEL_FILL = rgb(40, 44, 50);
const Rgba DIALOG_FILL = rgb(34, 37, 42);
const Rgba TITLE_BAND = rgb(45, 49, 56);
const Rgba BORDER = rgb(70, 76, 86);
const Rgba DARK_EDGE = rgb(18, 20, 23);
// The centre colour of the light wells. messagePicture, the flattened list arrows and framecentre
// use the same value, so their edges meet the frame centres without a seam.
const Rgba LIGHT_FIELD = rgb(214, 218, 224);
const Rgba ACCENT = rgb(64, 160, 230);
const Rgba ACCENT_LIGHT = rgb(130, 200, 250);
const Rgba ACCENT_DARK = rgb(38, 104, 156);
const Rgba ORANGE = rgb(240, 150, 60);
const Rgba INK = rgb(206, 211, 218);
const Rgba WHITE = rgb(255, 255, 255);
const Rgba TEXT = rgb(222, 226, 232);
const Rgba TEXT_CHECKED = rgb(255, 255, 255);
// Written as four neighbouring pixels, left to right, for a row of kind 3; main exchanges red and
// blue on the way.
const Rgba CORNERS[4] = {rgb(46, 50, 57), rgb(36, 39, 45), rgb(26, 28, 32), rgb(19, 21, 25)};

// Cuts a look into its fields, so "label:mask:l" gives "label", "mask" and "l". An empty field
// between two colons is kept, but a trailing colon adds none.
std::vector<std::string> split(const std::string& look) {
  std::vector<std::string> parts;
  std::stringstream in(look);
  std::string p;
  while (std::getline(in, p, ':')) parts.push_back(p);
  return parts;
}

// The result, 0 to 2, indexes the three-entry colour tables below. Text other than "h" or "p",
// including an empty field, counts as the normal state.
int stateOf(const std::string& s) { return s == "h" ? 1 : s == "p" ? 2 : 0; }

// The grey of a row of the shaded top and bottom bars.
float stripGrey(int row, int height) {
  // The upper u rows and the lower n rows have separate ramps in whole-number arithmetic. For
  // height 42 both are 21: row 1 gives (45 + 79 x 20) / 21 = 77 and row 20 gives 46, then row 21
  // drops to 31 and row 41 ends at 24.
  const int n = height / 2, u = height - n;
  int g = row < u ? (45 * row + 79 * (u - row)) / u : (31 * n - 7 * (row - u)) / n;
  // The topmost row is a highlight outside the ramp.
  if (row == 0) g = 118;
  return g / 255.f;
}

// Reads past the right or bottom edge repeat the last column or row. There is no such clamp on the
// left and top, so x0 and y0 must not be negative.
Canvas crop(const Canvas& c, int x0, int y0, int w, int h) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = c.at(std::min(c.width() - 1, x0 + x), std::min(c.height() - 1, y0 + y));
  return out;
}

// One of the eight pieces of a frame cut from a full picture of it.
Canvas ninePiece(const Canvas& full, int c, const std::string& part) {
  // Corners are c x c, while the edges are a single column or row taken at position c, just past
  // the corner. That line must therefore be typical of the whole edge: rounding and other corner
  // detail have to end within the first and last c pixels, and the picture must be more than 2 x c
  // wide and high.
  const int W = full.width(), H = full.height();
  if (part == "tl") return crop(full, 0, 0, c, c);
  if (part == "t") return crop(full, c, 0, 1, c);
  if (part == "tr") return crop(full, W - c, 0, c, c);
  if (part == "r") return crop(full, W - c, c, c, 1);
  if (part == "br") return crop(full, W - c, H - c, c, c);
  if (part == "b") return crop(full, c, H - c, 1, c);
  if (part == "bl") return crop(full, 0, H - c, c, c);
  // The left edge, which is also the answer for an unrecognised part.
  return crop(full, 0, c, c, 1);
}

// Three-part pieces (left cap, middle column, right cap) cut from a picture
// 2 x cap + 1 wide.
Canvas capPiece(const Canvas& full, int cap, const std::string& part) {
  // With cap 16 and a picture 33 wide, the left cap is columns 0-15, the middle is column 16 and
  // the right cap is columns 17-32.
  if (part == "l") return crop(full, 0, 0, cap, full.height());
  if (part == "m") return crop(full, cap, 0, 1, full.height());
  return crop(full, cap + 1, 0, cap, full.height());
}

Canvas maskOf(const Canvas& c) {
  // Turns the alpha into an opaque grey, so a mask can be stored in a piece whose own alpha is not
  // kept. White means fully covered.
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float a = c.at(x, y).a;
      out.at(x, y) = {a, a, a, 1};
    }
  return out;
}

Canvas flatten(const Canvas& c, Rgba under) {
  // Straight-alpha "over" onto an opaque colour; the alpha of under is not read. Over black this
  // leaves the colour multiplied by its alpha, which is the counterpart of the grey that maskOf
  // makes of the same picture.
  Canvas out(c.width(), c.height(), under);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Rgba s = c.at(x, y);
      out.at(x, y) = {s.r * s.a + under.r * (1 - s.a), s.g * s.a + under.g * (1 - s.a), s.b * s.a + under.b * (1 - s.a), 1};
    }
  return out;
}

// --- buttons --------------------------------------------------------------------

// Opaque base of a segmented button row: style 1 first, 2 middle, 4 last, 8 alone.
Canvas buttonBase(int w, int h, int style, int usedHeight) {
  Canvas c(w, h, PANEL_BG);
  const float r = 5;
  // Only the outer ends of a row are rounded: style 1 on the left, 4 on the right, 8 on both. The
  // fills pass tl and tr again for the bottom corners, so each side is symmetric.
  const float tl = (style == 1 || style == 8) ? r : 1, tr = (style == 4 || style == 8) ? r : 1;
  c.fill(roundRect4(0.5f, 0.5f, w - 0.5f, usedHeight - 0.5f, tl, tr, tr, tl), DARK_EDGE);
  // Styles 1 and 2 have a neighbour on the right, so their face runs half a pixel further that way
  // and leaves a thinner dark seam between segments.
  c.fill(roundRect4(1.5f, 1.5f, w - (style == 1 || style == 2 ? 1.f : 1.5f), usedHeight - 1.5f, tl - 1, tr - 1, tr - 1, tl - 1),
         vertical(1, usedHeight, rgb(64, 69, 78), rgb(47, 51, 58)));
  for (int y = 0; y < h; ++y) c.at(0, y).a = c.at(w - 1, y).a = 1;
  // The base is the bottom layer of a button, so its alpha is forced to 1 everywhere, including
  // the rows below usedHeight that only show the panel colour.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.at(x, y).a = 1;
  return c;
}

// A transparent overlay for the base: a faint top highlight when normal, a light wash with an
// accent outline under the pointer, a dark wash with a stronger outline when pressed. Mind the
// argument order, where usedHeight comes before h, unlike in buttonBase.
Canvas buttonFrame(int w, int usedHeight, int h, int state) {
  Canvas c(w, h);
  const Distance inner = roundRect(1.5f, 1.5f, w - 1.5f, usedHeight - 1.5f, 4);
  if (state == 0) {
    c.fill(segment(4, 2, w - 4, 2, 1), rgb(255, 255, 255, 0.10f));
  } else if (state == 1) {
    c.fill(inner, rgb(255, 255, 255, 0.07f));
    c.fill(outline(inner, 1.2f), withAlpha(ACCENT, 0.75f));
  } else {
    c.fill(inner, rgb(0, 0, 0, 0.32f));
    c.fill(outline(inner, 1.4f), withAlpha(ACCENT, 0.95f));
  }
  return c;
}

struct FaceInk {
  Rgba ink, accent;
};
// Picks the two icon colours. state must be 0 to 2, as it indexes the tables directly. The checked
// set swaps the roles, so the main ink is the accent colour in the normal state.
FaceInk faceInk(int state, bool checked) {
  if (checked) {
    const FaceInk c[3] = {{ACCENT, WHITE}, {ACCENT_LIGHT, WHITE}, {WHITE, ACCENT_LIGHT}};
    return c[state];
  }
  const FaceInk u[3] = {{INK, ACCENT}, {WHITE, ACCENT_LIGHT}, {ACCENT_LIGHT, WHITE}};
  return u[state];
}

Canvas face(int w, int h, float cx, float cy, float size, const std::string& icon, int state, bool checked) {
  Canvas c(w, h);
  const FaceInk k = faceInk(state, checked);
  // The wash is centred on cy, since its bottom is 2 x cy - 3. For cy 16.5 it covers 3 to 30 of
  // the 33 used rows, and for cy 12 it covers 3 to 21 of 24.
  if (checked) c.fill(roundRect(3, 3, w - 3, cy * 2 - 3, 3), withAlpha(ACCENT, 0.18f));
  // An unknown icon is only reported. The face is still returned, without its icon, and the sheet
  // is still written.
  if (!drawIcon(c, icon, cx, cy, size, k.ink, k.accent)) std::fprintf(stderr, "no icon %s\n", icon.c_str());
  return c;
}

Canvas checkBox(int w, int h, float cx, float cy, float side, bool checked, int state, bool round) {
  Canvas c(w, h);
  // A corner radius of half the side turns the rounded square into a disc, so radio buttons share
  // the rest of the code.
  const float r = round ? side / 2 : 3;
  const Distance box = roundRect(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2, r);
  const Rgba edge = state == 0 ? rgb(120, 128, 140) : ACCENT;
  if (checked) {
    // A checked box is filled with the accent colour and needs no outline, so edge matters only
    // for the unchecked one. The mark scales with side: for a box of 14 at (14, 12) the tick runs
    // from about (10.1, 12.3) through (13.2, 15.4) to (18.2, 8.9).
    c.fill(box, state == 2 ? ACCENT_DARK : ACCENT);
    if (round) c.fill(circle(cx, cy, side * 0.2f), WHITE);
    else c.fill(polyline({cx - side * .28f, cy + side * .02f, cx - side * .06f, cy + side * .24f, cx + side * .3f, cy - side * .22f}, side * .16f), WHITE);
  } else {
    c.fill(box, state == 2 ? rgb(24, 26, 30) : rgb(36, 40, 46));
    c.fill(outline(box, 1.3f), edge);
  }
  return c;
}

// A label button (rows 0-23 of a 32-row picture, 33 wide) in one state.
Canvas labelButton(int state, int w = 33) {
  // The default width of 33 is 2 x 16 + 1, as capPiece needs for caps of 16. The rows below 24
  // stay transparent. The outer shape is the same in all states, which is why a single mask can
  // serve them.
  Canvas c(w, 32);
  const Distance shape = roundRect(0.5f, 0.5f, w - 0.5f, 23.5f, 5);
  const Rgba tops[3] = {rgb(64, 69, 78), rgb(76, 82, 93), rgb(42, 46, 53)};
  const Rgba bottoms[3] = {rgb(49, 53, 60), rgb(60, 65, 74), rgb(36, 39, 45)};
  c.fill(shape, DARK_EDGE);
  c.fill(roundRect(1.5f, 1.5f, w - 1.5f, 22.5f, 4), vertical(1, 23, tops[state], bottoms[state]));
  if (state == 0) c.fill(segment(5, 2, w - 5, 2, 1), rgb(255, 255, 255, 0.09f));
  else c.fill(outline(roundRect(1.5f, 1.5f, w - 1.5f, 22.5f, 4), 1.1f), withAlpha(ACCENT, state == 1 ? 0.7f : 0.95f));
  return c;
}

// Has the geometry of labelButton, so its pieces are cut with the same caps, but the state shows
// only through the colours passed in.
Canvas colouredButton(Rgba top, Rgba bottom, int w = 33) {
  Canvas c(w, 32);
  c.fill(roundRect(0.5f, 0.5f, w - 0.5f, 23.5f, 5), DARK_EDGE);
  c.fill(roundRect(1.5f, 1.5f, w - 1.5f, 22.5f, 4), vertical(1, 23, top, bottom));
  return c;
}

// Takes the canvas by value and returns the changed copy, so the caller has to use the result.
Canvas chevron(Canvas c, float cx, float cy, float size, float angleDeg, Rgba ink) {
  // The unrotated mark points right. Since y grows downwards, positive angles turn it clockwise:
  // 90 points down, 180 left and -90 up.
  const float a = angleDeg * 3.14159265f / 180.f;
  auto rot = [&](float u, float v) { return std::pair<float, float>{cx + (u * std::cos(a) - v * std::sin(a)) * size, cy + (u * std::sin(a) + v * std::cos(a)) * size}; };
  auto [x0, y0] = rot(-0.2f, -0.4f);
  auto [x1, y1] = rot(0.2f, 0);
  auto [x2, y2] = rot(-0.2f, 0.4f);
  // The stroke never gets thinner than 1.8 pixels; at size 10 the proportional width would be 1.6.
  c.fill(polyline({x0, y0, x1, y1, x2, y2}, std::fmax(1.8f, size * 0.16f)), ink);
  return c;
}

// Draws an opaque button over the colour under. Only the first usedH rows hold the button, and the
// arrow is centred in those rather than in h.
Canvas smallButton(int w, int h, int usedH, Rgba under, int state, float angle) {
  Canvas c(w, h, under);
  const Rgba tops[3] = {rgb(64, 69, 78), rgb(76, 82, 93), rgb(42, 46, 53)};
  c.fill(roundRect(0.5f, 0.5f, w - 0.5f, usedH - 0.5f, 4), DARK_EDGE);
  // The bottom colour is derived from the top one, 20% of the way to black, so there is only one
  // table to keep.
  c.fill(roundRect(1.5f, 1.5f, w - 1.5f, usedH - 1.5f, 3), vertical(1, usedH, tops[state], mix(tops[state], rgb(0, 0, 0), 0.2f)));
  if (state) c.fill(outline(roundRect(1.5f, 1.5f, w - 1.5f, usedH - 1.5f, 3), 1.1f), withAlpha(ACCENT, 0.8f));
  return chevron(c, w / 2.f, usedH / 2.f, std::fmin(w, usedH) * 0.55f, angle, state ? WHITE : INK);
}

// --- larger pictures ----------------------------------------------------------------

// On the light centre of the message box's picture frame.
Canvas messagePicture(const std::string& kind) {
  // The canvas is opaque from the start, so the half-transparent shadows blend into the field
  // colour here. A kind other than "warning" and "error" gets the information picture.
  Canvas c(68, 73, LIGHT_FIELD);
  if (kind == "warning") {
    const Distance t = polygon({34, 9, 62, 60, 6, 60});
    c.fill(offset(t, 3), rgb(0, 0, 0, 0.25f));
    c.fill(offset(t, 2), vertical(9, 60, rgb(255, 196, 90), rgb(230, 140, 40)));
    c.text("!", 34, 43, 34, rgb(40, 30, 20));
  } else {
    const bool error = kind == "error";
    // The shadow is two pixels larger in radius and one pixel lower than the disc, so it shows
    // mostly below.
    c.fill(circle(34, 37, 28), rgb(0, 0, 0, 0.25f));
    c.fill(circle(34, 36, 26), error ? vertical(10, 62, rgb(240, 96, 88), rgb(196, 52, 48)) : vertical(10, 62, rgb(96, 186, 246), rgb(40, 124, 196)));
    if (error) {
      c.fill(segment(24, 26, 44, 46, 6), WHITE);
      c.fill(segment(24, 46, 44, 26, 6), WHITE);
    } else {
      c.text("i", 34, 37, 36, WHITE);
    }
  }
  return c;
}

Canvas dialogFrame() {
  // Starts transparent so that the soft shadow keeps its alpha. The body spans 4 to 84, leaving
  // room around it for the two stacked shadows, which sit one pixel lower.
  Canvas c(88, 88);
  c.fill(offset(roundRect(4, 5, 84, 85, 11), 3.5f), rgb(0, 0, 0, 0.18f));
  c.fill(offset(roundRect(4, 5, 84, 85, 11), 1.5f), rgb(0, 0, 0, 0.22f));
  const Distance body = roundRect(4, 4, 84, 84, 10);
  c.fill(body, DIALOG_FILL);
  // The band rectangle overshoots the body on the left, right and top, so the intersection takes
  // its rounded corners from the body and only the lower edge at 35 is its own.
  c.fill(intersect(body, roundRect(-10, -10, 98, 35, 0)), vertical(4, 35, rgb(52, 57, 65), TITLE_BAND));
  // The accent line is centred on row 35, the last row of the 36-pixel cut. Moving it lower would
  // bring it into row 36, the sample for the side pieces, and stretch it down the whole dialog.
  c.fill(intersect(body, segment(4, 35.5f, 84, 35.5f, 1)), withAlpha(ACCENT, 0.55f));
  c.fill(outline(body, 1), BORDER);
  return c;
}

// The canvas outside the rounded body stays transparent. It is cut at 24, well past the radius of
// 7.
Canvas panelFrame(Rgba fill, Rgba edge) {
  Canvas c(56, 56);
  const Distance body = roundRect(0.5f, 0.5f, 55.5f, 55.5f, 7);
  c.fill(body, fill);
  c.fill(outline(roundRect(1, 1, 55, 55, 6.5f), 1), edge);
  return c;
}

// c8 is also the cut that ninePiece must be given. The picture is 2 x c8 + 8 wide, so 8 gives 24
// and 14 gives 36, and the radius of 0.6 x c8 keeps the rounding inside the corner pieces.
Canvas solidFrame(int c8, Rgba outside, Rgba inside, Rgba edge) {
  const int n = 2 * c8 + 8;
  Canvas c(n, n, outside);
  const Distance body = roundRect(0.5f, 0.5f, n - 0.5f, n - 0.5f, c8 * 0.6f);
  // Three nested fills, each a pixel further in, make the dark rim, the lighter edge and the
  // centre. Their order matters because each covers the middle of the one before.
  c.fill(body, DARK_EDGE);
  c.fill(offset(body, -1), edge);
  c.fill(offset(body, -2), inside);
  return c;
}

Canvas listFrame() {
  Canvas c(26, 26);
  const Distance body = roundRect(2, 1, 24, 23, 5);
  // The same outline moved down 1.5 pixels and grown, so the shadow falls mainly below the list.
  c.fill(offset(roundRect(2, 2.5f, 24, 24.5f, 5), 1.5f), rgb(0, 0, 0, 0.35f));
  c.fill(body, LIGHT_FIELD);
  c.fill(outline(body, 1), rgb(96, 104, 116));
  return c;
}

// Stacks eight frames of 24 rows in one picture, each a wheel seen from its edge. The size is
// fixed at 80 x 192 rather than taken from the list row. The mask is built from the same pills as
// the colour picture, so the two line up.
Canvas knobStrip(bool active, bool mask) {
  Canvas c(80, 192);
  const int frames = 8, ridges = 18;
  for (int f = 0; f < frames; ++f) {
    const float top = f * 24.f;
    const Distance pill = roundRect(2, top + 3, 78, top + 21, 8);
    if (mask) {
      c.fill(pill, WHITE);
      continue;
    }
    const float cx = 40, R = 38;
    c.fill(pill, [&](float x, float y) {
      // s is the sine of the angle round the wheel and depth its cosine, so the shade darkens
      // towards both ends. The clamp keeps the square root and the arcsine within their domain at
      // the rims.
      const float s = std::clamp((x - cx) / R, -1.f, 1.f);
      const float depth = std::sqrt(1 - s * s);
      // Full brightness at the pill's middle line, down to 0.65 at its upper and lower edge.
      const float vshade = 1 - 0.35f * std::fabs((y - top - 12) / 9);
      Rgba base = active ? mix(ACCENT_DARK, ACCENT, depth) : mix(rgb(34, 37, 42), rgb(104, 111, 122), depth);
      base = mix(rgb(0, 0, 0), base, vshade);
      // Ridges round the wheel; each frame turns it by an eighth of a ridge.
      const float phi = std::asin(s) + (f * 2.f * 3.14159265f) / (ridges * frames);
      // One frame step moves the cosine's argument by 2 pi / 8, so a ninth frame would equal the
      // first and the strip can be cycled without a jump.
      const float ridge = std::cos(phi * ridges);
      // Dark grooves lie near the crest of the cosine and faint highlights near its trough. Both
      // fade with depth towards the rims, where the ridges crowd together.
      if (ridge > 0.82f) base = mix(base, rgb(10, 12, 14), 0.55f * depth);
      else if (ridge < -0.7f) base = mix(base, WHITE, 0.12f * depth);
      return base;
    });
    c.fill(outline(pill, 1), DARK_EDGE);
    // The centre mark is the same in all frames; only the ridges appear to move.
    c.fill(segment(40, top + 5, 40, top + 19, 2), withAlpha(active ? WHITE : ACCENT, 0.9f));
  }
  if (mask) return maskOf(c);
  return flatten(c, rgb(0, 0, 0));
}

Canvas colourField() {
  Canvas c(141, 141, LABEL_FILL);
  const float cx = 70.5f, cy = 70.5f;
  c.fill(ring(cx, cy, 56, 19), DARK_EDGE);
  c.fill(ring(cx, cy, 56, 16), [&](float x, float y) {
    // The arguments of atan2 are arranged so that 0 degrees is at the top and angles grow
    // clockwise. Straight right of the centre is 90 degrees: k is 1.5, sector 1, f 0.5, giving
    // (0.5, 1, 0), a yellow-green.
    float h = std::atan2(x - cx, cy - y) * 180.f / 3.14159265f;
    if (h < 0) h += 360;
    const float k = h / 60.f;
    // A tiny negative angle can round to exactly 360 after the wrap above; the remainder then
    // leads back to sector 0, which is red.
    const int i = static_cast<int>(k) % 6;
    const float f = k - std::floor(k);
    const float rgbs[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
    return Rgba{rgbs[i][0], rgbs[i][1], rgbs[i][2], 1};
  });
  c.fill(roundRect(36, 36, 105, 105, 2), DARK_EDGE);
  return c;
}

Canvas worldMap(const std::string& path) {
  // This blue remains as the background when the picture cannot be loaded, so a missing file gives
  // a plain map and a message, not a failed run.
  Canvas c(333, 166, rgb(16, 40, 70));
  FIBITMAP* source = FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0);
  // Each conversion runs only if the one before gave a bitmap, so one test of rgb24 covers a
  // failure at any of the three steps.
  FIBITMAP* small = source ? FreeImage_Rescale(source, 333, 166, FILTER_CATMULLROM) : nullptr;
  FIBITMAP* rgb24 = small ? FreeImage_ConvertTo24Bits(small) : nullptr;
  if (rgb24) {
    for (int y = 0; y < 166; ++y) {
      // FreeImage numbers scanlines from the bottom, hence 165 - y. The bytes are read as blue,
      // green, red, and scaled down a little to dim the map.
      const BYTE* row = FreeImage_GetScanLine(rgb24, 165 - y);
      for (int x = 0; x < 333; ++x)
        c.at(x, y) = {row[3 * x + 2] / 255.f * 0.9f, row[3 * x + 1] / 255.f * 0.9f, row[3 * x] / 255.f * 0.92f, 1};
    }
  } else {
    std::fprintf(stderr, "draw_skin: no world picture at %s\n", path.c_str());
  }
  // The three are separate bitmaps, each to be released on its own, and a later one may be null
  // although an earlier one is not.
  for (FIBITMAP* b : {source, small, rgb24})
    if (b) FreeImage_Unload(b);
  // A faint graticule every 30 degrees.
  for (int k = 1; k < 12; ++k) c.fill(segment(k * 333.f / 12, 0, k * 333.f / 12, 166, 0.6f), rgb(255, 255, 255, 0.12f));
  // Six bands over the height stand for 180 degrees, about 27.7 pixels each. k starts at 1, so no
  // line falls on the border.
  for (int k = 1; k < 6; ++k) c.fill(segment(0, k * 166.f / 6, 333, k * 166.f / 6, 0.6f), rgb(255, 255, 255, 0.12f));
  return c;
}

Canvas emblem() {
  Canvas c(269, 38);
  for (int y = 0; y < 38; ++y) {
    // The 38 rows are rows 2 to 39 of a 42-row bar, so the emblem's background continues the bar's
    // shading. An offset of 0 would bring in the bright top row.
    const float g = stripGrey(y + 2, 42);
    for (int x = 0; x < 269; ++x) c.at(x, y) = {g, g, g, 1};
  }
  drawGlobeMark(c, 21, 19, 15);
  c.text("MAREVIA", 94, 15, 19, rgb(232, 235, 240));
  c.text("animated travel maps", 94, 30, 9.5f, rgb(150, 158, 170), false);
  return c;
}

// --- file dialog icons ---------------------------------------------------------

Canvas folderIcon(int w, int h) {
  Canvas c(w, h);
  // The tab has fixed coordinates while the body follows w and h, so the proportions suit small
  // icons of about 16 pixels.
  c.fill(roundRect4(1, 2.5f, 7.5f, 6, 1.5f, 1.5f, 0, 0), rgb(214, 150, 52));
  c.fill(roundRect(1, 4.5f, w - 1, h - 2, 1.5f), vertical(4, h - 2, rgb(250, 200, 96), rgb(226, 160, 58)));
  c.fill(outline(roundRect(1, 4.5f, w - 1, h - 2, 1.5f), 0.8f), rgb(150, 100, 30, 0.9f));
  return c;
}

Canvas fileIcon(int w, int h) {
  Canvas c(w, h);
  // The page is drawn at fixed coordinates up to (13.5, 15); w and h only set the canvas size and
  // do not scale it.
  const Distance page = polygon({3, 1, 10, 1, 13.5f, 4.5f, 13.5f, 15, 3, 15});
  c.fill(page, rgb(250, 251, 253));
  c.fill(outline(page, 0.8f), rgb(110, 118, 130));
  c.fill(polygon({10, 1, 10, 4.5f, 13.5f, 4.5f}), rgb(190, 196, 206));
  for (float y : {7.5f, 9.5f, 11.5f}) c.fill(segment(5, y, 11.5f, y, 0.8f), rgb(150, 158, 170));
  return c;
}

// --- colours ------------------------------------------------------------------

// Stored with red and blue exchanged (see the file's opening note).
Rgba exchanged(Rgba c) { return {c.b, c.g, c.r, 1}; }

Canvas solidPiece(int w, int h, Rgba colour) { return Canvas(w, h, colour); }

// Turns one list row into a picture: the first field of the look selects the drawing and the rest
// are its options. The look must have at least one field. Several branches return a picture of
// their own fixed size instead of the row's, which main evens out when copying.
Canvas paint(const SkinListRow& row, const std::string& worldPicture) {
  const std::vector<std::string> p = split(row.look);
  const std::string& kind = p[0];
  const int w = row.width, h = row.height;
  // A field that is absent reads as empty, so optional ones need no check; stateOf then gives the
  // normal state.
  auto part = [&](std::size_t i) { return i < p.size() ? p[i] : std::string(); };

  // The second field must be a number, as std::stoi throws otherwise. Of the row's height, 33 or
  // 24 rows hold the button.
  if (kind == "base36" || kind == "base28")
    return buttonBase(w, h, std::stoi(part(1)), kind == "base36" ? 33 : 24);
  if (kind == "frame36" || kind == "frame28")
    return buttonFrame(w, kind == "frame36" ? 33 : 24, h, stateOf(part(1)));
  if (kind == "face36" || kind == "face28") {
    const bool big = kind == "face36";
    std::string state = part(2);
    // A two-letter state is a "c" for checked followed by the plain state: "ch" gives checked with
    // state 1, "h" gives unchecked with state 1.
    const bool checked = state.size() == 2 && state[0] == 'c';
    if (state.size() == 2) state = state.substr(1);
    Canvas f = face(w, h, w / 2.f, big ? 16.5f : 12.f, big ? 21.f : 16.f, part(1), stateOf(state), checked);
    // Kind 1 is the only kind whose alpha main stores, so the transparent face can be returned as
    // it is. For the other kinds it has to be composited here.
    if (row.kind == 1) return f;
    // Opaque player faces: the whole button with its frame.
    Canvas whole = buttonBase(w, h, 8, 24);
    Canvas frame = buttonFrame(w, 24, h, stateOf(state));
    for (const Canvas* layer : {&frame, &f})
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Straight-alpha "over". The frame is applied before the icon, so its pressed shade
          // darkens the button and not the icon.
          const Rgba s = layer->at(x, y);
          Rgba& d = whole.at(x, y);
          d = {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a), 1};
        }
    return whole;
  }
  // The second field is a letter for checked ("c") or not, followed by the state, as in "ch". It
  // must not be empty, because substr(1) throws on an empty string.
  if (kind == "check28") return checkBox(w, h, 14, 12, 14, part(1)[0] == 'c', stateOf(part(1).substr(1)), false);
  if (kind == "check26" || kind == "radio26")
    return flatten(checkBox(w, h, 13, 13, 16, part(1)[0] == 'c', stateOf(part(1).substr(1)), kind == "radio26"), PANEL_BG);
  if (kind == "msgpic") return messagePicture(part(1));
  if (kind == "barcap") {
    Canvas c(w, h);
    // The alpha at the outer end is 0 and is full from the fifth pixel on; the right cap reads the
    // table backwards. With nine entries, w must not exceed 9.
    const float ramp[9] = {0.f, 0.3f, 0.65f, 0.9f, 1, 1, 1, 1, 1};
    for (int x = 0; x < w; ++x) {
      const bool left = part(1) == "left";
      c.at(x, 0) = withAlpha(left ? LABEL_FILL : rgb(58, 130, 185), ramp[left ? x : w - 1 - x]);
    }
    return c;
  }
  if (kind == "valuelabel") {
    Canvas c(w, h);
    // The same two colours as the left and right barcap, in that order, so the caps match the
    // value label.
    c.at(0, 0) = LABEL_FILL;
    c.at(1, 0) = rgb(58, 130, 185);
    return c;
  }
  if (kind == "modetab") {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
      // The background continues the shaded bar, starting at its row 1, so the tab sits on it
      // without a visible box.
      const float g = stripGrey(y + 1, 29);
      for (int x = 0; x < w; ++x) c.at(x, y) = {g, g, g, 1};
    }
    // These tabs mark the current one with "c" where buttons use "p", which is why stateOf does
    // not fit here.
    const int s = part(1) == "h" ? 1 : part(1) == "c" ? 2 : 0;
    const Rgba tops[3] = {rgb(58, 63, 71), rgb(84, 91, 103), rgb(46, 112, 162)};
    const Rgba bottoms[3] = {rgb(42, 46, 52), rgb(60, 66, 76), rgb(32, 82, 122)};
    // The shape runs six pixels past the bottom, so the tab has no lower edge.
    const Distance tab = roundRect4(1.5f, 2.5f, w - 1.5f, h + 6, 6, 6, 0, 0);
    c.fill(offset(tab, 1), DARK_EDGE);
    c.fill(tab, vertical(2, h, tops[s], bottoms[s]));
    if (s == 2) c.fill(intersect(tab, roundRect(0, 2, w, 5, 0)), ACCENT_LIGHT);
    return c;
  }
  if (kind == "subtab") {
    Canvas c(w, h, PANEL_BG);
    const int s = part(1) == "h" ? 1 : part(1) == "c" ? 2 : 0;
    const Rgba fills[3] = {rgb(50, 54, 61), rgb(64, 69, 78), rgb(46, 118, 172)};
    c.fill(roundRect(0.5f, 1.5f, w - 0.5f, h - 1.5f, 4), DARK_EDGE);
    c.fill(roundRect(1.5f, 2.5f, w - 1.5f, h - 2.5f, 3), vertical(2, h, mix(fills[s], WHITE, 0.06f), fills[s]));
    return c;
  }
  if (kind == "swatch") {
    Canvas c(w, h);
    const Distance well = roundRect(1.5f, 1.5f, w - 1.5f, 22.5f, 3.5f);
    if (part(1) == "frame") {
      // Paints the panel colour only outside the rounded field and leaves the inside transparent,
      // so a colour beneath shows through with rounded corners. The outer rectangle overshoots the
      // canvas to keep its own edge out of sight.
      c.fill(subtract(roundRect(-2, -2, w + 2, 26, 0), roundRect(0.5f, 0.5f, w - 0.5f, 23.5f, 4.5f)), PANEL_BG);
      c.fill(outline(roundRect(0.5f, 0.5f, w - 0.5f, 23.5f, 4.5f), 1), DARK_EDGE);
    } else {
      const int s = stateOf(part(1));
      c.fill(outline(well, 1), s ? withAlpha(ACCENT, s == 1 ? 0.8f : 1.f) : rgb(255, 255, 255, 0.14f));
      if (s == 2) c.fill(well, rgb(0, 0, 0, 0.25f));
    }
    return c;
  }
  if (kind == "thumbring") {
    Canvas c(w, h);
    c.fill(ring(21, 21, 18, 2.5f), withAlpha(ACCENT, 0.95f));
    return c;
  }
  if (kind == "thumbframe") {
    Canvas c(w, h);
    const bool sel = part(1) == "sel";
    c.fill(outline(roundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, 5), sel ? 3.f : 1.5f), sel ? ACCENT : rgb(110, 118, 130, 0.9f));
    return c;
  }
  if (kind == "cameramark") {
    Canvas c(w, h);
    c.fill(circle(8.5f, 8.5f, 7.5f), rgb(0, 0, 0, 0.45f));
    c.fill(circle(8.5f, 8.5f, 6), WHITE);
    c.fill(circle(8.5f, 8.5f, 4.5f), ACCENT);
    return c;
  }
  if (kind == "progressfill" || kind == "progressfill10" || kind == "highlight") {
    Canvas c(w, h);
    // The rectangle reaches 5 pixels past each side, so every pixel is fully covered and only the
    // vertical gradient is seen.
    c.fill(roundRect(-5, -5, w + 5, h + 5, 0), vertical(0, h, rgb(118, 196, 248), rgb(40, 120, 190)));
    return c;
  }
  if (kind == "dialogframe") return ninePiece(dialogFrame(), 36, part(1));
  if (kind == "panelframe") return ninePiece(panelFrame(LABEL_FILL, rgb(62, 67, 76)), 24, part(1));
  if (kind == "panelframe2") return ninePiece(panelFrame(DIALOG_FILL, BORDER), 24, part(1));
  if (kind == "solidframe" || kind == "progressframe") return ninePiece(solidFrame(8, DIALOG_FILL, LIGHT_FIELD, rgb(120, 128, 140)), 8, part(1));
  if (kind == "scrollframe") return ninePiece(solidFrame(14, PANEL_BG, LIGHT_FIELD, rgb(120, 128, 140)), 14, part(1));
  if (kind == "listframe") return ninePiece(listFrame(), 9, part(1));
  if (kind == "framecentre" || kind == "listframecolor") return solidPiece(w, h, LIGHT_FIELD);
  // One of the colour pixels, so it is stored exchanged, while framecentre just above is ordinary
  // picture data.
  if (kind == "framefill") return solidPiece(w, h, exchanged(DIALOG_FILL));
  if (kind == "labelcolors") {
    Canvas c(w, h);
    c.at(0, 0) = exchanged(TEXT);
    c.at(1, 0) = exchanged(TEXT_CHECKED);
    return c;
  }
  if (kind == "emblem") return emblem();
  if (kind == "worldmap") return worldMap(worldPicture);
  if (kind == "marker") {
    Canvas c(w, h);
    if (part(1) == "playhead") c.fill(polygon({0, 0, 6, 0, 6, 4, 3, 8, 0, 4}), ACCENT_LIGHT);
    else c.fill(polygon({3, 0, 6, 4, 3, 8, 0, 4}), ORANGE);
    return c;
  }
  if (kind == "selarrow") {
    Canvas button = flatten(labelButton(stateOf(part(1)), 60), rgb(0, 0, 0));
    // Takes the right-hand w columns of a 60-wide label button, so it has the rounded right end
    // but no left one. w must not exceed 60, or the crop would start at a negative column.
    Canvas c = crop(button, 60 - w, 0, w, h);
    // A dark and a light line side by side form an engraved divider against the label on the left.
    c.fill(segment(1.5f, 4, 1.5f, 20, 1), rgb(0, 0, 0, 0.45f));
    c.fill(segment(2.5f, 4, 2.5f, 20, 1), rgb(255, 255, 255, 0.08f));
    return chevron(c, 14, 12, 10, 90, stateOf(part(1)) ? WHITE : INK);
  }
  if (kind == "label") {
    // The mask ignores the state, since the outer shape does not change with it.
    if (part(1) == "mask") return capPiece(maskOf(labelButton(0)), 16, part(2));
    return capPiece(flatten(labelButton(stateOf(part(1))), rgb(0, 0, 0)), 16, part(2));
  }
  if (kind == "entry") {
    const Rgba tops[3] = {rgb(176, 214, 242), rgb(70, 150, 210), rgb(52, 122, 178)};
    const Rgba bottoms[3] = {rgb(150, 196, 232), rgb(52, 124, 182), rgb(40, 100, 150)};
    const int s = stateOf(part(1));
    return capPiece(flatten(colouredButton(tops[s], bottoms[s]), rgb(0, 0, 0)), 16, part(2));
  }
  if (kind == "switch2") {
    const bool hover = part(1) == "h";
    return capPiece(flatten(colouredButton(hover ? rgb(214, 132, 58) : rgb(180, 104, 40), hover ? rgb(176, 100, 36) : rgb(146, 80, 28)), rgb(0, 0, 0)), 16, part(2));
  }
  if (kind == "knob") return knobStrip(part(1) == "a", part(1) == "mask");
  if (kind == "fieldframe") {
    Canvas c(33, 32);
    // Fills only the corners outside the rounded field; the middle stays transparent, so what lies
    // beneath remains visible inside the outline.
    c.fill(subtract(roundRect(-2, -2, 35, 26, 0), roundRect(0.5f, 0.5f, 32.5f, 23.5f, 4)), LABEL_FILL);
    c.fill(outline(roundRect(1, 1, 32, 23, 3.5f), 1.4f), rgb(200, 205, 212));
    return capPiece(c, 16, part(1));
  }
  if (kind == "colorfield") return colourField();
  if (kind == "stripthumb") {
    Canvas c(25, 10);
    c.fill(roundRect(0.5f, 0.5f, 24.5f, 9.5f, 4.5f), vertical(0, 10, rgb(140, 148, 160), rgb(98, 106, 118)));
    const bool mask = part(1) == "mask";
    // The mask look has an extra field, so the part is the third field in "stripthumb:mask:l" but
    // the second in "stripthumb:l". The width of 25 is 2 x 12 + 1, as the cap of 12 requires.
    return capPiece(mask ? maskOf(c) : flatten(c, rgb(0, 0, 0)), 12, mask ? part(2) : part(1));
  }
  if (kind == "sqmarker" || kind == "ringmarker") {
    Canvas c(w, h);
    // 11 x 11 in the top-left corner; the twelfth column and the rows below stay clear.
    const float r = kind == "sqmarker" ? 3.4f : 3.9f;
    // The wide dark ring lies under the narrow white one and leaves a dark rim on both sides, so
    // the marker stands out on light and dark backgrounds.
    c.fill(ring(5.5f, 5.5f, r, 3.2f), DARK_EDGE);
    c.fill(ring(5.5f, 5.5f, r, 1.6f), WHITE);
    // Clearing the alpha is enough, because maskOf and flatten both ignore the colour of a pixel
    // with alpha 0.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x > 10 || y > 10) c.at(x, y).a = 0;
    return part(1) == "mask" ? maskOf(c) : flatten(c, rgb(0, 0, 0));
  }
  if (kind == "scrollbtn") return smallButton(w, h, h, DIALOG_FILL, stateOf(part(2)), part(1) == "up" ? -90 : 90);
  if (kind == "step") return smallButton(w, h, 24, PANEL_BG, stateOf(part(2)), part(1) == "left" ? 180 : 0);
  if (kind == "roundmask") {
    Canvas c(w, h);
    c.fill(circle(9, 9, 8), WHITE);
    return maskOf(c);
  }
  if (kind == "listarrow") {
    Canvas c(w, h);
    if (part(1) == "up") c.fill(polygon({5, 2.5f, 9, 9.5f, 1, 9.5f}), INK);
    else c.fill(polygon({1, 2.5f, 9, 2.5f, 5, 9.5f}), INK);
    // Flattened on the light field rather than on black, so the softened edges blend with the list
    // they are drawn on.
    return part(2) == "mask" ? maskOf(c) : flatten(c, LIGHT_FIELD);
  }
  if (kind == "listline") {
    Canvas c(w, h, rgb(160, 166, 176));
    // The line is opaque throughout, so its mask comes out plain white.
    return part(1) == "mask" ? maskOf(c) : c;
  }
  if (kind == "foldericon") return folderIcon(w, h);
  if (kind == "fileicon") return fileIcon(w, h);
  if (kind == "folderup") {
    Canvas plain(w, h, DIALOG_FILL);
    const int s = stateOf(part(1));
    const Rgba tops[3] = {rgb(64, 69, 78), rgb(76, 82, 93), rgb(42, 46, 53)};
    plain.fill(roundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 4), DARK_EDGE);
    plain.fill(roundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, 3), vertical(1, h, tops[s], mix(tops[s], rgb(0, 0, 0), 0.2f)));
    if (s) plain.fill(outline(roundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, 3), 1.1f), withAlpha(ACCENT, 0.8f));
    const Canvas folder = folderIcon(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const Rgba f = folder.at(x, y);
        Rgba& d = plain.at(x + 3, y + 5);
        // plain is opaque, so mixing by the folder's alpha is a full composite and keeps d opaque.
        // The icon lands at columns 3-18 and rows 5-20, which the row's size must allow for.
        d = mix(d, withAlpha(f, 1), f.a);
      }
    const Rgba ink = s ? WHITE : INK;
    plain.fill(segment(20.5f, 18, 20.5f, 6.5f, 2), ink);
    plain.fill(polyline({16.5f, 10, 20.5f, 5.5f, 24.5f, 10}, 2), ink);
    return plain;
  }
  // Pieces shown by no control: a quiet neutral surface.
  Canvas c(w, h, rgb(60, 64, 72));
  // Rows of kind 4 are masks; for an unknown look such a mask is fully white.
  return row.kind == 4 ? maskOf(c) : c;
}

// Clamps first, as a value outside 0-1 would wrap round in the byte, then rounds to the nearest:
// 0.5 becomes 128.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

// Reads the piece list, paints each row into one byte array, and hands that to FreeImage for
// saving. Returns 2 for wrong usage and 1 when the list cannot be read or the bitmap cannot be
// made or written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: draw_skin pieces.txt output.tga world-picture\n");
    return 2;
  }
  SkinList list;
  std::string error;
  if (!readSkinList(argv[1], list, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const int W = list.sheetWidth, H = list.sheetHeight;
  // Starts zeroed, so parts of the sheet that no piece covers end up black with alpha 0. The cast
  // makes the multiplication run in size_t instead of int.
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(W) * H * 4, 0);
  // Does no range check: a row's rectangle has to lie within the sheet size given in the list.
  auto put = [&](int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    std::uint8_t* p = &sheet[(static_cast<std::size_t>(y) * W + x) * 4];
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
  };
  for (const SkinListRow& row : list.rows) {
    if (row.kind == 3) {
      for (int k = 0; k < 4; ++k) {
        // After the exchange the first stored byte is the red one: CORNERS[0], (46, 50, 57), is
        // stored as 46, 50, 57, 255.
        const Rgba c = exchanged(CORNERS[k]);
        put(row.x + k, row.y, byteOf(c.b), byteOf(c.g), byteOf(c.r), 255);
      }
      continue;
    }
    const Canvas c = paint(row, argv[3]);
    for (int y = 0; y < row.height; ++y)
      for (int x = 0; x < row.width; ++x) {
        // A picture smaller than its row is extended by its last column and row, so the one-pixel
        // edge and middle pieces fill whatever length the list gives them.
        const Rgba& v = c.at(std::min(x, c.width() - 1), std::min(y, c.height() - 1));
        // For the other kinds the painted alpha is dropped, so their pictures must already be
        // flattened or be masks.
        const std::uint8_t alpha = row.kind == 1 ? byteOf(v.a) : 255;
        put(row.x + x, row.y + y, byteOf(v.b), byteOf(v.g), byteOf(v.r), alpha);
      }
  }
  FIBITMAP* bitmap = FreeImage_Allocate(W, H, 32);
  if (!bitmap) return 1;
  // The array runs from the top down and FreeImage's scanlines from the bottom up, so row 0 goes
  // to scanline H - 1.
  for (int y = 0; y < H; ++y)
    std::copy_n(&sheet[static_cast<std::size_t>(y) * W * 4], static_cast<std::size_t>(W) * 4, FreeImage_GetScanLine(bitmap, H - 1 - y));
  const bool saved = FreeImage_Save(FIF_TARGA, bitmap, argv[2], TARGA_DEFAULT);
  // Released before the result is tested, so both outcomes free it.
  FreeImage_Unload(bitmap);
  if (!saved) {
    std::fprintf(stderr, "draw_skin: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
