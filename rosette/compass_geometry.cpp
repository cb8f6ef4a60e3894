/*
 * Builds the compass as line geometry of radius 1 with z pointing up. One walk over the bearings
 * gives the ring its ticks and, at label bearings, a text worded by compassLabel. The pointer is
 * fixed at y = -1, where the ring has bearing 0. Both geodes are returned without an owner, so the
 * caller must hold or parent them.
 */
#include "rosette/compass_geometry.h"

#include <osg/Geometry>
#include <osg/Math>
#include <osgText/Text>

#include <cstdio>

#include "rosette/compass.h"
#include "rosette/compass_font.h"

namespace rosette {

namespace {
constexpr float LONG_TICK = 0.06f;
constexpr float SHORT_TICK = 0.02f;
constexpr float LABEL_HEIGHT = 0.1f;
constexpr float LABEL_SIZE = 0.1f;
constexpr unsigned LABEL_RESOLUTION = 100;

osg::Vec4Array* compassColour() {
  auto* colours = new osg::Vec4Array;
  colours->push_back(COMPASS_COLOUR);
  return colours;
}
}  // namespace

// The count runs against b: 30 gives (360 - 30) / 10 = 33 and 330 gives 3, padded to " 3". The
// letters follow it, so 90 is W.
std::string compassLabel(int bearing) {
  switch (bearing) {
    case 0: return "N";
    case 90: return "W";
    case 180: return "S";
    case 270: return "E";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "%2d", ((360 - bearing) % 360) / 10);
      return text;
    }
  }
}

osg::Geode* createCompassRing() {
  auto* geode = new osg::Geode;
  auto* geometry = new osg::Geometry;
  auto* vertices = new osg::Vec3Array;
  osg::ref_ptr<osgText::Font> font = compassFont();

  for (int b = 0; b < 360; b += COMPASS_TICK_STEP) {
    const double a = osg::DegreesToRadians(double(b - 180));
    const float x = float(std::sin(-a)), y = float(std::cos(-a));
    vertices->push_back(osg::Vec3(x, y, 0.0f));
    vertices->push_back(osg::Vec3(x, y, b % 10 == 0 ? LONG_TICK : SHORT_TICK));

    if (b % COMPASS_LABEL_STEP == 0) {
      auto* label = new osgText::Text;
      if (font.valid()) label->setFont(font.get());
      label->setAlignment(osgText::Text::CENTER_CENTER);
      label->setFontResolution(LABEL_RESOLUTION, LABEL_RESOLUTION);
      label->setCharacterSize(LABEL_SIZE);
      label->setColor(COMPASS_COLOUR);
      // The left factor acts first: it stands the text upright along z, then the second turns it
      // by b degrees about z, so each label faces outward from the ring.
      const osg::Matrixd turn =
          osg::Matrixd::rotate(osg::PI_2, osg::Vec3d(1, 0, 0)) * osg::Matrixd::rotate(a + osg::PI, osg::Vec3d(0, 0, 1));
      label->setRotation(turn.getRotate());
      label->setPosition(osg::Vec3(x, y, LABEL_HEIGHT));
      label->setText(compassLabel(b));
      geode->addDrawable(label);
    }
  }
  geometry->setVertexArray(vertices);
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_LINES, 0, GLsizei(vertices->size())));
  geometry->setColorArray(compassColour(), osg::Array::BIND_OVERALL);
  geode->addDrawable(geometry);
  return geode;
}

osg::Geode* createCompassPointer() {
  auto* geode = new osg::Geode;
  auto* geometry = new osg::Geometry;
  auto* vertices = new osg::Vec3Array;
  // GL_LINES takes vertices in pairs, so the tip is listed twice, once for each stroke.
  vertices->push_back(osg::Vec3(-0.03f, -1.0f, -0.07f));
  vertices->push_back(osg::Vec3(0.0f, -1.0f, -0.01f));
  vertices->push_back(osg::Vec3(0.0f, -1.0f, -0.01f));
  vertices->push_back(osg::Vec3(0.03f, -1.0f, -0.07f));
  geometry->setVertexArray(vertices);
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_LINES, 0, 4));
  geometry->setColorArray(compassColour(), osg::Array::BIND_OVERALL);
  geode->addDrawable(geometry);
  return geode;
}

}  // namespace rosette
