#pragma once
// Place database files for tests, written from the stored layout: UTF-16LE,
// a byte-order mark, every later unit scrambled, one place a line of eleven
// tab-terminated fields with a line break before the next line.
#include <array>
#include <string>
#include <vector>

namespace placetest {

// The eleven fields of a line, UTF-8.
using PlaceLine = std::array<std::string, 11>;

// A line from the fields the reader uses (4, 5 and 11 stay empty).
PlaceLine placeLine(int id, const std::string& name, const std::string& alternatives,
                    int population, const std::string& latitude100,
                    const std::string& longitude100, const std::string& country,
                    const std::string& region);

// The unscrambled text of the lines: every field followed by a tab, "\r\n"
// before every line but the first.
std::u16string placeText(const std::vector<PlaceLine>& lines);
// The file's bytes for a text: the mark, then the scrambled units.
std::string placeFileBytes(const std::u16string& text);

void writeBytes(const std::string& path, const std::string& bytes);
void writePlaceFile(const std::string& path, const std::vector<PlaceLine>& lines);

// A folder of this process's own below the test temporary folder.
std::string fixtureFolder();

}  // namespace placetest
