/*
 * Keeps the state from before each edit in a ring of steps and writes it back on undo. Recording
 * and undoing run off the same table row for an edit's kind: the row's family says which item and
 * record it concerns, its runs say which bytes and track keys to copy. Recording checks that the
 * current item exists, tries to merge with the newest step, names the item in the step and then
 * copies the fields. Undoing checks the named item again, makes it current, runs the row's
 * operation around the copy back and chooses the panel page. Both directions share one walk over
 * the runs, so what is kept and what is restored cannot drift apart.
 */
#include "engine/undo_history.h"

#include <algorithm>
#include <cstring>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/route_timing.h"
#include "engine/undo_kinds.h"
#include "engine/undo_operations.h"

UndoSnapshot undoHistory[UNDO_HISTORY_STEPS];
int undoCount = 0;

namespace {

constexpr int STATIC_CAMERA_MODE = 2;

int oldestStep = 0;  // ring index of the oldest valid step
// Set just while undoLastStep runs a step's operation and null otherwise, so code called from an
// operation can find its step.
const UndoSnapshot* stepBeingUndone = nullptr;

// n counts from the oldest step: undoCount - 1 is the newest and undoCount the next slot to fill.
// With oldestStep 998, step 5 lies at 1003 % 1000 = 3.
UndoSnapshot& stepAt(int n) { return undoHistory[(oldestStep + n) % UNDO_HISTORY_STEPS]; }

const UndoFamilyRow& familyOf(const UndoKindRow& row) { return UNDO_FAMILIES[row.family]; }

// Looks for a camera value run in the whole row, since such a run moves the key index of the
// entire step.
bool hasCameraValueKeys(const UndoKindRow& row) {
  for (const UndoKeyRun& run : row.keys)
    if (run.tracks != 0 && run.part == UNDO_KEY_CAMERA_VALUE) return true;
  return false;
}

// The edits that put an item back: their operation makes the room first and
// then makes the item current.
bool reinsertsItem(const UndoKindRow& row) {
  return row.operation == UNDO_OP_RESTORE_DELETED_POINT || row.operation == UNDO_OP_REINSERT_ITEM;
}

// The index is tested before the record is looked up, and a counted point can still lack a record.
// The slot itself is not checked, so callers test a route with routeInRange first.
bool pointExists(int slot, int index) {
  return index >= 0 && index < slotPointCount(slot) && routePointAt(slot, index) != nullptr;
}

bool routeInRange(int route) { return route >= 0 && route < ROUTE_COUNT; }
// The header's count is clamped, so a negative or oversized one cannot let an index past
// MAX_OBJECTS through the checks below.
int objectsInUse() { return std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS); }
int textsInUse() { return std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS); }

// ---------------------------------------------------------------- recording

bool currentItemExists(const UndoKindRow& row) {
  const ProjectHeader& h = projectHeader;
  switch (familyOf(row).item) {
    case UNDO_ITEM_ROUTE_POINT:
      if (!routeInRange(h.currentRoute) || !pointExists(h.currentRoute, h.currentPoint[h.currentRoute]))
        return false;
      // A route's only point cannot be deleted: that edit keeps nothing.
      return row.operation != UNDO_OP_RESTORE_DELETED_POINT || slotPointCount(h.currentRoute) >= 2;
    case UNDO_ITEM_CAMERA_POINT:
      // The route is checked too although the point is in the camera slot: the step stores the
      // current route, and stepItemExists drops a step whose route is out of range.
      return routeInRange(h.currentRoute) && pointExists(CAMERA_SLOT, h.currentPoint[CAMERA_SLOT]);
    case UNDO_ITEM_OBJECT: return h.currentObject >= 0 && h.currentObject < objectsInUse();
    case UNDO_ITEM_TEXT: return h.currentText >= 0 && h.currentText < textsInUse();
    case UNDO_ITEM_FONT_SLOT: return h.currentFontSlot >= 0 && h.currentFontSlot < FONT_SLOT_COUNT;
    case UNDO_ITEM_SUN_DATE:  // the knobs set the date with or without a camera point
    case UNDO_ITEM_NONE: break;
  }
  return true;
}

// With the static camera the camera values are in key 0 whichever point is current: at point 5 a
// camera value row gives key 0, and in the other modes, or for a row without such keys, key 5.
int currentKeyIndex(const UndoKindRow& row, int pointIndex) {
  return hasCameraValueKeys(row) && projectHeader.cameraMode == STATIC_CAMERA_MODE ? 0 : pointIndex;
}

// Whether the newest step concerns the item the edit is about to change.
bool newestIsSameItem(const UndoSnapshot& s, const UndoKindRow& row) {
  // Reads currentPoint[currentRoute] unchecked, so currentItemExists has to have passed before
  // this runs.
  const ProjectHeader& h = projectHeader;
  switch (familyOf(row).item) {
    case UNDO_ITEM_ROUTE_POINT: {
      const int point = h.currentPoint[h.currentRoute];
      // The key is compared as well, so a switch to the static camera ends a merge: the same point
      // 5 then stands for key 0 instead of key 5.
      return s.routeSlot == h.currentRoute && s.pointIndex == point && s.keyIndex == currentKeyIndex(row, point);
    }
    case UNDO_ITEM_CAMERA_POINT:
    case UNDO_ITEM_SUN_DATE: return s.pointIndex == h.currentPoint[CAMERA_SLOT];
    case UNDO_ITEM_OBJECT: return s.objectIndex == h.currentObject;
    case UNDO_ITEM_TEXT: return s.textIndex == h.currentText;
    case UNDO_ITEM_FONT_SLOT: return s.savedShort == h.currentFontSlot;
    case UNDO_ITEM_NONE: break;
  }
  // Settings without an item merge on the kind alone.
  return true;
}

// A merged edit leaves the newest step untouched, which therefore keeps the value from before the
// first edit: a knob dragged from 5 over 10 and 20 undoes straight to 5. Older steps are not
// searched, so turning knob A, then B, then A again gives three steps.
bool mergesWithNewest(const UndoKindRow& row) {
  if (row.merge == UNDO_MERGE_NEVER || undoCount == 0) return false;
  const UndoSnapshot& newest = stepAt(undoCount - 1);
  return newest.kind == row.kind && newestIsSameItem(newest, row);
}

// Must run before keepFields, which finds the record and the keys through the indexes set here.
void nameCurrentItem(UndoSnapshot& s, const UndoKindRow& row) {
  const ProjectHeader& h = projectHeader;
  switch (familyOf(row).item) {
    case UNDO_ITEM_ROUTE_POINT:
      s.routeSlot = h.currentRoute;
      s.pointIndex = h.currentPoint[h.currentRoute];
      break;
    case UNDO_ITEM_CAMERA_POINT:
    case UNDO_ITEM_SUN_DATE:
      s.routeSlot = h.currentRoute;
      s.pointIndex = h.currentPoint[CAMERA_SLOT];
      break;
    case UNDO_ITEM_OBJECT: s.objectIndex = h.currentObject; break;
    case UNDO_ITEM_TEXT: s.textIndex = h.currentText; break;
    // keepScalar puts two-byte fields in savedShort too, so a font-slot family that stored such a
    // field there would overwrite its slot number.
    case UNDO_ITEM_FONT_SLOT: s.savedShort = h.currentFontSlot; break;
    case UNDO_ITEM_NONE: break;
  }
  // Means something for the point kinds alone; for an object or text pointIndex is still a
  // leftover of an earlier step.
  s.keyIndex = currentKeyIndex(row, s.pointIndex);
}

// ---------------------------------------------------------------- the fields

int slotOf(const UndoSnapshot& s, const UndoFamilyRow& family) {
  // For camera points and the sun date routeSlot is merely the route to make current again; their
  // records and keys are in the camera slot.
  return family.item == UNDO_ITEM_CAMERA_POINT || family.item == UNDO_ITEM_SUN_DATE ? CAMERA_SLOT : s.routeSlot;
}

// Looks the record up in the live document each time, so a step holds indexes and not pointers.
// Nothing is range-checked here: the item must have passed currentItemExists or stepItemExists.
// Null means the row has no record fields.
std::uint8_t* recordOf(const UndoSnapshot& s, const UndoKindRow& row) {
  const UndoFamilyRow& family = familyOf(row);
  switch (family.record) {
    case UNDO_RECORD_POINT:
      return reinterpret_cast<std::uint8_t*>(routePointAt(slotOf(s, family), s.pointIndex));
    case UNDO_RECORD_OBJECT: return reinterpret_cast<std::uint8_t*>(&objectRecords[s.objectIndex]);
    case UNDO_RECORD_TEXT: return reinterpret_cast<std::uint8_t*>(&textRecords[s.textIndex]);
    case UNDO_RECORD_FONT_SLOT: return reinterpret_cast<std::uint8_t*>(&projectHeader.fontSlots[s.savedShort]);
    case UNDO_RECORD_HEADER: return reinterpret_cast<std::uint8_t*>(&projectHeader);
    case UNDO_RECORD_GLOBAL: return reinterpret_cast<std::uint8_t*>(row.global);
    case UNDO_RECORD_NONE: break;
  }
  return nullptr;
}

// Header and global values have no copy area, so their families must not use UNDO_STORE_IN_PLACE:
// keepFields would add an offset to null.
std::uint8_t* copyAreaOf(UndoSnapshot& s, UndoRecord record) {
  switch (record) {
    case UNDO_RECORD_POINT: return reinterpret_cast<std::uint8_t*>(&s.savedPoint);
    case UNDO_RECORD_OBJECT: return reinterpret_cast<std::uint8_t*>(&s.savedObject);
    case UNDO_RECORD_TEXT: return reinterpret_cast<std::uint8_t*>(&s.savedText);
    case UNDO_RECORD_FONT_SLOT: return reinterpret_cast<std::uint8_t*>(&s.savedFontSlot);
    case UNDO_RECORD_HEADER:
    case UNDO_RECORD_GLOBAL:
    case UNDO_RECORD_NONE: break;
  }
  return nullptr;
}

// Where a single field is kept: by its width, or as a double.
void keepScalar(UndoSnapshot& s, const std::uint8_t* field, int width, UndoStore store) {
  // The double store ignores the width and reads four bytes, so its fields must be 32-bit
  // integers.
  if (store == UNDO_STORE_DOUBLE) {
    std::int32_t value;
    std::memcpy(&value, field, sizeof value);
    s.savedDouble = value;
  } else if (width == 1) {
    std::memcpy(&s.savedByte, field, 1);
  } else if (width == 2) {
    std::memcpy(&s.savedShort, field, 2);
  } else {
    // Any width other than 1 or 2 lands here and copies four bytes. There is one member per width,
    // so two scalar fields of equal width in one row would overwrite each other.
    std::memcpy(&s.savedInt, field, 4);
  }
}

void writeScalarBack(const UndoSnapshot& s, std::uint8_t* field, int width, UndoStore store) {
  if (store == UNDO_STORE_DOUBLE) {
    // A double holds each 32-bit integer exactly, so the truncation loses nothing: -7 is kept as
    // -7.0 and comes back as -7.
    const std::int32_t value = truncToInt(s.savedDouble);
    std::memcpy(field, &value, sizeof value);
  } else if (width == 1) {
    std::memcpy(field, &s.savedByte, 1);
  } else if (width == 2) {
    std::memcpy(field, &s.savedShort, 2);
  } else {
    std::memcpy(field, &s.savedInt, 4);
  }
}

// A camera value is copied like any other value; the separate part exists for hasCameraValueKeys,
// which picks the key index by it.
void copyKeyPart(TrackKey& to, const TrackKey& from, UndoKeyPart part) {
  switch (part) {
    case UNDO_KEY_WHOLE: to = from; break;
    case UNDO_KEY_VALUE:
    case UNDO_KEY_CAMERA_VALUE: to.value = from.value; break;
    case UNDO_KEY_TYPE: to.type = from.type; break;
  }
}

// Runs the row's fields and keys between the document and the step, one
// way or the other.
template <typename Field, typename Key>
void forEachSavedPart(UndoSnapshot& s, const UndoKindRow& row, Field field, Key key) {
  const UndoFamilyRow& family = familyOf(row);
  if (std::uint8_t* record = recordOf(s, row))
    for (const UndoFieldRun& run : row.fields) {
      // The first run of width 0 ends the list, so a row's used runs must come first without gaps;
      // the key runs below end the same way at an empty track mask.
      if (run.width == 0) break;
      field(record + run.offset, run, family);
    }
  for (const UndoKeyRun& run : row.keys) {
    if (run.tracks == 0) break;
    Track* tracks = routeSlots[slotOf(s, family)].tracks;
    // Bit t of the mask stands for track t: a mask of 5 takes tracks 0 and 2. Each track has its
    // own place in savedKeys, and all of them use the step's one key index.
    for (int t = 0; t < TRACK_COUNT; ++t)
      if (run.tracks & (1u << t)) key(tracks[t].keys[s.keyIndex], s.savedKeys[t], run.part);
  }
}

void keepFields(UndoSnapshot& s, const UndoKindRow& row) {
  forEachSavedPart(
      s, row,
      [&s](const std::uint8_t* field, const UndoFieldRun& run, const UndoFamilyRow& family) {
        // In-place bytes go to the same offset in the copy area as in the record, so one step can
        // keep several fields of a record without clashes.
        if (family.store == UNDO_STORE_IN_PLACE)
          std::memcpy(copyAreaOf(s, family.record) + run.offset, field, run.width);
        else
          keepScalar(s, field, run.width, family.store);
      },
      [](const TrackKey& key, TrackKey& kept, UndoKeyPart part) { copyKeyPart(kept, key, part); });
}

// ---------------------------------------------------------------- undoing

bool stepItemExists(const UndoSnapshot& s, const UndoKindRow& row) {
  // The document may have changed since the step was recorded, so its indexes are checked against
  // the present counts before anything is written.
  const UndoFamilyRow& family = familyOf(row);
  const bool reinsert = reinsertsItem(row);
  switch (family.item) {
    case UNDO_ITEM_ROUTE_POINT:
    case UNDO_ITEM_CAMERA_POINT: {
      const int slot = slotOf(s, family);
      if (!routeInRange(s.routeSlot)) return false;
      // A deleted point may return behind the last one, so the count itself is a valid index: with
      // 4 points left, 0 to 4 pass. Objects and texts get the same extra place below.
      if (reinsert) return s.pointIndex >= 0 && s.pointIndex <= slotPointCount(slot);
      // The key index is tested apart from the point index because the two differ for static
      // camera values.
      return pointExists(slot, s.pointIndex) && s.keyIndex >= 0 && s.keyIndex < slotPointCount(slot);
    }
    case UNDO_ITEM_OBJECT: return s.objectIndex >= 0 && s.objectIndex < objectsInUse() + (reinsert ? 1 : 0);
    case UNDO_ITEM_TEXT: return s.textIndex >= 0 && s.textIndex < textsInUse() + (reinsert ? 1 : 0);
    case UNDO_ITEM_FONT_SLOT: return s.savedShort >= 0 && s.savedShort < FONT_SLOT_COUNT;
    case UNDO_ITEM_SUN_DATE:  // the global is always there
    case UNDO_ITEM_NONE: break;
  }
  return true;
}

void makeItemCurrent(const UndoSnapshot& s, const UndoKindRow& row) {
  ProjectHeader& h = projectHeader;
  switch (familyOf(row).item) {
    case UNDO_ITEM_ROUTE_POINT:
      h.currentRoute = s.routeSlot;
      // For a re-inserted item the index is left alone here, as its room has not been made yet;
      // the operation sets it.
      if (!reinsertsItem(row)) h.currentPoint[s.routeSlot] = s.pointIndex;
      break;
    case UNDO_ITEM_CAMERA_POINT:
      h.currentPoint[CAMERA_SLOT] = s.pointIndex;
      h.currentRoute = s.routeSlot;
      break;
    case UNDO_ITEM_OBJECT:
      if (!reinsertsItem(row)) h.currentObject = s.objectIndex;
      break;
    case UNDO_ITEM_TEXT:
      if (!reinsertsItem(row)) h.currentText = s.textIndex;
      break;
    case UNDO_ITEM_FONT_SLOT: h.currentFontSlot = s.savedShort; break;
    case UNDO_ITEM_SUN_DATE:
      // A camera point gone since (or never there) is not made current.
      if (routeInRange(s.routeSlot) && pointExists(CAMERA_SLOT, s.pointIndex)) {
        h.currentPoint[CAMERA_SLOT] = s.pointIndex;
        h.currentRoute = s.routeSlot;
      }
      break;
    case UNDO_ITEM_NONE: break;
  }
}

void writeHeaderShort(std::size_t offset, std::int16_t value) {
  std::memcpy(reinterpret_cast<std::uint8_t*>(&projectHeader) + offset, &value, sizeof value);
}

// The side-panel page that shows the restored value.
void showPageOf(const UndoKindRow& row) {
  const UndoFamilyRow& family = familyOf(row);
  // A negative editorMode in the family, like UNDO_PAGE_KEPT in the row, leaves the side panel as
  // it is.
  if (row.page == UNDO_PAGE_KEPT || family.editorMode < 0) return;
  projectHeader.editorMode = family.editorMode;
  // Offset 0 means the family has no such header field, so the header's first field can never
  // serve as target or sub-page.
  if (family.targetOffset != 0) writeHeaderShort(family.targetOffset, family.targetValue);
  // A negative page changes the mode and target but leaves the sub-page the user last had.
  if (row.page >= 0 && family.subPageOffset != 0) writeHeaderShort(family.subPageOffset, row.page);
}

void undoStep(UndoSnapshot& s, const UndoKindRow& row) {
  // Comes first so that the preparation and the rebuild find the step's item current.
  makeItemCurrent(s, row);
  const UndoOperation& operation = UNDO_OPERATIONS[row.operation];
  // The preparation decides what follows: UNDO_NOTHING ends the undo with the page unchanged,
  // UNDO_COPY_BACK restores the fields and rebuilds, and any other result skips both and just
  // shows the page. An operation without a preparation copies back.
  const UndoPreparation prepared = operation.prepare ? operation.prepare(s, row) : UNDO_COPY_BACK;
  if (prepared == UNDO_NOTHING) return;
  if (prepared == UNDO_COPY_BACK) {
    copyUndoFieldsBack(s, row);
    // Runs after the copy because it works from the restored fields.
    if (operation.rebuild) operation.rebuild(s, row);
  }
  showPageOf(row);
}

void showUndoButton(int redraw) {
  if (engineHooks.setUndoButtonEnabled) engineHooks.setUndoButtonEnabled(undoCount > 0 ? 1 : 0, redraw);
}

}  // namespace

const UndoSnapshot* undoStepBeingUndone() { return stepBeingUndone; }

RoutePoint* undoStepPoint(const UndoSnapshot& s, const UndoKindRow& row) {
  return routePointAt(slotOf(s, familyOf(row)), s.pointIndex);
}

// Writes back the same runs keepFields read. The record is found again through the step's indexes,
// so a re-inserted item needs its room made before this is called, or the fields would land in the
// item now at that index.
void copyUndoFieldsBack(UndoSnapshot& s, const UndoKindRow& row) {
  forEachSavedPart(
      s, row,
      [&s](std::uint8_t* field, const UndoFieldRun& run, const UndoFamilyRow& family) {
        if (family.store == UNDO_STORE_IN_PLACE)
          std::memcpy(field, copyAreaOf(s, family.record) + run.offset, run.width);
        else
          writeScalarBack(s, field, run.width, family.store);
      },
      [](TrackKey& key, const TrackKey& kept, UndoKeyPart part) { copyKeyPart(key, kept, part); });
}

// Resets the indexes only: the old steps stay in the block until overwritten, and the undo button
// is not updated here.
void clearUndoHistory() {
  undoCount = 0;
  oldestStep = 0;
}

// The pointer leads into the ring, so read it before further recording or undoing reuses the slot.
const UndoSnapshot* newestUndoStep() { return undoCount > 0 ? &stepAt(undoCount - 1) : nullptr; }

void recordUndoStep(int kind) {
  projectModified = 1;
  // A full history loses its oldest step, also when this edit then merges or
  // keeps nothing.
  if (undoCount == UNDO_HISTORY_STEPS) {
    // Frees the slot that stepAt(undoCount) then names: from oldestStep 0 and 1000 steps it goes
    // to 1 and 999, and (1 + 999) % 1000 is slot 0 again.
    oldestStep = (oldestStep + 1) % UNDO_HISTORY_STEPS;
    --undoCount;
  }
  if (kind > UNDO_LAST_KIND_KEEPING_THUMBNAILS) projectHeader.thumbnailsStale = 1;
  const UndoKindRow* row = undoKindRow(kind);
  // The order matters: a kind may have no row, and the merge test indexes by the current item,
  // which must be known to exist.
  if (row && undoKindKeepsStep(*row) && currentItemExists(*row) && !mergesWithNewest(*row)) {
    UndoSnapshot& s = stepAt(undoCount);
    s.kind = kind;
    nameCurrentItem(s, *row);
    keepFields(s, *row);
    // Counted last, once the step is completely filled.
    ++undoCount;
  }
  showUndoButton(0);
}

void undoLastStep() {
  if (undoCount > 0) {
    // The step stays in its slot while it is undone, but that slot is already the next to be
    // filled: an operation that called recordUndoStep could overwrite the step it is restoring.
    --undoCount;
    UndoSnapshot& s = stepAt(undoCount);
    projectModified = 1;
    if (s.kind > UNDO_LAST_KIND_KEEPING_THUMBNAILS) projectHeader.thumbnailsStale = 1;
    const UndoKindRow* row = undoKindRow(s.kind);
    // A step whose item has gone (camera points rebuilt by the camera mode,
    // say) is dropped with nothing restored.
    if (row && stepItemExists(s, *row)) {
      stepBeingUndone = &s;
      undoStep(s, *row);
      stepBeingUndone = nullptr;
    }
  }
  showUndoButton(1);
}
