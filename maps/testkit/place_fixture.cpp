/*
 * Makes place database files in stages: fields become text, text becomes scrambled bytes, and the
 * bytes are written to disk. writePlaceFile runs placeText, placeFileBytes and writeBytes in that
 * order, and each can also be called alone.
 */
#include "maps/testkit/place_fixture.h"

#include "platform/utf16.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace placetest {
namespace {
// The two scrambling values of the stored format.
constexpr char16_t FIRST_VALUE = 0x5A3C;
constexpr char16_t SECOND_VALUE = 0x0E97;
}  // namespace

PlaceLine placeLine(int id, const std::string& name, const std::string& alternatives,
                    int population, const std::string& latitude100,
                    const std::string& longitude100, const std::string& country,
                    const std::string& region) {
  // The coordinates arrive as text and are stored unchanged, so a test can also pass malformed
  // ones.
  return {std::to_string(id), name, alternatives, "", "", std::to_string(population),
          latitude100, longitude100, country, region, ""};
}

std::u16string placeText(const std::vector<PlaceLine>& lines) {
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += u"\r\n";
    for (const std::string& field : lines[i]) text += utf8ToUtf16(field) + u"\t";
  }
  return text;
}

std::string placeFileBytes(const std::u16string& text) {
  // The mark is added outside the loop and so stays unscrambled.
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    // Together the two values act as one XOR with 0x54AB: the letter A, 0x0041, becomes 0x54EA and
    // is stored as EA 54. The same XOR turns it back.
    char16_t stored = char16_t(unit ^ FIRST_VALUE ^ SECOND_VALUE);
    bytes.push_back(char(stored & 0xFF));
    bytes.push_back(char(stored >> 8));
  }
  return bytes;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void writePlaceFile(const std::string& path, const std::vector<PlaceLine>& lines) {
  writeBytes(path, placeFileBytes(placeText(lines)));
}

std::string fixtureFolder() {
  // The process id keeps test programs running side by side apart. Calls within one process share
  // the folder, and files from earlier calls stay in it.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("marevia-places-" + std::to_string(getpid()));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder.string() + "/";
}

}  // namespace placetest
