// libFuzzer target: any bytes through the XML loader. Nothing may over-read,
// and no tree TinyXML builds may nest deeper than the loader allows: a
// document it accepts, and, where TinyXML read the text as it stands and
// gave up, the part TinyXML built before that.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/testkit/xml_depth.h"
#include "platform/xml_load.h"

namespace {

// Without an encoding attribute the loader hands TinyXML the text unchanged,
// as UTF-8.
bool namesAnEncoding(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return lower.find("encoding") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TiXmlDocument doc;
  std::string error;
  if (loadXmlText(text, doc, error) == 0) {
    if (xmlElementDepth(&doc) > kMaxXmlDepth) __builtin_trap();
    return 0;
  }
  if (error.rfind("not well-formed", 0) == 0 && !namesAnEncoding(text)) {
    TiXmlDocument direct;
    direct.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (xmlElementDepth(&direct) > kMaxXmlDepth) __builtin_trap();
  }
  return 0;
}
