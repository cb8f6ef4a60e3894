/*
 * Reads an image's affine transform through GDAL and turns it into a rectangle in degrees, or
 * refuses with -1. readGeoTransform collects the transform, the raster size and whether the
 * reference is in degrees; geoRectangleFromTransform then judges plain numbers without touching a
 * file. The caller's rectangle is written only after the last check, so a refusal leaves it as it
 * was.
 */
#include "maps/georef_file.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <mutex>

namespace {

// Lets the drivers be registered once per process, even when several threads read files.
std::once_flag gdalRegistered;

// A spatial reference the transform's numbers are degrees of: none (an
// image with a world file), or a geographic one in degrees.
bool inDegrees(const char* wkt) {
  if (!wkt || !*wkt) return true;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  if (!srs) return false;
  bool degrees = false;
  if (OSRSetFromUserInput(srs, wkt) == OGRERR_NONE && OSRIsGeographic(srs)) {
    const double radians = OSRGetAngularUnits(srs, nullptr);
    // The unit arrives as radians per unit; the tolerance absorbs rounding in the stored value.
    degrees = std::fabs(radians - M_PI / 180.0) < 1e-12;
  }
  OSRDestroySpatialReference(srs);
  return degrees;
}

}  // namespace

int geoRectangleFromTransform(const GeoTransformTerms& terms, int width, int height, bool geographic,
                              GeoRectangle* rect) {
  const double* g = terms.g;
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(g[i])) return -1;
  const bool identity = g[0] == 0 && g[1] == 1 && g[2] == 0 && g[3] == 0 && g[4] == 0 && g[5] == 1;
  if (identity || g[2] != 0 || g[4] != 0 || !geographic || width < 1 || height < 1) return -1;
  if (!(g[1] > 0) || !(g[5] < 0)) return -1;  // east to west, or south up
  // East is counted from the folded west, so it may pass 180: west 170 with 20 degrees of width
  // gives 190.
  double west = g[0];
  while (west > 180.0) west -= 360.0;
  while (west < -180.0) west += 360.0;
  GeoRectangle r;
  r.west = west;
  r.east = west + width * g[1];
  r.north = g[3];
  r.south = g[3] + height * g[5];
  r.lonPerPixel = g[1];
  r.latPerPixel = g[5];
  if (r.north > 90.0 || r.south < -90.0 || !std::isfinite(r.east) || !std::isfinite(r.south)) return -1;
  *rect = r;
  return 0;
}

int readGeoTransform(GeoRectangle* rect, const std::string& path) {
  std::call_once(gdalRegistered, [] { GDALAllRegister(); });
  // Paired with the pop at the end, which is reached whether or not the file opens.
  CPLPushErrorHandler(CPLQuietErrorHandler);  // a file GDAL cannot read is no error here
  GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  int result = -1;
  if (dataset) {
    GeoTransformTerms terms;
    const bool hasTransform = GDALGetGeoTransform(dataset, terms.g) == CE_None;
    // The reference text belongs to the dataset, so it is examined before the close.
    const bool degrees = inDegrees(GDALGetProjectionRef(dataset));
    if (hasTransform)
      result = geoRectangleFromTransform(terms, GDALGetRasterXSize(dataset), GDALGetRasterYSize(dataset), degrees,
                                         rect);
    GDALClose(dataset);
  }
  CPLPopErrorHandler();
  return result;
}
