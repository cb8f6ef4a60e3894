/*
 * Keeps each layer's texture unit equal to its index in the list: additions and removals both
 * renumber the layers, then raise the revision that makes the terrain rebuild.
 */
#include "globe/map.h"

#include <osg/Notify>

#include <algorithm>

namespace globe {

Map::Map(const MapOptions& options) : options_(options), profile_(Profile::globalGeodetic()) {}

Map::~Map() {
  // Layers can outlive the map through other references, so they must not keep a stale unit.
  for (auto& layer : layers_) layer->textureUnit_ = -1;
}

int Map::setCache(Cache* cache) {
  if (!cache) return 0;
  OSG_WARN << "globe: tile caches are not supported; the map keeps none" << std::endl;
  return -1;
}

int Map::addImageLayer(ImageLayer* layer) {
  if (!layer || getIndexOfImageLayer(layer) >= 0) return -1;
  if (layers_.size() >= std::size_t(kMaxImageLayers)) {
    OSG_WARN << "globe: map is full (" << kMaxImageLayers << " layers); \"" << layer->getName()
             << "\" is not added" << std::endl;
    return -1;
  }
  layers_.emplace_back(layer);
  renumber();
  ++revision_;
  return 0;
}

void Map::removeImageLayer(ImageLayer* layer) {
  const int index = getIndexOfImageLayer(layer);
  if (index < 0) return;
  // Reset before the erase, which may drop the last reference and delete the layer.
  layer->textureUnit_ = -1;
  layers_.erase(layers_.begin() + index);
  // With three layers, removing index 1 turns unit 2 into 1.
  renumber();
  ++revision_;
}

int Map::getIndexOfImageLayer(const ImageLayer* layer) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].get() == layer) return int(i);
  return -1;
}

void Map::renumber() {
  for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i]->textureUnit_ = int(i);
}

}  // namespace globe
