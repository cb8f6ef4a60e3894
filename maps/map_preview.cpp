/*
 * Finds a base map's preview picture, loads it fitted to the preview size and draws it with the
 * boundary mask blended in. The path travels through mapPreviewPath: findBaseMapPreview fills it
 * and loadMapPreview reads it. drawMapPreview loads the file afresh on each call and frees it
 * again, so mapPreviewImage is null once it returns.
 */
#include "maps/map_preview.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "gui/blit.h"
#include "gui/gui_window.h"
#include "maps/map_dialog_state.h"
#include "platform/map_dir.h"
#include "platform/utf16.h"

char16_t mapPreviewPath[MAP_PREVIEW_PATH_UNITS];
MapPreviewImage* mapPreviewImage = nullptr;

namespace {

constexpr std::size_t MAP_DIR_UNITS = 255;  // the longest MapDir that fits beside the file name
constexpr char16_t PREVIEW_FILE[] = u"preview.png";

// The bitmap at 24 bits and at most 384 x 192 pixels; null when it cannot be
// made. Frees the one passed in when it returns another.
FIBITMAP* fitted(FIBITMAP* bitmap) {
  if (FreeImage_GetBPP(bitmap) != 24) {
    FIBITMAP* converted = FreeImage_ConvertTo24Bits(bitmap);
    FreeImage_Unload(bitmap);
    if (!converted) return nullptr;
    bitmap = converted;
  }
  const int width = static_cast<int>(FreeImage_GetWidth(bitmap));
  const int height = static_cast<int>(FreeImage_GetHeight(bitmap));
  // A picture is kept only if it fits and fills one side; smaller ones are enlarged.
  if (width <= MAP_PREVIEW_WIDTH && height <= MAP_PREVIEW_HEIGHT && (width == MAP_PREVIEW_WIDTH || height == MAP_PREVIEW_HEIGHT))
    return bitmap;
  // The smaller ratio keeps the proportions: 1000 x 400 gives min(0.384, 0.48) and so 384 x 154.
  // The clamp keeps a very flat picture at least one pixel high.
  const double scale = std::min(double(MAP_PREVIEW_WIDTH) / width, double(MAP_PREVIEW_HEIGHT) / height);
  const int w = std::clamp(int(std::lround(width * scale)), 1, MAP_PREVIEW_WIDTH);
  const int h = std::clamp(int(std::lround(height * scale)), 1, MAP_PREVIEW_HEIGHT);
  FIBITMAP* scaled = FreeImage_Rescale(bitmap, w, h, FILTER_BILINEAR);
  FreeImage_Unload(bitmap);
  return scaled;
}

}  // namespace

int findBaseMapPreview(const char16_t* name) {
  // Cleared first, so that after a failed lookup loadMapPreview meets an empty path and not the
  // previous map's picture.
  mapPreviewPath[0] = 0;
  std::string mapDir;
  if (readMapDir(name, mapDir) != 0) return -1;
  std::u16string path = utf8ToUtf16(mapDir);
  if (path.size() > MAP_DIR_UNITS) return -1;
  path += PREVIEW_FILE;  // MapDir ends with its separator
  u16copy(mapPreviewPath, MAP_PREVIEW_PATH_UNITS, path.c_str());
  return 0;
}

int loadMapPreview() {
  unloadMapPreview();
  const std::string path = utf16ToUtf8(mapPreviewPath);
  if (path.empty()) return -1;
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  // The file's content decides the format; its name is asked only when the content is not
  // recognised.
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return -1;
  FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
  if (!loaded) return -1;
  // fitted divides by both sides, so an empty picture must stop here.
  if (FreeImage_GetWidth(loaded) == 0 || FreeImage_GetHeight(loaded) == 0) {
    FreeImage_Unload(loaded);
    return -1;
  }
  // fitted has taken over the loaded bitmap, which is already freed even when the result is null.
  FIBITMAP* bitmap = fitted(loaded);
  if (!bitmap) return -1;
  auto* image = new MapPreviewImage;
  image->width = static_cast<int>(FreeImage_GetWidth(bitmap));
  image->height = static_cast<int>(FreeImage_GetHeight(bitmap));
  // Rows are packed without padding, while FreeImage pads its scan lines to 4 bytes; hence the
  // copy row by row.
  const std::size_t rowBytes = static_cast<std::size_t>(image->width) * 3;
  image->bgr.resize(rowBytes * image->height);
  // The loader keeps the bottom row first.
  for (int r = 0; r < image->height; ++r)
    std::memcpy(image->bgr.data() + rowBytes * r, FreeImage_GetScanLine(bitmap, image->height - 1 - r), rowBytes);
  FreeImage_Unload(bitmap);
  mapPreviewImage = image;
  return 0;
}

void unloadMapPreview() {
  delete mapPreviewImage;
  mapPreviewImage = nullptr;
}

void tintPreviewRow(std::uint8_t* row, int width, int r, std::uint32_t colour) {
  if (r < 0 || r >= BOUNDARY_MASK_ROWS) return;
  const int colourBytes[3] = {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
  for (int x = 0; x < std::min(width, BOUNDARY_MASK_COLUMNS); ++x) {
    const int m = boundaryMask[r][x];
    for (int k = 0; k < 3; ++k) {
      std::uint8_t& byte = row[3 * x + k];
      // Mask 0 keeps the pixel and 255 replaces it; mask 51 over byte 200 with colour 100 gives
      // (204 * 200 + 51 * 100) / 255 = 180.
      byte = static_cast<std::uint8_t>(((255 - m) * byte + m * colourBytes[k]) / 255);
    }
  }
}

void drawMapPreview() {
  if (loadMapPreview() != 0 || !mainWindow) {
    unloadMapPreview();
    return;
  }
  const MapPreviewImage& image = *mapPreviewImage;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  std::vector<std::uint8_t> row(rowBytes);
  for (int r = 0; r < image.height; ++r) {
    // The tint goes into a copy, leaving the loaded picture unchanged.
    std::memcpy(row.data(), image.bgr.data() + rowBytes * r, rowBytes);
    if (boundariesShown) tintPreviewRow(row.data(), image.width, r, boundaryColour);
    drawImage(nullptr, row.data(), mainWindow, mapDialogX + MAP_PREVIEW_X, mapDialogY + MAP_PREVIEW_Y + r,
              image.width, 1, BLIT_BGR);
  }
  unloadMapPreview();
}
