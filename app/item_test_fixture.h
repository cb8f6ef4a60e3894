#pragma once
// The program started headless for the tests of the item commands and the
// knob arrows: scene objects made without a view, the dialogs answered by
// the test, a route, free objects and texts put in place by the test, and
// the renders and value labels recorded.
#include <cstring>
#include <string>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/item_dialogs.h"
#include "app/zoom_knob.h"
#include "engine/scene_handles.h"
#include "engine/undo_history.h"
#include "gui/font_files.h"
#include "platform/utf16.h"
#include "scene/image_object.h"
#include "scene/object3d.h"
#include "scene/text_object.h"

namespace itemtest {

inline int renders = 0;
inline int objectsAdded = 0;
inline int loadsFailing = 0;  // library loads that give none
inline std::vector<std::u16string> picturesMade;

inline MRV::Object* makeLibraryObject(const PoolObjectRef&, int) {
  if (loadsFailing) return nullptr;
  return new MRV::Object3D(nullptr, u"", false, false);
}
inline MRV::Object* makePicture(const char16_t* path, int) {
  picturesMade.emplace_back(path ? path : u"");
  if (loadsFailing) return nullptr;
  return new MRV::Image(nullptr, path ? path : u"");
}
inline MRV::Object* makeText(const char16_t*, const char*, int) {
  auto* text = new MRV::Text(nullptr);
  text->createNodes();
  return text;
}
inline void countAdd(MRV::Object*) { ++objectsAdded; }
inline void countRender() {
  ++renders;
  previewUpToDate = 1;
}
inline const char16_t* timecode(int frames) {
  static std::u16string text;
  text = utf8ToUtf16("T" + std::to_string(frames));
  return text.c_str();
}
inline void longitudeText(char16_t* text, std::size_t capacity, double degrees) {
  u16copy(text, capacity, utf8ToUtf16("E" + std::to_string(degrees)).c_str());
}
inline void latitudeText(char16_t* text, std::size_t capacity, double degrees) {
  u16copy(text, capacity, utf8ToUtf16("N" + std::to_string(degrees)).c_str());
}

class ItemTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    renders = objectsAdded = loadsFailing = 0;
    picturesMade.clear();
    engineHooks.loadPoolObject = makeLibraryObject;
    engineHooks.createImage = makePicture;
    engineHooks.createText = makeText;
    engineHooks.addSceneObject = countAdd;
    engineHooks.deleteSceneObject = deleteSceneObject;
    engineHooks.formatTimecode = timecode;
    panelsHooks.formatLongitude = longitudeText;
    panelsHooks.formatLatitude = latitudeText;
    exportHooks.refreshPreview = countRender;
    itemDialogs = defaultItemDialogs();
    clearUndoHistory();
    previewUpToDate = 1;
    projectModified = 0;
    handlesBefore_ = liveSceneHandleCount();
  }
  void TearDown() override {
    itemDialogs = defaultItemDialogs();
    ShellTest::TearDown();  // the program released: every scene object of the document deleted
    EXPECT_EQ(liveSceneHandleCount(), handlesBefore_) << "a scene object left behind";
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    std::memset(objectRecords, 0, sizeof objectRecords);
    std::memset(textRecords, 0, sizeof textRecords);
    clearUndoHistory();
    cameraFlight = CameraFlight{};
    zoomRangeFactor = 1.0;
    setProjectDefaults();
  }

 private:
  int handlesBefore_ = 0;

 public:
  // A point appended to a route slot: its keys at the position, the slot in
  // use.
  RoutePoint* addPoint(int slot, double longitude = 8.0, double latitude = 47.0) {
    RoutePoint* point = allocRoutePoint();
    const int index = slotPointCount(slot);
    routePoints[slot][index] = point;
    for (Track& track : routeSlots[slot].tracks) {
      track.keyCount = index + 1;
      track.keys[index] = TrackKey{0.0, 0.0, 0, 0};
    }
    routeSlots[slot].tracks[0].keys[index].value = longitude;
    routeSlots[slot].tracks[1].keys[index].value = latitude;
    point->pointId = 100 + slot * 10 + index;
    if (slot < ROUTE_COUNT) projectHeader.routeEnabled[slot] = 1;
    return point;
  }
  // count free objects and texts in use, the last one current.
  void addObjects(int count) {
    projectHeader.objectCount = std::int16_t(count);
    projectHeader.currentObject = std::int16_t(count - 1);
  }
  void addTexts(int count) {
    projectHeader.textCount = std::int16_t(count);
    projectHeader.currentText = std::int16_t(count - 1);
  }
  int newestUndoKind() const {
    const UndoSnapshot* step = newestUndoStep();
    return step ? step->kind : 0;
  }
  std::string label() const { return utf16ToUtf8(labelTextBuffer); }
  void clearLabel() { labelTextBuffer[0] = 0; }
  GuiControl& control(int id) {
    const int index = findControl(mainPanel, id);
    EXPECT_GE(index, 0) << id;
    return mainPanel->controls[index < 0 ? 0 : index];
  }
};

}  // namespace itemtest
