#pragma once
// The tile files of a pyramid (maps/tile_pyramid.h): their paths, their PNG
// bytes, and parents made from the children on disk.
#include <cstdint>
#include <string>

// <folder>/<level>/<x>/<y>.png
std::string tileFilePath(const std::string& folder, int level, int x, int y);
// <folder>/<level>/<x>
std::string tileColumnFolder(const std::string& folder, int level, int x);

// A tile buffer (512 x 512, rows from the top, blue, green, red, alpha) as
// the bytes of a PNG file: 32 bits, or 24 where every pixel is opaque (the
// image library leaves out an alpha that says nothing; read back, both give
// the same parents). 0, or -1 when it could not be encoded.
int encodeTilePng(const std::uint8_t* tile, std::string& png);
// Puts the bytes in place of any file at path (through a temporary file). 0
// or -1.
int writeTileFile(const std::string& path, const std::string& png);

// Reads a tile file as a 512 x 512 buffer with 3 or 4 bytes a pixel, rows
// from the top; the bytes a pixel, or 0 when the file is missing, cannot be
// read, is another size or has neither 24 nor 32 bits.
int readTileFile(const std::string& path, std::uint8_t* buffer);

// Fills the quarter (dx, dy) of a parent tile buffer from its child
// <folder>/<childLevel>/<childX0 + dx>/<childY0 + dy>.png; a child that
// readTileFile does not read leaves the quarter as it is.
void downsampleTiles(const std::string& folder, std::uint8_t* tile, int dy, int childLevel, int childX0,
                     int childY0, int dx);
