/*
 * Paints the map in layers: the world image, then the marks of objects, texts and route points,
 * then the camera's marker, each over the one before. Marks and marker both get their place from
 * overviewMapPoint, which turns degrees into map pixels, and whatever it rejects is left out.
 * Everything is placed relative to sidePanelX and overviewMapY of mainLayout, so the layout must
 * be set before drawing.
 */
#include "panels/overview_map.h"

#include <algorithm>
#include <cmath>

#include "app/main_layout.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/track_eval_view.h"
#include "gui/blit.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"

namespace panels {

namespace {

constexpr int MAP_WIDTH = 330, MAP_HEIGHT = 165;
constexpr int IMAGE_WIDTH = 333, IMAGE_HEIGHT = 166;
constexpr int IMAGE_X = 8, MAP_X = 9, MAP_ABOVE = 152;  // from sidePanelX and mapPanelY
// The marker's top-left corner lies 8 pixels left of and above the point, half of 17 rounded down,
// so its middle pixel falls exactly where mark puts a centre: 160 is 152 + 8.
constexpr int MARKER_SIZE = 17, MARKER_ABOVE = 160;
constexpr int SKIN_CAMERA_MARKER = 347;
constexpr int MARK_CENTRE_ALPHA = 255, MARK_ARM_ALPHA = 128;
enum { TRACK_LONGITUDE = 0, TRACK_LATITUDE = 1 };

struct Colour {
  int red, green, blue;
};
constexpr Colour OBJECT_MARK = {255, 192, 0};
constexpr Colour TEXT_MARK = {0, 192, 255};
constexpr Colour POINT_MARK = {255, 0, 0};

void mark(double longitude, double latitude, Colour c) {
  int gx = 0, gy = 0;
  if (!overviewMapPoint(longitude, latitude, &gx, &gy)) return;
  const int x = mainLayout.sidePanelX + gx + IMAGE_X, y = mainLayout.overviewMapY + gy - MAP_ABOVE;
  blendPixel(x, y, c.red, c.green, c.blue, MARK_CENTRE_ALPHA);
  blendPixel(x - 1, y, c.red, c.green, c.blue, MARK_ARM_ALPHA);
  blendPixel(x + 1, y, c.red, c.green, c.blue, MARK_ARM_ALPHA);
  blendPixel(x, y - 1, c.red, c.green, c.blue, MARK_ARM_ALPHA);
  blendPixel(x, y + 1, c.red, c.green, c.blue, MARK_ARM_ALPHA);
}

// The records in use: the header's count held to the table.
int inUse(int count, int capacity) { return std::clamp(count, 0, capacity); }

}  // namespace

bool overviewMapPoint(double longitude, double latitude, int* x, int* y) {
  // The finite test is needed besides the range test, because comparisons with NaN are false and
  // would let it through.
  if (!std::isfinite(longitude) || !std::isfinite(latitude) || latitude > 90.0 || latitude < -90.0) return false;
  // Exactly 180 and -180 are left as they are, so they land on opposite edges, x 330 and x 0.
  if (longitude > 180.0 || longitude < -180.0) {
    // fmod is exact, so even a huge value lands within one turn.
    double turn = std::fmod(longitude + 180.0, 360.0);
    // fmod keeps the sign of its first operand: -530 gives -350, which becomes 10 here and then
    // longitude -170.
    if (turn < 0.0) turn += 360.0;
    longitude = turn - 180.0;
  }
  *x = int((longitude + 180.0) * MAP_WIDTH / 360.0);
  *y = int((90.0 - latitude) * MAP_HEIGHT / 180.0);
  return true;
}

void drawOverviewMapMarks() {
  const ProjectHeader& h = projectHeader;
  if (h.showObjects == 1)
    for (int i = 0; i < inUse(h.objectCount, MAX_OBJECTS); ++i)
      if (objectRecords[i].isStatic == 0) mark(objectRecords[i].longitude, objectRecords[i].latitude, OBJECT_MARK);
  if (h.showTexts == 1)
    for (int i = 0; i < inUse(h.textCount, MAX_TEXTS); ++i)
      if (textRecords[i].isStatic == 0) mark(textRecords[i].longitude, textRecords[i].latitude, TEXT_MARK);
  if (h.showRouteCourse == 1)
    for (int route = 0; route < ROUTE_COUNT; ++route) {
      const Track& longitudes = routeSlots[route].tracks[TRACK_LONGITUDE];
      const Track& latitudes = routeSlots[route].tracks[TRACK_LATITUDE];
      // A point needs both coordinates, so the shortest of the three counts limits the loop and no
      // key past either track's end is read.
      const int count = std::min({slotPointCount(route), inUse(longitudes.keyCount, MAX_POINTS),
                                  inUse(latitudes.keyCount, MAX_POINTS)});
      for (int p = 0; p < count; ++p) mark(longitudes.keys[p].value, latitudes.keys[p].value, POINT_MARK);
    }
}

void drawOverviewMap() {
  if (!mainWindow) return;
  const MainLayout& m = mainLayout;
  double viewpoint[6] = {};
  // The hook may be unset; without a viewpoint the image and the marks are still drawn, just no
  // camera marker.
  const bool haveView = trackViewHooks.getViewpoint && trackViewHooks.getViewpoint(viewpoint);
  if (const std::uint8_t* world = skinPiece(SKIN_WORLD_MAP))
    drawImage(nullptr, world, mainWindow, m.sidePanelX + IMAGE_X, m.overviewMapY - MAP_ABOVE, IMAGE_WIDTH,
              IMAGE_HEIGHT, BLIT_RGB);
  if (projectHeader.mapMode != 0) return;
  drawOverviewMapMarks();
  int mx = 0, my = 0;
  const std::uint8_t* marker = skinPiece(SKIN_CAMERA_MARKER);
  // The viewpoint holds latitude first and longitude second, the reverse of the argument order
  // here and of the track order above.
  if (!haveView || !marker || !overviewMapPoint(viewpoint[1], viewpoint[0], &mx, &my)) return;
  // Clipping cuts the marker at the map's edge: at mx 0 it starts at sidePanelX, but only its
  // columns from sidePanelX + 9 on appear.
  drawImageClipped(marker, m.sidePanelX + mx, m.overviewMapY - MARKER_ABOVE + my, MARKER_SIZE, MARKER_SIZE,
                   BLIT_RGBA, m.sidePanelX + MAP_X, m.overviewMapY - MAP_ABOVE, MAP_WIDTH, MAP_HEIGHT);
}

}  // namespace panels
