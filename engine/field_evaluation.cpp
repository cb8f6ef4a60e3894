/*
 * Evaluates one field by looping over the slots with currentRoute set to each in turn.
 * evaluateAllItinerariesWith re-times the tracks, opens the field's look-up tables and sets the
 * clock, then hands each slot in use to evaluateItineraryWith. That turns the field into route
 * units, asks walkPoints for the phase there, and moves the camera or updates the line, head
 * object and items. The steps pass results on through shared globals such as routePosition and
 * fadeValue, so their order matters.
 */
#include "engine/field_evaluation.h"

#include <algorithm>
#include <cstdint>

#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/head_object.h"
#include "engine/item_animation.h"
#include "engine/item_motion.h"
#include "engine/point_editing.h"
#include "engine/route_line.h"
#include "engine/route_timing.h"
#include "engine/route_walk.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "scene/itinerary.h"

namespace {

enum FadeEffect { FADE_ALPHA = 1, FADE_SCALE = 2, FADE_SINK = 3 };

void setSimulationTime(double seconds) {
  if (engineHooks.setSimulationTime) engineHooks.setSimulationTime(seconds);
}

// Seconds and milliseconds of a field (a project without a frame rate stays
// at time 0).
double secondsOfField(int field) {
  // Two fields make a frame: at 25 frames a second, field 60 is 60 / 50 = 1.2 s.
  const double rate = projectHeader.frameRate;
  return rate > 0.0 ? field / (2.0 * rate) : 0.0;
}
double millisOfField(int field) {
  const double rate = projectHeader.frameRate;
  return rate > 0.0 ? field * 1000.0 / (2.0 * rate) : 0.0;
}

// The route lines rise with the camera's distance, up to 100 m.
void liftRouteLines(const EvaluationPath& path) {
  const double range = cameraRange();
  // A range of 25000 gives 40 m; from 62500 on the lift stays at 100 m.
  liftRouteObjects(range < 62500.0 ? range * 100.0 / 62500.0 : 100.0, path.lines->resume);
}

void moveCamera(const EvaluationPath& path, int cameraPoint) {
  // The move comes first because the lift below reads the camera's range.
  gotoCameraPoint(cameraPoint);
  forgetHorizonView();
  liftRouteLines(path);
  if (engineHooks.applySceneSettings) engineHooks.applySceneSettings();
}

bool slotEvaluated(int slot) {
  // Slot 0 and the camera slot count even when not enabled or without a route object.
  if (slot == 0 || slot == CAMERA_SLOT) return true;
  return projectHeader.routeEnabled[slot] == 1 && routeObjects[slot] != nullptr;
}

// A steady run: its first field re-times the tracks and makes the tables of
// the points; the later ones keep both, as long as the settings they were
// made under stand.
struct SteadyRun {
  bool open = false;
  bool primed = false;
  int rendering = 0, exact = 0, editorMode = 0, timeMode = 0;
};
SteadyRun steady;

bool sameSettings(const SteadyRun& run) {
  return run.rendering == animRendering && run.exact == exactFrameEvaluation &&
         run.editorMode == projectHeader.editorMode && run.timeMode == projectHeader.timeMode;
}

bool steadyRunPrimed() { return steady.open && steady.primed && sameSettings(steady); }

void primeSteadyRun() {
  // Called after every field that uses tables, so outside an open run it must do nothing.
  if (!steady.open) return;
  steady.primed = true;
  steady.rendering = animRendering;
  steady.exact = exactFrameEvaluation;
  steady.editorMode = projectHeader.editorMode;
  steady.timeMode = projectHeader.timeMode;
}

}  // namespace

int slotFieldCount(int slot) {
  const ProjectHeader& h = projectHeader;
  const FrameSums sums = fieldFrameSums(slot);
  // Widened before adding, so that large frame counts cannot overflow; the result is clamped to
  // int at the end.
  std::int64_t frames = std::int64_t(sums.fade) + sums.stop;
  // In time mode 0 a route spans the project's frames, while the camera slot keeps its own travel
  // sum. With 300 frames and a 50-frame stop a route has 2 x 350 = 700 fields.
  frames += h.timeMode == 0 && slot != CAMERA_SLOT ? std::int64_t(h.frameCount) : std::int64_t(sums.travel);
  const std::int64_t fields = 2 * frames;
  // Never 0, so the caller's last field, count - 1, is 1 here and not -1.
  if (fields == 0) return 2;
  return int(std::clamp<std::int64_t>(fields, INT32_MIN, INT32_MAX));
}

const EvaluationPath fieldEvaluationPath = {true, &fieldSlotQueries, &fieldLineBuild, animateFreeItemsOnce};

void evaluateItinerary(int field, int cameraPoint) { evaluateItineraryWith(fieldEvaluationPath, field, cameraPoint); }

void evaluateAllItineraries(int field, int lookupCameraPoint) {
  evaluateAllItinerariesWith(fieldEvaluationPath, field, lookupCameraPoint);
}

void evaluateItineraryWith(const EvaluationPath& path, int field, int cameraPoint) {
  const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
  const double u = unitsPerFieldOf(slot);
  unitsPerField = u;
  // routeTimeRaw keeps this unstretched time for the line's end, while routeTravelUnits is
  // replaced below by what the walk returns.
  routeTravelUnits[slot] = routeTimeRaw[slot] = field * u;
  headObjectFadingOutPoint = -1;
  const bool camera = slot == CAMERA_SLOT;
  if (slotPointCount(slot) == 0) {
    path.freeItems();
    return;
  }
  fadeOutKind = fadeInKind = 0;
  const WalkPhase phase = walkPoints(slot, routeTravelUnits[slot], u, fieldIndexOf(slot));
  evaluatedPointIndex = phase.point;
  routeTravelUnits[slot] = phase.travelUnits;
  if (phase.kind == PHASE_PAST_END) {
    // A one-point route stands past its only point; it still moves the free
    // items, as a slot without points does.
    path.freeItems();
    return;
  }
  // Outside travel the slot stands at the key time of its point, so it does not move during a fade
  // or stop.
  routePosition[slot] = phase.kind == PHASE_TRAVEL ? phase.travelUnits : phase.keyTime;
  if (camera) {
    moveCamera(path, cameraPoint);
  } else {
    updateRouteLineRangeWith(*path.lines, routeObjects[slot], 0.0, routeTimeRaw[slot]);
  }
  const RoutePoint* point = routePoints[slot][phase.point];
  // Units since arrival at the point; half way through a fade-out, alpha is 255 - 127.5 = 127.5
  // and the scale factor 0.5.
  const double into = phase.travelUnits - phase.keyTime;
  if (phase.kind == PHASE_FADE_OUT && point) {
    headObjectFadingOutPoint = phase.point;
    const int effect = point->headFadeOutEffect;
    if (effect == FADE_ALPHA) {
      fadeOutKind = FADE_ALPHA;
      fadeValue = 255.0 - into * 255.0 / phase.fadeOut;
    } else if (effect == FADE_SCALE || effect == FADE_SINK) {
      fadeOutKind = effect;
      fadeValue = 1.0 - into / phase.fadeOut;
    }
  } else if (phase.kind == PHASE_STOP && point) {
    // Hidden during the stop when a fade-out effect came before it, or at the first point when a
    // fade-in is still to come.
    headHiddenInStop = point->headFadeOutEffect != 0 || (phase.point == 0 && phase.fadeIn > 0.0) ? 1 : 0;
  } else if (phase.kind == PHASE_FADE_IN && point) {
    // The phases at a point run fade-out, stop, fade-in, so the first two are taken off.
    const double fadedIn = phase.travelUnits - (phase.keyTime + phase.fadeOut + phase.stop);
    const int effect = point->headFadeInEffect;
    if (effect == FADE_ALPHA) {
      fadeInKind = FADE_ALPHA;
      fadeValue = fadedIn * 255.0 / phase.fadeIn;
    } else if (effect == FADE_SCALE || effect == FADE_SINK) {
      fadeInKind = effect;
      fadeValue = fadedIn / phase.fadeIn;
    }
  }
  if (!camera) {
    // The head object is placed after the fade state above is set and before that state is cleared
    // below.
    placeHeadObjectWith(*path.queries);
    animateStopoverItems();
    path.freeItems();
  }
  // Cleared so that the next slot does not inherit them; the early returns above leave before
  // either is set.
  headHiddenInStop = 0;
  headObjectFadingOutPoint = -1;
}

void evaluateAllItinerariesWith(const EvaluationPath& path, int field, int lookupCameraPoint) {
  const bool keep = path.fieldTables && steadyRunPrimed();
  // Must run before the tables are opened, since these copy the re-timed key times.
  if (!keep) recomputeAllTracks();
  if (path.fieldTables) beginFieldIndexes(true, keep);
  editedRoute = projectHeader.currentRoute;
  if (field == 0) {
    for (int twice = 0; twice < 2; ++twice) {
      resetAllParticleSystems();
      setSimulationTime(0.0);
    }
  } else {
    setSimulationTime(secondsOfField(field));
  }
  if (engineHooks.updateScreenOverlays) engineHooks.updateScreenOverlays();
  // Halving drops the odd field: fields 80 and 81 both look up frame 40.
  const int cameraPoint = lookupCameraPoint == 1 ? cameraPointEndingAt(field / 2) : -1;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    projectHeader.currentRoute = slot;
    // Units and time of the slot as the recorders count them (the walk
    // sets its own units).
    const FrameSums sums = fieldFrameSums(slot);
    const double fields = 2.0 * (double(sums.fade) + sums.travel + sums.stop);
    // Stops and fades count here: 100 travel and 20 stop frames give 20000 / 240 = 83.3 units a
    // field. Skipped slots keep this value and their routeMillis too.
    unitsPerField = projectHeader.timeMode == 0 && slot != CAMERA_SLOT ? unitsPerFieldOf(slot)
                    : fields != 0.0                                    ? ROUTE_UNITS_END / fields
                                                                       : double(ROUTE_UNITS_END);
    routeMillis[slot] = millisOfField(field);
    if (!slotEvaluated(slot)) continue;
    const int last = slotFieldCount(slot);
    // With 600 fields, field 650 is evaluated as 599.
    evaluateItineraryWith(path, field < last ? field : last - 1, cameraPoint);
  }
  // The loop used currentRoute as its argument, so the user's selection is put back.
  projectHeader.currentRoute = editedRoute;
  if (path.lines->resume) settleRouteLineHeights();
  if (path.fieldTables) {
    endFieldIndexes();
    // Marked only once the whole field is done, so the next field may keep the tables.
    primeSteadyRun();
  }
}

void beginSteadyFields() {
  // Clearing primed makes the first field re-time the tracks, even if a run was already open.
  steady.open = true;
  steady.primed = false;
}

void endSteadyFields() { steady = SteadyRun{}; }
