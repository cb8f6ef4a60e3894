// Every undo kind against the layouts of the records: recorded on a patterned
// document, its fields changed, undone, and the document compared byte for
// byte; the merge letter of every kind; and a long random session undone to
// its start.
#include "engine/undo_kinds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/testkit/undo_fixture.h"
#include "engine/undo_history.h"

using namespace enginetest;
using namespace undotest;

namespace {

class UndoKindsTest : public UndoTest {};

std::string nameOf(const PartRow& row) { return "kind " + std::to_string(row.kind); }

// A field outside every field-kind row of the group, and a key of the next
// point: changed after recording, they must stay changed.
class OutsideChange {
 public:
  explicit OutsideChange(const PartRow& row) {
    const Run outside = [&row]() -> Run {
      switch (row.group) {
        case FREE_OBJECT: return {8, 16};  // reserved bytes
        case FREE_TEXT: return {476, 4};   // the side-panel setting
        case FONT: return {172, 8};        // the values kept for undo only
        case SUN: case ROUTE_LINE: case OPTICAL: case SIZES: case TOOLS: case NOTHING: return {2444, 8};
        default: return {12, 2};           // a point's old camera-point mark
      }
    }();
    bool named = false;
    for (const Run& run : row.fields) named |= run.offset <= outside.offset && run.offset + run.width > outside.offset;
    if (std::uint8_t* record = recordOfGroup(row.group); record && !named) {
      field_ = record + outside.offset;
      original_.assign(field_, field_ + outside.width);
    }
    if (row.group <= STOP_TEXT || row.group == POINT_CAMERA || row.group == CAMERA_POINT || row.group == CAMERA_DATE) {
      key_ = &routeSlots[slotOfGroup(row.group)].tracks[0].keys[pointOfGroup(row.group) + 1];
      originalKey_ = key_->reserved;
    }
  }
  void apply() {
    for (std::size_t i = 0; i < original_.size(); ++i) field_[i] = std::uint8_t(original_[i] ^ MASK);
    if (key_) key_->reserved = originalKey_ ^ MASK;
  }
  // Whether the change is still there; then takes it back.
  bool keptThenRestored() {
    bool kept = !key_ || key_->reserved == (originalKey_ ^ MASK);
    for (std::size_t i = 0; i < original_.size(); ++i) {
      kept = kept && field_[i] == std::uint8_t(original_[i] ^ MASK);
      field_[i] = original_[i];
    }
    if (key_) key_->reserved = originalKey_;
    return kept;
  }

 private:
  static constexpr std::uint8_t MASK = 0x3C;
  std::uint8_t* field_ = nullptr;
  std::vector<std::uint8_t> original_;
  TrackKey* key_ = nullptr;
  std::int32_t originalKey_ = 0;
};

// Records the kind, changes its fields (twice, recording again, to see the
// merge rule), undoes every step and compares with the document before.
void checkFieldKind(const PartRow& row) {
  const DocumentCopy before = copyDocument();
  recordUndoStep(row.kind);
  changeNamedFields(row, 0xA5);
  OutsideChange outside(row);
  outside.apply();
  recordUndoStep(row.kind);
  changeNamedFields(row, 0x5A);
  const int expectedSteps = row.group == NOTHING ? 0 : row.merge != ' ' ? 1 : 2;
  EXPECT_EQ(undoCount, expectedSteps) << "merge letter " << row.merge;
  while (undoCount > 0) undoLastStep();
  EXPECT_TRUE(outside.keptThenRestored());
  DocumentCopy expected = before;
  applyExpectedPage(expected.header, row);
  if (row.kind > 10) expected.header.thumbnailsStale = 1;
  expectSameDocument(expected, copyDocument(), nameOf(row));
}

// The structural edits: the real point editing, and free records moved the
// way the editor moves them.
void checkStructuralKind(const PartRow& row) {
  ProjectHeader& h = projectHeader;
  switch (row.edit) {
    case ADD_POINT: h.currentPoint[CURRENT_ROUTE] = 1; break;  // the point before the new one
    case ADD_OBJECT: h.currentObject = OBJECTS - 1; break;
    case ADD_TEXT: h.currentText = TEXTS - 1; break;
    default: break;
  }
  const DocumentCopy before = copyDocument();
  const int at = row.edit == ADD_POINT ? 2 : row.edit == ADD_OBJECT ? OBJECTS : TEXTS;  // after the current item
  editStructure(row, at, unsigned(row.kind));
  ASSERT_EQ(undoCount, 1);
  undoLastStep();
  DocumentCopy expected = before;
  applyExpectedPage(expected.header, row);
  expected.header.thumbnailsStale = 1;
  expected.header.nextPointId = h.nextPointId;  // point ids are never handed out twice
  expectSameDocument(expected, copyDocument(), nameOf(row));
}

void checkGroups(std::initializer_list<Group> groups) {
  int checked = 0;
  for (const PartRow& row : partRows()) {
    if (std::find(groups.begin(), groups.end(), row.group) == groups.end()) continue;
    SCOPED_TRACE(nameOf(row));
    fillDocument(unsigned(row.kind));
    clearUndoHistory();
    projectModified = 0;
    if (row.edit == FIELDS)
      checkFieldKind(row);
    else
      checkStructuralKind(row);
    EXPECT_EQ(projectModified, 1);
    EXPECT_EQ(undoCount, 0);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(UndoKindsTest, ExactlyTheListedKindsHaveARow) {
  for (int kind = -1; kind <= 300; ++kind)
    EXPECT_EQ(undoKindRow(kind) != nullptr, partRow(kind) != nullptr) << "kind " << kind;
}

TEST_F(UndoKindsTest, RoutePointKindsGiveBackTheirFields) { checkGroups({ROUTE_POINT}); }
TEST_F(UndoKindsTest, StopoverObjectKindsGiveBackTheirFields) { checkGroups({STOP_OBJECT}); }
TEST_F(UndoKindsTest, HeadObjectKindsGiveBackTheirFieldsAndKeys) { checkGroups({HEAD_OBJECT}); }
TEST_F(UndoKindsTest, StopoverTextKindsGiveBackTheirFields) { checkGroups({STOP_TEXT}); }
TEST_F(UndoKindsTest, FreeObjectKindsGiveBackTheirFields) { checkGroups({FREE_OBJECT}); }
TEST_F(UndoKindsTest, FreeTextKindsGiveBackTheirFields) { checkGroups({FREE_TEXT}); }
TEST_F(UndoKindsTest, CameraKindsGiveBackTheirKeysAndDates) {
  checkGroups({POINT_CAMERA, CAMERA_POINT, CAMERA_DATE, SUN});
}
TEST_F(UndoKindsTest, ProjectSettingKindsGiveBackTheirValues) {
  checkGroups({ROUTE_LINE, OPTICAL, SIZES, FONT, TOOLS, NOTHING});
}

// With the static camera the camera values live in key 0 of the route: the
// step keeps and restores that key, also when the mode changed meanwhile.
TEST_F(UndoKindsTest, StaticCameraValuesComeBackToKeyZero) {
  for (int kind : {3, 4}) {
    SCOPED_TRACE(kind);
    fillDocument(unsigned(kind));
    clearUndoHistory();
    projectHeader.cameraMode = 2;
    const DocumentCopy before = copyDocument();
    recordUndoStep(kind);
    for (int t = 2; t <= 7; ++t) {
      routeSlots[CURRENT_ROUTE].tracks[t].keys[0].value += 1.0;
      routeSlots[CURRENT_ROUTE].tracks[t].keys[CURRENT_POINT].value += 1.0;
    }
    projectHeader.cameraMode = 1;
    undoLastStep();
    const PartRow& row = *partRow(kind);
    for (int t = 2; t <= 7; ++t) {
      const bool kept = row.keys.value & (1u << t);
      const Track& track = routeSlots[CURRENT_ROUTE].tracks[t];
      EXPECT_EQ(track.keys[0].value, before.keys[CURRENT_ROUTE][t][0].value + (kept ? 0.0 : 1.0)) << t;
      EXPECT_EQ(track.keys[CURRENT_POINT].value, before.keys[CURRENT_ROUTE][t][CURRENT_POINT].value + 1.0) << t;
    }
  }
}

// Several hundred edits of every kind on random items, each followed by the
// re-timing the editor does, then undone one by one (re-timed as the undo
// command does): the document is the one it started as, apart from the edit
// state (current items, page) and the point-id counter.
TEST_F(UndoKindsTest, RandomSessionUndoneToTheEndGivesBackTheStart) {
  fillDocument(9);
  clearUndoHistory();
  const DocumentCopy start = copyDocument();
  std::mt19937 random(20240611u);
  const std::vector<PartRow>& rows = partRows();
  auto pick = [&random](int count) { return int(std::uniform_int_distribution<int>(0, count - 1)(random)); };
  ProjectHeader& h = projectHeader;
  int recorded = 0;
  for (int edit = 0; edit < 700; ++edit) {
    const PartRow& row = rows[std::size_t(pick(int(rows.size())))];
    h.currentRoute = pick(3);
    h.currentPoint[h.currentRoute] = pick(slotPointCount(h.currentRoute));
    h.currentPoint[CAMERA_SLOT] = pick(slotPointCount(CAMERA_SLOT));
    h.currentFontSlot = std::int16_t(pick(FONT_SLOT_COUNT));
    if (h.objectCount > 0) h.currentObject = std::int16_t(pick(h.objectCount));
    if (h.textCount > 0) h.currentText = std::int16_t(pick(h.textCount));
    if ((row.group == FREE_OBJECT && h.objectCount == 0) || (row.group == FREE_TEXT && h.textCount == 0)) continue;
    const int before = undoCount;
    if (row.edit == FIELDS) {
      recordUndoStep(row.kind);
      changeNamedFields(row, std::uint8_t(1 + pick(255)));
    } else if (row.edit == DELETE_POINT && slotPointCount(h.currentRoute) < 2) {
      continue;
    } else {
      const int places = row.edit == ADD_POINT    ? slotPointCount(h.currentRoute) + 1
                         : row.edit == ADD_OBJECT ? h.objectCount + 1
                                                  : h.textCount + 1;
      editStructure(row, pick(places), unsigned(900 + edit));
    }
    recomputeAllTracks();
    recorded += undoCount - before;
  }
  EXPECT_GT(recorded, 400);
  while (undoCount > 0) {
    undoLastStep();
    recomputeAllTracks();
  }
  DocumentCopy expected = start;
  const ProjectHeader& now = projectHeader;
  ProjectHeader& e = expected.header;
  std::memcpy(e.currentPoint, now.currentPoint, sizeof e.currentPoint);
  e.currentRoute = now.currentRoute;
  e.currentObject = now.currentObject;
  e.currentText = now.currentText;
  e.currentFontSlot = now.currentFontSlot;
  e.editorMode = now.editorMode;
  e.routePanelPage = now.routePanelPage;
  e.objectsTarget = now.objectsTarget;
  e.settingsSubPage = now.settingsSubPage;
  std::memcpy(e.itemSubPages, now.itemSubPages, sizeof e.itemSubPages);
  e.cameraPageTab = now.cameraPageTab;
  e.textsTarget = now.textsTarget;
  e.thumbnailsStale = now.thumbnailsStale;
  e.nextPointId = now.nextPointId;
  expectSameDocument(expected, copyDocument(), "after the session");
}

}  // namespace
