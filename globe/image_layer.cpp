/*
 * Opens a layer's tile source at construction, keeps its opacity within 0..1 and holds its filters
 * in the order they were added.
 */
#include "globe/image_layer.h"

#include <osg/Notify>

#include <algorithm>

namespace globe {

ImageLayer::ImageLayer(const std::string& name, const TmsOptions& driver) {
  options_.name = name;
  options_.driver = driver;
  open();
}

ImageLayer::ImageLayer(const ImageLayerOptions& options) : options_(options) {
  options_.opacity = std::clamp(options_.opacity, 0.0f, 1.0f);
  open();
}

void ImageLayer::open() {
  // The source stays in place when open() fails, so the constructors still finish and the layer
  // can join a map.
  source_ = new TmsSource(options_.driver);
  std::string error;
  if (source_->open(error) != 0)
    OSG_WARN << "globe: image layer \"" << options_.name << "\" shows nothing: " << error << std::endl;
}

void ImageLayer::setOpacity(float opacity) { options_.opacity = std::clamp(opacity, 0.0f, 1.0f); }

void ImageLayer::addColorFilter(RGBColorFilter* filter) {
  if (filter) filters_.emplace_back(filter);
}

void ImageLayer::removeColorFilter(RGBColorFilter* filter) {
  // Takes out every entry of a filter added twice; null matches none.
  filters_.erase(std::remove(filters_.begin(), filters_.end(), filter), filters_.end());
}

}  // namespace globe
