#pragma once
// The arithmetic of the georeferencing editor: the world map at a zoom
// level, the scroll position, the image's rectangle in world-map pixels and
// how the mouse moves it.
#include "maps/georef_rectangle.h"

constexpr int GEOREF_MAX_LEVEL = 6;
constexpr int GEOREF_LEVEL0_WIDTH = 1024, GEOREF_LEVEL0_HEIGHT = 512;

// The world map at level z (W x H pixels), the canvas over it and its
// scroll position in world-map pixels.
struct GeorefView {
  int z = 0;
  int mapWidth = GEOREF_LEVEL0_WIDTH, mapHeight = GEOREF_LEVEL0_HEIGHT;
  int canvasWidth = 0, canvasHeight = 0;
  int sx = 0, sy = 0;
};

// The rectangle in world-map pixels (left may exceed right after typing).
struct PixelRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Where the editor starts without a rectangle: 90 degrees high and as wide
// as the image's shape asks, or 180 degrees wide when that is wider.
GeoRectangle georefStartRectangle(int imageWidth, int imageHeight);

PixelRect pixelRectOf(const GeoRectangle& rect, const GeorefView& view);
// The edges in degrees of a pixel rectangle (the pixel sizes untouched).
void edgesOf(const PixelRect& pixels, const GeorefView& view, GeoRectangle* rect);
// What Ok gives: the edges and the pixel sizes of an image of w x h.
GeoRectangle okRectangle(const PixelRect& pixels, const GeorefView& view, int imageWidth, int imageHeight);

// A scroll position held to 0 .. mapSize - canvasSize (0 when the map is
// smaller than the canvas).
int clampScroll(int position, int mapSize, int canvasSize);
// One level in (+1) or out (-1), keeping the view's centre; false at the
// last level.
bool zoomView(GeorefView& view, int step);

// The handle under a world-map point: 1 top-left, 2 bottom-left, 3 left,
// 4 top-right, 5 bottom-right, 6 right, 7 top, 8 bottom, 9 inside, 0 none.
int handleZone(const PixelRect& rect, double x, double y);

// The rectangle as a drag from the press moves it: zone 1-9 as above, dx
// and dy since the press; keepAspect (Ctrl) makes the corners keep the
// press's shape.
struct GeorefPress {
  PixelRect rect;
  double width = 1, height = 1;  // |right - left| + 1, |bottom - top| + 1
  int sx = 0, sy = 0;
};
GeorefPress pressOf(const PixelRect& rect, const GeorefView& view);
PixelRect dragRectangle(const GeorefPress& press, int zone, double dx, double dy, bool keepAspect,
                        const GeorefView& view);
