#include "app/knob_arrows.h"

// The arrow steps come with the knob arrow commands; until then no arrow is
// handled here.
int runKnobArrow(int) { return 0; }
