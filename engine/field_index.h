#pragma once
// Look-up tables of the points of each slot, made once for the field being
// evaluated, and the searches that answer from them. The track and timing
// functions walk every point or key for each answer; during a field the same
// questions come many times, so the evaluation asks these instead. Each
// answer is the one the walking function gives: where a table cannot promise
// that (key times out of order, a query that is not a number) the walking
// function answers. Outside a field evaluation there are no tables and every
// search here is the walking one.
#include <cstdint>
#include <vector>

#include "engine/project_records.h"
#include "engine/route_timing.h"

struct EaseBoundary {
  double time;
  double acceleration;
  double braking;
};

// What the walk needs of a stopover, read once a field.
struct StopoverEntry {
  int point;
  std::int32_t stopFrames;
  std::uint32_t fadeOutFrames, fadeInFrames;  // taken unsigned
  std::int16_t fadeOutEffect, fadeInEffect;
};

struct FieldSlotIndex {
  std::uint32_t stamp = 0;
  int count = 0;
  // Key times of track 0 copied in a row. timesSorted: they run in order
  // (within 0 to 20000); searchable: the distance positions do too and, the
  // slot re-timed at the start of this field, every track shares them.
  std::vector<double> times;
  bool timesSorted = false;
  bool searchable = false;
  FrameSums frames{0, 0, 0};
  std::vector<StopoverEntry> stopovers;  // points of type 1
  std::vector<int> headChoices;   // head state 1, 2 or 4: whose object applies
  std::vector<int> headKeys;      // head state 1, 2 or 3: keys of the head tracks
  std::vector<std::int16_t> headKeyStates;
  std::vector<int> headChanges;   // head state 3
  std::vector<int> headObjects;   // state 1 or 2 with a scene object
  std::vector<int> stopItems;     // a stopover object or text
  // The ease segments of the route slot in the present mode: from point to
  // point, or between the listed stopovers.
  bool everyPointBounds = false;
  std::vector<EaseBoundary> boundaries;
  bool boundariesSorted = false;
  // The stopovers' phases in units at u units a field (fade-out, stop,
  // fade-in of each), worked out for the first u asked.
  mutable double phaseUnits = -1.0;
  mutable std::vector<double> phases;
  const double* phasesAt(double u) const;
};

// Marks the start and the end of a field's evaluation. retimed: every slot
// was re-timed just before, so the re-timing's record of shared key times
// holds; an evaluation without it (a line drawn after an edit) searches
// the tracks the walking way. keepTables: the tables of the field before
// still answer (a steady run, whose document has not changed since).
void beginFieldIndexes(bool retimed, bool keepTables = false);
void endFieldIndexes();
// A number for the field being evaluated, 0 outside one (values asked of
// the view may be kept for a field).
std::uint32_t fieldEvaluationStamp();
// The tables of a slot in the field being evaluated, made at the first
// question; null outside a field evaluation.
const FieldSlotIndex* fieldIndexOf(int slot);

// The frame sums of a slot, from its tables during a field.
FrameSums fieldFrameSums(int slot);

// The first route and point holding a point id (as findRouteOfPointId and
// findPointOfPointId give them); false when none does.
bool fieldPointOfId(int id, int* route, int* index);

// The slot's queries in currentRoute, as the track and timing functions of
// the same name answer them.
int fieldHeadObjectPointAt(double position);
void fieldHideOtherHeadObjects(int index);
void fieldEaseRoutePosition();
double fieldEasedPosition(double position);  // for the slot in currentRoute
double fieldRouteTrack(int track);
void fieldRoutePosition(double* longitude, double* latitude);
double fieldHeadObjectTrack(int track);

// How one evaluation looks things up: the tables above, or the walking
// functions throughout (the plain evaluation the tests compare with).
struct SlotQueries {
  int (*headObjectPointAt)(double position);
  void (*hideOtherHeadObjects)(int index);
  void (*easeRoutePosition)();
  double (*routeTrack)(int track);
  void (*routePosition)(double* longitude, double* latitude);
  double (*headObjectTrack)(int track);
};
extern const SlotQueries fieldSlotQueries;
extern const SlotQueries plainSlotQueries;

// The course position of the slot in currentRoute at its routePosition:
// the globe path for the orthodrome, tracks 0 and 1 otherwise.
void coursePosition(const SlotQueries& queries, double* longitude, double* latitude);
