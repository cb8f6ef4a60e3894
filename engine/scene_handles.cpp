#include "engine/scene_handles.h"

#include <vector>

#include "engine/engine_hooks.h"

namespace {

// Enough for every handle field of the document at once.
constexpr std::size_t HANDLE_TABLE_CAPACITY =
    1 + SLOT_COUNT * MAX_POINTS * 3 + MAX_OBJECTS + MAX_TEXTS;

std::vector<MRV::Object*> handleTable;  // index + 1 = handle
std::vector<SceneHandle> freeHandles;
int liveHandles = 0;

}  // namespace

SceneHandle attachSceneObject(MRV::Object* object) {
  if (!object) return 0;
  SceneHandle handle;
  if (!freeHandles.empty()) {
    handle = freeHandles.back();
    freeHandles.pop_back();
  } else {
    if (handleTable.size() >= HANDLE_TABLE_CAPACITY) return 0;
    handleTable.push_back(nullptr);
    handle = SceneHandle(handleTable.size());
  }
  handleTable[handle - 1] = object;
  ++liveHandles;
  return handle;
}

MRV::Object* sceneObjectOf(SceneHandle handle) {
  if (handle == 0 || handle > handleTable.size()) return nullptr;
  return handleTable[handle - 1];
}

MRV::Object* detachSceneObject(SceneHandle handle) {
  MRV::Object* object = sceneObjectOf(handle);
  if (!object) return nullptr;
  handleTable[handle - 1] = nullptr;
  freeHandles.push_back(handle);
  --liveHandles;
  return object;
}

void releaseSceneObject(SceneHandle& handle) {
  MRV::Object* object = detachSceneObject(handle);
  handle = 0;
  if (object && engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(object);
}

int liveSceneHandleCount() { return liveHandles; }
