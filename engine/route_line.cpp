#include "engine/route_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/double_bits.h"
#include "engine/engine_hooks.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/item_motion.h"
#include "engine/route_curve.h"
#include "engine/route_timing.h"
#include "engine/route_walk.h"
#include "engine/track_eval.h"
#include "scene/itinerary.h"
#include "scene/route_style.h"

namespace {

constexpr double SOLID = 1000000000.0;
constexpr double ELEMENT_SPACING = 200.0;  // metres a unit of element distance
constexpr double PREVIEW_DASH = 50000.0;   // metres of each colour of the preview
constexpr double DUE_TOLERANCE = 0.0001;
constexpr int MOST_HELD = 1 << 16;  // raw units a stopover is searched ahead for

enum LineSwitch { SWITCH_NEW_STYLE = 1, SWITCH_HIDDEN = 2 };
enum StepKind { STEP_INNER, STEP_END, STEP_BEYOND };

using Style = MRV::RouteStyleImplementation;

struct RawSample {
  double position;  // route units
  double latitude, longitude;
  std::uint32_t colour;  // ARGB
  Style* style;
};

// What a builder keeps between calls: the pattern of the stretch it is in
// and its place in the walk.
struct LineState {
  std::uint32_t colourA = 0, colourB = 0;
  int styleIndex = 0;
  Style* first = nullptr;
  Style* second = nullptr;
  Style* current = nullptr;  // the route's current style, which plain samples take
  bool element = false;
  double onLength = SOLID, offLength = 0.0;
  bool on = true;
  double metres = 0.0;
  bool hidden = false;
  bool elementPlaced = false;
  int nextPoint = 0;
  double next = 0.0;
  bool havePrevious = false;
  double previousLongitude = 0.0, previousLatitude = 0.0;
  int previousSample = -1;  // curve sample of the previous step (growing line)
  bool firstStep = true;
  bool styleSet = false;  // this call gave the route its current style
};

// A builder's walk so far from position 0, for the next field to go on.
struct LineCheckpoint {
  std::vector<std::uint64_t> inputs;  // everything the walk read
  MRV::Itinerary* route = nullptr;
  std::uint64_t generation = 0;       // changes whenever the walk starts again
  double lastStep = -1.0;             // the last inner step walked
  LineState state;
  std::vector<RawSample> samples;
  // The growing line reads the speeds of the points its walk passed:
  // those up to speedsUpTo, kept as they were read.
  double reach = 0.0;
  int speedsUpTo = -1;
  std::vector<std::uint64_t> speeds;
  // Where the vehicle stands at the whole raw units from beyondFrom on, as
  // the steps beyond the end (towards an element line's next element)
  // found them; the reach takes them in.
  double beyondFrom = 0.0;
  std::vector<double> beyond;
};

// Which of a walk's samples lead the route object's sample list.
struct Emission {
  MRV::Itinerary* route = nullptr;
  std::uint64_t generation = 0;
  std::size_t count = 0;
};

LineState styledState, growingState;
LineCheckpoint styledCheckpoints[ROUTE_COUNT][2];  // by builder mode
LineCheckpoint growingCheckpoints[ROUTE_COUNT];
Emission emissions[ROUTE_COUNT];
std::uint64_t nextGeneration = 1;
// While a field is evaluated with its tables the route object itself is
// lifted once, when the field ends (or the camera lifts every line): its
// samples take the height at once.
bool heightPending[ROUTE_COUNT];
double pendingHeight[ROUTE_COUNT];

void setHeightIfChanged(MRV::Itinerary* route, double height) {
  if (route->getAltitude() != height) route->setAltitude(height);
}

int currentSlot() { return projectHeader.currentRoute; }

Style* lineStyleOf(int index, int second) {
  return engineHooks.lineStyle ? engineHooks.lineStyle(index, second) : nullptr;
}
bool placesElements(const Style* style) { return style && style->getStyle().segments == 0; }
// A style number from the file that names no line style draws line style 0.
int lineStyleIndex(int stored) { return stored >= 0 && stored < ROUTE_COUNT ? stored : 0; }

float byte(std::uint32_t argb, int shift) { return float((argb >> shift) & 0xFFu) / 255.0f; }

double previewStep() {
  const std::uint32_t frames = projectHeader.timeMode == 0
                                   ? std::uint32_t(projectHeader.frameCount)
                                   : std::uint32_t(fieldFrameSums(projectHeader.currentRoute).travel);
  return frames != 0 ? double(std::uint32_t(ROUTE_UNITS_END) / frames) : double(ROUTE_UNITS_END);
}

// The lift of the line over the ground for the slot at camera range r.
double lineHeight(int slot, double range) {
  const double base = 100.0 + 20.0 * slot;
  return range < 62500.0 ? base * range / 62500.0 : base * std::sqrt(range / 62500.0);
}

// The walk of one call of a builder.
struct Walker {
  int slot;
  int mode;
  int count;
  const TrackKey* keys;
  double step;
  LineState& s;
  std::vector<RawSample>& out;

  void append(double p, double latitude, double longitude, std::uint32_t colour, Style* style) {
    out.push_back({p, latitude, longitude, colour, style});
  }

  // A key time that runs back before its predecessor counts as the end.
  double crossingTime(int k) const {
    const double t = keys[k].time;
    return k > 0 && t < keys[k - 1].time ? double(ROUTE_UNITS_END) : t;
  }

  void takePattern(const RoutePoint& point) {
    s.colourA = point.lineColor;
    s.colourB = point.lineColorB;
    s.styleIndex = lineStyleIndex(point.lineStyle);
    s.first = lineStyleOf(s.styleIndex, 0);
    s.second = lineStyleOf(s.styleIndex, 1);
    s.current = s.first;
    s.styleSet = true;
    s.element = placesElements(s.first);
    if (s.element) s.onLength = s.offLength = point.lineElementDistance * ELEMENT_SPACING;
    else dashLengths(point.dashKind, point.lineElementDistance, &s.onLength, &s.offLength);
  }

  void crossPoint(int k, double p, double latitude, double longitude) {
    const RoutePoint* point = routePoints[slot][k];
    if (!point || point->type != 1) return;
    if (point->lineKind == SWITCH_NEW_STYLE) {
      takePattern(*point);
      s.metres = 0.0;
      s.on = true;
      s.hidden = false;
      s.elementPlaced = false;
    } else if (point->lineKind == SWITCH_HIDDEN) {
      // One sample at the switch ends the run drawn so far.
      if (k != 0 && !s.hidden && !s.element) append(p, latitude, longitude, s.on ? s.colourA : s.colourB, s.current);
      s.colourA = point->lineColor;
      s.colourB = point->lineColorB;
      s.onLength = 0.0;
      s.offLength = SOLID;
      s.hidden = true;
    }
  }

  // One step at route position p, with x the walk's own measure (the due
  // samples come at every frame step of it). Returns whether an element was
  // due (the step beyond the end then closes the line there).
  template <typename AddMetres>
  bool walk(double p, double x, double latitude, double longitude, AddMetres addMetres, StepKind kind) {
    if (mode == LINE_STYLED)
      while (s.nextPoint <= count - 2 && p >= crossingTime(s.nextPoint)) {
        crossPoint(s.nextPoint, p, latitude, longitude);
        ++s.nextPoint;
      }
    addMetres(s.metres);
    bool due = false;
    if (x >= s.next - DUE_TOLERANCE) {
      due = true;
      s.next += step;
    }
    const bool first = s.firstStep;
    s.firstStep = false;
    if (!s.element) {
      if (s.on) {
        if (s.metres >= s.onLength) {
          s.on = false;
          s.metres -= s.onLength;
          due = true;
        }
      } else if (s.metres >= s.offLength) {
        s.on = true;
        s.metres -= s.offLength;
        due = true;
      }
      if ((due || kind == STEP_END) && !s.hidden && kind != STEP_BEYOND)
        append(p, latitude, longitude, s.on ? s.colourA : s.colourB, s.current);
      return false;
    }
    // Element styles: one element in the middle of each stretch.
    const double length = s.on ? s.onLength : s.offLength;
    bool placed = false;
    if (!s.elementPlaced && s.metres >= length / 2.0) {
      s.elementPlaced = placed = true;
      if (!s.hidden) {
        const bool asOn = s.on || projectHeader.routeLineKind[s.styleIndex] == 1;
        if (kind == STEP_BEYOND) append(p, latitude, longitude, 0u, nullptr);
        else if (asOn) append(p, latitude, longitude, s.colourA, s.first);
        else append(p, latitude, longitude, s.colourB, s.second);
      }
    }
    if (s.metres >= length) {
      s.on = !s.on;
      s.metres -= length;
      s.elementPlaced = false;
    }
    // The line starts with a transparent mark where no element stands.
    if (first && !placed && !s.hidden && p == 0.0) append(p, latitude, longitude, 0u, nullptr);
    return placed;
  }
};

// A new line from position 0: the pattern of point 0 (the rest in the rest
// colour), solid or its elements.
void startLine(LineState& s, int slot, int mode) {
  s = LineState{};
  RoutePoint none;
  std::memset(&none, 0, sizeof none);
  const RoutePoint* p0 = routePoints[slot][0] ? routePoints[slot][0] : &none;
  s.styleIndex = lineStyleIndex(p0->lineStyle);
  s.first = lineStyleOf(s.styleIndex, 0);
  s.second = lineStyleOf(s.styleIndex, 1);
  s.current = s.first;
  s.styleSet = true;
  s.colourA = mode == LINE_REST ? projectHeader.routeRestColor : p0->lineColor;
  s.colourB = mode == LINE_REST ? projectHeader.routeRestColor : p0->lineColorB;
  s.element = placesElements(s.first);
  if (s.element) s.onLength = s.offLength = p0->lineElementDistance * ELEMENT_SPACING;
}

// What a call of a builder reads, word by word, to tell whether the walk
// of the last field still holds. The words are written over those of the
// last call, compared as they come: most calls find them all the same and
// write none.
struct InputWriter {
  std::vector<std::uint64_t>& words;
  std::size_t at = 0;
  bool same = true;

  void differ() {
    if (!same) return;
    same = false;
    words.resize(at);
  }
  void add(std::uint64_t w) {
    if (same && at < words.size() && words[at] == w) ++at;
    else append(w);
  }
  // Kept out of line so that the comparing above stays small.
  [[gnu::noinline]] void append(std::uint64_t w) {
    differ();
    words.push_back(w);
    ++at;
  }
  void real(double v) { add(bitsOf(v)); }
  // n numbers in a row, their bits compared or written at once.
  void reals(const double* v, std::size_t n) {
    static_assert(sizeof(double) == sizeof(std::uint64_t));
    if (n == 0) return;
    if (same && words.size() - at >= n && std::memcmp(words.data() + at, v, n * sizeof(double)) == 0) {
      at += n;
      return;
    }
    differ();
    words.resize(at + n);
    std::memcpy(words.data() + at, v, n * sizeof(double));
    at += n;
  }
  void pointer(const void* p) { add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
  // Whether the words are those of the last call; they are the new ones.
  bool finish() {
    if (at != words.size()) differ();
    return same;
  }
};

std::uint64_t speedsOf(const RoutePoint* p) {
  return p ? std::uint64_t(std::uint32_t(p->accelerationPercent)) | std::uint64_t(std::uint32_t(p->brakingPercent)) << 32
           : ~0ull;
}

void writeStyledInputs(InputWriter& w, int slot, MRV::Itinerary* route, int mode, double step,
                       const FieldSlotIndex& index) {
  w.add(std::uint64_t(slot) | std::uint64_t(mode) << 8 | std::uint64_t(index.count) << 16);
  w.pointer(route);
  w.real(step);
  w.add(routeCurveGeneration[slot]);
  w.add(projectHeader.routeRestColor);
  for (std::int16_t kind : projectHeader.routeLineKind) w.add(std::uint16_t(kind));
  for (int style = 0; style < ROUTE_COUNT; ++style)
    for (int second = 0; second < 2; ++second) {
      const Style* impl = lineStyleOf(style, second);
      w.pointer(impl);
      w.add(impl ? std::uint64_t(std::uint32_t(impl->getId())) << 1 | (placesElements(impl) ? 1u : 0u) : 0u);
    }
  auto linePattern = [&w](const RoutePoint* p) {
    if (!p) return w.add(~0ull);
    w.add(std::uint64_t(std::uint16_t(p->type)) | std::uint64_t(std::uint16_t(p->lineKind)) << 16 |
          std::uint64_t(std::uint16_t(p->dashKind)) << 32 | std::uint64_t(std::uint16_t(p->lineElementDistance)) << 48);
    w.add(std::uint64_t(p->lineColor) | std::uint64_t(p->lineColorB) << 32);
    w.add(p->lineStyle);
  };
  linePattern(index.count > 0 ? routePoints[slot][0] : nullptr);
  if (mode != LINE_STYLED) return;
  w.reals(index.times.data(), index.times.size());
  // The stopovers lie far apart in memory (their second colour apart from
  // the rest): the ones ahead are asked for while these are compared.
  constexpr std::size_t AHEAD = 8;
  const std::vector<StopoverEntry>& stopovers = index.stopovers;
  for (std::size_t j = 0; j < stopovers.size(); ++j) {
    if (j + AHEAD < stopovers.size())
      if (const RoutePoint* ahead = routePoints[slot][stopovers[j + AHEAD].point]) {
        __builtin_prefetch(&ahead->type);
        __builtin_prefetch(&ahead->lineColorB);
      }
    w.add(std::uint64_t(stopovers[j].point));
    linePattern(routePoints[slot][stopovers[j].point]);
  }
}

void writeGrowingInputs(InputWriter& w, int slot, MRV::Itinerary* route, double step, double u,
                        const FieldSlotIndex& index) {
  writeStyledInputs(w, slot, route, LINE_STYLED, step, index);
  w.real(u);
  w.add(std::uint64_t(animRendering) | std::uint64_t(std::uint16_t(projectHeader.editorMode)) << 8 |
        std::uint64_t(std::uint32_t(projectHeader.timeMode)) << 32);
  for (const StopoverEntry& e : index.stopovers) {
    w.add(std::uint64_t(std::uint32_t(e.stopFrames)) | std::uint64_t(e.fadeOutFrames) << 32);
    w.add(std::uint64_t(e.fadeInFrames) | std::uint64_t(std::uint16_t(e.fadeOutEffect)) << 32 |
          std::uint64_t(std::uint16_t(e.fadeInEffect)) << 48);
  }
  w.add(index.everyPointBounds);
  for (const EaseBoundary& b : index.boundaries) {
    w.real(b.time);
    w.real(b.acceleration);
    w.real(b.braking);
  }
  // The first and the last point's speeds give the default segment (with
  // the ease bounded at every point the walk checks the others it passed).
  if (index.count > 0) {
    w.add(speedsOf(routePoints[slot][0]));
    w.add(speedsOf(routePoints[slot][index.count - 1]));
  }
}

// Starts a checkpoint's walk again.
void restart(LineCheckpoint& c, bool resume, MRV::Itinerary* route) {
  c.route = route;
  c.generation = resume ? nextGeneration++ : 0;
  c.lastStep = -1.0;
  c.samples.clear();
  c.reach = 0.0;
  c.speedsUpTo = -1;
  c.speeds.clear();
  c.beyond.clear();
}

// The checkpoint to go on from: with the field's tables the kept one, its
// inputs written over the last call's by write, started again when they
// changed or the walk would have to go back; without tables a fresh one.
template <typename Write>
LineCheckpoint& checkpointFor(LineCheckpoint& kept, LineCheckpoint& scratch, const FieldSlotIndex* index,
                              MRV::Itinerary* route, double lastInner, Write write) {
  if (!index) {
    restart(scratch, false, route);
    return scratch;
  }
  InputWriter w{kept.inputs};
  write(w);
  if (w.finish() && kept.route == route && kept.lastStep <= lastInner) return kept;
  restart(kept, true, route);
  return kept;
}


// Whether the speeds the walk read still hold; with the ease bounded at
// every point the points themselves carry them.
bool speedsHold(const LineCheckpoint& c, int slot) {
  constexpr int AHEAD = 32;
  for (int k = 0; k <= c.speedsUpTo; ++k) {
    if (k + AHEAD <= c.speedsUpTo && routePoints[slot][k + AHEAD])
      __builtin_prefetch(&routePoints[slot][k + AHEAD]->accelerationPercent);
    if (speedsOf(routePoints[slot][k]) != c.speeds[std::size_t(k)]) return false;
  }
  return true;
}

// Takes in the speeds up to the point that ends the ease segment of the
// farthest position the walk reached (and the last point, the default end).
void readSpeeds(LineCheckpoint& c, int slot, const FieldSlotIndex& index) {
  const double q = c.reach == ROUTE_UNITS_END ? ROUTE_UNITS_END - 1 : c.reach;
  const int to = std::min<int>(int(std::upper_bound(index.times.begin(), index.times.end(), q) - index.times.begin()),
                               index.count - 1);
  for (int k = c.speedsUpTo + 1; k <= to; ++k) c.speeds.push_back(speedsOf(routePoints[slot][k]));
  c.speedsUpTo = std::max(c.speedsUpTo, to);
}

// Puts a call's samples on the route: a call from 0 replaces the samples
// (keeping the ones the last emission of the same walk left at the front),
// any other call appends. The line is lifted before its first sample.
void emitSamples(MRV::Itinerary* route, int slot, bool fromStart, const std::vector<RawSample>& inner,
                 std::size_t innerFrom, const std::vector<RawSample>& tail, std::uint64_t generation, bool fadeOff,
                 double to, bool deferHeight) {
  Emission& e = emissions[slot];
  std::size_t keep = 0;
  if (fromStart) {
    const bool same = generation != 0 && !fadeOff && e.route == route && e.generation == generation &&
                      route->samples.size() >= e.count && route->sampleColors.size() == route->samples.size() &&
                      route->sampleStyles.size() == route->samples.size() &&
                      route->sampleStyleIds.size() == route->samples.size() && e.count <= inner.size() &&
                      (e.count == 0 || (route->samples[e.count - 1].latitude == inner[e.count - 1].latitude &&
                                        route->samples[e.count - 1].longitude == inner[e.count - 1].longitude));
    keep = same ? e.count : 0;
    if (keep == 0) {
      route->clearSamples();
    } else {
      route->samples.resize(keep);
      route->sampleColors.resize(keep);
      route->sampleStyles.resize(keep);
      route->sampleStyleIds.resize(keep);
      route->geometryDirty = true;
    }
  }
  const double range = cameraRange();
  const double height = lineHeight(slot, range);
  auto put = [route](const RawSample& r, float alpha) {
    route->addStyledSample(r.latitude, r.longitude, byte(r.colour, 16), byte(r.colour, 8), byte(r.colour, 0), alpha,
                           r.style);
  };
  // Fading off behind the vehicle: only the last F units, their alpha
  // falling with the distance from the end.
  const int fade = projectHeader.routeFadeoffLength * 20000 / 200;
  auto fadedAlpha = [fade, to](const RawSample& r) {
    const double a = double((r.colour >> 24) & 0xFFu);
    const double behind = to - r.position;
    if (fade <= 0) return float(a * a / 65535.0);
    return float(a * std::trunc(a * (fade - behind) / fade) / 65535.0);
  };
  auto shown = [fade, to](const RawSample& r) { return to - r.position <= std::max(fade, 0); };
  bool lifted = false;
  auto lift = [&] {
    lifted = true;
    if (!deferHeight) {
      route->setAltitude(height);
      return;
    }
    heightPending[slot] = true;
    pendingHeight[slot] = height;
  };
  const std::size_t before = route->samples.size();
  auto emit = [&](const RawSample& r) {
    if (fadeOff && !shown(r)) return;
    if (!lifted) lift();
    put(r, fadeOff ? fadedAlpha(r) : byte(r.colour, 24));
  };
  if (keep > 0) {
    lift();
    if (route->samples.front().altitude != height)
      for (std::size_t i = 0; i < keep; ++i) route->samples[i].altitude = height;
  }
  std::size_t start = std::max(keep, innerFrom);
  if (fadeOff) {
    // The samples within reach of the end lead the list.
    start = inner.size();
    while (start > innerFrom && shown(inner[start - 1])) --start;
  }
  for (std::size_t i = start; i < inner.size(); ++i) emit(inner[i]);
  for (const RawSample& r : tail) emit(r);
  if (deferHeight)
    for (std::size_t i = before; i < route->samples.size(); ++i) route->samples[i].altitude = height;
  if (fromStart) e = Emission{route, fadeOff ? 0 : generation, fadeOff ? 0 : inner.size()};
}

// The exact course position at p (routePosition of the slot left there).
void exactCourse(const LineBuild& how, int slot, double p, double* latitude, double* longitude) {
  routePosition[slot] = p;
  double lon = *longitude, lat = *latitude;
  coursePosition(*how.queries, &lon, &lat);
  *longitude = lon;
  *latitude = lat;
}

// The state a walk starts from: a new line at 0, or the builder's own
// where a stretch goes on from it.
void beginWalk(LineCheckpoint& c, const LineState& module, int slot, int mode, bool fromStart, double from) {
  if (c.lastStep >= 0.0) return;
  if (fromStart) {
    startLine(c.state, slot, mode);
  } else {
    c.state = module;
    c.state.styleSet = false;
  }
  c.state.next = from;
  c.state.havePrevious = false;
  c.state.previousSample = -1;
  c.state.firstStep = fromStart;
}

void remember(LineState& s, double latitude, double longitude) {
  s.havePrevious = true;
  s.previousLatitude = latitude;
  s.previousLongitude = longitude;
}

// The step at the end, with the exact course position there; the metres
// are those from the position before it.
void walkExactEnd(const LineBuild& how, Walker& ending, int slot, double end, double due) {
  LineState& s = ending.s;
  double lat = s.previousLatitude, lon = s.previousLongitude;
  exactCourse(how, slot, end, &lat, &lon);
  const double d = s.havePrevious ? courseStepMetres(s.previousLongitude, s.previousLatitude, lon, lat) : 0.0;
  ending.walk(end, due, lat, lon, [d](double& metres) { metres += d; }, STEP_END);
  remember(s, lat, lon);
}

struct CurveAt {
  int slot;
  // The conversion to int truncates, as std::trunc would.
  int index(double p) const { return std::clamp(int(p), 0, CURVE_SAMPLE_COUNT - 1); }
  double latitude(double p) const { return routeCurveSamples.latitude[slot][index(p)]; }
  double longitude(double p) const { return routeCurveSamples.longitude[slot][index(p)]; }
  double distance(double p) const { return routeCurveSamples.distance[slot][index(p)]; }
};

void buildStyled(const LineBuild& how, MRV::Itinerary* route, int mode, double from, double to, int lineMode) {
  if (!route || projectHeader.routeLineFlags == 0) return;
  const int slot = currentSlot();
  if (slot < 0 || slot >= ROUTE_COUNT) return;
  const int n = slotPointCount(slot);
  const bool fromStart = from == 0.0;
  LineState& module = styledState;
  if (fromStart && n == 0) {
    route->clearSamples();
    emissions[slot] = Emission{};
    return;
  }
  if (!fromStart && mode == LINE_REST) {
    module.colourA = module.colourB = projectHeader.routeRestColor;
  }
  if (to == 0.0) {
    if (fromStart) {
      startLine(module, slot, mode);
      route->clearSamples();
      route->currentStyle = module.current;
      emissions[slot] = Emission{};
    }
    return;
  }
  const double step = frameStepUnits();
  const CurveAt curve{slot};
  static LineCheckpoint scratch;
  // Steps at from, from + 1, ... below to, then the end at to.
  const double lastInner = std::ceil(to - from) - 1.0;
  const FieldSlotIndex* index = how.resume && fromStart ? fieldIndexOf(slot) : nullptr;
  LineCheckpoint& c = checkpointFor(styledCheckpoints[slot][mode], scratch, index, route, lastInner,
                                    [&](InputWriter& w) { writeStyledInputs(w, slot, route, mode, step, *index); });
  beginWalk(c, module, slot, mode, fromStart, from);
  const std::size_t innerFrom = fromStart ? 0 : c.samples.size();
  Walker walker{slot, mode, n, routeSlots[slot].tracks[0].keys, step, c.state, c.samples};
  for (double j = c.lastStep + 1.0; j <= lastInner; j += 1.0) {
    const double p = from + j;
    const double lat = curve.latitude(p), lon = curve.longitude(p), d = curve.distance(p);
    walker.walk(p, p, lat, lon, [d](double& metres) { metres += d; }, STEP_INNER);
    remember(c.state, lat, lon);
    c.lastStep = j;
  }
  // The end, walked on a copy so that the next field can go on from here.
  module = c.state;
  static std::vector<RawSample> tail;
  tail.clear();
  Walker ending{slot, mode, n, walker.keys, step, module, tail};
  walkExactEnd(how, ending, slot, to, to);
  if (module.element && to < ROUTE_UNITS_END) {
    // An element line ends at its next element with a transparent mark.
    for (double p = std::floor(to) + 1.0; p <= ROUTE_UNITS_END; p += 1.0) {
      const double dp = curve.distance(p);
      if (ending.walk(p, p, curve.latitude(p), curve.longitude(p), [dp](double& metres) { metres += dp; },
                      STEP_BEYOND))
        break;
    }
  }
  emitSamples(route, slot, fromStart, c.samples, innerFrom, tail, c.generation, lineMode == LINE_FADE_OFF, to,
              how.resume);
  if (module.styleSet) route->currentStyle = module.current;
}

void buildGrowing(const LineBuild& how, MRV::Itinerary* route, double from, double rawTime) {
  if (!route || projectHeader.routeLineFlags == 0) return;
  const int slot = currentSlot();
  if (slot < 0 || slot >= ROUTE_COUNT) return;
  const int n = slotPointCount(slot);
  if (n == 0) return;
  const double start = std::trunc(from);
  const bool fromStart = start == 0.0;
  const double step = frameStepUnits();
  const double u = unitsPerFieldOf(slot);
  const CurveAt curve{slot};
  const FieldSlotIndex* walkIndex = fieldIndexOf(slot);
  const FieldSlotIndex* walkTables = how.resume ? walkIndex : nullptr;
  // Where the vehicle stands at raw time w: the walk, eased.
  bool atStopover = false;  // the last walk found a stopover's phases
  auto positionAt = [&](double w) {
    const WalkPhase phase = walkPoints(slot, w, u, walkTables);
    atStopover = phase.kind != PHASE_TRAVEL && phase.kind != PHASE_PAST_END;
    routePosition[slot] = positionOfWalk(phase);
    how.queries->easeRoutePosition();
    return routePosition[slot];
  };
  // How many raw units after w (at most `most`) find the vehicle where w
  // found it, standing at a stopover: their steps need no walk.
  auto heldAfter = [&](double w, double most) {
    return unitsHeldAtStopover(slot, w, u, walkTables, int(std::min(most, double(MOST_HELD))));
  };
  static LineCheckpoint scratch;
  const double lastInner = std::ceil(rawTime - start) - 1.0;
  const FieldSlotIndex* index = how.resume && fromStart ? walkIndex : nullptr;
  LineCheckpoint& c = checkpointFor(growingCheckpoints[slot], scratch, index, route, lastInner,
                                    [&](InputWriter& w) { writeGrowingInputs(w, slot, route, step, u, *index); });
  const bool everyPoint = index && index->everyPointBounds;
  if (everyPoint && c.lastStep >= 0.0 && !speedsHold(c, slot))
    restart(c, true, route);
  LineState& module = growingState;
  beginWalk(c, module, slot, LINE_STYLED, fromStart, from);
  const std::size_t innerFrom = fromStart ? 0 : c.samples.size();
  // The metres of the curve samples the vehicle passed since the last step.
  auto passed = [&curve](LineState& s, double p) {
    const int to = curve.index(p);
    return [&s, to, slot = curve.slot](double& metres) {
      for (int j = s.previousSample < 0 ? to : s.previousSample + 1; j <= to; ++j)
        metres += routeCurveSamples.distance[slot][j];
      s.previousSample = std::max(s.previousSample, to);
    };
  };
  // A step at raw time w with the vehicle at p.
  auto stepAt = [&](Walker& walker, double w, double p, StepKind kind) {
    const double lat = curve.latitude(p), lon = curve.longitude(p);
    const bool placed = walker.walk(p, w, lat, lon, passed(walker.s, p), kind);
    remember(walker.s, lat, lon);
    return placed;
  };
  auto walkAt = [&](Walker& walker, double w, StepKind kind) {
    const double p = positionAt(w);
    return std::make_pair(stepAt(walker, w, p, kind), p);
  };
  Walker walker{slot, LINE_STYLED, n, routeSlots[slot].tracks[0].keys, step, c.state, c.samples};
  for (double j = c.lastStep + 1.0; j <= lastInner; j += 1.0) {
    const double p = walkAt(walker, start + j, STEP_INNER).second;
    c.reach = std::max(c.reach, p);
    c.lastStep = j;
    for (int held = atStopover ? heldAfter(start + j, lastInner - j) : 0; held > 0; --held) {
      j += 1.0;
      stepAt(walker, start + j, p, STEP_INNER);
      c.lastStep = j;
    }
  }
  module = c.state;
  static std::vector<RawSample> tail;
  tail.clear();
  Walker ending{slot, LINE_STYLED, n, walker.keys, step, module, tail};
  const double end = positionAt(rawTime);
  walkExactEnd(how, ending, slot, end, rawTime);
  module.previousSample = std::max(module.previousSample, curve.index(end));
  if (module.element && end < ROUTE_UNITS_END) {
    // The kept walk keeps the positions it finds here for the next fields
    // (their inputs are the walk's own), the held units of a stopover too.
    const bool keep = index != nullptr;
    auto beyondAt = [&](double w) {
      const double k = w - c.beyondFrom;
      if (keep && k >= 0.0 && k < double(c.beyond.size())) return routePosition[slot] = c.beyond[std::size_t(k)];
      const double p = positionAt(w);
      if (!keep) return p;
      if (k != double(c.beyond.size())) {
        c.beyond.clear();
        c.beyondFrom = w;
      }
      c.beyond.push_back(p);
      if (atStopover) c.beyond.insert(c.beyond.end(), std::size_t(heldAfter(w, MOST_HELD)), p);
      c.reach = std::max(c.reach, p);
      return p;
    };
    for (double w = std::floor(rawTime) + 1.0;; w += 1.0) {
      const double p = beyondAt(w);
      if (stepAt(ending, w, p, STEP_BEYOND) || p >= ROUTE_UNITS_END) break;
    }
  }
  if (everyPoint) readSpeeds(c, slot, *index);
  emitSamples(route, slot, fromStart, c.samples, innerFrom, tail, c.generation, false, end, how.resume);
  if (module.styleSet) route->currentStyle = module.current;
}

// The course preview of the route being edited, from x to its end.
void preview(MRV::Itinerary* route, double from) {
  const int slot = currentSlot();
  if (projectHeader.showRouteCourse == 1 && slot == editedRoute && projectHeader.editorMode != 3)
    appendRoutePreviewSamples(route, from, ROUTE_UNITS_END);
}

}  // namespace

const LineBuild fieldLineBuild = {&fieldSlotQueries, true};
const LineBuild plainLineBuild = {&plainSlotQueries, false};

void dashLengths(int kind, int elementDistance, double* on, double* off) {
  const DashKind& dash = kind >= 0 && kind < DASH_KIND_COUNT ? DASH_KINDS[kind] : DASH_KINDS[0];
  if (dash.solid) {
    *on = SOLID;
    *off = 0.0;
    return;
  }
  *on = dash.onPerElement * elementDistance;
  *off = dash.offPerElement * elementDistance;
}

namespace {
// Outside a field's evaluation a line is drawn with tables of its own,
// and the route object takes its height at once.
template <typename Draw>
void drawWithTables(Draw draw) {
  const bool inField = fieldEvaluationStamp() != 0;
  if (!inField) beginFieldIndexes(false);
  draw();
  if (!inField) {
    settleRouteLineHeights();
    endFieldIndexes();
  }
}
}  // namespace

void buildRouteLine(MRV::Itinerary* route, int mode, double from, double to) {
  drawWithTables([&] { buildStyled(fieldLineBuild, route, mode, from, to, projectHeader.routeLineMode); });
}

void buildGrowingRouteLine(MRV::Itinerary* route, double from, double rawTime) {
  drawWithTables([&] { buildGrowing(fieldLineBuild, route, from, rawTime); });
}

void appendRoutePreviewSamples(MRV::Itinerary* route, double from, double to) {
  if (!route || (animRendering == 1 && exactFrameEvaluation == 1)) return;
  const int slot = currentSlot();
  if (slot < 0 || slot >= ROUTE_COUNT) return;
  MRV::RouteStyleImplementation* style = engineHooks.previewLineStyle ? engineHooks.previewLineStyle() : nullptr;
  route->currentStyle = style;
  const std::size_t before = route->samples.size();
  const double step = previewStep();
  const CurveAt curve{slot};
  const double* distance = routeCurveSamples.distance[slot];
  double next = from, metres = 0.0;
  bool white = false;
  // Every unit adds its metres; only the due ones read the course.
  for (double p = std::trunc(from) + 1.0;; p += 1.0) {
    // Units short of the end where nothing falls due only add their metres.
    while (p < to && p < next - DUE_TOLERANCE && metres < PREVIEW_DASH) {
      metres += distance[curve.index(p)];
      p += 1.0;
    }
    const bool end = p >= to;
    if (end) p = to;
    bool due = end;
    if (p >= next - DUE_TOLERANCE) {
      due = true;
      next += step;
    }
    if (metres >= PREVIEW_DASH) {
      white = !white;
      metres -= PREVIEW_DASH;
      due = true;
    }
    const int i = curve.index(p);
    metres += distance[i];
    if (due) {
      double lat = routeCurveSamples.latitude[slot][i], lon = routeCurveSamples.longitude[slot][i];
      if (end) exactCourse(fieldLineBuild, slot, p, &lat, &lon);
      const float shade = white ? 1.0f : 0.0f;
      route->addSample(lat, lon, shade, shade, shade, 1.0f);
    }
    if (end) break;
  }
  if (heightPending[slot])
    for (std::size_t i = before; i < route->samples.size(); ++i) route->samples[i].altitude = pendingHeight[slot];
}

void settleRouteLineHeights() {
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    if (heightPending[slot] && routeObjects[slot]) setHeightIfChanged(routeObjects[slot], pendingHeight[slot]);
    heightPending[slot] = false;
  }
}

void liftRouteObjects(double height, bool onlyWhenChanged) {
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    heightPending[slot] = false;
    MRV::Itinerary* route = routeObjects[slot];
    if (!route) continue;
    if (onlyWhenChanged) setHeightIfChanged(route, height);
    else route->setAltitude(height);
  }
}

void updateRouteLineRangeWith(const LineBuild& how, MRV::Itinerary* route, double from, double rawTime) {
  const int slot = currentSlot();
  if (!route || slot < 0 || slot >= ROUTE_COUNT) return;
  const double kept = routePosition[slot];
  if (routeCurveValid[slot] == 0) {
    if (how.resume) rebuildRouteCurveSamples();
    else rebuildRouteCurveSamplesPlain();
  }
  how.queries->easeRoutePosition();
  const double e = routePosition[slot];
  const ProjectHeader& h = projectHeader;
  const bool travelled = (h.routeLineFlags & 1) != 0, rest = (h.routeLineFlags & 2) != 0;
  const int lineMode = h.routeLineMode;
  if (travelled && rest) {
    if (lineMode == LINE_GROWING && animRendering == 1) buildGrowing(how, route, from, rawTime);
    else buildStyled(how, route, LINE_STYLED, from, e, lineMode == LINE_GROWING ? LINE_FADE_OFF : lineMode);
    buildStyled(how, route, LINE_REST, e, ROUTE_UNITS_END, LINE_PLAIN);
  } else if (rest) {
    buildStyled(how, route, LINE_REST, 0.0, ROUTE_UNITS_END, lineMode);
  } else if (travelled && lineMode == LINE_GROWING) {
    buildGrowing(how, route, from, rawTime);
    if (!(exactFrameEvaluation == 1 || realtimePlayback == 1)) preview(route, e);
  } else if (travelled) {
    buildStyled(how, route, LINE_STYLED, from, e, lineMode);
    if (realtimePlayback == 0 && exactFrameEvaluation == 0 && h.viewSwitch == 0) preview(route, e);
  } else {
    route->clearSamples();
    emissions[slot] = Emission{};
    if (!(realtimePlayback == 1 || exactFrameEvaluation == 1)) preview(route, 0.0);
  }
  routePosition[slot] = kept;
}

void updateRouteLineRange(MRV::Itinerary* route, double from, double rawTime) {
  drawWithTables([&] { updateRouteLineRangeWith(fieldLineBuild, route, from, rawTime); });
}

void showRouteLineAt(int slot, double from, double position) {
  if (slot < 0 || slot >= ROUTE_COUNT || !routeObjects[slot]) return;
  const std::int32_t keptRoute = projectHeader.currentRoute;
  projectHeader.currentRoute = slot;
  const double keptPosition = routePosition[slot];
  routePosition[slot] = position;
  updateRouteLineRange(routeObjects[slot], from, position);
  routePosition[slot] = keptPosition;
  projectHeader.currentRoute = keptRoute;
}
