// Writes the skin's piece table (the buffers and the rows of skinPieces)
// from the declarative piece list.
//   gen_skin_table <pieces.txt> <output.cpp> <row count>
#include "skin_list.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {
int bytesOf(int kind) { return kind == 0 ? 3 : kind == 1 ? 4 : kind == 4 ? 1 : 0; }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_skin_table pieces.txt output.cpp count\n");
    return 2;
  }
  SkinList list;
  std::string error;
  if (!readSkinList(argv[1], list, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (static_cast<int>(list.rows.size()) != std::stoi(argv[3])) {
    std::fprintf(stderr, "%s: %zu pieces, expected %s\n", argv[1], list.rows.size(), argv[3]);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Generated from data/skin/pieces.txt by gen_skin_table; do not edit.\n"
         "#include \"gui/skin.h\"\n#include \"gui/raster.h\"\n\n#include <iterator>\n\n";
  for (const SkinListRow& r : list.rows) {
    const int bytes = bytesOf(r.kind);
    if (!bytes) continue;
    const int size = r.width * r.height * bytes;
    if (r.name != "-") out << "std::uint8_t " << r.name << "[" << size << "];\n";
    else out << "static std::uint8_t piece" << r.row << "[" << size << "];\n";
  }
  out << "\nSkinPiece skinPieces[SKIN_PIECE_COUNT + 1] = {\n";
  for (const SkinListRow& r : list.rows) {
    std::string destination;
    if (r.kind == 2) destination = "frameFillColor";
    else if (r.kind == 3) destination = "reinterpret_cast<std::uint8_t*>(backgroundCorners)";
    else destination = r.name != "-" ? r.name : "piece" + std::to_string(r.row);
    out << "    {" << destination << ", " << r.x << ", " << r.y << ", " << r.width << ", "
        << r.height << ", " << r.kind << "},  // " << r.row << " " << r.look << "\n";
  }
  out << "    {nullptr, 0, 0, 0, 0, 0},\n};\n"
         "static_assert(std::size(skinPieces) == SKIN_PIECE_COUNT + 1);\n";
  return out ? 0 : 1;
}
