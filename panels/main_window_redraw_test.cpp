/*
 * Runs the real redraws on the fixture's window and checks their effects: which controls end up
 * visible, which pixels stay untouched and how often the export hooks are called. Layout, camera
 * mode and editor mode are globals set before each redraw. Tests that switch to two monitors save
 * the view flags and put them back at the end.
 */
#include "panels/main_window_redraw.h"

#include <gtest/gtest.h>

#include "engine/camera_track.h"
#include "engine/document_ops.h"
#include "panels/panels_test_fixture.h"

namespace {

using MainWindowRedraw = panelstest::PanelsTest;

// Touching edges do not count: a control at x 10 with width 20 ends at 30, and one starting at 30
// fails 30 < 30.
bool overlap(const GuiControl& a, const GuiControl& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(MainWindowRedraw, NoTwoVisibleControlsOverlapInAnyEditorMode) {
  struct Size {
    int width, height;
  } sizes[] = {{1024, 720}, {1920, 1200}};
  for (const Size& size : sizes)
    for (int cameraMode : {CAMERA_AUTOMATIC, CAMERA_MANUAL, CAMERA_STATIC})
      for (int mode = 0; mode < 6; ++mode) {
        // The order matters: placing needs the new layout and camera mode, and visibility is read
        // after the redraw, when the page of this editor mode has been drawn.
        layoutMainWindow(size.width, size.height);
        projectHeader.cameraMode = std::int16_t(cameraMode);
        projectHeader.editorMode = std::int16_t(mode);
        panels::placeMainWindowControls();
        panels::redrawMainWindow();
        std::vector<const GuiControl*> shown;
        for (int i = 0; i < mainPanel->count; ++i)
          if (mainPanel->controls[i].visible) shown.push_back(&mainPanel->controls[i]);
        // Keeps the pair check from passing on an empty or nearly empty panel.
        EXPECT_GE(shown.size(), 40u);  // the bars and the timeline area
        // Starting j behind i compares each pair once and no control with itself.
        for (std::size_t i = 0; i < shown.size(); ++i)
          for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(overlap(*shown[i], *shown[j]))
                << size.width << " mode " << mode << ": " << shown[i]->id << " and " << shown[j]->id;
      }
}

TEST_F(MainWindowRedraw, TheEditorAreaRedrawLeavesThePlayerHalfAlone) {
  const int savedFlags = preferences.viewFlags;
  preferences.viewFlags = VIEW_DUAL_MONITOR;  // the controls on the left half
  layoutMainWindow(1024, 720);
  ASSERT_EQ(mainLayout.controlWidth, 512);
  // Eight samples from x 600 to 950, all right of the 512 pixels of the control area, get a marker
  // colour that a stray background would replace.
  for (int x = 600; x < 1000; x += 50) setPixelTo(x, 300, 0x123456);
  panels::redrawEditorArea();
  for (int x = 600; x < 1000; x += 50) EXPECT_EQ(pixel(x, 300), 0x123456u) << x;
  preferences.viewFlags = savedFlags;
}

// The export's pieces are reached through its hook table: the frame
// counter at every timeline drawing, the player display in dual-monitor mode.
int counterDrawings = 0;
// These live at file scope because the hook lambdas capture nothing and have no other way to
// report back.
int playerStarts = 0, playerHeight = 0;

TEST_F(MainWindowRedraw, TheExportDrawsTheCounterAndThePlayerDisplay) {
  counterDrawings = playerStarts = 0;
  exportHooks.drawFrameCounter = [] { ++counterDrawings; };
  exportHooks.startPlayerDisplay = [](int height) {
    ++playerStarts;
    playerHeight = height;
    return 0;
  };
  for (int mode : {0, EDITOR_MODE_CAMERA}) {
    projectHeader.editorMode = std::int16_t(mode);
    // Reset for each mode, so the count belongs to a single drawing.
    counterDrawings = 0;
    panels::drawTimelineArea();
    EXPECT_EQ(counterDrawings, 1) << mode;
  }
  panels::redrawMainWindow();
  EXPECT_EQ(playerStarts, 0);
  const int savedFlags = preferences.viewFlags;
  preferences.viewFlags = VIEW_DUAL_MONITOR;
  panels::redrawMainWindow();
  EXPECT_EQ(playerStarts, 1);
  EXPECT_EQ(playerHeight, mainWindow->height);
  preferences.viewFlags = savedFlags;
}

}  // namespace
