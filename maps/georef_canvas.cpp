/*
 * Composes the map picture behind the georeferencing editor and fits the edited image onto it.
 * assembleGeorefCanvas walks the tiles under the view; each is loaded through GeorefTileCache,
 * falling back to a stretched ancestor, then copied, and the mask tile at the same place darkens
 * the result. The image takes a separate path: applyAlphaEdge writes its alpha, and
 * placeImageOnCanvas then cuts and scales it. Map rows run from the top, image rows from the
 * bottom, so the image functions flip the row index.
 */
#include "maps/georef_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "maps/tile_pyramid_files.h"
#include "platform/map_dir.h"
#include "platform/paths.h"

namespace {

// Counted in files, with missing ones included; ancestors and mask tiles share the same 16 places.
constexpr std::size_t TILE_CACHE_SIZE = 16;
constexpr const char16_t* BASE_MAP = u"SelmaroSat";
constexpr const char16_t* MASK_MAP = u"CBLM";

// A 3- or 4-byte tile as 4-byte pixels (3-byte pixels opaque).
void widen(const std::uint8_t* from, int bytes, std::uint8_t* to) {
  if (bytes == 4) {
    std::memcpy(to, from, TILE_BYTES);
    return;
  }
  for (std::size_t i = 0; i < std::size_t(TILE_SIZE) * TILE_SIZE; ++i) {
    std::memcpy(to + 4 * i, from + 3 * i, 3);
    to[4 * i + 3] = 255;
  }
}

// The square of side `side` at (ox, oy) of an ancestor's picture stretched
// over a whole tile, filtered as the globe filters a magnified texture.
void stretch(const std::uint8_t* picture, int ox, int oy, int side, std::uint8_t* out) {
  // Example for the right half of a parent: ox = 256 and side = 256 give scale 0.5, and px = 0
  // samples at 255.75. The filter thus reaches one pixel into the neighbouring quarter, which
  // keeps stretched tiles continuous where they meet; the clamp stops it only at the picture's own
  // border.
  const double scale = static_cast<double>(side) / TILE_SIZE;
  for (int py = 0; py < TILE_SIZE; ++py) {
    const double v = std::clamp(oy + (py + 0.5) * scale - 0.5, 0.0, TILE_SIZE - 1.0);
    const int y0 = static_cast<int>(v), y1 = std::min(y0 + 1, TILE_SIZE - 1);
    const double fy = v - y0;
    for (int px = 0; px < TILE_SIZE; ++px) {
      const double u = std::clamp(ox + (px + 0.5) * scale - 0.5, 0.0, TILE_SIZE - 1.0);
      const int x0 = static_cast<int>(u), x1 = std::min(x0 + 1, TILE_SIZE - 1);
      const double fx = u - x0;
      const std::uint8_t* p00 = picture + (std::size_t(y0) * TILE_SIZE + x0) * 4;
      const std::uint8_t* p10 = picture + (std::size_t(y0) * TILE_SIZE + x1) * 4;
      const std::uint8_t* p01 = picture + (std::size_t(y1) * TILE_SIZE + x0) * 4;
      const std::uint8_t* p11 = picture + (std::size_t(y1) * TILE_SIZE + x1) * 4;
      std::uint8_t* o = out + (std::size_t(py) * TILE_SIZE + px) * 4;
      for (int b = 0; b < 4; ++b) {
        const double top = p00[b] + (p10[b] - p00[b]) * fx, bottom = p01[b] + (p11[b] - p01[b]) * fx;
        o[b] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * fy));
      }
    }
  }
}

// The canvas rows and columns a tile at (x, y) covers.
struct Overlap {
  // Half-open ranges in canvas pixels: c1 and r1 are the first column and row outside.
  int c0, c1, r0, r1;
  bool empty() const { return c0 >= c1 || r0 >= r1; }
};
Overlap overlap(const GeorefCanvas& canvas, int x, int y) {
  return Overlap{std::max(x, 0), std::min(x + TILE_SIZE, canvas.width), std::max(y, 0),
                 std::min(y + TILE_SIZE, canvas.height)};
}

}  // namespace

// Keeps the most recently used file in front. A hit moves the list node without copying it, so
// pixel pointers stay valid. A returned pointer lasts until its entry is dropped, which takes
// requests for 16 other files, so callers copy from it at once.
const std::uint8_t* GeorefTileCache::picture(const std::string& path) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->path != path) continue;
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().pixels.get();
  }
  Entry entry;
  entry.path = path;
  std::unique_ptr<std::uint8_t[]> read(new (std::nothrow) std::uint8_t[TILE_BYTES]);
  const std::string found = resolvePath(path);
  const int bytes = read && !found.empty() ? readTileFile(found, read.get()) : 0;
  // A failed read still becomes an entry, with null pixels. The ancestor search asks for the same
  // absent files again and again, and this spares the disk each time while the entry lasts.
  if (bytes != 0) {
    entry.pixels.reset(new (std::nothrow) std::uint8_t[TILE_BYTES]);
    if (entry.pixels) widen(read.get(), bytes, entry.pixels.get());
  }
  entries_.push_front(std::move(entry));
  // Dropping from the back after the insertion can't hit the entry being returned, as it is in
  // front.
  if (entries_.size() > TILE_CACHE_SIZE) entries_.pop_back();
  return entries_.front().pixels.get();
}

int loadGeorefTile(GeorefTileCache& cache, const char16_t* mapName, const char* extension, int z, int x, int y,
                   std::uint8_t* buffer) {
  std::string mapDir;
  if (readMapDir(mapName, mapDir) != 0) return -1;
  // Each step up halves the coordinates. For z = 5, x = 13, y = 6 the files tried are 5/13/6, then
  // 4/6/3, then 3/3/1. Found at k = 2, the tile is a 128-pixel square of that ancestor at ((13 &
  // 3) * 128, (6 & 3) * 128) = (128, 256).
  for (int k = 0; k <= z; ++k) {
    const int level = z - k;
    const std::string path = joinPath(mapDir, std::to_string(level) + "/" + std::to_string(x >> k) + "/" +
                                                  std::to_string(y >> k) + "." + extension);
    const std::uint8_t* picture = cache.picture(path);
    if (!picture) continue;
    if (k == 0) {
      std::memcpy(buffer, picture, TILE_BYTES);
    } else {
      const int side = TILE_SIZE >> k, mask = (1 << k) - 1;
      stretch(picture, (x & mask) * side, (y & mask) * side, side, buffer);
    }
    return 0;
  }
  // On both failure paths the buffer is left as it was, so the caller must not draw it.
  return -1;
}

int loadBaseTile(GeorefTileCache& cache, int z, int x, int y, std::uint8_t* buffer) {
  return loadGeorefTile(cache, BASE_MAP, "jpg", z, x, y, buffer);
}

int loadOverlayTile(GeorefTileCache& cache, int z, int x, int y, std::uint8_t* buffer) {
  return loadGeorefTile(cache, MASK_MAP, "png", z, x, y, buffer);
}

// Tiles may hang over any side of the canvas. With x = -100 and a canvas 800 wide, columns 0 to
// 411 are filled from tile column 100 on.
void copyTileToCanvas(const std::uint8_t* tile, GeorefCanvas& canvas, int x, int y) {
  const Overlap o = overlap(canvas, x, y);
  if (o.empty()) return;
  for (int row = o.r0; row < o.r1; ++row)
    std::memcpy(canvas.pixels + std::size_t(row) * canvas.width + o.c0,
                tile + (std::size_t(row - y) * TILE_SIZE + (o.c0 - x)) * 4, std::size_t(o.c1 - o.c0) * 4);
}

void blendMaskTile(const std::uint8_t* mask, GeorefCanvas& canvas, int x, int y, int masks) {
  const Overlap o = overlap(canvas, x, y);
  if (o.empty()) return;
  for (int row = o.r0; row < o.r1; ++row) {
    auto* out = reinterpret_cast<std::uint8_t*>(canvas.pixels + std::size_t(row) * canvas.width);
    const std::uint8_t* m = mask + std::size_t(row - y) * TILE_SIZE * 4;
    for (int col = o.c0; col < o.c1; ++col) {
      std::uint8_t* pixel = out + 4 * col;
      const std::uint8_t* maskPixel = m + 4 * (col - x);
      // The masks chosen apply one after the other, so their darkening multiplies. A mask byte of
      // 128 turns colour 200 into 127 * 200 / 255 = 99; 0 changes nothing and 255 gives black. The
      // canvas alpha is not touched.
      for (const int which : {MASK_BOUNDARIES, MASK_CITY_NAMES}) {
        if (!(masks & which)) continue;
        const int byte = which == MASK_BOUNDARIES ? maskPixel[1] : maskPixel[0];
        for (int b = 0; b < 3; ++b) pixel[b] = static_cast<std::uint8_t>((255 - byte) * pixel[b] / 255);
      }
    }
  }
}

void assembleGeorefCanvas(GeorefTileCache& cache, GeorefView& view, GeorefCanvas& canvas, int masks) {
  // This writes to the caller's view, so later drawing of the image and outline uses the same
  // scroll as the map.
  if (canvas.width >= view.mapWidth) view.sx = 0;
  if (canvas.height >= view.mapHeight) view.sy = 0;
  // Places without a tile stay 0 instead of showing the previous composition.
  std::fill(canvas.pixels, canvas.pixels + std::size_t(canvas.width) * canvas.height, 0u);
  std::unique_ptr<std::uint8_t[]> tile(new (std::nothrow) std::uint8_t[TILE_BYTES]);
  if (!tile) return;
  // Rounded up to take in a tile that is only partly visible: sy = 300 and height 700 give 1511 /
  // 512 = 2, so rows 0 and 1 are drawn. The level's own size caps it.
  const int lastRow = std::min((view.sy + canvas.height + TILE_SIZE - 1) / TILE_SIZE, levelRows(view.z));
  const int lastColumn = std::min((view.sx + canvas.width + TILE_SIZE - 1) / TILE_SIZE, levelColumns(view.z));
  for (int i = view.sy / TILE_SIZE; i < lastRow; ++i) {
    for (int j = view.sx / TILE_SIZE; j < lastColumn; ++j) {
      const int x = j * TILE_SIZE - view.sx, y = i * TILE_SIZE - view.sy;
      // One buffer serves both loads, so the base tile must be on the canvas before the mask
      // overwrites it.
      if (loadBaseTile(cache, view.z, j, i, tile.get()) == 0) copyTileToCanvas(tile.get(), canvas, x, y);
      if (masks != 0 && loadOverlayTile(cache, view.z, j, i, tile.get()) == 0)
        blendMaskTile(tile.get(), canvas, x, y, masks);
    }
  }
}

// Alpha is computed from the separate plane and not from the image's present alpha, so it can be
// applied again with other settings without fades piling up.
void applyAlphaEdge(SourceImage& image, const std::uint8_t* alphaPlane, bool edge, int alphaArea) {
  const int w = image.width, h = image.height;
  // For a 400 x 300 image and area 20, n = 300 * 20 / 200 = 30: alpha is 0 on the border, half its
  // value 15 pixels in and full from 30 pixels on. At area 100 the fade reaches the middle of the
  // shorter side.
  const int n = edge ? std::min(w, h) * alphaArea / 200 : 0;
  for (int row = 0; row < h; ++row) {  // row from the top
    std::uint8_t* line = image.bits + std::size_t(h - 1 - row) * image.pitch;
    const std::uint8_t* plane = alphaPlane + std::size_t(h - 1 - row) * w;
    const int fromTopOrBottom = std::min(row, h - 1 - row);
    for (int col = 0; col < w; ++col) {
      int alpha = plane[col];
      if (n > 0) {
        const int weight = std::min({fromTopOrBottom, col, w - 1 - col, n});
        alpha = alpha * weight / n;
      }
      line[4 * col + 3] = static_cast<std::uint8_t>(alpha);
    }
  }
}

PlacedImage placeImageOnCanvas(const SourceImage& image, const PixelRect& rect, const GeorefView& view) {
  PlacedImage placed;
  // The same floor and the same added 1 are used for the outline in the editor, so picture and
  // frame cover the same pixels. The min and fabs accept a rectangle whose edges are swapped.
  const int left = static_cast<int>(std::floor(std::min(rect.left, rect.right))) - view.sx;
  const int top = static_cast<int>(std::floor(std::min(rect.top, rect.bottom))) - view.sy;
  const int width = static_cast<int>(std::fabs(rect.right - rect.left)) + 1;
  const int height = static_cast<int>(std::fabs(rect.bottom - rect.top)) + 1;
  const int c0 = std::max(left, 0), c1 = std::min(left + width, view.canvasWidth);
  const int r0 = std::max(top, 0), r1 = std::min(top + height, view.canvasHeight);
  if (c0 >= c1 || r0 >= r1 || image.width < 1 || image.height < 1) return placed;
  placed.x = c0;
  placed.y = r0;
  placed.width = c1 - c0;
  placed.height = r1 - r0;
  placed.pixels.reset(new (std::nothrow) std::uint8_t[std::size_t(placed.width) * placed.height * 4]);
  // A fresh object is returned so that the size is 0 too, not just the pixels null.
  if (!placed.pixels) return PlacedImage{};
  for (int row = r0; row < r1; ++row) {
    // Measured from the uncut rectangle, so cutting at the canvas doesn't change the scale: row
    // 100 of a 200-high rectangle takes row 25 of a 50-high image. The product is formed in 64
    // bits because a strongly zoomed rectangle can be very large.
    const long long fromTop = static_cast<long long>(row - top) * image.height / height;
    const std::uint8_t* source = image.bits + std::size_t(image.height - 1 - fromTop) * image.pitch;
    // The lowest canvas row goes first in the output, matching the bottom-up blend that draws it.
    std::uint8_t* out = placed.pixels.get() + std::size_t(r1 - 1 - row) * placed.width * 4;  // from the bottom
    for (int col = c0; col < c1; ++col, out += 4) {
      const long long from = static_cast<long long>(col - left) * image.width / width;
      std::memcpy(out, source + 4 * from, 4);
    }
  }
  return placed;
}
