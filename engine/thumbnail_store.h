#pragma once
// The camera-point thumbnails: one 160 x 90 RGBA image a camera point, in a
// block from alignedAlloc, null where there is none.
#include <cstdint>

#include "engine/project_records.h"

extern std::uint8_t* thumbnails[MAX_THUMBNAILS];

int countThumbnails();
void freeThumbnail(int index);
void freeAllThumbnails();
// Stores a block from alignedAlloc as the thumbnail of index, freeing the one
// it replaces. The store takes the block over (also when index is invalid).
void storeThumbnail(int index, std::uint8_t* pixels);
