/*
 * Wires the whole program and inspects the global hook tables that result, then drives one wired
 * entry, the group import, against the staged object library. The tables are globals shared by the
 * tests of this binary, so each test begins with wireProgram and ends with unwire, which puts the
 * tables back to their defaults. The first test mostly compares pointers and calls a single hook,
 * so it opens no window. The second needs the library loaded between wiring and the call.
 */
#include "marevia/wiring.h"

#include <gtest/gtest.h>

#include "app/export_hooks.h"
#include "app/main_control_table.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/startup.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/track_eval_view.h"
#include "gui/file_dialog.h"
#include "gui/gui_host.h"
#include "app/shell_state.h"
#include "maps/map_dialog_services.h"
#include "maps/object_selection.h"
#include "maps/own_map_builder.h"
#include "maps/pool_catalogue.h"
#include "panels/value_callbacks.h"
#include "platform/utf16.h"

namespace {

// Every table back as before the wiring.
void unwire() {
  engineHooks = EngineHooks{};
  trackViewHooks = TrackViewHooks{};
  guiHost = GuiHost{};
  panelsHooks = PanelsHooks{};
  exportHooks = ExportHooks{};
  mapsHooks = MapsHooks{};
  // wireRouteObjects assigns its entries without clearing the table first, unlike the engine,
  // track view and kit wiring, so this line is what empties it between tests.
  routeObjectHooks = RouteObjectHooks{};
  // Not an empty table: these are the same default services that wireProgram installs as its last
  // step.
  startupServices = defaultStartupServices();
  resetMapDialogServices();
}

// Every entry the shell answers is filled once the program is wired; the
// entries that belong to code still to come are named here, so that filling
// one is a deliberate change of this list.
TEST(Wiring, EveryHookTheShellOwnsIsFilled) {
  wireProgram();
  // A reference, not a copy: the checks read the live global table.
  const EngineHooks& e = engineHooks;
  // The cast to void* lets function pointers of different signatures share one array with data
  // pointers such as pickedObject and fontFolder. The checks therefore show that an entry is
  // filled, not which function fills it.
  const void* engine[] = {
      (void*)e.uiText, (void*)e.showMessageBox, (void*)e.showErrorBox, (void*)e.showFileDialog,
      (void*)e.openProgressWindow, (void*)e.updateProgressWindow, (void*)e.closeProgressWindow,
      (void*)e.createImage, (void*)e.createText, (void*)e.addSceneObject, (void*)e.deleteSceneObject,
      (void*)e.clearHighlights, (void*)e.renderFrame, (void*)e.mainWindowMinimised, (void*)e.createRouteObject,
      (void*)e.deleteAllRoutes, (void*)e.deleteCurrentRoute, (void*)e.rebuildControlPoints,
      (void*)e.selectSceneObject, (void*)e.pickedObject, (void*)e.removeNavigationGlobe,
      (void*)e.setUndoButtonEnabled, (void*)e.removeMapLayers, (void*)e.buildMapLayers,
      (void*)e.loadPoolObject, (void*)e.updateRouteLineRange, (void*)e.setSimulationTime,
      (void*)e.updateScreenOverlays, (void*)e.applySceneSettings, (void*)e.eyeDistance, (void*)e.lineStyle,
      (void*)e.previewLineStyle, (void*)e.setPixelAspect, (void*)e.renderView, (void*)e.starPointSize,
      (void*)e.setStarPointSize, (void*)e.thumbnailScrollPosition, (void*)e.drawShadedStrip,
      (void*)e.storeRectInBackground, (void*)e.skinPiece, (void*)e.drawImageClipped,
      (void*)e.renderThumbnailCaption, (void*)e.updateCameraPointButtons, (void*)e.formatTimecode,
      (void*)e.thumbnailStripOrigin, (void*)e.setPreviewPlacementHold, (void*)e.desktopSize, (void*)e.applyLanguage,
      (void*)e.fontFolder, (void*)e.enterThumbnailCapture, (void*)e.leaveCaptureMode,
      (void*)e.refreshAfterProjectOpened,
  };
  // EXPECT rather than ASSERT, so one run reports every null entry. The number printed is the
  // position in the array above, not in the struct: entry 7 is createImage.
  for (std::size_t i = 0; i < std::size(engine); ++i) EXPECT_NE(engine[i], nullptr) << "engineHooks entry " << i;
  // Compares addresses: engine and kit must share one path buffer, so that a path written by one
  // is seen by the other. The pointer carries no length, hence the separate check of the capacity.
  EXPECT_EQ(sharedDialogPath, fileDialogPath);
  EXPECT_EQ(sharedDialogPathCapacity, std::size_t(FILE_DIALOG_PATH_LENGTH));
  // The route objects' binding fills its three at start-up.
  EXPECT_EQ(e.setControlPointIcon, nullptr);

  const TrackViewHooks& t = trackViewHooks;
  const void* view[] = {(void*)t.latLongHeightToXYZ, (void*)t.xyzToLatLongHeight, (void*)t.flyToViewpoint,
                        (void*)t.getViewpoint,       (void*)t.setEphemerisDateTime, (void*)t.setSunZenith,
                        (void*)t.pickLatLon,         (void*)t.latLonToWindow,     (void*)t.computeEyeDistance,
                        (void*)t.refreshPreview,     (void*)t.drawTimeline};
  for (std::size_t i = 0; i < std::size(view); ++i) EXPECT_NE(view[i], nullptr) << "trackViewHooks entry " << i;

  const RouteObjectHooks& r = routeObjectHooks;
  const void* routes[] = {(void*)r.addToScene, (void*)r.highlightRouteObject, (void*)r.enterDialog,
                          (void*)r.leaveDialog, (void*)r.takeDragUndoPending, (void*)r.viewportSize};
  for (std::size_t i = 0; i < std::size(routes); ++i) EXPECT_NE(routes[i], nullptr) << "routeObjectHooks entry " << i;

  const GuiHost& g = guiHost;
  // drawControl, textWidthN and runSelectionList are not assigned by name in wireKit; they come
  // from the install calls it makes just after clearing the table. Clearing after those calls
  // would lose them. viewFlags, rotaryControlMode, dimBehindDialogs, projectHeader and
  // gpsTrackPointCount are addresses of live variables, through which the kit sees current values.
  const void* kit[] = {
      (void*)g.drawControl, (void*)g.textWidthN, (void*)g.runSelectionList, (void*)g.viewFlags,
      (void*)g.rotaryControlMode, (void*)g.previewArea, (void*)g.stripScrollCallback, (void*)g.hidePreviewWindow,
      (void*)g.showPreviewWindow, (void*)g.drawPreviewSnapshot, (void*)g.renderPreviewFrame,
      (void*)g.layoutMainWindow, (void*)g.placePreviewWindow, (void*)g.placeMainWindowControls,
      (void*)g.redrawMainWindow, (void*)g.refreshSidePanel, (void*)g.restoreEditorCamera, (void*)g.invalidatePreview,
      (void*)g.refreshPreview, (void*)g.stopCameraFlight, (void*)g.forgetPreviewPlacement,
      (void*)g.setRelayoutInProgress, (void*)g.showOtherRoutesInFull, (void*)g.savePreferences,
      (void*)g.dimBehindDialogs, (void*)g.projectHeader, (void*)g.gpsTrackPointCount,
  };
  for (std::size_t i = 0; i < std::size(kit); ++i) EXPECT_NE(kit[i], nullptr) << "guiHost entry " << i;
  // A plain number, so it is compared by value instead of joining the null checks.
  EXPECT_EQ(g.topRowY, 2);

  // The panels' frame, the side panel's refresh, the camera values and the
  // value callbacks.
  const PanelsHooks& p = panelsHooks;
  // All but the last two entries come from installPanelsFrame; wireProgram sets refreshSidePanel
  // and showCameraValues itself afterwards. The table has to be cleared before both steps.
  const void* panels[] = {
      (void*)p.refreshToolbarStates, (void*)p.placeMainWindowControls, (void*)p.drawTimelineArea,
      (void*)p.redrawMainWindow, (void*)p.redrawEditorArea, (void*)p.drawOverviewMap, (void*)p.drawPreviewSnapshot,
      (void*)p.scrollThumbnailStripToCurrent, (void*)p.buildControlCaptions, (void*)p.freeControlCaptions,
      (void*)p.onThumbnailStripScrolled, (void*)p.onTimelineBarDragged, (void*)p.onTimelineBarReleased,
      (void*)p.onOverviewMapReleased,
      (void*)p.refreshSidePanel, (void*)p.showCameraValues,
  };
  for (std::size_t i = 0; i < std::size(panels); ++i) EXPECT_NE(panels[i], nullptr) << "panelsHooks entry " << i;
  // Every knob has the panels' value callback.
  for (const KnobDescriptor& knob : knobDescriptors)
    EXPECT_EQ(panelsHooks.knobs.*(knob.callback), panels::knobValueCallback) << "knob " << knob.id;
  // The export folder's own, every entry.
  const ExportHooks& x = exportHooks;
  const void* exporting[] = {(void*)x.refreshPreview, (void*)x.totalFrameCount, (void*)x.drawFrameCounter,
                             (void*)x.startPlayerDisplay, (void*)x.showPlayerFrame, (void*)x.drawPlayerProgress,
                             (void*)x.recordDvStream,     (void*)x.recordDvAvi,     (void*)x.recordAviFile,
                             (void*)x.recordLibAvi,       (void*)x.recordQuickTime, (void*)x.recordWmv,
                             (void*)x.recordImageSequence, (void*)x.runPreviewPlayer, (void*)x.runRealtimePreview};
  for (std::size_t i = 0; i < std::size(exporting); ++i) EXPECT_NE(exporting[i], nullptr) << "exportHooks entry " << i;
  // The maps folder's own.
  EXPECT_NE(mapsHooks.importGpsFile, nullptr);
  EXPECT_NE(mapsHooks.readPhotoGeotag, nullptr);
  EXPECT_NE(mapsHooks.groupTypeReferences, nullptr);
  EXPECT_NE(mapsHooks.describePlace, nullptr);
  EXPECT_NE(panelsHooks.formatLongitude, nullptr);
  EXPECT_NE(panelsHooks.formatLatitude, nullptr);
  EXPECT_NE(mapsHooks.loadObjectLibrary, nullptr);
  EXPECT_NE(mapsHooks.unloadObjectLibrary, nullptr);
  EXPECT_NE(mapsHooks.viewAttached, nullptr);
  EXPECT_NE(mapsHooks.showObjectSelection, nullptr);
  // The flag's own address is expected, so that the object selection sees a quit request made
  // while it is open.
  EXPECT_EQ(objectSelectionHooks.quitRequested, &quitRequested);
  // The attached view goes to the object selection, its renderer class to
  // the own-map builder.
  mapsHooks.viewAttached(nullptr, 2);
  // handViewToMaps only stores its two arguments, so a null view can be passed here.
  EXPECT_EQ(graphicsCardClass, 2);
  EXPECT_EQ(objectSelectionHooks.sceneManager, nullptr);
  // This global lies outside the tables unwire resets, so it is put back by hand.
  graphicsCardClass = 0;
  EXPECT_NE(mapsHooks.showMapSelection, nullptr);
  EXPECT_NE(mapsHooks.loadPlaceDatabase, nullptr);
  EXPECT_NE(mapsHooks.showPlaceSearch, nullptr);
  EXPECT_NE(mapDialogServices.showColorRequester, nullptr);
  EXPECT_NE(mapDialogServices.showVisibilityDialog, nullptr);

  const StartupServices& s = startupServices;
  const void* services[] = {(void*)s.openWindowSystem, (void*)s.loadSkin,         (void*)s.startFontEngine,
                            (void*)s.listFontFiles,
                            (void*)s.createSceneManager, (void*)s.attachView,     (void*)s.createMainWindow,
                            (void*)s.createPreviewWindow, (void*)s.createMainPanel, (void*)s.allocateBackground};
  for (std::size_t i = 0; i < std::size(services); ++i) EXPECT_NE(services[i], nullptr) << "start-up service " << i;

  // Reached even when a check above fails, because EXPECT does not leave the test.
  unwire();
}

// The free objects' group import gets every type of the chosen one's group
// from the staged library, in the category's order; a folder no category
// has means the first category.
TEST(Wiring, TheGroupImportListsTheTypesOfTheChosenGroup) {
  wireProgram();
  loadObjectLibrary(MAREVIA_DATA_ROOT "/");
  // Row 0 serves both passes below: groupTypeReferences finds it by its path, and falls back to it
  // when the path matches no category.
  const PoolCategory* category = poolCategoryAt(0);
  ASSERT_NE(category, nullptr);
  ASSERT_GT(category->objectCount, 0);
  const PoolObjectType* first = poolObjectTypeAt(0, 0);
  ASSERT_NE(first, nullptr);
  // Built with the same filter and order as the import. If the types' groups were 4, 7, 4, the
  // first type's group 4 would give the names at indices 0 and 2, so a count of 2.
  std::vector<std::u16string> expected;
  for (int i = 0; i < category->objectCount; ++i)
    if (const PoolObjectType* type = poolObjectTypeAt(0, i); type && type->group == first->group)
      expected.emplace_back(type->name);
  for (const char16_t* folder : {static_cast<const char16_t*>(category->path), u"no such category"}) {
    SCOPED_TRACE(utf16ToUtf8(folder));
    // Only typeGroup and categoryFolder are set, the two fields groupTypeReferences reads from the
    // chosen object.
    PoolObjectRef chosen{};
    chosen.typeGroup = std::uint16_t(first->group);
    u16copy(chosen.categoryFolder, 32, folder);
    // The import stops quietly at the capacity it is given, so too small a buffer would show up as
    // a short count.
    std::vector<PoolObjectRef> references(POOL_OBJECT_CAPACITY);
    const int count = mapsHooks.groupTypeReferences(chosen, references.data(), int(references.size()));
    // ASSERT, because the loop below indexes expected by count.
    ASSERT_EQ(count, int(expected.size()));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(std::u16string(references[i].objectName), expected[i]);
      // Holds for the unknown folder too: the reference is filled from the row actually used, not
      // from the folder asked for.
      EXPECT_EQ(std::u16string(references[i].categoryFolder), std::u16string(category->path));
      EXPECT_EQ(references[i].typeGroup, chosen.typeGroup);
    }
  }
  // Comes last because category and first were obtained from the loaded library; expected holds
  // its own copies of the names.
  unloadObjectLibrary();
  unwire();
}

}  // namespace
