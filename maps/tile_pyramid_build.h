#pragma once
// Cutting a source image into its tile pyramid (maps/tile_pyramid.h) on a
// pool of worker threads.
//
// The workers sample the top-level tiles, make each parent from its four
// children, encode and write the PNG files. A parent is assembled from the
// quarters its children hand over while they are still in memory, which
// gives the same pixels as reading the children back from disk (PNG keeps
// every byte, and a child that was not written leaves its quarter
// transparent, as a missing file does). Parents are worked on before further
// top-level tiles and top-level tiles are handed out a few at a time, so
// only the parents of the rows in progress are held.
//
// Everything that talks to the user happens on the calling thread through
// the hooks: folders, progress, the frame rendered after each row, and the
// question whether to try a failed write again.
#include <string>

#include "maps/tile_pyramid.h"

struct TilePyramidHooks {
  void* context = nullptr;
  // Creates a tile column's folder and its parents; 0, or -1 when it could
  // not (that column's tiles are then skipped). Null: makeFolders.
  int (*createFolder)(void* context, const std::string& folder) = nullptr;
  // After every tile: how many are done of how many.
  void (*progress)(void* context, long long done, long long total) = nullptr;
  // After every finished row of tiles of a level.
  void (*rowFinished)(void* context) = nullptr;
  // A tile file could not be written: true to try again, false to give up.
  // Null gives up.
  bool (*retryWrite)(void* context, const std::string& path) = nullptr;
  // A tile buffer or its encoding could not get memory (the build fails).
  void (*outOfMemory)(void* context) = nullptr;
};

struct TilePyramidTask {
  SourceImage source;
  GeoRectangle rect;
  TilePyramid pyramid;  // planTilePyramid's plan of rect
  std::string folder;   // the map's tile folder (levels below it)
  // Worker threads; 0 takes one a hardware thread. Negative runs every tile
  // on the calling thread.
  int workers = 0;
};

// Writes every tile of the plan, top level first. 0, or -1 when a write was
// given up or memory ran out (the files written so far stay).
int buildTilePyramid(const TilePyramidTask& task, const TilePyramidHooks& hooks);

// Copies nullTile around the covered range of every level: the rows above
// and below (one column wider at each side) and the columns left and right,
// as far as they lie inside the level. Some graphics cards show seams at a
// layer's edge without them. 0, or -1 when a copy failed (the others are
// still made).
int writeNullTileRing(const std::string& folder, const TilePyramid& pyramid, const std::string& nullTile,
                      const TilePyramidHooks& hooks);
