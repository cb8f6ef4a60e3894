#pragma once
// The course of each route sampled at every whole route unit, from which its
// line and the course preview are drawn.

// Samples the course of the slot in currentRoute (a route slot) at 0, 1, ...
// 20000 without easing and marks them valid; routePosition is kept.
void rebuildRouteCurveSamples();
// The same by asking the track functions for every sample (slow; tests).
void rebuildRouteCurveSamplesPlain();
// Metres between two course positions: flat earth, the longitude scaled by
// the cosine of the mean latitude.
double courseStepMetres(double fromLongitude, double fromLatitude, double toLongitude, double toLatitude);
// A curve sample of a route (index 0-20000); false when there is none.
bool routeCurveSample(int slot, int index, double* latitude, double* longitude);
