#pragma once
// The waypoint optimiser's controls, a row a control in creation order.
#include "gui/dialog_table.h"

enum WaypointOptimiserId {
  WO_OK = 100,
  WO_CANCEL = 101,
  WO_TARGET = 102,
  WO_STOPOVERS = 103,
  WO_HEADING = 1101,
};

constexpr int OPTIMISER_WIDTH = 400, OPTIMISER_HEIGHT = 177;
constexpr int OPTIMISER_CAPACITY = 10;

enum { WAYPOINT_OPTIMISER_ROW_COUNT = 8 };
extern const DialogRow waypointOptimiserRows[WAYPOINT_OPTIMISER_ROW_COUNT];
