#pragma once
// A placed text label drawn with an outline. The characters are built 100
// times larger than asked and the placement scales them back, which keeps
// the glyphs sharp.
#include "scene/object.h"

#include <osg/Vec4>
#include <osgText/Text>

#include <string>

namespace MRV {

// The font every label starts with; it resolves through the font-name map.
extern const char* const DEFAULT_TEXT_FONT;  // "fonts/arial.ttf"

class TextBase {
 public:
  void setText(const char16_t* text);
  void setAlignment(int alignment);
  void setCharacterSize(float size);
  osgText::Text* getTextDrawable() const { return text.get(); }

 protected:
  osg::ref_ptr<osgText::Text> text;
};

class Text : public Object, public TextBase {
 public:
  explicit Text(SceneHost* sceneManager);
  ~Text() override = default;

  bool createNodes() override;
  void update() override;

  void setFont(const std::string& file);
  void setOutline(bool on);
  void setBackdropColor(float r, float g, float b, float a);
  const osg::Vec4& getStoredBackdropColor() const { return backdropColor; }

 protected:
  std::uint32_t castBit() const override { return OBJECT_CAST_TEXT; }
  std::uint32_t receiveBit() const override { return OBJECT_RECEIVE_TEXT; }

 private:
  void buildNodes();

  osg::Vec4 backdropColor{0, 0, 0, 0.5f};
};

}  // namespace MRV
