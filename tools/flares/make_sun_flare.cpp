// Writes the sun's picture for the sky and the first lens-flare element: a
// white-hot disc with a warm, softly falling corona, on black (the sun and
// the flares are drawn additively, so black adds nothing), as an RGB PNG.
//
//   make_sun_flare <output.png>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const int SIZE = 128;
// Radius of the bright disc and of the corona, as parts of half the side.
const double DISC_RADIUS = 0.28;
const double CORONA_RADIUS = 1.0;

std::uint8_t toByte(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Brightness of the picture at a distance d from the centre (1 = the edge).
void sunColour(double d, double rgb[3]) {
  if (d <= DISC_RADIUS) {
    rgb[0] = rgb[1] = rgb[2] = 1.0;
    return;
  }
  const double t = (d - DISC_RADIUS) / (CORONA_RADIUS - DISC_RADIUS);
  if (t >= 1.0) {
    rgb[0] = rgb[1] = rgb[2] = 0.0;
    return;
  }
  const double falloff = std::pow(1.0 - t, 3.0);
  rgb[0] = falloff;
  rgb[1] = falloff * 0.85;
  rgb[2] = falloff * 0.6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sun_flare <output.png>\n");
    return 1;
  }
  std::vector<std::uint8_t> pixels(std::size_t(SIZE) * SIZE * 3);
  const double half = SIZE / 2.0;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
      double rgb[3];
      sunColour(std::sqrt(dx * dx + dy * dy), rgb);
      std::uint8_t* p = &pixels[(std::size_t(y) * SIZE + x) * 3];
      for (int c = 0; c < 3; ++c) p[c] = toByte(rgb[c]);
    }

  FILE* file = std::fopen(argv[1], "wb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "make_sun_flare: cannot write %s\n", argv[1]);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(argv[1]);
    return 1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, SIZE, SIZE, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < SIZE; ++y) png_write_row(png, &pixels[std::size_t(y) * SIZE * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 ? 0 : 1;
}
