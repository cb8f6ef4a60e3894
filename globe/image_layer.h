#pragma once
// An image layer of the map: a tile pyramid drawn over the globe with an
// opacity, a visibility and colour filters, all of which may change at any
// time and show in the next frame. A "shared" layer is bound to its texture
// unit for shader functions to sample (the mask overlay) and is not blended
// into the terrain colour.
#include <osg/Referenced>
#include <osg/ref_ptr>

#include <string>
#include <vector>

#include "globe/color_filter.h"
#include "globe/tms_source.h"

namespace globe {

struct ImageLayerOptions {
  std::string name;
  TmsOptions driver;
  float opacity = 1.0f;
  bool visible = true;
  bool shared = false;
};

class ImageLayer : public osg::Referenced {
 public:
  ImageLayer(const std::string& name, const TmsOptions& driver);
  explicit ImageLayer(const ImageLayerOptions& options);

  const std::string& getName() const { return options_.name; }
  const ImageLayerOptions& getImageLayerOptions() const { return options_; }
  // The pyramid; always present, transparent when its descriptor did not read.
  TmsSource* getTileSource() const { return source_.get(); }

  void setOpacity(float opacity);  // clamped to 0..1
  float getOpacity() const { return options_.opacity; }
  void setVisible(bool visible) { options_.visible = visible; }
  bool getVisible() const { return options_.visible; }
  void setShared(bool shared) { options_.shared = shared; }
  bool isShared() const { return options_.shared; }

  // Filters apply in the order added; more than kMaxColorFilters are kept
  // but only the first ones are drawn.
  void addColorFilter(RGBColorFilter* filter);
  void removeColorFilter(RGBColorFilter* filter);
  const std::vector<osg::ref_ptr<RGBColorFilter>>& getColorFilters() const { return filters_; }

  // The texture unit and texture coordinate set the terrain binds this
  // layer's pictures to: its index in the map, -1 while not in a map.
  int getTextureUnit() const { return textureUnit_; }

 protected:
  ~ImageLayer() override = default;

 private:
  friend class Map;
  void open();

  ImageLayerOptions options_;
  osg::ref_ptr<TmsSource> source_;
  std::vector<osg::ref_ptr<RGBColorFilter>> filters_;
  int textureUnit_ = -1;
};

}  // namespace globe
