/*
 * Draws small named pictures on a canvas by looking the name up in a table and running the drawer
 * stored there. Each drawer works in a unit square, and Box turns those fractions into canvas
 * positions and lengths, so one description serves all sizes. The drawers compose shared helpers
 * for strokes, arrow heads, pins, cameras and the like, and fill the resulting shapes in ink,
 * accent or translucent black. The order of the fills matters, because details are painted over
 * the bodies they belong to. The table is the only lasting state, and it is constant once built.
 */
#include "icons.h"

#include <cmath>
#include <map>

namespace {

constexpr float PI = 3.14159265f;

// Coordinates of the icon box: (0, 0) top-left, (1, 1) bottom-right.
struct Box {
  // Centre and side length of the square in canvas units. With cx = 50 and s = 20, x(0) is 40,
  // x(0.5) is 50 and x(1) is 60.
  float cx, cy, s;
  float x(float u) const { return cx + (u - 0.5f) * s; }
  float y(float v) const { return cy + (v - 0.5f) * s; }
  // For lengths such as radii and widths, which must scale with the square but not move with its
  // centre as x and y do.
  float d(float k) const { return k * s; }
  // Takes u and v in turn and returns x and y in turn: even positions go through x, odd ones
  // through y. The list therefore needs an even count, or the last point has no y.
  std::vector<float> pts(std::initializer_list<float> uv) const {
    std::vector<float> out;
    int i = 0;
    for (float v : uv) out.push_back(i++ % 2 ? y(v) : x(v));
    return out;
  }
};

using Drawer = void (*)(Canvas&, const Box&, Rgba ink, Rgba accent);

// Nine hundredths of the side, but at least 1.6 so that small icons keep visible lines. A side of
// 32 gives 2.88; a side of 16 would give 1.44 and is raised to 1.6. The result is already in
// canvas units and must not go through d again.
float stroke(const Box& b) { return std::fmax(1.6f, b.s * 0.09f); }

// The end points are fractions of the square, but w is a width in canvas units, which is why
// callers pass multiples of stroke. Zero or less selects the plain stroke.
void line(Canvas& c, const Box& b, float u0, float v0, float u1, float v1, Rgba ink, float w = 0) {
  c.fill(segment(b.x(u0), b.y(v0), b.x(u1), b.y(v1), w > 0 ? w : stroke(b)), ink);
}
// Accepts any polygon as u, v pairs, not just three corners; cube passes four-cornered faces.
void tri(Canvas& c, const Box& b, std::initializer_list<float> uv, Rgba ink) { c.fill(polygon(b.pts(uv)), ink); }
// r is the reach of each arm from the centre. The line width follows the square and not r, so a
// small plus is relatively bolder.
void plusAt(Canvas& c, const Box& b, float u, float v, float r, Rgba ink) {
  line(c, b, u - r, v, u + r, v, ink);
  line(c, b, u, v - r, u, v + r, ink);
}
// r is the reach along each axis, so the diagonal arms are about 1.4 times as long as those of
// plusAt with the same r.
void crossAt(Canvas& c, const Box& b, float u, float v, float r, Rgba ink) {
  line(c, b, u - r, v - r, u + r, v + r, ink);
  line(c, b, u - r, v + r, u + r, v - r, ink);
}
// The upper corners of the polygon lie 0.94 r from the centre, just inside the circle, so no gap
// opens between head and point. Uniting the two before filling also keeps translucent ink from
// being laid twice where they overlap.
void pin(Canvas& c, const Box& b, float u, float v, float r, Rgba ink) {
  // A map pin whose point is at (u, v + r * 1.6).
  c.fill(unite(circle(b.x(u), b.y(v), b.d(r)),
               polygon(b.pts({u - r * 0.8f, v + r * 0.5f, u + r * 0.8f, v + r * 0.5f, u, v + r * 1.7f}))),
         ink);
  // The eye is a dark dot painted on top, not a hole, and its opacity does not follow that of the
  // ink.
  c.fill(circle(b.x(u), b.y(v), b.d(r * 0.42f)), rgb(0, 0, 0, 0.55f));
}
// k scales the camera about (u, v). The body reaches from 0.2 k above to 0.24 k below that point,
// so its true middle is 0.02 k lower, and the lens is centred there.
void camera(Canvas& c, const Box& b, float u, float v, float k, Rgba ink) {
  c.fill(roundRect(b.x(u - 0.34f * k), b.y(v - 0.2f * k), b.x(u + 0.34f * k), b.y(v + 0.24f * k), b.d(0.06f * k)), ink);
  // The hump ends 0.04 k below the top edge of the body, and this overlap joins the two without a
  // seam.
  c.fill(roundRect(b.x(u - 0.14f * k), b.y(v - 0.3f * k), b.x(u + 0.1f * k), b.y(v - 0.16f * k), b.d(0.03f)), ink);
  c.fill(circle(b.x(u), b.y(v + 0.02f * k), b.d(0.13f * k)), rgb(0, 0, 0, 0.6f));
  // Ink over the inner part of the dark disc leaves a dark ring from 0.07 k to 0.13 k around the
  // lens.
  c.fill(circle(b.x(u), b.y(v + 0.02f * k), b.d(0.07f * k)), ink);
}
// Three faces meet at (u, v), the corner nearest the viewer. The figure is 0.72 k wide and 0.82 k
// high, so k = 1.1 fills about 0.79 by 0.9 of the square.
void cube(Canvas& c, const Box& b, float u, float v, float k, Rgba ink) {
  auto P = [&](float du, float dv) { return std::pair<float, float>{u + du * k, v + dv * k}; };
  auto [tx, ty] = P(0, -0.4f);
  auto [lx, ly] = P(-0.36f, -0.2f);
  auto [rx, ry] = P(0.36f, -0.2f);
  auto [cx0, cy0] = P(0, 0);
  auto [blx, bly] = P(-0.36f, 0.22f);
  auto [brx, bry] = P(0.36f, 0.22f);
  auto [bx0, by0] = P(0, 0.42f);
  tri(c, b, {tx, ty, rx, ry, cx0, cy0, lx, ly}, ink);
  // The left face is darkened by a quarter and the right one by 0.45, which gives the cube its
  // depth from a single ink. The mixing also touches the alpha, so the ink's own is put back and
  // all three faces fade alike.
  tri(c, b, {lx, ly, cx0, cy0, bx0, by0, blx, bly}, withAlpha(mix(ink, rgb(0, 0, 0), 0.25f), ink.a));
  tri(c, b, {cx0, cy0, rx, ry, brx, bry, bx0, by0}, withAlpha(mix(ink, rgb(0, 0, 0), 0.45f), ink.a));
}
void car(Canvas& c, const Box& b, Rgba ink) {
  c.fill(roundRect(b.x(0.08f), b.y(0.45f), b.x(0.92f), b.y(0.72f), b.d(0.08f)), ink);
  // The cabin reaches down to 0.46, slightly into the body that starts at 0.45, so that no line
  // shows between them.
  c.fill(polygon(b.pts({0.24f, 0.46f, 0.34f, 0.26f, 0.68f, 0.26f, 0.8f, 0.46f})), ink);
  c.fill(polygon(b.pts({0.33f, 0.44f, 0.39f, 0.32f, 0.5f, 0.32f, 0.5f, 0.44f})), rgb(0, 0, 0, 0.5f));
  c.fill(polygon(b.pts({0.55f, 0.44f, 0.55f, 0.32f, 0.65f, 0.32f, 0.71f, 0.44f})), rgb(0, 0, 0, 0.5f));
  // The wheels come after the body because they cover its lower edge. The tyre colour is fixed but
  // takes the alpha of the ink, so a faded icon fades as a whole.
  for (float u : {0.28f, 0.72f}) {
    c.fill(circle(b.x(u), b.y(0.74f), b.d(0.12f)), rgb(20, 22, 26, ink.a));
    c.fill(circle(b.x(u), b.y(0.74f), b.d(0.055f)), ink);
  }
}
void folder(Canvas& c, const Box& b, Rgba ink) {
  c.fill(polygon(b.pts({0.1f, 0.22f, 0.4f, 0.22f, 0.48f, 0.32f, 0.9f, 0.32f, 0.9f, 0.8f, 0.1f, 0.8f})), ink);
  // The front flap covers the lower part of the back in a lighter tint; without the tint the
  // folder would be one flat shape.
  c.fill(polygon(b.pts({0.1f, 0.42f, 0.9f, 0.42f, 0.9f, 0.8f, 0.1f, 0.8f})), withAlpha(mix(ink, rgb(255, 255, 255), 0.25f), ink.a));
}
void document(Canvas& c, const Box& b, Rgba ink) {
  // The outline leaves out the upper right corner, running from (0.62, 0.1) to (0.8, 0.28), and
  // the filled triangle after it forms the fold there.
  c.fill(outline(polygon(b.pts({0.22f, 0.1f, 0.62f, 0.1f, 0.8f, 0.28f, 0.8f, 0.9f, 0.22f, 0.9f})), stroke(b)), ink);
  c.fill(polygon(b.pts({0.6f, 0.1f, 0.8f, 0.3f, 0.6f, 0.3f})), ink);
}
void disk(Canvas& c, const Box& b, Rgba ink) {
  // The label field is cut out, so whatever lies behind the icon shows through it. The shutter
  // below is instead painted on in translucent black.
  c.fill(subtract(roundRect(b.x(0.12f), b.y(0.12f), b.x(0.88f), b.y(0.88f), b.d(0.08f)),
                  roundRect(b.x(0.26f), b.y(0.56f), b.x(0.74f), b.y(0.84f), b.d(0.03f))),
         ink);
  c.fill(roundRect(b.x(0.3f), b.y(0.12f), b.x(0.66f), b.y(0.36f), b.d(0.02f)), rgb(0, 0, 0, 0.5f));
  c.fill(roundRect(b.x(0.52f), b.y(0.16f), b.x(0.61f), b.y(0.32f), 0), ink);
}
// The direction matters: (u1, v1) is the writing end, and the last 22 percent before it is
// darkened. For the stroke from (0.78, 0.2) to (0.24, 0.74) the dark part starts at about (0.36,
// 0.62).
void pencil(Canvas& c, const Box& b, float u0, float v0, float u1, float v1, Rgba ink) {
  c.fill(segment(b.x(u0), b.y(v0), b.x(u1), b.y(v1), b.d(0.16f)), ink);
  c.fill(segment(b.x(u1), b.y(v1), b.x(u1 - (u1 - u0) * 0.22f), b.y(v1 - (v1 - v0) * 0.22f), b.d(0.16f)),
         rgb(0, 0, 0, 0.45f));
}
void magnifier(Canvas& c, const Box& b, Rgba ink) {
  c.fill(ring(b.x(0.42f), b.y(0.42f), b.d(0.24f), stroke(b) * 1.2f), ink);
  // The handle starts 0.255 from the centre of the lens, right at the ring of radius 0.24, so it
  // touches the rim without entering the glass. Drawers that put a sign in the glass centre it on
  // (0.42, 0.42).
  line(c, b, 0.6f, 0.6f, 0.86f, 0.86f, ink, stroke(b) * 1.6f);
}
// (u, v) is the pivot, not the tip: the tip lies 0.5 k ahead and the base 0.35 k behind. Since v
// grows downwards, angles turn clockwise on screen: 0 points right, 90 down, -90 up.
void arrowHead(Canvas& c, const Box& b, float u, float v, float angleDeg, float k, Rgba ink) {
  const float a = angleDeg * PI / 180.f;
  // Turns an offset about the pivot, then scales it by k and moves it to (u, v). At 90 degrees the
  // tip offset (0.5, 0) becomes (u, v + 0.5 k).
  auto rot = [&](float du, float dv) {
    return std::pair<float, float>{u + (du * std::cos(a) - dv * std::sin(a)) * k, v + (du * std::sin(a) + dv * std::cos(a)) * k};
  };
  auto [x0, y0] = rot(0.5f, 0);
  auto [x1, y1] = rot(-0.35f, -0.45f);
  auto [x2, y2] = rot(-0.35f, 0.45f);
  tri(c, b, {x0, y0, x1, y1, x2, y2}, ink);
}
// Always centred vertically in the square, but u is not quite the middle: with u = 0.5 and k = 1
// the triangle runs from 0.3 to 0.72.
void triangleRight(Canvas& c, const Box& b, float u, float k, Rgba ink) {
  tri(c, b, {u - 0.2f * k, 0.5f - 0.28f * k, u + 0.22f * k, 0.5f, u - 0.2f * k, 0.5f + 0.28f * k}, ink);
}
void triangleLeft(Canvas& c, const Box& b, float u, float k, Rgba ink) {
  tri(c, b, {u + 0.2f * k, 0.5f - 0.28f * k, u - 0.22f * k, 0.5f, u + 0.2f * k, 0.5f + 0.28f * k}, ink);
}
// The size is a fraction of the side of the square, like the lengths given to d.
void textIcon(Canvas& c, const Box& b, const char* t, float size, Rgba ink, float u = 0.5f, float v = 0.5f) {
  c.text(t, b.x(u), b.y(v), b.d(size), ink);
}
void globe(Canvas& c, const Box& b, float u, float v, float r, Rgba ink) {
  const float t = stroke(b) * 0.8f;
  c.fill(ring(b.x(u), b.y(v), b.d(r), t), ink);
  c.fill(segment(b.x(u - r), b.y(v), b.x(u + r), b.y(v), t), ink);
  // The value is zero on the ellipse, negative inside and scaled back to canvas units by the
  // narrow half-axis. Along the vertical axis it grows only 0.45 as fast as along the horizontal
  // one, so the meridian thickens towards the poles, and the circle trims what would stick out.
  // The capture by value gives the function its own copy of the box.
  c.fill(intersect(outline([=](float x, float y) {
                             const float ex = (x - b.x(u)) / (b.d(r) * 0.45f), ey = (y - b.y(v)) / b.d(r);
                             return (std::sqrt(ex * ex + ey * ey) - 1) * b.d(r) * 0.45f;
                           }, t), circle(b.x(u), b.y(v), b.d(r))), ink);
}

// The table is built on the first call and then kept, so the returned reference stays valid for
// later lookups. The lambdas must not capture anything, because an entry is a plain function
// pointer. Names have to be unique, as the map keeps a single entry for each.
const std::map<std::string, Drawer>& drawers() {
  static const std::map<std::string, Drawer> table = {
      {"help", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(ring(b.x(.5f), b.y(.5f), b.d(.4f), stroke(b)), i); textIcon(c, b, "?", .55f, i); }},
      {"info", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(ring(b.x(.5f), b.y(.5f), b.d(.4f), stroke(b)), i); textIcon(c, b, "i", .55f, i); }},
      {"exit", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(arc(b.x(.5f), b.y(.54f), b.d(.34f), stroke(b) * 1.2f, 40, 320), i); line(c, b, .5f, .12f, .5f, .48f, i, stroke(b) * 1.2f); }},
      {"settings", [](Canvas& c, const Box& b, Rgba i, Rgba) {
         Distance gear = circle(b.x(.5f), b.y(.5f), b.d(.3f));
         // Adds eight teeth, 45 degrees apart, as thick segments that all start in the centre.
         for (int k = 0; k < 8; ++k) {
           const float a = k * PI / 4;
           gear = unite(gear, segment(b.x(.5f), b.y(.5f), b.x(.5f + .42f * std::sin(a)), b.y(.5f - .42f * std::cos(a)), b.d(.14f)));
         }
         // The hole has to be cut last: the teeth run through the centre and would fill it again.
         c.fill(subtract(gear, circle(b.x(.5f), b.y(.5f), b.d(.13f))), i); }},
      {"new", [](Canvas& c, const Box& b, Rgba i, Rgba a) { document(c, b, i); plusAt(c, b, .5f, .6f, .16f, a); }},
      {"open", [](Canvas& c, const Box& b, Rgba i, Rgba) { folder(c, b, i); }},
      {"save", [](Canvas& c, const Box& b, Rgba i, Rgba) { disk(c, b, i); }},
      {"saveas", [](Canvas& c, const Box& b, Rgba i, Rgba a) { disk(c, b, i); pencil(c, b, .95f, .45f, .55f, .9f, a); }},
      {"textdesign", [](Canvas& c, const Box& b, Rgba i, Rgba a) { textIcon(c, b, "A", .7f, i, .38f, .5f); textIcon(c, b, "a", .5f, a, .74f, .58f); }},
      {"vehicle", [](Canvas& c, const Box& b, Rgba i, Rgba) { car(c, b, i); }},
      {"stopover", [](Canvas& c, const Box& b, Rgba i, Rgba) { pin(c, b, .5f, .36f, .24f, i); }},
      {"lineart", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         std::vector<float> p;
         // Seventeen points across the width, joined into a wave. The product is a float before
         // the division, so no step is lost to integer rounding. At k = 8, u is 0.5 and the sine
         // is -1, which gives v = 0.3, a crest.
         for (int k = 0; k <= 16; ++k) { const float u = .08f + k * .84f / 16; p.push_back(b.x(u)); p.push_back(b.y(.5f + .2f * std::sin(u * 2 * PI * 1.5f))); }
         c.fill(polyline(p, stroke(b) * 1.3f), i);
         c.fill(circle(b.x(.08f), b.y(.5f), b.d(.08f)), a); }},
      {"progression", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         // Each dot lies 0.16 further right and 0.06 higher than the one before, ending at (0.62,
         // 0.44), where the arrow takes over. The arrow's shaft rises 0.06 over 0.18, close to the
         // 18 degrees of its head.
         for (int k = 0; k < 4; ++k) c.fill(circle(b.x(.14f + k * .16f), b.y(.62f - k * .06f), b.d(.06f)), i);
         line(c, b, .62f, .42f, .8f, .36f, a); arrowHead(c, b, .84f, .34f, -18, .26f, a); }},
      {"camerapoint", [](Canvas& c, const Box& b, Rgba i, Rgba a) { camera(c, b, .42f, .52f, .9f, i); pin(c, b, .8f, .24f, .13f, a); }},
      {"cameraglobal", [](Canvas& c, const Box& b, Rgba i, Rgba a) { globe(c, b, .68f, .34f, .24f, a); camera(c, b, .4f, .62f, .85f, i); }},
      {"sparkle", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         // Two narrow diamonds, one upright and one lying, share the centre (0.4, 0.4) and
         // together make a four-pointed star.
         tri(c, b, {.4f, .1f, .5f, .4f, .4f, .7f, .3f, .4f}, i); tri(c, b, {.1f, .4f, .4f, .3f, .7f, .4f, .4f, .5f}, i);
         c.fill(circle(b.x(.74f), b.y(.72f), b.d(.1f)), a); c.fill(circle(b.x(.78f), b.y(.22f), b.d(.06f)), a); }},
      {"stopobject", [](Canvas& c, const Box& b, Rgba i, Rgba a) { cube(c, b, .4f, .56f, .95f, i); pin(c, b, .8f, .24f, .13f, a); }},
      {"stoptext", [](Canvas& c, const Box& b, Rgba i, Rgba a) { textIcon(c, b, "T", .8f, i, .42f, .55f); pin(c, b, .8f, .24f, .13f, a); }},
      {"sizes", [](Canvas& c, const Box& b, Rgba i, Rgba) { line(c, b, .22f, .78f, .78f, .22f, i); arrowHead(c, b, .8f, .2f, -45, .3f, i); arrowHead(c, b, .2f, .8f, 135, .3f, i); }},
      {"sun", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(circle(b.x(.5f), b.y(.5f), b.d(.2f)), a);
         // Sine for u and minus cosine for v count the angle clockwise from the top: k = 0 is the
         // upper ray and k = 2 the right one. The rays start at 0.3, clear of the disc of radius
         // 0.2.
         for (int k = 0; k < 8; ++k) { const float t = k * PI / 4; line(c, b, .5f + .3f * std::sin(t), .5f - .3f * std::cos(t), .5f + .44f * std::sin(t), .5f - .44f * std::cos(t), i); } }},
      {"compass", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(ring(b.x(.5f), b.y(.5f), b.d(.42f), stroke(b) * .8f), i);
         // Both halves of the needle stand on the same base at v = 0.5; only the colour tells the
         // upper from the lower.
         tri(c, b, {.5f, .14f, .62f, .5f, .38f, .5f}, a); tri(c, b, {.5f, .86f, .62f, .5f, .38f, .5f}, i); }},
      {"freetext", [](Canvas& c, const Box& b, Rgba i, Rgba) { textIcon(c, b, "T", .85f, i); }},
      {"cube", [](Canvas& c, const Box& b, Rgba i, Rgba) { cube(c, b, .5f, .5f, 1.1f, i); }},
      {"preview", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(outline(roundRect(b.x(.08f), b.y(.18f), b.x(.92f), b.y(.78f), b.d(.06f)), stroke(b)), i);
         line(c, b, .36f, .9f, .64f, .9f, i); tri(c, b, {.42f, .32f, .66f, .48f, .42f, .64f}, a); }},
      {"refresh", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(arc(b.x(.5f), b.y(.5f), b.d(.32f), stroke(b) * 1.2f, 30, 300), i); arrowHead(c, b, .66f, .22f, 20, .3f, i); }},
      {"first", [](Canvas& c, const Box& b, Rgba i, Rgba) { line(c, b, .22f, .24f, .22f, .76f, i, stroke(b) * 1.3f); triangleLeft(c, b, .56f, 1, i); }},
      {"last", [](Canvas& c, const Box& b, Rgba i, Rgba) { line(c, b, .78f, .24f, .78f, .76f, i, stroke(b) * 1.3f); triangleRight(c, b, .44f, 1, i); }},
      {"next", [](Canvas& c, const Box& b, Rgba i, Rgba) { triangleRight(c, b, .5f, 1, i); }},
      {"prev", [](Canvas& c, const Box& b, Rgba i, Rgba) { triangleLeft(c, b, .5f, 1, i); }},
      {"nextstop", [](Canvas& c, const Box& b, Rgba i, Rgba a) { triangleRight(c, b, .36f, .9f, i); triangleRight(c, b, .66f, .9f, i); c.fill(circle(b.x(.9f), b.y(.5f), b.d(.07f)), a); }},
      {"prevstop", [](Canvas& c, const Box& b, Rgba i, Rgba a) { triangleLeft(c, b, .64f, .9f, i); triangleLeft(c, b, .34f, .9f, i); c.fill(circle(b.x(.1f), b.y(.5f), b.d(.07f)), a); }},
      {"camset", [](Canvas& c, const Box& b, Rgba i, Rgba a) { camera(c, b, .42f, .5f, .95f, i); c.fill(polyline(b.pts({.64f, .76f, .74f, .86f, .92f, .62f}), stroke(b) * 1.2f), a); }},
      {"copy", [](Canvas& c, const Box& b, Rgba i, Rgba) {
         c.fill(outline(roundRect(b.x(.16f), b.y(.14f), b.x(.6f), b.y(.64f), b.d(.05f)), stroke(b)), i);
         // The solid front sheet is drawn second so that it hides the corner of the outlined sheet
         // behind it.
         c.fill(roundRect(b.x(.4f), b.y(.36f), b.x(.84f), b.y(.86f), b.d(.05f)), i); }},
      {"paste", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(outline(roundRect(b.x(.2f), b.y(.16f), b.x(.8f), b.y(.9f), b.d(.06f)), stroke(b)), i);
         // The clip spans 0.1 to 0.24 and so sits across the top edge of the board at 0.16.
         c.fill(roundRect(b.x(.36f), b.y(.1f), b.x(.64f), b.y(.24f), b.d(.04f)), i);
         for (float v : {.42f, .56f, .7f}) line(c, b, .34f, v, .66f, v, a, stroke(b) * .8f); }},
      {"campnew", [](Canvas& c, const Box& b, Rgba i, Rgba a) { camera(c, b, .42f, .54f, .9f, i); plusAt(c, b, .8f, .22f, .13f, a); }},
      {"campdelete", [](Canvas& c, const Box& b, Rgba i, Rgba a) { camera(c, b, .42f, .54f, .9f, i); crossAt(c, b, .8f, .22f, .11f, a); }},
      {"undo", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(arc(b.x(.54f), b.y(.56f), b.d(.28f), stroke(b) * 1.3f, 270, 170), i); arrowHead(c, b, .24f, .48f, -90, .3f, i); }},
      {"endpoints", [](Canvas& c, const Box& b, Rgba i, Rgba a) { line(c, b, .2f, .7f, .8f, .3f, i); c.fill(circle(b.x(.2f), b.y(.7f), b.d(.12f)), a); c.fill(circle(b.x(.8f), b.y(.3f), b.d(.12f)), a); }},
      {"gps", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(roundRect(b.x(.4f), b.y(.3f), b.x(.6f), b.y(.5f), b.d(.03f)), i);
         c.fill(roundRect(b.x(.1f), b.y(.34f), b.x(.36f), b.y(.46f), 0), a); c.fill(roundRect(b.x(.64f), b.y(.34f), b.x(.9f), b.y(.46f), 0), a);
         // Two arcs around the same centre. Angles count clockwise from the top, so ranges around
         // 180 open below the body, the wider one reaching down to v = 0.92.
         c.fill(arc(b.x(.5f), b.y(.5f), b.d(.3f), stroke(b) * .8f, 140, 220), i); c.fill(arc(b.x(.5f), b.y(.5f), b.d(.42f), stroke(b) * .8f, 145, 215), i); }},
      {"invert", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         // The shaft ends at 0.74, inside the head, whose base is near 0.71; stopping at the base
         // or before it could leave a gap. The second arrow mirrors this.
         line(c, b, .2f, .36f, .74f, .36f, i); arrowHead(c, b, .8f, .36f, 0, .26f, i);
         line(c, b, .8f, .66f, .26f, .66f, a); arrowHead(c, b, .2f, .66f, 180, .26f, a); }},
      {"copyshift", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(outline(roundRect(b.x(.1f), b.y(.2f), b.x(.46f), b.y(.62f), b.d(.05f)), stroke(b)), i);
         c.fill(roundRect(b.x(.5f), b.y(.42f), b.x(.86f), b.y(.84f), b.d(.05f)), i); arrowHead(c, b, .66f, .24f, 0, .24f, a); line(c, b, .42f, .24f, .62f, .24f, a); }},
      {"startpoint", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         line(c, b, .26f, .12f, .26f, .9f, i, stroke(b) * 1.2f); tri(c, b, {.28f, .14f, .82f, .3f, .28f, .48f}, a); }},
      {"coords", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(ring(b.x(.5f), b.y(.5f), b.d(.28f), stroke(b)), i);
         // Each tick crosses the ring, which lies 0.28 from the centre, and stops at 0.18, leaving
         // room for the dot.
         line(c, b, .5f, .06f, .5f, .32f, i); line(c, b, .5f, .68f, .5f, .94f, i); line(c, b, .06f, .5f, .32f, .5f, i); line(c, b, .68f, .5f, .94f, .5f, i);
         c.fill(circle(b.x(.5f), b.y(.5f), b.d(.07f)), a); }},
      {"placesearch", [](Canvas& c, const Box& b, Rgba i, Rgba a) { magnifier(c, b, i); pin(c, b, .42f, .36f, .1f, a); }},
      {"placeshift", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         line(c, b, .5f, .16f, .5f, .84f, i); line(c, b, .16f, .5f, .84f, .5f, i);
         // Here r is the angle in radians, not a radius. Cosine for u and sine for v match the
         // turning sense of arrowHead, so each head points outwards: 90 puts it at (0.5, 0.88),
         // pointing down. The tips end at 0.49 from the centre, just inside the square.
         for (float ang : {0.f, 90.f, 180.f, 270.f}) { const float r = ang * PI / 180; arrowHead(c, b, .5f + .38f * std::cos(r), .5f + .38f * std::sin(r), ang, .22f, i); }
         c.fill(circle(b.x(.5f), b.y(.5f), b.d(.1f)), a); }},
      {"tosupport", [](Canvas& c, const Box& b, Rgba i, Rgba a) { pin(c, b, .3f, .34f, .17f, i); arrowHead(c, b, .6f, .5f, 0, .2f, a); c.fill(circle(b.x(.82f), b.y(.5f), b.d(.09f)), i); }},
      {"angular", [](Canvas& c, const Box& b, Rgba i, Rgba a) { c.fill(polyline(b.pts({.14f, .24f, .14f, .82f, .86f, .82f}), stroke(b) * 1.2f), i); c.fill(arc(b.x(.14f), b.y(.82f), b.d(.34f), stroke(b), 0, 90), a); }},
      {"basepoint", [](Canvas& c, const Box& b, Rgba i, Rgba a) { c.fill(ring(b.x(.5f), b.y(.5f), b.d(.3f), stroke(b)), i); c.fill(circle(b.x(.5f), b.y(.5f), b.d(.13f)), a); }},
      {"angleline", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         c.fill(polyline(b.pts({.1f, .76f, .38f, .3f, .62f, .64f, .9f, .22f}), stroke(b) * 1.2f), i);
         // The dots mark the two inner bends of the line, so the heights repeat those in the
         // polyline and must change with them. The comparison is exact because u holds the very
         // same float constant.
         for (float u : {.38f, .62f}) c.fill(circle(b.x(u), b.y(u == .38f ? .3f : .64f), b.d(.08f)), a); }},
      {"spare", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(outline(roundRect(b.x(.3f), b.y(.3f), b.x(.7f), b.y(.7f), b.d(.08f)), stroke(b) * .8f), withAlpha(i, i.a * .5f)); }},
      {"mapimport", [](Canvas& c, const Box& b, Rgba i, Rgba a) {
         // The points follow the upper edge to the right and the lower edge back. At every fold
         // the sheet is 0.58 high, only shifted up or down by 0.1, which makes it look pleated.
         c.fill(polygon(b.pts({.08f, .26f, .36f, .16f, .64f, .26f, .92f, .16f, .92f, .74f, .64f, .84f, .36f, .74f, .08f, .84f})), i);
         line(c, b, .5f, .3f, .5f, .62f, a, stroke(b) * 1.3f); arrowHead(c, b, .5f, .66f, 90, .26f, a); }},
      {"play", [](Canvas& c, const Box& b, Rgba i, Rgba) { tri(c, b, {.3f, .2f, .8f, .5f, .3f, .8f}, i); }},
      {"pause", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(roundRect(b.x(.26f), b.y(.2f), b.x(.42f), b.y(.8f), b.d(.03f)), i); c.fill(roundRect(b.x(.58f), b.y(.2f), b.x(.74f), b.y(.8f), b.d(.03f)), i); }},
      {"stop", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(roundRect(b.x(.24f), b.y(.24f), b.x(.76f), b.y(.76f), b.d(.06f)), i); }},
      {"stepback", [](Canvas& c, const Box& b, Rgba i, Rgba) { triangleLeft(c, b, .62f, .9f, i); line(c, b, .26f, .26f, .26f, .74f, i, stroke(b) * 1.3f); }},
      {"stepfwd", [](Canvas& c, const Box& b, Rgba i, Rgba) { triangleRight(c, b, .38f, .9f, i); line(c, b, .74f, .26f, .74f, .74f, i, stroke(b) * 1.3f); }},
      {"loop", [](Canvas& c, const Box& b, Rgba i, Rgba) { c.fill(arc(b.x(.5f), b.y(.5f), b.d(.3f), stroke(b) * 1.2f, 60, 340), i); arrowHead(c, b, .74f, .3f, 60, .28f, i); }},
      {"fullscreen", [](Canvas& c, const Box& b, Rgba i, Rgba) {
         // Each entry is a corner followed by the signs that lead inwards from it. At (0.84, 0.16)
         // the signs are -1 and 1, so the arms run left to 0.62 and down to 0.38. The first entry
         // sets the type of the whole list, so the others can be bare braces.
         for (auto [u, v, du, dv] : {std::tuple{.16f, .16f, 1.f, 1.f}, {.84f, .16f, -1.f, 1.f}, {.16f, .84f, 1.f, -1.f}, {.84f, .84f, -1.f, -1.f}}) {
           line(c, b, u, v, u + .22f * du, v, i, stroke(b) * 1.2f); line(c, b, u, v, u, v + .22f * dv, i, stroke(b) * 1.2f); } }},
      {"close", [](Canvas& c, const Box& b, Rgba i, Rgba) { crossAt(c, b, .5f, .5f, .26f, i); }},
      {"edit", [](Canvas& c, const Box& b, Rgba i, Rgba a) { pencil(c, b, .78f, .2f, .24f, .74f, i); line(c, b, .2f, .88f, .5f, .88f, a); }},
      {"delete", [](Canvas& c, const Box& b, Rgba i, Rgba) {
         c.fill(roundRect(b.x(.28f), b.y(.3f), b.x(.72f), b.y(.88f), b.d(.06f)), i); line(c, b, .18f, .2f, .82f, .2f, i);
         c.fill(roundRect(b.x(.4f), b.y(.1f), b.x(.6f), b.y(.2f), b.d(.03f)), i);
         // The grooves are dark strokes on the filled bin, so they have to follow it.
         for (float u : {.4f, .5f, .6f}) line(c, b, u, .42f, u, .78f, rgb(0, 0, 0, .5f), stroke(b) * .6f);
       }},
      {"add", [](Canvas& c, const Box& b, Rgba i, Rgba) { plusAt(c, b, .5f, .5f, .3f, i); }},
      {"addtext", [](Canvas& c, const Box& b, Rgba i, Rgba a) { textIcon(c, b, "T", .7f, i, .4f, .56f); plusAt(c, b, .8f, .24f, .14f, a); }},
      {"addplace", [](Canvas& c, const Box& b, Rgba i, Rgba a) { pin(c, b, .42f, .38f, .22f, i); plusAt(c, b, .82f, .24f, .14f, a); }},
      {"zoomin", [](Canvas& c, const Box& b, Rgba i, Rgba a) { magnifier(c, b, i); plusAt(c, b, .42f, .42f, .11f, a); }},
      {"zoomout", [](Canvas& c, const Box& b, Rgba i, Rgba a) { magnifier(c, b, i); line(c, b, .31f, .42f, .53f, .42f, a); }},
      {"hand", [](Canvas& c, const Box& b, Rgba i, Rgba) {
         // Shafts of 0.3 and heads pivoting at 0.34 overlap slightly; the tips reach 0.45 from the
         // centre.
         for (float ang : {0.f, 90.f, 180.f, 270.f}) { const float r = ang * PI / 180; line(c, b, .5f, .5f, .5f + .3f * std::cos(r), .5f + .3f * std::sin(r), i); arrowHead(c, b, .5f + .34f * std::cos(r), .5f + .34f * std::sin(r), ang, .22f, i); } }},
      {"showroute", [](Canvas& c, const Box& b, Rgba i, Rgba a) { c.fill(polyline(b.pts({.12f, .74f, .38f, .4f, .62f, .6f, .88f, .24f}), stroke(b) * 1.2f), a); c.fill(circle(b.x(.12f), b.y(.74f), b.d(.09f)), i); c.fill(circle(b.x(.88f), b.y(.24f), b.d(.09f)), i); }},
      {"showvehicle", [](Canvas& c, const Box& b, Rgba i, Rgba) { car(c, b, i); }},
      {"showobjects", [](Canvas& c, const Box& b, Rgba i, Rgba) { cube(c, b, .5f, .5f, 1.0f, i); }},
      {"showtexts", [](Canvas& c, const Box& b, Rgba i, Rgba) { textIcon(c, b, "T", .8f, i); }},
      {"northup", [](Canvas& c, const Box& b, Rgba i, Rgba a) { tri(c, b, {.5f, .08f, .7f, .44f, .3f, .44f}, a); textIcon(c, b, "N", .46f, i, .5f, .72f); }},
      {"camdown", [](Canvas& c, const Box& b, Rgba i, Rgba a) { camera(c, b, .5f, .3f, .7f, i); line(c, b, .5f, .5f, .5f, .76f, a); arrowHead(c, b, .5f, .8f, 90, .24f, a); line(c, b, .16f, .92f, .84f, .92f, i); }},
      {"camlevel", [](Canvas& c, const Box& b, Rgba i, Rgba a) { camera(c, b, .36f, .42f, .7f, i); line(c, b, .1f, .78f, .9f, .78f, a); arrowHead(c, b, .86f, .42f, 0, .22f, a); line(c, b, .62f, .42f, .8f, .42f, a); }},
      {"timelineobj", [](Canvas& c, const Box& b, Rgba i, Rgba a) { cube(c, b, .5f, .38f, .7f, i); c.fill(roundRect(b.x(.08f), b.y(.74f), b.x(.92f), b.y(.86f), b.d(.05f)), a); }},
  };
  return table;
}

}  // namespace

// Takes the centre and side length of the icon in canvas units. The name must match an entry
// exactly, including case; for an unknown one nothing is drawn and the result is false, so the
// caller can react.
bool drawIcon(Canvas& c, const std::string& name, float cx, float cy, float s, Rgba ink, Rgba accent) {
  const auto& table = drawers();
  auto it = table.find(name);
  if (it == table.end()) return false;
  it->second(c, Box{cx, cy, s}, ink, accent);
  return true;
}
