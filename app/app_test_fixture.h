/*
 * Gives each test a fresh shell and undoes it afterwards. SetUp prepares the folders and the
 * registry file, creates the headless window system, then clears the shell's globals and fills the
 * hook tables, so a test can start the program without real windows or a 3-D view. The state under
 * test is global and not held by the fixture, which is why TearDown releases the program first and
 * only then empties the tables that the release may still call through. Tests read recorded errors
 * through errorLine and may rewrite the registry file before starting the program.
 */
#pragma once
// The program started on the headless window system for the shell's tests:
// a private configuration (registry.ini naming the staged data root) and
// private user folders, the skin from the staged program folder, no 3-D view
// (its attachment reports success), the dialogs answered from a script and
// the error boxes recorded. Every test ends with the program released and
// every table of the shell back at rest.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/main_loop.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/route_lines.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/startup.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/file_paths.h"
#include "engine/preferences_file.h"
#include "engine/track_eval_view.h"
#include "gui/control_paint.h"
#include "gui/dialog_adapters.h"
#include "gui/dialog_script.h"
#include "gui/file_dialog.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/message_box.h"
#include "gui/gui_window.h"
#include "gui/modal_layer.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/clock.h"
#include "platform/error_box.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "platform/window_headless.h"

namespace apptest {

// A borrowed pointer to the window system that system_ owns, kept at namespace scope because the
// clock function and the openWindowSystem lambda capture nothing. It is null between tests.
inline HeadlessWindowSystem* headless = nullptr;
// One entry a box in the order shown, each holding that box's lines.
inline std::vector<std::vector<std::u16string>> errorBoxes;

// Returns 0 while no headless system exists, so a stray clock call outside a test does not
// dereference null.
inline std::uint32_t headlessClock() { return headless ? headless->now() : 0; }

inline std::u16string errorLine(int box, int line) {
  return box < int(errorBoxes.size()) && line < int(errorBoxes[box].size()) ? errorBoxes[box][line] : u"<none>";
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's folders: process 4711 running a test Opens gets mrv-app-4711-Opens.
    folder_ = std::filesystem::temp_directory_path() /
              ("mrv-app-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
    std::filesystem::create_directories(folder_ / "config");
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    // The texts the tests expect are the English ones.
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    writeRegistry(std::string(MAREVIA_DATA_ROOT) + "/");

    system_ = std::make_unique<HeadlessWindowSystem>();
    // Has to be set before the clock is switched, because headlessClock reads the time through
    // this pointer.
    headless = system_.get();
    shellClock = headlessClock;
    errorBoxes.clear();
    setPlatformErrorSink([](const char16_t*, const char16_t* const* lines, int count) {
      errorBoxes.emplace_back();
      // A null line is stored as an empty string, so the line numbers a test asks for still match
      // the positions in the box.
      for (int i = 0; i < count; ++i) errorBoxes.back().push_back(lines[i] ? lines[i] : u"");
    });
    clearDialogScript();
    resetShellState();
    wire();
  }

  void TearDown() override {
    // Runs while the hooks, the window system and the clock are still in place; after the resets
    // below, the release would meet empty tables.
    releaseProgram();
    clearDialogScript();
    setPlatformErrorSink(nullptr);
    engineHooks = EngineHooks{};
    trackViewHooks = TrackViewHooks{};
    guiHost = GuiHost{};
    panelsHooks = PanelsHooks{};
    exportHooks = ExportHooks{};
    mapsHooks = MapsHooks{};
    startupServices = defaultStartupServices();
    resetShellState();
    // Detached here because system_ is destroyed only with the fixture object, after TearDown has
    // returned.
    setWindowSystem(nullptr);
    shellClock = platformMilliseconds;
    headless = nullptr;
    setRegistryFiles({});
    ::unsetenv("LC_ALL");
    languageSetting = 0;
    std::filesystem::remove_all(folder_);
  }

public:
  // The data root the configuration names, or no value at all.
  void writeRegistry(const std::string& dataRoot, bool withValue = true) {
    const std::string file = (folder_ / "config" / "registry.ini").string();
    // Opening truncates the file, so a test can call this again to replace the data root that
    // SetUp wrote.
    std::ofstream out(file);
    out << "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\DataBase]\n";
    // Without the value the section heading stays, which gives a test a registry that has the key
    // but no data root in it.
    if (withValue) out << "DATABASEDIR=" << dataRoot << "\n";
    // Closing flushes the text to disk before the registry is pointed at the file.
    out.close();
    setRegistryFiles({file});
  }

protected:
  // The hook tables as the program's wiring fills them, as far as the
  // shell's tests need them.
  void wire() {
    engineHooks = EngineHooks{};
    engineHooks.uiText = uiText;
    engineHooks.showMessageBox = showMessageBoxText;
    engineHooks.showErrorBox = showErrorBoxIds;
    engineHooks.showFileDialog = showFileDialogForText;
    engineHooks.desktopSize = desktopSize;
    engineHooks.applyLanguage = applyLanguageSetting;
    engineHooks.deleteCurrentRoute = deleteCurrentRoute;
    engineHooks.deleteAllRoutes = deleteAllRoutes;
    engineHooks.mainWindowMinimised = mainWindowIsMinimised;
    // The shared pointer and its capacity describe the same buffer and have to be changed
    // together.
    sharedDialogPath = fileDialogPath;
    sharedDialogPathCapacity = FILE_DIALOG_PATH_LENGTH;
    guiHost = GuiHost{};
    installDrawingHooks();
    // Points into the global preferences, so flags a test changes later are seen without wiring
    // again.
    guiHost.viewFlags = &preferences.viewFlags;
    guiHost.topRowY = 2;
    guiHost.previewArea = previewAreaOfLayout;
    guiHost.hidePreviewWindow = hidePreviewWindow;
    guiHost.showPreviewWindow = showPreviewWindow;
    // what the kit's relayout of the main window calls, as the program wires it
    guiHost.layoutMainWindow = layoutMainWindow;
    guiHost.placePreviewWindow = placePreviewForDialogs;
    guiHost.placeMainWindowControls = placeMainWindowControls;
    guiHost.redrawMainWindow = redrawMainWindow;
    guiHost.refreshSidePanel = refreshSidePanel;
    guiHost.restoreEditorCamera = restoreEditorCamera;
    guiHost.invalidatePreview = invalidatePreview;
    guiHost.refreshPreview = refreshPreview;
    guiHost.stopCameraFlight = stopCameraFlight;
    guiHost.forgetPreviewPlacement = forgetPreviewPlacement;
    guiHost.setRelayoutInProgress = setRelayoutInProgress;
    guiHost.showOtherRoutesInFull = showOtherRoutesInFull;
    guiHost.savePreferences = savePreferences;
    exportHooks = ExportHooks{};
    // Reads the header at each call, so a test may change the frame count after SetUp.
    exportHooks.totalFrameCount = [] { return int(projectHeader.frameCount); };

    startupServices = defaultStartupServices();
    startupServices.openWindowSystem = [] { return static_cast<WindowSystem*>(headless); };
    startupServices.loadSkin = [] { return loadSkinFrom(std::string(MAREVIA_STAGE_DIR) + "/gfx/mrv2plusbuttons.tga"); };
    startupServices.createSceneManager = [](const globe::MapNodeOptions&) -> MRV::SceneManager* { return nullptr; };
    startupServices.attachView = [](MRV::SceneManager*, WindowHandle) { return 1; };
    startupServices.listFontFiles = nullptr;  // the font chooser is not opened here
  }

  // Runs before wiring and again after the release. It overwrites handles and counters without
  // closing anything, so whatever they refer to must already be released.
  void resetShellState() {
    dataRoot[0] = 0;
    quitRequested = previewUpToDate = flyInCounter = playerBarActive = previewPlacementHold = 0;
    previewWindow = NO_WINDOW;
    graphicsCardKind = 0;
    dialogNesting = 0;
    relayoutRequested = 0;
    windowClosing = 0;
    placedPreviewRect = PreviewRect{};
    loopState = MainLoopState{};
    cameraFlight = CameraFlight{};
    clearDragState();
    setProjectDefaults();
    // All preferences become zero, not the program's defaults; a test that depends on another
    // value has to set it.
    std::memset(&preferences, 0, sizeof preferences);
    projectModified = 0;
    currentFrame = 0;
  }

  bool fileThere(const std::string& path) const { return std::filesystem::exists(path); }

  std::filesystem::path folder_;
  std::unique_ptr<HeadlessWindowSystem> system_;
};

}  // namespace apptest
