// Draws the pictures of the install medium's language launcher and writes
// them as a C++ source that the launcher compiles in:
//   draw_launcher_art <output.cpp> [<folder for PNG previews>]
//
// The background is 800 x 600: the program's globe emblem with its name on
// the left, a column on the right holding the four language buttons. Each
// button has a normal and a hover image (156 x 93); the normal images are
// pasted into the background at the buttons' places, pixel for pixel, so
// the picture shows the buttons before any is drawn and a fade back to
// normal lands on the same pixels.
#include "canvas.h"
#include "emblem_mark.h"
#include "launchers/setup_buttons.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int W = LAUNCHER_WIDTH, H = LAUNCHER_HEIGHT;
constexpr int BW = LAUNCHER_BUTTON_WIDTH, BH = LAUNCHER_BUTTON_HEIGHT;
constexpr int ICON = 48;
constexpr float COLUMN_LEFT = 604;

struct ButtonText {
  const char* language;  // the language's own name
  const char* action;    // "start the setup" in that language
};
const ButtonText BUTTON_TEXTS[] = {
    {"Deutsch", "Installation starten"},      // SETUP_GERMAN
    {"English", "Start the setup"},           // SETUP_ENGLISH
    {"Fran\u00E7ais", "Lancer l'installation"},  // SETUP_FRENCH
    {"Italiano", "Avvia l'installazione"},    // SETUP_ITALIAN
};
static_assert(sizeof BUTTON_TEXTS / sizeof BUTTON_TEXTS[0] == SETUP_LANGUAGE_COUNT);

const Rgba INK = rgb(222, 226, 232);
const Rgba MUTED = rgb(150, 158, 170);
const Rgba ACCENT = rgb(64, 160, 230);
const Rgba ACCENT_LIGHT = rgb(130, 200, 250);
const Rgba ACCENT_DARK = rgb(38, 104, 156);
const Rgba WHITE = rgb(255, 255, 255);

// A small deterministic generator for the stars.
struct Lcg {
  std::uint32_t state = 20240611u;
  float next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.f;
  }
};

Canvas background() {
  Canvas c(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float t = y / float(H - 1);
      const Rgba sky = mix(rgb(22, 32, 50), rgb(10, 13, 20), t);
      // A soft glow behind the globe.
      const float glow = std::exp(-std::pow(std::hypot(x - 300.f, y - 236.f) / 230.f, 2.f));
      c.at(x, y) = mix(sky, rgb(40, 92, 150), 0.42f * glow);
    }
  Lcg random;
  for (int i = 0; i < 140; ++i) {
    const int x = int(random.next() * COLUMN_LEFT), y = int(random.next() * H);
    const float brightness = 0.15f + 0.55f * random.next() * random.next();
    if (std::hypot(x - 300.f, y - 236.f) < 176) continue;  // behind the globe
    Rgba& p = c.at(x, y);
    p = mix(p, WHITE, brightness);
  }
  drawGlobeMark(c, 300, 236, 150);
  c.text("MAREVIA 9", 300, 452, 54, rgb(232, 235, 240));
  c.text("Panorama", 300, 500, 28, ACCENT_LIGHT, false);
  c.text("animated travel maps", 300, 536, 15, MUTED, false);

  // The column of the buttons: a darker band with a thin edge.
  c.fill([](float x, float) { return COLUMN_LEFT - x; }, rgb(0, 0, 0, 0.28f));
  c.fill(segment(COLUMN_LEFT, 0, COLUMN_LEFT, H, 1.2f), rgb(86, 94, 106, 0.8f));
  const float centre = LAUNCHER_BUTTON_X + BW / 2.f;
  c.text("Setup", centre, 44, 22, INK);
  c.fill(segment(centre - 40, 64, centre + 40, 64, 1.5f), withAlpha(ACCENT, 0.8f));
  return c;
}

Canvas crop(const Canvas& c, int x0, int y0, int w, int h) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = c.at(x0 + x, y0 + y);
  return out;
}

// A button drawn over the background at its place.
Canvas button(const Canvas& picture, int y, const ButtonText& text, bool hover) {
  Canvas c = crop(picture, LAUNCHER_BUTTON_X, y, BW, BH);
  const Distance face = roundRect(3, 3, BW - 3, BH - 3, 10);
  c.fill(offset(roundRect(3, 5, BW - 3, BH - 1, 10), 1.5f), rgb(0, 0, 0, 0.45f));  // shadow
  if (hover) {
    c.fill(offset(face, 2.5f), withAlpha(ACCENT_LIGHT, 0.35f));  // glow
    c.fill(face, vertical(3, BH - 3, ACCENT, ACCENT_DARK));
    c.fill(outline(face, 1.6f), ACCENT_LIGHT);
  } else {
    c.fill(face, vertical(3, BH - 3, rgb(54, 60, 70), rgb(34, 38, 45)));
    c.fill(outline(face, 1.2f), rgb(92, 100, 114));
  }
  // A highlight along the top edge.
  c.fill(intersect(outline(offset(face, -1.5f), 1.0f), [](float, float y) { return y - 20.f; }),
         rgb(255, 255, 255, hover ? 0.35f : 0.12f));
  c.text(text.language, BW / 2.f, 40, 22, hover ? WHITE : INK);
  c.text(text.action, BW / 2.f, 66, 11.5f, hover ? rgb(222, 238, 252) : MUTED, false);
  return c;
}

Canvas icon() {
  Canvas c(ICON, ICON);
  drawGlobeMark(c, ICON / 2.f, ICON / 2.f - 1, 21);
  return c;
}

int byteOf(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::vector<std::uint8_t> rgbBytes(const Canvas& c) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(c.width()) * c.height() * 3);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Rgba& p = c.at(x, y);  // opaque: every picture starts from an opaque fill
      out.push_back(std::uint8_t(byteOf(p.r)));
      out.push_back(std::uint8_t(byteOf(p.g)));
      out.push_back(std::uint8_t(byteOf(p.b)));
    }
  return out;
}

std::uint32_t word(const std::uint8_t* rgb3) { return (std::uint32_t(rgb3[0]) << 16) | (rgb3[1] << 8) | rgb3[2]; }

struct Pictures {
  std::vector<std::uint32_t> background;  // 0x00RRGGBB
  std::vector<std::uint8_t> normal[SETUP_LANGUAGE_COUNT], hover[SETUP_LANGUAGE_COUNT];
  std::vector<std::uint32_t> icon;  // 0xAARRGGBB
};

Pictures drawAll() {
  Pictures p;
  const Canvas picture = background();
  const std::vector<std::uint8_t> bytes = rgbBytes(picture);
  p.background.resize(std::size_t(W) * H);
  for (std::size_t i = 0; i < p.background.size(); ++i) p.background[i] = word(&bytes[3 * i]);
  for (int k = 0; k < SETUP_LANGUAGE_COUNT; ++k) {
    const int top = SETUP_BUTTONS[k].y;
    p.normal[k] = rgbBytes(button(picture, top, BUTTON_TEXTS[k], false));
    p.hover[k] = rgbBytes(button(picture, top, BUTTON_TEXTS[k], true));
    for (int y = 0; y < BH; ++y)
      for (int x = 0; x < BW; ++x)
        p.background[std::size_t(top + y) * W + LAUNCHER_BUTTON_X + x] = word(&p.normal[k][3 * (y * BW + x)]);
  }
  const Canvas mark = icon();
  for (int y = 0; y < ICON; ++y)
    for (int x = 0; x < ICON; ++x) {
      const Rgba& q = mark.at(x, y);
      p.icon.push_back((std::uint32_t(byteOf(q.a)) << 24) | (std::uint32_t(byteOf(q.r)) << 16) |
                       (std::uint32_t(byteOf(q.g)) << 8) | std::uint32_t(byteOf(q.b)));
    }
  return p;
}

template <typename T>
void writeArray(std::FILE* out, const char* declaration, const std::vector<T>& values, const char* format,
                int perLine) {
  std::fprintf(out, "%s = {\n", declaration);
  for (std::size_t i = 0; i < values.size(); ++i)
    std::fprintf(out, format, unsigned(values[i]), (i + 1) % perLine == 0 || i + 1 == values.size() ? ",\n" : ",");
  std::fprintf(out, "};\n\n");
}

int writeSource(const std::string& path, const Pictures& p) {
  const std::string temporary = path + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  if (!out) return -1;
  std::fprintf(out,
               "// Generated by tools/launcher_art/draw_launcher_art: do not edit.\n"
               "#include \"launchers/launcher_pictures.h\"\n\n");
  writeArray(out, "const std::uint32_t launcherBackground[LAUNCHER_WIDTH * LAUNCHER_HEIGHT]", p.background,
             "0x%06x%s", 12);
  for (int pass = 0; pass < 2; ++pass) {
    std::fprintf(out, "const std::uint8_t launcherButton%s[SETUP_LANGUAGE_COUNT][LAUNCHER_BUTTON_PIXELS * 3] = {\n",
                 pass == 0 ? "Normal" : "Hover");
    for (int k = 0; k < SETUP_LANGUAGE_COUNT; ++k) {
      const std::vector<std::uint8_t>& image = pass == 0 ? p.normal[k] : p.hover[k];
      std::fprintf(out, "{\n");
      for (std::size_t i = 0; i < image.size(); ++i)
        std::fprintf(out, "%u%s", unsigned(image[i]), (i + 1) % 24 == 0 || i + 1 == image.size() ? ",\n" : ",");
      std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");
  }
  writeArray(out, "const std::uint32_t launcherIcon[LAUNCHER_ICON_SIZE * LAUNCHER_ICON_SIZE]", p.icon, "0x%08x%s", 8);
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return -1;
  }
  return 0;
}

// A PNG of 0x00RRGGBB (or 0xAARRGGBB) words, to look at.
bool writePng(const std::string& path, const std::uint32_t* words, int w, int h, bool alpha) {
  FIBITMAP* bitmap = FreeImage_Allocate(w, h, alpha ? 32 : 24);
  if (!bitmap) return false;
  for (int y = 0; y < h; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = words[std::size_t(y) * w + x];
      BYTE* px = row + x * (alpha ? 4 : 3);
      px[FI_RGBA_RED] = BYTE(v >> 16);
      px[FI_RGBA_GREEN] = BYTE(v >> 8);
      px[FI_RGBA_BLUE] = BYTE(v);
      if (alpha) px[FI_RGBA_ALPHA] = BYTE(v >> 24);
    }
  }
  const bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
  return ok;
}

bool writePreviews(const std::string& folder, const Pictures& p) {
  bool ok = writePng(folder + "/launcher_background.png", p.background.data(), W, H, false);
  // The picture with every button hovered, to see both looks in place.
  std::vector<std::uint32_t> hovered = p.background;
  for (int k = 0; k < SETUP_LANGUAGE_COUNT; ++k)
    for (int y = 0; y < BH; ++y)
      for (int x = 0; x < BW; ++x)
        hovered[std::size_t(SETUP_BUTTONS[k].y + y) * W + LAUNCHER_BUTTON_X + x] = word(&p.hover[k][3 * (y * BW + x)]);
  ok = writePng(folder + "/launcher_hovered.png", hovered.data(), W, H, false) && ok;
  return writePng(folder + "/launcher_icon.png", p.icon.data(), ICON, ICON, true) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: draw_launcher_art <output.cpp> [<preview folder>]\n");
    return 2;
  }
  const Pictures pictures = drawAll();
  if (writeSource(argv[1], pictures) != 0) {
    std::fprintf(stderr, "draw_launcher_art: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 3 && !writePreviews(argv[2], pictures)) {
    std::fprintf(stderr, "draw_launcher_art: cannot write the previews into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
