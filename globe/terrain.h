#pragma once
// The globe's terrain: a geodetic quadtree of tiles over the WGS84
// ellipsoid, two tiles at level 0. Every tile is a PagedLOD whose finer
// children (the four tiles of the next level) the scene graph's database
// pager loads in its own thread when the eye comes close; loading builds the
// geometry (local origin at the tile's centre, skirts under the edges) and
// reads the layers' pictures. The tiles take one texture unit per image layer
// of the map; the layer uniforms of the terrain program live on the
// terrain's state set and follow the layers every frame.
//
// Once a frame (update traversal, main thread) the terrain compares the map's
// revision with the one its tiles were built for and, when the layer list
// changed, replaces the whole tile tree; requests of the old tree that are
// still in the pager are answered with nothing.
#include <osg/Group>
#include <osg/Texture2D>
#include <osg/observer_ptr>
#include <osg/ref_ptr>

#include <mutex>
#include <vector>

#include "globe/map.h"
#include "globe/map_node_options.h"
#include "globe/shader_composer.h"
#include "globe/tile_key.h"

namespace osgDB {
class Options;
}

namespace globe {

class TerrainCallback : public osg::Referenced {
 public:
  // A tile (of any level) has joined the scene. Runs on the main thread,
  // in the update traversal after the pager merged the tile.
  virtual void onTileAdded(const TileKey& key, osg::Node* tile) = 0;

 protected:
  ~TerrainCallback() override = default;
};

struct TileBuildContext;

class Terrain : public osg::Group {
 public:
  Terrain();
  Terrain(const Terrain& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
  META_Node(globe, Terrain)
  // A terrain over a map; without a map it stays empty.
  Terrain(Map* map, const TerrainOptions& options);

  void addTerrainCallback(TerrainCallback* callback);
  void removeTerrainCallback(TerrainCallback* callback);

  const TerrainOptions& getTerrainOptions() const { return options_; }
  Map* getMap() const { return map_.get(); }
  // The map revision the current tiles were built for.
  unsigned getBuiltRevision() const { return builtRevision_; }
  // Brings tiles and layer uniforms up to date with the map. The update
  // traversal calls it every frame.
  void sync();

  // The composer of the terrain program, told how many layers the tiles carry.
  void setShaderComposer(ShaderComposer* composer);

  // For the tile loader (any thread): the current build context.
  osg::ref_ptr<const TileBuildContext> currentContext() const;
  // For the tile notifier (main thread).
  void fireTileAdded(const TileKey& key, osg::Node* tile);

 protected:
  ~Terrain() override;

 private:
  void setUp();
  void rebuild();
  void updateLayerUniforms();

  osg::ref_ptr<Map> map_;
  TerrainOptions options_;
  unsigned builtRevision_ = 0;
  unsigned generation_ = 0;
  bool built_ = false;
  osg::ref_ptr<osg::Texture2D> transparent_;
  osg::ref_ptr<osgDB::Options> pagerOptions_;
  std::vector<osg::ref_ptr<TerrainCallback>> callbacks_;
  osg::observer_ptr<ShaderComposer> composer_;
  mutable std::mutex contextMutex_;
  osg::ref_ptr<const TileBuildContext> context_;
};

}  // namespace globe
