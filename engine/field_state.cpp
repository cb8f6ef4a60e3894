/*
 * Defines the state that one field's evaluation leaves for its readers, and derives the line
 * builders' step and the items' effect time from it and the project settings.
 */
#include "engine/field_state.h"

#include <algorithm>

#include "engine/document.h"
#include "engine/field_index.h"
#include "engine/route_timing.h"
#include "platform/clock.h"

double routeTimeRaw[SLOT_COUNT];
double routeTravelUnits[SLOT_COUNT];
double routeMillis[SLOT_COUNT];
double unitsPerField = 0.0;
double fadeValue = 0.0;
std::int32_t fadeOutKind = 0;
std::int32_t fadeInKind = 0;
std::int32_t evaluatedPointIndex = 0;
std::int32_t headHiddenInStop = 0;
std::int32_t editedRoute = 0;
int realtimePlayback = 0;
std::uint32_t effectClockStart = 0;
std::uint32_t (*effectClockNow)() = platformMilliseconds;
RouteCurveSamples routeCurveSamples;
std::uint32_t routeCurveGeneration[ROUTE_COUNT];

double frameStepUnits() {
  // With 500 frames the step is 20000 / 500 = 40 units.
  const double frames = projectHeader.timeMode == 0 ? double(projectHeader.frameCount)
                                                    : double(fieldFrameSums(projectHeader.currentRoute).travel);
  return frames > 0.0 ? ROUTE_UNITS_END / frames : double(ROUTE_UNITS_END);
}

double effectTime() {
  if (animRendering == 1) {
    const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
    return routeMillis[slot] / 1.5;
  }
  // Unsigned subtraction survives a wrap of the tick: start 4294967290 and now 5 give 11 ms, so
  // about 7.33 effect units.
  const std::uint32_t elapsed = (effectClockNow ? effectClockNow() : 0u) - effectClockStart;
  return double(elapsed) / 1.5;
}
