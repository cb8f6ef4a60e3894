#pragma once
// What the selector rows do beyond storing their value, and the selectors
// whose case runs on its own (app/selector_rows.cpp names them row by row).
#include "app/selector_rows.h"

// One second of frames: the project's frame rate rounded to whole frames
// (25 at 25 fps, 30 at 29.97, 13 at 12.5); 0 for a rate that is no number
// of frames.
int framesOfOneSecond();

// ---- further steps after the store
// A new kind of stopover or head object: the object of the old kind leaves
// the scene (a new one is chosen with its "Select object" button).
void dropStopObjectOfOtherKind(const SelectorRow& row, int before, int value);
void dropHeadObjectOfOtherKind(const SelectorRow& row, int before, int value);
// Facing the camera (value 1) zeroes the item's three rotation angles.
void faceStopObjectToCamera(const SelectorRow& row, int before, int value);
void faceStopTextToCamera(const SelectorRow& row, int before, int value);
void faceHeadObjectToCamera(const SelectorRow& row, int before, int value);
void faceObjectToCamera(const SelectorRow& row, int before, int value);
void faceTextToCamera(const SelectorRow& row, int before, int value);
// The fade length in row.second: one second for an effect, 0 for none.
void setFadeLength(const SelectorRow& row, int before, int value);
// The head object's: one second only when an effect replaces none, 0 for
// none, kept when one effect replaces another.
void setHeadFadeLength(const SelectorRow& row, int before, int value);
// The new font slot on the item's scene text.
void applyStopTextFont(const SelectorRow& row, int before, int value);
void applyFreeTextFont(const SelectorRow& row, int before, int value);
void recomputeArrivalTimes(const SelectorRow& row, int before, int value);   // 500
void redrawOtherRouteLines(const SelectorRow& row, int before, int value);   // 363
void recomputeRouteCurves(const SelectorRow& row, int before, int value);    // 374
void markCameraPointsChanged(const SelectorRow& row, int before, int value); // 751, 752
void showSunTimeZone(const SelectorRow& row, int before, int value);         // 659
void showSunPosition(const SelectorRow& row, int before, int value);         // 660
void rebuildWaterSurface(const SelectorRow& row, int before, int value);     // 696
void dropChangedNavigationGlobe(const SelectorRow& row, int before, int value);  // 860, 861

// ---- cases of their own
void chooseRoute(const SelectorRow& row, int value);         // 151
void switchStopoverText(const SelectorRow& row, int value);  // 550
void chooseCameraMode(const SelectorRow& row, int value);    // 750
void chooseFreeObject(const SelectorRow& row, int value);    // 900
void chooseFreeText(const SelectorRow& row, int value);      // 952
