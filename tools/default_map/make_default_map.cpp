// Makes the default map of the data root from the NASA Earth pictures of
// Debian's xplanet-images: the base map "SelmaroSat" (JPEG tiles of 512
// pixels) and the mask overlay "CBLM" (PNG tiles: red the city lights of
// the night picture, green the country borders, blue the city names, still
// empty, alpha the water). Both are tile pyramids of levels 0 to 2 with rows
// counted from the north and the descriptor the map layers write.
//
//   make_default_map <source folder> <boundaries folder> <maps folder>
//
// The boundaries folder holds one raster a level from
// tools/boundary_mask/make_boundary_mask.js: boundaries-<width>.raw, one
// coverage byte a pixel of the level's whole width (1024 << level) and
// half that height, row 0 at the north.
#include <osg/Image>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "view/tile_map_xml.h"

namespace {

constexpr int kTileSize = 512;
constexpr int kMaxLevel = 2;

struct Rgb {
  float r, g, b;
};

// A picture of the whole Earth in plate carrée, sampled with bilinear
// filtering at (u, v) in 0..1 from the west and from the north.
class Picture {
 public:
  bool load(const std::string& path) {
    image_ = osgDB::readRefImageFile(path);
    if (!image_ || image_->s() < 2 || image_->t() < 2 || image_->getPixelFormat() != GL_RGB ||
        image_->getDataType() != GL_UNSIGNED_BYTE) {
      std::fprintf(stderr, "make_default_map: cannot read %s as an RGB picture\n", path.c_str());
      return false;
    }
    return true;
  }
  Rgb at(double u, double v) const {
    const int w = image_->s(), h = image_->t();
    const double x = u * w - 0.5, y = v * h - 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Rgb c{0, 0, 0};
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        const double weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
        const int px = ((x0 + dx) % w + w) % w;               // wraps at the date line
        const int py = std::clamp(y0 + dy, 0, h - 1);          // stops at the poles
        const unsigned char* p = image_->data(px, h - 1 - py);  // bottom row first in memory
        c.r += float(weight * p[0]);
        c.g += float(weight * p[1]);
        c.b += float(weight * p[2]);
      }
    return c;
  }

 private:
  osg::ref_ptr<osg::Image> image_;
};

using TilePainter = std::function<void(int level, double u, double v, unsigned char* out)>;

unsigned char toByte(float value) { return (unsigned char)std::clamp(std::lround(value), 0L, 255L); }

// Writes every tile of levels 0 to kMaxLevel into folder/<level>/<x>/<row>.<ext>
// and the descriptor beside them.
int writePyramid(const std::string& folder, const std::string& extension, GLenum format,
                 const TilePainter& paint) {
  for (int level = 0; level <= kMaxLevel; ++level) {
    const int columns = 2 << level, rows = 1 << level;
    for (int x = 0; x < columns; ++x) {
      const std::string column = folder + "/" + std::to_string(level) + "/" + std::to_string(x);
      if (makeFolders(column) != 0) return -1;
      for (int row = 0; row < rows; ++row) {
        osg::ref_ptr<osg::Image> tile = new osg::Image;
        tile->allocateImage(kTileSize, kTileSize, 1, format, GL_UNSIGNED_BYTE);
        for (int py = 0; py < kTileSize; ++py)
          for (int px = 0; px < kTileSize; ++px) {
            const double u = (x * kTileSize + px + 0.5) / double(columns * kTileSize);
            const double v = (row * kTileSize + py + 0.5) / double(rows * kTileSize);
            paint(level, u, v, tile->data(px, kTileSize - 1 - py));
          }
        const std::string path = column + "/" + std::to_string(row) + "." + extension;
        if (!osgDB::writeImageFile(*tile, path)) {
          std::fprintf(stderr, "make_default_map: cannot write %s\n", path.c_str());
          return -1;
        }
      }
    }
  }
  const std::string text = MRV::tileMapXmlText(kTileSize, extension == "jpg" ? "JPG" : "PNG", 0, kMaxLevel, false);
  if (writeFileAtomically(folder + "/tms.xml", text.data(), text.size()) != 0) {
    std::fprintf(stderr, "make_default_map: cannot write %s/tms.xml\n", folder.c_str());
    return -1;
  }
  return 0;
}

// The country borders at the resolution of each level, as coverage bytes.
class BorderRasters {
 public:
  bool load(const std::string& folder) {
    for (int level = 0; level <= kMaxLevel; ++level) {
      const int width = levelWidth(level);
      const std::string path = folder + "/boundaries-" + std::to_string(width) + ".raw";
      if (readWholeFile(path, levels_[level]) != 0 ||
          levels_[level].size() != std::size_t(width) * std::size_t(width / 2)) {
        std::fprintf(stderr, "make_default_map: cannot read %s as a %d x %d raster\n", path.c_str(), width,
                     width / 2);
        return false;
      }
    }
    return true;
  }
  // The coverage at (u, v) in 0..1 from the west and from the north; the
  // raster's pixels are the level's tile pixels.
  unsigned char at(int level, double u, double v) const {
    const int width = levelWidth(level), height = width / 2;
    const int x = std::clamp(int(u * width), 0, width - 1), y = std::clamp(int(v * height), 0, height - 1);
    return static_cast<unsigned char>(levels_[level][std::size_t(y) * width + x]);
  }

 private:
  static int levelWidth(int level) { return (2 * kTileSize) << level; }
  std::string levels_[kMaxLevel + 1];
};

// The oceans of the day picture are a deep blue.
bool isWater(const Rgb& c) { return c.b > c.r + 12.0f && c.b >= c.g && c.r + c.g + c.b < 330.0f; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_default_map <source folder> <boundaries folder> <maps folder>\n");
    return 2;
  }
  const std::string source = argv[1], boundaries = argv[2], maps = argv[3];
  Picture day, night;
  if (!day.load(source + "/earth.jpg") || !night.load(source + "/night.jpg")) return 1;
  BorderRasters borders;
  if (!borders.load(boundaries)) return 1;

  if (writePyramid(maps + "/SelmaroSat", "jpg", GL_RGB, [&](int, double u, double v, unsigned char* out) {
        const Rgb c = day.at(u, v);
        out[0] = toByte(c.r);
        out[1] = toByte(c.g);
        out[2] = toByte(c.b);
      }) != 0)
    return 1;

  if (writePyramid(maps + "/CBLM", "png", GL_RGBA, [&](int level, double u, double v, unsigned char* out) {
        const Rgb lights = night.at(u, v);
        const float brightness = 0.3f * lights.r + 0.59f * lights.g + 0.11f * lights.b;
        out[0] = toByte(brightness);
        out[1] = borders.at(level, u, v);
        out[2] = 0;
        out[3] = isWater(day.at(u, v)) ? 255 : 0;
      }) != 0)
    return 1;
  return 0;
}
