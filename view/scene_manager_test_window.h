#pragma once
// Test support: the globe view attached to a child window of the test X
// server, as the program attaches it to its preview window, and frames run
// until the tile pager has nothing left to load.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "scene/object_callbacks.h"
#include "scene/route_geometry.h"
#include "view/scene_manager.h"

namespace viewtest {

// A quad from (x0, y0) to (x1, y1) in window pixels, one colour, unlit.
inline osg::Geode* windowQuad(float x0, float y0, float x1, float y1, const osg::Vec4& colour) {
  osg::ref_ptr<osg::Geometry> quad =
      osg::createTexturedQuadGeometry(osg::Vec3(x0, y0, -1), osg::Vec3(x1 - x0, 0, 0), osg::Vec3(0, y1 - y0, 0));
  auto* colours = new osg::Vec4Array(1);
  (*colours)[0] = colour;
  quad->setColorArray(colours, osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(quad.get());
  geode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  return geode.release();
}

class GlobeViewWindow : public ::testing::Test {
 protected:
  // Opens a window of width x height and attaches a new scene manager to it
  // (multisample mode 2, the data folder the staged data root). Skips
  // without an X display or GL; the caller returns when it did.
  void openView(int width, int height) {
    // The window layer first: it starts Xlib's thread support.
    system_ = openX11WindowSystem();
    if (!system_) GTEST_SKIP() << "no X display";
    MRV_REQUIRE_GL();
    setWindowSystem(system_);
    top_ = system_->createWindow(1400, 300, width + 40, height + 40, u"globe view");
    system_->showWindow(top_, SHOW_NORMAL);
    child_ = system_->createChildWindow(top_, 10, 10, width, height);
    ASSERT_NE(child_, NO_WINDOW);
    MRV::setDataFolder(u"" MAREVIA_DATA_ROOT "/");
    manager = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    // The staged program folder holds the sun's and the flares' pictures.
    manager->pictureFolder = MAREVIA_STAGE_DIR "/";
    rendererClass = manager->attachToWindow(child_, 2);
    ASSERT_NE(rendererClass, 0);
  }
  bool viewOpen() const { return !IsSkipped() && !HasFatalFailure(); }
  void TearDown() override {
    manager.reset();
    if (system_ && top_ != NO_WINDOW) system_->destroyWindow(top_);
    MRV::drawInstancedSupported = true;
  }

  // Frames until the pager has been idle for a few in a row.
  void settle() {
    int idle = 0;
    for (int n = 0; n < 2000 && idle < 4; ++n) {
      ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
      if (manager->databasePager->getRequestsInProgress()) {
        idle = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      } else {
        ++idle;
      }
    }
  }

  WindowSystem* system_ = nullptr;
  WindowHandle top_ = NO_WINDOW, child_ = NO_WINDOW;
  std::unique_ptr<MRV::SceneManager> manager;
  int rendererClass = 0;
};

}  // namespace viewtest
