#pragma once
// The globe of the program's emblem: a shaded blue disc with two meridians
// and the equator, an orange route arc and its two end points. The skin's
// bottom-bar emblem draws it with radius 15; other pictures scale it.
#include "canvas.h"

void drawGlobeMark(Canvas& c, float cx, float cy, float r);
