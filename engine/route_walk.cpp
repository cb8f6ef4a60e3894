#include "engine/route_walk.h"

#include <algorithm>
#include <cstdint>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_index.h"
#include "engine/route_timing.h"

namespace {

// The phase at point i when the walk with R units left reaches it.
bool phaseAt(int slot, int i, double r, double u, WalkPhase* phase) {
  const RoutePoint* p = routePoints[slot][i];
  double a, s, b;
  stopoverPhases(p, u, &a, &s, &b);
  const double k = routeSlots[slot].tracks[0].keys[i].time;
  phase->point = i;
  phase->keyTime = k;
  phase->fadeOut = a;
  phase->stop = s;
  phase->fadeIn = b;
  phase->travelUnits = r;
  if (r < k) phase->kind = PHASE_TRAVEL;
  else if (r < k + a) phase->kind = PHASE_FADE_OUT;
  else if (r < k + a + s) phase->kind = PHASE_STOP;
  else if (r < k + a + s + b) phase->kind = PHASE_FADE_IN;
  else return false;
  return true;
}

WalkPhase pastEnd(int last, double r) {
  WalkPhase phase;
  phase.point = last;
  phase.travelUnits = r;
  return phase;
}

WalkPhase walkEveryPoint(int slot, double r, double u) {
  const int n = slotPointCount(slot);
  WalkPhase phase;
  for (int i = 0; i < n; ++i) {
    if (phaseAt(slot, i, r, u, &phase)) return phase;
    r = r - (phase.stop + phase.fadeOut + phase.fadeIn);
  }
  return pastEnd(n - 1, r);
}

// Only a stopover changes the units left, and with key times in order the
// first point beyond them is found by halving.
WalkPhase walkStopovers(int slot, const FieldSlotIndex& index, double r, double u) {
  const double* times = index.times.data();
  WalkPhase phase;
  int from = 0;
  auto travelTowards = [&](int end) {
    const int i = int(std::upper_bound(times + from, times + end, r) - times);
    if (i >= end) return false;
    phaseAt(slot, i, r, u, &phase);
    return true;
  };
  for (int stopover : index.stopovers) {
    if (travelTowards(stopover)) return phase;
    if (phaseAt(slot, stopover, r, u, &phase)) return phase;
    r = r - (phase.stop + phase.fadeOut + phase.fadeIn);
    from = stopover + 1;
  }
  if (travelTowards(index.count)) return phase;
  return pastEnd(index.count - 1, r);
}

}  // namespace

double unitsPerFieldOf(int slot) {
  const ProjectHeader& h = projectHeader;
  if (h.timeMode == 0 && slot != CAMERA_SLOT) {
    const std::uint32_t fields = 2u * std::uint32_t(h.frameCount);
    return fields != 0 ? ROUTE_UNITS_END / double(fields) : double(ROUTE_UNITS_END);
  }
  const FrameSums sums = fieldFrameSums(slot);
  const double travel = sums.travel;
  const double total = 2.0 * (double(sums.fade) + travel + sums.stop);
  return total != 0.0 && travel != 0.0 ? ROUTE_UNITS_END / (2.0 * travel) : double(ROUTE_UNITS_END);
}

void stopoverPhases(const RoutePoint* p, double u, double* fadeOut, double* stop, double* fadeIn) {
  *fadeOut = *stop = *fadeIn = 0.0;
  if (!p || p->type != 1) return;
  if (p->headFadeOutEffect != 0) *fadeOut = double(std::uint32_t(p->headFadeOutFrames)) * u * 2.0;
  *stop = double(p->stopFrames) * u * 2.0;
  if (p->headFadeInEffect != 0) *fadeIn = double(std::uint32_t(p->headFadeInFrames)) * u * 2.0;
}

WalkPhase walkPoints(int slot, double rawUnits, double u, const FieldSlotIndex* index) {
  if (index && index->timesSorted && rawUnits == rawUnits) return walkStopovers(slot, *index, rawUnits, u);
  return walkEveryPoint(slot, rawUnits, u);
}

double positionOfWalk(const WalkPhase& phase) {
  const double position = phase.kind == PHASE_TRAVEL || phase.kind == PHASE_PAST_END ? phase.travelUnits : phase.keyTime;
  return std::min(position, double(ROUTE_UNITS_END));
}
