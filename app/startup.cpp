// The program's start-up in its fixed order, from the scene graph's hints
// to the first preview, and the ways it ends when a step fails.
//
//   steps 1-14   settings and services before any window
//   steps 15-22  the main window, the preview window and the controls
//   steps 23-30  the 3-D view, the first paint, crash recovery and the project
#include "app/startup.h"

#include <osg/DisplaySettings>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/drag_state.h"
#include "app/editor_state.h"
#include "app/export_hooks.h"
#include "app/main_controls.h"
#include "app/main_layout.h"
#include "app/main_loop.h"
#include "app/maps_hooks.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/place_loading.h"
#include "app/preview_window.h"
#include "app/route_lines.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_diagnosis.h"
#include "app/view_glue.h"
#include "app/window_identity.h"
#include "app/window_title.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_state.h"
#include "engine/file_paths.h"
#include "engine/preferences_file.h"
#include "engine/project_file.h"
#include "engine/route_object_binding.h"
#include "engine/route_timing.h"
#include "engine/undo_history.h"
#include "gui/dialog_adapters.h"
#include "gui/gui_error_box.h"
#include "gui/font_files.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/modal_layer.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"
#include "platform/error_box.h"
#include "platform/known_folders.h"
#include "platform/ui_lock.h"
#include "platform/utf16.h"
#include "scene/clw_model_loader.h"
#include "scene/object.h"
#include "scene/object3d.h"
#include "scene/object_shading.h"
#include "scene/route_style.h"
#include "view/map_layers.h"
#include "view/route_style_setup.h"
#include "view/scene_manager.h"
#include "view/scene_manager_hosts.h"

StartupServices startupServices = defaultStartupServices();

namespace {

// ---------------------------------------------------------------- texts and values

constexpr int TEXT_EMPTY = 39;
constexpr int TEXT_CANT_OPEN_WINDOW = 1, TEXT_FREE_MEMORY_WINDOW = 2;
constexpr int TEXT_PANEL_NO_MEMORY = 5, TEXT_CANT_CREATE_PREVIEW = 6, TEXT_PANEL_FREE_MEMORY = 7;
constexpr int TEXT_NOT_ENOUGH_MEMORY = 9, TEXT_NO_BACKGROUND = 10, TEXT_FREE_MEMORY = 11;
constexpr int TEXT_DEPTH_TOO_LOW = 20;
constexpr int TEXT_BACKUP_FOUND = 378;
constexpr int FLAGS_YES_NO_WARNING = 0x5A;
// The data root's message: the text the program has always shown for it.
constexpr const char16_t* DATA_ROOT_MESSAGE = u"Error, can't read RegOpenKeyEx DataBaseDir!";
// Messages of failures the program has always had no text for.
constexpr const char16_t* NO_DISPLAY_MESSAGE = u"Error, the display cannot be opened (is DISPLAY set?)!";
constexpr const char16_t* FONT_ENGINE_MESSAGE = u"Error, the font engine (FreeType) cannot be started!";

constexpr int MIN_SCREEN_DEPTH = 24;
constexpr int MAIN_PANEL_CAPACITY = 1200;
constexpr int MIN_CLIENT_WIDTH = 1024, MIN_DUAL_CLIENT_WIDTH = 2048, MIN_CLIENT_HEIGHT = 720;
constexpr int MULTISAMPLE_MODE = 2;
constexpr int FLY_IN_PASSES = 20;
constexpr int MODE_TAB_ROUTE = 410;
// Where the dual-monitor player's picture lies inside its display.
constexpr int PLAYER_PICTURE_X = 18, PLAYER_PICTURE_Y = 49;

// The timeline bar's frame: eight 8-pixel pieces of the skin from this row.
constexpr int TIMELINE_FRAME_FIRST_ROW = 394;
constexpr int TIMELINE_FRAME_CORNER = 8;
constexpr int TIMELINE_EMPTY_GREY = 37;

// The sky and the highlights of the editor.
constexpr float STAR_POINT_SIZE = 2.0f, MOON_SCALE = 5.0f;
constexpr double SUN_SCALE = 4.0;

// ---------------------------------------------------------------- default services

int attachViewToWindow(MRV::SceneManager* manager, WindowHandle window) {
  return manager ? manager->attachToWindow(window, MULTISAMPLE_MODE) : MRV::RENDERER_FAILED;
}

MRV::SceneManager* newSceneManager(const globe::MapNodeOptions& options) {
  return new MRV::SceneManager(options, nullptr);
}

WindowHandle newPreviewWindow(WindowHandle parent, int x, int y, int width, int height) {
  WindowSystem* system = windowSystem();
  return system ? system->createChildWindow(parent, x, y, width, height) : NO_WINDOW;
}

// ---------------------------------------------------------------- failures

void showErrorLines(const char16_t* line1) {
  const char16_t* lines[4] = {line1, uiText(TEXT_EMPTY), uiText(TEXT_EMPTY), uiText(TEXT_EMPTY)};
  showPlatformErrorBox(u"Request:", lines, 4);
}

void freeBackground() {
  alignedFree(backgroundImage);
  backgroundImage = nullptr;
}

int failWithPreferencesWritten(int t1, int t2, int t3, int t4) {
  showErrorBoxTexts(t1, t2, t3, t4);
  savePreferences();
  return EXIT_STATUS_FAILED;
}

// ---------------------------------------------------------------- steps

void setSceneGraphHints() {
  osg::DisplaySettings* settings = osg::DisplaySettings::instance().get();
  settings->setNumOfDatabaseThreadsHint(1);
  settings->setNumOfHttpDatabaseThreadsHint(1);
}

// Step 5: both layer tables start empty.
void emptyMapLayerTables() {
  MRV::baseMapLayer = nullptr;
  for (auto& layer : MRV::extraMapLayers) layer = nullptr;
  MRV::maskOverlayLayer = nullptr;
}

// Step 6.
void setUpTimelineBarStyle() {
  ProgressBarStyle& style = timelineBarStyle;
  style = ProgressBarStyle{};
  style.kind = 1;
  style.fill = nullptr;
  style.cornerSize = TIMELINE_FRAME_CORNER;
  for (int& c : style.emptyColor) c = TIMELINE_EMPTY_GREY;
  style.flags = 1;
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) style.framePieces[i] = skinPiece(TIMELINE_FRAME_FIRST_ROW + i);
}

int startKitFontEngine() { return fontEngine() ? 0 : -1; }

// Step 8.
globe::MapNodeOptions globeOptions() {
  globe::MapNodeOptions options;
  options.enableLighting = true;
  options.terrain.driver = "mp";
  options.terrain.skirtRatio = 0.05f;
  options.terrain.premultipliedAlpha = false;
  options.terrain.primaryTraversalMask = 0xFF0000;
  options.terrain.secondaryTraversalMask = 0xFF0000;
  return options;
}

// Step 10: every folder absolute, none relying on the working folder.
void setUpFolders() {
  gfxFolder = utf16ToUtf8(dataRoot) + "gfx/";
  MRV::setDataFolder(dataRoot);
  MRV::loadParticleTexture(utf8ToUtf16(programFolder() + "gfx/particles.tga"));
  MRV::installClwModelLoader();
  MRV::setSceneObjectHost(sceneManager);
  installRouteObjectBinding(sceneManager, gfxFolder);
}

// Steps 11 and 18: the small, text and title fonts.
void createGuiFonts() {
  FontDescription small;
  small.height = -12;
  small.weight = 700;
  u16copy(small.faceName, FONT_FACE_NAME_LENGTH, u"Tahoma");
  FontDescription title = small;
  title.height = -19;
  title.weight = 400;
  createFont(small, &smallFont);
  createFont(small, &textFont);
  createFont(title, &titleFont);
  setFontColor(&textFont, 0xAAA7A8);
}

// Step 19 and after: the main window shown where it was, and known to the desktop.
void showMainWindow(const WindowPlacement& place) {
  WindowSystem* system = windowSystem();
  if (place.x != PLACE_NOT_SET && place.y != PLACE_NOT_SET) system->moveWindow(mainWindow->hwnd, place.x, place.y);
  const bool dual = (preferences.viewFlags & VIEW_DUAL_MONITOR) != 0;
  presentMainWindow(mainWindow->hwnd, dual ? MIN_DUAL_CLIENT_WIDTH : MIN_CLIENT_WIDTH, MIN_CLIENT_HEIGHT);
  system->showWindow(mainWindow->hwnd, (preferences.viewFlags & VIEW_WINDOW_MODE) ? SHOW_NORMAL : SHOW_MAXIMISED);
  setPlatformErrorBoxOwner(system->nativeWindow(mainWindow->hwnd));
  forgetWindowTitle();
  updateWindowTitle();
}

// Step 26: the autosave backup left by a crash, offered for recovery; the
// mode the project is then loaded in.
int offerCrashRecovery() {
  if (projectBackupExists() == 1 && showMessageBoxText(TEXT_BACKUP_FOUND, FLAGS_YES_NO_WARNING) == MESSAGE_FIRST_BUTTON) {
    const std::u16string backup = utf8ToUtf16(projectBackupPath());
    u16copy(sharedDialogPath, sharedDialogPathCapacity, backup.c_str());
    readProjectHeader(sharedDialogPath);
    const std::u16string saveAs = lastSavePointPath(preferences.projectPath, std::size(preferences.projectPath));
    u16copy(preferences.projectPath, std::size(preferences.projectPath), saveAs.c_str());
    MRV::buildAllRouteStyles(projectHeader);
    return 1;
  }
  u16copy(sharedDialogPath, sharedDialogPathCapacity, preferences.projectPath);
  if (readProjectHeader(sharedDialogPath) == 0) MRV::buildAllRouteStyles(projectHeader);
  return 0;
}

// Step 27: the sky's sizes and the highlight colours.
void setUpSkyAndHighlights() {
  if (sceneManager) {
    if (sceneManager->starPointSize.valid()) sceneManager->starPointSize->set(STAR_POINT_SIZE);
    if (sceneManager->moonScale.valid()) sceneManager->moonScale->set(MOON_SCALE);
    sceneManager->setSunScale(SUN_SCALE);
  }
  setSelectedObjectColor(0.5f, 0.0f, 0.0f);
  setHoveredObjectColor(0.5f, 0.5f, 0.0f);
  setPointColor(1.0f, 0.5f, 0.5f);
  setSelectedPointColor(0.5f, 1.0f, 0.5f);
}

// Step 29: the editor after the project loaded.
void showLoadedProject() {
  resetSubPages();
  projectHeader.editorMode = 0;
  if (mainPanel) checkRadioControl(mainPanel, MODE_TAB_ROUTE, mainWindow);
  // Within the frames there are, and 0 without any.
  currentFrame = std::max(0, std::min(currentFrame, projectHeader.frameCount - 1));
  layoutMainWindow(mainWindow->width, mainWindow->height);
  placeMainWindowControls();
  adoptProjectViewSwitch();
  recomputeAllTracks();
  initGlobalTracks();
  redrawMainWindow();
  drawFrameCounter();
  MRV::buildAllRouteStyles(projectHeader);
  placePreviewAtLayout(0);
  showOtherRoutesInFull();
  refreshSidePanel();
  restoreEditorCamera();
  showEditorSun();
  previewUpToDate = 0;
  refreshPreview();
  flyInCounter = FLY_IN_PASSES;
}

void showPlayerAtStart() {
  if (preferences.viewFlags & VIEW_DUAL_MONITOR)
    validateWindowRect(playerDisplay.x + PLAYER_PICTURE_X, playerDisplay.y + PLAYER_PICTURE_Y, playerDisplay.width,
                       playerDisplay.height);
  UiLockGuard lock;
  showPlayerFrame(0, 0);
  drawPlayerProgress();
}

}  // namespace

StartupServices defaultStartupServices() {
  StartupServices s;
  s.openWindowSystem = openX11WindowSystem;
  s.loadSkin = loadSkin;
  s.startFontEngine = startKitFontEngine;
  s.listFontFiles = collectFontFiles;
  s.createSceneManager = newSceneManager;
  s.attachView = attachViewToWindow;
  s.createMainWindow = createGuiWindow;
  s.createPreviewWindow = newPreviewWindow;
  s.createMainPanel = createPanel;
  s.allocateBackground = alignedAlloc;
  return s;
}

int startProgram() {
  // 1. Hints, the routes' curves, the start time and the system language.
  setSceneGraphHints();
  invalidateAllRouteCurves();
  programStartTime = shellClock();
  effectClockStart = programStartTime;
  detectSystemLanguage();
  // 2. The data root.
  const std::u16string root = readDataRoot();
  if (root.empty()) {
    showErrorLines(DATA_ROOT_MESSAGE);
    return EXIT_STATUS_FAILED;
  }
  u16copy(dataRoot, DATA_ROOT_UNITS, root.c_str());
  // The globe view reads its shaders below the data root as it is made.
  MRV::setDataFolder(dataRoot);
  // 3.-6. Work tables, the layer tables, the timeline's bar (the object
  // library follows the folders of step 10, which its models need).
  clearDragState();
  emptyMapLayerTables();
  setUpTimelineBarStyle();
  // 7. The font engine and the font list.
  if (!startupServices.startFontEngine || startupServices.startFontEngine() != 0) {
    showErrorLines(FONT_ENGINE_MESSAGE);
    return EXIT_STATUS_FAILED;
  }
  if (startupServices.listFontFiles) startupServices.listFontFiles();
  // 8. The globe without a window.
  sceneManager = startupServices.createSceneManager ? startupServices.createSceneManager(globeOptions()) : nullptr;
  // 9. The document and the places.
  clearDocumentData();
  // 10. Folders and the particle texture; 4. the object library.
  setUpFolders();
  if (mapsHooks.loadObjectLibrary) mapsHooks.loadObjectLibrary(utf16ToUtf8(dataRoot));
  // 12. The lock and the skin (which says itself why it could not load).
  initUiLock();
  WindowSystem* system = startupServices.openWindowSystem ? startupServices.openWindowSystem() : nullptr;
  setWindowSystem(system);
  if (!startupServices.loadSkin || startupServices.loadSkin() != 0) return EXIT_STATUS_FAILED;
  // 13. The display.
  if (!system) {
    showErrorLines(NO_DISPLAY_MESSAGE);
    return EXIT_STATUS_FAILED;
  }
  if (system->screenDepth() < MIN_SCREEN_DEPTH) {
    showErrorLines(uiText(TEXT_DEPTH_TOO_LOW));
    return EXIT_STATUS_FAILED;
  }
  // 14. Defaults, preferences (which refuse a small desktop) and route styles.
  setProjectDefaults();
  loadPreferences();
  MRV::buildAllRouteStyles(projectHeader);
  // The places are sorted by country names in the interface language, which
  // is known from here on; they load while the window is made.
  startPlaceDatabaseLoad();
  // 15.-16. The window's place and size.
  const WindowPlacement place =
      placeMainWindow(preferences.windowRect, preferences.viewFlags, system->screenWidth(), system->screenHeight());
  preferences.windowRect[0] = place.x;
  preferences.windowRect[1] = place.y;
  preferences.windowRect[2] = place.width;
  preferences.windowRect[3] = place.height;
  preferences.viewFlags = place.viewFlags;
  quitRequested = 0;
  clearDragState();
  // 17. The layout and the background.
  layoutMainWindow(place.width, place.height);
  backgroundImage = static_cast<std::uint32_t*>(
      startupServices.allocateBackground(std::ptrdiff_t(place.width) * place.height * 4));
  if (!backgroundImage)
    return failWithPreferencesWritten(TEXT_NOT_ENOUGH_MEMORY, TEXT_NO_BACKGROUND, TEXT_FREE_MEMORY, TEXT_EMPTY);
  buildBackgroundImage(place.width, place.height);
  // 18. Fonts.
  createGuiFonts();
  // 19. The main window.
  mainWindow = startupServices.createMainWindow(place.width, place.height, place.x, place.y);
  if (!mainWindow) {
    freeBackground();
    return failWithPreferencesWritten(TEXT_CANT_OPEN_WINDOW, TEXT_FREE_MEMORY_WINDOW, TEXT_EMPTY, TEXT_EMPTY);
  }
  showMainWindow(place);
  // 20. The preview's child window.
  const MainLayout& m = mainLayout;
  previewWindow = startupServices.createPreviewWindow(mainWindow->hwnd, m.previewX, m.previewY, m.previewWidth,
                                                      m.previewHeight);
  if (previewWindow == NO_WINDOW) {
    destroyGuiWindow();
    freeBackground();
    return failWithPreferencesWritten(TEXT_PANEL_NO_MEMORY, TEXT_CANT_CREATE_PREVIEW, TEXT_PANEL_FREE_MEMORY, TEXT_EMPTY);
  }
  placedPreviewRect = {m.previewX, m.previewY, m.previewWidth, m.previewHeight};
  placedPreviewWidth = m.previewWidth;
  placedPreviewHeight = m.previewHeight;
  viewportWidth = m.previewWidth;
  viewportHeight = m.previewHeight;
  // 21.-22. The main control list and its controls.
  mainPanel = startupServices.createMainPanel(MAIN_PANEL_CAPACITY);
  if (!mainPanel) {
    destroyGuiWindow();
    freeBackground();
    return failWithPreferencesWritten(TEXT_PANEL_NO_MEMORY, TEXT_CANT_CREATE_PREVIEW, TEXT_PANEL_FREE_MEMORY, TEXT_EMPTY);
  }
  createMainWindowControls();
  // 23. The program folder is the working folder (nothing relies on it).
  quitRequested = 0;
  setWorkingFolder(programFolder());
  // 24. The 3-D view on the preview window.
  graphicsCardKind = startupServices.attachView ? startupServices.attachView(sceneManager, previewWindow) : 0;
  if (graphicsCardKind == MRV::RENDERER_FAILED) {
    std::fprintf(stderr, "marevia: the 3-D view cannot be shown: %s\n", describeViewFailure(previewWindow).c_str());
    showErrorBoxTexts(TEXT_NOT_ENOUGH_MEMORY, TEXT_NO_BACKGROUND, TEXT_FREE_MEMORY, TEXT_EMPTY);
    return EXIT_STATUS_FAILED;
  }
  makeSceneHosts(graphicsCardKind, applyStereoSettings);
  if (mapsHooks.viewAttached) mapsHooks.viewAttached(sceneManager, graphicsCardKind);
  // 25. The first paint.
  redrawMainWindow();
  refreshSidePanel();
  if (!guiWindowMinimised()) updateWindowNow(mainWindow);
  // 26. Crash recovery, or the last project's header.
  const int backupMode = offerCrashRecovery();
  // 27. The title, the map layers, the sky and the highlights.
  updateWindowTitle();
  buildProjectMapLayers();
  setUpSkyAndHighlights();
  // 28.-29. The project.
  system->showWindow(previewWindow, SHOW_HIDDEN);
  const int loaded = loadProject(backupMode);
  clearUndoHistory();
  setUndoButtonEnabled(0, 0);
  if (loaded == 0) {
    showLoadedProject();
  } else {
    // The controls were made at provisional places; without a project the
    // pages still need theirs, or a page shows its rows piled up. The page
    // drawn before then places its own buttons again where it drew them
    // (the route notice's "Create starting point" sits below its lines).
    placeMainWindowControls();
    refreshSidePanel();
    MRV::buildAllRouteStyles(projectHeader);
    setCameraViewpoint(editorViewpoint());
    showEditorSun();
  }
  // 30. The preview shown again, and the player's first frame.
  system->showWindow(previewWindow, dialogNesting > 0 ? SHOW_HIDDEN : SHOW_NORMAL);
  showPlayerAtStart();
  return EXIT_STATUS_OK;
}

int winMain() {
  const int status = startProgram();
  if (status != EXIT_STATUS_OK) return status;
  loopState = MainLoopState{};
  runMainLoop();
  shutDownProgram();
  return EXIT_STATUS_OK;
}
