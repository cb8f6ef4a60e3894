/*
 * Turns the EXIF GPS tags of the picture named in the shared dialog path into signed degrees.
 * readTag collects sizes and hemispheres in a Position separately, so the order of the tags does
 * not matter, and the signs are applied at the end. The results are written only after every check
 * has passed.
 */
#include "maps/photo_geotag.h"

#include <FreeImage.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/file_paths.h"
#include "maps/globe_position.h"

namespace {

// The EXIF GPS tags used.
constexpr WORD kLatitudeRef = 1;   // "N" or "S"
constexpr WORD kLatitude = 2;      // degrees, minutes, seconds
constexpr WORD kLongitudeRef = 3;  // "E" or "W"
constexpr WORD kLongitude = 4;
// Three pairs of 4-byte numbers: 3 * 2 * 4 = 24.
constexpr DWORD kPositionBytes = 24;  // three unsigned rationals

// Degrees + minutes / 60 + seconds / 3600; a rational whose denominator is 0
// is left out.
double degreesOf(const void* value) {
  std::uint32_t r[6];
  // Copied out because the tag's bytes need not be aligned for 32-bit reads. Numerators land at
  // even indexes, denominators at odd ones: 48/1 30/1 36/1 gives 48 + 0.5 + 0.01 = 48.51.
  std::memcpy(r, value, sizeof r);
  const double scale[3] = {1.0, 60.0, 3600.0};
  double degrees = 0.0;
  for (int i = 0; i < 3; ++i)
    if (r[2 * i + 1] != 0) degrees += double(r[2 * i]) / double(r[2 * i + 1]) / scale[i];
  return degrees;
}

// The have flags tell a true 0 degrees from a missing tag. Without a reference tag the position
// counts as north and east.
struct Position {
  double latitude = 0.0, longitude = 0.0;
  bool south = false, west = false, haveLatitude = false, haveLongitude = false;
};

void readTag(FITAG* tag, Position& position) {
  const void* value = FreeImage_GetTagValue(tag);
  const DWORD length = FreeImage_GetTagLength(tag);
  // The first byte is read below, so an empty value has to stop here.
  if (!value || length == 0) return;
  const char first = *static_cast<const char*>(value);
  switch (FreeImage_GetTagID(tag)) {
    // Anything but 'S' counts as north, so an unknown letter leaves the latitude positive.
    case kLatitudeRef: position.south = first == 'S'; break;
    case kLongitudeRef: position.west = first == 'W'; break;
    case kLatitude:
      // A value of another length is skipped, which leaves the flag false and makes the whole read
      // return 0.
      if (length == kPositionBytes) {
        position.latitude = degreesOf(value);
        position.haveLatitude = true;
      }
      break;
    case kLongitude:
      if (length == kPositionBytes) {
        position.longitude = degreesOf(value);
        position.haveLongitude = true;
      }
      break;
    default: break;
  }
}

}  // namespace

int readPhotoGeotag(double* longitude, double* latitude) {
  if (!longitude || !latitude) return 0;
  const std::string path = nativeFilePath(sharedDialogPath, sharedDialogPathCapacity);
  if (path.empty()) return 0;
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return 0;
  // Only the metadata is wanted: the pixels are not decoded where the format allows.
  const int flags = FreeImage_FIFSupportsNoPixels(format) ? FIF_LOAD_NOPIXELS : 0;
  FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), flags);
  if (!bitmap) return 0;
  Position position;
  FITAG* tag = nullptr;
  FIMETADATA* search = FreeImage_FindFirstMetadata(FIMD_EXIF_GPS, bitmap, &tag);
  if (search) {
    if (FreeImage_GetMetadataCount(FIMD_EXIF_GPS, bitmap) > 0) {
      do readTag(tag, position);
      while (FreeImage_FindNextMetadata(search, &tag));
    }
    FreeImage_FindCloseMetadata(search);
  }
  // The numbers are already copied into position, so the bitmap and its tags can go before the
  // checks.
  FreeImage_Unload(bitmap);
  if (!position.haveLatitude || !position.haveLongitude) return 0;
  // Degrees beyond the globe name no place to put the picture.
  if (!isGlobePosition(position.latitude, position.longitude)) return 0;
  *longitude = position.west ? -position.longitude : position.longitude;
  *latitude = position.south ? -position.latitude : position.latitude;
  return 1;
}
