#pragma once
// The route styles of the project's ten line styles: a body swept along the
// route, or two models repeated along it. The tables keep one
// implementation per line style and part; the style cache owns them, and a
// line style's old implementations are released before new ones are made.
#include "engine/project_records.h"
#include "scene/route_style.h"

namespace MRV {

constexpr int kLineStyleCount = ROUTE_COUNT;

// The body, or object 1, of each line style; null where none is built.
extern RouteStyleImplementation* routeLineStyles[kLineStyleCount];
// Object 2 of each line style (null for bodies).
extern RouteStyleImplementation* routeSecondObjectStyles[kLineStyleCount];
// The plain course preview line, built once.
extern RouteStyleImplementation* routePreviewStyle;

// Texture and object names by number; null outside the tables (texture 0
// is no texture).
const char* lineTextureName(int number);
const char* lineObjectName(int number);

// The descriptions a line style entry gives: a body with its profile, or
// object 1 or 2 (`part` 1 or 2). False when the entry names no object.
RouteStyle lineBodyStyle(const LineStyleEntry& entry, int lineStyle);
bool lineObjectStyle(const LineStyleEntry& entry, int lineStyle, int part, RouteStyle* style);
RouteStyle previewLineStyle();

// Rebuilds the two table entries of one line style (0 to 9; others are
// ignored).
void buildRouteStyle(const ProjectHeader& project, int lineStyle);
// The preview style on the first call, then every line style.
void buildAllRouteStyles(const ProjectHeader& project);

}  // namespace MRV
