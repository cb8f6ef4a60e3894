#pragma once
// The overview map at the foot of the side panel: the world image, the
// marks of the free objects, free texts and route points on the globe, and
// the camera's marker.

namespace panels {

// Draws the map; in the simple map mode the world image only.
void drawOverviewMap();
// The marks: each a plus of five blended pixels, the centre opaque.
void drawOverviewMapMarks();

// Where a position lies on the map, from its top-left corner (the world
// image's origin): false for a latitude beyond +-90 or a position that is
// not finite. The longitude is brought into -180 ... 180 by whole turns.
bool overviewMapPoint(double longitude, double latitude, int* x, int* y);

}  // namespace panels
