// Pictures and labels: quad fitting, the shared texture cache, the
// placeholder, and the label drawable's settings and colours.
#include "scene/image_object.h"
#include "scene/object_factories.h"
#include "scene/testkit/globe_test_host.h"
#include "scene/testkit/object_fixtures.h"
#include "scene/text_object.h"

#include <gtest/gtest.h>
#include <osg/Material>
#include <osg/TexEnv>
#include <osg/Texture2D>

#include <memory>

namespace {

using testkit::GlobeTestHost;

// Widens each char by itself, which is right for ASCII paths but would not decode UTF-8.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The unchecked cast relies on createTexturedQuad storing its vertices as a Vec3Array.
osg::Vec3 vertex(MRV::Image* picture, unsigned i) {
  return static_cast<const osg::Vec3Array*>(picture->getQuad()->getVertexArray())->at(i);
}

osg::Texture* unit0Texture(MRV::Image* picture) {
  return static_cast<osg::Texture*>(
      picture->getQuad()->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
}

TEST(ImageQuad, APictureIsAsLargeAsItsPixelsAndCentred) {
  struct Case {
    int width, height;
    float left, bottom, right, top;
  };
  // Odd sizes show the truncation: a width of 101 runs from -50 to 51 and a height of 7 from -3 to
  // 4. A single pixel runs from 0 to 1, as half of 1 truncates to 0.
  const Case cases[] = {{101, 50, -50, -25, 51, 25}, {1, 1, 0, 0, 1, 1}, {4, 7, -2, -3, 2, 4}};
  // Sized for the largest case, 101 * 50 * 4 = 20200 bytes, and shared by the others. It is
  // declared outside the loop because each picture borrows it and must not outlive it.
  std::vector<unsigned char> pixels(101 * 50 * 4, 0x80);
  for (const Case& c : cases) {
    // An empty path starts the picture as the placeholder, so setPixels has an image to fill.
    std::unique_ptr<MRV::Image> picture(createImage(nullptr, u""));
    ASSERT_TRUE(picture);
    picture->setPixels(pixels.data(), c.width, c.height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    // Vertex order: top left, bottom left, bottom right, top right.
    EXPECT_EQ(vertex(picture.get(), 0), osg::Vec3(c.left, c.top, 0)) << c.width << "x" << c.height;
    EXPECT_EQ(vertex(picture.get(), 1), osg::Vec3(c.left, c.bottom, 0));
    EXPECT_EQ(vertex(picture.get(), 2), osg::Vec3(c.right, c.bottom, 0));
    EXPECT_EQ(vertex(picture.get(), 3), osg::Vec3(c.right, c.top, 0));
    // setPixels fits the quad a second time, so a count of 1 shows that the refit did not add
    // another primitive set.
    EXPECT_EQ(picture->getQuad()->getNumPrimitiveSets(), 1u);
    EXPECT_EQ(picture->getImage()->data(), pixels.data()) << "the pixels are borrowed, not copied";
  }
}

TEST(ImageQuad, TexturedQuadCoordinatesAndNormal) {
  // The quad lies in the plane x = 1 and has four different texture limits, so a swapped side or a
  // coordinate taken from the position would show.
  osg::ref_ptr<osg::Geometry> quad =
      MRV::createTexturedQuad(osg::Vec3(1, 2, 3), osg::Vec3(0, 4, 0), osg::Vec3(0, 0, 2), 0.1f, 0.2f, 0.9f, 0.8f);
  const auto* tex = static_cast<const osg::Vec2Array*>(quad->getTexCoordArray(0));
  ASSERT_EQ(tex->size(), 4u);
  EXPECT_EQ((*tex)[0], osg::Vec2(0.1f, 0.8f));
  EXPECT_EQ((*tex)[1], osg::Vec2(0.1f, 0.2f));
  EXPECT_EQ((*tex)[2], osg::Vec2(0.9f, 0.2f));
  EXPECT_EQ((*tex)[3], osg::Vec2(0.9f, 0.8f));
  const auto* normals = static_cast<const osg::Vec3Array*>(quad->getNormalArray());
  EXPECT_EQ((*normals)[0], osg::Vec3(1, 0, 0));  // (0, 4, 0) x (0, 0, 2), normalised
  EXPECT_EQ(quad->getNormalArray()->getBinding(), osg::Array::BIND_OVERALL);
  // Passing the quad as the last argument refills it instead of making a new one.
  MRV::createTexturedQuad(osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0), 0, 0, 1, 1, quad.get());
  EXPECT_EQ(quad->getNumPrimitiveSets(), 1u) << "the refill replaces the first primitive set";
}

TEST(ImagePlaceholder, AnUnreadablePictureIsOneOpaqueWhitePixel) {
  // The two ways to end without a picture: an empty path skips the read, and a missing file makes
  // it fail.
  for (const std::u16string& path : {std::u16string(), std::u16string(u"/nonexistent/photo.png")}) {
    std::unique_ptr<MRV::Image> picture(createImage(nullptr, path));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->getImage()->s(), 1);
    ASSERT_EQ(picture->getImage()->t(), 1);
    const unsigned char* p = picture->getImage()->data();
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 255);
    // A failed path must stay out of the cache, or later pictures would be given a texture without
    // a picture.
    EXPECT_FALSE(MRV::imageTextureCacheHas(toAnsiString(path)));
  }
}

// Each call breaks one condition of setPixels: no pixels, zero width, negative height. The last
// two pass a real buffer, so it must be the size that stops them.
TEST(ImagePixels, BadPixelsLeaveThePictureAsItWas) {
  std::unique_ptr<MRV::Image> picture(createImage(nullptr, u""));
  unsigned char pixel[4] = {1, 2, 3, 4};
  picture->setPixels(nullptr, 4, 4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  picture->setPixels(pixel, 0, 1, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  picture->setPixels(pixel, 1, -1, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  EXPECT_EQ(picture->getImage()->s(), 1);
  // The size alone could not tell the placeholder from a 1 by 1 picture; the first byte can, being
  // 255 there and 1 in the buffer.
  EXPECT_EQ(picture->getImage()->data()[0], 255);
}

// Follows the cache entry through the lives of two pictures: it must survive the first and go with
// the second.
TEST(ImageCache, PicturesOfOnePathShareOneTexture) {
  const std::string folder = testkit::makeTempFolder();
  const std::string path = testkit::writePicture(folder, "flag.png", 8, 4, 10, 20, 30);
  ASSERT_FALSE(path.empty());
  GlobeTestHost host;
  std::unique_ptr<MRV::Image> first(createImage(&host, u16(path)));
  std::unique_ptr<MRV::Image> second(createImage(&host, u16(path)));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->getImage()->s(), 8);
  EXPECT_EQ(unit0Texture(first.get()), unit0Texture(second.get()));
  // This extra reference keeps the texture alive, so the pointer comparison after the first
  // picture's end cannot be fooled by a new texture at the same address.
  osg::ref_ptr<osg::Texture> shared = unit0Texture(second.get());
  first.reset();
  EXPECT_TRUE(MRV::imageTextureCacheHas(path));
  EXPECT_EQ(unit0Texture(second.get()), shared.get());
  // The test's reference has to go first. With it, the count seen by the second picture's
  // destructor would be 2 instead of 1, and the entry would stay.
  shared = nullptr;
  second.reset();
  EXPECT_FALSE(MRV::imageTextureCacheHas(path));
}

TEST(ImageHighlight, TheMaterialAndTexEnvCarryTheHighlight) {
  std::unique_ptr<MRV::Image> picture(createImage(nullptr, u""));
  picture->setColor(0.5, 0.5, 0.5, 0.6);
  osg::StateSet* ss = picture->getRootNode()->getStateSet();
  // Both pointers are fetched once, before the first update, so the checks also show that update
  // changes these objects and does not replace them.
  auto* material = static_cast<osg::Material*>(ss->getAttribute(osg::StateAttribute::MATERIAL));
  auto* env = static_cast<osg::TexEnv*>(ss->getTextureAttribute(0, osg::StateAttribute::TEXENV));
  ASSERT_TRUE(material && env);
  struct Case {
    int state;
    osg::Vec4 diffuse;
    osg::TexEnv::Mode mode;
  };
  // The list starts and ends with state 0, so the last case proves that the picture's own colour,
  // its alpha of 0.6 and MODULATE come back after a highlight.
  const Case cases[] = {{0, {0.5f, 0.5f, 0.5f, 0.6f}, osg::TexEnv::MODULATE},
                        {1, {1, 0, 0, 1}, osg::TexEnv::BLEND},
                        {2, {1, 1, 0, 1}, osg::TexEnv::BLEND},
                        {0, {0.5f, 0.5f, 0.5f, 0.6f}, osg::TexEnv::MODULATE}};
  for (const Case& c : cases) {
    picture->setHighlightState(c.state);
    picture->update();
    // Reading the front diffuse and the back ambient covers both colours and both faces with two
    // checks.
    EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), c.diffuse) << c.state;
    EXPECT_EQ(material->getAmbient(osg::Material::BACK), c.diffuse) << c.state;
    EXPECT_EQ(env->getMode(), c.mode) << c.state;
  }
}

// Walks from the root to its first child, a geode, and that geode's first drawable. The result is
// null if the drawable is not a text.
osgText::Text* drawableOf(MRV::Text* label) {
  return dynamic_cast<osgText::Text*>(
      label->getRootNode()->asGroup()->getChild(0)->asGeode()->getDrawable(0));
}

TEST(TextLabel, TheDrawableStartsAsDescribed) {
  GlobeTestHost host;
  std::unique_ptr<MRV::Text> label(createText(&host));
  ASSERT_TRUE(label);
  osgText::Text* text = drawableOf(label.get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text, label->getTextDrawable());
  // By the hundredfold rule tested further down, a height of 1000 stands for a character size of
  // 10.
  EXPECT_FLOAT_EQ(text->getCharacterHeight(), 1000);
  EXPECT_EQ(text->getBackdropType(), osgText::Text::OUTLINE);
  EXPECT_EQ(text->getBackdropColor(), osg::Vec4(0, 0, 0, 0.5f));
  EXPECT_EQ(text->getColor(), osg::Vec4(1, 1, 1, 1));
  ASSERT_TRUE(text->getFont());
  EXPECT_NE(text->getFont()->getFileName().find("LiberationSans-Regular"), std::string::npos)
      << text->getFont()->getFileName();
  osg::StateSet* ss = label->getRootNode()->getStateSet();
  EXPECT_EQ(ss->getMode(GL_LIGHTING), osg::StateAttribute::OFF);
  EXPECT_EQ(ss->getMode(GL_DEPTH_TEST), osg::StateAttribute::OFF) << "labels on the globe draw over the terrain";
  // A label without a host is not on the globe, so it keeps the depth test that the label above
  // switches off.
  std::unique_ptr<MRV::Text> screen(createText(nullptr));
  EXPECT_EQ(screen->getRootNode()->getStateSet()->getMode(GL_DEPTH_TEST), osg::StateAttribute::ON);
}

// The drawable is built large and the matrix shrinks it again: a size of 0.5 becomes a height of
// 50, and 50 * 0.01 is 0.5 once more. A scale of 3 multiplies the matrix factor to 0.03 and leaves
// the height alone.
TEST(TextLabel, SizesAreBuiltAHundredTimesLarger) {
  std::unique_ptr<MRV::Text> label(createText(nullptr));
  label->setCharacterSize(0.5f);
  EXPECT_FLOAT_EQ(drawableOf(label.get())->getCharacterHeight(), 50);
  label->update();
  const osg::Matrixd m = static_cast<osg::MatrixTransform*>(label->getRootNode())->getMatrix();
  EXPECT_NEAR(m.getScale().x(), 0.01, 1e-12);
  label->setScale(3);
  label->update();
  EXPECT_NEAR(static_cast<osg::MatrixTransform*>(label->getRootNode())->getMatrix().getScale().y(), 0.03, 1e-12);
}

TEST(TextLabel, HighlightColoursGiveWayToTheStoredBackdrop) {
  std::unique_ptr<MRV::Text> label(createText(nullptr));
  // Set before any highlight, so the label has to remember this colour while states 1 and 2 paint
  // over the backdrop.
  label->setBackdropColor(0.2f, 0.3f, 0.4f, 0.9f);
  label->setColor(0, 1, 0, 0.8);
  osgText::Text* text = drawableOf(label.get());
  struct Case {
    int state;
    osg::Vec4 colour, backdrop;
  };
  // State 0 comes last on purpose: it must restore two different colours, while each highlight
  // uses one colour for both text and backdrop.
  const Case cases[] = {{1, {1, 0, 0, 1}, {1, 0, 0, 1}},
                        {2, {1, 1, 0, 1}, {1, 1, 0, 1}},
                        {0, {0, 1, 0, 0.8f}, {0.2f, 0.3f, 0.4f, 0.9f}}};
  for (const Case& c : cases) {
    label->setHighlightState(c.state);
    label->update();
    EXPECT_EQ(text->getColor(), c.colour) << c.state;
    EXPECT_EQ(text->getBackdropColor(), c.backdrop) << c.state;
  }
}

TEST(TextLabel, TextOutlineAlignmentAndFont) {
  std::unique_ptr<MRV::Text> label(createText(nullptr));
  osgText::Text* text = drawableOf(label.get());
  label->setText(u"K\u00f6ln");
  // The o with umlaut is one UTF-16 unit, so the word has four characters. Treating it as UTF-8
  // bytes would give five.
  EXPECT_EQ(text->getText().size(), 4u);
  EXPECT_EQ(text->getText()[1], 0xF6u);
  label->setOutline(false);
  EXPECT_EQ(text->getBackdropType(), osgText::Text::NONE);
  label->setOutline(true);
  EXPECT_EQ(text->getBackdropType(), osgText::Text::OUTLINE);
  label->setAlignment(osgText::Text::CENTER_CENTER);
  EXPECT_EQ(text->getAlignment(), osgText::Text::CENTER_CENTER);
  // A Windows font path must resolve to the matching Liberation font, here the serif one, so the
  // result does not depend on Windows fonts being present.
  label->setFont("C:\\Windows\\Fonts\\times.ttf");
  EXPECT_NE(text->getFont()->getFileName().find("LiberationSerif-Regular"), std::string::npos);
  EXPECT_EQ(text->getFontWidth(), 256u);
  label->setFont("no-such-font.ttf");  // keeps the font it has
  EXPECT_NE(text->getFont()->getFileName().find("LiberationSerif-Regular"), std::string::npos);
}

}  // namespace
