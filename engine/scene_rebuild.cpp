/*
 * Walks the document's records in one fixed order and makes a scene object for each part that
 * calls for one. Objects come from creation hooks, and placeSceneObject then enters them in the
 * handle table, stores the handle in the record and adds them to the view. Counting and building
 * share the same walks and conditions, so the number from a counting run can serve as the total of
 * the building run that follows. A handle field is overwritten without a release, so an object it
 * still names has to be released before its record is built again.
 */
#include "engine/scene_rebuild.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/scene_handles.h"
#include "platform/utf16.h"

namespace {

// The two numberings differ: for a point 0 means no object, while for a free object 0 is a library
// object, so a value of one must not be tested against the other.
enum PointObjectKind { POINT_OBJECT_LIBRARY = 1, POINT_OBJECT_PICTURE = 2 };
enum FreeObjectKind { FREE_OBJECT_LIBRARY = 0, FREE_OBJECT_PICTURE = 1 };

// The objects a rebuild walks, in the order they are made.
struct RebuildRun {
  // While this is false a walk changes no record and only counts.
  bool build = false;
  int made = 0;
  int total = 0;
};

// Kept between rebuilds until setRebuildProgressShown changes it.
bool progressShown = false;

// With no hook the window counts as not minimised, so frames are still drawn.
bool minimised() { return engineHooks.mainWindowMinimised && engineHooks.mainWindowMinimised(); }

MRV::Object* makeLibraryObject(const PoolObjectRef& ref, int screenFixed) {
  return engineHooks.loadPoolObject ? engineHooks.loadPoolObject(ref, screenFixed) : nullptr;
}

MRV::Object* makePicture(const char16_t* path, std::size_t units, int screenFixed) {
  if (!engineHooks.createImage) return nullptr;
  // The stored path may fill its whole field with no terminator; the bounded copy gives the hook a
  // terminated string.
  Text16 bounded(path, u16nlen(path, units));
  return engineHooks.createImage(bounded.c_str(), screenFixed);
}

MRV::Object* makeText(const char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS], int fontSlot,
                      int screenFixed) {
  if (!engineHooks.createText) return nullptr;
  // Both strings are temporaries, so the pointers are valid only during the hook's call.
  return engineHooks.createText(joinedTextLines(lines).c_str(), fontPathOfSlot(fontSlot).c_str(), screenFixed);
}

// Counts an object even when its creation failed, so a building run still reaches its total. With
// 3 of 12 made the bar stands at 20 + 80 x 3 / 12 = 40.
void advance(RebuildRun& run) {
  ++run.made;
  if (!run.build) return;
  if (!minimised() && engineHooks.renderFrame) engineHooks.renderFrame();
  // A total of 0 means there is no scale for the bar, and the test also avoids a division by zero.
  if (progressShown && engineHooks.updateProgressWindow && run.total > 0)
    engineHooks.updateProgressWindow(20.0f + 80.0f * float(run.made) / float(run.total));
}

bool hasPointObject(std::int16_t kind) {
  return kind == POINT_OBJECT_LIBRARY || kind == POINT_OBJECT_PICTURE;
}

// Both slot bounds are inclusive, so passing the same slot twice walks one route. Null points are
// skipped.
void walkHeadObjects(RebuildRun& run, int firstSlot, int lastSlot) {
  for (int slot = firstSlot; slot <= lastSlot; ++slot)
    for (RoutePoint* point : routePoints[slot])
      if (point && hasPointObject(point->headObjectKind)) {
        if (run.build) createHeadObject(*point);
        advance(run);
      }
}

void walkStopObjects(RebuildRun& run, int firstSlot, int lastSlot) {
  for (int slot = firstSlot; slot <= lastSlot; ++slot)
    for (RoutePoint* point : routePoints[slot])
      if (point && hasPointObject(point->stopObjectKind)) {
        if (run.build) createStopObject(*point);
        advance(run);
      }
}

void walkPointTexts(RebuildRun& run, int firstSlot, int lastSlot) {
  for (int slot = firstSlot; slot <= lastSlot; ++slot)
    for (RoutePoint* point : routePoints[slot])
      if (point && point->stopTextOn == 1) {
        // createPointText may clear stopTextOn, so a count taken after a failed build can be lower
        // than one taken before it.
        if (run.build) createPointText(*point);
        advance(run);
      }
}

}  // namespace

Text16 joinedTextLines(const char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS]) {
  Text16 text;
  for (int line = 0; line < TEXT_LINE_COUNT; ++line) {
    // The breaks go between lines even when these are empty: "a", "b" and three empty lines give
    // "a", "b" and three more breaks, which keeps each line at its height.
    if (line > 0) text += u'\n';
    text.append(lines[line], u16nlen(lines[line], TEXT_LINE_UNITS));
  }
  return text;
}

std::string fontPathOfSlot(int fontSlot) {
  // Folder and file name are joined with no separator between them, so the folder string has to
  // end with its own.
  std::string font = engineHooks.fontFolder ? engineHooks.fontFolder : "";
  if (fontSlot >= 0 && fontSlot < FONT_SLOT_COUNT) {
    const FontSlot& slot = projectHeader.fontSlots[fontSlot];
    font += utf16ToUtf8(Text16(slot.fontFile, u16nlen(slot.fontFile, std::size(slot.fontFile))));
  }
  return font;
}

// Puts a new object into the view and its handle into the record.
void placeSceneObject(MRV::Object* object, SceneHandle& handle) {
  // The table comes before the view, so an object that gets no handle is deleted without ever
  // having been added.
  handle = attachSceneObject(object);
  if (!object) return;
  if (handle == 0) {  // the table is full: the object cannot be kept
    if (engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(object);
    return;
  }
  if (engineHooks.addSceneObject) engineHooks.addSceneObject(object);
}

// A kind that is neither library nor picture leaves the object null, and the point's handle
// becomes 0.
void createHeadObject(RoutePoint& point) {
  MRV::Object* object = nullptr;
  if (point.headObjectKind == POINT_OBJECT_LIBRARY)
    object = makeLibraryObject(point.headObjectRef, 0);
  else if (point.headObjectKind == POINT_OBJECT_PICTURE)
    object = makePicture(point.headObjectPicture, PICTURE_PATH_UNITS, 0);
  placeSceneObject(object, point.headObject);
}

void createStopObject(RoutePoint& point) {
  MRV::Object* object = nullptr;
  if (point.stopObjectKind == POINT_OBJECT_LIBRARY)
    object = makeLibraryObject(point.stopObjectRef, 0);
  else if (point.stopObjectKind == POINT_OBJECT_PICTURE)
    object = makePicture(point.stopObjectPicture, PICTURE_PATH_UNITS, 0);
  placeSceneObject(object, point.stopObject);
}

void createPointText(RoutePoint& point) {
  placeSceneObject(makeText(point.stopTextLines, point.stopTextFontSlot, 0), point.stopText);
  // Switching the flag off keeps later walks from counting or trying this text again.
  if (point.stopText == 0) point.stopTextOn = 0;
}

void createPointLibraryObject(const PoolObjectRef& ref, SceneHandle& handle) {
  placeSceneObject(makeLibraryObject(ref, 0), handle);
}

void createFreeObject(ObjectRecord& record) {
  // Free objects and texts can be fixed to the screen; those of route points pass 0.
  const int screenFixed = record.isStatic ? 1 : 0;
  MRV::Object* object = nullptr;
  if (record.kind == FREE_OBJECT_LIBRARY)
    object = makeLibraryObject(record.libraryRef, screenFixed);
  else if (record.kind == FREE_OBJECT_PICTURE)
    object = makePicture(record.picture, PICTURE_PATH_UNITS, screenFixed);
  placeSceneObject(object, record.sceneObject);
}

void createFreeText(TextRecord& record) {
  placeSceneObject(makeText(record.lines, record.fontSlot, record.isStatic ? 1 : 0), record.sceneText);
}

void setRebuildProgressShown(bool shown) { progressShown = shown; }

int rebuildAllSceneObjects(int skip, int build, int total) {
  RebuildRun run;
  // Any other pair of arguments counts, for example build 1 with skip 1.
  run.build = build == 1 && skip == 0;
  run.total = total;
  walkHeadObjects(run, 0, ROUTE_COUNT - 1);
  if (projectHeader.extraObjectOn) {
    if (run.build) placeSceneObject(makeLibraryObject(projectHeader.extraObjectRef, 0), projectHeader.extraObject);
    advance(run);
  }
  walkStopObjects(run, 0, ROUTE_COUNT - 1);
  walkPointTexts(run, 0, ROUTE_COUNT - 1);
  // Limits the stored count to the array; a negative count simply runs no pass.
  const int objects = std::min<int>(projectHeader.objectCount, MAX_OBJECTS);
  for (int i = 0; i < objects; ++i) {
    ObjectRecord& record = objectRecords[i];
    // Tested before the mode, so counting and building leave out the same records.
    if (record.kind != FREE_OBJECT_LIBRARY && record.kind != FREE_OBJECT_PICTURE) continue;
    if (run.build) createFreeObject(record);
    advance(run);
  }
  const int texts = std::min<int>(projectHeader.textCount, MAX_TEXTS);
  for (int i = 0; i < texts; ++i) {
    TextRecord& record = textRecords[i];
    if (run.build) createFreeText(record);
    advance(run);
  }
  return run.build ? 0 : run.made;
}

void rebuildRouteSceneObjects(int slot) {
  if (slot < 0 || slot >= ROUTE_COUNT) return;
  // The total stays 0, so the progress window does not move here, though a frame is still drawn
  // after each object.
  RebuildRun run;
  run.build = true;
  walkHeadObjects(run, slot, slot);
  walkStopObjects(run, slot, slot);
  walkPointTexts(run, slot, slot);
}
