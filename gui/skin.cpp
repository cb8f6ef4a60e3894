// Loading the skin sheet, cutting its pieces and the background image.
#include "gui/skin.h"

#include "gui/gui_window.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"
#include "platform/error_box.h"
#include "platform/known_folders.h"
#include "platform/paths.h"
#include "platform/utf16.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>

// Turns one sheet image into the piece buffers and colours that the composers read. loadSkin finds
// the path and hands it to loadSkinFrom, which decodes the file into a temporary PixelBlock,
// checks it against the skinPieces table, cuts it and frees it. Results stay in shared globals:
// the table's destination buffers, frameFillColor and backgroundCorners. The cut does no bounds
// checks of its own, so the size check has to come first.
std::uint8_t frameFillColor[3] = {};

namespace {

constexpr const char* SKIN_FOLDER = "gfx/";
constexpr const char* SKIN_FILE = "mrv2plusbuttons.tga";
constexpr int TEXT_SKIN_NOT_LOADED = 12;
constexpr int TEXT_EMPTY = 39;
constexpr int CORNER_COUNT = 4;

// Columns a row reads from the sheet (the corner colours read four pixels).
int sheetColumns(const SkinPiece& p) { return p.kind == PIECE_CORNERS ? CORNER_COUNT : p.width; }
int sheetRows(const SkinPiece& p) {
  return p.kind == PIECE_COLOUR || p.kind == PIECE_CORNERS ? 1 : p.height;
}

// A piece may end exactly at the sheet's edge: x 100 with width 36 needs a sheet at least 136
// wide. The closing row is not tested.
bool fitsSheet(const PixelBlock& sheet) {
  for (int row = 0; row < SKIN_PIECE_COUNT; ++row) {
    const SkinPiece& p = skinPieces[row];
    if (p.x < 0 || p.y < 0 || p.x + sheetColumns(p) > sheet.width ||
        p.y + sheetRows(p) > sheet.height)
      return false;
  }
  return true;
}

void reportSkinNotLoaded(const std::string& path) {
  // Named rather than passed as a temporary, because lines keeps a pointer into it until the box
  // returns.
  const Text16 where = utf8ToUtf16(path);
  const char16_t* lines[4] = {uiText(TEXT_SKIN_NOT_LOADED), where.c_str(), uiText(TEXT_EMPTY),
                              uiText(TEXT_EMPTY)};
  showPlatformErrorBox(u"Request:", lines, 4);
}

}  // namespace

// The 0 for colour kinds also matters to skinPieceBytesFrom, where such a row then spans no bytes
// and can match no image.
int skinPieceBytes(int kind) {
  switch (kind) {
    case PIECE_RGB: return 3;
    case PIECE_RGBA: return 4;
    case PIECE_MASK: return 1;
    default: return 0;
  }
}

const std::uint8_t* skinPiece(int row) {
  if (row < 0 || row >= SKIN_PIECE_COUNT) return nullptr;
  return skinPieces[row].destination;
}

void buildBackgroundImage(int width, int height) {
  if (!backgroundImage) return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      backgroundImage[static_cast<std::ptrdiff_t>(y) * width + x] =
          backgroundGradientPixel(x, y, width, height);
}

std::string skinSheetPath() {
  const std::string wanted = programFolder() + SKIN_FOLDER + SKIN_FILE;
  const std::string found = resolvePath(wanted);
  // When nothing is found the wanted path is kept, so the error box can still name the file.
  return found.empty() ? wanted : found;
}

PixelBlock* loadSkinSheetBitmap(const std::string& path) {
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
  FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
  if (!loaded) return nullptr;
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(loaded);
  // The conversion returns a separate bitmap, so the first one is released here whether or not it
  // succeeded.
  FreeImage_Unload(loaded);
  if (!converted) return nullptr;
  const int width = static_cast<int>(FreeImage_GetWidth(converted));
  const int height = static_cast<int>(FreeImage_GetHeight(converted));
  auto* block = static_cast<PixelBlock*>(alignedAlloc(sizeof(PixelBlock)));
  auto* pixels = static_cast<std::uint32_t*>(
      alignedAlloc(static_cast<std::ptrdiff_t>(width) * height * 4));
  // Either allocation may have succeeded alone, so this one exit releases both along with the
  // bitmap.
  if (!block || !pixels || width <= 0 || height <= 0) {
    alignedFree(block);
    alignedFree(pixels);
    FreeImage_Unload(converted);
    return nullptr;
  }
  // The loader's row 0 is the bottom row.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * width,
                FreeImage_GetScanLine(converted, height - 1 - y), static_cast<std::size_t>(width) * 4);
  FreeImage_Unload(converted);
  block->width = width;
  block->height = height;
  block->pixels = pixels;
  return block;
}

PixelBlock* loadSkinSheet() { return loadSkinSheetBitmap(skinSheetPath()); }

// The loader keeps no image between calls; nothing is left to release.
void unloadSkinSheet() {}

void freePixelBlock(PixelBlock* block) {
  if (!block) return;
  // The pixels go first, since their address is held in the block.
  alignedFree(block->pixels);
  alignedFree(block);
}

void cutSkinPieces(const PixelBlock& sheet) {
  // A null destination ends the cut, so even colour rows, which write elsewhere, need a non-null
  // one to keep later rows reachable.
  for (int row = 0; row < SKIN_PIECE_COUNT && skinPieces[row].destination; ++row) {
    const SkinPiece& p = skinPieces[row];
    // Coordinates are relative to the piece: with p.x 10, p.y 2 and a sheet 100 wide, pixel(3, 1)
    // is word (2 + 1) * 100 + 10 + 3 = 313.
    auto pixel = [&](int x, int y) {
      return reinterpret_cast<const std::uint8_t*>(
          sheet.pixels + static_cast<std::ptrdiff_t>(p.y + y) * sheet.width + p.x + x);
    };
    switch (p.kind) {
      case PIECE_COLOUR: {
        const std::uint8_t* s = pixel(0, 0);
        frameFillColor[0] = s[0];
        frameFillColor[1] = s[1];
        frameFillColor[2] = s[2];
        break;
      }
      case PIECE_CORNERS:
        for (int k = 0; k < CORNER_COUNT; ++k) {
          const std::uint8_t* s = pixel(k, 0);
          backgroundCorners[k] = std::uint32_t(s[0]) * 65536 + std::uint32_t(s[1]) * 256 + s[2];
        }
        break;
      default: {
        const int bytes = skinPieceBytes(p.kind);
        // d runs on across rows, so a buffer is packed without padding and must hold width *
        // height * bytes.
        std::uint8_t* d = p.destination;
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x, d += bytes) {
            const std::uint8_t* s = pixel(x, y);
            if (p.kind == PIECE_MASK) {
              d[0] = s[0];
            } else {
              // Swaps the sheet's blue-first order to red first: bytes 10, 20, 30 are stored as
              // 30, 20, 10.
              d[0] = s[2];
              d[1] = s[1];
              d[2] = s[0];
              if (p.kind == PIECE_RGBA) d[3] = s[3];
            }
          }
      }
    }
  }
}

int loadSkinFrom(const std::string& path) {
  PixelBlock* sheet = loadSkinSheetBitmap(path);
  // A sheet too small for the table is as unusable as a missing one.
  if (!sheet || !fitsSheet(*sheet)) {
    freePixelBlock(sheet);
    reportSkinNotLoaded(path);
    return -1;
  }
  // Cutting copies the pixels out, so the sheet can be freed straight afterwards.
  cutSkinPieces(*sheet);
  freePixelBlock(sheet);
  return 0;
}

int loadSkin() { return loadSkinFrom(skinSheetPath()); }
