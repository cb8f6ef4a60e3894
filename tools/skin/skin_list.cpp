/*
 * Parses the piece list line by line into a SkinList and stops at the first bad piece line, naming
 * its path and number. The sheet line must come before the pieces, because each piece is checked
 * against the sheet's size, which starts at 0. Rows read before a failure stay in the list.
 */
#include "skin_list.h"

#include <fstream>
#include <sstream>

namespace {
int kindOf(const std::string& word) {
  static const char* const names[] = {"rgb", "rgba", "colour", "corners", "mask"};
  for (int k = 0; k < 5; ++k)
    if (word == names[k]) return k;
  return -1;
}
}  // namespace

bool readSkinList(const std::string& path, SkinList& list, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "sheet") {
      words >> list.sheetWidth >> list.sheetHeight;
      continue;
    }
    SkinListRow r;
    std::string kind;
    r.row = std::stoi(first);
    words >> kind >> r.width >> r.height >> r.x >> r.y >> r.name >> r.look;
    r.kind = kindOf(kind);
    // Corners take four columns whatever their width says, so at x = 10 they need a sheet at least
    // 14 wide.
    const int columns = r.kind == 3 ? 4 : r.width;
    if (!words || r.kind < 0 || r.width <= 0 || r.height <= 0 ||
        r.row != static_cast<int>(list.rows.size()) || r.x < 0 || r.y < 0 ||
        r.x + columns > list.sheetWidth || r.y + r.height > list.sheetHeight) {
      error = path + ":" + std::to_string(number) + ": bad piece line";
      return false;
    }
    list.rows.push_back(r);
  }
  return true;
}
