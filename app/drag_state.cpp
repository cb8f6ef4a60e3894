/*
 * Holds the gesture state as plain globals; clearDragState repeats their starting values, so a new
 * one belongs in both places.
 */
#include "app/drag_state.h"

int leftDragActive = 0;
int rightDragActive = 0;
int playerBarDragging = 0;
int pointDragArmed = 0;
int dragUndoPending = 0;
int pickedPointIndex = -1;
MRV::Object* draggedObject = nullptr;
int draggedItemKind = 0;
MRV::Object* pickedObject = nullptr;

void clearDragState() {
  leftDragActive = rightDragActive = playerBarDragging = pointDragArmed = dragUndoPending = 0;
  pickedPointIndex = -1;
  // Only the pointers are dropped; the objects are not deleted.
  draggedObject = nullptr;
  draggedItemKind = 0;
  pickedObject = nullptr;
}

bool takeDragUndoPending() {
  const bool pending = dragUndoPending != 0;
  dragUndoPending = 0;
  return pending;
}
