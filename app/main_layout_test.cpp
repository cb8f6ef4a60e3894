#include "app/main_layout.h"

#include <gtest/gtest.h>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "gui/raster.h"

namespace {

class MainLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setProjectDefaults();
    preferences.viewFlags = 1;
  }
  void TearDown() override {
    setProjectDefaults();
    preferences.viewFlags = 0;
    controlArea = {};
    previewArea = {};
    layoutHeight = 0;
  }
};

// Full HD video in a full HD client area: the preview is held to the height
// left for it (1,080 - 300), its width follows the video's shape.
TEST_F(MainLayoutTest, ThePreviewFitsTheVideoIntoTheEditorArea) {
  struct Case {
    int width, height, videoWidth, videoHeight, pixelAspect;
    int previewX, previewY, previewWidth, previewHeight, timelineY;
  };
  const Case cases[] = {
      {1920, 1080, 1920, 1080, 0, 92, 42, 1386, 780, 834},
      {1024, 720, 1920, 1080, 0, 10, 42, 654, 367, 421},
      // PAL at its pixel aspect 1.0666667: 654 x 576 / 768.00002 gives 490,
      // above 420; 420 x 768.00002 / 576 gives 560.
      {1024, 720, 720, 576, 1, 57, 42, 560, 420, 474},
      // A project without a video size is laid out as full HD.
      {1024, 720, 0, 0, 0, 10, 42, 654, 367, 421},
      {1024, 720, 720, -3, 0, 10, 42, 654, 367, 421},
  };
  for (const Case& c : cases) {
    projectHeader.videoWidth = c.videoWidth;
    projectHeader.videoHeight = c.videoHeight;
    projectHeader.pixelAspect = c.pixelAspect;
    layoutMainWindow(c.width, c.height);
    const MainLayout& m = mainLayout;
    EXPECT_EQ(m.previewX, c.previewX) << c.width << "x" << c.height << " video " << c.videoWidth;
    EXPECT_EQ(m.previewY, c.previewY);
    EXPECT_EQ(m.previewWidth, c.previewWidth) << c.width << "x" << c.height << " video " << c.videoWidth;
    EXPECT_EQ(m.previewHeight, c.previewHeight) << c.width << "x" << c.height << " video " << c.videoWidth;
    EXPECT_EQ(m.timelineY, c.timelineY);
  }
}

TEST_F(MainLayoutTest, TheFixedRowsFollowTheClientSize) {
  layoutMainWindow(1024, 720);
  const MainLayout& m = mainLayout;
  EXPECT_EQ(m.controlX, 0);
  EXPECT_EQ(m.controlWidth, 1024);
  EXPECT_EQ(m.layoutWidth, 1024);
  EXPECT_EQ(m.bottomBarY, 682);
  EXPECT_EQ(m.sidePanelX, 674);
  EXPECT_EQ(m.sidePanelWidth, 350);
  EXPECT_EQ(m.topBarHeight, 19);
  EXPECT_EQ(m.topRowY, 2);
  EXPECT_EQ(m.overviewMapY, 658);
  EXPECT_EQ(m.editorWidth, 674);
  EXPECT_EQ(m.editorBottom, 680);
  EXPECT_EQ(m.timelineWidth, 674);
  EXPECT_EQ(m.clientHeight, 720);
  // The kit's control area follows.
  EXPECT_EQ(controlArea.x, 0);
  EXPECT_EQ(controlArea.width, 1024);
  EXPECT_EQ(layoutHeight, 720);
}

// Dual-monitor mode: the player keeps half the window (W / 2), the controls
// the other half, on the right when view flag 0x4 puts the player left.
TEST_F(MainLayoutTest, DualMonitorModeSplitsTheWindow) {
  preferences.viewFlags = 0x1 | 0x2 | 0x4;
  layoutMainWindow(2560, 1000);
  EXPECT_EQ(mainLayout.previewHalfX, 0);
  EXPECT_EQ(mainLayout.previewHalfWidth, 1280);
  EXPECT_EQ(mainLayout.controlX, 1280);
  EXPECT_EQ(mainLayout.controlWidth, 1280);
  EXPECT_EQ(mainLayout.sidePanelX, 1280 + 1280 - 350);
  EXPECT_EQ(mainLayout.bottomBarX, 1280);
  EXPECT_EQ(controlArea.x, 1280);
  EXPECT_EQ(previewArea.x, 0);

  preferences.viewFlags = 0x1 | 0x2;
  layoutMainWindow(2561, 1000);
  EXPECT_EQ(mainLayout.controlX, 0);
  EXPECT_EQ(mainLayout.controlWidth, 1281);
  EXPECT_EQ(mainLayout.layoutWidth, 1280);
  EXPECT_EQ(mainLayout.previewHalfX, 1281);
  EXPECT_EQ(mainLayout.previewHalfWidth, 1280);
  EXPECT_EQ(mainLayout.sidePanelX, 930);
}

TEST_F(MainLayoutTest, PixelAspectsOfTheVideoStandards) {
  const double expected[] = {1.0, 1.0666667, 1.4222222, 0.8888889, 1.1851852, 1.3333334};
  for (int aspect = 0; aspect < 6; ++aspect) {
    projectHeader.pixelAspect = aspect;
    EXPECT_DOUBLE_EQ(pixelAspectRatio(), expected[aspect]) << aspect;
  }
  for (int aspect : {-1, 6, 1000}) {
    projectHeader.pixelAspect = aspect;
    EXPECT_DOUBLE_EQ(pixelAspectRatio(), 1.0) << aspect;
  }
}

}  // namespace
