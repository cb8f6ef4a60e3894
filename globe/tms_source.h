#pragma once
// A tile pyramid on disk read through its "tms.xml" descriptor. Tiles lie at
// <descriptor folder>/<level>/<x>/<row>.<ext>; the levels are the orders of
// the descriptor's tilesets. The row order is "google" (row 0 at the north
// pole, as the map builder and the own-map importer write their pyramids)
// when the type says so, otherwise plain TMS (row 0 at the south).
#include <osg/Referenced>
#include <osg/Texture2D>
#include <osg/ref_ptr>

#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "globe/tile_key.h"
#include "globe/tile_map.h"

namespace globe {

struct TmsOptions {
  std::string url;      // path of the descriptor; backslashes are accepted
  std::string tmsType;  // "google" for rows from the north
  std::string format;   // tile extension; the descriptor's when empty
  int tileSize = 256;   // as the layer builder states it; the files decide
  // The descriptor's text, read instead of the file at url when given (the
  // layer builder hands it over when the file could not be written); the
  // tiles still lie beside url.
  std::string descriptorText;
};

// What a terrain tile draws for one layer: a texture and the rectangle of it
// that covers the tile (the whole picture, or a part of an ancestor's).
// No texture means the layer is transparent there.
struct TileImage {
  osg::ref_ptr<osg::Texture2D> texture;
  TileRect rect;
  int level = -1;  // level of the picture used
  // Texels of the neighbouring pictures around the picture in the texture,
  // so that filtering runs on across the tile's edges.
  int border = 0;
};

// The rectangle of a tile image in its texture's coordinates (the picture's
// own rectangle inside the border).
TileRect textureRect(const TileImage& image);

// Texels of the neighbours' edges around every picture's texture.
constexpr int kTileTextureBorder = 1;

class TmsSource : public osg::Referenced {
 public:
  explicit TmsSource(const TmsOptions& options);

  // Reads the descriptor. 0, or -1 with a message; a source that is not open
  // is transparent everywhere.
  int open(std::string& error);
  bool isOpen() const { return open_; }
  const TmsOptions& getOptions() const { return options_; }
  const TileMap& getTileMap() const { return tileMap_; }
  RowOrder getRowOrder() const { return rowOrder_; }
  // Lowest and highest level on disk; -1 when there is none.
  int getMinLevel() const { return tileMap_.minLevel; }
  int getMaxLevel() const { return tileMap_.maxLevel; }

  // The file a key's tile has (it need not exist).
  std::string tilePath(const TileKey& key) const;
  // The picture for a key: its own file, or, beyond the deepest level and
  // for a missing or unreadable file, the nearest ancestor's with the key's
  // sub-rectangle; nothing above the lowest level or where no ancestor file
  // exists. Safe to call from the pager's threads; tiles beyond the deepest
  // level share their ancestor's texture.
  TileImage createImage(const TileKey& key) const;

 protected:
  ~TmsSource() override = default;

 private:
  // The picture of `key` (a file of the pyramid) with the edges of its
  // neighbours at the same level around it.
  // `border` gets the texels of border the texture has.
  osg::ref_ptr<osg::Texture2D> loadTexture(const TileKey& key, const std::string& path, int& border) const;
  osg::ref_ptr<osg::Image> readPicture(const std::string& path) const;

  TmsOptions options_;
  TileMap tileMap_;
  RowOrder rowOrder_ = RowOrder::SouthFirst;
  std::string folder_;
  std::string extension_;
  bool open_ = false;

  // Recently used textures by file: neighbouring tiles beyond the deepest
  // level share their ancestor's picture.
  mutable std::mutex cacheMutex_;
  struct CachedTexture {
    std::string path;
    osg::ref_ptr<osg::Texture2D> texture;
    int border = 0;
  };
  mutable std::list<CachedTexture> cache_;
  // Recently read pictures: a neighbour's edge is read again for the tiles
  // around it.
  mutable std::list<std::pair<std::string, osg::ref_ptr<osg::Image>>> pictures_;
};

// Textures and pictures kept by each source's caches.
constexpr int kTileTextureCacheSize = 32;
constexpr int kTilePictureCacheSize = 16;

}  // namespace globe
