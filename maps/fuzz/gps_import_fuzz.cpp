// libFuzzer target: any bytes as a GPS file. The first byte picks the format
// (a letter of kFormats, else the byte modulo their count), the rest is the
// file. Nothing may crash, over-read or leak; a text format never fails on
// content; GPX, TCX and course files read streamed and loaded whole must give
// the same result and, read, the same points byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "maps/gps_import.h"
#include "maps/gps_xml_document.h"
#include "platform/aligned_memory.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/utf16.h"

namespace {

struct Format {
  char letter;
  const char* extension;
  bool text;      // fails only when it cannot be opened
  bool streamed;  // read through the scanner as well as whole
};

const Format kFormats[] = {
    {'x', ".gpx", false, true}, {'t', ".txt", true, false},  {'r', ".trk", true, false},
    {'k', ".tk", true, false},  {'o', ".ovl", true, false},  {'7', ".g7t", true, false},
    {'m', ".kml", false, false}, {'c', ".tcx", false, true}, {'C', ".crs", false, true},
};
constexpr std::size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];

const Format& formatOf(std::uint8_t selector) {
  for (const Format& f : kFormats)
    if (f.letter == char(selector)) return f;
  return kFormats[selector % kFormatCount];
}

struct Result {
  int status;
  std::vector<GpsTrackPoint> points;
};

Result import(GpsXmlReading reading) {
  gpsXmlReading = reading;
  Result result;
  result.status = importGpsFile();
  if (result.status == 0 && gpsTrackPoints) {
    result.points.assign(gpsTrackPoints, gpsTrackPoints + gpsTrackPointCount);
    // The two records behind the points stay zero.
    static const GpsTrackPoint zero = {};
    for (int i = 0; i < 2; ++i)
      if (std::memcmp(&gpsTrackPoints[gpsTrackPointCount + i], &zero, sizeof zero) != 0) __builtin_trap();
  } else if (gpsTrackPoints || gpsTrackPointCount != 0) {
    __builtin_trap();  // a failed import leaves no list
  }
  alignedFree(gpsTrackPoints);
  gpsTrackPoints = nullptr;
  gpsTrackPointCount = 0;
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Format& format = formatOf(data[0]);
  const std::string path = fuzzfiles::folder() + "/track" + format.extension;
  fuzzfiles::write(path, data + 1, size - 1);
  u16copy(sharedDialogPath, sharedDialogPathCapacity, utf8ToUtf16(path).c_str());
  const int blocks = liveBlockCount();
  const Result streamed = import(GpsXmlReading::Streamed);
  if (format.text && streamed.status != 0) __builtin_trap();
  if (format.streamed) {
    const Result whole = import(GpsXmlReading::WholeDocument);
    if (whole.status != streamed.status || whole.points.size() != streamed.points.size()) __builtin_trap();
    if (!whole.points.empty() &&
        std::memcmp(whole.points.data(), streamed.points.data(), whole.points.size() * sizeof(GpsTrackPoint)) != 0)
      __builtin_trap();
  }
  gpsXmlReading = GpsXmlReading::Streamed;
  if (liveBlockCount() != blocks) __builtin_trap();
  return 0;
}
