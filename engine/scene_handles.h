#pragma once
// The side table behind the handle fields of the stored records: a handle
// names an entry of a live scene object here and the entry's generation, so a
// record never holds an address, and neither a handle read from a file nor
// one kept after its object was released finds an object.
#include "engine/project_records.h"

namespace MRV {
class Object;
}

// Puts an object in the table; 0 for nullptr or when the table is full.
SceneHandle attachSceneObject(MRV::Object* object);
// The object behind a handle; nullptr for 0, a released handle or any handle
// not in the table.
MRV::Object* sceneObjectOf(SceneHandle handle);
// Asks the processor early for the table entry of a handle, for a caller
// that looks up many handles in a row (a hint; nothing changes).
void prefetchSceneEntry(SceneHandle handle);
// Takes the object out of the table (it stays alive) and returns it.
MRV::Object* detachSceneObject(SceneHandle handle);
// Takes the object out of the view, deletes it and sets the handle to 0.
void releaseSceneObject(SceneHandle& handle);
// The same for an object the user may have in hand: the view's selection and
// hover are cleared first and the shell's pick when it is this object, so
// neither is left naming a deleted object.
void removePickableSceneObject(SceneHandle& handle);
// Live entries (a diagnostic for tests).
int liveSceneHandleCount();
