/*
 * Holds the editor's arithmetic: the start rectangle, the conversion between degrees and map
 * pixels, zooming and scrolling, and dragging by handles. Pixel rectangles are in the whole map's
 * pixels at the view's current level, so they must be converted anew when the level changes. For a
 * drag, handleZone picks the grip, pressOf freezes the rectangle, and dragRectangle works from
 * that frozen state with the total offset. The functions keep no state of their own; zoomView
 * alone changes the view it is given.
 */
#include "maps/georef_geometry.h"

#include <algorithm>
#include <cmath>

GeoRectangle georefStartRectangle(int imageWidth, int imageHeight) {
  GeoRectangle rect;
  // Half the width in degrees when the height fills 45 to -45. At exactly 4 to 1 it is 180 and
  // still fits the world.
  const double g = 45.0 * imageWidth / imageHeight;
  if (g > 180.0) {
    rect.west = -90.0;
    rect.east = 90.0;
    rect.north = 90.0 * imageHeight / imageWidth;
    rect.south = -rect.north;
  } else {
    rect.west = -g;
    rect.east = g;
    rect.north = 45.0;
    rect.south = -45.0;
  }
  rect.lonPerPixel = (rect.east - rect.west) / imageWidth;
  // Negative, because rows run from north to south.
  rect.latPerPixel = (rect.south - rect.north) / imageHeight;
  return rect;
}

PixelRect pixelRectOf(const GeoRectangle& rect, const GeorefView& view) {
  const double w = view.mapWidth, h = view.mapHeight;
  return PixelRect{(rect.west + 180.0) * w / 360.0, (90.0 - rect.north) * h / 180.0, (rect.east + 180.0) * w / 360.0,
                   (90.0 - rect.south) * h / 180.0};
}

void edgesOf(const PixelRect& p, const GeorefView& view, GeoRectangle* rect) {
  const double w = view.mapWidth, h = view.mapHeight;
  rect->west = p.left * 360.0 / w - 180.0;
  rect->east = p.right * 360.0 / w - 180.0;
  rect->north = 90.0 - p.top * 180.0 / h;
  rect->south = 90.0 - p.bottom * 180.0 / h;
}

GeoRectangle okRectangle(const PixelRect& pixels, const GeorefView& view, int imageWidth, int imageHeight) {
  GeoRectangle rect;
  edgesOf(pixels, view, &rect);
  rect.lonPerPixel = (rect.east - rect.west) / imageWidth;
  rect.latPerPixel = (rect.south - rect.north) / imageHeight;
  return rect;
}

int clampScroll(int position, int mapSize, int canvasSize) {
  // The outer max comes last, so a map smaller than the canvas, whose upper limit is negative,
  // ends at 0.
  return std::max(0, std::min(position, mapSize - canvasSize));
}

bool zoomView(GeorefView& v, int step) {
  if (step > 0) {
    if (v.z >= GEOREF_MAX_LEVEL) return false;
    ++v.z;
    // Keeps the canvas centre in place: (sx + c / 2) * 2 - c / 2 = 2 * sx + c / 2, with c the
    // canvas width.
    v.sx = v.canvasWidth / 2 + 2 * v.sx;
    v.sy = v.canvasHeight / 2 + 2 * v.sy;
  } else {
    if (v.z <= 0) return false;
    --v.z;
    // The same for halving: (sx + c / 2) / 2 - c / 2 = sx / 2 - c / 4. Near the map's border this
    // can be negative, which the clamp below repairs.
    v.sx = v.sx / 2 - v.canvasWidth / 4;
    v.sy = v.sy / 2 - v.canvasHeight / 4;
  }
  v.mapWidth = GEOREF_LEVEL0_WIDTH << v.z;
  v.mapHeight = GEOREF_LEVEL0_HEIGHT << v.z;
  // Needs the new map size, so it follows the two lines above.
  v.sx = clampScroll(v.sx, v.mapWidth, v.canvasWidth);
  v.sy = clampScroll(v.sy, v.mapHeight, v.canvasHeight);
  return true;
}

int handleZone(const PixelRect& r, double x, double y) {
  constexpr double BAND = 3.0;
  auto at = [](double value, double edge) { return value >= edge - BAND && value < edge + BAND; };
  // The left side is tested first, so on a rectangle only a few pixels wide, where the bands
  // overlap, it wins over the right.
  if (at(x, r.left)) return at(y, r.top) ? 1 : at(y, r.bottom) ? 2 : 3;
  if (at(x, r.right)) return at(y, r.top) ? 4 : at(y, r.bottom) ? 5 : 6;
  if (at(y, r.top)) return 7;
  if (at(y, r.bottom)) return 8;
  if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return 9;
  return 0;
}

GeorefPress pressOf(const PixelRect& rect, const GeorefView& view) {
  GeorefPress press;
  press.rect = rect;
  // Counts both end pixels, so 100 .. 300 is 201; the 1 also keeps the aspect's divisor above
  // zero.
  press.width = std::fabs(rect.right - rect.left) + 1;
  press.height = std::fabs(rect.bottom - rect.top) + 1;
  press.sx = view.sx;
  press.sy = view.sy;
  return press;
}

PixelRect dragRectangle(const GeorefPress& press, int zone, double dx, double dy, bool keepAspect,
                        const GeorefView& view) {
  PixelRect r = press.rect;
  if (zone == 0) return r;
  if (zone == 9) {
    r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
    // Shifted back inside as a whole, keeping its size.
    const double w = view.mapWidth, h = view.mapHeight;
    const double minX = std::min(r.left, r.right), maxX = std::max(r.left, r.right);
    const double minY = std::min(r.top, r.bottom), maxY = std::max(r.top, r.bottom);
    // The shift is just what brings the outermost edge back: a right edge at 1100 on a map of 1024
    // gives -76 for both sides.
    const double shiftX = minX < 0 ? -minX : (maxX > w ? w - maxX : 0.0);
    const double shiftY = minY < 0 ? -minY : (maxY > h ? h - maxY : 0.0);
    r.left += shiftX, r.right += shiftX, r.top += shiftY, r.bottom += shiftY;
    return r;
  }
  const double aspect = press.height / press.width;
  const bool corner = zone == 1 || zone == 2 || zone == 4 || zone == 5;
  const bool left = zone >= 1 && zone <= 3, right = zone >= 4 && zone <= 6;
  const bool top = zone == 1 || zone == 4 || zone == 7, bottom = zone == 2 || zone == 5 || zone == 8;
  if (left) r.left = press.rect.left + dx;
  if (right) r.right = press.rect.right + dx;
  if (keepAspect && corner) {
    // Top left and bottom right move both their sides in the same direction, hence plus; the other
    // two corners move them in opposite directions, hence minus. The vertical mouse offset is not
    // used here.
    if (zone == 1) r.top = press.rect.top + aspect * dx;
    if (zone == 2) r.bottom = press.rect.bottom - aspect * dx;
    if (zone == 4) r.top = press.rect.top - aspect * dx;
    if (zone == 5) r.bottom = press.rect.bottom + aspect * dx;
  } else {
    if (top) r.top = press.rect.top + dy;
    if (bottom) r.bottom = press.rect.bottom + dy;
  }
  // A moved side keeps one pixel from its opposite.
  if (left) r.left = std::min(r.left, r.right - 1);
  if (right) r.right = std::max(r.right, r.left + 1);
  // Only the moved side gives way, so the opposite one stays where it was at the press.
  if (top) r.top = std::min(r.top, r.bottom - 1);
  if (bottom) r.bottom = std::max(r.bottom, r.top + 1);
  // Comes after the one-pixel rule, so that no side ends off the map whatever that rule produced.
  r.left = std::clamp(r.left, 0.0, static_cast<double>(view.mapWidth));
  r.right = std::clamp(r.right, 0.0, static_cast<double>(view.mapWidth));
  r.top = std::clamp(r.top, 0.0, static_cast<double>(view.mapHeight));
  r.bottom = std::clamp(r.bottom, 0.0, static_cast<double>(view.mapHeight));
  return r;
}
