#pragma once
// Making the scene objects of the document's records again after a load or an
// edit: head and stopover objects and texts of the route points, the extra
// object, free objects and free texts.
#include <string>

#include "engine/project_records.h"
#include "platform/utf16.h"

namespace MRV {
class Object;
}

// Counting mode (build not 1, or skip not 0) returns how many objects would be
// made; building mode makes them, advancing the progress window from 20 to 100
// over total objects, and returns 0.
int rebuildAllSceneObjects(int skip, int build, int total);
// Whether the building mode advances the progress window (only while the
// project loader has one open).
void setRebuildProgressShown(bool shown);
// Head objects, stopover objects and texts of one route slot.
void rebuildRouteSceneObjects(int slot);

// One part of a point; each stores the new handle (0 when creation failed).
void createHeadObject(RoutePoint& point);
void createStopObject(RoutePoint& point);
void createPointText(RoutePoint& point);  // clears stopTextOn when it fails
// A library object made from ref for a point, whatever the point's kind field.
void createPointLibraryObject(const PoolObjectRef& ref, SceneHandle& handle);
// The scene object of a free object (library object or picture by its kind)
// or of a free text, screen-fixed when the record is static.
void createFreeObject(ObjectRecord& record);
void createFreeText(TextRecord& record);
// Puts a new object into the view and its handle into handle (0 and the
// object deleted when the handle table is full; 0 for nullptr).
void placeSceneObject(MRV::Object* object, SceneHandle& handle);

// What a text object is made from: the five lines joined by line breaks, and
// the font folder followed by the slot's font file (the folder alone for a
// slot outside 0-9), in UTF-8.
Text16 joinedTextLines(const char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS]);
std::string fontPathOfSlot(int fontSlot);
