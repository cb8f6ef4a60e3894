#pragma once
// What undo does for a kind beyond making its item current and copying the
// kept fields back: one entry an UndoOperationId. Shared by the history
// (engine/undo_history.cpp) and the operations (engine/undo_operations.cpp).
#include "engine/project_records.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"

enum UndoPreparation {
  UNDO_COPY_BACK,  // copy the kept fields back, then rebuild
  UNDO_DONE,       // the operation restored everything itself: only the page follows
  UNDO_PAGE_ONLY,  // nothing can be restored, the page is still shown
  UNDO_NOTHING,    // the step is dropped with nothing restored
};

struct UndoOperation {
  // Before the copy-back; null: copy back.
  UndoPreparation (*prepare)(UndoSnapshot& step, const UndoKindRow& row);
  // After the copy-back; null: nothing to rebuild.
  void (*rebuild)(UndoSnapshot& step, const UndoKindRow& row);
};

extern const UndoOperation UNDO_OPERATIONS[UNDO_OP_COUNT];

// Copies the step's kept fields and keys back into the item it names.
void copyUndoFieldsBack(UndoSnapshot& step, const UndoKindRow& row);
// The step undoLastStep is working on (null outside it).
const UndoSnapshot* undoStepBeingUndone();
// The point record a point or camera-point step names (null when it has none).
RoutePoint* undoStepPoint(const UndoSnapshot& step, const UndoKindRow& row);
