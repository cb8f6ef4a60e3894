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

// The slot's field count: beyond it the slot stays at its last field.
int slotFieldCount(int slot);
