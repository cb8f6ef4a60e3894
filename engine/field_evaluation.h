#pragma once
// One field of the animation: the simulation clock, the screen overlays, and
// for every slot in use where it stands, its line, its head object and its
// items; last the camera slot moves the camera. The preview evaluates field
// 2 x currentFrame, the recorders every field they write.

// lookupCameraPoint 1 (the preview) makes the camera jump to the camera point
// that ends exactly at frame field / 2.
void evaluateAllItineraries(int field, int lookupCameraPoint);
// The slot in currentRoute at field f; cameraPoint goes to gotoCameraPoint
// for the camera slot (-1: from the camera track).
void evaluateItinerary(int field, int cameraPoint);

// A run of fields over a document that stays as it is from the first field
// to the last, as a recording makes them: the run's first field re-times the
// tracks and makes the look-up tables of the points, and the later fields
// keep both while the evaluation's settings (animRendering,
// exactFrameEvaluation, the editor and time modes) stay as they were. The
// points, tracks, records and scene objects must not change while a run is
// open; the results are those of evaluating every field on its own.
void beginSteadyFields();
void endSteadyFields();

// The slot's field count: beyond it the slot stays at its last field.
int slotFieldCount(int slot);

struct SlotQueries;
struct LineBuild;
// How an evaluation finds its answers: with the field's look-up tables
// (every search halving, the lines carried on from the last field, each free
// item placed once), or by walking the points for every answer as the
// steps are written (the plain evaluation, which the tests compare with).
struct EvaluationPath {
  bool fieldTables;
  const SlotQueries* queries;
  const LineBuild* lines;
  void (*freeItems)();
};
extern const EvaluationPath fieldEvaluationPath;
void evaluateAllItinerariesWith(const EvaluationPath& path, int field, int lookupCameraPoint);
void evaluateItineraryWith(const EvaluationPath& path, int field, int cameraPoint);
