/*
 * Carries out the buttons that change a point's objects and texts, the project's colours and the
 * font slots. The editing commands share one course: find the current record and leave if there is
 * none, record the undo step, open a dialog, and apply its result to the record and the scene. The
 * undo step has to come before the dialog, because several dialogs write straight into the record.
 * Picture paths travel through the shared fileDialogPath, which choosePictureFile fills and
 * choosePointPicture reads.
 */
#include "app/point_item_commands.h"

#include "app/current_items.h"
#include "app/export_hooks.h"
#include "app/command_steps.h"
#include "app/item_dialogs.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/style_files.h"
#include "engine/track_eval.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/dialog_adapters.h"
#include "gui/file_dialog.h"
#include "gui/font_files.h"
#include "gui/gui_window.h"
#include "platform/utf16.h"
#include "scene/object3d.h"
#include "scene/text_object.h"

namespace {

enum PointObjectKind { POINT_OBJECT_OFF = 0, POINT_OBJECT_LIBRARY = 1, POINT_OBJECT_PICTURE = 2 };
constexpr int TEXT_IMAGES_FILTER = 435;
constexpr int TEXT_ERROR_LOADING_OBJECT = 30;
// Bits of the library dialog's result: 0x1 loads the chosen object and keeps the head's pose, 0x5
// loads it and also resets the pose.
constexpr int SELECTION_OK = 0x1, SELECTION_OTHER_OBJECT = 0x4;
constexpr double PICTURE_RADIUS = 100.0;
constexpr double FULL_SIZE = 100.0;
// The modes of the colour requester.
constexpr int COLOUR_PLAIN = 0, COLOUR_WITH_TRANSPARENCY = 1;

MRV::Object* loadLibraryObject(const PoolObjectRef& ref, int screenFixed) {
  return engineHooks.loadPoolObject ? engineHooks.loadPoolObject(ref, screenFixed) : nullptr;
}

MRV::Object* makePicture(const char16_t* path, int screenFixed) {
  return engineHooks.createImage ? engineHooks.createImage(path, screenFixed) : nullptr;
}

// Gives 0.0 for null and for an object that is no Object3D.
double modelRadiusOf(MRV::Object* object) {
  auto* model = dynamic_cast<MRV::Object3D*>(object);
  return model ? model->getModelRadius() : 0.0;
}

// The point's old object goes only once its replacement is in hand.
void replacePointObject(SceneHandle& handle, MRV::Object* replacement) {
  // The handle still names the old object here, so the removal comes before the handle takes the
  // replacement.
  removePickableSceneObject(handle);
  placeSceneObject(replacement, handle);
}

// Reads the key without comparing against keyCount, so the current point must exist and have a key
// in the track.
double pointTrackValue(int track) {
  const int route = projectHeader.currentRoute;
  return routeSlots[route].tracks[track].keys[projectHeader.currentPoint[route]].value;
}

// Writes size into the head size key of the current point and 0 into its other head tracks, up to
// TRACK_HEAD_LAST. A track with no key for the point is passed over.
void setHeadPose(double size) {
  const int route = projectHeader.currentRoute;
  const int point = projectHeader.currentPoint[route];
  for (int track = TRACK_HEAD_SIZE; track <= TRACK_HEAD_LAST; ++track)
    if (point < routeSlots[route].tracks[track].keyCount)
      routeSlots[route].tracks[track].keys[point].value = track == TRACK_HEAD_SIZE ? size : 0.0;
}

// A missing key reads as 0.0, the same as a size of zero.
double headSizeKey() {
  const int route = projectHeader.currentRoute;
  const int point = projectHeader.currentPoint[route];
  const Track& track = routeSlots[route].tracks[TRACK_HEAD_SIZE];
  return point < track.keyCount ? track.keys[point].value : 0.0;
}

// The library dialog for a point's reference; the loaded object, or none
// (the reference then as it was) after Cancel or a failed load.
MRV::Object* chooseLibraryObject(PoolObjectRef& ref, int* flags) {
  resetPreviewState();
  // The dialog edits ref in place, so this copy is what undoes its changes when nothing is loaded.
  const PoolObjectRef before = ref;
  *flags = mapsHooks.showObjectSelection
               ? mapsHooks.showObjectSelection(0, &ref, mainWindowWidth(), mainWindowHeight(),
                                               pointTrackValue(TRACK_LONGITUDE), pointTrackValue(TRACK_LATITUDE))
               : 0;
  // Without a selection hook the flags are 0, which takes the same way as Cancel.
  MRV::Object* object = (*flags & SELECTION_OK) ? loadLibraryObject(ref, 0) : nullptr;
  if (!object) ref = before;
  // Runs on every outcome, Cancel and failed loads included, to close what resetPreviewState
  // began.
  returnToEditor();
  return object;
}

// A picture chosen for a field of the point; none (the field as it was) for
// Cancel or a picture that cannot be made.
MRV::Object* choosePointPicture(char16_t (&field)[PICTURE_PATH_UNITS]) {
  if (!choosePictureFile(field)) return nullptr;
  MRV::Object* object = makePicture(fileDialogPath, 0);
  // The path enters the field only once the picture exists. It fits whole, since choosePictureFile
  // has refused longer ones.
  if (object) u16copy(field, PICTURE_PATH_UNITS, fileDialogPath);
  return object;
}

// Lets the colour requester edit the record's colour in place, as four bytes in memory order.
std::uint8_t* colourBytes(std::uint32_t& colour) { return reinterpret_cast<std::uint8_t*>(&colour); }

}  // namespace

int choosePictureFile(const char16_t* startPath) {
  const char16_t* start = startPath && startPath[0] ? startPath : preferences.imageFolder;
  // The two sources are arrays of different lengths, so the search for the terminator is bounded
  // by the one in use.
  const std::size_t units = u16nlen(start, start == preferences.imageFolder ? PREFERENCE_PATH_UNITS : PICTURE_PATH_UNITS);
  // The folder of the path with its closing separator; none gives the empty path.
  std::size_t folder = units;
  while (folder > 0 && start[folder - 1] != u'/' && start[folder - 1] != u'\\') --folder;
  // The dialog's path is preset to the folder alone: "maps/icons/a.png" gives "maps/icons/", and a
  // bare "a.png" gives the empty path.
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, Text16(start, folder).c_str());
  if (showFileDialogForText(TEXT_IMAGES_FILTER, FILE_DIALOG_OPEN) != 1) return 0;
  // A cut path would name another file: it is refused whole.
  if (u16len(fileDialogPath) >= PICTURE_PATH_UNITS) {
    engineMessage(TEXT_ERROR_LOADING_OBJECT);
    return 0;
  }
  // Keeps the path with its file name; the next call cuts the name off at the last separator.
  u16copy(preferences.imageFolder, PREFERENCE_PATH_UNITS, fileDialogPath);
  return 1;
}

// A null object is accepted and ignored, as the cast then gives null.
void setSceneTextLines(MRV::Object* object, const char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS]) {
  if (auto* text = dynamic_cast<MRV::Text*>(object)) text->setText(joinedTextLines(lines).c_str());
}

// Acts on the kind already set in the record: library and picture open their dialogs, anything
// else removes the object. After Cancel or a failed load the old object and its radius stay.
void chooseStopoverObject(int) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  recordUndoStep(UNDO_STOP_OBJECT_REPLACED);
  switch (point->stopObjectKind) {
    case POINT_OBJECT_LIBRARY: {
      int flags = 0;
      if (MRV::Object* object = chooseLibraryObject(point->stopObjectRef, &flags)) {
        replacePointObject(point->stopObject, object);
        point->stopObjectRadius = modelRadiusOf(object);
      }
      break;
    }
    case POINT_OBJECT_PICTURE:
      if (MRV::Object* object = choosePointPicture(point->stopObjectPicture)) {
        replacePointObject(point->stopObject, object);
        point->stopObjectRadius = PICTURE_RADIUS;
      }
      break;
    default:
      removePickableSceneObject(point->stopObject);
      break;
  }
  refreshSidePanel();
  previewUpToDate = 0;
}

// Works as chooseStopoverObject does, but also looks after the head's pose keys, which belong to
// the tracks and not to the object.
void chooseHeadObject(int) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  recordUndoStep(UNDO_HEAD_OBJECT_REPLACED);
  switch (point->headObjectKind) {
    case POINT_OBJECT_LIBRARY: {
      int flags = 0;
      if (MRV::Object* object = chooseLibraryObject(point->headObjectRef, &flags)) {
        replacePointObject(point->headObject, object);
        // Another object starts from the plain pose; a new style keeps it.
        if (flags & SELECTION_OTHER_OBJECT) setHeadPose(FULL_SIZE);
        point->headObjectRadius = modelRadiusOf(object);
      }
      break;
    }
    case POINT_OBJECT_PICTURE:
      if (MRV::Object* object = choosePointPicture(point->headObjectPicture)) {
        replacePointObject(point->headObject, object);
        // Only a size of zero is replaced, as the picture would have no extent with it; a size of
        // 60 stays, along with the rest of the pose.
        if (headSizeKey() == 0.0) setHeadPose(FULL_SIZE);
        point->headObjectRadius = PICTURE_RADIUS;
      }
      break;
    default:  // current, change adjustments, off: the point has no head object of its own
      removePickableSceneObject(point->headObject);
      break;
  }
  refreshSidePanel();
  invalidatePreview();
}

void activateStopoverTextInput(int) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  recordUndoStep(UNDO_STOP_TEXT_LINES);
  auto& lines = point->stopTextLines;
  // The five lines are edited directly in the record; any result but 0 leaves the scene text
  // alone.
  if (itemDialogs.showTextInput(lines[0], lines[1], lines[2], lines[3], lines[4], mainWindowWidth(),
                                mainWindowHeight()) != 0)
    return;
  // With no text object in the scene, the lines are simply kept in the record.
  if (MRV::Object* text = sceneObjectOf(point->stopText)) setSceneTextLines(text, lines);
}

// The switch only picks the colour's address, the undo kind and the requester's mode; the steps
// after it are common to all ids. A new colour needs a case here and, if it shows outside the
// preview, its own redraw below.
void chooseItemColour(int id) {
  std::uint32_t* colour = nullptr;
  int mode = COLOUR_PLAIN;
  int undoKind = 0;
  RoutePoint* point = currentPointRecord();
  FontSlot* slot = currentFontSlotRecord();
  switch (id) {
    case 665: colour = &projectHeader.sunDiffuseColor, undoKind = UNDO_SUN_DIFFUSE_COLOR; break;
    case 666: colour = &projectHeader.sunAmbientColor, undoKind = UNDO_SUN_AMBIENT_COLOR; break;
    case 701:
      // The commas make both assignments depend on the if, so without a slot colour stays null.
      if (slot) colour = &slot->textColor, undoKind = UNDO_FONT_TEXT_COLOR;
      break;
    case 703:
      if (slot) colour = &slot->outlineColor, undoKind = UNDO_FONT_OUTLINE_COLOR, mode = COLOUR_WITH_TRANSPARENCY;
      break;
    case 365: colour = &projectHeader.routeRestColor, undoKind = UNDO_ROUTE_REST_COLOR, mode = COLOUR_WITH_TRANSPARENCY; break;
    case 2502:
      if (point) colour = &point->lineColor, undoKind = UNDO_POINT_LINE_COLOR, mode = COLOUR_WITH_TRANSPARENCY;
      break;
    default: break;
  }
  // Covers unknown ids as well as a missing point or font slot, before any undo step is recorded.
  if (!colour) return;
  recordUndoStep(undoKind);
  itemDialogs.showColorRequester(mode, colourBytes(*colour), mainWindowWidth(), mainWindowHeight());
  refreshSidePanel();
  // This colour also shows outside the preview, so the whole main window is invalidated and the
  // preview refreshed at once.
  if (id == 365) {
    if (mainWindow) invalidateRect(mainWindow, 0, 0, mainWindow->width, mainWindow->height);
    invalidatePreview();
    refreshPreview();
  } else if (id == 2502) {
    // The route's line is drawn again over its whole length.
    const int route = projectHeader.currentRoute;
    if (routeObjects[route] && engineHooks.updateRouteLineRange)
      engineHooks.updateRouteLineRange(route, 0.0, double(ROUTE_UNITS_END));
    previewUpToDate = 0;
  } else {
    invalidatePreview();
  }
}

void chooseFont(int) {
  FontSlot* slot = currentFontSlotRecord();
  if (!slot) return;
  recordUndoStep(UNDO_FONT_FILE);
  // A null node means that no font was chosen, and the slot keeps its file.
  const FontNode* node = itemDialogs.showFontChooser(slot->fontFile, mainWindowWidth(), mainWindowHeight());
  if (!node) return;
  // A name the slot cannot hold whole is refused: cut, it would name another font.
  if (u16nlen(node->fileName, FONT_FILE_UNITS) >= std::size(slot->fontFile)) return;
  u16copy(slot->fontFile, std::size(slot->fontFile), node->fileName);
  // Receives only the slot's index, so the new file name must already be in the slot.
  applyFontToTexts(projectHeader.currentFontSlot);
  invalidatePreview();
}

void loadFontStyleCommand(int) {
  if (!currentFontSlotRecord()) return;
  recordUndoStep(UNDO_FONT_FILE);
  // Any result but 0 means no style was loaded, so texts, preview and panel are left as they are.
  if (loadFontStyle() != 0) return;
  applyFontToTexts(projectHeader.currentFontSlot);
  invalidatePreview();
  refreshSidePanel();
}

// Records no undo step and redraws nothing, unlike the load command.
void saveFontStyleCommand(int) { saveFontStyle(); }
