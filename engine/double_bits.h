#pragma once
// The bits of a double, for comparisons that must tell -0.0 from 0.0 and
// find a NaN equal to itself: a kept value is reused only when its inputs
// are bit for bit those it was made from.
#include <cstdint>
#include <cstring>

inline std::uint64_t bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
