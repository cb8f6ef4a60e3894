// Rendered pixels of placed objects: models in their own and the highlight
// colours, a screen-fixed picture showing borrowed pixels, label colours.
#include "platform/testkit/offscreen_gl.h"
#include "scene/object_factories.h"
#include "scene/object_shading.h"
#include "scene/testkit/globe_test_host.h"
#include "scene/testkit/object_fixtures.h"

#include <gtest/gtest.h>
#include <osg/TexGen>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Widens each byte to one code unit, so it suits ASCII paths only.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct Rgb {
  int r, g, b;
};

// Red sits in the top byte and the lowest byte is dropped: 0x3399E6FF gives (51, 153, 230).
Rgb rgbOf(std::uint32_t pixel) { return {int(pixel >> 24), int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff)}; }

// A window-pixel scene the way the screen camera shows screen-fixed objects:
// one scene unit a pixel, y up, the view root's state for the object shaders.
class GlObjectRender : public ::testing::Test {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    ASSERT_EQ(gl_.create(kWidth, kHeight), 0);
    // The near and far values leave room for the altitude, which a screen-fixed object uses as its
    // depth.
    gl_.camera()->setProjectionMatrixAsOrtho(0, kWidth, 0, kHeight, -5000, 5000);
    gl_.camera()->setViewMatrix(osg::Matrixd::identity());
    gl_.camera()->setClearColor(osg::Vec4(0, 0, 0, 1));
    scene_ = new osg::Group;
    // The shadow tests fetch shadow_pass and osgShadow_ambientBias from this state set by name, so
    // the root state must be in place before they run.
    testkit::applyViewRootState(scene_->getOrCreateStateSet(), false);
    gl_.viewer()->setSceneData(scene_.get());
    // Screen-fixed objects have no host of their own and find their shader folder through this
    // one, so it is set before a test creates anything.
    MRV::setSceneObjectHost(&host_);
  }
  // host_ dies with the fixture while the registered pointer is global; without the reset it would
  // dangle into the next test.
  void TearDown() override { MRV::setSceneObjectHost(nullptr); }

  // A screen-fixed 40-pixel square of colour (0.2, 0.6, 0.9) centred on (48, 32).
  std::unique_ptr<MRV::Object3D> addSquareModel() {
    // The model goes through a real file: it is written to a fresh folder, named in objectFilePath
    // and read back by the factory. A half side of 20 around (48, 32) covers x 28 to 68 and y 12
    // to 52, so (2, 2) is background.
    const std::string folder = testkit::makeTempFolder();
    objectFilePath = u16(testkit::writeModel(folder, "square.osgt",
                                             testkit::colouredSquare(20, osg::Vec4(0.2f, 0.6f, 0.9f, 1))));
    std::unique_ptr<MRV::Object3D> model(createObject3D(nullptr));
    // The fatal gtest assertions need a function returning void, so the null is handed on and the
    // calling test asserts it.
    if (!model) return model;
    model->setLongitude(48);
    model->setLatitude(32);
    scene_->addChild(model->getRootNode());
    return model;
  }

  std::vector<std::uint8_t> render() {
    gl_.frame();
    gl_.frame();  // the update of the first frame places, the second shows it settled
    std::vector<std::uint8_t> rgba;
    EXPECT_EQ(gl_.readRgba(rgba), 0);
    return rgba;
  }
  // The pixel at x, y counted from the bottom left, as the scene counts.
  Rgb at(const std::vector<std::uint8_t>& rgba, int x, int y) { return rgbOf(gl_.pixel(rgba, x, kHeight - 1 - y)); }
  int count(const std::vector<std::uint8_t>& rgba, const std::function<bool(Rgb)>& wanted) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += wanted(at(rgba, x, y)) ? 1 : 0;
    return n;
  }

  static constexpr int kWidth = 96, kHeight = 64;
  testkit::OffscreenGl gl_;
  testkit::GlobeTestHost host_;
  osg::ref_ptr<osg::Group> scene_;
};

// Two steps of tolerance absorb rounding: 0.9 x 255 is 229.5 and may be stored as 229 or 230.
void expectNear(Rgb got, Rgb want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 2) << what;
  EXPECT_NEAR(got.g, want.g, 2) << what;
  EXPECT_NEAR(got.b, want.b, 2) << what;
}

TEST_F(GlObjectRender, AModelShowsItsColourOrTheHighlightColour) {
  std::unique_ptr<MRV::Object3D> model = addSquareModel();
  ASSERT_TRUE(model);

  // The plain colour is (0.2, 0.6, 0.9) x 255 = (51, 153, 230). Selecting keeps red and adds 0.5:
  // 0.7 x 255 is about 179. Hovering does the same to green, where 1.1 clamps to 255. The last row
  // returns to state 0 to show that a highlight leaves nothing behind in mult or add.
  struct Case {
    int state;
    Rgb expected;  // colour x mult + add: red highlight (1, 0, 0), yellow hover (1, 1, 0)
    const char* what;
  };
  const Case cases[] = {
      {0, {51, 153, 230}, "plain"},
      {1, {179, 0, 0}, "selected"},   // (0.2 + 0.5, 0, 0)
      {2, {179, 255, 0}, "hovered"},  // (0.2 + 0.5, 0.6 + 0.5 clamped, 0)
      {0, {51, 153, 230}, "plain again"},
  };
  for (const Case& c : cases) {
    model->setHighlightState(c.state);
    const auto rgba = render();
    expectNear(at(rgba, 48, 32), c.expected, c.what);
    expectNear(at(rgba, 2, 2), {0, 0, 0}, "background");
  }
}

TEST_F(GlObjectRender, TheShadowPassDrawsOnlyTheCoverage) {
  std::unique_ptr<MRV::Object3D> model = addSquareModel();
  ASSERT_TRUE(model);
  // The caster pass paints black, which could not be told from the fixture's black background,
  // hence the white clear colour.
  gl_.camera()->setClearColor(osg::Vec4(1, 1, 1, 1));
  scene_->getStateSet()->getUniform("shadow_pass")->set(-1);
  auto rgba = render();
  expectNear(at(rgba, 48, 32), {0, 0, 0}, "caster coverage");
  expectNear(at(rgba, 2, 2), {255, 255, 255}, "background");
  // Going back to 0 on the same model shows that the uniform alone switches between coverage and
  // colour.
  scene_->getStateSet()->getUniform("shadow_pass")->set(0);
  rgba = render();
  expectNear(at(rgba, 48, 32), {51, 153, 230}, "outside the shadow pass");
}

// One texel for the shadow textures of the receiving pass.
osg::ref_ptr<osg::Texture2D> oneTexel(GLenum format, unsigned char value, bool depth) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(1, 1, 1, format, GL_UNSIGNED_BYTE);
  // One value fills all channels, so 255 in an RGBA texel also means full alpha.
  std::memset(image->data(), value, image->getTotalSizeInBytes());
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  if (depth) {
    // The bytes become a depth: 0 is the nearest and 255 the farthest, 1.0. With comparison on, a
    // lookup returns whether the reference depth passes against the stored one, and the nearest
    // filter keeps that answer at 0 or 1 with no blend between.
    texture->setInternalFormat(GL_DEPTH_COMPONENT);
    texture->setShadowComparison(true);
    texture->setShadowTextureMode(osg::Texture::LUMINANCE);
  }
  return texture;
}

TEST_F(GlObjectRender, TheReceivingPassDarkensWhereTheShadowMapSaysSo) {
  std::unique_ptr<MRV::Object3D> model = addSquareModel();
  ASSERT_TRUE(model);
  osg::StateSet* ss = scene_->getStateSet();
  ss->getUniform("shadow_pass")->set(1);
  ss->addUniform(new osg::Uniform("step_w", 0.0f));
  ss->addUniform(new osg::Uniform("step_h", 0.0f));
  // Every fragment looks up the shadow map at (0.5, 0.5) with depth 0.5.
  osg::ref_ptr<osg::TexGen> texGen = new osg::TexGen;
  // An eye-linear coordinate is the dot product of plane and eye position. With the first three
  // coefficients at 0 only the last one remains, so the result is the same at each vertex and
  // under any view matrix; dividing by Q = 1 leaves it as it is.
  texGen->setMode(osg::TexGen::EYE_LINEAR);
  texGen->setPlane(osg::TexGen::S, osg::Plane(0, 0, 0, 0.5));
  texGen->setPlane(osg::TexGen::T, osg::Plane(0, 0, 0, 0.5));
  texGen->setPlane(osg::TexGen::R, osg::Plane(0, 0, 0, 0.5));
  texGen->setPlane(osg::TexGen::Q, osg::Plane(0, 0, 0, 1));
  ss->setTextureAttribute(7, texGen.get());
  // The casters cover the texel fully.
  ss->setTextureAttribute(6, oneTexel(GL_RGBA, 255, false).get());
  ss->setTextureAttribute(7, oneTexel(GL_DEPTH_COMPONENT, 0, true).get());
  // These settings mean full shadow: stored depth 0 lies in front of the reference 0.5. A program
  // with lookups would come out nearly black, so an unchanged colour proves that the screen-fixed
  // one has none.
  ss->getUniform("osgShadow_ambientBias")->set(osg::Vec2(1, 0));
  // Fixed to the screen, the model never receives: its program has no
  // shadow lookups.
  expectNear(at(render(), 48, 32), {51, 153, 230}, "screen-fixed");
  // The program of a model on the globe.
  MRV::addObjectProgram(model->getRootNode()->getStateSet(), MRV::objectDataFolder(&host_), "object_vert.glsl", true);

  struct Case {
    unsigned char casterDepth;  // 0: the caster lies in front, 255: behind
    osg::Vec2 ambientBias;
    Rgb expected;
    const char* what;
  };
  // Darkening = 0.99 x bias.x x (1 - min(bias.y + 0.99 x lit, 1)) of (51, 153, 230).
  const Case cases[] = {
      {0, {1, 0}, {1, 2, 2}, "full shadow"},                     // x 0.01
      {0, {0.5f, 0.5f}, {38, 115, 173}, "softened shadow"},       // x (1 - 0.2475)
      {255, {1, 0}, {50, 151, 228}, "lit: the caster is behind"},  // x (1 - 0.0099)
  };
  // The first row repeats the settings of the screen-fixed check, so the program is the sole
  // difference between the two results. Traced for the second row: lit is 0, the darkening is 0.99
  // x 0.5 x (1 - 0.5) = 0.2475, and green becomes 153 x 0.7525 = 115. In the last row lit is 1,
  // which leaves 0.99 x 0.01 = 0.0099.
  for (const Case& c : cases) {
    ss->setTextureAttribute(7, oneTexel(GL_DEPTH_COMPONENT, c.casterDepth, true).get());
    ss->getUniform("osgShadow_ambientBias")->set(c.ambientBias);
    const auto rgba = render();
    expectNear(at(rgba, 48, 32), c.expected, c.what);
  }
}

TEST_F(GlObjectRender, AScreenFixedPictureShowsBorrowedPixelsExactly) {
  const int w = 32, h = 16;
  // The buffer is declared before the picture and so is destroyed after it; the picture can go on
  // reading the borrowed pixels for its whole life.
  std::vector<unsigned char> pixels(w * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &pixels[(y * w + x) * 4];
      // Red counts the columns (8 x 31 = 248 at the right edge) and green the rows (16 x 15 = 240
      // at the top), so a shifted, mirrored or upside-down picture fails the comparison.
      p[0] = (unsigned char)(8 * x);
      p[1] = (unsigned char)(16 * y);
      p[2] = (unsigned char)((x * 7 + y * 13) & 0xff);
      p[3] = 255;
    }
  std::unique_ptr<MRV::Image> picture(createImage(nullptr, u""));
  ASSERT_TRUE(picture);
  picture->setLongitude(32);
  picture->setLatitude(32);
  picture->setPixels(pixels.data(), w, h, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  scene_->addChild(picture->getRootNode());
  const auto rgba = render();
  // The quad spans x 16..48 and y 24..40; the first row of pixels is the bottom.
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &pixels[(y * w + x) * 4];
      const Rgb got = at(rgba, 16 + x, 24 + y);
      // No tolerance here: the texels are opaque and fall one to one on window pixels, so neither
      // blending nor filtering may alter a value.
      if (got.r != p[0] || got.g != p[1] || got.b != p[2]) {
        // Reports the first four differences in detail but counts them all; a wholly wrong picture
        // would otherwise print 512 failures.
        if (++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << got.r << " " << got.g << " " << got.b;
      }
    }
  EXPECT_EQ(wrong, 0);
  // The picture fills columns 16 to 47, so 15 and 48 are the nearest columns outside it.
  expectNear(at(rgba, 15, 30), {0, 0, 0}, "left of the picture");
  expectNear(at(rgba, 48, 30), {0, 0, 0}, "right of the picture");
}

TEST_F(GlObjectRender, ThePlaceholderPictureIsOpaqueWhite) {
  std::unique_ptr<MRV::Image> picture(createImage(nullptr, u""));
  ASSERT_TRUE(picture);
  picture->setLongitude(40);
  picture->setLatitude(30);
  picture->setScale(10);
  scene_->addChild(picture->getRootNode());
  const auto rgba = render();
  // One pixel scaled ten times, its corner at the position.
  expectNear(at(rgba, 45, 35), {255, 255, 255}, "placeholder");
  // The scaled pixel covers x 40 to 49 and y 30 to 39. The first and last pixel of that block are
  // checked here, and (50, 40) is the first one diagonally beyond it.
  expectNear(at(rgba, 40, 30), {255, 255, 255}, "placeholder corner");
  expectNear(at(rgba, 49, 39), {255, 255, 255}, "placeholder corner");
  expectNear(at(rgba, 50, 40), {0, 0, 0}, "beside the placeholder");
}

TEST_F(GlObjectRender, LabelColoursFollowTheHighlightAndReturnToTheBackdrop) {
  std::unique_ptr<MRV::Text> label(createText(nullptr));
  ASSERT_TRUE(label);
  label->setText(u"HH");
  label->setLongitude(6);
  label->setLatitude(14);
  label->setScale(4);  // 40-pixel characters
  label->setBackdropColor(0, 0, 1, 1);
  scene_->addChild(label->getRootNode());
  // Smoothed glyph edges mix the colours, so the three tests are kept far apart and an edge pixel
  // may count as none of them.
  auto red = [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; };
  auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  auto blue = [](Rgb c) { return c.b > 200 && c.r < 40 && c.g < 40; };

  // The highlight comes first and the plain state second, so the blue outline can only reappear if
  // the highlight did not overwrite the stored backdrop colour.
  label->setHighlightState(1);
  auto rgba = render();
  // Exact counts depend on how the glyphs are rasterised, so presence is a lower bound; absence
  // can be demanded exactly, as 0.
  EXPECT_GT(count(rgba, red), 100) << "text and outline in the highlight colour";
  EXPECT_EQ(count(rgba, white), 0);
  EXPECT_EQ(count(rgba, blue), 0);

  label->setHighlightState(0);
  rgba = render();
  EXPECT_EQ(count(rgba, red), 0);
  EXPECT_GT(count(rgba, white), 100) << "the text's own colour";
  EXPECT_GT(count(rgba, blue), 20) << "the stored outline colour";
}

// The white pixels' bounding box and how much of it they fill.
struct WhiteBox {
  int width = 0, height = 0;
  double fill = 0;
};

TEST_F(GlObjectRender, AFacingPictureOnTheGlobeLooksSquareFromAnySlant) {
  struct Case {
    bool autoRotate;
    bool square;
  };
  // The second row is the control: the same picture without facing must look foreshortened, or the
  // first row would prove nothing about the turning.
  const Case cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    scene_->removeChildren(0, scene_->getNumChildren());
    // Declared ahead of the picture for the same reason as above: the pixels have to outlive the
    // object that shows them.
    unsigned char white[2 * 2 * 4];
    std::memset(white, 255, sizeof white);
    std::unique_ptr<MRV::Image> picture(createImage(&host_, u""));
    ASSERT_TRUE(picture);
    picture->setPixels(white, 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);  // a quad from -1 to 1
    picture->setLatitude(21);
    picture->setLongitude(41);
    picture->setScale(5000);  // 10 km across
    picture->setAutoRotate(c.autoRotate);
    scene_->addChild(picture->getRootNode());

    // Looked at from 45 degrees above the eastern horizon, 28 km away.
    osg::EllipsoidModel* ellipsoid = host_.getEllipsoid();
    osg::Matrixd enu;
    ellipsoid->computeLocalToWorldTransformFromLatLongHeight(osg::DegreesToRadians(21.0), osg::DegreesToRadians(41.0),
                                                             0, enu);
    const osg::Vec3d centre = enu.getTrans();
    // transform3x3 leaves out the translation, so the local x and z axes come out as pure
    // directions, east and up, at the picture's position.
    const osg::Vec3d east = osg::Matrixd::transform3x3(osg::Vec3d(1, 0, 0), enu);
    const osg::Vec3d up = osg::Matrixd::transform3x3(osg::Vec3d(0, 0, 1), enu);
    osg::Camera* camera = gl_.camera();
    // Otherwise the cull traversal would fit the near and far planes to the scene bounds and
    // replace the 100 and 1e6 given below.
    camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    camera->setProjectionMatrixAsPerspective(40, double(kWidth) / kHeight, 100, 1e6);
    // The eye is 20 km east and 20 km up, about 28.3 km away, where a 40-degree view is 2 x 28.3 x
    // tan(20) = 20.6 km high. Over 64 rows, a facing side of 10 km is about 31 pixels. Lying flat,
    // the east-west side shrinks by sin(45) to about 22.
    camera->setViewMatrixAsLookAt(centre + east * 20000 + up * 20000, centre, up);

    const auto rgba = render();
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1, whites = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = at(rgba, x, y);
        if (p.r < 200 || p.g < 200 || p.b < 200) continue;
        ++whites;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    // Guards the box below: with no white pixel the limits keep their starting values and the
    // width would be 96 pixels negative.
    ASSERT_GT(whites, 100) << c.autoRotate;
    const int width = maxX - minX + 1, height = maxY - minY + 1;
    // The box alone cannot tell an upright square from one turned by 45 degrees, which has a
    // square box too but fills only half of it.
    const double fill = double(whites) / (width * height);
    if (c.square) {
      EXPECT_NEAR(width, height, 2) << "the picture faces the eye";
      EXPECT_GT(fill, 0.95);
    } else {
      // Either sign of slant is enough, a box clearly out of square or one with empty corners, so
      // the check does not depend on which way the picture lies on the screen.
      EXPECT_TRUE(std::abs(width - height) > 4 || fill < 0.9) << "a flat picture is seen foreshortened";
    }
  }
}

}  // namespace
