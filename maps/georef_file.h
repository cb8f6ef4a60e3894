#pragma once
// The georeference an image file carries (a GeoTIFF, or an image with a
// world file beside it), read through GDAL.
#include <string>

#include "maps/georef_rectangle.h"

struct GeoTransformTerms {
  double g[6] = {0, 1, 0, 0, 0, 1};  // origin x, pixel width, rotation, origin y, rotation, pixel height
};

// Whether a file's transform places the map usably on the world in degrees:
// not the identity GDAL reports for a plain image, no rotation, west to
// east and north to south, pixel sizes finite and not 0, edges within the
// poles, and a spatial reference that is geographic in degrees or none at
// all. Fills rect (the origin longitude folded into -180 .. 180) and gives
// 0, or -1 when the transform is not usable.
int geoRectangleFromTransform(const GeoTransformTerms& terms, int width, int height, bool geographic,
                              GeoRectangle* rect);

// Opens the file read-only and reads its transform, size and spatial
// reference. 0 with rect filled when they are usable; -1 when the file does
// not open or its georeference is not usable.
int readGeoTransform(GeoRectangle* rect, const std::string& path);
