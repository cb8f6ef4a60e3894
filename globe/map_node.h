#pragma once
// The globe in the scene: a coordinate-system node with the WGS84 ellipsoid
// model that holds the terrain of a map. Its state set carries the terrain
// program's shader composer and the "oe_mode_GL_LIGHTING" uniform.
//
//   osg::ref_ptr<globe::Map> map = new globe::Map;
//   map->addImageLayer(new globe::ImageLayer("base", tmsOptions));
//   osg::ref_ptr<globe::MapNode> node = new globe::MapNode(map.get(), options);
//   node->getTerrain()->addTerrainCallback(callback);
#include <osg/CoordinateSystemNode>
#include <osg/ref_ptr>

#include "globe/map.h"
#include "globe/map_node_options.h"
#include "globe/shader_composer.h"
#include "globe/spatial_reference.h"
#include "globe/terrain.h"

namespace globe {

class MapNode : public osg::CoordinateSystemNode {
 public:
  MapNode();
  MapNode(const MapNode& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
  META_Node(globe, MapNode)
  // A null map gives an empty one.
  explicit MapNode(Map* map, const MapNodeOptions& options = MapNodeOptions());

  Map* getMap() const { return map_.get(); }
  Terrain* getTerrain() const { return terrain_.get(); }
  const MapNodeOptions& getMapNodeOptions() const { return options_; }
  ShaderComposer* getShaderComposer() { return ShaderComposer::get(getStateSet()); }
  // The globe is always round.
  bool isGeocentric() const { return true; }
  // The spatial reference of the map's profile.
  const SpatialReference* getMapSRS() const { return map_->getProfile()->getSRS(); }

  // The map node in or above a graph: searched below `graph` (itself
  // included) first, then up its first parents. Null when there is none.
  static MapNode* findMapNode(osg::Node* graph);

 protected:
  ~MapNode() override = default;

 private:
  void init();

  osg::ref_ptr<Map> map_;
  MapNodeOptions options_;
  osg::ref_ptr<Terrain> terrain_;
};

inline MapNode* findMapNode(osg::Node* graph) { return MapNode::findMapNode(graph); }

}  // namespace globe
