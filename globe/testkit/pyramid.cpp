/*
 * Paints small tile pyramids to disk. writeFreshPyramid() empties a folder and passes a plan to
 * writePyramid(), which asks the plan's paint function for each pixel, encodes each tile with
 * writePng() and writes the descriptor last. The folders lie under one scratch root per process
 * that is removed at exit, so a returned path must not be used beyond the process.
 */
#include "globe/testkit/pyramid.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace globetest {

int writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The row loop below indexes the buffer by width and height alone, so a wrong size has to be
  // refused here.
  if (rgba.size() != std::size_t(width) * height * 4) return -1;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return -1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any png call below also
  // ends in this branch, which frees the structs and closes the file. The null tests must come
  // first, because png_jmpbuf needs a valid struct.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(file);
    return -1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rgba[std::size_t(y) * width * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only in fclose, so its result decides whether the file was
  // written.
  return std::fclose(file) == 0 ? 0 : -1;
}

std::string tileMapXml(int minLevel, int maxLevel, const std::string& format, int tileSize) {
  char head[2048];
  // The minus sign of miny stands in the format text, which is why the argument is a positive 90.
  std::snprintf(head, sizeof head,
                "<?xml version=\"1.0\"?>\n<tilemap tilemapservice=\"\" version=\"\">\n    <title>\n    </title>\n"
                "    <abstract>\n    </abstract>\n    <srs>\n        epsg:4326\n    </srs>\n"
                "    <boundingbox maxx=\"180.0000000000000000000000000\" maxy=\"90.0000000000000000000000000\" "
                "minx=\"-180.0000000000000000000000000\" miny=\"-%.25f\">\n    </boundingbox>\n"
                "    <origin x=\"-180.0000000000000000000000000\" y=\"-90.0000000000000000000000000\">\n    </origin>\n"
                "    <tileformat extension=\"%s\" height=\"%d\" mime-type=\"\" width=\"%d\">\n    </tileformat>\n"
                "    <tilesets profile=\"global-geodetic\">\n",
                90.0, format.c_str(), tileSize, tileSize);
  std::string text = head;
  double resolution = 0.3515625;
  for (int order = 0; order <= 19; ++order, resolution /= 2) {
    // Skipped orders still halve the resolution in the loop header, so order 2 gets 0.087890625
    // whatever minLevel is. A minLevel of -1 skips every order and leaves an empty tilesets
    // element.
    if (minLevel < 0 || order < minLevel || order > maxLevel) continue;
    char line[256];
    std::snprintf(line, sizeof line,
                  "        <tileset href=\"\" order=\"%d\" units-per-pixel=\"%.25f\">\n        </tileset>\n", order,
                  resolution);
    text += line;
  }
  return text + "    </tilesets>\n</tilemap>\n";
}

int writePyramid(const PyramidPlan& plan) {
  namespace fs = std::filesystem;
  std::vector<std::uint8_t> rgba(std::size_t(plan.tileSize) * plan.tileSize * 4);
  // With minLevel -1 the loop does not run and only the descriptor is written; the folder must
  // then exist already, as nothing else here creates it.
  for (int level = plan.minLevel; level >= 0 && level <= plan.maxLevel; ++level) {
    for (int x = 0; x < globe::tileColumns(level); ++x) {
      const fs::path column = fs::path(plan.folder) / std::to_string(level) / std::to_string(x);
      std::error_code ec;
      fs::create_directories(column, ec);
      if (ec) return -1;
      for (int y = 0; y < globe::tileRows(level); ++y) {
        const globe::TileKey key{level, x, y};
        for (int py = 0; py < plan.tileSize; ++py) {
          for (int px = 0; px < plan.tileSize; ++px) {
            const Rgba c = plan.paint(key, px, py);
            std::uint8_t* p = &rgba[(std::size_t(py) * plan.tileSize + px) * 4];
            // Shifting instead of copying the integer gives the byte order R, G, B, A on any
            // machine.
            p[0] = std::uint8_t(c >> 24);
            p[1] = std::uint8_t(c >> 16);
            p[2] = std::uint8_t(c >> 8);
            p[3] = std::uint8_t(c);
          }
        }
        // Only the file name follows the row order; the key given to paint keeps counting from the
        // north. At level 2, row 0 becomes file 3 when rows count from the south.
        const int row = plan.northFirst ? y : globe::tileRows(level) - 1 - y;
        if (writePng((column / (std::to_string(row) + ".png")).string(), plan.tileSize, plan.tileSize, rgba) != 0)
          return -1;
      }
    }
  }
  const std::string xml = tileMapXml(plan.minLevel, plan.maxLevel, "PNG", plan.tileSize);
  FILE* file = std::fopen((fs::path(plan.folder) / "tms.xml").c_str(), "wb");
  if (!file) return -1;
  const bool ok = std::fwrite(xml.data(), 1, xml.size(), file) == xml.size();
  // fclose comes first in the condition so that the file is closed even after a short write.
  return std::fclose(file) == 0 && ok ? 0 : -1;
}

Rgba tileColour(const globe::TileKey& key) {
  // Key 2/5/1 gives 210, 170, 90, that is 0xD2AA5AFF. The largest values up to level 2 are 210,
  // 230 and 210; level 3 would give a red of 290, which no longer fits its byte.
  const unsigned r = 50 + 80 * key.level, g = 20 + 30 * key.x, b = 30 + 60 * key.y;
  return (r << 24) | (g << 16) | (b << 8) | 0xFFu;
}

Rgba solidTile(const globe::TileKey& key, int, int) { return tileColour(key); }

Rgba detailedTile(const globe::TileKey& key, int px, int py) {
  const Rgba base = tileColour(key);
  const unsigned noise = (unsigned(px) * 73856093u ^ unsigned(py) * 19349663u ^ unsigned(key.x) * 83492791u) & 0x3Fu;
  // The noise replaces the low six bits of red and green, while their top two bits and the whole
  // of blue still come from the tile's colour. The noise depends on the pixel and column only, so
  // the picture is the same on every run.
  const unsigned r = ((base >> 24) & 0xC0) | noise, g = ((base >> 16) & 0xC0) | (noise ^ 0x15u);
  return (r << 24) | (g << 16) | (base & 0xFF00u) | 0xFFu;
}

std::string writeFreshPyramid(const std::string& name, int minLevel, int maxLevel, int tileSize, Paint paint,
                              bool northFirst) {
  PyramidPlan plan;
  plan.folder = freshFolder(name);
  plan.minLevel = minLevel;
  plan.maxLevel = maxLevel;
  plan.tileSize = tileSize;
  plan.northFirst = northFirst;
  plan.paint = std::move(paint);
  return writePyramid(plan) == 0 ? plan.folder + "/tms.xml" : "";
}

namespace {
// The folder of this process's pyramids; removed when the process ends.
struct ScratchRoot {
  // The process id keeps test programs that run at the same time out of each other's folders.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("globe_tests_" + std::to_string(::getpid()));
  ~ScratchRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

std::string freshFolder(const std::string& name) {
  namespace fs = std::filesystem;
  // Built on the first call and destroyed at normal exit, which removes the pyramids; a process
  // that aborts leaves them behind.
  static ScratchRoot root;
  const fs::path folder = root.path / name;
  std::error_code ec;
  // Removing the folder first keeps tiles of an earlier pyramid of the same name from mixing with
  // the new ones. Errors are dropped here and show up when a file cannot be written.
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  return folder.string();
}

}  // namespace globetest
