#include <gtest/gtest.h>

#include <osg/Group>

#include "platform/testkit/offscreen_gl.h"

// Proves the harness: a cleared window reads back exactly the clear colour.
TEST(GlHarness, ClearColourReadsBackExactly) {
  MRV_REQUIRE_GL();
  testkit::OffscreenGl gl;
  ASSERT_EQ(gl.create(64, 48), 0);
  gl.camera()->setClearColor(osg::Vec4(51 / 255.0f, 102 / 255.0f, 204 / 255.0f, 1.0f));
  gl.viewer()->setSceneData(new osg::Group);
  gl.frame();
  std::vector<std::uint8_t> rgba;
  ASSERT_EQ(gl.readRgba(rgba), 0);
  ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
  for (int y : {0, 47})
    for (int x : {0, 63}) EXPECT_EQ(gl.pixel(rgba, x, y), 0x3366CCFFu) << x << "," << y;
}
