#pragma once
// Test support for the sky and terrain pieces: a GL window showing a scene
// with light 0 of our own (no head light), a camera placed by hand, and the
// shadow-map defaults that the globe view puts at its root.
#include <osg/Image>
#include <osg/LightSource>
#include <osg/Texture2D>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testkit/offscreen_gl.h"
#include "view/sky_host.h"

namespace skytest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int sum() const { return r + g + b; }
};

class SkyView {
 public:
  int create(int width, int height);
  void setScene(osg::Node* root);
  void lookAt(const osg::Vec3d& eye, const osg::Vec3d& centre, const osg::Vec3d& up);
  void perspective(double fovy, double zNear, double zFar);
  void ortho(double halfWidth, double zNear, double zFar);
  void frame();
  // The colour of a pixel of the last frame, (0, 0) at the top left.
  Rgb at(int x, int y) const;
  // The whole last frame, RGBA rows.
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }
  int width() const { return gl_.width(); }
  int height() const { return gl_.height(); }
  osg::Camera* camera() { return gl_.camera(); }

 private:
  testkit::OffscreenGl gl_;
  std::vector<std::uint8_t> rgba_;
};

// A light-0 source with white diffuse and specular and the given ambient.
osg::LightSource* makeLight(const osg::Vec4& position, float ambient);

// Shadow textures of nothing on units 6 and 7 and their sampler uniforms,
// as the view's root state provides them outside the shadow technique.
void addEmptyShadowTextures(osg::StateSet* state);

// A square RGBA picture of one colour.
osg::Image* solidImage(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// A white disc fading out towards its rim, on transparent black.
osg::Image* discImage(int size);

// The sky pieces' view of a scene: its sun light and sky node.
struct Host : MRV::SkyHost {
  osg::LightSource* skySunLight() const override { return light; }
  float skySunScale() const override { return sunScale; }
  osg::EllipsoidModel* skyEllipsoid() const override { return ellipsoid; }
  osg::Node* skyNode() const override { return sky; }
  const osg::Camera* skyGlobeCamera() const override { return globeCamera; }
  osg::LightSource* light = nullptr;
  osg::Node* sky = nullptr;
  osg::EllipsoidModel* ellipsoid = nullptr;
  const osg::Camera* globeCamera = nullptr;
  float sunScale = 1.5f;
};

// The data root of the source tree (shaders are read from there).
std::string sourceData();

}  // namespace skytest
