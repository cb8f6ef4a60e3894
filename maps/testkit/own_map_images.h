#pragma once
// Images for the own-map tests: pictures written with FreeImage, GeoTIFFs
// and world files made by GDAL's own tools (independent of the reader), and
// the files a pyramid's plan names.
#include <FreeImage.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "maps/tile_pyramid.h"
#include "platform/process.h"

// The tile files "<level>/<x>/<y>.png" a plan's ranges name.
inline std::set<std::string> tileFilesOfPlan(const TilePyramid& p) {
  std::set<std::string> files;
  for (int level = 0; level <= p.topLevel; ++level) {
    const TileRange& r = p.ranges[level];
    for (int x = r.x0; x < r.x1; ++x)
      for (int y = r.y0; y < r.y1; ++y)
        files.insert(std::to_string(level) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png");
  }
  return files;
}

// A 24-bit PNG, black but for one pixel (x, y from the top) of the colour.
inline bool writeMarkerPicture(const std::string& path, int width, int height, int x, int y, BYTE red, BYTE green,
                               BYTE blue) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
  if (!bitmap) return false;
  BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
  row[3 * x + FI_RGBA_RED] = red, row[3 * x + FI_RGBA_GREEN] = green, row[3 * x + FI_RGBA_BLUE] = blue;
  const bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
  return ok;
}

// gdal_translate with the arguments; true when it ran and succeeded.
inline bool gdalTranslate(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"gdal_translate", "-q"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  int status = -1;
  return runProcessAndWait(argv, &status) == 0 && status == 0;
}

// The world file beside a picture: pixel width, the two rotations, pixel
// height, and the centre of the top-left pixel.
inline void writeWorldFile(const std::string& path, double a, double d, double b, double e, double c, double f) {
  std::ofstream(path) << a << "\n" << d << "\n" << b << "\n" << e << "\n" << c << "\n" << f << "\n";
}
