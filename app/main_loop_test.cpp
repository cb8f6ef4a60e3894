#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_test_fixture.h"
#include "engine/project_file.h"

namespace {

using apptest::headless;

class MainLoopTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    // Everything the start-up left queued is handled first.
    for (int i = 0; i < 20; ++i) mainLoopPass();
    loopState = MainLoopState{};
  }
  // Runs passes until the loop has seen `ticks` timer ticks (each one counts
  // the autosave down or writes the backup).
  void runTimerTicks(int ticks) {
    for (int seen = 0, guard = 0; seen < ticks && guard < 10 * ticks + 100; ++guard) {
      const int before = loopState.autosaveCountdown;
      mainLoopPass();
      if (loopState.autosaveCountdown != before) ++seen;
    }
  }
  void postClose() {
    PlatformMessage close;
    close.type = PM_CLOSE;
    close.window = mainWindow->hwnd;
    headless->postMessage(close);
    mainLoopPass();
  }
};

TEST_F(MainLoopTest, TheBackupIsWrittenOnEvery302ndTick) {
  const std::string backup = projectBackupPath();
  std::filesystem::remove(backup);
  runTimerTicks(301);
  EXPECT_FALSE(fileThere(backup));
  runTimerTicks(1);
  EXPECT_TRUE(fileThere(backup)) << "tick 302";
  std::filesystem::remove(backup);
  runTimerTicks(301);
  EXPECT_FALSE(fileThere(backup));
  runTimerTicks(1);
  EXPECT_TRUE(fileThere(backup)) << "tick 604";
}

// The close box asks; the answers decide whether the program ends, and the
// backup goes with every end.
TEST_F(MainLoopTest, TheCloseBoxAsksBeforeTheProgramEnds) {
  struct Case {
    const char* what;
    int modified;
    int answer;
    int question;
    bool quits;
    bool saves;
  };
  const Case cases[] = {
      {"unchanged, No", 0, MESSAGE_SECOND_BUTTON, 359, false, false},
      {"unchanged, Yes", 0, MESSAGE_FIRST_BUTTON, 359, true, false},
      {"changed, Cancel", 1, MESSAGE_THIRD_BUTTON, 358, false, false},
      {"changed, No", 1, MESSAGE_SECOND_BUTTON, 358, true, false},
      {"changed, Yes", 1, MESSAGE_FIRST_BUTTON, 358, true, true},
  };
  const std::string saved = (folder_ / "saved.prj").string();
  for (const Case& c : cases) {
    quitRequested = 0;
    projectModified = c.modified;
    writeProjectBackup();
    std::filesystem::remove(saved);
    clearDialogScript();
    scriptMessageAnswer(c.answer);
    scriptFileAnswer(utf8ToUtf16(saved).c_str());
    postClose();
    ASSERT_EQ(askedDialogs().size(), c.saves ? 2u : 1u) << c.what;
    EXPECT_EQ(askedDialogs()[0].text, uiText(c.question)) << c.what;
    EXPECT_EQ(quitRequested, c.quits ? 1 : 0) << c.what;
    EXPECT_EQ(fileThere(saved), c.saves) << c.what;
    EXPECT_EQ(fileThere(projectBackupPath()), !c.quits) << c.what;
    EXPECT_EQ(windowClosing, c.quits ? 1 : 0) << c.what;
  }
}

TEST_F(MainLoopTest, ClosingAMinimisedWindowRestoresItFirst) {
  headless->showWindow(mainWindow->hwnd, SHOW_MINIMISED);
  preferences.viewFlags |= VIEW_MINIMISED;
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);
  postClose();
  EXPECT_EQ(headless->window(mainWindow->hwnd)->show, SHOW_NORMAL);
  EXPECT_EQ(preferences.viewFlags & VIEW_MINIMISED, 0);
  EXPECT_EQ(askedDialogs().size(), 1u);
}

// A window dragged smaller than the editor needs gets its least size back,
// with new buffers, a new layout and the preview placed anew.
TEST_F(MainLoopTest, TooSmallAWindowReturnsTo1024x720) {
  const int frameW = headless->frameWidth, frameH = headless->frameHeight;
  PlatformMessage size;
  size.type = PM_SIZE;
  size.window = mainWindow->hwnd;
  size.state = SIZE_RESTORED;
  size.width = 800 + frameW;
  size.height = 600 + frameH;
  headless->postMessage(size);
  mainLoopPass();
  EXPECT_EQ(mainWindow->width, 1024);
  EXPECT_EQ(mainWindow->height, 720);
  EXPECT_EQ(mainWindow->outerWidth, 1024 + frameW);
  EXPECT_EQ(preferences.windowRect[2], 1024);
  EXPECT_EQ(preferences.windowRect[3], 720);
  const HeadlessWindowSystem::Window* window = headless->window(mainWindow->hwnd);
  EXPECT_EQ(window->outerWidth, 1024 + frameW);
  EXPECT_EQ(window->outerHeight, 720 + frameH);
  EXPECT_EQ(mainLayout.previewWidth, 654);

  // A larger one keeps its size, and the layout follows it.
  size.width = 1400 + frameW;
  size.height = 900 + frameH;
  headless->postMessage(size);
  mainLoopPass();
  EXPECT_EQ(mainWindow->width, 1400);
  EXPECT_EQ(mainWindow->height, 900);
  EXPECT_EQ(mainLayout.sidePanelX, 1050);
  EXPECT_EQ(placedPreviewRect.width, mainLayout.previewWidth);
  EXPECT_EQ(headless->window(previewWindow)->outerWidth - headless->frameWidth, mainLayout.previewWidth);
}

// The preview hides while any dialog is open and shows again after the last.
TEST_F(MainLoopTest, NestedDialogsKeepThePreviewHidden) {
  auto shown = [] { return headless->window(previewWindow)->show; };
  hidePreviewWindow();
  hidePreviewWindow();
  EXPECT_EQ(shown(), SHOW_HIDDEN);
  showPreviewWindow();
  EXPECT_EQ(shown(), SHOW_HIDDEN) << "the outer dialog is still open";
  showPreviewWindow();
  EXPECT_EQ(shown(), SHOW_NORMAL);
  showPreviewWindow();  // one too many
  EXPECT_EQ(dialogNesting, 0);
  hidePreviewWindow();
  EXPECT_EQ(shown(), SHOW_HIDDEN) << "an unpaired close did not count below 0";
  showPreviewWindow();
  EXPECT_EQ(shown(), SHOW_NORMAL);
}

TEST_F(MainLoopTest, PlacingThePreviewWhereItIsChangesOnlyThePlayerFlag) {
  const PreviewRect before = placedPreviewRect;
  const int blits = headless->blitCount;
  EXPECT_EQ(placePreviewAtLayout(1), 0);
  EXPECT_EQ(previewPlayerMode, 1);
  EXPECT_TRUE(placedPreviewRect == before);
  EXPECT_EQ(headless->blitCount, blits);
  // While a project loads nothing is placed.
  previewPlacementHold = 1;
  EXPECT_EQ(placePreviewWindow(0, 0, 100, 100, 0), 0);
  EXPECT_TRUE(placedPreviewRect == before);
  previewPlacementHold = 0;
  EXPECT_EQ(placePreviewWindow(20, 50, 320, 180, 0), 0);
  EXPECT_EQ(headless->window(previewWindow)->x, 20);
  EXPECT_EQ(viewportWidth, 320);
  EXPECT_EQ(viewportHeight, 180);
}

// A tooltip stays through timer ticks and goes with the next other event.
TEST_F(MainLoopTest, TheTooltipStaysUntilTheNextOtherEvent) {
  preferences.quickHelp = 1;
  const int exit = findControl(mainPanel, 457);
  ASSERT_GE(exit, 0);
  const GuiControl& button = mainPanel->controls[exit];
  headless->postMouse(mainWindow->hwnd, PM_MOUSE_MOVE, button.x + 5, button.y + 5);
  mainLoopPass();
  EXPECT_EQ(loopState.tooltipShown, 1);
  runTimerTicks(3);
  EXPECT_EQ(loopState.tooltipShown, 1);
  headless->postMouse(mainWindow->hwnd, PM_MOUSE_MOVE, 300, 600);
  mainLoopPass();
  EXPECT_EQ(loopState.tooltipShown, 0);
}

}  // namespace
