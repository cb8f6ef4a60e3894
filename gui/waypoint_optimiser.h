#pragma once
// The "Waypoints optimise" dialog shown after a GPS track was imported: how
// many waypoints the new route keeps and how many stopover points it gets.

constexpr int OPTIMISER_TARGET_UNITS = 6;    // at most 5 digits and the terminator
constexpr int OPTIMISER_STOPOVER_UNITS = 5;  // at most 4 digits
constexpr int OPTIMISER_MAX_WAYPOINTS = 2500;

// The dialog's two fields; the caller reads them as numbers after Ok.
extern char16_t optimiserTargetText[OPTIMISER_TARGET_UNITS];
extern char16_t optimiserStopoverText[OPTIMISER_STOPOVER_UNITS];

// 0 Ok, 1 Cancel, -1 when the dialog cannot be built. On Ok the waypoint
// count is held to 2500 and to the track's points; the caller then thins the
// track to it and builds the route.
int showWaypointOptimiser(int windowWidth, int windowHeight);

// The limits of leaving the waypoint field: a number above 2500 becomes
// "2500", then one above the track's points becomes that count. True when
// the text changed.
bool limitWaypointTarget(int trackPoints);
// The leading digits of a field as a number (0 for none).
int fieldNumber(const char16_t* text);
