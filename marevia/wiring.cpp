// The program's wiring: every hook table of the folders below is filled
// here, hook by hook, with the function that answers it. An entry left null
// is a step whose code is still to come.
#include "marevia/wiring.h"

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/item_drag.h"
#include "app/main_layout.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "app/route_lines.h"
#include "app/project_commands.h"
#include "app/shell_services.h"
#include "app/startup.h"
#include "app/view_glue.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/preferences_file.h"
#include "engine/document.h"
#include "engine/route_line.h"
#include "engine/track_eval_view.h"
#include "export/avi_recorders.h"
#include "export/capture_mode.h"
#include "export/dv_recorders.h"
#include "export/image_sequence.h"
#include "export/output_paths.h"
#include "export/player_display.h"
#include "export/preview_player.h"
#include "export/preview_refresh.h"
#include "export/quicktime_recorder.h"
#include "export/realtime_preview.h"
#include "export/wmv_recorder.h"
#include "gui/color_requester.h"
#include "gui/control_paint.h"
#include "gui/dialog_adapters.h"
#include "gui/blit.h"
#include "gui/file_dialog.h"
#include "gui/raster.h"
#include "gui/gui_host.h"
#include "gui/progress_window.h"
#include "gui/selection_list.h"
#include "gui/ui_text.h"
#include "gui/visibility_dialog.h"
#include "maps/map_dialog_services.h"
#include "panels/camera_values.h"
#include "panels/side_panel.h"
#include "maps/gps_import.h"
#include "maps/map_selection.h"
#include "maps/own_map_builder.h"
#include "maps/photo_geotag.h"
#include "maps/object_selection.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_object_loader.h"
#include "maps/place_database.h"
#include "maps/place_search_dialog.h"
#include "panels/panels_frame.h"
#include "panels/timeline_area.h"
#include "panels/value_text.h"

namespace {

void wireEngine() {
  EngineHooks& e = engineHooks;
  e = EngineHooks{};
  // texts and boxes
  e.uiText = uiText;
  e.showMessageBox = showMessageBoxText;
  e.showErrorBox = showErrorBoxIds;
  e.showFileDialog = showFileDialogForText;
  e.openProgressWindow = openProgressWindowText;
  e.updateProgressWindow = updateProgressWindow;
  e.closeProgressWindow = closeProgressWindow;
  // scene objects
  e.loadPoolObject = loadPoolObject;
  e.createImage = createPictureObject;
  e.createText = createTextObject;
  e.fontFolder = "";  // a slot's font file is found below the font roots as stored
  e.addSceneObject = addObjectToView;
  e.deleteSceneObject = deleteSceneObject;
  e.clearHighlights = clearViewSelection;
  e.renderFrame = renderFrameForProgress;
  e.mainWindowMinimised = mainWindowIsMinimised;
  // route objects
  e.createRouteObject = createRouteObject;
  e.deleteAllRoutes = deleteAllRoutes;
  e.deleteCurrentRoute = deleteCurrentRoute;
  e.rebuildControlPoints = rebuildRouteControlPoints;
  // setControlPointIcon, insertControlPoint and removeControlPoint are the
  // route objects' own: installRouteObjectBinding fills them at start-up.
  e.updateRouteLineRange = showRouteLineAt;
  // map layers
  e.removeMapLayers = removeProjectMapLayers;
  e.buildMapLayers = buildProjectMapLayers;
  // what undoing an edit asks of the view and the shell
  e.selectSceneObject = selectObjectInView;
  e.pickedObject = &pickedObject;
  e.removeNavigationGlobe = removeNavigationGlobeFromView;
  e.setUndoButtonEnabled = setUndoButtonEnabled;
  // the shell around an open
  e.setPreviewPlacementHold = setPreviewPlacementHold;
  e.refreshAfterProjectOpened = refreshAfterProjectOpened;
  // start-up
  e.desktopSize = desktopSize;
  e.applyLanguage = applyLanguageSetting;
  // the field evaluation and the camera-point strip
  e.setSimulationTime = setViewSimulationTime;
  e.updateScreenOverlays = updateViewOverlays;
  e.applySceneSettings = applyProjectSceneSettings;
  e.eyeDistance = viewEyeDistance;
  e.lineStyle = projectLineStyle;
  e.previewLineStyle = projectPreviewLineStyle;
  e.setPixelAspect = setViewPixelAspect;
  e.renderView = renderViewFrame;
  e.starPointSize = viewStarPointSize;
  e.setStarPointSize = setViewStarPointSize;
  e.enterThumbnailCapture = enterThumbnailCapture;
  e.leaveCaptureMode = leaveCaptureMode;
  e.updateCameraPointButtons = panels::updateCameraPointButtons;
  e.formatTimecode = timecodeText;
  e.thumbnailStripOrigin = panels::thumbnailStripOrigin;
  e.thumbnailScrollPosition = panels::thumbnailStripScrollPosition;
  e.drawShadedStrip = drawShadedStrip;
  e.storeRectInBackground = storeRectInBackground;
  e.skinPiece = skinPieceOfRow;
  e.drawImageClipped = drawImageClipped;
  e.renderThumbnailCaption = renderThumbnailCaptionText;
  // the shared path of every file dialog is the kit's
  sharedDialogPath = fileDialogPath;
  sharedDialogPathCapacity = FILE_DIALOG_PATH_LENGTH;
}

void wireTrackView() {
  TrackViewHooks& t = trackViewHooks;
  t = TrackViewHooks{};
  t.latLongHeightToXYZ = viewLatLongHeightToXYZ;
  t.xyzToLatLongHeight = viewXyzToLatLongHeight;
  t.flyToViewpoint = viewFlyToViewpoint;
  t.getViewpoint = viewGetViewpoint;
  t.setEphemerisDateTime = setSkyAndSunDate;
  t.setSunZenith = setSunZenith;
  t.pickLatLon = viewPickLatLon;
  t.latLonToWindow = viewLatLonToWindow;
  t.computeEyeDistance = viewEyeFacing;
  t.refreshPreview = refreshPreview;  // through the export table
  t.drawTimeline = updatePlayHead;
}

// The shell's half; the route objects' own half is bound to the scene at
// start-up (installRouteObjectBinding).
void wireRouteObjects() {
  RouteObjectHooks& r = routeObjectHooks;
  r.addToScene = addRouteToView;
  r.highlightRouteObject = highlightRouteObject;
  r.enterDialog = hidePreviewWindow;
  r.leaveDialog = showPreviewWindow;
  r.takeDragUndoPending = takeDragUndoPending;
  r.viewportSize = previewViewportSize;
  r.dragPickedItem = dragPickedItem;
}

void wireKit() {
  GuiHost& g = guiHost;
  g = GuiHost{};
  installDrawingHooks();
  installSelectionList();
  g.viewFlags = &preferences.viewFlags;
  g.rotaryControlMode = &preferences.rotaryControlMode;
  g.topRowY = 2;  // mainLayout's top row, the same at every size
  g.previewArea = previewAreaOfLayout;
  g.stripScrollCallback = scrollThumbnailStrip;
  // dialogs
  g.hidePreviewWindow = hidePreviewWindow;
  g.showPreviewWindow = showPreviewWindow;
  g.drawPreviewSnapshot = drawPreviewSnapshot;
  g.renderPreviewFrame = renderPreviewFrame;
  g.layoutMainWindow = layoutMainWindow;
  g.placePreviewWindow = placePreviewForDialogs;
  g.placeMainWindowControls = placeMainWindowControls;
  g.redrawMainWindow = redrawMainWindow;
  g.refreshSidePanel = refreshSidePanel;
  g.restoreEditorCamera = restoreEditorCamera;
  g.invalidatePreview = invalidatePreview;
  g.refreshPreview = refreshPreview;
  g.stopCameraFlight = stopCameraFlight;
  g.forgetPreviewPlacement = forgetPreviewPlacement;
  g.setRelayoutInProgress = setRelayoutInProgress;
  g.showOtherRoutesInFull = showOtherRoutesInFull;
  g.savePreferences = savePreferences;
  g.dimBehindDialogs = &preferences.modalLayerFlag7236;
  // settings dialogs
  g.projectHeader = &projectHeader;
  g.gpsTrackPointCount = &gpsTrackPointCount;
}

// The map dialogs' own dialogs, in the shapes they call them.
void showColourForMaps(int mode, std::uint32_t* colour, int windowWidth, int windowHeight) {
  // 0xAARRGGBB lies in memory as the requester's blue, green, red, alpha.
  showColorRequester(mode, reinterpret_cast<std::uint8_t*>(colour), windowWidth, windowHeight);
}
void showFadingForMaps(int windowWidth, int map, int windowHeight) { showVisibilityDialog(windowWidth, map, windowHeight); }

// The maps' dialogs show the view once it is attached; the own-map builder
// lays its ring of empty tiles for the renderer class that asks for it.
void handViewToMaps(MRV::SceneManager* view, int rendererClass) {
  objectSelectionHooks.sceneManager = view;
  graphicsCardClass = rendererClass;
}

// The library's types of the chosen object's type group, as references.
int groupTypeReferences(const PoolObjectRef& chosen, PoolObjectRef* references, int capacity) {
  int row = findPoolCategoryByPath(chosen.categoryFolder);
  if (row < 0) row = 0;
  const PoolCategory* category = poolCategoryAt(row);
  if (!category) return 0;
  int written = 0;
  for (int index = 0; index < category->objectCount && written < capacity; ++index) {
    const PoolObjectType* type = poolObjectTypeAt(row, index);
    if (!type || type->group != chosen.typeGroup) continue;
    PoolObjectRef& ref = references[written++];
    ref = PoolObjectRef{};
    fillPoolObjectRef(ref, row, index);
    ref.typeGroup = chosen.typeGroup;
    ref.objectIndex = std::uint16_t(index);
  }
  return written;
}

bool describePlace(const PlaceRecord* place, const char16_t** name, double* longitude, double* latitude) {
  if (!place) return false;
  *name = place->name ? place->name : u"";
  *longitude = place->longitude;
  *latitude = place->latitude;
  return true;
}

// The preview refresh, the player display, the players and the recorders.
void wireExport() {
  ExportHooks& x = exportHooks;
  x = ExportHooks{};
  x.refreshPreview = refreshStalePreview;
  x.totalFrameCount = countTotalFrames;
  x.drawFrameCounter = drawTimelineFrameCounter;
  x.startPlayerDisplay = startPlayerBar;
  x.showPlayerFrame = showPlayerBarFrame;
  x.drawPlayerProgress = drawPlayerBarProgress;
  x.runPreviewPlayer = runPreviewPlayer;
  x.runRealtimePreview = runRealtimePreview;
  x.recordDvStream = recordDvStream;
  x.recordDvAvi = recordDvAvi;
  x.recordAviFile = recordAviFile;
  x.recordLibAvi = recordLibAvi;
  x.recordQuickTime = recordQuickTime;
  x.recordWmv = recordWmv;
  x.recordImageSequence = recordImageSequence;
  x.forceDvExtension = forceDvExtension;
  x.forceAviExtension = forceAviExtension;
  x.forceMovExtension = forceMovExtension;
  x.forceWmvExtension = forceWmvExtension;
}

void wireMaps() {
  mapsHooks = MapsHooks{};
  mapsHooks.loadObjectLibrary = loadObjectLibrary;
  mapsHooks.unloadObjectLibrary = unloadObjectLibrary;
  mapsHooks.viewAttached = handViewToMaps;
  mapsHooks.showObjectSelection = showObjectSelection;
  objectSelectionHooks.quitRequested = &quitRequested;
  mapsHooks.showMapSelection = showMapSelection;
  mapsHooks.loadPlaceDatabase = loadPlaceDatabase;
  mapsHooks.showPlaceSearch = showPlaceSearch;
  mapsHooks.importGpsFile = importGpsFile;
  mapsHooks.readPhotoGeotag = readPhotoGeotag;
  mapsHooks.groupTypeReferences = groupTypeReferences;
  mapsHooks.describePlace = describePlace;
  mapDialogServices.showColorRequester = showColourForMaps;
  mapDialogServices.showVisibilityDialog = showFadingForMaps;
}

}  // namespace

void wireProgram() {
  wireEngine();
  wireTrackView();
  wireRouteObjects();
  wireKit();
  panelsHooks = PanelsHooks{};  // wired afresh each time, as the tests wire more than once
  installPanelsFrame();
  panelsHooks.refreshSidePanel = panels::refreshSidePanel;
  panelsHooks.showCameraValues = panels::showCameraValues;
  // The value labels' coordinates in the preferences' format.
  panelsHooks.formatLongitude = formatLongitude;
  panelsHooks.formatLatitude = formatLatitude;
  wireExport();
  wireMaps();
  startupServices = defaultStartupServices();
}
