// The dash kinds of a route line, in metres along the line for the element
// distance N of the stopover that starts them.
#include "engine/route_line.h"

const DashKind DASH_KINDS[DASH_KIND_COUNT] = {
    {0.0, 0.0, true},       // 0 solid
    {500.0, 100.0, false},  // 1
    {200.0, 100.0, false},  // 2
    {200.0, 200.0, false},  // 3
    {100.0, 200.0, false},  // 4
};
static_assert(sizeof(DASH_KINDS) / sizeof(DASH_KINDS[0]) == DASH_KIND_COUNT);
