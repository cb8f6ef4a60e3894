#pragma once
// The map: the data side of the globe. It holds the image layers in drawing
// order and a revision that grows with every change of the list; the
// terrain compares it once a frame and rebuilds its tiles when it changed.
// Used from the main thread only.
#include <osg/Referenced>
#include <osg/ref_ptr>

#include <vector>

#include "globe/image_layer.h"
#include "globe/profile.h"

namespace globe {

// Options a map is made with. They are kept as given and change nothing:
// there is no cache and no elevation here.
struct MapOptions {
  int cachePolicyUsage = 0;        // 3: no cache
  int elevationInterpolation = 0;  // 3: triangulate
  int elevationTileSize = 0;
};

// Stands for a tile cache; none exists, so a map accepts only a null one.
class Cache : public osg::Referenced {
 protected:
  ~Cache() override = default;
};

// Stands for an elevation layer; the globe is a smooth ellipsoid, so a map
// never holds one.
class ElevationLayer : public osg::Referenced {
 protected:
  ~ElevationLayer() override = default;
};

// Layers the terrain can draw at once (texture units 0 to 5; the shadow
// textures use units 6 and 7).
constexpr int kMaxImageLayers = 6;

class Map : public osg::Referenced {
 public:
  explicit Map(const MapOptions& options = MapOptions());

  const MapOptions& getMapOptions() const { return options_; }
  const Profile* getProfile() const { return profile_.get(); }

  // 0 for null; -1 (and no cache) for anything else.
  int setCache(Cache* cache);
  Cache* getCache() const { return nullptr; }

  // Appends a layer. -1 for null, a layer already in the map, or a full map.
  int addImageLayer(ImageLayer* layer);
  // Takes a layer out; the layers behind it move up one unit.
  void removeImageLayer(ImageLayer* layer);
  // Accepted and ignored: no elevation layer is ever added.
  void removeElevationLayer(ElevationLayer* layer) {}

  unsigned getNumImageLayers() const { return unsigned(layers_.size()); }
  // Layer n in drawing order, or null.
  ImageLayer* getImageLayerAt(unsigned n) const { return n < layers_.size() ? layers_[n].get() : nullptr; }
  // Index of a layer, -1 when it is not in the map.
  int getIndexOfImageLayer(const ImageLayer* layer) const;
  const std::vector<osg::ref_ptr<ImageLayer>>& getImageLayers() const { return layers_; }

  unsigned getRevision() const { return revision_; }

 protected:
  ~Map() override;

 private:
  void renumber();

  MapOptions options_;
  osg::ref_ptr<const Profile> profile_;
  std::vector<osg::ref_ptr<ImageLayer>> layers_;
  unsigned revision_ = 0;
};

}  // namespace globe
