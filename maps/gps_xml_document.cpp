/*
 * Keeps the single plan that carries an XML import from pass 0 to pass 1, and fills its document
 * when a file is read whole. Releasing the plan also frees that document.
 */
#include "maps/gps_xml_document.h"

#include <string>

#include "maps/gps_point_list.h"
#include "platform/xml_load.h"

GpsXmlReading gpsXmlReading = GpsXmlReading::Streamed;

namespace {
GpsXmlPlan heldPlan;
}

GpsXmlPlan& gpsXmlPlan() { return heldPlan; }

bool gpsXmlPlanFits(const void* format) { return heldPlan.format == format && heldPlan.file == gpsFilePath(); }

void releaseGpsXmlState() { heldPlan = GpsXmlPlan(); }

int loadGpsXmlDocument(std::FILE* file, GpsXmlPlan& plan) {
  // The scanner may already have read from this file, so reading restarts at its beginning.
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  std::string text;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  // fread gives 0 at an error as well as at the end.
  if (std::ferror(file)) return -1;
  plan.document = std::make_unique<TiXmlDocument>();
  plan.document->SetTabSize(0);  // no line and column for every node
  std::string error;
  if (loadXmlText(text, *plan.document, error) != 0) {
    plan.document.reset();
    return -1;
  }
  plan.whole = true;
  return 0;
}

const char* gpsChildText(const TiXmlElement& element, const char* name) {
  const TiXmlElement* child = element.FirstChildElement(name);
  return child ? child->GetText() : nullptr;
}
