#pragma once
// The head object of a route: the vehicle that travels it, chosen by the
// point it has passed, faded by the stopovers, offset, turned, lifted,
// scaled and moved by its effects at the slot's route position.

struct SlotQueries;

// Places the head object of the slot in currentRoute (routePosition is
// kept). The first form asks the field's tables.
void placeHeadObject();
void placeHeadObjectWith(const SlotQueries& queries);
