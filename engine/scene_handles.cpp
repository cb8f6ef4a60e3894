#include "engine/scene_handles.h"

#include <vector>

#include "engine/engine_hooks.h"

namespace {

// A handle is the table index + 1 in its low bits and the entry's generation
// above them. Every release moves the entry to its next generation, so a
// handle kept after its object went (in an undo step, say) never names the
// object that later takes the same entry.
constexpr int INDEX_BITS = 17;
constexpr SceneHandle INDEX_MASK = (SceneHandle(1) << INDEX_BITS) - 1;
constexpr SceneHandle GENERATION_MASK = ~SceneHandle(0) >> INDEX_BITS;

// Enough for every handle field of the document at once.
constexpr std::size_t HANDLE_TABLE_CAPACITY =
    1 + SLOT_COUNT * MAX_POINTS * 3 + MAX_OBJECTS + MAX_TEXTS;
static_assert(HANDLE_TABLE_CAPACITY <= INDEX_MASK, "every entry needs an index of its own");

struct HandleEntry {
  MRV::Object* object = nullptr;
  SceneHandle generation = 0;
};

std::vector<HandleEntry> handleTable;
std::vector<std::size_t> freeEntries;
int liveHandles = 0;

SceneHandle handleOf(std::size_t entry) {
  return SceneHandle(entry + 1) | (handleTable[entry].generation << INDEX_BITS);
}

// The live entry a handle names, or nullptr.
HandleEntry* entryOf(SceneHandle handle) {
  const SceneHandle index = handle & INDEX_MASK;
  if (index == 0 || index > handleTable.size()) return nullptr;
  HandleEntry& entry = handleTable[index - 1];
  if (!entry.object || entry.generation != handle >> INDEX_BITS) return nullptr;
  return &entry;
}

}  // namespace

SceneHandle attachSceneObject(MRV::Object* object) {
  if (!object) return 0;
  std::size_t entry;
  if (!freeEntries.empty()) {
    entry = freeEntries.back();
    freeEntries.pop_back();
  } else {
    if (handleTable.size() >= HANDLE_TABLE_CAPACITY) return 0;
    handleTable.emplace_back();
    entry = handleTable.size() - 1;
  }
  handleTable[entry].object = object;
  ++liveHandles;
  return handleOf(entry);
}

MRV::Object* sceneObjectOf(SceneHandle handle) {
  const HandleEntry* entry = entryOf(handle);
  return entry ? entry->object : nullptr;
}

void prefetchSceneEntry(SceneHandle handle) {
  const SceneHandle index = handle & INDEX_MASK;
  if (index != 0 && index <= handleTable.size()) __builtin_prefetch(&handleTable[index - 1]);
}

MRV::Object* detachSceneObject(SceneHandle handle) {
  HandleEntry* entry = entryOf(handle);
  if (!entry) return nullptr;
  MRV::Object* object = entry->object;
  entry->object = nullptr;
  entry->generation = (entry->generation + 1) & GENERATION_MASK;
  freeEntries.push_back(std::size_t(entry - handleTable.data()));
  --liveHandles;
  return object;
}

void releaseSceneObject(SceneHandle& handle) {
  MRV::Object* object = detachSceneObject(handle);
  handle = 0;
  if (object && engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(object);
}

void removePickableSceneObject(SceneHandle& handle) {
  if (MRV::Object* object = sceneObjectOf(handle)) {
    if (engineHooks.clearHighlights) engineHooks.clearHighlights();
    if (engineHooks.pickedObject && *engineHooks.pickedObject == object) *engineHooks.pickedObject = nullptr;
  }
  releaseSceneObject(handle);
}

int liveSceneHandleCount() { return liveHandles; }
