#pragma once
// Dragging the free object or text picked in the preview: the item's record
// takes the pointer's place, and its position knobs and labels show it.

// x, y: the pointer in view pixels (y from the bottom); latitude and
// longitude: the place on the globe under it. Only the current free object
// on the objects page, or the current free text on the texts page, while it
// is the item the press picked, moves.
void dragPickedItem(int x, int y, double latitude, double longitude);
