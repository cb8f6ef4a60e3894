/*
 * Keeps thumbnail blocks in one global table of owning pointers, where counting, freeing and
 * replacing all go by whether an entry is null.
 */
#include "engine/thumbnail_store.h"

#include "platform/aligned_memory.h"

std::uint8_t* thumbnails[MAX_THUMBNAILS];

int countThumbnails() {
  int count = 0;
  for (std::uint8_t* thumbnail : thumbnails)
    if (thumbnail) ++count;
  return count;
}

void freeThumbnail(int index) {
  if (index < 0 || index >= MAX_THUMBNAILS) return;
  alignedFree(thumbnails[index]);
  // The cleared entry counts as missing when drawThumbnailStrip next looks.
  thumbnails[index] = nullptr;
}

void freeAllThumbnails() {
  for (int i = 0; i < MAX_THUMBNAILS; ++i) freeThumbnail(i);
}

void storeThumbnail(int index, std::uint8_t* pixels) {
  if (index < 0 || index >= MAX_THUMBNAILS) {
    alignedFree(pixels);
    return;
  }
  freeThumbnail(index);
  thumbnails[index] = pixels;
}
