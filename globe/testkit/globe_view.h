#pragma once
// Test support: a map node rendered in a test GL window, with the camera
// looking straight down at a geographic point, and frames run until the
// database pager has nothing left to load.
#include <osg/ref_ptr>

#include <cstdint>
#include <vector>

#include "globe/map_node.h"
#include "globe/testkit/pyramid.h"
#include "platform/testkit/offscreen_gl.h"

namespace globetest {

class GlobeView {
 public:
  // 0 or -1 (no GL window).
  int create(int width, int height, globe::MapNode* mapNode);
  // Eye `range` metres above (longitude, latitude), looking down, north up.
  void lookAt(double longitudeDeg, double latitudeDeg, double range);
  // One frame; keeps its pixels.
  void frame();
  // Frames until the pager has been idle for several frames in a row.
  // The number of frames run, or -1 when it did not settle.
  int frameUntilIdle(int maxFrames = 4000);
  // RGBA of the last frame's pixel, (0, 0) at the top left.
  Rgba pixel(int x, int y);
  Rgba centrePixel() { return pixel(gl_.width() / 2, gl_.height() / 2); }
  testkit::OffscreenGl& gl() { return gl_; }

 private:
  testkit::OffscreenGl gl_;
  std::vector<std::uint8_t> rgba_;
};

// True when two colours differ by at most `tolerance` in every channel.
bool nearColour(Rgba a, Rgba b, int tolerance = 3);

}  // namespace globetest
