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
constexpr int VIEWPORT_NUMBERS = 4;

bool readCompassFields(osg::Object& object, osgDB::Input& fr) {
  auto& compass = static_cast<Compass&>(object);
  if (!fr[0].matchWord("viewport")) return false;
  // Text-to-integer conversion: a field that is not a number gives 0, and so
  // does a missing one. The numbers end at the node's closing brace, which
  // is left for the reader, so the next node in the file is still read.
  int v[VIEWPORT_NUMBERS] = {0, 0, 0, 0};
  int fields = 1;
  for (; fields <= VIEWPORT_NUMBERS; ++fields) {
    const osgDB::Field& field = fr[fields];
    if (!field.getStr() || field.isCloseBracket()) break;
    v[fields - 1] = std::atoi(field.getStr());
  }
  fr += fields;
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
