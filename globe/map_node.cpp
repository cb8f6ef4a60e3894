/*
 * Builds the globe's scene node and finds it again from other nodes. Each constructor settles the
 * map and options first, then init() sets up the state set, the shader composer and a terrain of
 * the node's own.
 */
#include "globe/map_node.h"

#include <osg/NodeVisitor>

#include "globe/wgs84.h"

namespace globe {

namespace {
// Keeps the first map node met, depth first; nodes visited after that return at once.
class FindMapNode : public osg::NodeVisitor {
 public:
  // The override lets the search enter nodes whose own mask is 0.
  FindMapNode() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) { setTraversalMask(~0u); setNodeMaskOverride(~0u); }
  void apply(osg::Node& node) override {
    if (found) return;
    if (auto* map = dynamic_cast<MapNode*>(&node)) {
      found = map;
      return;
    }
    traverse(node);
  }
  MapNode* found = nullptr;
};
}  // namespace

MapNode::MapNode() : map_(new Map) { init(); }

// A copy shows the same map through a terrain of its own.
MapNode::MapNode(const MapNode& other, const osg::CopyOp&)
    : osg::CoordinateSystemNode(), map_(other.map_), options_(other.options_) {
  init();
}

MapNode::MapNode(Map* map, const MapNodeOptions& options) : map_(map ? map : new Map), options_(options) { init(); }

void MapNode::init() {
  setName("globe map node");
  setFormat("WKT");
  setCoordinateSystem("EPSG:4326");
  setEllipsoidModel(new osg::EllipsoidModel(kWgs84EquatorialRadius, kWgs84PolarRadius));
  osg::StateSet* state = getOrCreateStateSet();
  ShaderComposer* composer = ShaderComposer::getOrCreate(state);
  terrain_ = new Terrain(map_.get(), options_.terrain);
  terrain_->setShaderComposer(composer);
  addChild(terrain_.get());
  setLightingMode(state, options_.enableLighting);
}

MapNode* MapNode::findMapNode(osg::Node* graph) {
  if (!graph) return nullptr;
  FindMapNode finder;
  graph->accept(finder);
  if (finder.found) return finder.found;
  // Siblings on the way up are not searched: a map node in a neighbouring branch gives null.
  for (osg::Node* node = graph; node && node->getNumParents() > 0;) {
    node = node->getParent(0);
    if (auto* map = dynamic_cast<MapNode*>(node)) return map;
  }
  return nullptr;
}

}  // namespace globe
