#pragma once
// The undo history of the open project: at most 1000 steps, no redo. Every
// edit calls recordUndoStep(kind) with its item already current, just before
// it changes the document (an edit that adds a point, object or text just
// after adding it); the step keeps exactly the fields its kind names
// (engine/undo_kinds.h). undoLastStep writes the newest step back, rebuilds
// the scene objects the restored fields describe, makes the item current,
// chooses the side-panel page that shows it and drops the step.
//
// recordUndoStep is the one place where an edit marks the project modified
// and the camera-point thumbnails out of date.
#include <cstdint>

#include "engine/project_records.h"

// One step. A step writes only what its kind uses; the rest keeps what an
// earlier step left and is never read for this one. Record fields are kept
// at their own place in the copy area of their record.
struct UndoSnapshot {
  std::int32_t kind;
  std::int32_t pointIndex;     // a point of routeSlot, or the camera point
  std::int32_t routeSlot;      // the point's route; the current route for the camera-point kinds
  std::int16_t objectIndex;
  std::int16_t textIndex;
  std::int32_t keyIndex;       // the key the saved keys belong to (key 0 for the static camera)
  double savedDouble;          // the global size percentages
  std::int32_t savedInt;       // also the sun knobs' date
  std::int16_t savedShort;     // also the font slot of the font kinds
  std::uint8_t savedByte;
  FontSlot savedFontSlot;
  RoutePoint savedPoint;
  ObjectRecord savedObject;
  TextRecord savedText;
  TrackKey savedKeys[TRACK_COUNT];  // the key at the point of each track
};

constexpr int UNDO_HISTORY_STEPS = 1000;

// One static block for the life of the program, used as a ring: recording
// into a full history overwrites the oldest step and never moves the others.
extern UndoSnapshot undoHistory[UNDO_HISTORY_STEPS];
extern int undoCount;  // valid steps, 0-1000

// Empties the history (a project created or opened, a route deleted).
void clearUndoHistory();
// The newest step, or nullptr when there is none.
const UndoSnapshot* newestUndoStep();

void recordUndoStep(int kind);
void undoLastStep();
// Re-inserts the point kept by the step being undone into the current route
// at pointIndex; 0 when it was re-inserted, -1 when it could not be (the
// route is full, no record could be had, or no deleted point is being undone).
int restoreDeletedPoint(int pointIndex);
