#pragma once
// The drawn lines of the routes as the editor shows them outside the
// animation.

// Every route but the current one that has a route object shows its whole
// line (from the start to the end of the route, or nothing of it while the
// line fades off), each made current for its call; currentRoute is kept.
void showOtherRoutesInFull();
// The same for one route with a route object.
void showRouteLineInFull(int slot);
// Every route with a route object shows its line as at the start of the
// animation.
void rewindAllRouteLines();
