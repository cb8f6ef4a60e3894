#pragma once
// Re-timing of the key times from path lengths and travel times, the ease
// near stopovers, and the frame arithmetic between frames, stops and route
// positions. Unless said otherwise these work on the slot in currentRoute.
#include <atomic>
#include <cstdint>

#include "engine/project_records.h"

extern double pointDistances[MAX_POINTS + 1];  // path length to each point, then the total
// Set by the preview, players and recorders around their evaluations.
extern int animRendering;
// 1 while frames are evaluated as the video shows them (a recording, a
// player frame, a real-time frame). A player thread sets it under the UI
// lock while the main thread may read it outside, so it is atomic.
extern std::atomic<int> exactFrameEvaluation;
// The point whose head object the field evaluation is fading out, -1 none.
extern int headObjectFadingOutPoint;
// Set by the re-timing of a slot: every key of all 15 tracks got its time
// from it (one time a point, the same in every track, all 15 key counts
// equal). Keys it leaves as they were may differ from track to track.
extern bool keyTimesUniform[SLOT_COUNT];
// What the re-timing of a slot also leaves, for the field tables: the time
// it gave each key, in a row (while keyTimesUniform holds, the time every
// track has there), and whether the slot's distance positions run in order
// (each one >= the one before; false with a NaN among them).
extern double retimedKeyTimes[SLOT_COUNT][MAX_POINTS];
extern bool distancePositionsInOrder[SLOT_COUNT];

void retimeCurrentRoute();
void recomputeAllTracks();

void easeRoutePosition();
void easeCameraPosition();
void findRouteEaseSegment(double position, double* start, double* end, double* acceleration, double* braking);
void findCameraEaseSegment(double position, double* start, double* end, double* acceleration, double* braking);
// Whether a point bounds an ease segment of a route slot in the present mode.
bool isRouteEaseBoundary(const RoutePoint* point);
// The ease itself on one segment.
double easePosition(double position, double start, double end, double acceleration, double braking);

// The frame sums of a slot in one walk over its points: fade frames of
// its stopovers (the fades whose effect is on), their stop frames, and the
// travel frames of its timed stops.
struct FrameSums {
  int fade, stop, travel;
};
FrameSums frameSumsOf(int slot);
// The same point by point, for a walk that reads the points anyway.
struct FrameSumCounter {
  std::int64_t fade = 0, stop = 0, travel = 0;
  void add(const RoutePoint* point, bool last);
  FrameSums sums() const;
};
int routeFadeFrames();
int routeStopFrames();
int routeTravelFrames();
int cameraTravelFrames();
// The same for a given slot, leaving currentRoute alone (a slot outside
// 0-10 counts as the nearest one).
int routeFadeFramesOf(int slot);
int routeStopFramesOf(int slot);
int routeTravelFramesOf(int slot);
int travelFramesOfStopFrom(int index);
int framesToCurrentPoint();
int framesToCurrentCameraPoint();
int cameraPointAtCurrentFrame();
int cameraPointEndingAt(int frame);
// A key time snapped to whole frames of the project.
std::uint32_t snappedTime(double time);
int cameraPointAtPosition(int position);
double cameraDateTimeAt();
int headObjectPointAt(double position);
void hideOtherHeadObjects(int index);
// Hides the head object of one point (3-D or picture), its particles reset.
void hideHeadObject(RoutePoint& point);
void firstRouteExtent(double* longitudeSpan, double* latitudeSpan);

// A double cut to a whole number and stored in 32 unsigned bits the way the
// original 32-bit arithmetic did it: negative values wrap instead of being
// undefined.
std::uint32_t toUint32(double value);
// Frame counts and dates worked out from stored numbers: a double cut to a
// whole number and a 64-bit sum, each held within the int range (NaN gives 0).
int truncToInt(double value);
int clampToInt(std::int64_t value);

// Path lengths along a slot's measured tracks (longitude and latitude of a
// route, the camera tracks of slot 10) at each point and, behind them, the
// total. The fast walk and the plain one give the same bits; the fast one
// also reuses the last walk of a slot whose measured values did not change.
void measureSlotPath(int slot, double* distances);
void measureSlotPathPlain(int slot, double* distances);
