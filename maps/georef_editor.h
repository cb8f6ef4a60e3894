#pragma once
// The georeferencing editor "Adapt the map": the user places an imported
// image on the world map by hand. A canvas shows the base map at a zoom
// level, darkened by the boundary and city-name masks when asked; the image
// lies in a rectangle with a chosen opacity and, when asked, an alpha edge
// that fades it towards its border; the rectangle is moved and resized with
// the mouse (left button; the right button pans) or typed as four
// coordinates.
#include <cstdint>

#include "maps/georef_rectangle.h"
#include "maps/tile_pyramid.h"

// The options kept from one run to the next (the alpha edge's width 0-100
// and the three switches).
extern int georefAlphaArea;
extern int georefAlphaEdge;
extern int georefBoundaries;
extern int georefCityNames;

// Runs the editor over the main window for the image (32-bit; its alpha is
// rewritten from alphaPlane as the alpha edge says, so the tiles carry the
// edge). keepRect 0 starts from a rectangle of the image's shape, 1 from
// *rect. 0 on Ok with *rect set, 1 on Cancel or when the editor cannot be
// shown.
int showGeorefEditor(GeoRectangle* rect, SourceImage& image, const std::uint8_t* alphaPlane, int mainWidth,
                     int mainHeight, int keepRect);
