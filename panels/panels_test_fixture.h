#pragma once
// The program started on the headless window system with the panels' frame
// wired as the program wires it: the real control table made into mainPanel,
// mainLayout from layoutMainWindow and the project's defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/page_state.h"
#include "engine/undo_history.h"
#include "panels/control_captions.h"
#include "panels/main_window_layout.h"
#include "panels/main_window_redraw.h"
#include "panels/overview_map.h"
#include "panels/panels_frame.h"
#include "panels/timeline_area.h"
#include "panels/value_text.h"

namespace panelstest {

class PanelsTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    installPanelsFrame();
    engineHooks.updateCameraPointButtons = panels::updateCameraPointButtons;
    engineHooks.formatTimecode = timecodeText;
    engineHooks.thumbnailStripOrigin = panels::thumbnailStripOrigin;
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  }
  void TearDown() override {
    nextPointSmooth() = 1;
    nextPointIsBase() = 0;
    endPointsOn() = 0;
    undoCount = 0;
    clipboardHoldsCamera = 0;
    ShellTest::TearDown();
  }

  // The project's route, object and text tables emptied again.
  static void clearProjectTables() {
    freeAllRoutePoints();
    for (RouteSlot& slot : routeSlots)
      for (Track& track : slot.tracks) track.keyCount = 0;
    std::memset(objectRecords, 0, sizeof objectRecords);
    std::memset(textRecords, 0, sizeof textRecords);
  }

  GuiControl& control(int id) {
    const int index = findControl(mainPanel, id);
    EXPECT_GE(index, 0) << id;
    return mainPanel->controls[index < 0 ? 0 : index];
  }
  bool visible(int id) { return control(id).visible != 0; }
  bool disabled(int id) { return (control(id).flags & FLAG_DISABLED) != 0; }
  bool checked(int id) { return control(id).checked != 0; }

  // The window laid out again at a client size (the headless window keeps
  // its buffers; the layout is what the placements read).
  void layOut(int width, int height) { layoutMainWindow(width, height); }

  // A copy of the front buffer's pixels in a rectangle.
  std::vector<std::uint32_t> pixels(int x, int y, int width, int height) {
    std::vector<std::uint32_t> out;
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column)
        out.push_back(mainWindow->frontBuffer[std::ptrdiff_t(row) * mainWindow->stride + column]);
    return out;
  }
  std::uint32_t pixel(int x, int y) { return mainWindow->frontBuffer[std::ptrdiff_t(y) * mainWindow->stride + x]; }
  void setPixelTo(int x, int y, std::uint32_t value) {
    mainWindow->frontBuffer[std::ptrdiff_t(y) * mainWindow->stride + x] = value;
  }
};

}  // namespace panelstest
