#pragma once
// The walk along a slot's points that turns the raw time of a field into
// where the slot stands: travelling towards a point, or in the fade-out,
// stop or fade-in of a stopover, each of which adds its own units.

#include <cstdint>

struct FieldSlotIndex;
struct RoutePoint;

enum WalkPhaseKind { PHASE_TRAVEL, PHASE_FADE_OUT, PHASE_STOP, PHASE_FADE_IN, PHASE_PAST_END };

struct WalkPhase {
  WalkPhaseKind kind = PHASE_PAST_END;
  int point = -1;            // the point whose interval the walk reached
  double keyTime = 0.0;      // its key time (track 0)
  double fadeOut = 0.0, stop = 0.0, fadeIn = 0.0;  // its phases in units
  double travelUnits = 0.0;  // the raw units less the stopovers passed
};

// Route units a field of the slot spans: in total-route mode
// 20000 over its fields, in the time modes 20000 over the fields of its
// travel (the stopovers add their own units on top). A slot without frames
// spans its 20000 units in one field.
double unitsPerFieldOf(int slot);
// The fade-out, stop and fade-in units of a point (0 for a point that is no
// stopover) at u units a field.
void stopoverPhases(const RoutePoint* point, double u, double* fadeOut, double* stop, double* fadeIn);
void stopoverPhaseUnits(std::int32_t stopFrames, std::uint32_t fadeOutFrames, std::uint32_t fadeInFrames,
                        int fadeOutEffect, int fadeInEffect, double u, double* fadeOut, double* stop, double* fadeIn);
// Where the slot stands after rawUnits; with an index whose key times run
// in order only the stopovers are visited.
WalkPhase walkPoints(int slot, double rawUnits, double u, const FieldSlotIndex* index);
// How many of rawUnits + 1, + 2, ... (at most `most`) the walk with the
// field's tables finds in the phases of the stopover it stands in at
// rawUnits (a whole number), each giving the same position; 0 when it
// stands in none or without tables.
int unitsHeldAtStopover(int slot, double rawUnits, double u, const FieldSlotIndex* index, int most);
// The route position the walk gives: the travelled units, or the stopover's
// key time during its phases; at most 20000.
double positionOfWalk(const WalkPhase& phase);
