// Draws the lens-flare pictures of the sun's flares into a folder, as 8-bit
// RGBA PNGs: white shapes whose brightness is their coverage (the flares are
// added to the picture, so black is "nothing" and the element's colour
// tints them).
//
//   make_flare_textures <output folder>
//
// aura      a wide soft glow
// starring  a thin ring with a faint inner glow and short rays
// star      a bright core with long thin rays (four main, four minor)
// pearl     a soft disc with a brighter rim
// extend    a broad halo fading outwards from half the radius
// ring      a thin soft ring
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;

// Brightness 0..1 at polar position (r from the centre, 1 at the edge; a
// the angle) for one shape.
using Shape = double (*)(double r, double a);

double smooth(double edge0, double edge1, double x) {
  const double t = std::min(1.0, std::max(0.0, (x - edge0) / (edge1 - edge0)));
  return t * t * (3 - 2 * t);
}

double ringAt(double r, double radius, double width) {
  const double d = (r - radius) / width;
  return std::exp(-d * d);
}

double aura(double r, double) { return std::pow(std::max(0.0, 1.0 - r), 2.0); }

double starring(double r, double a) {
  const double rays = std::pow(std::fabs(std::cos(a * 6.0)), 40.0) * smooth(0.6, 0.7, r) * smooth(1.0, 0.7, r) * 0.5;
  return std::min(1.0, ringAt(r, 0.6, 0.06) + 0.15 * (1.0 - smooth(0.0, 0.6, r)) + rays);
}

double star(double r, double a) {
  const double core = std::exp(-r * r * 60.0);
  const double main = std::pow(std::fabs(std::cos(a * 2.0)), 300.0) * std::pow(1.0 - std::min(r, 1.0), 2.0);
  const double minor = std::pow(std::fabs(std::sin(a * 2.0)), 300.0) * std::pow(1.0 - std::min(r, 1.0), 4.0) * 0.5;
  return std::min(1.0, core + main + minor);
}

double pearl(double r, double) {
  if (r >= 1.0) return 0.0;
  return (0.35 + 0.65 * smooth(0.6, 0.92, r)) * smooth(1.0, 0.92, r);
}

double extend(double r, double) {
  return smooth(0.2, 0.5, r) * std::pow(smooth(1.0, 0.5, r), 1.5) * 0.8;
}

double ring(double r, double) { return ringAt(r, 0.85, 0.05) * smooth(1.0, 0.95, r); }

struct Picture {
  const char* file;
  Shape shape;
};
const Picture kPictures[] = {
    {"aura.png", aura},   {"starring.png", starring}, {"star.png", star},
    {"pearl.png", pearl}, {"extend.png", extend},     {"ring.png", ring},
};

int writePng(const std::string& path, const std::vector<std::uint8_t>& rgba) {
  const std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return -1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(temporary.c_str());
    return -1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kSize; ++y) png_write_row(png, const_cast<std::uint8_t*>(&rgba[std::size_t(y) * kSize * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return -1;
  }
  return 0;
}

// Four samples a pixel keep the thin rays and rings smooth.
std::vector<std::uint8_t> draw(Shape shape) {
  std::vector<std::uint8_t> rgba(std::size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double sum = 0;
      for (int s = 0; s < 4; ++s) {
        const double px = x + 0.25 + 0.5 * (s % 2), py = y + 0.25 + 0.5 * (s / 2);
        const double dx = px / kSize * 2 - 1, dy = py / kSize * 2 - 1;
        const double r = std::sqrt(dx * dx + dy * dy);
        sum += r >= 1.0 ? 0.0 : shape(r, std::atan2(dy, dx));
      }
      const auto v = static_cast<std::uint8_t>(std::lround(255 * std::min(1.0, sum / 4)));
      std::uint8_t* p = &rgba[(std::size_t(y) * kSize + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = v;
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_flare_textures <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const Picture& picture : kPictures) {
    if (writePng(folder + "/" + picture.file, draw(picture.shape)) != 0) {
      std::fprintf(stderr, "make_flare_textures: cannot write %s/%s\n", folder.c_str(), picture.file);
      return 1;
    }
  }
  return 0;
}
