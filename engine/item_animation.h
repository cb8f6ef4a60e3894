#pragma once
// The items that hang on the document, placed at every evaluation of a
// route: the object and text of each stopover of the slot being evaluated,
// and the free objects and texts (on the globe or fixed on the screen) with
// their fades, turns, offsets, sinks, bounces, pulses and movements.
#include <cstdint>

#include "engine/project_records.h"

// The stopover items of the slot in currentRoute, point by point.
void animateStopoverItems();
// Every free object, then every free text, that the evaluated slot handles.
void animateFreeItems();

// The fade window of one item with a point at key time v while the slot
// stands at h: false when it hides the item; otherwise fadeInKind,
// fadeOutKind and fadeValue describe the running fade.
struct ItemTiming {
  int fadeInFrames, fadeInEffect, stopFrames, fadeOutFrames, fadeOutEffect;
};
bool fadeWindowShows(const ItemTiming& timing, bool hasPoint, double v, double h);

// Within a field the free items that do not follow the slot are placed by
// the first evaluation that reaches them: every later one would place them
// the same way. Outside a field every call places them.
void animateFreeItemsOnce();
