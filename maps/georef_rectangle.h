#pragma once
// Where an own map lies on the world: its edges in degrees and the size of
// one of its pixels. The latitude step is negative for a map whose rows run
// from the north (as every usable map's do).
struct GeoRectangle {
  double west = 0, north = 0, east = 0, south = 0;
  double lonPerPixel = 0, latPerPixel = 0;
};

// Whether a rectangle can be tiled: east beyond west, north beyond south,
// and both pixel sizes finite and not 0.
bool isTileableRectangle(const GeoRectangle& rect);
