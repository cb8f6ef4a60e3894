#pragma once
// A streaming look at a GPS track's XML, for files too large to load whole:
// it reads the file through a fixed window, follows the document as TinyXML
// (through platform/xml_load.h) would parse it, keeps the path of open
// elements, and counts the elements along a few paths from the document
// level down to one kind of point. On request it hands the point elements of
// one path over in runs, each run a small document of its own that the
// caller parses with loadXmlText.
//
// It refuses what loadXmlText would refuse or TinyXML fail on: invalid UTF-8
// (in a UTF-8 text), elements nested deeper than kMaxXmlDepth, unbalanced or
// broken tags, unterminated comments, CDATA, quoted values and entities
// inside elements. Where TinyXML stops without complaint (text or an
// unfinished declaration at the document level) it stops too. Only the text
// up to a first zero byte counts. A file it cannot be sure of (an internal
// DTD subset, an encoding other than UTF-8 and Latin-1 / windows-1252, a
// first line longer than its window) is left to a whole-document load.
#include <cstdint>
#include <cstdio>
#include <string>

// One level of a path: an element name (compared exactly) and whether only
// the first element of that name among its siblings belongs to the path, as
// with TinyXML's FirstChildElement; otherwise every one does.
struct GpsXmlStep {
  const char* name;
  bool firstOnly;
};

constexpr int GPS_XML_MAX_PATHS = 3;
constexpr int GPS_XML_MAX_STEPS = 6;

struct GpsXmlPath {
  GpsXmlStep steps[GPS_XML_MAX_STEPS];
  int stepCount;
};

// matches[p][s]: elements that follow path p from the document level down to
// its step s; matches[p][stepCount - 1] are its points.
struct GpsXmlCounts {
  std::int64_t matches[GPS_XML_MAX_PATHS][GPS_XML_MAX_STEPS] = {};
};

enum class GpsXmlScan { Read, Refused, Unsure };

// Takes one run: a document whose root element holds copies of `elements`
// point elements, in file order. With checked, it is UTF-8 that the scanner
// has checked as loadXmlText would (valid, and nested well within
// kMaxXmlDepth), so TinyXML may parse it as it stands; otherwise it goes
// through loadXmlText. 0 to go on, -1 to stop the scan (it then ends Refused).
class GpsXmlRunSink {
 public:
  virtual int takeRun(const std::string& document, int elements, bool checked) = 0;

 protected:
  ~GpsXmlRunSink() = default;
};

// Point elements in one run (fewer when their text passes 128 KB). Small
// runs keep the heap TinyXML builds and frees for each run small enough to
// be reused rather than handed back to the system and taken again.
constexpr int GPS_XML_RUN_POINTS = 1024;

// Scans the open file from its start. With a sink, the points of path
// `captured` are handed over as runs.
GpsXmlScan scanGpsXml(std::FILE* file, const GpsXmlPath* paths, int pathCount, GpsXmlCounts& counts,
                      int captured = -1, GpsXmlRunSink* sink = nullptr);
