#pragma once
// Writes what a kit window shows (its front buffer) as a 24-bit PNG, for the
// gallery tools.
#include "gui/gui_window.h"

#include <FreeImage.h>

#include <cstdint>

inline bool saveWindowPng(const GuiWindow* w, const char* path) {
  FIBITMAP* bitmap = FreeImage_Allocate(w->width, w->height, 24);
  if (!bitmap) return false;
  for (int y = 0; y < w->height; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, w->height - 1 - y);
    for (int x = 0; x < w->width; ++x) {
      const std::uint32_t p = w->frontBuffer[y * w->stride + x];
      row[3 * x] = p & 0xFF;
      row[3 * x + 1] = (p >> 8) & 0xFF;
      row[3 * x + 2] = (p >> 16) & 0xFF;
    }
  }
  const bool ok = FreeImage_Save(FIF_PNG, bitmap, path, 0);
  FreeImage_Unload(bitmap);
  return ok;
}
