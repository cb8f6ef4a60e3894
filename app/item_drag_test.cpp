// Dragging a free object or text picked in the preview.
#include <gtest/gtest.h>

#include "app/dispatch_test_fixture.h"
#include "app/item_drag.h"
#include "app/main_layout.h"
#include "app/preview_window.h"
#include "engine/scene_handles.h"
#include "engine/track_eval_view.h"

namespace {

using apptest::DispatchTest;
using apptest::headless;

// An address that stands for the picked scene object; never dereferenced.
MRV::Object* pickedStandIn() {
  static std::uint64_t storage;
  return reinterpret_cast<MRV::Object*>(&storage);
}

double pickedLatitude = 47.25, pickedLongitude = 8.5;

class ItemDragTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    keptTracks_ = trackViewHooks;
    trackViewHooks.pickLatLon = [](int, int, double* latitude, double* longitude) {
      *latitude = pickedLatitude;
      *longitude = pickedLongitude;
      return true;
    };
    routeObjectHooks.dragPickedItem = dragPickedItem;
    projectHeader.objectCount = projectHeader.textCount = 1;
    projectHeader.currentObject = projectHeader.currentText = 0;
  }
  void TearDown() override {
    detachSceneObject(objectRecords[0].sceneObject);
    detachSceneObject(textRecords[0].sceneText);
    objectRecords[0] = ObjectRecord{};
    textRecords[0] = TextRecord{};
    trackViewHooks = keptTracks_;
    clearDragState();
    DispatchTest::TearDown();
  }
  // The left button held on the picked item while the mouse moves to a
  // place in the preview (x, y from its top-left corner).
  void dragTo(int mode, int kind, int x, int y) {
    projectHeader.editorMode = std::int16_t(mode);
    leftDragActive = 1;
    draggedObject = pickedStandIn();
    draggedItemKind = kind;
    headless->postMouse(mainWindow->hwnd, PM_MOUSE_MOVE, mainLayout.previewX + x, mainLayout.previewY + y);
    drain();
  }
  int knob(int id) { return getControlValue(mainPanel, id); }
  TrackViewHooks keptTracks_;
};

// On the globe the item takes the place under the pointer; its knobs count
// arc minutes.
TEST_F(ItemDragTest, AnItemOnTheGlobeTakesThePlaceUnderThePointer) {
  objectRecords[0].sceneObject = attachSceneObject(pickedStandIn());
  dragTo(1, PICKED_FREE_OBJECT, 40, 30);
  EXPECT_DOUBLE_EQ(objectRecords[0].latitude, 47.25);
  EXPECT_DOUBLE_EQ(objectRecords[0].longitude, 8.5);
  EXPECT_EQ(knob(910), 2835);  // 47.25 x 60
  EXPECT_EQ(knob(907), 510);   // 8.5 x 60
  EXPECT_EQ(undoCount, 0) << "the press took the drag's undo step";

  // On the simple map the knobs count arc seconds.
  projectHeader.mapMode = 1;
  for (int id : {907, 910}) {
    setRotaryMin(id, -648000);
    setRotaryMax(id, 648000);
  }
  dragTo(1, PICKED_FREE_OBJECT, 40, 30);
  EXPECT_EQ(knob(910), 170100);  // 47.25 x 3,600
  EXPECT_EQ(knob(907), 30600);   // 8.5 x 3,600
}

// Fixed on the screen it takes the pointer's place in percent of the view,
// counted from the left and from the top.
TEST_F(ItemDragTest, AScreenFixedTextTakesThePointerInPercent) {
  textRecords[0].sceneText = attachSceneObject(pickedStandIn());
  textRecords[0].isStatic = 1;
  const int width = viewportWidth, height = viewportHeight;
  ASSERT_GT(width, 0);
  ASSERT_EQ(height, mainLayout.previewHeight);
  const int x = width / 4, y = height / 2;
  dragTo(2, PICKED_FREE_TEXT, x, y);
  const int fromBottom = mainLayout.previewHeight - 1 - y;
  EXPECT_EQ(textRecords[0].longitude, int(x * 100.0 / width));
  EXPECT_EQ(textRecords[0].latitude, int(100.0 - fromBottom * 100.0 / height));
  EXPECT_EQ(knob(961), int(textRecords[0].longitude));
  EXPECT_EQ(knob(964), int(textRecords[0].latitude));
}

// Only the item the press picked moves, and only on its own page.
TEST_F(ItemDragTest, OnlyThePickedItemOnItsPageMoves) {
  objectRecords[0].sceneObject = attachSceneObject(pickedStandIn());
  objectRecords[0].latitude = 1.0;
  dragTo(2, PICKED_FREE_OBJECT, 40, 30);
  EXPECT_DOUBLE_EQ(objectRecords[0].latitude, 1.0) << "the texts page";
  projectHeader.currentObject = -1;
  dragTo(1, PICKED_FREE_OBJECT, 40, 30);
  EXPECT_DOUBLE_EQ(objectRecords[0].latitude, 1.0) << "no current object";
}

}  // namespace
