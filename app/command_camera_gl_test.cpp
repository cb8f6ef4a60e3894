// Where the commands put the globe camera, on a real globe view.
#include <gtest/gtest.h>

#include "app/camera_viewpoint.h"
#include "app/command_steps.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "view/scene_manager_test_window.h"

namespace {

class GlCommandCamera : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(320, 240);
    if (!viewOpen()) return;
    sceneManager = manager.get();
    setProjectDefaults();
  }
  void TearDown() override {
    sceneManager = nullptr;
    setProjectDefaults();
    zoomRangeFactor = 1.0;
    GlobeViewWindow::TearDown();
  }
};

// A new project or a map choice in simple map mode looks at the map's
// middle; in advanced map mode at the editor's viewpoint.
TEST_F(GlCommandCamera, TheMapModeChoosesWhereTheCameraLooks) {
  if (!viewOpen()) return;
  projectHeader.mapMode = 1;
  const double bounds[4] = {10, 40, 20, 50};  // lower longitude, lower latitude, upper longitude, upper latitude
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  lookAtMapOfMode();
  CameraViewpoint view;
  ASSERT_TRUE(getCameraViewpoint(&view));
  EXPECT_NEAR(view.latitude, 45, 1e-6);
  EXPECT_NEAR(view.longitude, 15, 1e-6);
  EXPECT_NEAR(view.range, 118572, 1e-3);
  EXPECT_EQ(zoomRangeFactor, SIMPLE_MAP_ZOOM_RANGE_FACTOR);

  projectHeader.mapMode = 0;
  storeEditorViewpoint({30, -20, 2.0e6, 10, 20, 0});
  lookAtMapOfMode();
  ASSERT_TRUE(getCameraViewpoint(&view));
  EXPECT_NEAR(view.latitude, 30, 1e-6);
  EXPECT_NEAR(view.longitude, -20, 1e-6);
  EXPECT_NEAR(view.range, 2.0e6, 1e-3);
  EXPECT_EQ(zoomRangeFactor, 1.0);
}

}  // namespace
