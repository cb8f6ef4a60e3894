#pragma once
// The drawn line of a route: dense samples on its route object, walked from
// the route's curve samples, in the colours, dash patterns and styles its
// stopovers start, lifted by the slot and the camera's distance, faded off
// behind the vehicle or grown with it, and the dashed course preview.

namespace MRV {
class Itinerary;
}
struct SlotQueries;

// Line modes of the project (routeLineMode).
enum RouteLineMode { LINE_PLAIN = 0, LINE_FADE_OFF = 1, LINE_GROWING = 2 };
// Builder modes: the points' line styles, or the untravelled rest.
enum RouteLineBuild { LINE_STYLED = 0, LINE_REST = 1 };

// Brings the line of route (the slot in currentRoute) up to its eased
// routePosition; rawTime is the slot's raw time of the field.
void updateRouteLineRange(MRV::Itinerary* route, double from, double rawTime);
void buildRouteLine(MRV::Itinerary* route, int mode, double from, double to);
void buildGrowingRouteLine(MRV::Itinerary* route, double from, double rawTime);
void appendRoutePreviewSamples(MRV::Itinerary* route, double from, double to);

// The line of a slot as the editor shows it with the slot standing at
// position (20000: the whole line): currentRoute and the slot's
// routePosition are set for the call and put back.
void showRouteLineAt(int slot, double from, double position);

// How the line builders look up and whether they may carry on from the
// line they drew before: the evaluation resumes, the tests compare with
// lines walked from the start every time.
struct LineBuild {
  const SlotQueries* queries;
  bool resume;
};
extern const LineBuild fieldLineBuild;
extern const LineBuild plainLineBuild;
void updateRouteLineRangeWith(const LineBuild& how, MRV::Itinerary* route, double from, double rawTime);
// The route objects lifted by the lines drawn with resume (their samples
// were lifted at once), and every route object set to one height.
void settleRouteLineHeights();
void liftRouteObjects(double height, bool onlyWhenChanged);

// Dash kinds: on and off lengths in metres for the element distance N.
struct DashKind {
  double onPerElement, offPerElement;  // x N; a solid kind has none
  bool solid;
};
constexpr int DASH_KIND_COUNT = 5;
extern const DashKind DASH_KINDS[DASH_KIND_COUNT];
// On and off lengths of a dash kind (an unknown kind is solid).
void dashLengths(int kind, int elementDistance, double* on, double* off);
