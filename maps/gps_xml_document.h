#pragma once
// What the XML track readers keep from pass 0 to pass 1 of an import: how the
// file is read (through the scanner of gps_xml_scan.h, or loaded whole) and,
// loaded whole, the document itself, so that one load serves both passes.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <tinyxml.h>

// How track files are read: the scanner where it can (a whole-document load
// only where it cannot be sure), or always whole (to compare the two).
enum class GpsXmlReading { Streamed, WholeDocument };
extern GpsXmlReading gpsXmlReading;

struct GpsXmlPlan {
  const void* format = nullptr;  // the reader that made it
  std::string file;              // and the file it is for
  bool whole = false;
  int path = -1;               // the path of points the reader takes
  std::int64_t count = 0;      // pass 0's count
  std::unique_ptr<TiXmlDocument> document;
};

// The plan of the import under way (format null when there is none).
GpsXmlPlan& gpsXmlPlan();
// Whether the plan is format's for the file in the file dialog's buffer.
bool gpsXmlPlanFits(const void* format);
// Drops the plan and its document; importGpsFile calls it when it is done.
void releaseGpsXmlState();

// Loads the open file whole through loadXmlText into the plan's document.
// 0, or -1 when it cannot be read or is refused.
int loadGpsXmlDocument(std::FILE* file, GpsXmlPlan& plan);

// The text of the first child element of that name, or null.
const char* gpsChildText(const TiXmlElement& element, const char* name);
