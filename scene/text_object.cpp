/*
 * Builds a text label's scene nodes and keeps their placement and colours current. Creating the
 * nodes makes the drawable that the setters work on, so the setters that go straight to it have no
 * effect before then. Colours take the other path: they are stored in the object and reach the
 * drawable at the next update.
 */
#include "scene/text_object.h"

#include "platform/font_names.h"
#include "platform/utf16.h"
#include "scene/object_callbacks.h"

#include <osg/Geode>
#include <osgText/Font>

namespace MRV {

const char* const DEFAULT_TEXT_FONT = "fonts/arial.ttf";

namespace {

const float CHARACTER_SIZE_FACTOR = 100.0f;
const float DEFAULT_CHARACTER_SIZE = 1000.0f;
// A size of 10 is built as 1000 units and shown as 10 at scale 1, so the two factors must stay
// each other's inverse.
const double PLACEMENT_SCALE = 0.01;  // undoes the factor above
const float OUTLINE_OFFSET = 0.1f;
const unsigned FONT_RESOLUTION = 256;
const int TEXT_RENDER_BIN = 300;

osg::ref_ptr<osgText::Font> loadFont(const std::string& name) {
  const std::string file = resolveFontFile(name);
  if (file.empty()) return nullptr;
  return osgText::readRefFontFile(file);
}

}  // namespace

// A null value empties the label.
void TextBase::setText(const char16_t* value) {
  if (!text) return;
  text->setText(utf16ToUtf8(value ? value : u""), osgText::String::ENCODING_UTF8);
}

void TextBase::setAlignment(int alignment) {
  if (text) text->setAlignment(osgText::Text::AlignmentType(alignment));
}

void TextBase::setCharacterSize(float size) {
  if (text) text->setCharacterSize(CHARACTER_SIZE_FACTOR * size);
}

Text::Text(SceneHost* host) : Object(host) { red = green = blue = 1; }

void Text::buildNodes() {
  text = new osgText::Text;
  // The text changes while the viewer runs; DYNAMIC makes a threaded viewer finish drawing it
  // before the next update.
  text->setDataVariance(osg::Object::DYNAMIC);
  text->setText("");
  if (osg::ref_ptr<osgText::Font> font = loadFont(DEFAULT_TEXT_FONT)) text->setFont(font.get());
  text->setBackdropType(osgText::Text::OUTLINE);
  text->setBackdropOffset(OUTLINE_OFFSET, OUTLINE_OFFSET);
  text->setCharacterSize(DEFAULT_CHARACTER_SIZE);
  text->setColor(osg::Vec4(float(red), float(green), float(blue), float(alpha)));
  text->setBackdropColor(backdropColor);

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(text.get());
  osg::ref_ptr<osg::MatrixTransform> root = makeRootTransform();
  root->addChild(geode.get());
  osg::StateSet* ss = root->getOrCreateStateSet();
  ss->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  // Bin 300 draws after lower-numbered bins, and its depth sorting blends the labels back to
  // front.
  ss->setRenderBinDetails(TEXT_RENDER_BIN, "DepthSortedBin");
  rootNode = root;
}

bool Text::createNodes() {
  // Nodes are built once, so a repeated call keeps the text, font and size already set.
  if (!rootNode) buildNodes();
  if (!Object::createNodes()) return false;
  // With a scene manager the label is drawn over whatever lies in front of it.
  rootNode->getOrCreateStateSet()->setMode(GL_DEPTH_TEST,
                                           sceneManager ? osg::StateAttribute::OFF : osg::StateAttribute::ON);
  return true;
}

void Text::update() {
  if (!rootNode) return;
  auto* root = static_cast<osg::MatrixTransform*>(rootNode.get());
  updatePlacement(root, getScale() * PLACEMENT_SCALE);
  osg::Group* child = root->getNumChildren() > 0 ? root->getChild(0)->asGroup() : nullptr;
  osg::Geode* geode = child ? child->asGeode() : nullptr;
  auto* drawable = geode && geode->getNumDrawables() > 0 ? dynamic_cast<osgText::Text*>(geode->getDrawable(0))
                                                         : nullptr;
  if (!drawable) return;
  // State 1 takes the selected colour and anything higher the hovered one. Letters and outline
  // share it at full opacity, and state 0 brings the stored colours back.
  if (highlightState != 0) {
    const ObjectColor& light = highlightState > 1 ? hoveredObjectColor : selectedObjectColor;
    const osg::Vec4 colour(light.r, light.g, light.b, 1);
    drawable->setColor(colour);
    drawable->setBackdropColor(colour);
  } else {
    drawable->setColor(osg::Vec4(float(red), float(green), float(blue), float(alpha)));
    drawable->setBackdropColor(backdropColor);
  }
}

void Text::setFont(const std::string& file) {
  if (!text) return;
  // A font that can't be loaded leaves the present one in use; the resolution is set either way.
  if (osg::ref_ptr<osgText::Font> font = loadFont(file)) text->setFont(font.get());
  text->setFontResolution(FONT_RESOLUTION, FONT_RESOLUTION);
}

void Text::setOutline(bool on) {
  if (text) text->setBackdropType(on ? osgText::Text::OUTLINE : osgText::Text::NONE);
}

void Text::setBackdropColor(float r, float g, float b, float a) { backdropColor = osg::Vec4(r, g, b, a); }

}  // namespace MRV
