// KML: the lines of the file's Placemarks, loaded whole (one load for both
// passes). The walk takes the Placemarks where the common writers of one
// track put them; where it finds no line, every LineString of the file is
// read in document order.
#include <cstring>
#include <new>

#include "maps/gps_import.h"
#include "maps/gps_point_list.h"
#include "maps/gps_xml_document.h"

namespace {

bool isNumberStart(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
bool isNumberChar(char c) { return isNumberStart(c) || c == 'e' || c == 'E'; }

const char* pastNumber(const char* p) {
  while (isNumberChar(*p)) ++p;
  return p;
}

const char* toNumberStart(const char* p) {
  while (*p && !isNumberStart(*p)) ++p;
  return p;
}

class LineReader {
 public:
  explicit LineReader(GpsPointList& list) : list_(list) {}

  // A LineString's "coordinates": tuples longitude,latitude[,altitude]
  // apart by white space. A tuple of two numbers has altitude 0, one of a
  // single number is no point, numbers past the third are ignored.
  void read(const TiXmlElement* lineString) {
    if (!lineString) return;
    found_ = true;
    const char* p = gpsChildText(*lineString, "coordinates");
    if (!p) return;
    double tuple[3] = {};
    int numbers = 0;
    while (*p && !list_.full()) {
      if (numbers < 3) tuple[numbers] = gpsNumber(p);
      ++numbers;
      const char* after = pastNumber(p);
      const char* next = toNumberStart(after);
      const bool sameTuple = *next && std::memchr(after, ',', std::size_t(next - after));
      if (!sameTuple) {
        if (numbers >= 2) {
          GpsTrackPoint point = {};
          point.longitude = tuple[0];
          point.latitude = tuple[1];
          point.elevation = numbers >= 3 ? tuple[2] : 0.0;
          if (!list_.add(point)) return;
        }
        numbers = 0;
      }
      p = next;
    }
  }

  bool found() const { return found_; }

 private:
  GpsPointList& list_;
  bool found_ = false;
};

const TiXmlElement* multiGeometryLine(const TiXmlElement& placemark) {
  const TiXmlElement* multi = placemark.FirstChildElement("MultiGeometry");
  return multi ? multi->FirstChildElement("LineString") : nullptr;
}

// The Placemarks of a Document (or Folder) and of the Folders in it.
int walkContainer(const TiXmlElement& container, LineReader& lines) {
  const TiXmlElement* folder = nullptr;  // that holds the first Placemark
  const TiXmlElement* placemark = container.FirstChildElement("Placemark");
  if (!placemark) {
    for (folder = container.FirstChildElement("Folder"); folder; folder = folder->NextSiblingElement("Folder"))
      if ((placemark = folder->FirstChildElement("Placemark"))) break;
    if (!placemark) return -1;
  }
  if (const TiXmlElement* line = placemark->FirstChildElement("LineString")) {
    // One line, continued by the first Placemark of each following Folder.
    lines.read(line);
    const TiXmlElement* next = folder ? folder->NextSiblingElement("Folder") : container.FirstChildElement("Folder");
    for (; next; next = next->NextSiblingElement("Folder")) {
      const TiXmlElement* first = next->FirstChildElement("Placemark");
      if (!first) break;
      lines.read(first->FirstChildElement("LineString"));
    }
    return 0;
  }
  for (; placemark; placemark = placemark->NextSiblingElement("Placemark")) {
    const TiXmlElement* multi = placemark->FirstChildElement("MultiGeometry");
    lines.read(multi ? multi->FirstChildElement("LineString") : placemark->FirstChildElement("LineString"));
  }
  return 0;
}

int walkKml(const TiXmlElement& kml, LineReader& lines) {
  const TiXmlElement* container = kml.FirstChildElement("Document");
  if (!container) container = kml.FirstChildElement("Folder");
  if (container) return walkContainer(*container, lines);
  const TiXmlElement* placemark = kml.FirstChildElement("Placemark");
  if (!placemark) return -1;
  if (const TiXmlElement* line = placemark->FirstChildElement("LineString")) {
    lines.read(line);
    return 0;
  }
  for (; placemark; placemark = placemark->NextSiblingElement("Placemark")) {
    if (const TiXmlElement* line = multiGeometryLine(*placemark)) {
      lines.read(line);
      return 0;
    }
  }
  return -1;
}

void readEveryLine(const TiXmlElement& parent, LineReader& lines) {
  for (const TiXmlElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (e->ValueStr() == "LineString") lines.read(e);
    readEveryLine(*e, lines);
  }
}

const char kKmlFormat = 0;  // its address names the KML reader's plans

}  // namespace

const char* skipToNextNumber(const char* text) { return toNumberStart(pastNumber(text)); }

int readKmlFile(int pass) {
  try {
    GpsXmlPlan& plan = gpsXmlPlan();
    if (pass == 0 || !gpsXmlPlanFits(&kKmlFormat)) {
      releaseGpsXmlState();
      std::FILE* file = openGpsFile();
      if (!file) return -1;
      const int loaded = loadGpsXmlDocument(file, plan);
      std::fclose(file);
      if (loaded != 0) return -1;
      plan.format = &kKmlFormat;
      plan.file = gpsFilePath();
    }
    const TiXmlElement* kml = plan.document->FirstChildElement("kml");
    if (!kml) return -1;
    GpsPointList list(pass);
    LineReader lines(list);
    int result = walkKml(*kml, lines);
    if (!lines.found()) {
      readEveryLine(*kml, lines);
      if (lines.found()) result = 0;
    }
    return result == 0 ? list.finish() : -1;
  } catch (const std::bad_alloc&) {
    releaseGpsXmlState();
    return -1;
  }
}
