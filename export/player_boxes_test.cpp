// The player's boxes as the window shows them: each corner of the view's
// and the buttons' panels shows the skin's panel-frame corner, pixel for
// pixel where the piece is opaque.
#include "export/player_display.h"

#include "gui/dialog_test_fixture.h"
#include "gui/skin_rows.h"

namespace {

constexpr int PANEL_CORNER_SIZE = 24;  // the panel frame's corner pieces, 24 x 24 RGBA

class PlayerBoxes : public DialogKit {};

TEST_F(PlayerBoxes, ThePanelsShowTheSkinsPanelFrameCorners) {
  ASSERT_TRUE(skinLoaded);
  const PlayerGeometry g = playerGeometry(720, 576, 1.0666667, 0, WIDTH, HEIGHT);
  drawPlayerBoxes(g);
  const std::uint8_t* corner = skinPiece(SKIN_PANEL_FRAME);  // the top-left corner
  ASSERT_NE(corner, nullptr);
  // The two panels' top-left corners: the view's at (10, 41), the buttons'
  // at (10, viewHeight + 61) inside the bar.
  for (const int panelY : {g.top + 41, g.top + g.viewHeight + 61}) {
    int opaque = 0, differing = 0;
    for (int row = 0; row < PANEL_CORNER_SIZE; ++row)
      for (int col = 0; col < PANEL_CORNER_SIZE; ++col) {
        const std::uint8_t* p = corner + 4 * (row * PANEL_CORNER_SIZE + col);
        if (p[3] != 255) continue;
        ++opaque;
        const std::uint32_t shown = mainWindow->frontBuffer[(panelY + row) * mainWindow->stride + g.left + 10 + col];
        const std::uint32_t piece = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        if ((shown & 0xFFFFFF) != piece) ++differing;
      }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(differing, 0) << "panel at y " << panelY;
  }
}

}  // namespace
