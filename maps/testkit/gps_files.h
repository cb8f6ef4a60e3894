#pragma once
// Test support of the GPS import: files written into a private folder, the
// file dialog's buffer pointed at them, and an import taken out of the
// point list (and its block freed).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "maps/gps_import.h"
#include "maps/gps_xml_document.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

namespace gpstest {

// A folder of its own for each test, removed with it.
class GpsFolder {
 public:
  GpsFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mrv-gps-XXXXXX";
    if (::mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~GpsFolder() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  GpsFolder(const GpsFolder&) = delete;
  GpsFolder& operator=(const GpsFolder&) = delete;

  // Writes the bytes as the file name; its full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file) {
      EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
      std::fclose(file);
    }
    return path;
  }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
};

inline void chooseFile(const std::string& path) {
  u16copy(sharedDialogPath, sharedDialogPathCapacity, utf8ToUtf16(path).c_str());
}

struct Imported {
  int result = -1;
  std::vector<GpsTrackPoint> points;
};

// importGpsFile on the path; the points it left, the block freed.
inline Imported importPath(const std::string& path) {
  chooseFile(path);
  Imported imported;
  imported.result = importGpsFile();
  if (imported.result == 0 && gpsTrackPoints)
    imported.points.assign(gpsTrackPoints, gpsTrackPoints + gpsTrackPointCount);
  alignedFree(gpsTrackPoints);
  gpsTrackPoints = nullptr;
  gpsTrackPointCount = 0;
  return imported;
}

// The same import read both ways: streamed where the file allows, and
// loaded as one document.
struct BothWays {
  Imported streamed, whole;
};
inline BothWays importBothWays(const std::string& path) {
  BothWays both;
  both.streamed = importPath(path);
  gpsXmlReading = GpsXmlReading::WholeDocument;
  both.whole = importPath(path);
  gpsXmlReading = GpsXmlReading::Streamed;
  return both;
}

// Byte for byte, so that a difference in any field (or padding) shows.
inline bool sameBytes(const std::vector<GpsTrackPoint>& a, const std::vector<GpsTrackPoint>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// The fields a reader fills, to compare with a table.
struct Expected {
  double latitude, longitude, elevation;
  int day, month, year;
  double secondsOfDay;
  double distance = 0.0;
};

// One file of a table: what it is, its name and bytes, the points it gives.
struct FileCase {
  const char* label;
  const char* file;
  std::string content;
  std::vector<Expected> points;
};

// hh:mm:ss as seconds of the day.
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60.0 + s; }

inline void expectPoint(const GpsTrackPoint& got, const Expected& want, const std::string& where) {
  EXPECT_DOUBLE_EQ(got.latitude, want.latitude) << where;
  EXPECT_DOUBLE_EQ(got.longitude, want.longitude) << where;
  EXPECT_DOUBLE_EQ(got.elevation, want.elevation) << where;
  EXPECT_EQ(got.day, want.day) << where;
  EXPECT_EQ(got.month, want.month) << where;
  EXPECT_EQ(got.year, want.year) << where;
  EXPECT_DOUBLE_EQ(got.secondsOfDay, want.secondsOfDay) << where;
  EXPECT_DOUBLE_EQ(got.distance, want.distance) << where;
  EXPECT_EQ(got.name[0], 0) << where;
}

inline void expectPoints(const std::vector<GpsTrackPoint>& got, const std::vector<Expected>& want,
                         const std::string& where) {
  ASSERT_EQ(got.size(), want.size()) << where;
  for (std::size_t i = 0; i < want.size(); ++i) expectPoint(got[i], want[i], where + " point " + std::to_string(i));
}

}  // namespace gpstest
