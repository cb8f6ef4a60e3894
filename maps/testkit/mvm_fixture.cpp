/*
 * Turns the lines of a map description into file bytes and puts bytes on disk. Lines, such as
 * those from ownMapLines, go to mvmBytes, which joins them as the layout asks and passes the text
 * through utf16leBytes; writeFixtureFile can then store the result. Nothing is kept between calls.
 */
#include "maps/testkit/mvm_fixture.h"

#include <sys/stat.h>

#include <fstream>

std::string utf16leBytes(const std::u16string& text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    // Low byte first whatever the host's own order, so the mark 0xFEFF comes out as FF FE.
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string mvmBytes(const std::vector<std::u16string>& lines, const MvmLayout& layout) {
  std::u16string text;
  if (layout.byteOrderMark) text += u'\xFEFF';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // With lastLineEnded false, two lines a and b give a, line end, b; an empty list gives at most
    // the mark.
    if (i + 1 < lines.size() || layout.lastLineEnded) text += layout.lineEnd;
  }
  return utf16leBytes(text);
}

std::vector<std::u16string> ownMapLines(const std::u16string& name, const std::u16string& filename,
                                        const std::u16string& cachePath, bool simple) {
  std::vector<std::u16string> lines = {u"ImageLayer",  u"Name=" + name, u"Width=4096", u"Height=2048",
                                       u"minLevel=1",  u"maxLevel=0",   u"TileSize=512", u"Format=PNG",
                                       u"Mode=1"};
  if (simple) {
    for (const char16_t* line : {u"Simple=1", u"MapMinLon=0.000000", u"MapMaxLon=1.000000", u"MapMinLat=0.000000",
                                 u"MapMaxLat=0.500000"})
      lines.push_back(line);
  }
  lines.push_back(u"Filename=" + filename);
  lines.push_back(u"CachePath=" + cachePath);
  return lines;
}

bool writeFixtureFile(const std::string& path, const std::string& bytes) {
  // Starting at 1 skips the root slash: /tmp/a/b.mvm makes /tmp, then /tmp/a. mkdir's result is
  // ignored because a folder that already exists also fails.
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
    ::mkdir(path.substr(0, at).c_str(), 0755);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
