#pragma once
// Building terrain tiles, on the main thread (level 0) or in the pager
// thread (everything deeper). Internal to the terrain.
#include <osg/Node>
#include <osg/Texture2D>
#include <osg/observer_ptr>
#include <osg/ref_ptr>

#include <string>
#include <vector>

#include "globe/image_layer.h"
#include "globe/map_node_options.h"
#include "globe/tile_key.h"

namespace osgDB {
class Options;
}

namespace globe {

class Terrain;

// What every tile of one build of the tree is made from; never changed once
// made, so the pager thread reads it without locks.
struct TileBuildContext : osg::Referenced {
  unsigned generation = 0;
  std::vector<osg::ref_ptr<ImageLayer>> layers;
  TerrainOptions options;
  osg::ref_ptr<osgDB::Options> pagerOptions;
};

// Cells along a tile edge: coarse tiles get more, so that at every level a
// cell spans at most 180 / 64 degrees and the tessellated globe keeps a
// round horizon.
int tileCellsForLevel(int level);
// The pager file name of a tile's children and its parts.
std::string childrenFileName(unsigned generation, const TileKey& parent);
bool parseChildrenFileName(const std::string& name, unsigned& generation, TileKey& parent);
// The extension the tile loader answers to.
extern const char* const kTileFileExtension;

// One tile: its surface and, above the deepest level, the paged request for
// its children.
osg::ref_ptr<osg::Node> buildTileNode(const TileBuildContext& context, const TileKey& key);
// The four children of a tile, with the notifier that reports them once
// they are in the scene.
osg::ref_ptr<osg::Group> buildChildTiles(const TileBuildContext& context, const TileKey& parent,
                                         Terrain* terrain);
// Attaches the one-shot update callback that reports these tiles (children
// of `group` with their keys) to the terrain when they first update.
void notifyWhenAdded(osg::Group* group, const std::vector<TileKey>& keys, Terrain* terrain);

// Makes the database registry know the tile loader (once).
void registerTileLoader();
// Pager options that lead the loader back to a terrain.
osg::ref_ptr<osgDB::Options> makePagerOptions(Terrain* terrain);

}  // namespace globe
