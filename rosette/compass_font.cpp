#include "rosette/compass_font.h"

#include <osgDB/FileUtils>

#include <mutex>

#include "platform/paths.h"

namespace rosette {

osgText::Font* compassFont() {
  static osg::ref_ptr<osgText::Font> font;
  static std::once_flag once;
  std::call_once(once, [] {
    const char* const name = "fonts/arial.ttf";
    std::string path = osgDB::findDataFile(name);
    // Arial's metric twin among the free fonts.
    if (path.empty()) path = resolvePath("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    if (!path.empty()) font = osgText::readRefFontFile(path);
  });
  return font.get();
}

}  // namespace rosette
