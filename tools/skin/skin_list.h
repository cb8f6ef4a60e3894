#pragma once
// Reader of the skin's declarative piece list (data/skin/pieces.txt), shared
// by the table generator and the sheet tool.
#include <string>
#include <vector>

struct SkinListRow {
  int row = 0;
  int kind = 0;  // 0 rgb, 1 rgba, 2 colour, 3 corners, 4 mask
  int width = 0, height = 0, x = 0, y = 0;
  std::string name;  // "-" when the buffer has no name in code
  std::string look;
};

struct SkinList {
  int sheetWidth = 0, sheetHeight = 0;
  std::vector<SkinListRow> rows;
};

// Reads the list; false (with a message in error) for a malformed line, a
// row out of order or a piece outside the sheet.
bool readSkinList(const std::string& path, SkinList& list, std::string& error);
