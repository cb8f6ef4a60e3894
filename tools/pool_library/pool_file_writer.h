#pragma once
// Writes the object library's own stored forms (maps/pool_file_format.h)
// for the sample library tool and the tests, from the layouts rather than
// through the program's readers: scrambled category files, plain UTF-16
// files, the text and thumbnail files.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace poolfile {

// The bytes of UTF-16LE text, every unit combined with scramble.
std::string utf16Bytes(const std::u16string& text, char16_t scramble);
// A category file: the lines, each followed by "\r\n", scrambled with the
// library's value.
std::string categoryBytes(const std::vector<std::u16string>& lines);

// German, English, French, Italian.
using Texts = std::array<std::u16string, 4>;
std::string textsFile(const std::map<std::int32_t, Texts>& texts);
// Pictures of 112 x 84 RGBA pixels by id.
std::string thumbsFile(const std::map<std::int32_t, std::vector<std::uint8_t>>& pictures);

}  // namespace poolfile
