#pragma once
// Object library files for tests, written from their stored forms rather
// than through the program's records: category files from the grammar's
// lines, style description files, small .clw models and textures, and
// fresh data roots to put them in (the stored forms' writer is shared with
// the sample library tool).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/pool_library/pool_file_writer.h"

namespace pooltest {

// A new, empty data root of this process (ending in a slash); every call
// gives another one.
std::string freshDataRoot(const std::string& name);

using poolfile::categoryBytes;
using poolfile::textsFile;
using poolfile::thumbsFile;
using poolfile::utf16Bytes;
using Texts = poolfile::Texts;

// The header lines of a category file.
std::vector<std::u16string> categoryHeader(const std::u16string& name, int description, const std::u16string& path,
                                           int typeGroups, int productNameId = 1000);
// One object line: the sixteen columns separated by tabs; columns not given
// are 0.
std::u16string typeLine(const std::u16string& name, int group, int flags, int styleCount = 0, int nameId = 0,
                        int styleNameId = 0, int thumbnailId = 0, const std::u16string& longitude = u"0",
                        const std::u16string& latitude = u"0");

void writeBytes(const std::string& path, const std::string& bytes);
// dataRoot/3dpool/info/fileName.
void writeCategory(const std::string& dataRoot, const std::string& fileName, const std::vector<std::u16string>& lines);
// A plain UTF-16LE file (style description files).
void writeUtf16(const std::string& path, const std::u16string& text);

// A flat square model of side 2 in the colour (0-255) given, or textured
// all over with textureFile when one is named.
void writeSquareModel(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const std::string& textureFile = std::string());
// An uncompressed 24-bit TGA file of one colour.
void writeSolidTga(const std::string& path, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace pooltest
