// Helpers shared by the sky and terrain render tests (compiled into the
// test binary only).
#include "view/sky_test_support.h"

#include <osg/Light>

#include <algorithm>
#include <cmath>

namespace skytest {

// Must succeed before the other methods are used; on failure it returns -1 without touching the
// viewer or camera.
int SkyView::create(int width, int height) {
  if (gl_.create(width, height) != 0) return -1;
  gl_.viewer()->setLightingMode(osg::View::NO_LIGHT);
  osg::Camera* cam = gl_.camera();
  // Black makes an undrawn pixel sum to 0, which tests rely on when they count lit pixels.
  cam->setClearColor(osg::Vec4(0, 0, 0, 1));
  // Otherwise OSG would refit the near and far planes to the scene's bounds while culling,
  // overriding those given to perspective() and ortho().
  cam->setComputeNearFarMode(osg::Camera::DO_NOT_COMPUTE_NEAR_FAR);
  return 0;
}

void SkyView::setScene(osg::Node* root) { gl_.viewer()->setSceneData(root); }

void SkyView::lookAt(const osg::Vec3d& eye, const osg::Vec3d& centre, const osg::Vec3d& up) {
  gl_.camera()->setViewMatrixAsLookAt(eye, centre, up);
}

void SkyView::perspective(double fovy, double zNear, double zFar) {
  // The cast keeps the aspect ratio from being an integer division: 300 by 200 gives 1.5, not 1.
  gl_.camera()->setProjectionMatrixAsPerspective(fovy, double(width()) / height(), zNear, zFar);
}

void SkyView::ortho(double halfWidth, double zNear, double zFar) {
  // The height follows the window's shape so that pixels stay square: a half width of 100 in a 200
  // by 100 window gives a half height of 50.
  const double halfHeight = halfWidth * height() / width();
  gl_.camera()->setProjectionMatrixAsOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, zNear, zFar);
}

// Draws first and then reads back, so at() and pixels() show this frame until the next call;
// moving the camera alone does not change them.
void SkyView::frame() {
  gl_.frame();
  gl_.readRgba(rgba_);
}

Rgb SkyView::at(int x, int y) const {
  Rgb c;
  // Before the first frame, or outside the picture, the answer is black rather than an
  // out-of-range read.
  if (rgba_.empty() || x < 0 || y < 0 || x >= width() || y >= height()) return c;
  // Four bytes a pixel, row after row: in a 200-wide view, pixel (3, 2) starts at byte (2 * 200 +
  // 3) * 4 = 1612. Alpha is not returned.
  const std::uint8_t* p = &rgba_[(std::size_t(y) * width() + x) * 4];
  c.r = p[0];
  c.g = p[1];
  c.b = p[2];
  return c;
}

// A position with w = 0 is a direction, as for a distant sun; another w places the light at a
// point. The caller takes ownership.
osg::LightSource* makeLight(const osg::Vec4& position, float ambient) {
  osg::ref_ptr<osg::LightSource> source = new osg::LightSource;
  osg::Light* light = source->getLight();
  light->setLightNum(0);
  light->setPosition(position);
  light->setAmbient(osg::Vec4(ambient, ambient, ambient, 1));
  light->setDiffuse(osg::Vec4(1, 1, 1, 1));
  light->setSpecular(osg::Vec4(1, 1, 1, 1));
  return source.release();
}

void addEmptyShadowTextures(osg::StateSet* state) {
  osg::ref_ptr<osg::Image> depthImage = new osg::Image;
  depthImage->allocateImage(1, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE);
  depthImage->data()[0] = 0;
  osg::ref_ptr<osg::Texture2D> depth = new osg::Texture2D(depthImage.get());
  depth->setInternalFormat(GL_DEPTH_COMPONENT);
  depth->setShadowComparison(true);
  depth->setShadowTextureMode(osg::Texture::LUMINANCE);
  depth->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_BORDER);
  depth->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_BORDER);
  // Nearest filtering reads no mipmap levels, so the single texel is a complete texture.
  depth->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  depth->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  osg::ref_ptr<osg::Image> colourImage = new osg::Image;
  colourImage->allocateImage(1, 1, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE);
  colourImage->data()[0] = 0;
  osg::ref_ptr<osg::Texture2D> colour = new osg::Texture2D(colourImage.get());
  colour->setInternalFormat(GL_INTENSITY);
  colour->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  colour->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  // The units here must match the sampler values below: the colour texture on 6 goes with
  // shadowTextureC, the depth texture on 7 with shadowTextureD.
  state->setTextureAttributeAndModes(7, depth.get());
  state->setTextureAttributeAndModes(6, colour.get());
  state->addUniform(new osg::Uniform("osgShadow_shadowTextureC", 6));
  state->addUniform(new osg::Uniform("osgShadow_shadowTextureD", 7));
  state->addUniform(new osg::Uniform("osgShadow_ambientBias", osg::Vec2(0, 0)));
}

osg::Image* solidImage(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  for (int i = 0; i < size * size; ++i) {
    std::uint8_t* p = image->data() + i * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
  return image.release();
}

osg::Image* discImage(int size) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1..1 on both axes; at size 4, x = 0 gives -0.75 and x = 1
      // gives -0.25.
      const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
      // Falls from 1 at the centre to 0 at the rim; the clamp keeps the corners, which lie beyond
      // it, from going negative.
      const double v = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
      std::uint8_t* p = image->data(x, y);
      // Colour stays full out to half the radius and fades from there, while alpha fades all the
      // way: v = 0.25 gives colour 127 and alpha 63.
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * std::min(1.0, 2 * v));
      p[3] = static_cast<std::uint8_t>(255 * v);
    }
  }
  return image.release();
}

std::string sourceData() { return std::string(MAREVIA_SOURCE_DIR) + "/data/"; }

}  // namespace skytest
