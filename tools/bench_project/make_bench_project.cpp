// make_bench_project <places.txt> <project.prj>: writes the benchmark's
// project, a new project's defaults with one route through the places of
// the list (a stopover named after each), recorded as 100 frames of
// 720 x 576 at 25 frames a second. Lines of the list are
// "name;latitude;longitude"; empty lines and lines starting with # are
// skipped.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/project_file.h"
#include "engine/route_timing.h"
#include "engine/track_eval.h"
#include "platform/utf16.h"

namespace {

constexpr int BENCH_FRAMES = 100;
constexpr double CAMERA_RANGE = 1000000.0;  // metres above each place
constexpr double HEAD_SIZE = 100.0;
// The camera flies from above the first place to above the last, looking
// down at a slant, so that the map's tiles change from frame to frame.
constexpr double FLIGHT_RANGE = 2000000.0;
constexpr double FLIGHT_PITCH = -70.0;

struct Place {
  std::string name;
  double latitude = 0, longitude = 0;
};

bool parseNumber(const std::string& text, double limit, double* out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != 0 || !std::isfinite(v) || std::fabs(v) > limit) return false;
  *out = v;
  return true;
}

// The places of the list; false (after a message) for a line that does not
// read, or for fewer than two places.
bool readPlaces(const char* path, std::vector<Place>* places) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "make_bench_project: cannot read %s\n", path);
    return false;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find(';'), b = a == std::string::npos ? a : line.find(';', a + 1);
    Place p;
    if (b == std::string::npos || a == 0 || !parseNumber(line.substr(a + 1, b - a - 1), 90, &p.latitude) ||
        !parseNumber(line.substr(b + 1), 180, &p.longitude)) {
      std::fprintf(stderr, "make_bench_project: %s:%d is not name;latitude;longitude\n", path, number);
      return false;
    }
    p.name = line.substr(0, a);
    places->push_back(p);
  }
  if (places->size() < 2 || places->size() > MAX_POINTS) {
    std::fprintf(stderr, "make_bench_project: %s needs 2 to %d places\n", path, int(MAX_POINTS));
    return false;
  }
  return true;
}

void setKey(int slot, int index, int track, double value, int type) {
  routeSlots[slot].tracks[track].keys[index] = TrackKey{0.0, value, type, 0};
}

// Route 0 through the places: each a stopover with its name as its text,
// the camera above it looking down.
bool buildRoute(const std::vector<Place>& places) {
  const int n = static_cast<int>(places.size());
  for (int i = 0; i < n; ++i) {
    RoutePoint* point = allocRoutePoint();
    if (!point) return false;
    setDefaultPoint(*point);
    point->type = 1;
    point->lineKind = i == 0 ? 1 : 0;
    point->pointId = projectHeader.nextPointId++;
    const std::u16string name = utf8ToUtf16(places[i].name);
    const std::size_t units = std::min<std::size_t>(name.size(), TEXT_LINE_UNITS - 1);
    std::memcpy(point->stopTextLines[0], name.data(), units * sizeof(char16_t));
    point->stopTextOn = 1;
    point->stopTextAlignment = 1;
    routePoints[0][i] = point;
    setKey(0, i, TRACK_LONGITUDE, places[i].longitude, KEY_SMOOTH);
    setKey(0, i, TRACK_LATITUDE, places[i].latitude, KEY_SMOOTH);
    setKey(0, i, TRACK_CAMERA_LONGITUDE, places[i].longitude, KEY_SMOOTH);
    setKey(0, i, TRACK_CAMERA_LATITUDE, places[i].latitude, KEY_SMOOTH);
    setKey(0, i, TRACK_CAMERA_RANGE, CAMERA_RANGE, KEY_LINEAR);
    for (int t = TRACK_CAMERA_PITCH; t < TRACK_COUNT; ++t)
      setKey(0, i, t, t == TRACK_HEAD_SIZE ? HEAD_SIZE : 0.0, KEY_SMOOTH);
  }
  for (Track& track : routeSlots[0].tracks) track.keyCount = n;
  projectHeader.routeEnabled[0] = 1;
  projectHeader.currentRoute = 0;
  projectHeader.currentPoint[0] = 0;
  return true;
}

// Two camera points: above the first place at the start, above the last
// one after all the frames.
bool buildCameraFlight(const Place& from, const Place& to) {
  const Place* ends[2] = {&from, &to};
  for (int i = 0; i < 2; ++i) {
    RoutePoint* point = allocRoutePoint();
    if (!point) return false;
    setDefaultPoint(*point);
    point->type = 1;
    point->pointId = projectHeader.nextPointId++;
    point->travelSet = 1;
    point->travelFrames = i == 0 ? 0 : BENCH_FRAMES;
    point->stopFrames = 0;
    routePoints[CAMERA_SLOT][i] = point;
    const double view[6] = {ends[i]->longitude, ends[i]->latitude, FLIGHT_RANGE, FLIGHT_PITCH, 0.0, 0.0};
    setKey(CAMERA_SLOT, i, TRACK_LONGITUDE, view[0], KEY_SMOOTH);
    setKey(CAMERA_SLOT, i, TRACK_LATITUDE, view[1], KEY_SMOOTH);
    for (int k = 0; k < 6; ++k) setKey(CAMERA_SLOT, i, TRACK_CAMERA_LONGITUDE + k, view[k], k == 2 ? KEY_LINEAR : KEY_SMOOTH);
    for (int t = TRACK_HEAD_SIZE; t < TRACK_COUNT; ++t) setKey(CAMERA_SLOT, i, t, 0.0, KEY_SMOOTH);
  }
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 2;
  projectHeader.currentPoint[CAMERA_SLOT] = 0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_bench_project <places.txt> <project.prj>\n");
    return 2;
  }
  std::vector<Place> places;
  if (!readPlaces(argv[1], &places)) return 1;
  setProjectDefaults();
  ProjectHeader& h = projectHeader;
  h.videoWidth = 720;
  h.videoHeight = 576;
  h.frameRate = 25;
  h.pixelAspect = 1;
  h.fieldOrder = 0;
  h.timeMode = 0;
  h.frameCount = BENCH_FRAMES;
  if (!buildRoute(places) || !buildCameraFlight(places.front(), places.back())) {
    std::fprintf(stderr, "make_bench_project: out of memory\n");
    return 1;
  }
  recomputeAllTracks();
  if (writeProjectFile(argv[2]) != 0) {
    std::fprintf(stderr, "make_bench_project: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
