/*
 * Paints a globe back to front, shadow first and route last, since later fills land on earlier
 * ones.
 */
#include "emblem_mark.h"

#include <algorithm>
#include <cmath>

void drawGlobeMark(Canvas& c, float gx, float gy, float r) {
  // Offsets and strokes are given for the radius 15 of the skin's emblem.
  const float s = r / 15.f;
  const Rgba orange = rgb(240, 150, 60), white = rgb(255, 255, 255);
  c.fill(circle(gx, gy + 1 * s, r + 1 * s), rgb(0, 0, 0, 0.35f));
  // The gradient is centred 5 left of and 6 above the middle, which puts the highlight at the
  // upper left.
  c.fill(circle(gx, gy, r), [&](float x, float y) {
    return mix(rgb(70, 160, 225), rgb(18, 62, 112),
               std::clamp(std::hypot(x - gx + 5 * s, y - gy + 6 * s) / (r * 1.6f), 0.f, 1.f));
  });
  for (float k : {0.45f, 0.9f}) {
    c.fill(intersect(ring(gx, gy, r * k, 0.8f * s), circle(gx, gy, r)), rgb(255, 255, 255, 0.3f));
    c.fill(intersect(outline([=](float x, float y) {
                       const float ex = (x - gx) / (r * k), ey = (y - gy) / r;
                       return (std::sqrt(ex * ex + ey * ey) - 1) * r * k;
                     }, 0.8f * s),
                     circle(gx, gy, r)),
           rgb(255, 255, 255, 0.3f));
  }
  c.fill(segment(gx - r, gy, gx + r, gy, 0.8f * s), rgb(255, 255, 255, 0.3f));
  // Angles run clockwise from the top, so 300 to 20 passes through 0. In emblem units the ends
  // fall near (-9, 2.5) and (9.1, -4.1), where the two dots sit.
  c.fill(arc(gx + 4 * s, gy + 10 * s, 15 * s, 2.2f * s, 300, 20), orange);
  c.fill(circle(gx - 9 * s, gy + 2.5f * s, 2.6f * s), white);
  c.fill(circle(gx + 9.2f * s, gy - 4 * s, 2.6f * s), orange);
}
