/*
 * Runs the launcher on a headless window system and checks what it shows and what it starts. The
 * click tests post their whole mouse script first and then call winMain, which works through it;
 * the fixture's record then tells which programs were started and waited for. The fade test steps
 * the event loop itself and compares the front buffer with the compiled-in pictures pixel by
 * pixel. Places and file names are written out here again, so a change to SETUP_BUTTONS alone
 * makes tests fail.
 */
#include "launchers/setup_launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "gui/control_paint.h"
#include "gui/gui_event.h"
#include "gui/gui_panel.h"
#include "launchers/launcher_pictures.h"
#include "launchers/launcher_test_fixture.h"
#include "platform/aligned_memory.h"

namespace {

// The language buttons as the launcher's table gives them: all at x 628,
// 156 x 93.
struct Expected {
  int y;
  const char* program;
};
// In the order of SetupLanguage, because the same k also indexes launcherButtonNormal and
// launcherButtonHover.
const Expected BUTTONS[4] = {
    {84, "setup_ger.exe"}, {196, "setup_eng.exe"}, {308, "setup_fra.exe"}, {420, "setup_ita.exe"}};
constexpr int BUTTON_X = 628, BUTTON_W = 156, BUTTON_H = 93, WIDTH = 800, HEIGHT = 600;

// The kit's cross-fade of two channels by a weight 0-100, truncated.
int crossFadeOf(int first, int second, int weight) { return (second * weight + first * (100 - weight)) / 100; }

// Packs red, green and blue bytes into the 0x00RRGGBB form of the window buffers: 18, 52, 86
// becomes 0x123456.
std::uint32_t wordOf(const std::uint8_t* rgb) { return (std::uint32_t(rgb[0]) << 16) | (rgb[1] << 8) | rgb[2]; }

// Whether the front buffer shows button k faded by weight over the picture
// and the rest of the picture unchanged.
::testing::AssertionResult showsFade(const GuiWindow* window, int k, int weight) {
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint32_t shown = window->frontBuffer[y * WIDTH + x];
      std::uint32_t expected = launcherBackground[y * WIDTH + x];
      const int bx = x - BUTTON_X, by = y - BUTTONS[k].y;
      // At weight 0 the picture itself is expected, button area included, which holds because the
      // background already contains the normal images.
      if (weight > 0 && bx >= 0 && bx < BUTTON_W && by >= 0 && by < BUTTON_H) {
        // Button images have three bytes a pixel, row by row: the pixel at bx 2, by 1 starts at
        // byte 3 * (156 + 2) = 474.
        const std::uint8_t* n = &launcherButtonNormal[k][3 * (by * BUTTON_W + bx)];
        const std::uint8_t* h = &launcherButtonHover[k][3 * (by * BUTTON_W + bx)];
        // Each channel fades on its own. Normal 100 and hover 201 at weight 30 give (6030 + 7000)
        // / 100 = 130, the fraction dropped.
        const std::uint8_t faded[3] = {std::uint8_t(crossFadeOf(n[0], h[0], weight)),
                                       std::uint8_t(crossFadeOf(n[1], h[1], weight)),
                                       std::uint8_t(crossFadeOf(n[2], h[2], weight))};
        expected = wordOf(faded);
      }
      if (shown != expected)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << shown
                                             << ", not " << expected << " at weight " << std::dec << weight;
    }
  return ::testing::AssertionSuccess();
}

// The launcher copies the picture without drawing the buttons into it, so the picture must already
// hold them at exactly the table's places; otherwise a button would jump when its first fade step
// is drawn.
TEST(LauncherPictures, TheBackgroundShowsEachButtonsNormalImageAtItsPlace) {
  for (int k = 0; k < 4; ++k) {
    bool hoverDiffers = false;
    for (int y = 0; y < BUTTON_H; ++y)
      for (int x = 0; x < BUTTON_W; ++x) {
        const int i = 3 * (y * BUTTON_W + x);
        ASSERT_EQ(launcherBackground[(BUTTONS[k].y + y) * WIDTH + BUTTON_X + x], wordOf(&launcherButtonNormal[k][i]))
            << "button " << k << " at (" << x << ", " << y << ")";
        // One differing pixel is enough. With equal images a hover would be invisible and the fade
        // checks would prove nothing.
        hoverDiffers |= wordOf(&launcherButtonHover[k][i]) != wordOf(&launcherButtonNormal[k][i]);
      }
    EXPECT_TRUE(hoverDiffers) << "button " << k << " has no hover look";
  }
  // wordOf leaves the top byte zero, so whole words can be compared only if the picture does the
  // same.
  for (std::uint32_t word : launcherBackground) ASSERT_EQ(word >> 24, 0u) << "words are 0x00RRGGBB";
}

class SetupLauncher : public LauncherTest {
 protected:
  // The scripts are posted before winMain creates the window, so its handle has to be known in
  // advance.
  static constexpr WindowHandle LAUNCHER_WINDOW = 1;  // the first window of a fresh system

  // The move comes first so that the pointer is over the button when the press arrives; press and
  // release share one point, which makes it a full click.
  void click(int x, int y) {
    system_.postMouse(LAUNCHER_WINDOW, PM_MOUSE_MOVE, x, y);
    system_.postMouse(LAUNCHER_WINDOW, PM_LEFT_DOWN, x, y);
    system_.postMouse(LAUNCHER_WINDOW, PM_LEFT_UP, x, y);
  }
  // Ends a script: a launcher that missed what came before would otherwise
  // wait for ever.
  void closeWindow() {
    PlatformMessage close;
    close.type = PM_CLOSE;
    close.window = LAUNCHER_WINDOW;
    system_.postMessage(close);
  }
};

TEST_F(SetupLauncher, TheWindowIsTitledClassedFixedAndCentred) {
  GuiWindow* window = createLauncherWindow(LAUNCHER_TITLE);
  ASSERT_NE(window, nullptr);
  const HeadlessWindowSystem::Window* shown = system_.window(window->hwnd);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title, u"Marevia 9 Panorama");
  EXPECT_EQ(shown->className, "Marevia 9 Panorama");
  EXPECT_EQ(window->width, WIDTH);
  EXPECT_EQ(window->height, HEIGHT);
  // Taking the frame off the outer size must leave exactly the picture's size.
  EXPECT_EQ(shown->outerWidth - system_.frameWidth, WIDTH);
  EXPECT_EQ(shown->outerHeight - system_.frameHeight, HEIGHT);
  EXPECT_EQ(shown->fixedClientWidth, WIDTH);
  EXPECT_EQ(shown->fixedClientHeight, HEIGHT);
  // Twice the left edge plus the width equals the screen width when centred. An odd remainder may
  // be off by one: on a screen of 1024, a width of 807 leaves 217, x is 108, and 216 + 807 = 1023.
  EXPECT_LE(std::abs(2 * shown->x + shown->outerWidth - system_.screenW), 1);
  EXPECT_LE(std::abs(2 * shown->y + shown->outerHeight - system_.screenH), 1);
  EXPECT_EQ(shown->iconWidth, LAUNCHER_ICON_SIZE);
  destroyGuiWindow(window);
}

TEST_F(SetupLauncher, ThePictureStaysUntilAButtonIsHoveredWhichThenFadesByTenATick) {
  guiHost.drawControl = drawControl;
  GuiWindow* window = createLauncherWindow(LAUNCHER_TITLE);
  GuiPanel* panel = createPanel(LAUNCHER_PANEL_CAPACITY);
  ASSERT_TRUE(window && panel);
  addLanguageButtons(panel);
  ASSERT_EQ(panel->count, 4);
  system_.showWindow(window->hwnd, SHOW_NORMAL);
  GuiEvent event;
  // Each call takes exactly one event, so the sequence of moves and ticks can be checked step by
  // step.
  auto next = [&] { return waitGuiEvent(&event, window, panel, WAIT_FOR_EVENT)->code; };

  // Ticks and a move beside the buttons draw nothing.
  system_.postMouse(window->hwnd, PM_MOUSE_MOVE, 300, 300);
  ASSERT_EQ(next(), EVENT_MOUSE_MOVE);
  for (int tick = 0; tick < 4; ++tick) ASSERT_EQ(next(), EVENT_TIMER);
  EXPECT_TRUE(showsFade(window, 1, 0));
  // Checks the pixel that reached the screen, where showsFade looks at the front buffer.
  EXPECT_EQ(system_.shownPixel(window->hwnd, BUTTON_X + 78, BUTTONS[1].y + 40),
            launcherBackground[(BUTTONS[1].y + 40) * WIDTH + BUTTON_X + 78]);

  // Over English: 10 more each tick up to the hover image, which stays.
  system_.postMouse(window->hwnd, PM_MOUSE_MOVE, BUTTON_X + 20, BUTTONS[1].y + 20);
  ASSERT_EQ(next(), EVENT_MOUSE_MOVE);
  EXPECT_TRUE(showsFade(window, 1, 0)) << "the move itself draws nothing";
  // Ten ticks reach weight 100; the eleventh shows that the fade stops there instead of running
  // past the hover image.
  for (int tick = 1; tick <= 11; ++tick) {
    ASSERT_EQ(next(), EVENT_TIMER);
    ASSERT_TRUE(showsFade(window, 1, std::min(10 * tick, 100))) << "tick " << tick;
  }
  // Away again: back by 10 a tick, ending on the picture itself.
  system_.postMouse(window->hwnd, PM_MOUSE_MOVE, 300, 300);
  ASSERT_EQ(next(), EVENT_MOUSE_MOVE);
  // The tenth tick expects weight 0, so showsFade then demands the untouched picture again.
  for (int tick = 1; tick <= 10; ++tick) {
    ASSERT_EQ(next(), EVENT_TIMER);
    ASSERT_TRUE(showsFade(window, 1, 100 - 10 * tick)) << "tick " << tick;
  }
  destroyPanel(panel);
  destroyGuiWindow(window);
}

class SetupLauncherButton : public SetupLauncher, public ::testing::WithParamInterface<int> {};

TEST_P(SetupLauncherButton, StartsItsOwnSetupFromTheLaunchersFolderAndWaits) {
  const int k = GetParam();
  // Compared after winMain returns, to show that window, panel and buttons were all released.
  const int blocksBefore = liveBlockCount();
  ShowState duringWait = SHOW_NORMAL;
  // Runs inside the recorded wait, the one moment at which the hidden window can be seen.
  // duringWait starts as SHOW_NORMAL, so the check below also fails if this is not called or finds
  // no window.
  record().duringWait = [&] {
    if (const HeadlessWindowSystem::Window* w = system_.window(LAUNCHER_WINDOW)) duringWait = w->show;
  };
  // The middle of the button: for k = 2 that is (628 + 78, 308 + 46) = (706, 354).
  click(BUTTON_X + BUTTON_W / 2, BUTTONS[k].y + BUTTON_H / 2);
  closeWindow();
  EXPECT_EQ(winMain(SHOW_NORMAL), 0);
  // Must stop the test on failure, since starts[0] is read next.
  ASSERT_EQ(record().starts.size(), 1u);
  EXPECT_EQ(record().starts[0].path, ownFolder() + BUTTONS[k].program);
  EXPECT_EQ(record().starts[0].argv, std::vector<std::string>{BUTTONS[k].program});
  EXPECT_EQ(record().waits, std::vector<int>{RECORDED_PID});
  EXPECT_EQ(duringWait, SHOW_HIDDEN) << "the window is withdrawn while the setup runs";
  EXPECT_EQ(liveBlockCount(), blocksBefore);
}
INSTANTIATE_TEST_SUITE_P(EachLanguage, SetupLauncherButton, ::testing::Range(0, 4));

TEST_F(SetupLauncher, APressReleasedElsewhereAndClosingTheWindowStartNothing) {
  // Pressed on German, released over English; then the right button on
  // French; then the window is closed.
  system_.postMouse(LAUNCHER_WINDOW, PM_MOUSE_MOVE, BUTTON_X + 50, BUTTONS[0].y + 50);
  // The press is on control 0 and the release below on control 1, so the loop sees two different
  // indexes and drops the press.
  system_.postMouse(LAUNCHER_WINDOW, PM_LEFT_DOWN, BUTTON_X + 50, BUTTONS[0].y + 50);
  system_.postDelay(100);
  system_.postMouse(LAUNCHER_WINDOW, PM_MOUSE_MOVE, BUTTON_X + 50, BUTTONS[1].y + 50);
  system_.postMouse(LAUNCHER_WINDOW, PM_LEFT_UP, BUTTON_X + 50, BUTTONS[1].y + 50);
  system_.postMouse(LAUNCHER_WINDOW, PM_MOUSE_MOVE, BUTTON_X + 50, BUTTONS[2].y + 50);
  // The loop acts on left presses and releases alone, so a full right click on one button chooses
  // nothing.
  system_.postMouse(LAUNCHER_WINDOW, PM_RIGHT_DOWN, BUTTON_X + 50, BUTTONS[2].y + 50);
  system_.postMouse(LAUNCHER_WINDOW, PM_RIGHT_UP, BUTTON_X + 50, BUTTONS[2].y + 50);
  system_.postDelay(100);
  closeWindow();
  EXPECT_EQ(winMain(SHOW_NORMAL), 0);
  EXPECT_TRUE(record().starts.empty());
  EXPECT_TRUE(record().waits.empty());
}

TEST_F(SetupLauncher, ASetupThatCannotStartIsSaidAndNotWaitedFor) {
  // Makes the recorded start fail with this error. The attempt is still recorded, which is why one
  // start but no wait is expected.
  record().startError = ENOENT;
  click(BUTTON_X + 10, BUTTONS[3].y + 10);
  closeWindow();
  testing::internal::CaptureStderr();
  // Still 0: winMain does not pass on the failure of startSetup, so the message is the one sign of
  // it.
  EXPECT_EQ(winMain(SHOW_NORMAL), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(record().starts.size(), 1u);
  EXPECT_TRUE(record().waits.empty());
  EXPECT_NE(said.find("cannot start " + ownFolder() + "setup_ita.exe"), std::string::npos) << said;
}

TEST_F(SetupLauncher, WithoutADisplayItSaysSoAndEndsWithAFailure) {
  // winMain asks for the window system before anything else, so it ends here without creating a
  // window.
  setWindowSystem(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_NE(winMain(SHOW_NORMAL), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_TRUE(record().starts.empty());
}

}  // namespace
