#pragma once
// The side panel refreshed on the started program: route points, free
// objects and line styles made as the project holds them, and what the
// panel shows read back from mainPanel and the front buffer.
#include <set>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/scene_handles.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/skin.h"
#include "panels/control_groups.h"
#include "panels/panels_test_fixture.h"
#include "panels/side_panel.h"
#include "scene/object.h"
#include "scene/object_factories.h"

namespace panelstest {

class SidePanelTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    panelsHooks.refreshSidePanel = panels::refreshSidePanel;
    panels::placeMainWindowControls();
  }
  void TearDown() override {
    if (sceneItem_) {
      detachSceneObject(sceneItemHandle_);
      delete sceneItem_;
      sceneItem_ = nullptr;
    }
    clearProjectTables();
    projectHeader.objectCount = projectHeader.textCount = 0;
    projectHeader.currentObject = projectHeader.currentText = -1;
    std::fill(std::begin(cameraValues), std::end(cameraValues), 0.0);  // the simple map holds them
    PanelsTest::TearDown();
  }

 public:
  // A point appended to a route: its keys, the route enabled.
  RoutePoint* addPoint(int route, int type = 1) {
    RoutePoint* point = allocRoutePoint();
    const int index = slotPointCount(route);
    routePoints[route][index] = point;
    for (Track& track : routeSlots[route].tracks) {
      track.keyCount = index + 1;
      track.keys[index] = TrackKey{0.0, 0.0, 0, 0};
    }
    point->type = std::int16_t(type);
    point->pointId = 100 + route * 10 + index;
    projectHeader.routeEnabled[route] = 1;
    return point;
  }
  // A route of count stopovers, the one at index current.
  void routeOf(int count, int current, int route = 0) {
    for (int i = 0; i < count; ++i) addPoint(route);
    projectHeader.currentRoute = route;
    projectHeader.currentPoint[route] = current;
  }
  ObjectRecord& addObject(const char16_t* name, int isStatic = 0) {
    const int index = projectHeader.objectCount++;
    ObjectRecord& o = objectRecords[index];
    o = ObjectRecord{};
    std::u16string text(name);
    text.resize(std::min<std::size_t>(text.size(), 31));
    std::copy(text.begin(), text.end(), o.libraryRef.displayName);
    o.isStatic = std::int16_t(isStatic);
    o.size = 100;
    o.boundPointId = -1;
    o.sidePanelSetting = -1;
    projectHeader.currentObject = std::int16_t(index);
    return o;
  }

  // A free text of up to five lines, made the current one.
  TextRecord& addText(std::initializer_list<const char16_t*> lines, int isStatic = 0) {
    const int index = projectHeader.textCount++;
    TextRecord& t = textRecords[index];
    t = TextRecord{};
    int k = 0;
    for (const char16_t* line : lines) {
      std::u16string text(line);
      text.resize(std::min<std::size_t>(text.size(), TEXT_LINE_UNITS - 1));
      std::copy(text.begin(), text.end(), t.lines[k++]);
    }
    t.isStatic = std::int16_t(isStatic);
    t.boundPointId = -1;
    t.sidePanelSetting = -1;
    projectHeader.currentText = std::int16_t(index);
    return t;
  }
  // The handle of a scene object that stands for an item's scene text (one
  // for the whole test, taken out of the table at its end).
  SceneHandle sceneItem() {
    if (!sceneItem_) {
      sceneItem_ = createImage(nullptr, u"");
      sceneItemHandle_ = attachSceneObject(sceneItem_);
    }
    return sceneItemHandle_;
  }

  void refresh() { panels::refreshSidePanel(); }

  // Every control the side panel's pages own: the groups' members, the page
  // tabs, the info-box buttons and the overview map's hot area.
  std::set<int> sidePanelControls() {
    std::set<int> ids;
    for (const ControlGroupRow& row : controlGroups)
      for (const ControlIdRun& run : row.runs)
        for (int id = run.first; id <= run.last; ++id) ids.insert(id);
    for (int id : {419, 420, 421, 423, 424, 425, 426, 427, 428, 442, 443, 750, 432, 433, 434, 435, 751, 752, 753,
                   754, 755, 440, 441, 398, 399, 880})
      ids.insert(id);
    return ids;
  }
  std::set<int> visibleSidePanelControls() {
    std::set<int> shown;
    for (int id : sidePanelControls()) {
      const int index = findControl(mainPanel, id);
      if (index >= 0 && mainPanel->controls[index].visible) shown.insert(id);
    }
    return shown;
  }

  // The pixels of a label against the same label drawn with a text.
  std::vector<std::uint32_t> labelPixels(int id) {
    const GuiControl& c = control(id);
    return pixels(c.x, c.y, c.width, c.height);
  }
  std::vector<std::uint32_t> valueLabelAs(int id, const char16_t* text) {
    const std::vector<std::uint32_t> shown = labelPixels(id);
    drawControlLabel(&textFont, mainPanel, id, text, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
    std::vector<std::uint32_t> expected = labelPixels(id);
    // Leave the label as the refresh drew it.
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const GuiControl& c = control(id);
      setPixelTo(c.x + int(i) % c.width, c.y + int(i) / c.width, shown[i]);
    }
    return expected;
  }
  int value(int id) { return control(id).value; }
  int choice(int id) { return getChoiceValue(mainPanel, id); }

 private:
  MRV::Object* sceneItem_ = nullptr;
  SceneHandle sceneItemHandle_ = 0;
};

// Ids first to last.
inline std::set<int> ids(std::initializer_list<std::pair<int, int>> runs) {
  std::set<int> out;
  for (auto [first, last] : runs)
    for (int id = first; id <= last; ++id) out.insert(id);
  return out;
}
inline std::set<int> operator+(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}
inline std::set<int> operator-(std::set<int> a, const std::set<int>& b) {
  for (int id : b) a.erase(id);
  return a;
}

}  // namespace panelstest
