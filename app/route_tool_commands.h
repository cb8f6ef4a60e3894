#pragma once
// The tools page's commands on whole routes: the current route's points in
// reverse order, and a route copied or moved into another slot. Each takes
// the button's id.

void invertRouteCommand(int id);
void copyOrShiftRoute(int id);
