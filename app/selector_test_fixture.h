#pragma once
// The program started on the headless window system with a small project
// for the selector and side-panel command tests: route 0 with three points
// (point 1 the current one, a stopover with its object, head object and
// text), two free objects and two free texts, each with a scene object. The
// side panel, the preview refresh and the dialogs are counted or answered
// here; the stored values are read back by byte offset from the record
// layouts, never through the records' field names.
#include <cstring>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/selector_dispatch.h"
#include "app/selector_services.h"
#include "engine/document_ops.h"
#include "engine/scene_handles.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"
#include "scene/object_factories.h"

namespace selectortest {

inline int sidePanelRefreshes = 0;
inline int previewRenders = 0;
inline int rendersOfStalePreview = 0;  // renders asked while previewUpToDate was 0
inline int lineStyleRebuilds = 0;
inline int lastRebuiltLineStyle = -1;
// Starts as Cancel, so a test that expects changed text must set 0 itself; textInputLines is
// ignored for other answers.
inline int textInputAnswer = 1;
inline std::u16string textInputLines[5];
inline int colourAnswer = 1;
inline int colourRequests = 0;
inline int colourMode = -1;
inline std::vector<std::string> createdTextFonts;
inline std::vector<MRV::Object*> selectedObjects;
inline int navigationGlobeRemovals = 0;
inline int mapLayerRebuilds = 0;

struct KnobCall {
  int id, value;
};
inline std::vector<KnobCall> knobCalls;

// Pointers into the records by their stored layout.
inline std::uint8_t* bytesOf(void* record) { return static_cast<std::uint8_t*>(record); }

// A little-endian value of 1, 2 or 4 bytes; signed unless told.
inline int readAt(const void* record, int offset, int width, bool isSigned = true) {
  // Builds the value byte by byte, so neither the machine's byte order nor the alignment of the
  // offset matters. A 4-byte value is returned as int even when unsigned is asked for, so one
  // above 2147483647 comes back negative.
  const std::uint8_t* p = static_cast<const std::uint8_t*>(record) + offset;
  std::uint32_t v = 0;
  for (int i = 0; i < width; ++i) v |= std::uint32_t(p[i]) << (8 * i);
  if (!isSigned || width == 4) return int(std::int32_t(v));
  // Flipping the sign bit and subtracting it again extends the sign. Bytes FE FF with width 2 give
  // v = 65534; flipped with 32768 that is 32766, and less 32768 it is -2.
  const std::uint32_t sign = 1u << (8 * width - 1);
  return int(std::int32_t(v ^ sign) - std::int32_t(sign));
}
// Stores the low bytes first and drops what does not fit the width: -2 with width 2 becomes FE FF,
// which readAt turns back into -2.
inline void writeAt(void* record, int offset, int width, int value) {
  std::uint8_t* p = static_cast<std::uint8_t*>(record) + offset;
  for (int i = 0; i < width; ++i) p[i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
}
// Copied with memcpy because a stored offset need not be aligned for a double.
inline double readDoubleAt(const void* record, int offset) {
  double d;
  std::memcpy(&d, static_cast<const std::uint8_t*>(record) + offset, sizeof d);
  return d;
}
inline void writeDoubleAt(void* record, int offset, double value) {
  std::memcpy(static_cast<std::uint8_t*>(record) + offset, &value, sizeof value);
}

class SelectorTest : public apptest::ShellTest {
 protected:
  static constexpr int CURRENT_POINT = 1;
  static constexpr int CURRENT_OBJECT = 1;
  static constexpr int CURRENT_TEXT = 1;
  static constexpr int CURRENT_FONT_SLOT = 2;
  static constexpr int SELECTED_LINE = 3;

  // The passes let the started program settle before the counters are cleared. The project comes
  // last, so that its objects are made with the test's hooks in place.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    for (int i = 0; i < 5; ++i) mainLoopPass();
    resetCounters();
    wireCounters();
    buildProject();
  }

  // The document is emptied while the program is still up, and the shell goes down after it. The
  // dialog table is a global that outlives the test, so its defaults are put back; the counters
  // are cleared last, because the teardown itself can still reach the counting hooks.
  void TearDown() override {
    releaseAllSceneObjects();
    freeAllRoutePoints();
    resetPointClipboardAndTracks();  // no key counts left naming freed points
    clearUndoHistory();
    selectorServices = defaultSelectorServices();
    ShellTest::TearDown();
    resetCounters();
  }

  static void resetCounters() {
    sidePanelRefreshes = previewRenders = rendersOfStalePreview = lineStyleRebuilds = 0;
    lastRebuiltLineStyle = -1;
    textInputAnswer = 1;
    for (auto& line : textInputLines) line.clear();
    colourAnswer = 1;
    colourRequests = 0;
    colourMode = -1;
    createdTextFonts.clear();
    selectedObjects.clear();
    knobCalls.clear();
    navigationGlobeRemovals = mapLayerRebuilds = 0;
  }

  // Notes a null font path as an empty string, so each call adds exactly one entry, and then
  // builds a real text object.
  static MRV::Object* recordCreatedText(const char16_t* text, const char* fontPath, int screenFixed) {
    createdTextFonts.push_back(fontPath ? fontPath : "");
    return createTextObject(text, fontPath, screenFixed);
  }

  void wireCounters() {
    panelsHooks.refreshSidePanel = [] { ++sidePanelRefreshes; };
    exportHooks.refreshPreview = [] {
      ++previewRenders;
      // Tested before the flag is set below; the other way round no render would ever count as
      // stale.
      if (!previewUpToDate) ++rendersOfStalePreview;
      previewUpToDate = 1;
    };
    engineHooks.createText = recordCreatedText;
    engineHooks.addSceneObject = addObjectToView;
    engineHooks.deleteSceneObject = deleteSceneObject;
    engineHooks.selectSceneObject = [](MRV::Object* object) { selectedObjects.push_back(object); };
    engineHooks.removeNavigationGlobe = [] { ++navigationGlobeRemovals; };
    engineHooks.buildMapLayers = [] { ++mapLayerRebuilds; };
    selectorServices.showTextInput = [](char16_t* l1, char16_t* l2, char16_t* l3, char16_t* l4, char16_t* l5, int,
                                        int) {
      char16_t* lines[5] = {l1, l2, l3, l4, l5};
      if (textInputAnswer == 0)
        for (int i = 0; i < 5; ++i) {
          std::u16string& line = textInputLines[i];
          // The extra unit copies the terminator. There is no length check here, so a test's lines
          // must fit the caller's buffers.
          std::memcpy(lines[i], line.c_str(), (line.size() + 1) * sizeof(char16_t));
        }
      return textInputAnswer;
    };
    selectorServices.showColorRequester = [](int mode, std::uint8_t* colour, int, int) {
      ++colourRequests;
      colourMode = mode;
      // Four different bytes, so that swapped colour channels show up in the stored value.
      if (colourAnswer == 0) colour[0] = 0x11, colour[1] = 0x22, colour[2] = 0x33, colour[3] = 0x44;
      return colourAnswer;
    };
    selectorServices.rebuildLineStyle = [](int line) {
      ++lineStyleRebuilds;
      lastRebuiltLineStyle = line;
    };
  }

  static SceneHandle newSceneText() { return attachSceneObject(createText(nullptr)); }

  void buildProject() {
    clearUndoHistory();
    projectHeader.frameRate = 25.0;
    projectHeader.currentRoute = 0;
    projectHeader.routeEnabled[0] = 1;
    for (int i = 0; i < 3; ++i) {
      RoutePoint* point = allocRoutePoint();
      ASSERT_NE(point, nullptr);
      setDefaultPoint(*point);
      // Ids 100 to 102 cannot be mistaken for the indices 0 to 2, so code that mixes the two finds
      // no point.
      point->pointId = 100 + i;
      routePoints[0][i] = point;
    }
    for (int t = 0; t < TRACK_COUNT; ++t) {
      Track& track = routeSlots[0].tracks[t];
      track.keyCount = 3;
      for (int i = 0; i < 3; ++i) {
        track.keys[i].time = i * 10000.0;
        // Gives each key its own value, since i stays below 10: track 2 at point 1 holds 21.5, and
        // track 1 at point 2 holds 12.5. A test can tell from the number alone which key was read
        // or moved.
        track.keys[i].value = 10.0 * t + i + 0.5;
      }
    }
    projectHeader.currentPoint[0] = CURRENT_POINT;
    RoutePoint& point = *routePoints[0][CURRENT_POINT];
    point.type = 1;
    point.stopObjectKind = 1;
    point.stopObject = newSceneText();
    point.headObjectKind = 1;
    point.headObject = newSceneText();
    point.stopTextOn = 1;
    point.stopText = newSceneText();

    projectHeader.objectCount = 2;
    projectHeader.textCount = 2;
    for (int i = 0; i < 2; ++i) {
      objectRecords[i] = ObjectRecord{};
      objectRecords[i].sceneObject = newSceneText();
      // No point of this project has the id -1, so the object starts bound to none.
      objectRecords[i].boundPointId = -1;
      objectRecords[i].latitude = 10.0 + i;
      objectRecords[i].longitude = 20.0 + i;
      textRecords[i] = TextRecord{};
      textRecords[i].sceneText = newSceneText();
      textRecords[i].boundPointId = -1;
      textRecords[i].latitude = 30.0 + i;
      textRecords[i].longitude = 40.0 + i;
    }
    // The current entries are at index 1, so a command that wrongly works on entry 0 leaves the
    // checked record unchanged.
    projectHeader.currentObject = CURRENT_OBJECT;
    projectHeader.currentText = CURRENT_TEXT;
    projectHeader.currentFontSlot = CURRENT_FONT_SLOT;
    projectHeader.currentLineStyleRoute = SELECTED_LINE;
    projectHeader.routeLineKind[SELECTED_LINE] = 2;
    projectHeader.lineStyleA[SELECTED_LINE] = 1;
    // Starts as current, so rendersOfStalePreview grows only when something clears the flag before
    // asking for a render.
    previewUpToDate = 1;
  }

  // The kit leaves the chosen entry in the control; then the press comes.
  static void choose(int id, int value) {
    // The loop does not stop at the first match, so every control with this id gets the value.
    // Without a panel or a match the press is still sent.
    for (int i = 0; mainPanel && i < mainPanel->count; ++i)
      if (mainPanel->controls[i].id == id) {
        mainPanel->controls[i].valueTable = nullptr;
        mainPanel->controls[i].selected = value;
      }
    dispatchSelectorPress(id);
  }

  // Returns 0 when the history is empty.
  static int newestUndoKind() {
    const UndoSnapshot* step = newestUndoStep();
    return step ? step->kind : 0;
  }

  // Looks the pointer up on each call, so a test sees the new record if a command or an undo
  // replaces the point.
  static RoutePoint* point() { return routePoints[0][CURRENT_POINT]; }
  static ObjectRecord* object() { return &objectRecords[CURRENT_OBJECT]; }
  static TextRecord* text() { return &textRecords[CURRENT_TEXT]; }
};

}  // namespace selectortest
