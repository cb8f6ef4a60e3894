#pragma once
// Positions read from outside files (GPS tracks, photo tags): degrees that
// name a place on the globe. NaN is none.
#include <cmath>

inline bool isGlobePosition(double latitude, double longitude) {
  return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}
