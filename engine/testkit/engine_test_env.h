#pragma once
// Shared set-up of the engine's tests: a private data folder, recorded
// messages, fake scene objects and a fresh document for every test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/scene_handles.h"
#include "engine/file_paths.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_store.h"
#include "engine/track_eval.h"
#include "engine/undo_history.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

namespace enginetest {

// Fake scene objects: addresses of this pool, never dereferenced by the engine.
inline std::uint64_t fakeObjectPool[4096];
inline int fakeObjectsMade = 0;
inline std::vector<MRV::Object*> deletedObjects;
inline std::vector<int> shownMessages;
inline std::string chosenPath;  // what the fake file dialog "chooses"
inline int dialogAnswer = 1;

inline MRV::Object* makeFakeObject() {
  return reinterpret_cast<MRV::Object*>(&fakeObjectPool[fakeObjectsMade++ % 4096]);
}
inline MRV::Object* fakePoolObject(const PoolObjectRef&, int) { return makeFakeObject(); }
inline MRV::Object* fakeImage(const char16_t*, int) { return makeFakeObject(); }
inline MRV::Object* fakeText(const char16_t*, const char*, int) { return makeFakeObject(); }
inline void fakeDelete(MRV::Object* object) { deletedObjects.push_back(object); }
inline int recordMessage(int textId, int) {
  shownMessages.push_back(textId);
  return 0;
}
inline int fakeDialog(int, int) {
  if (dialogAnswer) u16copy(sharedDialogPath, sharedDialogPathCapacity, utf8ToUtf16(chosenPath).c_str());
  return dialogAnswer;
}

inline void setDialogPath(const std::string& path) {
  u16copy(sharedDialogPath, sharedDialogPathCapacity, utf8ToUtf16(path).c_str());
}

// Empties the document the way a new project starts.
inline void newDocument() {
  releaseAllSceneObjects();
  freeAllRoutePoints();
  freeAllThumbnails();
  resetPointClipboardAndTracks();
  setProjectDefaults();
  std::memset(objectRecords, 0, sizeof objectRecords);
  std::memset(textRecords, 0, sizeof textRecords);
  std::memset(distancePositions, 0, sizeof distancePositions);
  std::memset(cameraValues, 0, sizeof cameraValues);
  sunTimeOfDay = sunDayOfYear = sunYear = 0;
  setNewCameraPointDefaults(0, 0, 0);
  projectModified = 0;
  clearUndoHistory();
}

// A digest of everything a load may change, to show that a refused file
// left the open document as it was: the records, every key of every track,
// the distance rows, and the camera, scene date, play head and new-camera-
// point values that a load takes from the first camera point.
inline std::uint64_t documentDigest() {
  std::uint64_t h = 1469598103934665603ull;
  // Word by word: the key tables alone hold ten megabytes.
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(&projectHeader, sizeof projectHeader);
  mix(objectRecords, sizeof objectRecords);
  mix(textRecords, sizeof textRecords);
  mix(routeSlots, sizeof routeSlots);
  mix(distancePositions, sizeof distancePositions);
  for (const auto& slot : routePoints)
    for (const RoutePoint* point : slot) {
      mix(&point, sizeof point);
      if (point) mix(point, sizeof *point);
    }
  for (const std::uint8_t* thumbnail : thumbnails) mix(&thumbnail, sizeof thumbnail);
  mix(cameraValues, sizeof cameraValues);
  for (const int* value : {&sunTimeOfDay, &sunDayOfYear, &sunYear, &currentFrame}) mix(value, sizeof *value);
  for (const std::int32_t* value : {&newCameraPointPause, &newCameraPointAcceleration, &newCameraPointBraking})
    mix(value, sizeof *value);
  mix(&projectModified, sizeof projectModified);
  return h;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("mrv-engine-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    engineHooks = EngineHooks{};
    engineHooks.showMessageBox = recordMessage;
    engineHooks.showFileDialog = fakeDialog;
    engineHooks.loadPoolObject = fakePoolObject;
    engineHooks.createImage = fakeImage;
    engineHooks.createText = fakeText;
    engineHooks.deleteSceneObject = fakeDelete;
    shownMessages.clear();
    deletedObjects.clear();
    dialogAnswer = 1;
    newDocument();
  }
  void TearDown() override {
    newDocument();
    std::filesystem::remove_all(folder);
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

}  // namespace enginetest
