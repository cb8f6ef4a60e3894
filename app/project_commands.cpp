/*
 * Carries out the project-level commands by calling engine, dialog and panel functions in a set
 * order. The shared state is global: projectHeader and the routes for the document, preferences
 * for kept choices, currentFrame, projectModified and quitRequested. New and load ask before they
 * replace the document, and a refusal or a cancelled dialog returns before it is emptied. After a
 * change the derived data (curves, tracks, map layers) is rebuilt first and the window, side panel
 * and preview are refreshed last, since drawing reads what was rebuilt.
 */
#include "app/project_commands.h"

#include <stdio.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "app/command_dispatch.h"
#include "app/command_steps.h"
#include "app/editor_state.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/maps_hooks.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/project_settings.h"
#include "app/route_lines.h"
#include "app/shell_dialogs.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "app/window_title.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_state.h"
#include "engine/point_editing.h"
#include "engine/project_file.h"
#include "engine/route_timing.h"
#include "engine/sun_position.h"
#include "engine/thumbnail_store.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/dialog_adapters.h"
#include "gui/file_dialog.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/raster.h"
#include "gui/ui_text.h"
#include "platform/known_folders.h"
#include "platform/process.h"
#include "platform/utf16.h"
#include "scene/itinerary.h"
#include "view/route_style_setup.h"
#include "view/scene_manager.h"
#include "view/scene_manager_hosts.h"
#include "view/screen_overlays.h"

namespace {

constexpr int TEXT_LOAD_QUESTION = 353, TEXT_NEW_QUESTION = 354;
constexpr int TEXT_REALLY_QUIT = 359, TEXT_SAVE_BEFORE_EXIT = 358;
constexpr int TEXT_NEEDS_CAMERA_POINTS = 370, TEXT_RESTART_FOR_GRAPHICS = 379;
constexpr int TEXT_VIDEO_FILTER = 438, TEXT_FILE_NOT_CREATED = 25;
// Bits of preferences.dismissedMessages. Once a bit is set, confirmUnlessDismissed lets the
// command go on without showing the question.
constexpr int DISMISS_LOAD = 0x1, DISMISS_NEW_PROJECT = 0x10;
// Result bits of the map selection. They are tested one by one, so a result of 6 counts as both a
// changed selection and changed settings.
constexpr int MAPS_SETTINGS_CHANGED = 0x2, MAPS_SELECTION_CHANGED = 0x4;
// A result of the program settings dialog other than these two, such as 1, leaves captions and
// title alone and gives no restart hint.
constexpr int SETTINGS_OK = 0, SETTINGS_OK_LANGUAGE_OR_VIEW = 2;
constexpr int REALTIME_PREVIEW_BUTTON = 460;
constexpr int SUN_DEFAULT_NOON = 1;
constexpr int FLY_IN_PASSES = 20;
constexpr auto DUAL_MONITOR_FIRST_FRAME_PAUSE = std::chrono::milliseconds(2000);

// The side panel's tabs: the editor modes (410) and each mode's sub-pages.
constexpr int TAB_ROUTE_MODE = 410, TAB_ROUTE_FIRST = 419, TAB_OBJECTS_FIRST = 423, TAB_FREE_OBJECTS = 425,
              TAB_TEXTS_FIRST = 426, TAB_CAMERA_FIRST = 442, TAB_EFFECTS_FIRST = 432, TAB_TOOLS_FIRST = 440;
constexpr std::int16_t OBJECTS_FREE_OBJECTS = 2;

// Output formats of the preferences and what each records.
enum VideoFormat {
  // These numbers are what preferences.videoFormat holds, so an enumerator cannot be renumbered
  // without changing what a stored choice selects. Values 1 and 2 share one writer and one file
  // type.
  FORMAT_DV_STREAM = 0,
  FORMAT_DV_AVI_1 = 1,
  FORMAT_DV_AVI_2 = 2,
  FORMAT_AVI_FILE = 3,
  FORMAT_LIB_AVI = 4,
  FORMAT_QUICKTIME = 5,
  FORMAT_WMV = 6,
  FORMAT_IMAGES = 7,
};

bool dualMonitor() { return (preferences.viewFlags & VIEW_DUAL_MONITOR) != 0; }

void checkMainTab(int id) {
  if (mainPanel) checkRadioControl(mainPanel, id, mainWindow);
}

void repaintWholeWindow() {
  if (mainWindow) invalidateRect(mainWindow, 0, 0, mainWindow->width, mainWindow->height);
}

// Both clock helpers do nothing without a scene manager. A stop needs its start on every path out,
// as in exportVideo, where the start follows the writer whatever it returned.
void stopSceneClock() {
  if (sceneManager) sceneManager->stopClock();
}
void startSceneClock() {
  if (sceneManager) sceneManager->startClock();
}

// Clamps the play head into the frames the project has. With frameCount 10 a currentFrame of 40
// becomes 9; with frameCount 0 the last frame counts as 0, so the play head stands at 0 and not at
// -1.
void holdCurrentFrame() {
  const int last = projectHeader.frameCount > 0 ? projectHeader.frameCount - 1 : 0;
  if (currentFrame > last) currentFrame = last;
  if (currentFrame < 0) currentFrame = 0;
}

// Export: the file type of the output format forced onto the chosen path;
// false when the longer path does not fit (the image series numbers and
// names its own files).
bool forceVideoExtension(int format) {
  // Stays null for the image series and for an unlisted format such as 9. The path is then left as
  // chosen and the export goes on.
  int (*force)() = nullptr;
  switch (format) {
    case FORMAT_DV_STREAM: force = exportHooks.forceDvExtension; break;
    case FORMAT_DV_AVI_1:
    case FORMAT_DV_AVI_2:
    case FORMAT_AVI_FILE:
    case FORMAT_LIB_AVI: force = exportHooks.forceAviExtension; break;
    case FORMAT_QUICKTIME: force = exportHooks.forceMovExtension; break;
    case FORMAT_WMV: force = exportHooks.forceWmvExtension; break;
    default: break;
  }
  // A forcer reports success with 0. One that was looked up must succeed, because recording would
  // otherwise go to a file without its type.
  return !force || force() == 0;
}

void recordVideo(int format) {
  int (*record)() = nullptr;
  switch (format) {
    case FORMAT_DV_STREAM: record = exportHooks.recordDvStream; break;
    case FORMAT_AVI_FILE: record = exportHooks.recordAviFile; break;
    case FORMAT_LIB_AVI: record = exportHooks.recordLibAvi; break;
    case FORMAT_QUICKTIME: record = exportHooks.recordQuickTime; break;
    case FORMAT_WMV: record = exportHooks.recordWmv; break;
    case FORMAT_IMAGES: record = exportHooks.recordImageSequence; break;
    // Takes both DV AVI formats and every number not listed above, so format 9 is recorded by the
    // DV AVI writer too.
    default: record = exportHooks.recordDvAvi; break;
  }
  // The writers show their own messages.
  if (record) record();
}

// A path kept in a preferences field only when it fits whole: a cut path
// would name another file.
void rememberPath(char16_t* field, std::size_t units, const char16_t* path) {
  // The comparison is strict to leave room for the closing zero: a field of 4 units takes a path
  // of 3 units, and one of 4 leaves the field's former path in place.
  if (u16len(path) < units) u16copy(field, units, path);
}

// Drops the curves and scene objects made from the routes before the points and routes themselves.
// The defaults then overwrite projectHeader, so a caller that wants to keep settings must save
// them first and put them back afterwards. The route styles come last because they are built from
// the fresh header.
void emptyDocumentForNewProject() {
  invalidateAllRouteCurves();
  releaseAllSceneObjects();
  freeAllRoutePoints();
  deleteAllRoutes();
  freeAllThumbnails();
  // Clears the whole slot table, so that no entry is left pointing at a freed point.
  for (auto& slot : routePoints)
    for (RoutePoint*& point : slot) point = nullptr;
  clearDocumentData();
  resetPointClipboardAndTracks();
  setProjectDefaults();
  MRV::buildAllRouteStyles(projectHeader);
}

// The stored page numbers and the checked tab buttons are separate state. Both are set here, or a
// button could show one page while the panel draws another.
void resetPagesToFirstTabs() {
  routeSubPage() = 0;
  objectsSubPage() = 0;
  textsSubPage() = 0;
  cameraSubPage() = 0;
  effectsSubPage() = 0;
  toolsSubPage() = 0;
  for (int tab : {TAB_ROUTE_FIRST, TAB_OBJECTS_FIRST, TAB_TEXTS_FIRST, TAB_CAMERA_FIRST, TAB_EFFECTS_FIRST,
                  TAB_TOOLS_FIRST})
    checkMainTab(tab);
  projectHeader.editorMode = 0;
  checkMainTab(TAB_ROUTE_MODE);
}

// The settings the project dialog chose, kept across the reset to defaults.
struct ChosenSettings {
  // keepChosenSettings fills this by position, so the order here must match its brace list. Two
  // swapped int32 fields would still compile. A further setting to be kept needs a place here and
  // in both functions below, otherwise the default replaces what the dialog chose.
  std::int32_t fieldOrder, pixelAspect, videoWidth, frameCount, videoHeight, timeMode;
  double frameRate;
  std::int16_t mapMode;
};
ChosenSettings keepChosenSettings() {
  const ProjectHeader& h = projectHeader;
  return {h.fieldOrder, h.pixelAspect, h.videoWidth, h.frameCount, h.videoHeight, h.timeMode, h.frameRate, h.mapMode};
}
void putBackChosenSettings(const ChosenSettings& c) {
  ProjectHeader& h = projectHeader;
  h.fieldOrder = c.fieldOrder;
  h.pixelAspect = c.pixelAspect;
  h.videoWidth = c.videoWidth;
  h.frameCount = c.frameCount;
  h.videoHeight = c.videoHeight;
  h.timeMode = c.timeMode;
  h.frameRate = c.frameRate;
  h.mapMode = c.mapMode;
}

}  // namespace

void minimiseMainWindow(int) {
  if (WindowSystem* system = windowSystem(); system && mainWindow) system->showWindow(mainWindow->hwnd, SHOW_MINIMISED);
}

// Save may have to ask for a file name, for instance after a new project, so the title is
// refreshed here as it is after Save As.
void saveProjectCommand(int) {
  saveProject();
  updateWindowTitle();
}

void saveProjectAsCommand(int) {
  saveProjectAs();
  updateWindowTitle();
}

// Ends nothing itself: it raises quitRequested and returns. The two ways of quitting without a
// save also delete the project backup.
void confirmQuit() {
  if (projectModified == 0) {
    if (askUser(TEXT_REALLY_QUIT, FLAGS_YES_NO) == MESSAGE_FIRST_BUTTON) {
      deleteProjectBackup();
      quitRequested = 1;
    }
    return;
  }
  switch (askUser(TEXT_SAVE_BEFORE_EXIT, FLAGS_YES_NO_CANCEL)) {
    case MESSAGE_FIRST_BUTTON:
      if (saveProjectAs() == 0) quitRequested = 1;
      break;
    case MESSAGE_SECOND_BUTTON:
      deleteProjectBackup();
      quitRequested = 1;
      break;
    default:
      break;  // Cancel, or no box: the program stays
  }
}

void exitProgram(int) { confirmQuit(); }

void loadProjectCommand(int) {
  if (!confirmUnlessDismissed(TEXT_LOAD_QUESTION, DISMISS_LOAD)) return;
  // The undo steps belong to the project being replaced, so they are dropped only once the open
  // has succeeded. A cancelled or unreadable file leaves history and title as they were.
  if (openProject() == 0) {
    updateWindowTitle();
    emptyUndoHistory();
  }
  MRV::buildAllRouteStyles(projectHeader);
}

void refreshAfterProjectOpened() {
  repaintWholeWindow();
  // Only the buttons are checked here; editorMode stays as it is and is read further down. Unlike
  // a new project, the Objects group gets its free objects tab, 425, and the Camera group is left
  // alone.
  for (int tab : {TAB_ROUTE_FIRST, TAB_FREE_OBJECTS, TAB_TEXTS_FIRST, TAB_EFFECTS_FIRST, TAB_TOOLS_FIRST, TAB_ROUTE_MODE})
    checkMainTab(tab);
  // Comes before the counter is drawn and the camera track is applied, because the play head may
  // lie beyond the end of a shorter opened project.
  holdCurrentFrame();
  layoutAtStoredSize();
  placeMainWindowControls();
  adoptProjectViewSwitch();
  redrawMainWindow();
  drawFrameCounter();
  // The pause blocks the calling thread for two seconds between the two calls that switch the
  // player frame.
  if (dualMonitor()) {
    showPlayerFrame(1, 0);
    std::this_thread::sleep_for(DUAL_MONITOR_FIRST_FRAME_PAUSE);
    showPlayerFrame(0, 0);
  }
  placePreviewAtLayout(0);
  refreshSidePanel();
  // On the Camera page the view follows the track at the current frame; on the other pages it is
  // the stored editor viewpoint.
  if (projectHeader.editorMode == EDITOR_MODE_CAMERA)
    applyCameraTrackAtFrame();
  else
    setCameraViewpoint(editorViewpoint());
  previewUpToDate = 0;
  refreshPreview();
  flyInCounter = FLY_IN_PASSES;
}

void newProject(int) {
  if (!confirmUnlessDismissed(TEXT_NEW_QUESTION, DISMISS_NEW_PROJECT)) return;
  // The dialog edits a copy: a cancel leaves the open project as it was.
  ProjectHeader chosen = projectHeader;
  // Any result but 0 stops here, a cancel (1) as well as a failure (-1), with document, backup and
  // undo history still untouched.
  if (shellDialogs.showProjectSettings(mainWindowWidth(), &chosen, PROJECT_SETTINGS_NEW, mainWindowHeight()) != 0)
    return;
  projectHeader = chosen;
  // Taken after the dialog's copy became the header and before the reset below writes the defaults
  // over it.
  const ChosenSettings kept = keepChosenSettings();
  projectModified = 1;
  deleteProjectBackup();
  emptyUndoHistory();
  emptyDocumentForNewProject();
  resetPagesToFirstTabs();
  putBackChosenSettings(kept);
  // Set once more after the reset, so the new project counts as unsaved whatever the reset did to
  // the flag.
  projectModified = 1;
  holdCurrentFrame();
  drawFrameCounter();
  // Runs before the map layers are built below, so they already show what was picked. The result
  // can be ignored because the layers are rebuilt in any case.
  if (projectHeader.mapMode == 1 && mapsHooks.showMapSelection)
    mapsHooks.showMapSelection(mainWindowWidth(), mainWindowHeight());
  repaintWholeWindow();
  // Cuts the old file name off but keeps its folder: /home/user/trip.prj becomes /home/user/. The
  // next save then asks for a name instead of writing over the old project, and the title has to
  // be refreshed after this.
  cutAfterLastSeparator(preferences.projectPath, std::size(preferences.projectPath));
  updateWindowTitle();
  removeProjectMapLayers();
  buildProjectMapLayers();
  relayoutForEditor();
  lookAtMapOfMode();
  setSunFromLocalTime(SUN_DEFAULT_NOON, 0.0);
  redrawMainWindow();
  repaintWholeWindow();
  refreshSidePanel();
}

// Unlike newProject, this hands the dialog the live header. The format values are therefore
// remembered first and written back when the dialog does not end with 0, even if it had already
// changed them.
void editProjectSettings(int) {
  const std::int32_t pixelAspect = projectHeader.pixelAspect, width = projectHeader.videoWidth,
                     height = projectHeader.videoHeight;
  const double frameRate = projectHeader.frameRate;
  if (shellDialogs.showProjectSettings(mainWindowWidth(), &projectHeader, PROJECT_SETTINGS_EDIT, mainWindowHeight()) !=
      0) {
    projectHeader.pixelAspect = pixelAspect;
    projectHeader.frameRate = frameRate;
    projectHeader.videoWidth = width;
    projectHeader.videoHeight = height;
    return;
  }
  projectModified = 1;
  invalidateAllRouteCurves();
  holdCurrentFrame();
  drawFrameCounter();
  recomputeAllTracks();
  // Frame rate is not part of this test: going from 25 to 30 at the same size still comes through
  // here, while 1920 by 1080 to 1280 by 720 does not.
  if (projectHeader.videoWidth == width && projectHeader.videoHeight == height &&
      projectHeader.pixelAspect == pixelAspect) {
    closePlayerBar();
    if (dualMonitor() && exportHooks.startPlayerDisplay)
      exportHooks.startPlayerDisplay(mainWindowHeight());
  }
  // After a size change the closing dialog's relayout redraws the window and
  // its player display.
  invalidatePreview();
  refreshPreview();
}

void selectMaps(int) {
  // Without the hook the result is 0: the view and the side panel are refreshed and the project is
  // not marked as modified.
  const int r = mapsHooks.showMapSelection ? mapsHooks.showMapSelection(mainWindowWidth(), mainWindowHeight()) : 0;
  if (r & MAPS_SELECTION_CHANGED) {
    freeAllThumbnails();
    removeProjectMapLayers();
    buildProjectMapLayers();
    projectModified = 1;
  }
  lookAtMapOfMode();
  if (r & MAPS_SETTINGS_CHANGED) projectModified = 1;
  refreshSidePanel();
}

void exportVideo(int) {
  // The tracks are set up before the camera points are counted, since the count decides whether
  // there is anything to film.
  initGlobalTracks();
  if (cameraPointCount() == 0) {
    askUser(TEXT_NEEDS_CAMERA_POINTS, FLAGS_INFORMATION_OK);
    return;
  }
  if (shellDialogs.showVideoSettings(mainWindowWidth(), &preferences, mainWindowHeight()) == 0) {
    // The dialog opens on the last export path. Despite its name, videoFolder holds the whole file
    // path, type included.
    u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, preferences.videoFolder);
    if (showFileDialogForText(TEXT_VIDEO_FILTER, FILE_DIALOG_SAVE) != 0) {
      const int format = preferences.videoFormat;
      // The type is added before the path is remembered and recorded, so the kept path and the
      // written file have the same name.
      if (forceVideoExtension(format)) {
        rememberPath(preferences.videoFolder, std::size(preferences.videoFolder), fileDialogPath);
        stopSceneClock();
        recordVideo(format);
        startSceneClock();
      } else {
        askUser(TEXT_FILE_NOT_CREATED, FLAGS_WARNING_OK);  // never a file under a cut name
      }
    }
  }
  // Reached after a cancel in either dialog, after a type that did not fit and after a failed
  // recording, so each of them ends with the editor's view back.
  restoreEditorView();
  refreshSidePanel();
}

void runRealtimePreviewCommand(int) {
  initGlobalTracks();
  if (cameraPointCount() == 0) {
    askUser(TEXT_NEEDS_CAMERA_POINTS, FLAGS_INFORMATION_OK);
    return;
  }
  stopSceneClock();
  const int route = projectHeader.currentRoute;
  // The current route may lie outside the slot table, and it is used as an index here.
  if (route >= 0 && route < SLOT_COUNT) routeTimeRaw[route] = 0;
  clearRouteHighlight();
  clearViewSelection();
  if (exportHooks.runRealtimePreview) exportHooks.runRealtimePreview(0, mainWindowWidth(), mainWindowHeight());
  // Undoes the clearing done before the preview: highlight, view and clock are put back in any
  // case, even when no preview hook is set and nothing was played.
  showOtherRoutesInFull();
  highlightRoute(projectHeader.currentRoute);
  resetAllParticleSystems();
  restoreEditorView();
  startSceneClock();
  placePreviewAtLayout(0);
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
}

void editProgramSettings(int) {
  // The dialog writes straight into preferences, so the old graphics values must be copied before
  // it opens for the comparison below.
  const std::int16_t graphicsMode = preferences.graphicsMode, graphicsSetting = preferences.settingsKept7254;
  const int r = shellDialogs.showProgramSettings(mainWindowWidth(), &preferences, mainWindowHeight());
  if (sceneHosts) MRV::removeSafeAreaOverlay(*sceneHosts);
  if (r == SETTINGS_OK) {
    if (preferences.graphicsMode != graphicsMode || preferences.settingsKept7254 != graphicsSetting)
      askUser(TEXT_RESTART_FOR_GRAPHICS, FLAGS_WARNING_OK);
  } else if (r == SETTINGS_OK_LANGUAGE_OR_VIEW) {
    if (mainPanel) setControlDisabled(mainPanel, REALTIME_PREVIEW_BUTTON, dualMonitor() ? 1 : 0);
    // Has to be set before the captions are built again, so that they come out in the newly chosen
    // language.
    languageSetting = preferences.language;
    updateWindowTitle();
    freeControlCaptions();
    buildControlCaptions();
    redrawMainWindow();
    refreshSidePanel();
  }
}

// The system's language counts only for setting 0. Setting 0 on a French system gives the French
// manual, while German as the setting gives the German one on that same system.
const char* manualFileName(int language, int system) {
  constexpr const char* GERMAN = "Marevia 9_GE.pdf";
  constexpr const char* FRENCH = "Marevia 9_FR.pdf";
  constexpr const char* ENGLISH = "Marevia 9_EN.pdf";
  switch (language) {
    case 0:
      return system == SYSTEM_LANGUAGE_GERMAN ? GERMAN : system == SYSTEM_LANGUAGE_FRENCH ? FRENCH : ENGLISH;
    case LANGUAGE_GERMAN: return GERMAN;
    case LANGUAGE_FRENCH: return FRENCH;
    default: return ENGLISH;  // there is no Italian manual
  }
}

void openManual(int) {
  const std::string path = programFolder() + manualFileName(languageSetting, systemLanguage);
  std::error_code error;
  // With the error code argument a failed lookup does not throw; it counts as a missing manual.
  if (!std::filesystem::is_regular_file(path, error)) {
    fprintf(stderr, "marevia: the manual %s is not there\n", path.c_str());
    return;
  }
  if (openDocument(path) != 0) fprintf(stderr, "marevia: xdg-open could not be started to show %s\n", path.c_str());
}

void undoCommand(int) {
  // Undoing can switch the editor mode, so the mode is read before the step and compared
  // afterwards to choose the layout work.
  const int modeBefore = projectHeader.editorMode;
  undoLastStep();
  invalidateRouteCurve();
  const int slot = projectHeader.currentRoute;
  // A route with fewer than two points has no stretch to travel, so track timing, play head and
  // timeline are skipped. The window is laid out again only if the step crossed into or out of the
  // Camera page.
  if (slotPointCount(slot) <= 1) {
    // A step kept on another page may take the user into or out of the
    // Camera page: the window is then laid out for the page it shows, and
    // the view is the one that page films.
    if ((modeBefore == EDITOR_MODE_CAMERA) != (projectHeader.editorMode == EDITOR_MODE_CAMERA)) {
      relayoutForEditor();
      if (projectHeader.editorMode == EDITOR_MODE_CAMERA) initGlobalTracks();
      redrawMainWindow();
      restoreEditorView();
    }
    invalidatePreview();
    refreshSidePanel();
    return;
  }
  recomputeAllTracks();
  initGlobalTracks();
  const int point = slot >= 0 && slot < SLOT_COUNT ? projectHeader.currentPoint[slot] : -1;
  // The play head moves to the frame of the point that is current after the undo. For a slot
  // outside the table the point is -1, and the check below then selects nothing.
  currentFrame = frameOfKey(slot, point);
  updatePlayHead();
  if (MRV::Itinerary* route = currentRouteObject(); route && point >= 0 && point < slotPointCount(slot))
    route->selectControlPoint(point);
  const bool cameraBefore = modeBefore == EDITOR_MODE_CAMERA;
  const bool cameraAfter = projectHeader.editorMode == EDITOR_MODE_CAMERA;
  // Four cases by the page before and after the step. Staying on the Camera page redraws timeline
  // and thumbnails, leaving or entering it needs a new layout, and a step between other pages only
  // starts a camera flight and redraws the timeline.
  if (cameraBefore && cameraAfter) {
    drawTimelineArea();
    applyCameraTrackAtFrame();
    drawThumbnailStrip(1);
  } else if (cameraBefore) {
    relayoutForEditor();
    redrawMainWindow();
    refreshSidePanel();
    beginCameraFlight(0, 0.0, 0.0);
    invalidatePreview();
  } else if (cameraAfter) {
    relayoutForEditor();
    initGlobalTracks();
    redrawMainWindow();
    refreshSidePanel();
    applyCameraTrackAtFrame();
    invalidatePreview();
    refreshPreview();
    drawThumbnailStrip(1);
  } else {
    beginCameraFlight(0, 0.0, 0.0);
    drawTimelineArea();
  }
  invalidatePreview();
  refreshPreview();
  refreshSidePanel();
}
