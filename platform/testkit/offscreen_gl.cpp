/*
 * Renders a scene in an undecorated X window and hands back the finished picture as RGBA bytes,
 * top row first. create sets up the context, the viewer and a capture object hooked in as the
 * final draw callback. Each frame then fills the capture, from which readRgba copies, so the order
 * is create, frame, readRgba.
 */
#include "platform/testkit/offscreen_gl.h"

#include <osg/GL>
#include <osgViewer/GraphicsWindow>

#include <cstdlib>
#include <cstring>

namespace testkit {

namespace {
osg::GraphicsContext::Traits* windowTraits(int width, int height) {
  auto* traits = new osg::GraphicsContext::Traits;
  // The test's own server: without this the context goes to display :0,
  // whoever owns it.
  traits->readDISPLAY();
  traits->x = 0;
  traits->y = 0;
  traits->width = width;
  traits->height = height;
  traits->windowDecoration = false;
  traits->doubleBuffer = true;
  traits->pbuffer = false;
  traits->red = traits->green = traits->blue = 8;
  traits->alpha = 8;
  traits->depth = 24;
  traits->stencil = 8;
  traits->sharedContext = nullptr;
  traits->vsync = false;
  return traits;
}
}  // namespace

bool glAvailable() {
  // -1 means not tried yet. The first result is kept for the life of the process, so a later
  // change of DISPLAY has no effect.
  static int state = -1;
  if (state < 0) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      state = 0;
    } else {
      osg::ref_ptr<osg::GraphicsContext> gc = osg::GraphicsContext::createGraphicsContext(windowTraits(16, 16));
      state = gc.valid() ? 1 : 0;
      if (gc.valid()) gc->close();
    }
  }
  return state == 1;
}

int OffscreenGl::create(int width, int height) {
  width_ = width;
  height_ = height;
  context_ = osg::GraphicsContext::createGraphicsContext(windowTraits(width, height));
  if (!context_.valid()) return -1;
  viewer_ = new osgViewer::Viewer;
  // Drawing stays in the calling thread, so the capture is filled by the time frame returns and
  // needs no lock.
  viewer_->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  viewer_->setReleaseContextAtEndOfFrameHint(false);
  osg::Camera* cam = viewer_->getCamera();
  cam->setGraphicsContext(context_.get());
  cam->setViewport(0, 0, width, height);
  cam->setDrawBuffer(GL_BACK);
  cam->setReadBuffer(GL_BACK);
  // The cast keeps the fraction: 400 by 300 gives 1.33, where integer division would give 1.
  cam->setProjectionMatrixAsPerspective(30.0, double(width) / height, 1.0, 1000.0);
  capture_ = new Capture;
  capture_->width = width;
  capture_->height = height;
  cam->setFinalDrawCallback(capture_.get());
  viewer_->realize();
  return viewer_->isRealized() ? 0 : -1;
}

void OffscreenGl::frame() { viewer_->frame(); }

void OffscreenGl::Capture::operator()(osg::RenderInfo&) const {
  // Runs after the scene is drawn and before the buffers are swapped.
  std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * 4);
  glReadBuffer(GL_BACK);
  // Rows must follow each other without padding. With an alignment of 8, a row of 3 pixels would
  // take 16 bytes instead of 12 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  ok = glGetError() == GL_NO_ERROR;
  rgba.resize(bottomUp.size());
  const std::size_t row = std::size_t(width) * 4;
  // OpenGL delivers the bottom row first. With a height of 3, rows 0, 1 and 2 are taken from rows
  // 2, 1 and 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[std::size_t(y) * row], &bottomUp[std::size_t(height - 1 - y) * row], row);
}

int OffscreenGl::readRgba(std::vector<std::uint8_t>& rgba) {
  // Empty until the first frame has been drawn.
  if (capture_->rgba.empty() || !capture_->ok) return -1;
  rgba = capture_->rgba;
  return 0;
}

std::uint32_t OffscreenGl::pixel(const std::vector<std::uint8_t>& rgba, int x, int y) const {
  // x and y must lie inside the picture, as they are not checked. At a width of 100, pixel (5, 2)
  // starts at byte 820. Red ends up in the highest byte, so opaque red is 0xFF0000FF.
  const std::uint8_t* p = &rgba[(std::size_t(y) * width_ + x) * 4];
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace testkit
