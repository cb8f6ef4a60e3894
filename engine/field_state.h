#pragma once
// What the evaluation of one field leaves behind: where each slot stands and
// how far its time has run, the fade of the running head-object change, and
// the flags the preview, players and recorders set around their
// evaluations. The track evaluators and the item animation read these.
#include <cstdint>

#include "engine/project_records.h"

// Per slot (slot 10 the camera points), at its last evaluation.
extern double routeTimeRaw[SLOT_COUNT];      // field x units per field
extern double routeTravelUnits[SLOT_COUNT];  // the same less the stopovers passed
extern double routeMillis[SLOT_COUNT];       // animation time of the field

extern double unitsPerField;  // of the slot being evaluated
// The running fade: 0..255 for effect 1, 0..1 for effects 2 and 3. The head
// object reads the walk's values; each item overwrites them for itself.
extern double fadeValue;
extern std::int32_t fadeOutKind;
extern std::int32_t fadeInKind;
extern std::int32_t evaluatedPointIndex;  // the point the walk stands at
extern std::int32_t headHiddenInStop;     // the stop hides the head object
extern std::int32_t editedRoute;          // current slot when the field began

// Set by the realtime preview and the player while they show frames.
extern int realtimePlayback;
// The millisecond tick at start-up: the origin of the effect clock while
// editing. The clock itself can be replaced (tests).
extern std::uint32_t effectClockStart;
extern std::uint32_t (*effectClockNow)();

// The curve of each route, sampled at every whole route unit: longitude and
// latitude in degrees and the metres from the previous sample (0 for 0).
constexpr int CURVE_SAMPLE_COUNT = ROUTE_UNITS_END + 1;
struct RouteCurveSamples {
  double longitude[ROUTE_COUNT][CURVE_SAMPLE_COUNT];
  double latitude[ROUTE_COUNT][CURVE_SAMPLE_COUNT];
  double distance[ROUTE_COUNT][CURVE_SAMPLE_COUNT];
};
extern RouteCurveSamples routeCurveSamples;
// Counts the rebuilds of each route's samples, so that what was drawn from
// them can tell whether they changed.
extern std::uint32_t routeCurveGeneration[ROUTE_COUNT];

// Route units a frame of the slot in currentRoute spans for the line
// builders: 20000 / frameCount (total-route mode) or 20000 / its travel
// frames; a route without frames spans one step.
double frameStepUnits();
// Effect time of the items in units of 1.5 ms.
double effectTime();
