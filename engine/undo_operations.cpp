// The rebuilds and special undos of the undo kinds: deleting an added point
// again, re-inserting a deleted point, object or text, rebuilding the scene
// objects that restored fields describe, and the few settings whose undo
// reaches the view. Every scene object undo removes or replaces first loses
// the view's highlights and the shell's pick.
#include "engine/undo_operations.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_store.h"
#include "engine/track_eval.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "scene/object3d.h"
#include "scene/text_object.h"

namespace {

enum { POINT_LIBRARY_OBJECT = 1, FREE_LIBRARY_OBJECT = 0, FREE_PICTURE = 1 };
constexpr double PICTURE_MODEL_RADIUS = 100.0;
constexpr std::size_t PICTURE_NAME_UNITS = 30;  // of the picture's file name kept as its display name

bool isHeadFamily(const UndoKindRow& row) { return row.family == UNDO_FAMILY_HEAD_OBJECT; }

// ---------------------------------------------------------------- scene objects

void removePointObjects(RoutePoint& point) {
  removePickableSceneObject(point.stopObject);
  removePickableSceneObject(point.headObject);
  removePickableSceneObject(point.stopText);
}

void keepModelRadius(SceneHandle handle, double& radius) {
  if (auto* model = dynamic_cast<MRV::Object3D*>(sceneObjectOf(handle))) radius = model->getModelRadius();
}

// The head or stopover object the point's kind names: a library object (with
// its model radius kept) or a picture.
void buildPointObject(RoutePoint& point, bool head) {
  if (head) {
    createHeadObject(point);
    if (point.headObjectKind == POINT_LIBRARY_OBJECT) keepModelRadius(point.headObject, point.headObjectRadius);
  } else {
    createStopObject(point);
    if (point.stopObjectKind == POINT_LIBRARY_OBJECT) keepModelRadius(point.stopObject, point.stopObjectRadius);
  }
}

// The handles a whole record brought back name objects that are gone.
void forgetCopiedHandles(RoutePoint& point) {
  point.stopObject = 0;
  point.headObject = 0;
  point.stopText = 0;
}

void buildAllPointObjects(RoutePoint& point) {
  forgetCopiedHandles(point);
  buildPointObject(point, true);
  buildPointObject(point, false);
  if (point.stopTextOn == 1) createPointText(point);
}

void selectInView(SceneHandle handle) {
  MRV::Object* object = sceneObjectOf(handle);
  if (object && engineHooks.selectSceneObject) engineHooks.selectSceneObject(object);
}

void buildFreeObject(ObjectRecord& record) {
  createFreeObject(record);
  if (!sceneObjectOf(record.sceneObject)) return;
  if (record.kind == FREE_LIBRARY_OBJECT) {
    keepModelRadius(record.sceneObject, record.modelRadius);
    selectInView(record.sceneObject);
  } else if (record.kind == FREE_PICTURE) {
    // The file-name part of the path becomes the object's display name.
    const Text16 path(record.picture, u16nlen(record.picture, std::size(record.picture)));
    const Text16 name = utf8ToUtf16(fileNameOf(nativePath(utf16ToUtf8(path))));
    const std::size_t units = std::min(name.size(), PICTURE_NAME_UNITS);
    std::memcpy(record.libraryRef.displayName, name.data(), units * sizeof(char16_t));
    record.libraryRef.displayName[units] = 0;
    record.modelRadius = PICTURE_MODEL_RADIUS;
  }
}

void buildFreeText(TextRecord& record) {
  createFreeText(record);
  selectInView(record.sceneText);
}

void setTextFont(SceneHandle handle, int fontSlot) {
  if (auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(handle))) text->setFont(fontPathOfSlot(fontSlot));
}

// ---------------------------------------------------------------- control points

MRV::Itinerary* routeObjectOf(int slot) { return slot >= 0 && slot < ROUTE_COUNT ? routeObjects[slot] : nullptr; }

void setMarkerIcon(int slot, int index) {
  const RoutePoint* point = routePointAt(slot, index);
  const int count = slotPointCount(slot);
  if (!point || index >= count || !engineHooks.setControlPointIcon) return;
  engineHooks.setControlPointIcon(slot, index, markerIconOf(index, count, point->type));
}

void selectControlPoint(int slot, int index) {
  MRV::Itinerary* route = routeObjectOf(slot);
  if (route && routeObjectHooks.selectControlPoint) routeObjectHooks.selectControlPoint(route, index);
}

// ---------------------------------------------------------------- points

// The point an added-point step names is deleted again; a route's only point
// stays (it cannot be deleted), with its control point.
UndoPreparation deleteAddedPoint(UndoSnapshot& s, const UndoKindRow& row) {
  const int slot = s.routeSlot;
  if (slotPointCount(slot) < 2) return UNDO_NOTHING;
  removePointObjects(*undoStepPoint(s, row));
  deleteRouteWaypoint(s.pointIndex);
  if (engineHooks.removeControlPoint) engineHooks.removeControlPoint(slot, s.pointIndex);
  // The points on both sides of the gap may now be the route's ends.
  setMarkerIcon(slot, s.pointIndex - 1);
  setMarkerIcon(slot, s.pointIndex);
  selectControlPoint(slot, projectHeader.currentPoint[slot]);
  return UNDO_DONE;
}

UndoPreparation restoreDeletedPointOf(UndoSnapshot& s, const UndoKindRow&) {
  return restoreDeletedPoint(s.pointIndex) == 0 ? UNDO_DONE : UNDO_NOTHING;
}

void reiconPoint(UndoSnapshot& s, const UndoKindRow&) { setMarkerIcon(s.routeSlot, s.pointIndex); }

// A left-over object goes first; then the object the point's kind names,
// from the restored reference or picture path (a replaced picture comes
// back as that picture, never as a library object).
void rebuildPointObject(UndoSnapshot& s, const UndoKindRow& row) {
  RoutePoint& point = *undoStepPoint(s, row);
  const bool head = isHeadFamily(row);
  removePickableSceneObject(head ? point.headObject : point.stopObject);
  buildPointObject(point, head);
}

void setPointTextLines(UndoSnapshot& s, const UndoKindRow& row) {
  RoutePoint& point = *undoStepPoint(s, row);
  if (auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(point.stopText)))
    text->setText(joinedTextLines(point.stopTextLines).c_str());
}

// The text object follows the restored switch; the restored fields stay as
// they are (a failed creation switches the text off).
void switchPointText(UndoSnapshot& s, const UndoKindRow& row) {
  RoutePoint& point = *undoStepPoint(s, row);
  if (point.stopTextOn == 0) {
    removePickableSceneObject(point.stopText);
  } else if (!sceneObjectOf(point.stopText)) {
    point.stopText = 0;
    createPointText(point);
  }
}

void setItemTextFont(UndoSnapshot& s, const UndoKindRow& row) {
  if (row.family == UNDO_FAMILY_FREE_TEXT) {
    const TextRecord& record = textRecords[s.textIndex];
    setTextFont(record.sceneText, record.fontSlot);
  } else {
    const RoutePoint& point = *undoStepPoint(s, row);
    setTextFont(point.stopText, point.stopTextFontSlot);
  }
}

void freeCameraThumbnail(UndoSnapshot& s, const UndoKindRow&) { freeThumbnail(s.pointIndex); }

void moveControlPoint(UndoSnapshot& s, const UndoKindRow&) {
  MRV::Itinerary* route = routeObjectOf(s.routeSlot);
  if (!route || !routeObjectHooks.setControlPoint) return;
  const Track* tracks = routeSlots[s.routeSlot].tracks;
  routeObjectHooks.setControlPoint(route, s.pointIndex, tracks[TRACK_LATITUDE].keys[s.pointIndex].value,
                                   tracks[TRACK_LONGITUDE].keys[s.pointIndex].value);
}

// The objects and text the paste made go before the point gets back the
// record and keys it had.
UndoPreparation removePastedObjects(UndoSnapshot& s, const UndoKindRow& row) {
  if (s.routeSlot == 0) freeThumbnail(projectHeader.currentPoint[0]);
  removePointObjects(*undoStepPoint(s, row));
  return UNDO_COPY_BACK;
}

void rebuildPastedPoint(UndoSnapshot& s, const UndoKindRow& row) {
  buildAllPointObjects(*undoStepPoint(s, row));
  setMarkerIcon(s.routeSlot, s.pointIndex);
}

// ---------------------------------------------------------------- free items

// The table of free objects or free texts, as the added and deleted kinds
// rearrange it.
template <typename Record>
struct FreeItems {
  Record* records;
  std::int16_t& count;
  std::int16_t& current;
  int limit;
  SceneHandle Record::*handle;

  int inUse() const { return std::clamp<int>(count, 0, limit); }
};

FreeItems<ObjectRecord> freeObjects() {
  return {objectRecords, projectHeader.objectCount, projectHeader.currentObject, MAX_OBJECTS,
          &ObjectRecord::sceneObject};
}
FreeItems<TextRecord> freeTexts() {
  return {textRecords, projectHeader.textCount, projectHeader.currentText, MAX_TEXTS, &TextRecord::sceneText};
}

// The item at index leaves with its scene object; the later ones move down
// and the current index stays below the count.
template <typename Record>
void removeItem(const FreeItems<Record>& items, int index) {
  const int count = items.inUse();
  removePickableSceneObject(items.records[index].*items.handle);
  std::memmove(&items.records[index], &items.records[index + 1], sizeof(Record) * std::size_t(count - index - 1));
  items.records[count - 1].*items.handle = 0;  // the moved-down copy owns it now
  items.count = std::int16_t(count - 1);
  if (items.current >= items.count) items.current = std::int16_t(items.count - 1);
}

// Room at index for the record that comes back, which becomes current.
template <typename Record>
bool openRoomAt(const FreeItems<Record>& items, int index) {
  const int count = items.inUse();
  if (count >= items.limit) return false;
  std::memmove(&items.records[index + 1], &items.records[index], sizeof(Record) * std::size_t(count - index));
  items.count = std::int16_t(count + 1);
  items.current = std::int16_t(index);
  return true;
}

bool isObjectFamily(const UndoKindRow& row) { return row.family == UNDO_FAMILY_FREE_OBJECT; }

UndoPreparation removeAddedItem(UndoSnapshot& s, const UndoKindRow& row) {
  if (isObjectFamily(row))
    removeItem(freeObjects(), s.objectIndex);
  else
    removeItem(freeTexts(), s.textIndex);
  return UNDO_DONE;
}

UndoPreparation openRoomForItem(UndoSnapshot& s, const UndoKindRow& row) {
  const bool room = isObjectFamily(row) ? openRoomAt(freeObjects(), s.objectIndex) : openRoomAt(freeTexts(), s.textIndex);
  return room ? UNDO_COPY_BACK : UNDO_PAGE_ONLY;
}

void rebuildReinsertedItem(UndoSnapshot& s, const UndoKindRow& row) {
  if (isObjectFamily(row)) {
    ObjectRecord& record = objectRecords[s.objectIndex];
    record.sceneObject = 0;
    buildFreeObject(record);
  } else {
    TextRecord& record = textRecords[s.textIndex];
    record.sceneText = 0;
    buildFreeText(record);
  }
}

void replaceFreeObject(UndoSnapshot& s, const UndoKindRow&) {
  ObjectRecord& record = objectRecords[s.objectIndex];
  removePickableSceneObject(record.sceneObject);
  buildFreeObject(record);
  MRV::Object* object = sceneObjectOf(record.sceneObject);
  if (object && record.kind == FREE_LIBRARY_OBJECT && engineHooks.pickedObject) *engineHooks.pickedObject = object;
}

// ---------------------------------------------------------------- settings

void invalidateCurves(UndoSnapshot&, const UndoKindRow&) { invalidateAllRouteCurves(); }

void applySlotFont(UndoSnapshot& s, const UndoKindRow&) { applyFontToTexts(s.savedShort); }

void rebuildMapLayers(UndoSnapshot&, const UndoKindRow&) {
  freeAllThumbnails();
  if (engineHooks.removeMapLayers) engineHooks.removeMapLayers();
  if (engineHooks.buildMapLayers) engineHooks.buildMapLayers();
}

// A changed globe or marker is taken out first; the next overlay update
// makes the restored one.
UndoPreparation takeOutNavigationGlobe(UndoSnapshot& s, const UndoKindRow& row) {
  std::int16_t current;
  std::memcpy(&current, reinterpret_cast<const std::uint8_t*>(&projectHeader) + row.fields[0].offset,
              sizeof current);
  if (current != s.savedShort && engineHooks.removeNavigationGlobe) engineHooks.removeNavigationGlobe();
  return UNDO_COPY_BACK;
}

}  // namespace

const UndoOperation UNDO_OPERATIONS[UNDO_OP_COUNT] = {
    {nullptr, nullptr},                            // UNDO_OP_COPY_ONLY
    {deleteAddedPoint, nullptr},                   // UNDO_OP_DELETE_ADDED_POINT
    {restoreDeletedPointOf, nullptr},              // UNDO_OP_RESTORE_DELETED_POINT
    {nullptr, reiconPoint},                        // UNDO_OP_REICON_POINT
    {nullptr, rebuildPointObject},                 // UNDO_OP_REBUILD_POINT_OBJECT
    {nullptr, setPointTextLines},                  // UNDO_OP_SET_POINT_TEXT_LINES
    {nullptr, switchPointText},                    // UNDO_OP_SWITCH_POINT_TEXT
    {nullptr, setItemTextFont},                    // UNDO_OP_SET_TEXT_FONT
    {removeAddedItem, nullptr},                    // UNDO_OP_REMOVE_ADDED_ITEM
    {nullptr, replaceFreeObject},                  // UNDO_OP_REPLACE_FREE_OBJECT
    {openRoomForItem, rebuildReinsertedItem},      // UNDO_OP_REINSERT_ITEM
    {nullptr, freeCameraThumbnail},                // UNDO_OP_FREE_CAMERA_THUMBNAIL
    {nullptr, moveControlPoint},                   // UNDO_OP_MOVE_CONTROL_POINT
    {removePastedObjects, rebuildPastedPoint},     // UNDO_OP_RESTORE_PASTED_POINT
    {nullptr, invalidateCurves},                   // UNDO_OP_INVALIDATE_ROUTE_CURVES
    {nullptr, applySlotFont},                      // UNDO_OP_APPLY_FONT
    {nullptr, rebuildMapLayers},                   // UNDO_OP_REBUILD_MAP_LAYERS
    {takeOutNavigationGlobe, nullptr},             // UNDO_OP_NAVIGATION_GLOBE
};
static_assert(std::size(UNDO_OPERATIONS) == UNDO_OP_COUNT);

int restoreDeletedPoint(int index) {
  const UndoSnapshot* s = undoStepBeingUndone();
  const int slot = projectHeader.currentRoute;
  if (!s || s->kind != UNDO_POINT_DELETED || slot < 0 || slot >= ROUTE_COUNT) return -1;
  const int count = slotPointCount(slot);
  if (count >= MAX_POINTS || index < 0 || index > count) return -1;
  RoutePoint* point = allocRoutePoint();
  if (!point) return -1;
  openPointGap(slot, index, count);
  Track* tracks = routeSlots[slot].tracks;
  for (int t = 0; t < TRACK_COUNT; ++t) {
    tracks[t].keyCount = count + 1;
    tracks[t].keys[index] = s->savedKeys[t];
  }
  projectHeader.currentPoint[slot] = index;
  routeCurveValid[slot] = 0;
  *point = s->savedPoint;
  routePoints[slot][index] = point;
  buildAllPointObjects(*point);
  if (engineHooks.insertControlPoint)
    engineHooks.insertControlPoint(slot, index, tracks[TRACK_LATITUDE].keys[index].value,
                                   tracks[TRACK_LONGITUDE].keys[index].value,
                                   markerIconOf(index, count + 1, point->type));
  // The neighbours may have been the route's ends.
  setMarkerIcon(slot, index - 1);
  setMarkerIcon(slot, index + 1);
  recomputeAllTracks();
  selectControlPoint(slot, index);
  return 0;
}
