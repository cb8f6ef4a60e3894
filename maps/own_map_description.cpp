/*
 * Builds the text of a map package description from a struct and stores it as UTF-16LE. The two
 * text functions only join lines and do no I/O; the byte-order mark is added in
 * writeMapDescriptionText, which own maps reach through writeOwnMapDescription. Names and paths go
 * in unescaped, so a line break or similar in them has to be dealt with before they get here.
 */
#include "maps/own_map_description.h"

#include <string>

#include "platform/atomic_file.h"
#include "platform/text_format.h"

namespace {

std::u16string formatted(const char16_t* format, FormatArg value) {
  char16_t text[64];
  formatText(text, 64, format, {value});
  return text;
}
std::u16string decimals(double value) { return formatted(u"%.6f", value); }
std::u16string digits(int value) { return formatted(u"%d", value); }

}  // namespace

std::u16string ownMapDescriptionText(const OwnMapDescription& d) {
  std::u16string lines[] = {u"ImageLayer",
                            u"Name=" + d.name,
                            u"Width=" + digits(d.width),
                            u"Height=" + digits(d.height),
                            u"minLevel=1",
                            u"maxLevel=0",
                            u"TileSize=512",
                            u"Format=PNG",
                            u"Mode=1"};
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  if (d.simple) {
    // The width counts as 1, so north is the height in widths: 1024 x 512 gives 0.500000. Without
    // the cast the integer division would give 0, and a width of 0 gives 0.0 instead of a division
    // by zero.
    const double north = d.width > 0 ? static_cast<double>(d.height) / d.width : 0.0;
    text += u"Simple=1\r\n";
    text += u"MapMinLon=" + decimals(0.0) + u"\r\n";
    text += u"MapMaxLon=" + decimals(1.0) + u"\r\n";
    text += u"MapMinLat=" + decimals(0.0) + u"\r\n";
    text += u"MapMaxLat=" + decimals(north) + u"\r\n";
  }
  text += u"Filename=" + d.imagePath + u"\r\n";
  text += u"CachePath=" + d.cachePath + u"\r\n";
  return text;
}

std::u16string baseMapDescriptionText(const BaseMapDescription& d) {
  const std::u16string lines[] = {u"BaseLayer",
                                  u"Name=" + d.name,
                                  u"Width=" + digits(d.width),
                                  u"Height=" + digits(d.height),
                                  u"minLevel=" + digits(d.minLevel),
                                  u"maxLevel=" + digits(d.maxLevel),
                                  u"TileSize=" + digits(d.tileSize),
                                  u"Format=" + d.format,
                                  u"Mode=" + digits(d.mode)};
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  return text;
}

int writeOwnMapDescription(const std::string& path, const OwnMapDescription& description) {
  return writeMapDescriptionText(path, ownMapDescriptionText(description));
}

int writeMapDescriptionText(const std::string& path, const std::u16string& lines) {
  // The mark comes out as the bytes FF FE. The text passed in must not carry one of its own, or
  // the file would hold two.
  const std::u16string text = u"\uFEFF" + lines;
  std::string bytes;
  bytes.reserve(text.size() * 2);
  // Low byte first whatever the machine's byte order: u'A' (0x0041) becomes 41 00. Surrogate pairs
  // pass through as two units.
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return writeFileAtomically(path, bytes.data(), bytes.size());
}
