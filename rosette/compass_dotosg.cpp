// The compass in the scene graph's text format: the node kit registers its
// reader and writer of the "viewport" field when the library loads, so a file
// naming rosette::Compass makes the reader load this library by its name.
#include <osgDB/DotOsgWrapper>
#include <osgDB/Input>
#include <osgDB/Output>

#include <cstdlib>
#include <iostream>

#include "rosette/compass.h"

namespace rosette {

namespace {
constexpr int VIEWPORT_FIELDS = 5;  // the keyword and four numbers

bool readCompassFields(osg::Object& object, osgDB::Input& fr) {
  auto& compass = static_cast<Compass&>(object);
  if (!fr[0].matchWord("viewport")) return false;
  // Text-to-integer conversion: a field that is not a number gives 0.
  int v[4];
  for (int i = 0; i < 4; ++i) v[i] = std::atoi(fr[i + 1].getStr() ? fr[i + 1].getStr() : "");
  fr += VIEWPORT_FIELDS;
  compass.setViewport(new osg::Viewport(v[0], v[1], v[2], v[3]));
  return true;
}

bool writeCompassFields(const osg::Object& object, osgDB::Output& fw) {
  const auto& compass = static_cast<const Compass&>(object);
  if (const osg::Viewport* vp = compass.getViewport()) {
    fw.indent() << " viewport " << vp->x() << " " << vp->y() << " " << vp->width() << " " << vp->height()
                << std::endl;
  }
  return true;
}

// Announces the library on load, before the wrapper is registered.
struct LoadBanner {
  LoadBanner() { std::cout << "It is what it is" << std::endl; }
};
LoadBanner banner;

osgDB::RegisterDotOsgWrapperProxy compassWrapper(new Compass, "Compass", "Compass", readCompassFields,
                                                 writeCompassFields, osgDB::DotOsgWrapper::READ_AND_WRITE);
}  // namespace

}  // namespace rosette
