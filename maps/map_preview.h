#pragma once
// The preview picture of a base map that the advanced map dialog shows, and
// the raster of the world's country borders it can be tinted with.
#include <cstdint>
#include <vector>

// The borders of the world's countries on an equirectangular map: row 0 at
// the north edge, column 0 at 180 degrees west, 0.9375 degrees a pixel, each
// byte the line's coverage (0 none to 255 full). Generated at build time
// from the country borders of world-atlas (Natural Earth).
constexpr int BOUNDARY_MASK_COLUMNS = 384;
constexpr int BOUNDARY_MASK_ROWS = 192;
extern const std::uint8_t boundaryMask[BOUNDARY_MASK_ROWS][BOUNDARY_MASK_COLUMNS];

// A preview is shown at most this large, 24-bit.
constexpr int MAP_PREVIEW_WIDTH = BOUNDARY_MASK_COLUMNS;
constexpr int MAP_PREVIEW_HEIGHT = BOUNDARY_MASK_ROWS;
// Where the preview stands in the advanced map dialog.
constexpr int MAP_PREVIEW_X = 24;
constexpr int MAP_PREVIEW_Y = 104;

// A loaded preview: rows top first, three bytes a pixel in blue, green, red.
struct MapPreviewImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;
};

constexpr int MAP_PREVIEW_PATH_UNITS = 512;
// The preview file found by findBaseMapPreview.
extern char16_t mapPreviewPath[MAP_PREVIEW_PATH_UNITS];
// The loaded preview, or none.
extern MapPreviewImage* mapPreviewImage;

// The preview of the installed base map `name`: its registered MapDir with
// "preview.png" appended, into mapPreviewPath. 0, or -1 when the name is
// not a plain name, the map has no key or no MapDir, or MapDir is longer
// than 255 characters.
int findBaseMapPreview(const char16_t* name);
// Loads mapPreviewPath into mapPreviewImage: another depth is converted to
// 24 bits, a picture of another size fitted into 384 x 192 (keeping its
// proportions). 0, or -1 when nothing could be loaded.
int loadMapPreview();
void unloadMapPreview();
// Tints row r of a preview (width pixels, B, G, R) towards colour
// (0xAARRGGBB) by the boundary mask: each byte becomes
// ((255 - m) x byte + m x colour byte) / 255 with m = boundaryMask[r][x].
void tintPreviewRow(std::uint8_t* row, int width, int r, std::uint32_t colour);
// Loads the preview, draws it into the main window at the map dialog's
// origin + (24, 104), tinted when the dialog shows boundaries, and frees it.
void drawMapPreview();
