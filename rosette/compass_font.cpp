/*
 * Tries the data path first and resolveFontFile second; call_once keeps a failed lookup too, so
 * each later call then returns null without searching again.
 */
#include "rosette/compass_font.h"

#include <osgDB/FileUtils>

#include <mutex>

#include "platform/font_names.h"

namespace rosette {

osgText::Font* compassFont() {
  static osg::ref_ptr<osgText::Font> font;
  static std::once_flag once;
  std::call_once(once, [] {
    const char* const name = "fonts/arial.ttf";
    std::string path = osgDB::findDataFile(name);
    if (path.empty()) path = resolveFontFile(name);
    if (!path.empty()) font = osgText::readRefFontFile(path);
  });
  return font.get();
}

}  // namespace rosette
