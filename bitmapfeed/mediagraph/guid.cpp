#include "bitmapfeed/mediagraph/guid.h"

#include <cstdio>

namespace mediagraph {

std::string guidToString(const Guid& g) {
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.data1),
                unsigned(g.data2), unsigned(g.data3), g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads 2*bytes hex digits from text at pos into value.
bool readHex(const std::string& text, std::size_t pos, int bytes, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < 2 * bytes; ++i) {
    int d = hexDigit(text[pos + std::size_t(i)]);
    if (d < 0) return false;
    value = value * 16 + std::uint32_t(d);
  }
  return true;
}
}  // namespace

int guidFromString(const std::string& text, Guid& g) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: 38 characters.
  if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
      text[19] != '-' || text[24] != '-')
    return -1;
  Guid out;
  std::uint32_t v = 0;
  if (!readHex(text, 1, 4, v)) return -1;
  out.data1 = v;
  if (!readHex(text, 10, 2, v)) return -1;
  out.data2 = std::uint16_t(v);
  if (!readHex(text, 15, 2, v)) return -1;
  out.data3 = std::uint16_t(v);
  const std::size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!readHex(text, bytePos[i], 1, v)) return -1;
    out.data4[i] = std::uint8_t(v);
  }
  g = out;
  return 0;
}

}  // namespace mediagraph
