/*
 * Runs dialogs for real, but with no screen and no shell behind them: the guiHost hooks write
 * counts and call names into the global shell record, which the tests then read. A dialog's loop
 * blocks its caller, so a test acts on an open dialog through shell.onTick, which the
 * renderPreviewFrame hook calls on each tick; from there it can post clicks or look up controls.
 * SetUp notes the live block count before it allocates, and TearDown compares it only after the
 * window, background and fonts are gone.
 */
#pragma once
// A main window on the headless window system for the dialog tests: the
// skin and fonts loaded, the shell's hooks replaced by a recorder, and the
// checks every dialog test ends with (the modal state back to rest, the
// kit's live blocks as before).
#include "gui/control_paint.h"
#include "gui/dialog_script.h"
#include "gui/drawing_test_fixture.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/modal_layer.h"
#include "gui/raster.h"
#include "gui/selection_list.h"
#include "gui/skin.h"
#include "platform/aligned_memory.h"
#include "platform/error_box.h"
#include "platform/utf16.h"
#include "platform/window_headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// What the dialogs asked of the shell.
struct ShellRecord {
  int nesting = 0;  // hides minus shows
  int hides = 0, shows = 0, snapshots = 0, renders = 0;
  std::vector<std::string> calls;  // the layout steps in order
  int layoutWidth = 0, layoutHeight = 0;
  std::vector<int> relayoutFlags;
  // One inner vector a box, with its lines in order; a null line is kept as an empty string.
  std::vector<std::vector<std::u16string>> errorBoxes;
  // Runs at each timer tick of a dialog's loop (through renderPreviewFrame).
  std::function<void()> onTick;
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
};
// The hooks are lambdas that capture nothing, so they reach the record through this global. SetUp
// and TearDown assign a fresh one, which also drops a test's onTick.
inline ShellRecord shell;

// More ticks than any dialog test needs.
constexpr int TICK_LIMIT = 100000;

class DialogKit : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 1024, HEIGHT = 720;

  static void SetUpTestSuite() {
    const std::string sheet = std::string(MAREVIA_STAGE_DIR) + "/gfx/mrv2plusbuttons.tga";
    // A sink that does nothing keeps a failed load quiet; the failure shows only in skinLoaded.
    setPlatformErrorSink([](const char16_t*, const char16_t* const*, int) {});
    skinLoaded = loadSkinFrom(sheet) == 0;
    setPlatformErrorSink(nullptr);
  }

  void SetUp() override {
    blocksAtStart = liveBlockCount();
    shell = ShellRecord{};
    guiHost = GuiHost{};
    installDrawingHooks();
    installSelectionList();
    // These two pointers lead into the fixture object, so TearDown has to reset guiHost before the
    // fixture goes away.
    guiHost.viewFlags = &viewFlags;
    guiHost.dimBehindDialogs = &dim;
    // The placePreviewWindow hook below compares with these same four numbers; change both
    // together.
    guiHost.previewArea = [](int* x, int* y, int* w, int* h) { *x = 40, *y = 42, *w = 600, *h = 400; };
    guiHost.hidePreviewWindow = [] { ++shell.hides, ++shell.nesting; };
    guiHost.showPreviewWindow = [] { ++shell.shows, --shell.nesting; };
    guiHost.drawPreviewSnapshot = [] { ++shell.snapshots; };
    guiHost.renderPreviewFrame = [] {
      ++shell.renders;
      if (shell.onTick) shell.onTick();
      // A check that stopped a tick before it closed its dialog would leave
      // the dialog's loop waiting for ever: the run ends with the failure.
      if (::testing::Test::HasFatalFailure() || shell.renders > TICK_LIMIT) {
        std::fprintf(stderr, "a dialog stayed open after %s\n",
                     ::testing::Test::HasFatalFailure() ? "a failed check" : "too many ticks");
        // _Exit runs no destructors or exit handlers, so the message is flushed by hand.
        std::fflush(stderr);
        std::_Exit(1);
      }
    };
    guiHost.layoutMainWindow = [](int w, int h) {
      shell.calls.push_back("layout");
      shell.layoutWidth = w;
      shell.layoutHeight = h;
      // The hook also stores the new size in the kit's own globals, so code that reads them after
      // a relayout sees the new width and height.
      controlArea = {0, w};
      layoutHeight = h;
    };
    guiHost.placePreviewWindow = [](int x, int y, int w, int h, int player) {
      shell.calls.push_back(x == 40 && y == 42 && w == 600 && h == 400 && player == 0 ? "place preview"
                                                                                     : "place elsewhere");
    };
    guiHost.placeMainWindowControls = [] { shell.calls.push_back("place controls"); };
    guiHost.redrawMainWindow = [] { shell.calls.push_back("redraw"); };
    guiHost.refreshSidePanel = [] { shell.calls.push_back("side panel"); };
    guiHost.restoreEditorCamera = [] { shell.calls.push_back("camera"); };
    guiHost.invalidatePreview = [] { shell.calls.push_back("invalidate preview"); };
    guiHost.refreshPreview = [] { shell.calls.push_back("refresh preview"); };
    guiHost.stopCameraFlight = [] { shell.calls.push_back("stop flight"); };
    guiHost.forgetPreviewPlacement = [] { shell.calls.push_back("forget placement"); };
    guiHost.setRelayoutInProgress = [](int on) { shell.relayoutFlags.push_back(on); };
    guiHost.showOtherRoutesInFull = [] { shell.calls.push_back("other routes"); };
    guiHost.savePreferences = [] { shell.calls.push_back("save preferences"); };
    setPlatformErrorSink([](const char16_t*, const char16_t* const* lines, int count) {
      std::vector<std::u16string> box;
      for (int i = 0; i < count; ++i) box.push_back(lines[i] ? lines[i] : u"");
      shell.errorBoxes.push_back(box);
    });

    // The chain stops at the first font that cannot be made, and SetUp carries on; fontsReady then
    // tells the test.
    fontsReady = makeTahoma(&smallFont, 12, 700) && makeTahoma(&textFont, 12, 700) &&
                 makeTahoma(&titleFont, 19, 700);
    setWindowSystem(&system);
    backgroundImage = static_cast<std::uint32_t*>(alignedAlloc(WIDTH * HEIGHT * 4));
    ASSERT_NE(backgroundImage, nullptr);
    buildBackgroundImage(WIDTH, HEIGHT);
    window = createGuiWindow(WIDTH, HEIGHT, 0, 0);
    ASSERT_NE(window, nullptr);
    mainWindow = window;
    controlArea = {0, WIDTH};
    previewArea = {0, 0};
    layoutHeight = HEIGHT;
  }

  void TearDown() override {
    // These are EXPECT checks, so a failed one still lets the cleanup below run and the next test
    // start from rest.
    EXPECT_EQ(modalDepth, 0);
    EXPECT_EQ(dialogActive, 0);
    EXPECT_EQ(shell.nesting, 0);
    EXPECT_EQ(topDialog(), nullptr);
    for (std::uint32_t*& slot : modalSavedImages) EXPECT_EQ(slot, nullptr);
    // The slots are walked by reference, so an image left behind is freed and its slot emptied in
    // one pass.
    for (std::uint32_t*& slot : modalSavedImages) alignedFree(slot), slot = nullptr;
    modalDepth = 0;
    dialogActive = 0;
    relayoutRequested = 0;
    modalPixelAlloc = alignedAlloc;
    dialogPanelFactory = createPanel;
    clearDialogScript();
    if (mainWindow && mainWindow->ownsBackground) {
      destroyGuiWindow(mainWindow);
    } else {
      // The pointer is taken beforehand because a window that does not own its background leaves
      // the image to be freed here, after the window itself.
      std::uint32_t* shared = backgroundImage;
      destroyGuiWindow(mainWindow);
      alignedFree(shared);
    }
    backgroundImage = nullptr;
    mainWindow = nullptr;
    mainPanel = nullptr;
    destroyFont(&smallFont);
    destroyFont(&textFont);
    destroyFont(&titleFont);
    EXPECT_EQ(liveBlockCount(), blocksAtStart) << "a dialog left blocks behind";
    setWindowSystem(nullptr);
    setPlatformErrorSink(nullptr);
    guiHost = GuiHost{};
    controlArea = {};
    layoutHeight = 0;
    shell = ShellRecord{};
  }

  WindowHandle hwnd() const { return window->hwnd; }
  void click(int x, int y) {
    system.postMouse(hwnd(), PM_LEFT_DOWN, x, y);
    system.postMouse(hwnd(), PM_LEFT_UP, x, y);
  }
  // A click on the centre of a control of the open dialog, by id.
  void clickControl(int id) {
    // A failed ASSERT leaves only this helper, not the test. Inside onTick the renderPreviewFrame
    // hook sees the failure next and ends the run.
    const GuiControl* c = dialogControl(id);
    ASSERT_NE(c, nullptr) << "no control " << id;
    click(c->x + c->width / 2, c->y + c->height / 2);
  }
  // Looks in the top dialog only. The result points into the panel's control array, so use it
  // while that dialog is open.
  static const GuiControl* dialogControl(int id) {
    const GuiDialog* d = topDialog();
    if (!d || !d->panel) return nullptr;
    const int index = findControl(d->panel, id);
    return index < 0 ? nullptr : &d->panel->controls[index];
  }
  // Front buffer rows lie stride words apart, background rows width words apart.
  std::uint32_t& front(int x, int y) { return window->frontBuffer[y * window->stride + x]; }
  std::uint32_t& back(int x, int y) { return window->background[y * window->width + x]; }
  std::vector<std::uint32_t> frontCopy() const {
    return {window->frontBuffer, window->frontBuffer + window->width * window->height};
  }
  std::vector<std::uint32_t> backCopy() const {
    return {window->background, window->background + window->width * window->height};
  }

  inline static bool skinLoaded = false;
  bool fontsReady = false;
  HeadlessWindowSystem system;
  GuiWindow* window = nullptr;
  int viewFlags = VIEW_WINDOW_MODE;
  std::int16_t dim = 1;
  int blocksAtStart = 0;
};
