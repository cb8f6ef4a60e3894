// The snapshot of the 3-D view over the preview area, on a real globe view.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "gui/gui_window.h"
#include "panels/main_window_redraw.h"
#include "platform/ui_lock.h"
#include "view/scene_manager_test_window.h"

namespace {

constexpr int VIEW_WIDTH = 320, VIEW_HEIGHT = 240;
constexpr int WINDOW_WIDTH = 1024, WINDOW_HEIGHT = 720;
// Fills the front buffer before each test, so a pixel that differs from it has been drawn.
constexpr std::uint32_t UNTOUCHED = 0x00ABCDEF;

class GlPreviewSnapshot : public viewtest::GlobeViewWindow {
 protected:
  // The main window is a plain GuiWindow over two vectors, so what is drawn can be read straight
  // from memory. Without an open view the setup stops early, which is why each test checks
  // viewOpen again.
  void SetUp() override {
    openView(VIEW_WIDTH, VIEW_HEIGHT);
    if (!viewOpen()) return;
    // One test compares two separate renders pixel by pixel, so the scene must not move between
    // them.
    manager->stopClock();
    settle();
    sceneManager = manager.get();
    front_.assign(std::size_t(WINDOW_WIDTH) * WINDOW_HEIGHT, UNTOUCHED);
    background_.assign(front_.size(), 0);
    window_.width = window_.stride = WINDOW_WIDTH;
    window_.height = WINDOW_HEIGHT;
    window_.frontBuffer = front_.data();
    window_.background = background_.data();
    mainWindow = &window_;
    mainLayout = MainLayout{};
    // The preview spans x 177 to 496, which fits into an editor width of 674.
    mainLayout.editorWidth = 674;
    mainLayout.editorBottom = WINDOW_HEIGHT - 40;
    mainLayout.previewX = 177;
    mainLayout.previewY = 42;
    placedPreviewRect = PreviewRect{0, 0, VIEW_WIDTH, VIEW_HEIGHT};
    previewPlayerMode = 0;
  }
  // The globals point into this fixture and at its manager, so they are cleared before the base
  // class tears the view down.
  void TearDown() override {
    sceneManager = nullptr;
    mainWindow = nullptr;
    mainLayout = MainLayout{};
    placedPreviewRect = PreviewRect{};
    previewPlayerMode = 0;
    GlobeViewWindow::TearDown();
  }
  std::uint32_t front(int x, int y) const { return front_[std::size_t(y) * WINDOW_WIDTH + std::size_t(x)]; }
  bool untouched() const {
    for (std::uint32_t p : front_)
      if (p != UNTOUCHED) return false;
    return true;
  }
  // The lock is taken from a second thread, because the drawing thread might be able to enter a
  // lock it still holds and so hide a missing release.
  static bool lockFreeForAnotherThread() {
    auto other = std::async(std::launch::async, [] {
      enterUiLock();
      leaveUiLock();
    });
    return other.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  }

  GuiWindow window_;
  // window_ keeps raw pointers into these vectors, so they must not be resized after SetUp.
  std::vector<std::uint32_t> front_, background_;
};

TEST_F(GlPreviewSnapshot, ThePreviewAreaShowsTheRenderedScene) {
  if (!viewOpen()) return;
  panels::drawPreviewSnapshot();
  EXPECT_TRUE(lockFreeForAnotherThread());
  std::vector<unsigned char> capture(std::size_t(VIEW_WIDTH) * VIEW_HEIGHT * 3);
  // A second render of the same view at the same size serves as the expected picture.
  ASSERT_EQ(manager->renderFrame(capture.data(), VIEW_WIDTH, VIEW_HEIGHT, 0, 0, false), 1);
  int differing = 0;
  for (int y = 0; y < VIEW_HEIGHT; ++y)
    for (int x = 0; x < VIEW_WIDTH; ++x) {
      const unsigned char* bgr = &capture[(std::size_t(y) * VIEW_WIDTH + std::size_t(x)) * 3];
      // The capture holds three bytes per pixel, blue first; they are put together as 0xRRGGBB,
      // and the front buffer's top byte is masked off for the comparison.
      const std::uint32_t expected = std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
      differing += (front(177 + x, 42 + y) & 0xFFFFFF) != expected;
    }
  EXPECT_EQ(differing, 0);
  // The globe, not an empty picture.
  const std::size_t centre = (std::size_t(VIEW_HEIGHT / 2) * VIEW_WIDTH + VIEW_WIDTH / 2) * 3;
  // The corner pixel must differ from the centre pixel, since two equally blank pictures would
  // pass the count above.
  EXPECT_NE(std::vector<unsigned char>(capture.begin(), capture.begin() + 3),
            std::vector<unsigned char>(capture.begin() + centre, capture.begin() + centre + 3));
  // The pixels just left of and just above the origin (177, 42) must keep their fill, so the
  // picture does not start too early.
  EXPECT_EQ(front(176, 42), UNTOUCHED);
  EXPECT_EQ(front(177, 41), UNTOUCHED);
}

TEST_F(GlPreviewSnapshot, NothingIsDrawnWithoutItsBufferOrForThePlayer) {
  if (!viewOpen()) return;
  placedPreviewRect = PreviewRect{0, 0, 200000, 200000};  // 120 GB: the allocation fails
  panels::drawPreviewSnapshot();
  EXPECT_TRUE(untouched());
  // The lock has to be free after a failed allocation too, not only after a finished drawing.
  EXPECT_TRUE(lockFreeForAnotherThread());
  placedPreviewRect = PreviewRect{0, 0, VIEW_WIDTH, VIEW_HEIGHT};
  // The rectangle is back to its normal size, so only the player mode can keep the area untouched
  // here.
  previewPlayerMode = 1;
  panels::drawPreviewSnapshot();
  EXPECT_TRUE(untouched());
  // Larger than the part left of the side panel: rendered, not drawn.
  previewPlayerMode = 0;
  // 319 is one pixel less than the picture's width of 320, the narrowest miss.
  mainLayout.editorWidth = VIEW_WIDTH - 1;
  panels::drawPreviewSnapshot();
  EXPECT_TRUE(untouched());
  EXPECT_TRUE(lockFreeForAnotherThread());
}

}  // namespace
