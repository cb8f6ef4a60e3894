// GPX, TCX and course files: each names the paths from the document level to
// its kinds of point, which of them the file is read by (from how many
// elements each path meets), and how one point element is read. Both passes
// read the same plan, streamed through the scanner or from one loaded
// document.
#include <cstring>
#include <new>
#include <string>

#include "maps/gps_import.h"
#include "maps/gps_point_list.h"
#include "maps/gps_xml_document.h"
#include "maps/gps_xml_scan.h"
#include "platform/xml_load.h"

namespace {

struct XmlTrackFormat {
  GpsXmlPath paths[GPS_XML_MAX_PATHS];
  int pathCount;
  // The path the file is read by, or -1 when what it needs is missing.
  int (*choosePath)(const GpsXmlCounts& counts);
  // Reads a point element into a cleared record; false when pass 1 leaves
  // the point out.
  bool (*readPoint)(const TiXmlElement& element, int path, GpsTrackPoint& point);
};

const GpsXmlStep& lastStep(const GpsXmlPath& path) { return path.steps[path.stepCount - 1]; }

// The elements of a path in a loaded document, in document order, counted
// into counts; visit (when given) sees each point and returns false to stop.
template <typename Visit>
bool walkPath(const TiXmlNode& parent, const GpsXmlPath& path, int p, int depth, GpsXmlCounts& counts,
              Visit& visit) {
  const GpsXmlStep& step = path.steps[depth];
  for (const TiXmlElement* e = parent.FirstChildElement(step.name); e;
       e = step.firstOnly ? nullptr : e->NextSiblingElement(step.name)) {
    ++counts.matches[p][depth];
    if (depth + 1 < path.stepCount) {
      if (!walkPath(*e, path, p, depth + 1, counts, visit)) return false;
    } else if (!visit(*e)) {
      return false;
    }
  }
  return true;
}

// Pass 0's look at the file: streamed where the scanner is sure of it,
// otherwise loaded whole.
int makePlan(const XmlTrackFormat& format, GpsXmlPlan& plan) {
  releaseGpsXmlState();
  std::FILE* file = openGpsFile();
  if (!file) return -1;
  GpsXmlCounts counts;
  const GpsXmlScan scan = gpsXmlReading == GpsXmlReading::Streamed
                              ? scanGpsXml(file, format.paths, format.pathCount, counts)
                              : GpsXmlScan::Unsure;
  int result = scan == GpsXmlScan::Refused ? -1 : 0;
  if (scan == GpsXmlScan::Unsure) {
    counts = GpsXmlCounts();
    result = loadGpsXmlDocument(file, plan);
    auto countOnly = [](const TiXmlElement&) { return true; };
    for (int p = 0; result == 0 && p < format.pathCount; ++p)
      walkPath(*plan.document, format.paths[p], p, 0, counts, countOnly);
  }
  std::fclose(file);
  if (result != 0) return -1;
  plan.path = format.choosePath(counts);
  if (plan.path < 0) return -1;
  plan.count = counts.matches[plan.path][format.paths[plan.path].stepCount - 1];
  plan.format = &format;
  plan.file = gpsFilePath();
  return 0;
}

// Pass 1 of a streamed file: the points come in runs of small documents.
class PointRuns final : public GpsXmlRunSink {
 public:
  PointRuns(const XmlTrackFormat& format, int path, GpsPointList& list)
      : format_(format), path_(path), pointName_(lastStep(format.paths[path]).name), list_(list) {}

  int takeRun(const std::string& text, int elements, bool checked) override {
    TiXmlDocument document;
    document.SetTabSize(0);  // no line and column for every node
    std::string error;
    bool parsed;
    if (checked) {
      document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
      parsed = !document.Error();
    } else {
      parsed = loadXmlText(text, document, error) == 0;
    }
    if (!parsed || !document.RootElement()) return -1;
    int seen = 0;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (++seen > elements || e->ValueStr() != pointName_) return -1;
      GpsTrackPoint point = {};
      if (format_.readPoint(*e, path_, point)) list_.add(point);
    }
    return seen == elements ? 0 : -1;
  }

 private:
  const XmlTrackFormat& format_;
  int path_;
  std::string pointName_;
  GpsPointList& list_;
};

int readPass1(const XmlTrackFormat& format, const GpsXmlPlan& plan, GpsPointList& list) {
  if (plan.whole) {
    GpsXmlCounts ignored;
    auto store = [&](const TiXmlElement& e) {
      GpsTrackPoint point = {};
      if (format.readPoint(e, plan.path, point)) list.add(point);
      return !list.full();
    };
    walkPath(*plan.document, format.paths[plan.path], plan.path, 0, ignored, store);
    return 0;
  }
  // The file is read again: it may have changed since pass 0, so the scan
  // checks it whole once more, and the list takes no more than pass 0 counted.
  std::FILE* file = openGpsFile();
  if (!file) return -1;
  GpsXmlCounts ignored;
  PointRuns runs(format, plan.path, list);
  const GpsXmlScan scan = scanGpsXml(file, format.paths, format.pathCount, ignored, plan.path, &runs);
  std::fclose(file);
  return scan == GpsXmlScan::Read ? 0 : -1;
}

int readXmlTrack(int pass, const XmlTrackFormat& format) {
  try {
    GpsPointList list(pass);
    GpsXmlPlan& plan = gpsXmlPlan();
    if ((pass == 0 || !gpsXmlPlanFits(&format)) && makePlan(format, plan) != 0) return -1;
    if (pass == 0)
      list.countPoints(plan.count);
    else if (readPass1(format, plan, list) != 0)
      return -1;
    return list.finish();
  } catch (const std::bad_alloc&) {
    releaseGpsXmlState();
    return -1;
  }
}

// ---- GPX

enum { GPX_TRACKS, GPX_ROUTE, GPX_WAYPOINTS };

int chooseGpxPath(const GpsXmlCounts& counts) {
  const auto& m = counts.matches;
  if (m[GPX_TRACKS][0] == 0) return -1;           // no "gpx"
  if (m[GPX_TRACKS][1] > 0) return GPX_TRACKS;    // tracks win: every point of every segment
  if (m[GPX_ROUTE][1] > 0) return m[GPX_ROUTE][2] > 0 ? GPX_ROUTE : -1;  // the first route
  return m[GPX_WAYPOINTS][1] > 0 ? GPX_WAYPOINTS : -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A waypoint comment DD-MMM-YY hh:mm (a device's note of when the point was
// taken); false when the comment holds no such date.
bool readGpxComment(const char* text, GpsTrackPoint& point) {
  constexpr std::size_t kCommentDateLength = 15;
  const std::size_t length = text ? std::strlen(text) : 0;
  if (length < kCommentDateLength) return false;
  for (const std::size_t digit : {0, 1, 7, 8, 10, 11, 13, 14})
    if (!isDigit(text[digit])) return false;
  if (text[2] != '-' || text[6] != '-' || text[12] != ':') return false;
  point.day = gpsDateField(gpsDigitField(text, length, 0, 2));
  point.month = gpsDateField(gpsMonthUpperCase(text + 3, 3));
  point.year = gpsDateField(gpsDigitField(text, length, 7, 2) + 2000);
  point.secondsOfDay = gpsDigitField(text, length, 10, 2) * 3600.0 + gpsDigitField(text, length, 13, 2) * 60.0;
  return true;
}

bool readGpxPoint(const TiXmlElement& e, int path, GpsTrackPoint& point) {
  point.latitude = gpsNumber(e.Attribute("lat"));
  point.longitude = gpsNumber(e.Attribute("lon"));
  point.elevation = gpsNumber(gpsChildText(e, "ele"));
  if (path != GPX_WAYPOINTS || !readGpxComment(gpsChildText(e, "cmt"), point))
    readGpsIsoTime(gpsChildText(e, "time"), point);
  return true;
}

const XmlTrackFormat kGpx = {
    {
        {{{"gpx", true}, {"trk", false}, {"trkseg", false}, {"trkpt", false}}, 4},  // GPX_TRACKS
        {{{"gpx", true}, {"rte", true}, {"rtept", false}}, 3},                      // GPX_ROUTE
        {{{"gpx", true}, {"wpt", false}}, 2},                                       // GPX_WAYPOINTS
    },
    3,
    chooseGpxPath,
    readGpxPoint,
};

// ---- TCX and course files

enum { TCX_COURSE, TCX_ACTIVITY };

int chooseTcxPath(const GpsXmlCounts& counts) {
  const auto& m = counts.matches;
  if (m[TCX_COURSE][0] == 0) return -1;  // no "TrainingCenterDatabase"
  // A course: its first Course needs a Track. An activity: one of the laps
  // of its first Activity does.
  if (m[TCX_COURSE][1] > 0) return m[TCX_COURSE][3] > 0 ? TCX_COURSE : -1;
  return m[TCX_ACTIVITY][4] > 0 ? TCX_ACTIVITY : -1;
}

// A Trackpoint; true when it has a position.
bool readTrackpoint(const TiXmlElement& e, GpsTrackPoint& point) {
  readGpsIsoTime(gpsChildText(e, "Time"), point);
  point.elevation = gpsNumber(gpsChildText(e, "AltitudeMeters"));
  point.distance = gpsNumber(gpsChildText(e, "DistanceMeters"));
  if (const TiXmlElement* position = e.FirstChildElement("Position")) {
    point.latitude = gpsNumber(gpsChildText(*position, "LatitudeDegrees"));
    point.longitude = gpsNumber(gpsChildText(*position, "LongitudeDegrees"));
  }
  return point.latitude != 0.0 || point.longitude != 0.0;
}

// An activity's pauses leave Trackpoints without a position: they are left out.
bool readTcxPoint(const TiXmlElement& e, int, GpsTrackPoint& point) { return readTrackpoint(e, point); }

const XmlTrackFormat kTcx = {
    {
        {{{"TrainingCenterDatabase", true}, {"Courses", true}, {"Course", true}, {"Track", false},
          {"Trackpoint", false}},
         5},  // TCX_COURSE
        {{{"TrainingCenterDatabase", true}, {"Activities", true}, {"Activity", true}, {"Lap", false},
          {"Track", false}, {"Trackpoint", false}},
         6},  // TCX_ACTIVITY
    },
    2,
    chooseTcxPath,
    readTcxPoint,
};

int chooseCrsPath(const GpsXmlCounts& counts) { return counts.matches[0][5] > 0 ? 0 : -1; }

// A course keeps every Trackpoint, with or without a position.
bool readCrsPoint(const TiXmlElement& e, int, GpsTrackPoint& point) {
  readTrackpoint(e, point);
  return true;
}

const XmlTrackFormat kCrs = {
    {
        {{{"TrainingCenterDatabase", true}, {"Courses", true}, {"CourseFolder", true}, {"Course", true},
          {"Track", true}, {"Trackpoint", false}},
         6},
    },
    1,
    chooseCrsPath,
    readCrsPoint,
};

}  // namespace

int readGpxFile(int pass) { return readXmlTrack(pass, kGpx); }
int readTcxFile(int pass) { return readXmlTrack(pass, kTcx); }
int readCrsFile(int pass) { return readXmlTrack(pass, kCrs); }
