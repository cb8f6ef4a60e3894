#pragma once
// The state of the mouse gestures in the preview that the main loop and the
// press handlers share: which button drags, what was picked, and the player
// bar's scrub.

namespace MRV {
class Object;
}

extern int leftDragActive;
extern int rightDragActive;
extern int playerBarDragging;
// A press on the current point armed its drag; the next moves drag it.
extern int pointDragArmed;
// Set when a point drag begins; the drag's first move takes it for its undo step.
extern int dragUndoPending;
// The control point the last pick hit, -1 none.
extern int pickedPointIndex;
// The free object or text a press picked, and its kind (4 or 8), or none.
extern MRV::Object* draggedObject;
extern int draggedItemKind;
// The scene object the last pick in the view found (the engine clears it
// when it deletes that object).
extern MRV::Object* pickedObject;

// Every gesture ended.
void clearDragState();
// True once after a point drag began (the engine's undo step for it).
bool takeDragUndoPending();
