/*
 * Carries out the side panel's commands on free objects, namely add, change and delete, and the
 * link rows that tie an object or a text to a route point. A scene object is first made, then held
 * in its record through a handle, and only then added to the scene. The object table, its count
 * and the current index are shared through objectRecords and projectHeader, with new records built
 * in the slot just past the count. An unset hook is a step left out or counts as a failed load.
 */
#include "app/free_object_commands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/camera_viewpoint.h"
#include "app/current_items.h"
#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/command_steps.h"
#include "app/item_dialogs.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/point_item_commands.h"
#include "app/preview_window.h"
#include "app/route_lines.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_ids.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/file_dialog.h"
#include "platform/utf16.h"
#include "scene/itinerary.h"
#include "scene/object3d.h"

namespace {

// Stored in the record's kind, which later decides how changeFreeObject replaces the object.
enum FreeObjectKind { FREE_LIBRARY_OBJECT = 0, FREE_PICTURE = 1 };
// newObjectKind (choice 944) is kept in the header's side-panel word.
enum NewObjectKind { NEW_PICTURE = 0x1, NEW_STATIC = 0x2 };
// The first two are read from the selection dialog's result; SELECTION_OFFERS_IMPORT is passed
// into it, so the shared value 0x1 has two separate meanings.
constexpr int SELECTION_OK = 0x1, SELECTION_IMPORT_ALL = 0x8;
constexpr int SELECTION_OFFERS_IMPORT = 0x1;
constexpr std::uint32_t OWN_POSITION = 0x20000;
constexpr int ADVANCED_MAP = 0, SIMPLE_MAP = 1;
// Static objects keep a screen place in longitude and latitude, with 50 as the middle of both
// axes.
constexpr double SCREEN_MIDDLE = 50.0;
constexpr double PICTURE_RADIUS = 100.0;
constexpr double GROUP_IMPORT_RADIUS = 500000.0;
constexpr double GLOBE_PICTURE_ALTITUDE = 100.0;
constexpr int DISPLAY_NAME_CHARACTERS = 30;
enum Texts {
  TEXT_ERROR_LOADING_OBJECT = 30,
  TEXT_DELETE_OBJECT = 360,
  TEXT_LINK_NEEDS_ROUTE = 370,
  TEXT_PHOTO_POSITION = 375,
  TEXT_LIBRARY_POSITION = 376,
  TEXT_NOT_IN_SIMPLE_MAP = 387,
  TEXT_PREVIEW_IMAGES = 391,
  TEXT_LINK_NOTE = 169,
};
enum MessageFlags {
  ASK_DELETE = 0x4da,
  ASK_POSITION_NOT_AGAIN = 0xd9,
  ASK_PHOTO_POSITION = 0x59,
  NOTE_OK = 0x9,
  NOTE_NOT_AGAIN = 0x89,
};

// A set of bits, not a single choice: 0 is a library object on the globe, 2 a static library
// object, 3 a static picture.
int newObjectKind() { return projectHeader.sidePanelState3516; }

struct Position {
  double longitude = 0, latitude = 0;
};

// The globe camera's place (the camera page's values without a view).
Position cameraPosition() {
  CameraViewpoint view;
  if (!getCameraViewpoint(&view)) view = viewpointFromCameraValues(cameraValues);
  return {view.longitude, view.latitude};
}

// Rounds to the nearest whole frame: 29.97 + 0.5 = 30.47 gives 30.
int oneSecondOfFrames() { return truncToInt(projectHeader.frameRate + 0.5); }

MRV::Object* makePicture(const char16_t* path, int screenFixed) {
  return engineHooks.createImage ? engineHooks.createImage(path, screenFixed) : nullptr;
}

MRV::Object* loadLibraryObject(const PoolObjectRef& ref, int screenFixed) {
  return engineHooks.loadPoolObject ? engineHooks.loadPoolObject(ref, screenFixed) : nullptr;
}

// Null or a scene object of another type gives 0.0, since dynamic_cast yields null for both.
double modelRadiusOf(MRV::Object* object) {
  auto* model = dynamic_cast<MRV::Object3D*>(object);
  return model ? model->getModelRadius() : 0.0;
}

void addToScene(MRV::Object* object) {
  if (engineHooks.addSceneObject) engineHooks.addSceneObject(object);
}

// The record's scene object out of the view, the hand and the selection.
void takeOutOfScene(ObjectRecord& record) {
  // Comes first, because the record's handle is needed to find the object that draggedObject may
  // point to.
  if (MRV::Object* object = sceneObjectOf(record.sceneObject))
    if (draggedObject == object) draggedObject = nullptr;
  removePickableSceneObject(record.sceneObject);
}

// Keeps a new scene object in the record; false (the object deleted) when
// the handle table has no room.
bool keepObject(ObjectRecord& record, MRV::Object* object) {
  record.sceneObject = attachSceneObject(object);
  if (record.sceneObject) return true;
  // The caller gives the object up either way: after false it must not use its pointer again.
  if (engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(object);
  return false;
}

void finishPage() {
  refreshSidePanel();
  // Only marks the preview as stale; nothing is rendered here.
  previewUpToDate = 0;
}

// The settings every new free object starts with.
void setNewObjectDefaults(ObjectRecord& record, int kind, double radius) {
  // Position, altitude, isStatic and the name are left alone, so the caller has to set them: the
  // slot may still hold values from an earlier use.
  record.kind = std::int16_t(kind);
  record.modelRadius = radius;
  record.size = 100;
  std::fill(std::begin(record.rotation), std::end(record.rotation), 0.0);
  record.fadeInFrames = record.fadeOutFrames = std::uint16_t(oneSecondOfFrames());
  record.stopFrames = 0;
  record.fadeInEffect = record.fadeOutEffect = 0;
  // No linked point, the value showLinkedPoint tests for.
  record.boundPointId = -1;
  record.sidePanelSetting = -1;  // the linked route
}

// The display name of a picture: its file name, at most 30 characters.
void setPictureName(ObjectRecord& record, const char16_t* path) {
  const std::size_t length = u16len(path);
  // Walks back to just after the last separator: "photos/tree.png" has 15 units, start stops at 7
  // and 8 units remain. A path that ends in a separator gives an empty name.
  std::size_t start = length;
  while (start > 0 && path[start - 1] != u'/' && path[start - 1] != u'\\') --start;
  // Counts UTF-16 units. When the cut leaves the first half of a surrogate pair as unit 30, the
  // next step goes down to 29; a name that fits whole is not shortened.
  std::size_t units = std::min<std::size_t>(length - start, DISPLAY_NAME_CHARACTERS);
  // Never half a character.
  if (units > 0 && units < length - start && (path[start + units - 1] & 0xFC00) == 0xD800) --units;
  // Clears the whole field first, so nothing of a longer earlier name is left behind the new one.
  std::memset(record.libraryRef.displayName, 0, sizeof record.libraryRef.displayName);
  std::memcpy(record.libraryRef.displayName, path + start, units * sizeof(char16_t));
}

// Places a globe object of the library: at its own position when it has one
// and the user takes it (the camera flies there), else at the camera, or,
// for an object without a position of its own, at `fallback`. The position
// to use for the next object without one.
Position placeLibraryObject(ObjectRecord& record, Position camera, Position fallback) {
  Position at = fallback;
  // In another map mode the object's own position is ignored and it goes to the fallback.
  if ((record.libraryRef.flags & OWN_POSITION) && projectHeader.mapMode == ADVANCED_MAP) {
    // A declined position puts this object at the camera but leaves the fallback for later objects
    // unchanged.
    at = camera;
    if (askUnlessDismissed(TEXT_LIBRARY_POSITION, ASK_POSITION_NOT_AGAIN, DISMISSED_LIBRARY_POSITION)) {
      at = {record.libraryRef.longitude, record.libraryRef.latitude};
      beginCameraFlight(1, at.longitude, at.latitude);
      // The next object without a position of its own lands at this one's place.
      fallback = at;
    }
  }
  record.longitude = at.longitude;
  record.latitude = at.latitude;
  return fallback;
}

// The record at index objectCount becomes a library object in use, current
// and selected; false (nothing kept) when the object could not be held.
// lastPosition: where an object without a position of its own goes.
bool takeNewLibraryObject(MRV::Object* object, double radius, Position camera, Position* lastPosition) {
  // The caller must have checked that this index is below MAX_OBJECTS, and must have filled
  // libraryRef and isStatic in that slot.
  const int index = freeObjectCount();
  ObjectRecord& record = objectRecords[index];
  // Held before the header changes, so a full handle table leaves the count and the current object
  // as they were.
  if (!keepObject(record, object)) return false;
  projectHeader.currentObject = std::int16_t(index);
  projectHeader.objectCount = std::int16_t(index + 1);
  if (record.isStatic == 1) {
    record.longitude = record.latitude = SCREEN_MIDDLE;
  } else {
    *lastPosition = placeLibraryObject(record, camera, *lastPosition);
  }
  record.altitude = 0.0;
  setNewObjectDefaults(record, FREE_LIBRARY_OBJECT, radius);
  addToScene(object);
  selectObjectInView(object);
  // An addition is recorded once the record and the count are complete, whereas change and delete
  // record before they touch the object.
  recordUndoStep(UNDO_OBJECT_ADDED);
  return true;
}

// Every type of the chosen one's group, each a new globe object.
void importObjectGroup(const PoolObjectRef& chosen, Position cameraAt) {
  // Sized to the object table, as a group can never add more records than that.
  std::vector<PoolObjectRef> references(MAX_OBJECTS);
  const int count = mapsHooks.groupTypeReferences
                        ? mapsHooks.groupTypeReferences(chosen, references.data(), int(references.size()))
                        : 0;
  if (count <= 0) return;  // a group without types imports nothing
  const bool progress = engineHooks.openProgressWindow &&
                        engineHooks.openProgressWindow(TEXT_PREVIEW_IMAGES, 0) == 0;
  // Carried from one object to the next: it starts at the camera and moves to each library
  // position the user accepts.
  Position last = cameraAt;
  for (int done = 0; done < count; ++done) {
    // Shows the share already done: with 8 types the bar starts at 0, goes up by 12.5 and ends at
    // 87.5 before the window closes.
    if (progress && engineHooks.updateProgressWindow)
      engineHooks.updateProgressWindow(float(done) * 100.0f / float(count));
    // Read anew in each round, because a failed load uses up no slot and the next type overwrites
    // the same record. Once the table is full, the remaining types are skipped.
    const int index = freeObjectCount();
    if (index >= MAX_OBJECTS) continue;
    ObjectRecord& record = objectRecords[index];
    record.libraryRef = references[std::size_t(done)];
    record.isStatic = 0;
    MRV::Object* object = loadLibraryObject(record.libraryRef, 0);
    if (!object) continue;
    takeNewLibraryObject(object, GROUP_IMPORT_RADIUS, cameraAt, &last);
  }
  if (progress && engineHooks.closeProgressWindow) engineHooks.closeProgressWindow();
}

void addLibraryObject() {
  resetPreviewState();
  // Read before the dialog opens, as the dialog is given this position too.
  const Position camera = cameraPosition();
  const int index = freeObjectCount();
  // The dialog works on a copy, so a cancelled choice leaves the slot's reference untouched.
  PoolObjectRef chosen = objectRecords[index].libraryRef;
  // The group import is offered for globe objects only, since importObjectGroup makes each of its
  // objects non-static.
  const bool globe = !(newObjectKind() & NEW_STATIC);
  const int flags = mapsHooks.showObjectSelection
                        ? mapsHooks.showObjectSelection(globe ? SELECTION_OFFERS_IMPORT : 0, &chosen, mainWindowWidth(),
                                                        mainWindowHeight(), camera.longitude, camera.latitude)
                        : 0;
  // Called before the result is examined, so a cancelled dialog returns to the editor as well.
  returnToEditor();
  if (!(flags & SELECTION_OK)) return finishPage();
  if (flags & SELECTION_IMPORT_ALL) {
    importObjectGroup(chosen, camera);
    return finishPage();
  }
  ObjectRecord& record = objectRecords[index];
  record.libraryRef = chosen;
  record.isStatic = (newObjectKind() & NEW_STATIC) ? 1 : 0;
  MRV::Object* object = loadLibraryObject(record.libraryRef, record.isStatic);
  // The slot has been written but the count has not been raised, so the half-filled record stays
  // out of use.
  if (!object) return finishPage();
  // Serves as the fallback position, so a single object without its own place goes to the camera;
  // the value handed back is not needed afterwards.
  Position at = camera;
  takeNewLibraryObject(object, modelRadiusOf(object), camera, &at);
  finishPage();
}

// The camera moved to a photo's place, keeping the rest of the view.
void moveCameraTo(Position photo) {
  // In camera mode the camera track decides the view, so it is applied again instead of flying to
  // the photo.
  if (projectHeader.editorMode == EDITOR_MODE_CAMERA) {
    applyCameraTrackAtFrame();
    return;
  }
  CameraViewpoint view;
  if (!getCameraViewpoint(&view)) return;
  view.latitude = photo.latitude;
  view.longitude = photo.longitude;
  setCameraViewpoint(view);
}

// A photo's own position, when it has one and the user takes it.
bool takePhotoPosition(Position* at) {
  Position photo;
  // Only a result of 1 counts as a position found. The caller's value is written only after a yes,
  // so it still stands when this returns false.
  if (!mapsHooks.readPhotoGeotag || mapsHooks.readPhotoGeotag(&photo.longitude, &photo.latitude) != 1) return false;
  if (!askYes(TEXT_PHOTO_POSITION, ASK_PHOTO_POSITION)) return false;
  *at = photo;
  moveCameraTo(photo);
  return true;
}

void addPicture() {
  if (!choosePictureFile(preferences.imageFolder)) return finishPage();
  const bool isStatic = newObjectKind() & NEW_STATIC;
  // Made before any record is touched, so a file that cannot be loaded changes nothing in the
  // table.
  MRV::Object* object = makePicture(fileDialogPath, isStatic ? 1 : 0);
  if (!object) return finishPage();
  const int index = freeObjectCount();
  ObjectRecord& record = objectRecords[index];
  if (!keepObject(record, object)) return finishPage();
  projectHeader.currentObject = std::int16_t(index);
  projectHeader.objectCount = std::int16_t(index + 1);
  u16copy(record.picture, PICTURE_PATH_UNITS, fileDialogPath);
  setPictureName(record, fileDialogPath);
  Position at = cameraPosition();
  if (isStatic) {
    at = {SCREEN_MIDDLE, SCREEN_MIDDLE};
    record.altitude = 0.0;
  } else {
    // On the simple map the user gets a note whose answer is ignored, and the picture stays at the
    // camera position read above. Otherwise the photo's own place is offered.
    if (projectHeader.mapMode == SIMPLE_MAP)
      askYes(TEXT_NOT_IN_SIMPLE_MAP, NOTE_OK);
    else if (!takePhotoPosition(&at))
      at = cameraPosition();
    // Globe pictures start at altitude 100, library objects at 0.
    record.altitude = GLOBE_PICTURE_ALTITUDE;
  }
  record.longitude = at.longitude;
  record.latitude = at.latitude;
  setNewObjectDefaults(record, FREE_PICTURE, PICTURE_RADIUS);
  record.isStatic = isStatic ? 1 : 0;
  addToScene(object);
  recordUndoStep(UNDO_OBJECT_ADDED);
  finishPage();
}

// Puts a made object into the record, the view and the selection.
void showChangedObject(ObjectRecord& record, MRV::Object* object) {
  // Expects the old scene object to be out of the scene already, because keepObject overwrites the
  // record's handle.
  if (!keepObject(record, object)) return;
  addToScene(object);
  selectObjectInView(object);
}

void changePicture(ObjectRecord& record) {
  const int screenFixed = record.isStatic == 1 ? 1 : 0;
  if (choosePictureFile(preferences.imageFolder)) {
    // The path and name are replaced only once the new picture exists, so after a failure
    // record.picture still names the previous one.
    if (MRV::Object* object = makePicture(fileDialogPath, screenFixed)) {
      u16copy(record.picture, PICTURE_PATH_UNITS, fileDialogPath);
      setPictureName(record, fileDialogPath);
      if (!screenFixed) {
        // Starts from the object's present place, which therefore stays when the photo has no
        // position or the user declines it.
        Position at{record.longitude, record.latitude};
        if (takePhotoPosition(&at)) {
          record.longitude = at.longitude;
          record.latitude = at.latitude;
        }
      }
      showChangedObject(record, object);
      return;
    }
  }
  // Cancel, or a picture that cannot be made: the previous one again. When
  // that fails too the record stays, without a scene object.
  Text16 previous(record.picture, u16nlen(record.picture, PICTURE_PATH_UNITS));
  if (MRV::Object* object = makePicture(previous.c_str(), screenFixed)) showChangedObject(record, object);
}

void changeLibraryObject(ObjectRecord& record) {
  resetPreviewState();
  // The reference is passed in place and the result is not examined, because the object has to be
  // loaded again after Cancel too: changeFreeObject has already taken the old one out. The 0 means
  // that no group import is offered.
  if (mapsHooks.showObjectSelection)
    mapsHooks.showObjectSelection(0, &record.libraryRef, mainWindowWidth(), mainWindowHeight(), record.longitude,
                                  record.latitude);
  // A library object that cannot be made again leaves the record without a
  // scene object: the user's object and its settings stay.
  if (MRV::Object* object = loadLibraryObject(record.libraryRef, record.isStatic == 1 ? 1 : 0)) {
    showChangedObject(record, object);
    record.modelRadius = modelRadiusOf(object);
  }
  returnToEditor();
}

// ---- links

void setObjectLinkRoute(int route) {
  // Handed to setLink as a function, so that setLink can serve objects and texts without knowing
  // the record type.
  if (ObjectRecord* record = currentObjectRecord()) record->sidePanelSetting = std::int16_t(route);
}
void setTextLinkRoute(int route) {
  if (TextRecord* record = currentTextRecord()) record->sidePanelSetting = route;
}
void clearObjectLink() {
  // Both fields at -1 are the unlinked state in which a new object starts.
  if (ObjectRecord* record = currentObjectRecord()) record->boundPointId = -1, record->sidePanelSetting = -1;
}
void clearTextLink() {
  if (TextRecord* record = currentTextRecord()) record->boundPointId = -1, record->sidePanelSetting = -1;
}

// Offsets from the base id of a row: 926 sets an object's link, 957 deletes a text's link.
enum LinkButton { LINK_SHOW = 0, LINK_SET = 1, LINK_DELETE = 2 };
constexpr int OBJECT_LINK_ROW = 925, TEXT_LINK_ROW = 955;

void setLink(std::int32_t* pointId, void (*setRoute)(int), int undoKind) {
  const int route = projectHeader.currentRoute;
  // A link needs a valid route with at least two points; otherwise the user gets a message and
  // nothing is recorded.
  if (route < 0 || route >= ROUTE_COUNT || slotPointCount(route) < 2) {
    askYes(TEXT_LINK_NEEDS_ROUTE, NOTE_OK);
    return;
  }
  const RoutePoint* point = currentPointRecord();
  if (!point) return;
  askUnlessDismissed(TEXT_LINK_NOTE, NOTE_NOT_AGAIN, DISMISSED_LINK_NOTE);  // a note: any answer goes on
  // Recorded after the checks and before the first write, so a refused link leaves no undo step.
  recordUndoStep(undoKind);
  *pointId = point->pointId;
  setRoute(route);
  refreshSidePanel();
  invalidatePreview();
}

// The order counts: refreshPreview does nothing while the preview is marked up to date, so it has
// to be invalidated first.
void threeRefreshes() {
  refreshSidePanel();
  invalidatePreview();
  refreshPreview();
}

}  // namespace

// Removes only the record. The caller must take the scene object out beforehand, as
// deleteFreeObject does, because its handle is lost with the record.
void removeFreeObject() {
  const int count = freeObjectCount();
  const int current = projectHeader.currentObject;
  if (current < 0 || current >= count) return;
  // The table is passed its old count and returns the index to make current; the header's count
  // goes down only afterwards.
  projectHeader.currentObject = std::int16_t(removeTableRecord(objectRecords, count, current));
  projectHeader.objectCount = std::int16_t(count - 1);
  // Looked up after both header values have changed, so it is the record that is current now. With
  // none left, null is passed as the selection.
  const ObjectRecord* now = currentObjectRecord();
  selectObjectInView(now ? sceneObjectOf(now->sceneObject) : nullptr);
}

void showLinkedPoint(int pointId, void (*clearLink)()) {
  if (pointId == -1) return threeRefreshes();
  const int point = findPointOfPointId(pointId);
  // The linked point no longer exists, so the link is dropped if the caller gave a way to do it,
  // and the current route and point stay.
  if (point == -1) {
    if (clearLink) clearLink();
    return threeRefreshes();
  }
  const int route = findRouteOfPointId(pointId);
  if (route < 0 || route >= ROUTE_COUNT) return threeRefreshes();
  // Each route keeps its own current point, so this can be set before the route itself is
  // switched.
  projectHeader.currentPoint[route] = point;
  if (route != projectHeader.currentRoute) {
    // Has to run while currentRoute still names the route being left.
    showRouteLineInFull(projectHeader.currentRoute);
    projectHeader.currentRoute = route;
    // A route that is not enabled passes null, so its line is not highlighted.
    highlightRouteObject(projectHeader.routeEnabled[route] == 1 ? routeObjects[route] : nullptr);
  }
  // Fetched after the switch, so that the point is selected on the linked route's line.
  if (MRV::Itinerary* line = currentRouteObject()) line->selectControlPoint(point);
  if (projectHeader.editorMode != EDITOR_MODE_CAMERA)
    beginCameraFlight(0, 0.0, 0.0);
  else
    applyCameraTrackAtFrame();
  threeRefreshes();
}

void addFreeObject(int) {
  // A full table ignores the press. Passing this check also guarantees both branches a valid slot
  // at index freeObjectCount().
  if (freeObjectCount() >= MAX_OBJECTS) return;
  if (newObjectKind() & NEW_PICTURE)
    addPicture();
  else
    addLibraryObject();
}

void changeFreeObject(int) {
  ObjectRecord* record = currentObjectRecord();
  if (!record) return finishPage();
  // Recorded while the old object is still in the record and in the scene.
  recordUndoStep(UNDO_OBJECT_REPLACED);
  takeOutOfScene(*record);
  // The record's own kind decides here, not the side panel's choice for new objects.
  if (record->kind == FREE_LIBRARY_OBJECT)
    changeLibraryObject(*record);
  else if (record->kind == FREE_PICTURE)
    changePicture(*record);
  finishPage();
}

void deleteFreeObject(int) {
  ObjectRecord* record = currentObjectRecord();
  if (!record) return;
  recordUndoStep(UNDO_OBJECT_DELETED);
  if (!askUnlessDismissed(TEXT_DELETE_OBJECT, ASK_DELETE, DISMISSED_DELETE_OBJECT)) {
    refreshSidePanel();
    invalidatePreview();
    return;
  }
  // Comes before removeFreeObject, after which this pointer may refer to a different object or to
  // a slot out of use.
  takeOutOfScene(*record);
  removeFreeObject();
  refreshSidePanel();
  invalidatePreview();
}

void runItemLinkRow(int id) {
  const bool objects = id < TEXT_LINK_ROW;
  // Id 925 gives button 0 of the object row; 956 is not below 955, so it gives button 1 of the
  // text row.
  const int button = id - (objects ? OBJECT_LINK_ROW : TEXT_LINK_ROW);
  ObjectRecord* object = currentObjectRecord();
  TextRecord* text = currentTextRecord();
  // Only the item of the pressed row has to exist. The other pointer may be null, so the lines
  // below take an address only from the one checked here.
  if (objects ? !object : !text) return;
  std::int32_t* pointId = objects ? &object->boundPointId : &text->boundPointId;
  const int undoKind = objects ? UNDO_OBJECT_BOUND_POINT : UNDO_TEXT_BOUND_POINT;
  switch (button) {
    case LINK_SHOW:
      showLinkedPoint(*pointId, objects ? clearObjectLink : clearTextLink);
      break;
    case LINK_SET:
      setLink(pointId, objects ? setObjectLinkRoute : setTextLinkRoute, undoKind);
      break;
    case LINK_DELETE:
      recordUndoStep(undoKind);
      (objects ? clearObjectLink : clearTextLink)();
      refreshSidePanel();
      invalidatePreview();
      break;
    default: break;
  }
}
