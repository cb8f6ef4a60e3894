#include "globe/tms_source.h"

#include <osg/Image>
#include <osgDB/Options>
#include <osgDB/ReadFile>

#include <cctype>

#include "platform/paths.h"

namespace globe {

TmsSource::TmsSource(const TmsOptions& options) : options_(options) {}

int TmsSource::open(std::string& error) {
  open_ = false;
  const std::string descriptor = nativePath(options_.url);
  if (!options_.descriptorText.empty()) {
    // The folder is found for the tiles; the descriptor file may not exist.
    const std::string folder = resolvePath(folderOf(descriptor));
    if (parseTileMap(options_.descriptorText, tileMap_, error) != 0) return -1;
    folder_ = folder.empty() ? folderOf(descriptor) : folderOf(joinPath(folder, "tms.xml"));
  } else {
    const std::string found = resolvePath(descriptor);
    if (readTileMap(found.empty() ? descriptor : found, tileMap_, error) != 0) return -1;
    folder_ = folderOf(found.empty() ? descriptor : found);
  }
  extension_ = options_.format.empty() ? tileMap_.extension : options_.format;
  for (char& c : extension_) c = char(std::tolower(static_cast<unsigned char>(c)));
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
  for (int level = std::min(key.level, tileMap_.maxLevel); level >= tileMap_.minLevel; --level) {
    const TileKey source = ancestorKey(key, level);
    const std::string path = resolvePath(tilePath(source));
    if (path.empty()) continue;
    osg::ref_ptr<osg::Texture2D> texture = loadTexture(path);
    if (!texture) continue;
    result.texture = texture;
    result.rect = ancestorRect(key, level);
    result.level = level;
    return result;
  }
  return result;
}

osg::ref_ptr<osg::Texture2D> TmsSource::loadTexture(const std::string& path) const {
  {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->first != path) continue;
      cache_.splice(cache_.begin(), cache_, it);
      return cache_.front().second;
    }
  }
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  options->setObjectCacheHint(osgDB::Options::CACHE_NONE);
  osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(path, options.get());
  if (!image || image->s() < 1 || image->t() < 1 || !image->data()) {
    OSG_WARN << "globe: cannot read tile " << path << std::endl;
    return nullptr;
  }
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_LINEAR);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
  texture->setResizeNonPowerOfTwoHint(false);
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cache_.emplace_front(path, texture);
  if (cache_.size() > std::size_t(kTileTextureCacheSize)) cache_.pop_back();
  return texture;
}

}  // namespace globe
