// The 3-D selection the side panel's refresh leaves: the current free object
// on the free-objects page, nothing on the other pages.
#include <memory>

#include "engine/scene_handles.h"
#include "globe/map_node.h"
#include "panels/side_panel_test_fixture.h"
#include "scene/object_factories.h"
#include "view/scene_manager.h"

namespace panelstest {
namespace {

class SidePanelSelection : public SidePanelTest {
 protected:
  void SetUp() override {
    SidePanelTest::SetUp();
    manager_ = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    sceneManager = manager_.get();
    first_ = createImage(nullptr, u"");
    second_ = createImage(nullptr, u"");
  }
  void TearDown() override {
    MRV::selectObject(*input(), nullptr);
    MRV::hoverObject(*input(), nullptr);
    for (int i = 0; i < 2; ++i) detachSceneObject(objectRecords[i].sceneObject);
    delete first_;
    delete second_;
    sceneManager = nullptr;
    manager_.reset();
    SidePanelTest::TearDown();
  }
  MRV::ViewInput* input() { return manager_->viewInput; }

  std::unique_ptr<MRV::SceneManager> manager_;
  MRV::Object* first_ = nullptr;
  MRV::Object* second_ = nullptr;
};

TEST_F(SidePanelSelection, TheFreeObjectsPageSelectsTheCurrentObjectAndOtherPagesNone) {
  addObject(u"one").sceneObject = attachSceneObject(first_);
  addObject(u"two").sceneObject = attachSceneObject(second_);
  projectHeader.editorMode = 1;
  objectsSubPage() = 2;
  projectHeader.currentObject = 0;
  MRV::hoverObject(*input(), second_);
  refresh();
  EXPECT_EQ(input()->selectedObject, first_);
  EXPECT_EQ(input()->hoveredObject, nullptr);

  // A current object without a scene object leaves the selection alone.
  const SceneHandle kept = objectRecords[1].sceneObject;
  objectRecords[1].sceneObject = 0;
  projectHeader.currentObject = 1;
  refresh();
  EXPECT_EQ(input()->selectedObject, first_);
  objectRecords[1].sceneObject = kept;

  // No current object, another Objects page, another mode: nothing selected.
  struct Case {
    int mode, page, current;
  } cases[] = {{1, 2, -1}, {1, 2, 7}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {3, 0, 0}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.page << " " << c.current);
    projectHeader.currentObject = 0;
    projectHeader.editorMode = 1;
    objectsSubPage() = 2;
    refresh();
    ASSERT_EQ(input()->selectedObject, first_);
    projectHeader.editorMode = std::int16_t(c.mode);
    objectsSubPage() = std::int16_t(c.page);
    projectHeader.currentObject = std::int16_t(c.current);
    refresh();
    EXPECT_EQ(input()->selectedObject, nullptr);
  }

  // A mode past the pages checks no mode tab and keeps the selection.
  projectHeader.currentObject = 0;
  projectHeader.editorMode = 1;
  objectsSubPage() = 2;
  refresh();
  projectHeader.editorMode = 6;
  refresh();
  EXPECT_EQ(input()->selectedObject, first_);
  for (int id = 410; id <= 415; ++id) EXPECT_FALSE(checked(id)) << id;
  EXPECT_TRUE(visible(440));
}

}  // namespace
}  // namespace panelstest
