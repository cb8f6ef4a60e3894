#include "app/selector_dispatch.h"

// The selector rows come with the selector dispatch; until then no selector
// is handled here.
int dispatchSelectorPress(int) { return 0; }
