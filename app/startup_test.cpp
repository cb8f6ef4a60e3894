#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/app_test_fixture.h"
#include "app/editor_state.h"
#include "app/place_loading.h"
#include "app/window_identity.h"
#include "app/window_title.h"
#include "engine/preferences_file.h"
#include "engine/project_file.h"
#include "view/scene_manager.h"
#include "gui/gui_panel.h"

namespace {

using apptest::errorBoxes;
using apptest::errorLine;
using apptest::headless;

class StartupTest : public apptest::ShellTest {
 protected:
  bool preferencesWritten() const { return fileThere(preferencesFilePath()); }
  // A project file as the program writes it, from the defaults with changes.
  void writeProject(const std::string& path, int frameCount) {
    setProjectDefaults();
    projectHeader.frameCount = frameCount;
    ASSERT_EQ(writeProjectFile(path), 0);
  }
  // The preferences a previous run left: the last project's path.
  void rememberLastProject(const std::string& path) {
    setPreferenceDefaults();
    u16copy(preferences.projectPath, std::size(preferences.projectPath), utf8ToUtf16(path).c_str());
    savePreferences();
  }
  int visibleControls() const {
    int visible = 0;
    for (int i = 0; i < mainPanel->count; ++i) visible += mainPanel->controls[i].visible == 1;
    return visible;
  }
};

// Each start-up failure: the lines it shows, the exit status, whether the
// preferences are written and whether a window is left.
TEST_F(StartupTest, EachFailureEndsWithItsMessageAndAFailureStatus) {
  struct Case {
    const char* what;
    std::function<void(StartupTest&)> arrange;
    std::u16string firstLine, secondLine;
    bool preferences;
  };
  const std::u16string dataRootLine = u"Error, can't read RegOpenKeyEx DataBaseDir!";
  const std::string dataRoot = std::string(MAREVIA_DATA_ROOT) + "/";
  const Case cases[] = {
      {"no data root", [](StartupTest& t) { t.writeRegistry("", false); }, dataRootLine, u"", false},
      {"an empty data root", [](StartupTest& t) { t.writeRegistry(""); }, dataRootLine, u"", false},
      {"a data root that is no folder",
       [&](StartupTest& t) { t.writeRegistry(dataRoot + "object/object_frag.glsl"); }, dataRootLine, u"", false},
      {"no font engine", [](StartupTest&) { startupServices.startFontEngine = [] { return -1; }; },
       u"Error, the font engine (FreeType) cannot be started!", u"", false},
      {"no skin", [](StartupTest&) { startupServices.loadSkin = [] { return -1; }; }, u"<none>", u"<none>", false},
      {"no display", [](StartupTest&) { startupServices.openWindowSystem = [] { return (WindowSystem*)nullptr; }; },
       u"Error, the display cannot be opened (is DISPLAY set?)!", u"", false},
      {"a display of 16 bits", [](StartupTest&) { headless->depth = 16; },
       u"Error, you must have at least a displaydepth of 24bit!\n\nProgram exiting!", u"", false},
      {"no background", [](StartupTest&) { startupServices.allocateBackground = [](std::ptrdiff_t) -> void* { return nullptr; }; },
       u"Error, not enought memory!", u"Can't create background!", true},
      {"no main window",
       [](StartupTest&) { startupServices.createMainWindow = [](int, int, int, int) -> GuiWindow* { return nullptr; }; },
       u"Error, can't open window!", u"Free some memory and try again!", true},
      {"no preview window",
       [](StartupTest&) {
         startupServices.createPreviewWindow = [](WindowHandle, int, int, int, int) { return NO_WINDOW; };
       },
       u"Error, not enought memory!", u"Can't create preview!", true},
      {"no control list", [](StartupTest&) { startupServices.createMainPanel = [](int) -> GuiPanel* { return nullptr; }; },
       u"Error, not enought memory!", u"Can't create preview!", true},
      {"no 3-D view", [](StartupTest&) { startupServices.attachView = [](MRV::SceneManager*, WindowHandle) { return 0; }; },
       u"Error, not enought memory!", u"Can't create background!", false},
  };
  for (const Case& c : cases) {
    wire();
    headless->depth = 24;
    writeRegistry(dataRoot);
    std::filesystem::remove(preferencesFilePath());
    errorBoxes.clear();
    c.arrange(*this);
    EXPECT_EQ(startProgram(), EXIT_STATUS_FAILED) << c.what;
    EXPECT_EQ(errorLine(0, 0), c.firstLine) << c.what;
    EXPECT_EQ(errorLine(0, 1), c.secondLine) << c.what;
    EXPECT_EQ(preferencesWritten(), c.preferences) << c.what;
    if (c.preferences) {
      EXPECT_EQ(mainWindow, nullptr) << c.what << ": the window is gone";
      EXPECT_EQ(backgroundImage, nullptr) << c.what << ": the background is freed";
    }
    releaseProgram();
  }
}

// The program starts on a fresh user's folders: a 1,024 x 720 window named
// by the program and the empty project, the bars' controls shown, and the
// preview at its place in the layout.
TEST_F(StartupTest, AFreshStartShowsTheEditorWindow) {
  ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(mainWindow->width, 1024);
  EXPECT_EQ(mainWindow->height, 720);
  HeadlessWindowSystem::Window* window = headless->window(mainWindow->hwnd);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->show, SHOW_NORMAL);
  EXPECT_EQ(window->title, std::u16string(uiText(64)) + uiText(65));
  EXPECT_EQ(window->instanceName, "marevia");
  EXPECT_EQ(window->className, "Marevia");
  EXPECT_EQ(window->iconWidth, WINDOW_ICON_SIZE);
  EXPECT_EQ(window->minClientWidth, 1024);
  EXPECT_EQ(window->minClientHeight, 720);

  HeadlessWindowSystem::Window* preview = headless->window(previewWindow);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->parent, mainWindow->hwnd);
  EXPECT_EQ(preview->x, 10);
  EXPECT_EQ(preview->y, 42);
  EXPECT_EQ(preview->outerWidth - headless->frameWidth, 654);
  EXPECT_EQ(preview->outerHeight - headless->frameHeight, 367);
  EXPECT_EQ(preview->show, SHOW_NORMAL);

  EXPECT_EQ(visibleControls(), 19) << "the bars' controls alone";
  EXPECT_EQ(getControlChecked(mainPanel, 410), 1);
  EXPECT_EQ(utf16ToUtf8(dataRoot), std::string(MAREVIA_DATA_ROOT) + "/");
  EXPECT_EQ(gfxFolder, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
  EXPECT_TRUE(errorBoxes.empty());
  EXPECT_TRUE(askedDialogs().empty()) << "no backup, no question";

  // The end: the preferences hold the window's place and size.
  const WindowRect placed = headless->windowRect(mainWindow->hwnd);
  shutDownProgram();
  std::string bytes;
  ASSERT_TRUE(std::filesystem::exists(preferencesFilePath()));
  EXPECT_EQ(std::filesystem::file_size(preferencesFilePath()), 8288u);
  setPreferenceDefaults();
  loadPreferences();
  EXPECT_EQ(preferences.windowRect[0], placed.left);
  EXPECT_EQ(preferences.windowRect[1], placed.top);
  EXPECT_EQ(preferences.windowRect[2], 1024);
  EXPECT_EQ(preferences.windowRect[3], 720);
}

TEST_F(StartupTest, TheLastProjectOpensWithinItsFrames) {
  const std::string project = (folder_ / "empty.prj").string();
  writeProject(project, 0);
  rememberLastProject(project);
  currentFrame = 5;
  ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  EXPECT_EQ(projectHeader.frameCount, 0);
  EXPECT_EQ(currentFrame, 0) << "a project without frames shows frame 0";
  EXPECT_EQ(flyInCounter, 20);
  EXPECT_EQ(projectHeader.editorMode, 0);
  EXPECT_EQ(headless->window(mainWindow->hwnd)->title, std::u16string(uiText(64)) + u"empty");
}

// A last project saved in the camera view starts in it, with the switch on
// and the way back to the project's editor view.
TEST_F(StartupTest, TheLastProjectBringsItsViewSwitch) {
  const std::string project = (folder_ / "camera-view.prj").string();
  setProjectDefaults();
  projectHeader.frameCount = 10;
  projectHeader.viewSwitch = 1;
  projectHeader.editorViewpoint[0] = 47.5;
  projectHeader.editorViewpoint[2] = 250000.0;
  ASSERT_EQ(writeProjectFile(project), 0);
  rememberLastProject(project);
  setProjectDefaults();
  ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  EXPECT_EQ(projectHeader.viewSwitch, 1);
  EXPECT_EQ(getControlChecked(mainPanel, 232), 1);
  EXPECT_EQ(savedEditorViewpoint.latitude, 47.5);
  EXPECT_EQ(savedEditorViewpoint.range, 250000.0);
}

// The controls leave their provisional places at start-up whether the last
// project opens or there is none, and the side panel is drawn after that:
// its page moves the buttons it shows (the route notice's "Create starting
// point") to where it draws them, and a placement after the page would put
// the button back under the notice's lines, where no click finds it.
TEST_F(StartupTest, TheControlsArePlacedWithOrWithoutALastProject) {
  static std::string steps;
  for (const bool withProject : {false, true}) {
    if (withProject) {
      const std::string project = (folder_ / "placed.prj").string();
      writeProject(project, 50);
      rememberLastProject(project);
    }
    steps.clear();
    panelsHooks.placeMainWindowControls = [] { steps += 'p'; };
    panelsHooks.refreshSidePanel = [] { steps += 's'; };
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    const char* what = withProject ? "the last project" : "a fresh start";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 'p'), 1) << what;
    const std::size_t lastRefresh = steps.rfind('s');
    EXPECT_TRUE(lastRefresh != std::string::npos && lastRefresh > steps.find('p')) << what << ": " << steps;
    shutDownProgram();
  }
}

// A backup left by a crash is offered (text 378). Yes loads it as modified,
// to be saved as "LastSavePoint.prj" beside the last project; No opens the
// last project, whose load removes the backup.
TEST_F(StartupTest, ABackupLeftByACrashIsOffered) {
  const std::string project = (folder_ / "trips" / "alps.prj").string();
  std::filesystem::create_directories(folder_ / "trips");
  for (int answer : {MESSAGE_FIRST_BUTTON, MESSAGE_SECOND_BUTTON}) {
    writeProject(project, 250);
    writeProject(projectBackupPath(), 400);
    rememberLastProject(project);
    clearDialogScript();
    scriptMessageAnswer(answer);
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    ASSERT_EQ(askedDialogs().size(), 1u);
    EXPECT_EQ(askedDialogs()[0].text, uiText(378));
    EXPECT_EQ(askedDialogs()[0].flags, 0x5A);
    if (answer == MESSAGE_FIRST_BUTTON) {
      EXPECT_EQ(projectHeader.frameCount, 400);
      EXPECT_EQ(projectModified, 1);
      EXPECT_EQ(utf16ToUtf8(preferences.projectPath), (folder_ / "trips" / "LastSavePoint.prj").string());
      EXPECT_TRUE(fileThere(projectBackupPath())) << "kept until the restored project is saved";
    } else {
      EXPECT_EQ(projectHeader.frameCount, 250);
      EXPECT_EQ(projectModified, 0);
      EXPECT_FALSE(fileThere(projectBackupPath()));
    }
    releaseProgram();
  }
}

// The object library is read from the data root once the folders are set
// (its models need the data folder) and before the main window exists; the
// shutdown lets it go. The view attached is handed to the maps' dialogs.
std::string libraryRoot, dataFolderThen;
bool windowThen = true;
int libraryUnloads = 0, rendererHandedOver = -1;
TEST_F(StartupTest, TheObjectLibraryIsReadFromTheDataRoot) {
  libraryRoot.clear();
  libraryUnloads = 0;
  mapsHooks.loadObjectLibrary = [](const std::string& root) {
    libraryRoot = root;
    dataFolderThen = MRV::getDataFolder();
    windowThen = mainWindow != nullptr;
  };
  mapsHooks.unloadObjectLibrary = [] { ++libraryUnloads; };
  mapsHooks.viewAttached = [](MRV::SceneManager*, int rendererClass) { rendererHandedOver = rendererClass; };
  ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  EXPECT_EQ(libraryRoot, std::string(MAREVIA_DATA_ROOT) + "/");
  EXPECT_EQ(dataFolderThen, libraryRoot);
  EXPECT_FALSE(windowThen);
  EXPECT_EQ(rendererHandedOver, 1);
  shutDownProgram();
  EXPECT_EQ(libraryUnloads, 1);
}

// The place database loads on a thread of its own once the interface
// language is known; the place search waits for it.
std::atomic<int> placesLoaded{0};
std::atomic<int> languageWhenLoading{-1};
TEST_F(StartupTest, ThePlacesLoadBesideTheStartAndTheSearchWaitsForThem) {
  setPreferenceDefaults();
  preferences.language = LANGUAGE_FRENCH;
  savePreferences();
  placesLoaded = 0;
  mapsHooks.loadPlaceDatabase = [] {
    languageWhenLoading = languageSetting;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    placesLoaded = 1;
    return 0;
  };
  mapsHooks.showPlaceSearch = [](int, int, int, int* option) -> const PlaceRecord* {
    *option = placesLoaded.load();
    return nullptr;
  };
  ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  int seenLoaded = -1;
  EXPECT_EQ(searchPlace(1, 1024, 720, &seenLoaded), nullptr);
  EXPECT_EQ(seenLoaded, 1) << "the search ran after the load";
  EXPECT_EQ(languageWhenLoading, LANGUAGE_FRENCH);
}

// Without a last project the restored backup has no file name: Save asks.
TEST_F(StartupTest, ARestoredBackupWithoutALastProjectHasNoName) {
  writeProject(projectBackupPath(), 400);
  rememberLastProject("");
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  EXPECT_EQ(projectHeader.frameCount, 400);
  EXPECT_EQ(preferences.projectPath[0], 0);
  updateWindowTitle();  // as every timer tick does
  EXPECT_EQ(headless->window(mainWindow->hwnd)->title,
            std::u16string(uiText(64)) + uiText(65) + uiText(66));
}

}  // namespace
