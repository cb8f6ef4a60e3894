#pragma once
// Polygon order and lighting normals of a freshly read .clw model.
#include "scene/clw_model.h"

// Orders the polygons stably by texture index, largest first, then by r, g
// and b ascending, so that among equal textures a polygon whose components are
// each at least those of another comes after it.
void sortClwPolygons(ClwModel* model);

// n = (C - A) x (B - A), normalised; a degenerate face gets (-1, -1, -1).
void computeClwFaceNormals(ClwModel* model);

// Smooths each corner over the neighbouring faces of its point whose normal is
// within the crease angle of the running sum, taken in list order; at a point
// of more than 129 faces only the 128 before and the 128 after the corner's
// own face count, so the work grows linearly with the faces. 0, or -1 when
// out of memory.
int computeClwVertexNormals(ClwModel* model);
