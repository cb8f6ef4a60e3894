/*
 * Drives pushModalLayer and popModalLayer directly and compares buffers, depth, saved slots and
 * the recorded host calls. The tests paint known patterns into the fixture's window before a push,
 * spoil them afterwards and expect the pop to bring them back. Others swap the pixel allocator or
 * change the window's outer size between push and pop to reach the paths for missing memory and
 * relayout.
 */
#include "gui/dialog_test_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

class ModalLayer : public DialogKit {
 protected:
  // Every pixel of the front buffer its own colour.
  void paintPattern(std::uint32_t seed) {
    // The seed is added to every pixel's value, so two patterns with different small seeds differ
    // at every pixel and a wrong picture cannot pass for the right one.
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) front(x, y) = (seed + static_cast<std::uint32_t>(y * 7919 + x * 104729)) & 0xFFFFFF;
  }
};

// Has the signature of ModalPixelAllocator and stands in for exhausted memory.
void* failingAlloc(std::ptrdiff_t) { return nullptr; }

TEST_F(ModalLayer, OutermostLayerDimsExactlyAndBecomesTheBackground) {
  // byte x 127 / 255 per channel, integer division.
  struct Case {
    std::uint32_t before, after;
  };
  // In the first case 255 x 127 / 255 = 127 (7F), 128 gives 63 (3F) and 64 gives 31 (1F). The
  // small values show the rounding down: 2 gives 0 and 3 gives 1.
  const Case cases[] = {{0xFF8040, 0x7F3F1F}, {0x010203, 0x000001}, {0x000000, 0x000000},
                        {0xFFFFFF, 0x7F7F7F}, {0x020406, 0x000102}};
  for (const Case& c : cases) {
    front(5, 5) = c.before;
    pushModalLayer();
    EXPECT_EQ(front(5, 5), c.after) << std::hex << c.before;
    EXPECT_EQ(back(5, 5), c.after);
    EXPECT_EQ(shell.snapshots, 1);
    popModalLayer();
    // Reset so that each round again expects exactly one snapshot.
    shell.snapshots = 0;
  }
  // Not darkened when the preferences say so, but still the background.
  dim = 0;
  front(5, 5) = 0xFF8040;
  pushModalLayer();
  EXPECT_EQ(front(5, 5), 0xFF8040u);
  EXPECT_EQ(back(5, 5), 0xFF8040u);
  popModalLayer();
}

TEST_F(ModalLayer, OutermostCloseLaysTheMainWindowOutInItsEditorState) {
  pushModalLayer();
  // The push must not touch the layout; the list fills only at the close.
  EXPECT_TRUE(shell.calls.empty());
  popModalLayer();
  const std::vector<std::string> expected = {"layout",     "place preview", "place controls", "redraw",
                                             "side panel", "camera",        "invalidate preview"};
  // Compares the whole list, so a missing, extra or reordered hook call fails.
  EXPECT_EQ(shell.calls, expected);
  EXPECT_EQ(shell.layoutWidth, WIDTH);
  EXPECT_EQ(shell.layoutHeight, HEIGHT);
}

TEST_F(ModalLayer, NestedCloseRestoresTheOuterPicturePixelForPixel) {
  paintPattern(1);
  pushModalLayer();  // the outer dialog
  paintPattern(2);   // its frame, drawn into both buffers
  // Imitates a dialog that draws into both buffers. The next push saves the background, so a frame
  // in the front buffer alone would not come back.
  std::copy(window->frontBuffer, window->frontBuffer + WIDTH * HEIGHT, window->background);
  const std::vector<std::uint32_t> outerPicture = backCopy();
  pushModalLayer();  // a box over it
  paintPattern(3);
  std::copy(window->frontBuffer, window->frontBuffer + WIDTH * HEIGHT, window->background);
  popModalLayer();
  EXPECT_EQ(backCopy(), outerPicture);
  EXPECT_EQ(frontCopy(), outerPicture);
  EXPECT_TRUE(shell.calls.empty()) << "a nested close does not lay the window out";
  popModalLayer();
}

TEST_F(ModalLayer, ElevenLayersKeepNineSlotsAndAnUnmatchedPopStaysAtZero) {
  // Pushes at depths 1 to 9 save into slots 1 to 9; the push at depth 10 has
  // no slot and only counts.
  std::vector<std::vector<std::uint32_t>> pictures(11);
  for (int depth = 0; depth <= 10; ++depth) {
    paintPattern(static_cast<std::uint32_t>(100 + depth));
    std::copy(window->frontBuffer, window->frontBuffer + WIDTH * HEIGHT, window->background);
    // Entry d is the picture present just before the push at depth d, which is what the pop back
    // to depth d has to restore.
    pictures[depth] = backCopy();
    const std::vector<std::uint32_t> frontBefore = frontCopy();
    pushModalLayer();
    EXPECT_EQ(modalDepth, depth + 1);
    if (depth == 10) { EXPECT_EQ(frontCopy(), frontBefore) << "nothing saved or dimmed past the table"; }
  }
  for (int slot = 1; slot < MODAL_SAVED_SLOTS; ++slot) EXPECT_NE(modalSavedImages[slot], nullptr) << slot;
  // The push at depth 0 saves nothing, because the outermost close redraws the window instead.
  EXPECT_EQ(modalSavedImages[0], nullptr);

  paintPattern(999);
  const std::vector<std::uint32_t> untouched = frontCopy();
  popModalLayer();  // 11 -> 10: no slot, the picture stays
  // The pop from 11 finds no slot for depth 10 and must leave even this unrelated pattern alone.
  EXPECT_EQ(frontCopy(), untouched);
  popModalLayer();  // 10 -> 9: slot 9 comes back
  EXPECT_EQ(frontCopy(), pictures[9]);
  for (int depth = 8; depth >= 1; --depth) {
    popModalLayer();
    EXPECT_EQ(frontCopy(), pictures[depth]) << depth;
  }
  EXPECT_TRUE(shell.calls.empty());
  popModalLayer();  // the outermost
  EXPECT_EQ(modalDepth, 0);
  popModalLayer();  // unmatched
  EXPECT_EQ(modalDepth, 0);
  // One layout call: the unmatched pop returns early and does not restore the editor state a
  // second time.
  EXPECT_EQ(shell.count("layout"), 1);
}

TEST_F(ModalLayer, WithoutMemoryForTheSavedImageTheLayerOnlyCounts) {
  pushModalLayer();
  // Swapped in after the first push, so the failure hits the nested push, the one that needs a
  // saved picture.
  modalPixelAlloc = failingAlloc;
  paintPattern(7);
  const std::vector<std::uint32_t> frontBefore = frontCopy(), backBefore = backCopy();
  pushModalLayer();
  EXPECT_EQ(modalDepth, 2);
  EXPECT_EQ(modalSavedImages[1], nullptr);
  EXPECT_EQ(frontCopy(), frontBefore) << "not dimmed";
  EXPECT_EQ(backCopy(), backBefore);
  popModalLayer();
  EXPECT_EQ(modalDepth, 1);
  EXPECT_EQ(frontCopy(), frontBefore);
  // The allocator is a global and is put back before the last layer closes.
  modalPixelAlloc = alignedAlloc;
  popModalLayer();
}

TEST_F(ModalLayer, ResizeDuringABoxNestedTwoDeepRelayoutsOnceWithNewBuffers) {
  // Depths 0, 1 and 2 are pushed, which fills slots 1 and 2 and leaves slot 0 empty.
  for (int i = 0; i < 3; ++i) pushModalLayer();
  ASSERT_NE(modalSavedImages[1], nullptr);
  ASSERT_NE(modalSavedImages[2], nullptr);
  // The window manager made the window larger while the box was open.
  window->outerWidth = 1300 + frameWidth;
  window->outerHeight = 850 + frameHeight;
  // Two layers are still open here; a size change triggers the relayout at any depth, not just at
  // the outermost close.
  popModalLayer();
  EXPECT_EQ(window->width, 1300);
  EXPECT_EQ(window->height, 850);
  EXPECT_EQ(window->stride, 1300);
  // The fixture's window shares its background with the global image, so both must point to the
  // new block.
  EXPECT_EQ(window->background, backgroundImage);
  EXPECT_EQ(shell.layoutWidth, 1300);
  EXPECT_EQ(shell.count("forget placement"), 1);
  EXPECT_EQ(shell.count("other routes"), 1);
  EXPECT_EQ(shell.count("stop flight"), 1);
  // The in-progress flag is raised and lowered once around the redraw.
  EXPECT_EQ(shell.relayoutFlags, (std::vector<int>{1, 0}));
  EXPECT_EQ(shell.count("save preferences"), 0);
  // The saved images of every depth had the old size: all dropped.
  for (std::uint32_t* slot : modalSavedImages) EXPECT_EQ(slot, nullptr);
  // The outer dialogs close over the new window without reading old blocks.
  front(1299, 849) = 0x123456;
  // Had an old picture been restored, it could have overwritten the marked pixel, the last one of
  // the 1300 x 850 buffer.
  popModalLayer();
  EXPECT_EQ(front(1299, 849), 0x123456u) << "the middle close only lowers the depth";
  popModalLayer();
  EXPECT_EQ(shell.count("forget placement"), 1) << "one full relayout";
  EXPECT_EQ(shell.count("layout"), 2) << "the relayout and the outermost close";
  EXPECT_EQ(modalDepth, 0);
}

TEST_F(ModalLayer, RelayoutRaisesTheClientSizeToItsLeast) {
  struct Case {
    int width, height, flags, wantWidth, wantHeight;
  };
  // The minimum applies to each dimension separately: with two monitors 1500 x 900 is widened to
  // 2048 but keeps its height of 900.
  const Case cases[] = {{800, 600, VIEW_WINDOW_MODE, 1024, 720},
                        {1500, 900, VIEW_WINDOW_MODE, 1500, 900},
                        {1500, 900, VIEW_WINDOW_MODE | VIEW_DUAL_MONITOR, 2048, 900}};
  for (const Case& c : cases) {
    viewFlags = c.flags;
    pushModalLayer();
    window->outerWidth = c.width + frameWidth;
    window->outerHeight = c.height + frameHeight;
    // Forces the relayout whether or not the size differs; the check after the pop shows that the
    // request was used up.
    relayoutRequested = 1;
    popModalLayer();
    EXPECT_EQ(relayoutRequested, 0);
    EXPECT_EQ(window->width, c.wantWidth) << c.width;
    EXPECT_EQ(window->height, c.wantHeight) << c.height;
    EXPECT_EQ(window->outerWidth, c.wantWidth + frameWidth);
    // The window system must have been given the raised size as well, not just the window's own
    // fields.
    EXPECT_EQ(system.windowRect(window->hwnd).width(), c.wantWidth + frameWidth);
  }
}

TEST_F(ModalLayer, RelayoutWithoutMemoryWritesThePreferencesAndExitsWithFailure) {
  // This style starts the test program afresh for the child process instead of going on from a
  // plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setPlatformErrorSink([](const char16_t*, const char16_t* const* lines, int count) {
          // EXPECT_EXIT matches the child's stderr, so both the error lines and the preferences
          // hook print there. The expected text also fixes their order: the message comes first,
          // then the preferences are written.
          for (int i = 0; i < count; ++i) std::fprintf(stderr, "line: %s\n", utf16ToUtf8(lines[i]).c_str());
        });
        guiHost.savePreferences = [] { std::fprintf(stderr, "preferences written\n"); };
        pushModalLayer();
        modalPixelAlloc = failingAlloc;
        relayoutRequested = 1;
        popModalLayer();
      },
      ::testing::ExitedWithCode(EXIT_FAILURE),
      "line: Error, not enought memory!\nline: Can't create background!\n"
      "line: Free some memory and try again!\nline: \npreferences written");
}

}  // namespace
