/*
 * Picks a reader by the path's extension and runs it twice: pass 0 counts, a zeroed block is
 * allocated for that count, pass 1 fills it. The passes and the caller share the global list,
 * which is emptied again on failure.
 */
#include "maps/gps_import.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/engine_hooks.h"
#include "maps/gps_point_list.h"
#include "maps/gps_xml_document.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

namespace {

struct GpsFormat {
  const char16_t* extension;
  int (*read)(int pass);
};

// Tested in this order; the first that matches reads the file.
const GpsFormat kGpsFormats[] = {
    {u".gpx", readGpxFile}, {u".txt", readTxtFile}, {u".trk", readTrkFile},
    {u".tk", readTkFile},   {u".ovl", readOvlFile}, {u".g7t", readG7tFile},
    {u".kml", readKmlFile}, {u".tcx", readTcxFile}, {u".crs", readCrsFile},
};

void dropList() {
  alignedFree(gpsTrackPoints);
  gpsTrackPoints = nullptr;
  gpsTrackPointCount = 0;
}

int importWith(int (*read)(int)) {
  if (read(0) != 0) return -1;
  const std::size_t records = std::size_t(gpsTrackPointCount) + 2;
  // The sign needs its own test: a count of -1 would wrap to 1 record and pass the size limit.
  if (gpsTrackPointCount < 0 || records > std::size_t(PTRDIFF_MAX) / sizeof(GpsTrackPoint)) return -1;
  const std::size_t bytes = records * sizeof(GpsTrackPoint);
  auto* block = static_cast<GpsTrackPoint*>(alignedAlloc(std::ptrdiff_t(bytes)));
  if (!block) return -1;
  std::memset(block, 0, bytes);
  // Set before pass 1, which stores through it, and so that dropList finds the block if that pass
  // fails or throws.
  gpsTrackPoints = block;
  return read(1);
}

}  // namespace

int hasExtension(const char16_t* extension) {
  const std::size_t pathUnits = u16nlen(sharedDialogPath, sharedDialogPathCapacity);
  const std::size_t units = u16len(extension);
  if (units == 0 || units > pathUnits) return 0;
  const char16_t* tail = sharedDialogPath + (pathUnits - units);
  for (std::size_t i = 0; i < units; ++i)
    if (lowerCaseUnit(tail[i]) != lowerCaseUnit(extension[i])) return 0;
  return 1;
}

int importGpsFile() {
  for (const GpsFormat& format : kGpsFormats) {
    if (!hasExtension(format.extension)) continue;
    // Cleared first, so a failure before the allocation does not make dropList free an earlier
    // list.
    gpsTrackPoints = nullptr;
    gpsTrackPointCount = 0;
    int result;
    try {
      result = importWith(format.read);
    } catch (const std::bad_alloc&) {
      result = -1;
    }
    // Only now, since a reader may keep its parsed document from pass 0 for pass 1.
    releaseGpsXmlState();
    if (result != 0) dropList();
    return result;
  }
  return -1;
}
