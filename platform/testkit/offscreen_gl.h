#pragma once
// Test support: an OpenSceneGraph viewer rendering into an undecorated window
// on the test X server (Mesa's software renderer), with pixel read-back.
// A window is used rather than a pbuffer: on Xvfb the pbuffer path reports an
// X BadMatch error on every frame.
#include <osg/GraphicsContext>
#include <osg/ref_ptr>
#include <osgViewer/Viewer>

#include <cstdint>
#include <vector>

namespace testkit {

// True when a display is set and a GL window can be created on it.
bool glAvailable();

class OffscreenGl {
 public:
  // Creates the window and a viewer whose camera covers it. 0 or -1.
  int create(int width, int height);
  osgViewer::Viewer* viewer() { return viewer_.get(); }
  osg::GraphicsContext* context() { return context_.get(); }
  osg::Camera* camera() { return viewer_->getCamera(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Renders one frame of the viewer's scene and keeps its pixels.
  void frame();
  // The pixels of the last frame as RGBA bytes, top row first.
  int readRgba(std::vector<std::uint8_t>& rgba);
  // The RGBA of one pixel, (0, 0) the top-left corner.
  std::uint32_t pixel(const std::vector<std::uint8_t>& rgba, int x, int y) const;

 private:
  struct Capture : osg::Camera::DrawCallback {
    int width = 0, height = 0;
    mutable std::vector<std::uint8_t> rgba;
    mutable bool ok = false;
    void operator()(osg::RenderInfo& info) const override;
  };
  osg::ref_ptr<Capture> capture_;
  osg::ref_ptr<osg::GraphicsContext> context_;
  osg::ref_ptr<osgViewer::Viewer> viewer_;
  int width_ = 0, height_ = 0;
};

}  // namespace testkit

// Skips a GL test when no display is there (the tests run under tools/test's
// Xvfb; a developer may run the binary without one).
#define MRV_REQUIRE_GL()                                   \
  do {                                                     \
    if (!::testkit::glAvailable()) GTEST_SKIP() << "no GL display"; \
  } while (0)
