#include "engine/route_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/double_bits.h"
#include "engine/field_index.h"
#include "engine/route_timing.h"

namespace {

// The phase at point i (with its phases a, s, b) when the walk with R units
// left reaches it.
bool phaseFrom(int slot, int i, double a, double s, double b, double r, WalkPhase* phase) {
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

bool phaseAt(int slot, int i, double r, double u, WalkPhase* phase) {
  double a, s, b;
  stopoverPhases(routePoints[slot][i], u, &a, &s, &b);
  return phaseFrom(slot, i, a, s, b, r, phase);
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

// What passing each stopover of a slot's table means to the walk, for the
// table of one field and one u: the units left must reach `limit` (the
// largest of the key time and its phase ends) for the walk to go on past
// it, and then lose `units`. The walk of every sample of a line passes the
// same stopovers again; with these it needs one comparison and one
// subtraction for each.
struct StopoverPass {
  double limit, units;
};
struct PassTable {
  const FieldSlotIndex* index = nullptr;
  std::uint32_t stamp = 0;
  std::uint64_t unitBits = 0;
  std::vector<StopoverPass> passes;
};
PassTable passTables[SLOT_COUNT];

// A threshold that is not a number stops no walk (a comparison with it
// fails), so it takes no part in the largest (a is always a number).
double largestThreshold(double a, double b) { return b > a ? b : a; }

const std::vector<StopoverPass>& passesOf(int slot, const FieldSlotIndex& index, const double* phases, double u) {
  PassTable& table = passTables[slot];
  if (table.index == &index && table.stamp == index.stamp && table.unitBits == bitsOf(u)) return table.passes;
  table.index = &index;
  table.stamp = index.stamp;
  table.unitBits = bitsOf(u);
  table.passes.resize(index.stopovers.size());
  for (std::size_t j = 0; j < index.stopovers.size(); ++j) {
    const double k = index.times[std::size_t(index.stopovers[j].point)];
    const double a = phases[3 * j], s = phases[3 * j + 1], b = phases[3 * j + 2];
    // The ends of the phases, summed as the walk sums them.
    const double fadeOutEnd = k + a, stopEnd = fadeOutEnd + s, fadeInEnd = stopEnd + b;
    double limit = largestThreshold(-HUGE_VAL, k);
    limit = largestThreshold(limit, fadeOutEnd);
    limit = largestThreshold(limit, stopEnd);
    limit = largestThreshold(limit, fadeInEnd);
    table.passes[j] = {limit, s + a + b};
  }
  return table.passes;
}

// The first stopover the walk with r units does not go on past; r becomes
// the units left on reaching it.
std::size_t firstStopoverHolding(const std::vector<StopoverPass>& passes, double* r) {
  std::size_t j = 0;
  while (j < passes.size() && !(*r < passes[j].limit)) {
    *r = *r - passes[j].units;
    ++j;
  }
  return j;
}

// Only a stopover changes the units left, and with key times in order the
// point the walk travels towards is found by halving. The stopovers the
// walk goes on past are skipped first with their passes.
WalkPhase walkStopovers(int slot, const FieldSlotIndex& index, double r, double u) {
  const double* times = index.times.data();
  const double* phases = index.phasesAt(u);
  const std::vector<StopoverPass>& passes = passesOf(slot, index, phases, u);
  const std::size_t first = firstStopoverHolding(passes, &r);
  WalkPhase phase;
  int from = first > 0 ? index.stopovers[first - 1].point + 1 : 0;
  auto travelTowards = [&](int last) {
    const int i = int(std::upper_bound(times + from, times + last + 1, r) - times);
    phaseFrom(slot, i, 0.0, 0.0, 0.0, r, &phase);
    return phase;
  };
  for (std::size_t j = first; j < index.stopovers.size(); ++j) {
    const int point = index.stopovers[j].point;
    const double k = times[point];
    if (r < k) {
      // The first point beyond r (the stopover at the latest) is the one.
      const WalkPhase towards = travelTowards(point);
      if (towards.point != point) return towards;
    }
    const double a = phases[3 * j], s = phases[3 * j + 1], b = phases[3 * j + 2];
    if (phaseFrom(slot, point, a, s, b, r, &phase)) return phase;
    r = r - (s + a + b);
    from = point + 1;
  }
  if (from < index.count && r < times[index.count - 1]) return travelTowards(index.count - 1);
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

void stopoverPhaseUnits(std::int32_t stopFrames, std::uint32_t fadeOutFrames, std::uint32_t fadeInFrames,
                        int fadeOutEffect, int fadeInEffect, double u, double* fadeOut, double* stop, double* fadeIn) {
  *fadeOut = fadeOutEffect != 0 ? double(fadeOutFrames) * u * 2.0 : 0.0;
  *stop = double(stopFrames) * u * 2.0;
  *fadeIn = fadeInEffect != 0 ? double(fadeInFrames) * u * 2.0 : 0.0;
}

void stopoverPhases(const RoutePoint* p, double u, double* fadeOut, double* stop, double* fadeIn) {
  *fadeOut = *stop = *fadeIn = 0.0;
  if (!p || p->type != 1) return;
  stopoverPhaseUnits(p->stopFrames, std::uint32_t(p->headFadeOutFrames), std::uint32_t(p->headFadeInFrames),
           p->headFadeOutEffect, p->headFadeInEffect, u, fadeOut, stop, fadeIn);
}

WalkPhase walkPoints(int slot, double rawUnits, double u, const FieldSlotIndex* index) {
  if (index && index->timesSorted && rawUnits == rawUnits) return walkStopovers(slot, *index, rawUnits, u);
  return walkEveryPoint(slot, rawUnits, u);
}

int unitsHeldAtStopover(int slot, double rawUnits, double u, const FieldSlotIndex* index, int most) {
  // raw + i must be what adding 1 i times gives.
  constexpr double EXACT = 4503599627370496.0;  // 2^52
  if (!index || !index->timesSorted || most <= 0 || !(std::fabs(rawUnits) < EXACT - most) ||
      rawUnits != std::floor(rawUnits))
    return 0;
  const std::vector<StopoverPass>& passes = passesOf(slot, *index, index->phasesAt(u), u);
  double r = rawUnits;
  const std::size_t j = firstStopoverHolding(passes, &r);
  if (j == passes.size() || r < index->times[std::size_t(index->stopovers[j].point)]) return 0;
  // The units left on reaching each stopover never fall as the raw units
  // grow (each subtraction rounds monotonically), so the stopovers before j
  // stay passed and j is not travelled towards: raw + i stands in j's
  // phases as long as its units left stay below j's limit, and once they
  // reach it every later raw unit is past it too.
  auto holds = [&](int i) {
    double left = rawUnits + i;
    for (std::size_t before = 0; before < j; ++before) left = left - passes[before].units;
    return left < passes[j].limit;
  };
  int held = 0, past = 0;
  for (int step = 1;; step = step < most / 2 ? 2 * step : most) {
    const int probe = std::min(most, held + step);
    if (!holds(probe)) {
      past = probe;
      break;
    }
    held = probe;
    if (held == most) return most;
  }
  while (past - held > 1) {
    const int middle = held + (past - held) / 2;
    if (holds(middle)) held = middle;
    else past = middle;
  }
  return held;
}

double positionOfWalk(const WalkPhase& phase) {
  const double position = phase.kind == PHASE_TRAVEL || phase.kind == PHASE_PAST_END ? phase.travelUnits : phase.keyTime;
  return std::min(position, double(ROUTE_UNITS_END));
}
