/*
 * Creates, deletes and edits the free texts of the project, one function per button. A text is a
 * record in textRecords plus a scene object that the record reaches through a handle; the records
 * below textCount are in use and currentText is the index of the selected one. Both ways of adding
 * a text check for room, make the scene text, let takeNewText fill the next record, and then put
 * the text into the scene, select it and record the undo step. Deleting runs the other way round:
 * undo step, question, scene object, record.
 */
#include "app/free_text_commands.h"

#include <algorithm>
#include <cstring>

#include "app/camera_viewpoint.h"
#include "app/current_items.h"
#include "app/command_steps.h"
#include "app/item_dialogs.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/place_loading.h"
#include "app/point_item_commands.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "platform/utf16.h"
#include "scene/text_object.h"

namespace {

constexpr int TEXT_KIND_CHOICE = 950;  // "Dynamic text|Static text"
constexpr int STATIC_TEXT = 1;
constexpr int SIMPLE_MAP = 1;
constexpr double SCREEN_MIDDLE = 50.0;
constexpr double NEW_TEXT_ALTITUDE = 100.0;
constexpr int CENTRED = 1;
enum Texts { TEXT_DELETE_TEXT = 361, TEXT_NOT_IN_SIMPLE_MAP = 387 };
enum MessageFlags { ASK_DELETE = 0x4da, NOTE_OK = 0x9 };

// Null when the hook is not set or makes nothing; both callers then stop before a record is
// touched.
MRV::Object* makeText(const char16_t* firstLine, int screenFixed) {
  return engineHooks.createText ? engineHooks.createText(firstLine, nullptr, screenFixed) : nullptr;
}

// A line of a text record from a name: at most 40 units, never half a
// character.
void setLine(char16_t (&line)[TEXT_LINE_UNITS], const char16_t* text) {
  const std::size_t length = u16len(text);
  std::size_t units = std::min<std::size_t>(length, TEXT_LINE_UNITS - 1);
  // A cut between the two halves of a surrogate pair leaves a high half (0xD800 to 0xDBFF) at the
  // end, which is dropped. With 39 digits and an emoji there are 41 units: the limit gives 40,
  // unit 39 is a high half, so 39 are kept.
  if (units < length && units > 0 && (text[units - 1] & 0xFC00) == 0xD800) --units;
  // Clearing the whole line first also ends the string, since the copy below brings no terminator.
  std::memset(line, 0, sizeof line);
  std::memcpy(line, text, units * sizeof(char16_t));
}

// The record at index textCount becomes a text in use and current, with
// the settings every new text starts with at the given place; none when
// the scene text cannot be kept.
TextRecord* takeNewText(MRV::Object* text, bool isStatic, double longitude, double latitude) {
  // There is no range check here, so callers must have compared freeTextCount() with MAX_TEXTS
  // first.
  const int index = freeTextCount();
  TextRecord& record = textRecords[index];
  // The handle is taken before the header changes, so a failure leaves textCount and currentText
  // as they were.
  record.sceneText = attachSceneObject(text);
  if (!record.sceneText) {
    // No record owns the scene text at this point, and the callers simply return on null, so it
    // has to be deleted here.
    if (engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(text);
    return nullptr;
  }
  projectHeader.currentText = std::int16_t(index);
  projectHeader.textCount = std::int16_t(index + 1);
  record.isStatic = isStatic ? 1 : 0;
  record.longitude = longitude;
  record.latitude = latitude;
  record.altitude = NEW_TEXT_ALTITUDE;
  std::fill(std::begin(record.rotation), std::end(record.rotation), 0.0);
  // Both fades last one second, rounded to whole frames: 29.97 + 0.5 = 30.47 is cut to 30.
  record.fadeInFrames = record.fadeOutFrames = std::uint16_t(truncToInt(projectHeader.frameRate + 0.5));
  record.stopFrames = 0;
  record.fadeInEffect = record.fadeOutEffect = 0;
  record.facesCamera = 0;
  record.fontSlot = 0;
  record.alignment = CENTRED;
  std::memset(record.lines, 0, sizeof record.lines);
  record.boundPointId = -1;
  record.sidePanelSetting = -1;  // the linked route
  return &record;
}

void addToScene(MRV::Object* object) {
  if (engineHooks.addSceneObject) engineHooks.addSceneObject(object);
}

// True when the dialog ends with 0. It works directly on the five lines of the record, and the
// scene text has to be updated by the caller.
bool editLines(TextRecord& record) {
  auto& lines = record.lines;
  return itemDialogs.showTextInput(lines[0], lines[1], lines[2], lines[3], lines[4], mainWindowWidth(),
                                   mainWindowHeight()) == 0;
}

}  // namespace

// Works on the table and the header alone. The scene text must be removed beforehand, while the
// record still holds its handle.
void removeFreeText() {
  const int count = freeTextCount();
  const int current = projectHeader.currentText;
  if (current < 0 || current >= count) return;
  projectHeader.currentText = std::int16_t(removeTableRecord(textRecords, count, current));
  projectHeader.textCount = std::int16_t(count - 1);
}

void applyTextFont(const TextRecord& record) {
  // The cast gives null for a handle without an object and for an object that is not a text, and
  // the font is then left alone.
  if (auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(record.sceneText))) text->setFont(fontPathOfSlot(record.fontSlot));
}

void addFreeText(int) {
  if (freeTextCount() >= MAX_TEXTS) return;
  const bool isStatic = getChoiceValue(mainPanel, TEXT_KIND_CHOICE) == STATIC_TEXT;
  MRV::Object* text = makeText(u"", isStatic ? 1 : 0);
  if (!text) return;
  CameraViewpoint view;
  // Without a viewpoint from the view, the stored camera values decide where the text goes.
  if (!getCameraViewpoint(&view)) view = viewpointFromCameraValues(cameraValues);
  // A static text takes 50, 50 as its place, the middle of the screen, while a globe text takes
  // the longitude and latitude of the viewpoint.
  TextRecord* record = isStatic ? takeNewText(text, true, SCREEN_MIDDLE, SCREEN_MIDDLE)
                                : takeNewText(text, false, view.longitude, view.latitude);
  if (!record) return;
  addToScene(text);
  selectObjectInView(text);
  // The step is recorded before the input dialog opens, so adding the text is one step whether the
  // lines are typed or cancelled.
  recordUndoStep(UNDO_TEXT_ADDED);
  refreshSidePanel();
  // Draws the window at once, before the input dialog opens.
  updateWindowNow(mainWindow);
  invalidatePreview();
  // Cancelled, the text stays empty with the scene text's own font.
  if (!editLines(*record)) return;
  setSceneTextLines(text, record->lines);
  applyTextFont(*record);
}

void addPlaceText(int) {
  // The map mode is checked before the search, so the user does not pick a place that could not be
  // used.
  if (projectHeader.mapMode == SIMPLE_MAP) {
    askYes(TEXT_NOT_IN_SIMPLE_MAP, NOTE_OK);
    return;
  }
  if (freeTextCount() >= MAX_TEXTS) return;
  int option = 0;
  const PlaceRecord* place = searchPlace(0, mainWindowWidth(), mainWindowHeight(), &option);
  const char16_t* name = nullptr;
  double longitude = 0, latitude = 0;
  // The hook must deliver a name and a position; otherwise the command ends before anything has
  // been made.
  if (!place || !mapsHooks.describePlace || !mapsHooks.describePlace(place, &name, &longitude, &latitude)) return;
  char16_t firstLine[TEXT_LINE_UNITS];
  setLine(firstLine, name);
  MRV::Object* text = makeText(firstLine, 0);
  if (!text) return;
  TextRecord* record = takeNewText(text, false, longitude, latitude);
  if (!record) return;
  // Has to follow takeNewText, which zeroes all lines. Both arrays have TEXT_LINE_UNITS units, so
  // the whole buffer is copied with its zeroed rest.
  std::memcpy(record->lines[0], firstLine, sizeof firstLine);
  applyTextFont(*record);
  addToScene(text);
  selectObjectInView(text);
  recordUndoStep(UNDO_TEXT_ADDED);
  // Outside the camera mode the view flies to the place; in it the camera track at the current
  // frame sets the view instead.
  if (projectHeader.editorMode != EDITOR_MODE_CAMERA)
    beginCameraFlight(1, longitude, latitude);
  else
    applyCameraTrackAtFrame();
  projectModified = 1;
  redrawMainWindow();
  invalidatePreview();
  refreshSidePanel();
}

void deleteFreeText(int) {
  TextRecord* record = currentTextRecord();
  if (!record) return;
  // Recorded while the text is still in the table, so the step can bring it back. Answering No
  // leaves the step in the history.
  recordUndoStep(UNDO_TEXT_DELETED);
  if (!askUnlessDismissed(TEXT_DELETE_TEXT, ASK_DELETE, DISMISSED_DELETE_TEXT)) {
    refreshSidePanel();
    invalidatePreview();
    return;
  }
  // Must come before removeFreeText, which moves the next record into this slot; record would then
  // refer to another text.
  removePickableSceneObject(record->sceneText);
  removeFreeText();
  refreshSidePanel();
  invalidatePreview();
}

void editFreeTextLines(int) {
  TextRecord* record = currentTextRecord();
  // Without a current text the dialog is not opened, and a cancelled dialog leaves the project
  // unmarked.
  if (!record || !editLines(*record)) return;
  if (MRV::Object* text = sceneObjectOf(record->sceneText)) setSceneTextLines(text, record->lines);
  // No undo step is kept of this edit, but the project has changed.
  projectModified = 1;
}
