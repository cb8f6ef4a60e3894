#pragma once
// Globally unique identifiers of classes, interfaces, media types and formats,
// in their usual 16-byte layout and "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
// spelling.
#include <cstdint>
#include <string>

namespace mediagraph {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
};
static_assert(sizeof(Guid) == 16, "a GUID is 16 bytes");

constexpr bool operator==(const Guid& a, const Guid& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.data4[i] != b.data4[i]) return false;
  return true;
}
constexpr bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }

constexpr Guid GUID_NULL{};

// Upper-case, with braces.
std::string guidToString(const Guid& g);
// Accepts the braced form in either case; 0 and g set, or -1.
int guidFromString(const std::string& text, Guid& g);

}  // namespace mediagraph
