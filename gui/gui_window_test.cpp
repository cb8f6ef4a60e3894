/*
 * Checks the life of a window against a headless window system: creation, painting, validation,
 * slot reuse and release. The fixture already owns one window, so tests that count slots, frames
 * or memory blocks start from that one and make extra windows beside it. Painting tests first run
 * one full paint, since a new window is invalid all over and would otherwise hide what a smaller
 * rectangle does.
 */
#include "gui/gui_window.h"

#include "gui/gui_test_fixture.h"
#include "platform/aligned_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WindowTest : public HeadlessKit {};

TEST_F(WindowTest, NewWindowIsCentredWithItsFrameAndTicks) {
  // Outer 400 + 16 by 300 + 39 on 1920 x 1200: (960 - 208, 600 - 169).
  WindowRect outer = system.windowRect(hwnd());
  EXPECT_EQ(outer.left, 752);
  EXPECT_EQ(outer.top, 431);
  EXPECT_EQ(outer.width(), 416);
  EXPECT_EQ(outer.height(), 339);
  EXPECT_EQ(frameWidth, 16);
  EXPECT_EQ(frameHeight, 39);
  EXPECT_EQ(window->outerWidth - frameWidth, window->width);
  EXPECT_EQ(window->stride, WIDTH);
  EXPECT_EQ(system.window(hwnd())->show, SHOW_HIDDEN);
  EXPECT_EQ(std::u16string(system.window(hwnd())->title), u"Marevia 9");
  EXPECT_EQ(window->pressed, -1);
  EXPECT_EQ(window->focusTextField, -1);
}

// The frame is the window layer's: kept while a window lives there, and not
// left to size the windows of the next layer (the X server's, whose child
// windows have none) once the last one has gone.
TEST_F(WindowTest, TheFrameGoesWithTheLastWindow) {
  GuiWindow* second = createGuiWindow(WIDTH, HEIGHT, 0, 0);
  ASSERT_NE(second, nullptr);
  destroyGuiWindow(second);
  EXPECT_EQ(frameWidth, 16) << "the first window still stands";
  destroyGuiWindow(window);
  // The record is freed; clearing the pointer keeps the fixture from using it again.
  window = nullptr;
  EXPECT_EQ(frameWidth, 0);
  EXPECT_EQ(frameHeight, 0);
}

TEST_F(WindowTest, StartsFromTheBackgroundImage) {
  std::vector<std::uint32_t> background(static_cast<std::size_t>(WIDTH) * HEIGHT);
  // The multiplier is odd, so the low 24 bits differ for every one of the 120000 pixels and a
  // shifted or shortened copy would show.
  for (std::size_t i = 0; i < background.size(); ++i) background[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  backgroundImage = background.data();
  GuiWindow* second = createGuiWindow(WIDTH, HEIGHT, 0, 0);
  // Reset before the assertion, which leaves the test on failure: the global must not outlive the
  // local vector.
  backgroundImage = nullptr;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->background, background.data());
  EXPECT_TRUE(std::equal(background.begin(), background.end(), second->frontBuffer));
  // The first paint shows all of it.
  system.updateNow(second->hwnd);
  EXPECT_EQ(system.shownPixel(second->hwnd, 399, 299), background.back());
  EXPECT_EQ(second->dirtyRect.left, DIRTY_EMPTY_LEFT_TOP);
  // Leaves the vector's memory alone, because the window only borrowed the image.
  destroyGuiWindow(second);
}

TEST_F(WindowTest, PaintBlitsOnlyTheInvalidPart) {
  system.updateNow(hwnd());  // the first paint
  // Every pixel changes but only 30 x 40 of them are invalidated, so columns 10 to 39 and rows 20
  // to 59 show the new colour and their neighbours keep the black of the first paint.
  for (int i = 0; i < WIDTH * HEIGHT; ++i) window->frontBuffer[i] = 0xABCDEF;
  invalidateRect(window, 10, 20, 30, 40);
  EXPECT_EQ(window->dirtyRect.right, 40);
  EXPECT_EQ(window->dirtyRect.bottom, 60);
  updateWindowNow(window);
  EXPECT_EQ(system.lastBlitClip.left, 10);
  EXPECT_EQ(system.lastBlitClip.bottom, 60);
  EXPECT_EQ(system.shownPixel(hwnd(), 10, 20), 0xABCDEFu);
  EXPECT_EQ(system.shownPixel(hwnd(), 39, 59), 0xABCDEFu);
  EXPECT_EQ(system.shownPixel(hwnd(), 40, 59), 0u);
  EXPECT_EQ(system.shownPixel(hwnd(), 9, 20), 0u);
  EXPECT_EQ(window->dirtyRect.left, DIRTY_EMPTY_LEFT_TOP);
}

TEST_F(WindowTest, MinimisedWindowIsNotUpdatedAtOnce) {
  system.updateNow(hwnd());
  int blits = system.blitCount;
  // The flag is set by hand, without a size message. The update is then skipped but the area stays
  // invalid, and clearing the flag lets the same call paint it with exactly one blit.
  viewFlags |= VIEW_MINIMISED;
  invalidateRect(window, 0, 0, 5, 5);
  updateWindowNow(window);
  EXPECT_EQ(system.blitCount, blits);
  EXPECT_TRUE(system.isInvalid(hwnd()));
  viewFlags &= ~VIEW_MINIMISED;
  updateWindowNow(window);
  EXPECT_EQ(system.blitCount, blits + 1);
}

TEST_F(WindowTest, ValidatedRectangleIsNotRepainted) {
  system.updateNow(hwnd());
  invalidateRect(window, 0, 0, WIDTH, 100);
  // Covers exactly the invalidated rectangle, so nothing remains pending.
  validateWindowRect(0, 0, WIDTH, 100);
  EXPECT_FALSE(system.isInvalid(hwnd()));
}

TEST_F(WindowTest, TenWindowsAtMostAndSlotsComeBack) {
  std::vector<GuiWindow*> more;
  // Starts at 1 because the fixture's window holds a slot: nine more fill the table and the next
  // creation fails.
  for (int i = 1; i < GUI_WINDOW_SLOTS; ++i) more.push_back(createGuiWindow(50, 50, 0, 0));
  for (GuiWindow* w : more) EXPECT_NE(w, nullptr);
  EXPECT_EQ(createGuiWindow(50, 50, 0, 0), nullptr);
  destroyGuiWindow(more.back());
  more.back() = createGuiWindow(50, 50, 0, 0);
  EXPECT_NE(more.back(), nullptr);
  for (GuiWindow* w : more) destroyGuiWindow(w);
}

TEST_F(WindowTest, DestroyFreesEverything) {
  // Compared as a difference, since the fixture's own blocks are alive too. The record, front
  // buffer and private background all have to go.
  int before = liveBlockCount();
  GuiWindow* w = createGuiWindow(64, 32, 0, 0);
  WindowHandle handle = w->hwnd;
  destroyGuiWindow(w);
  EXPECT_EQ(liveBlockCount(), before);
  EXPECT_EQ(system.window(handle), nullptr);
  EXPECT_EQ(findGuiWindow(handle), nullptr);
}

TEST_F(WindowTest, ActivationRepaintsTheWholeClient) {
  system.updateNow(hwnd());
  system.postMessage({PM_ACTIVATE, hwnd()});
  // Activation leaves the event code at EVENT_NONE; the mouse move gives next() an event to
  // report.
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 0, 0);
  next();
  EXPECT_EQ(system.lastBlitClip.right, WIDTH);
  EXPECT_EQ(system.lastBlitClip.bottom, HEIGHT);
}

TEST_F(WindowTest, MessageForAnUnknownWindowIsAnsweredWithZero) {
  PlatformMessage stray{PM_CLOSE, 9999};
  EXPECT_EQ(guiWindowProc(stray), 0);
  // The lookup comes before the switch, so a stray close request can't mark the program as
  // closing.
  EXPECT_EQ(windowClosing, 0);
}

TEST_F(WindowTest, NoWindowSystemNoWindow) {
  setWindowSystem(nullptr);
  EXPECT_EQ(createGuiWindow(10, 10, 0, 0), nullptr);
  // Restored for the fixture's cleanup; the check above is an EXPECT, so this line runs even if it
  // fails.
  setWindowSystem(&system);
}

}  // namespace
