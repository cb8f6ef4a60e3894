/*
 * Gives the main window its class names, icon and smallest client size through the window system.
 * The icon is cut afresh from the skin's emblem on each call and passed on as ARGB words, so the
 * skin has to be there before presentMainWindow runs for an icon to be set; without it the other
 * two settings are still made.
 */
#include "app/window_identity.h"

#include <algorithm>
#include <cmath>

#include "gui/skin.h"

namespace {
// The emblem of the bottom bar: 269 x 38 RGB, its globe round (21, 19).
constexpr int EMBLEM_ROW = 379;
constexpr int EMBLEM_WIDTH = 269;
constexpr int GLOBE_LEFT = 2;
constexpr double GLOBE_CENTRE_X = 21.0, GLOBE_CENTRE_Y = 19.0, GLOBE_RADIUS = 16.5;
}  // namespace

std::vector<std::uint32_t> programIcon() {
  const std::uint8_t* emblem = skinPiece(EMBLEM_ROW);
  if (!emblem) return {};
  std::vector<std::uint32_t> icon(std::size_t(WINDOW_ICON_SIZE) * WINDOW_ICON_SIZE);
  for (int y = 0; y < WINDOW_ICON_SIZE; ++y)
    for (int x = 0; x < WINDOW_ICON_SIZE; ++x) {
      const std::uint8_t* p = emblem + (std::size_t(y) * EMBLEM_WIDTH + GLOBE_LEFT + x) * 3;
      // Coverage of the pixel by the globe's disc, one pixel of soft edge.
      const double distance = std::hypot(GLOBE_LEFT + x + 0.5 - GLOBE_CENTRE_X, y + 0.5 - GLOBE_CENTRE_Y);
      // A pixel whose centre lies up to 16 from the globe's centre is opaque and one 17 or more
      // away is clear. At 16.5 the coverage is 0.5, and 0.5 x 255 + 0.5 gives 128.
      const int alpha = int(std::clamp(GLOBE_RADIUS + 0.5 - distance, 0.0, 1.0) * 255.0 + 0.5);
      icon[std::size_t(y) * WINDOW_ICON_SIZE + x] =
          (std::uint32_t(alpha) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
  return icon;
}

void presentMainWindow(WindowHandle window, int minimumWidth, int minimumHeight) {
  WindowSystem* system = windowSystem();
  if (!system || window == NO_WINDOW) return;
  system->setWindowClass(window, "marevia", "Marevia");
  const std::vector<std::uint32_t> icon = programIcon();
  if (!icon.empty()) system->setWindowIcon(window, icon.data(), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE);
  system->setMinimumClientSize(window, minimumWidth, minimumHeight);
}
