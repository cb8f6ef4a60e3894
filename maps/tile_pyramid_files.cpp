/*
 * Names tile files and moves pixels between top-down tile buffers and PNG data through FreeImage,
 * whose scan lines run from the bottom, so both encoding and reading flip the rows. Encoding works
 * in memory and is separate from writing, which lets a caller keep the bytes and repeat a failed
 * write. Reading checks size and depth before copying, and the parent builder here relies on its 0
 * result to skip a child.
 */
#include "maps/tile_pyramid_files.h"

#include <FreeImage.h>

#include <cstring>
#include <memory>
#include <new>

#include "maps/tile_pyramid.h"
#include "platform/atomic_file.h"

std::string tileColumnFolder(const std::string& folder, int level, int x) {
  std::string path = folder;
  // An empty folder gets no slash, so the path stays relative.
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + std::to_string(level) + "/" + std::to_string(x);
}

std::string tileFilePath(const std::string& folder, int level, int x, int y) {
  return tileColumnFolder(folder, level, x) + "/" + std::to_string(y) + ".png";
}

int encodeTilePng(const std::uint8_t* tile, std::string& png) {
  FIBITMAP* bitmap = FreeImage_Allocate(TILE_SIZE, TILE_SIZE, 32);
  if (!bitmap) return -1;
  for (int row = 0; row < TILE_SIZE; ++row)
    std::memcpy(FreeImage_GetScanLine(bitmap, TILE_SIZE - 1 - row), tile + static_cast<std::size_t>(row) * TILE_SIZE * 4,
                TILE_SIZE * 4);
  int result = -1;
  if (FIMEMORY* memory = FreeImage_OpenMemory()) {
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_SaveToMemory(FIF_PNG, bitmap, memory, PNG_DEFAULT) && FreeImage_AcquireMemory(memory, &data, &size)) {
      // The acquired pointer belongs to the memory stream, so the bytes are copied before it is
      // closed.
      png.assign(reinterpret_cast<const char*>(data), size);
      result = 0;
    }
    FreeImage_CloseMemory(memory);
  }
  FreeImage_Unload(bitmap);
  return result;
}

int writeTileFile(const std::string& path, const std::string& png) {
  return writeFileAtomically(path, png.data(), png.size());
}

// The buffer must hold TILE_BYTES; a 24-bit tile fills only the first three quarters, packed at
// 1536 bytes a row.
int readTileFile(const std::string& path, std::uint8_t* buffer) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) return 0;
  FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), 0);
  if (!bitmap) return 0;
  const int bpp = static_cast<int>(FreeImage_GetBPP(bitmap));
  int bytes = 0;
  if (FreeImage_GetImageType(bitmap) == FIT_BITMAP && FreeImage_GetWidth(bitmap) == TILE_SIZE &&
      FreeImage_GetHeight(bitmap) == TILE_SIZE && (bpp == 24 || bpp == 32)) {
    bytes = bpp / 8;
    for (int row = 0; row < TILE_SIZE; ++row)
      std::memcpy(buffer + static_cast<std::size_t>(row) * TILE_SIZE * bytes,
                  FreeImage_GetScanLine(bitmap, TILE_SIZE - 1 - row), static_cast<std::size_t>(TILE_SIZE) * bytes);
  }
  FreeImage_Unload(bitmap);
  return bytes;
}

void downsampleTiles(const std::string& folder, std::uint8_t* tile, int dy, int childLevel, int childX0,
                     int childY0, int dx) {
  std::unique_ptr<std::uint8_t[]> child(new (std::nothrow) std::uint8_t[TILE_BYTES]);
  // Without memory the quarter is left as it is, as for a missing child.
  if (!child) return;
  const int bytes = readTileFile(tileFilePath(folder, childLevel, childX0 + dx, childY0 + dy), child.get());
  if (bytes != 0) downsampleIntoQuarter(child.get(), bytes, tile, dx, dy);
}
