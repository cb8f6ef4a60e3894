/*
 * Turns tile keys into textures cut from an image pyramid on disk. A successful open settles the
 * folder, extension and row order that tilePath joins into file names, and createImage returns
 * nothing before it. createImage walks from the key's level towards the root until loadTexture
 * delivers; that in turn reads the picture and its neighbours through readPicture and has
 * withBorder join them. Two lists, most recently used first and guarded by one mutex, keep
 * finished textures and decoded pictures. textureRect finally converts a tile's rectangle to
 * coordinates in the bordered texture.
 */
#include "globe/tms_source.h"

#include <osg/Image>
#include <osgDB/Options>
#include <osgDB/ReadFile>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/paths.h"

namespace globe {

TmsSource::TmsSource(const TmsOptions& options) : options_(options) {}

int TmsSource::open(std::string& error) {
  // Cleared first, so that every early return below leaves the source closed and createImage
  // transparent.
  open_ = false;
  const std::string descriptor = nativePath(options_.url);
  if (!options_.descriptorText.empty()) {
    // The folder is found for the tiles; the descriptor file may not exist.
    const std::string folder = resolvePath(folderOf(descriptor));
    if (parseTileMap(options_.descriptorText, tileMap_, error) != 0) return -1;
    // tilePath appends the level to folder_ without a separator, so a resolved folder is made into
    // a file path and cut by folderOf, like the paths in the other branch.
    folder_ = folder.empty() ? folderOf(descriptor) : folderOf(joinPath(folder, "tms.xml"));
  } else {
    const std::string found = resolvePath(descriptor);
    if (readTileMap(found.empty() ? descriptor : found, tileMap_, error) != 0) return -1;
    folder_ = folderOf(found.empty() ? descriptor : found);
  }
  extension_ = options_.format.empty() ? tileMap_.extension : options_.format;
  for (char& c : extension_) c = char(std::tolower(static_cast<unsigned char>(c)));
  // A format from the options has not passed through parseTileMap. A separator or dot in it would
  // change which file tilePath names, so it is refused here for both origins.
  if (extension_.empty() || extension_.find_first_of("/\\.") != std::string::npos) {
    error = "unusable tile format \"" + extension_ + "\"";
    return -1;
  }
  rowOrder_ = options_.tmsType == "google" ? RowOrder::NorthFirst : RowOrder::SouthFirst;
  open_ = true;
  return 0;
}

std::string TmsSource::tilePath(const TileKey& key) const {
  return folder_ + std::to_string(key.level) + "/" + std::to_string(key.x) + "/" +
         std::to_string(fileRow(key, rowOrder_)) + "." + extension_;
}

TileImage TmsSource::createImage(const TileKey& key) const {
  TileImage result;
  if (!open_ || tileMap_.minLevel < 0 || !isValidKey(key) || key.level < tileMap_.minLevel) return result;
  // Beyond the deepest level the walk starts at the deepest: key level 6 in a pyramid of levels 3
  // to 4 tries 4, then 3. A file that is missing or cannot be decoded moves it one level up.
  for (int level = std::min(key.level, tileMap_.maxLevel); level >= tileMap_.minLevel; --level) {
    const TileKey source = ancestorKey(key, level);
    const std::string path = resolvePath(tilePath(source));
    if (path.empty()) continue;
    int border = 0;
    osg::ref_ptr<osg::Texture2D> texture = loadTexture(source, path, border);
    if (!texture) continue;
    result.texture = texture;
    result.rect = ancestorRect(key, level);
    result.level = level;
    result.border = border;
    return result;
  }
  return result;
}

osg::ref_ptr<osg::Image> TmsSource::readPicture(const std::string& path) const {
  {
    // The lock covers the lookup but not the decoding below, so threads do not wait for each
    // other's files. Two threads that miss the same path may both read and store it; a lookup
    // takes the first entry it meets and the other ages out.
    std::lock_guard<std::mutex> lock(cacheMutex_);
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
      if (it->first != path) continue;
      pictures_.splice(pictures_.begin(), pictures_, it);
      return pictures_.front().second;
    }
  }
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  options->setObjectCacheHint(osgDB::Options::CACHE_NONE);
  osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(path, options.get());
  // The border code divides by the width and height, so an empty picture counts as a failure.
  // Failures are not stored, and the file is tried again at the next request.
  if (!image || image->s() < 1 || image->t() < 1 || !image->data()) return nullptr;
  std::lock_guard<std::mutex> lock(cacheMutex_);
  pictures_.emplace_front(path, image);
  if (pictures_.size() > std::size_t(kTilePictureCacheSize)) pictures_.pop_back();
  return image;
}

namespace {

// withBorder copies texels as whole bytes into a single-layer image, which rules out compressed
// data, other data types and depth. Pictures refused here are still drawn, without a border.
bool borderable(const osg::Image& image) {
  return image.getDataType() == GL_UNSIGNED_BYTE && !image.isCompressed() && image.r() == 1 &&
         (image.getPixelFormat() == GL_RGB || image.getPixelFormat() == GL_RGBA);
}

// The pixel in column `col` (from the west) and row `row` (from the north).
const unsigned char* pixelAt(const osg::Image& image, int col, int row) {
  // Image memory starts at the bottom row for BOTTOM_LEFT: with 4 rows, row 0 from the north is t
  // = 3.
  const int t = image.getOrigin() == osg::Image::BOTTOM_LEFT ? image.t() - 1 - row : row;
  return image.data(col, t);
}

unsigned char* pixelAt(osg::Image& image, int col, int row) {
  const int t = image.getOrigin() == osg::Image::BOTTOM_LEFT ? image.t() - 1 - row : row;
  return image.data(col, t);
}

// The picture with a border of `b` texels: the neighbours' edge texels
// where a neighbour of the same kind exists (index (dx + 1) + 3 (dy + 1),
// null where none), the picture's own edge texels elsewhere.
osg::ref_ptr<osg::Image> withBorder(const osg::Image& own, const osg::Image* const neighbours[9], int b) {
  const int s = own.s(), t = own.t();
  const unsigned pixelBytes = own.getPixelSizeInBits() / 8;
  osg::ref_ptr<osg::Image> out = new osg::Image;
  out->allocateImage(s + 2 * b, t + 2 * b, 1, own.getPixelFormat(), GL_UNSIGNED_BYTE, 1);
  out->setInternalTextureFormat(own.getInternalTextureFormat());
  // Has to precede the copying, because pixelAt reads the origin to find a row.
  out->setOrigin(own.getOrigin());
  // The picture's own rows are copied whole; a texel at a time only the
  // border around them.
  for (int row = 0; row < t; ++row) std::memcpy(pixelAt(*out, b, row + b), pixelAt(own, 0, row), s * pixelBytes);
  for (int row = -b; row < t + b; ++row) {
    const bool ownRow = row >= 0 && row < t;
    for (int col = -b; col < s + b; ++col) {
      // With s = 4 and b = 1 the columns visited are -1, 0 and 4: the jump to 3 is followed by the
      // loop's own increment.
      if (ownRow && col == 0) {
        col = s - 1;  // past the copied row
        continue;
      }
      const int dx = col < 0 ? -1 : (col >= s ? 1 : 0);
      const int dy = row < 0 ? -1 : (row >= t ? 1 : 0);
      // Index 4, the picture itself, is not reached, since its texels are skipped above.
      const osg::Image* from = neighbours[(dx + 1) + 3 * (dy + 1)];
      const unsigned char* source;
      if (from) {
        // The same place on the neighbour's grid, which may be another size.
        const int ncol = dx < 0 ? from->s() + col : (dx > 0 ? col - s : col * from->s() / s);
        // With t = 256, row -1 becomes the northern neighbour's last row and row 256 the southern
        // one's row 0. Beside a neighbour of 512 rows, row 100 becomes 100 * 512 / 256 = 200.
        const int nrow = dy < 0 ? from->t() + row : (dy > 0 ? row - t : row * from->t() / t);
        source = pixelAt(*from, std::clamp(ncol, 0, from->s() - 1), std::clamp(nrow, 0, from->t() - 1));
      } else {
        source = pixelAt(own, std::clamp(col, 0, s - 1), std::clamp(row, 0, t - 1));
      }
      std::memcpy(pixelAt(*out, col + b, row + b), source, pixelBytes);
    }
  }
  return out;
}

}  // namespace

osg::ref_ptr<osg::Texture2D> TmsSource::loadTexture(const TileKey& key, const std::string& path,
                                                    int& border) const {
  {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->path != path) continue;
      cache_.splice(cache_.begin(), cache_, it);
      border = cache_.front().border;
      return cache_.front().texture;
    }
  }
  osg::ref_ptr<osg::Image> image = readPicture(path);
  if (!image) {
    OSG_WARN << "globe: cannot read tile " << path << std::endl;
    return nullptr;
  }
  border = 0;
  if (borderable(*image)) {
    osg::ref_ptr<osg::Image> around[9];
    const osg::Image* neighbours[9] = {};
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int columns = tileColumns(key.level);
        // Columns wrap at the date line; adding columns first keeps the remainder from going
        // negative. With 8 columns, x = 0 and dx = -1 give 7 % 8 = 7.
        const TileKey next{key.level, (key.x + dx + columns) % columns, key.y + dy};
        if ((dx == 0 && dy == 0) || !isValidKey(next)) continue;  // no row beyond a pole
        const std::string found = resolvePath(tilePath(next));
        osg::ref_ptr<osg::Image> picture = found.empty() ? nullptr : readPicture(found);
        if (!picture || picture->getPixelFormat() != image->getPixelFormat() || !borderable(*picture)) continue;
        // Holds a reference while the raw pointer is in use: another thread may push the picture
        // out of pictures_ meanwhile.
        around[(dx + 1) + 3 * (dy + 1)] = picture;
        neighbours[(dx + 1) + 3 * (dy + 1)] = picture.get();
      }
    }
    // The result is a new image, so the picture kept in pictures_ stays without a border for use
    // as a neighbour.
    image = withBorder(*image, neighbours, kTileTextureBorder);
    border = kTileTextureBorder;
  }
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  // RGB pictures are kept as RGBA (alpha 1), as the transparent ones are:
  // every kind of texture whose mipmaps the driver makes costs a shader build
  // of its own on a software renderer, and RGB takes four bytes a texel anyway.
  if (image->getPixelFormat() == GL_RGB && image->getDataType() == GL_UNSIGNED_BYTE)
    texture->setInternalFormat(GL_RGBA);
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_LINEAR);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
  // A 256-texel picture is 258 wide with its border, and OSG would otherwise rescale it to a power
  // of two.
  texture->setResizeNonPowerOfTwoHint(false);
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cache_.push_front(CachedTexture{path, texture, border});
  if (cache_.size() > std::size_t(kTileTextureCacheSize)) cache_.pop_back();
  return texture;
}

TileRect textureRect(const TileImage& image) {
  const osg::Image* picture = image.texture ? image.texture->getImage() : nullptr;
  if (!picture || image.border <= 0) return image.rect;
  // The texture's size includes the border on both sides. For 4 texels and a border of 1, u = 0
  // maps to 1/6 and u = 1 to 5/6.
  const double b = image.border, w = picture->s() - 2.0 * b, h = picture->t() - 2.0 * b;
  auto across = [&](double u) { return (b + u * w) / (w + 2.0 * b); };
  auto down = [&](double v) { return (b + v * h) / (h + 2.0 * b); };
  return TileRect{across(image.rect.u0), down(image.rect.v0), across(image.rect.u1), down(image.rect.v1)};
}

}  // namespace globe
