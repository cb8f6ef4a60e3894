#pragma once
// The free-object buttons of the objects page (new, change, delete) and the
// link rows of the objects and texts pages, which tie an item to a route
// point.

// Takes the current record out of the free objects: the later records move
// down, the freed slot is zeroed, the current one stays in the table (the
// one before it when it was the last; -1 when none is left) and becomes the
// view's selection.
void removeFreeObject();

// Makes the route point of a persistent id current, switching the route when
// it lies on another, and flies the camera there. A link to a point that no
// longer exists is cleared through clearLink; id -1 only refreshes.
void showLinkedPoint(int pointId, void (*clearLink)());

// The commands, by button id.
void addFreeObject(int id);      // 901
void deleteFreeObject(int id);   // 902
void changeFreeObject(int id);   // 903
void runItemLinkRow(int id);     // 925-927 (objects), 955-957 (texts)
