// The side panels' stand-in: the panels' table starts empty. The frame and
// the value callbacks are the panels folder's own (installPanelsFrame), wired
// in marevia/wiring.cpp; the pages are still to come.
#include "app/panels_hooks.h"
#include "marevia/standins.h"

void installPanelsStandIn() { panelsHooks = PanelsHooks{}; }
