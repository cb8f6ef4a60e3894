/*
 * Builds the terrain's tile nodes and supplies the reader that produces finer ones on demand. A
 * tile above the deepest level is a paged node that holds its own surface and a made-up file name
 * standing for its four children. When the pager asks for that name, the reader decodes generation
 * and parent key from it, finds the terrain through the request's options and builds the children
 * from the current build context. The new group then reports its tiles to the terrain from the
 * update traversal. The reader has to be registered before the first request, and textures shared
 * between tiles are attached and detached under one lock.
 */
#include "globe/terrain_tiles.h"

#include <osg/ClusterCullingCallback>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PagedLOD>
#include <osgDB/FileNameUtils>
#include <osgDB/Options>
#include <osgDB/ReaderWriter>
#include <osgDB/Registry>

#include <cfloat>
#include <cstdio>
#include <mutex>

#include "globe/terrain.h"
#include "globe/wgs84.h"

namespace globe {

const char* const kTileFileExtension = "globe_tile";

namespace {

// Leads the loader from the pager's options back to its terrain without
// keeping the terrain alive.
struct TerrainLink : osg::Referenced {
  osg::observer_ptr<Terrain> terrain;
};

// Reports tiles to the terrain on their first update traversal, then goes.
class TileAddedNotifier : public osg::NodeCallback {
 public:
  TileAddedNotifier(const std::vector<TileKey>& keys, Terrain* terrain) : keys_(keys), terrain_(terrain) {}
  // The terrain may be gone by the time the group is merged, so it is locked for the duration of
  // the calls. Keys and children are matched by index, which relies on buildChildTiles adding both
  // in the same order.
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override {
    // Removing the callback drops the node's reference to it, which may be the last one; this
    // reference keeps the members valid until the function returns.
    osg::ref_ptr<osg::Callback> keep(this);
    node->removeUpdateCallback(this);
    osg::ref_ptr<Terrain> terrain;
    osg::Group* group = node->asGroup();
    if (terrain_.lock(terrain) && group)
      for (unsigned i = 0; i < keys_.size() && i < group->getNumChildren(); ++i)
        terrain->fireTileAdded(keys_[i], group->getChild(i));
    // An update callback replaces the node's default traversal, so the children must be visited
    // from here or their own callbacks would miss this frame.
    nv->traverse(*node);
  }

 private:
  std::vector<TileKey> keys_;
  osg::observer_ptr<Terrain> terrain_;
};

class TileLoader : public osgDB::ReaderWriter {
 public:
  TileLoader() { supportsExtension(kTileFileExtension, "globe terrain tiles"); }
  const char* className() const override { return "globe terrain tile loader"; }

  // Names that are not well-formed tile names, and requests without a living terrain behind them,
  // are declined as not handled. The work runs in the calling thread, usually the pager's.
  ReadResult readNode(const std::string& fileName, const osgDB::Options* options) const override {
    if (!acceptsExtension(osgDB::getLowerCaseFileExtension(fileName))) return ReadResult::FILE_NOT_HANDLED;
    unsigned generation = 0;
    TileKey parent;
    if (!parseChildrenFileName(osgDB::getSimpleFileName(fileName), generation, parent))
      return ReadResult::FILE_NOT_HANDLED;
    const auto* link = options ? dynamic_cast<const TerrainLink*>(options->getUserData()) : nullptr;
    osg::ref_ptr<Terrain> terrain;
    if (!link || !link->terrain.lock(terrain)) return ReadResult::FILE_NOT_HANDLED;
    // Holding the reference keeps this context intact for the whole build, even if the main thread
    // installs a new one meanwhile.
    osg::ref_ptr<const TileBuildContext> context = terrain->currentContext();
    // A request of a tree that has been replaced since: nothing to build.
    if (!context || context->generation != generation) return ReadResult(new osg::Group);
    return ReadResult(buildChildTiles(*context, parent, terrain.get()).get());
  }
};

// Tiles built in the pager's threads share the layers' textures, and tiles
// are deleted in whichever thread lets go of them last; a texture's list of
// state sets is only ever changed under this lock.
std::mutex& sharedTextureMutex() {
  static std::mutex mutex;
  return mutex;
}

// Detaches its textures under the shared lock. This destructor runs before the base class's, which
// would otherwise do the same detaching unlocked. The mutex is not recursive, so the last
// reference to such a state set must not be dropped while the lock is held.
class TileStateSet : public osg::StateSet {
 protected:
  ~TileStateSet() override {
    std::lock_guard<std::mutex> lock(sharedTextureMutex());
    clear();
  }
};

struct Vertex {
  osg::Vec3d world;
  osg::Vec3f normal;
  float u, v;  // position in the tile, u eastwards, v southwards, 0..1
};

// Maps positions in the tile to the part of the picture given by r. With u0..u1 = 0.25..0.5 and
// v0..v1 = 0.5..0.75, the tile's middle (0.5, 0.5) gives s = 0.375 and v = 0.625. A picture stored
// bottom row first needs v flipped, here to 0.375, because v counts southwards.
osg::ref_ptr<osg::Vec2Array> texCoordsFor(const std::vector<Vertex>& verts, const TileRect& r, bool bottomUp) {
  osg::ref_ptr<osg::Vec2Array> coords = new osg::Vec2Array;
  coords->reserve(verts.size());
  for (const Vertex& p : verts) {
    const double s = r.u0 + (r.u1 - r.u0) * p.u;
    const double v = r.v0 + (r.v1 - r.v0) * p.v;
    coords->push_back(osg::Vec2f(float(s), float(bottomUp ? 1.0 - v : v)));
  }
  return coords;
}

struct Surface {
  osg::ref_ptr<osg::Node> node;
  osg::Vec3d center;
  double radius = 0.0;
};

// Makes the grid, skirts and textures of one tile under a transform to its centre. The returned
// centre is in world coordinates, and the radius covers the grid vertices but not the skirts.
Surface buildSurface(const TileBuildContext& context, const TileKey& key) {
  const GeoExtent extent = tileExtent(key);
  const int n = tileCellsForLevel(key.level);
  const double span = tileSpanDegrees(key.level);
  const osg::Vec3d origin =
      geodeticToGeocentric(0.5 * (extent.west + extent.east), 0.5 * (extent.north + extent.south), 0.0);

  std::vector<Vertex> verts;
  // Room for the grid plus one lowered copy of each of the four edges. At level 0 that is 65 * 65
  // + 4 * 65 = 4485 vertices, well within the 16-bit indices used below.
  verts.reserve(std::size_t(n + 1) * (n + 1) + 4 * std::size_t(n + 1));
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const double lon = extent.west + span * i / n, lat = extent.north - span * j / n;
      verts.push_back({geodeticToGeocentric(lon, lat, 0.0), osg::Vec3f(ellipsoidUp(lon, lat)), float(i) / n,
                       float(j) / n});
    }
  }
  double radius = 0.0;
  for (const Vertex& p : verts) radius = std::max(radius, (p.world - origin).length());

  osg::ref_ptr<osg::DrawElementsUShort> triangles = new osg::DrawElementsUShort(GL_TRIANGLES);
  auto at = [n](int i, int j) { return unsigned(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Counter-clockwise seen from outside: west-north, west-south, east-north, ...
      triangles->push_back(at(i, j));
      triangles->push_back(at(i, j + 1));
      triangles->push_back(at(i + 1, j));
      triangles->push_back(at(i + 1, j));
      triangles->push_back(at(i, j + 1));
      triangles->push_back(at(i + 1, j + 1));
    }
  }

  // Skirts: each edge again, lowered, joined to the edge by a wall that is
  // drawn from both sides.
  const double skirt = context.options.skirtRatio * osg::DegreesToRadians(span) * kWgs84EquatorialRadius;
  auto addSkirt = [&](auto edgeIndex) {
    const unsigned first = unsigned(verts.size());
    for (int k = 0; k <= n; ++k) {
      Vertex low = verts[edgeIndex(k)];
      // The depth is skirtRatio times the tile's span measured along the equator, so it halves
      // with each level. Normal and u, v stay those of the edge vertex, so the wall continues the
      // edge's shading and picture.
      low.world -= osg::Vec3d(low.normal) * skirt;
      verts.push_back(low);
    }
    for (int k = 0; k < n; ++k) {
      const unsigned e0 = edgeIndex(k), e1 = edgeIndex(k + 1), s0 = first + k, s1 = first + k + 1;
      // Two triangles per wall piece, then the same two with reversed winding, so back-face
      // culling leaves one side visible from either direction.
      for (unsigned idx : {e0, s0, e1, e1, s0, s1, e0, e1, s0, e1, s1, s0}) triangles->push_back(idx);
    }
  };
  addSkirt([&](int k) { return at(k, 0); });
  addSkirt([&](int k) { return at(k, n); });
  addSkirt([&](int k) { return at(0, k); });
  addSkirt([&](int k) { return at(n, k); });

  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setUseDisplayList(false);
  geometry->setUseVertexBufferObjects(true);
  osg::ref_ptr<osg::Vec3Array> positions = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  positions->reserve(verts.size());
  normals->reserve(verts.size());
  for (const Vertex& p : verts) {
    // Subtract in double before narrowing: at the earth's radius a float resolves only about half
    // a metre. Normals need no change because the transform is a pure translation.
    positions->push_back(osg::Vec3f(p.world - origin));
    normals->push_back(p.normal);
  }
  geometry->setVertexArray(positions.get());
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  osg::ref_ptr<osg::Vec4Array> colors = new osg::Vec4Array;
  colors->push_back(osg::Vec4(1, 1, 1, 1));
  geometry->setColorArray(colors.get(), osg::Array::BIND_OVERALL);
  geometry->addPrimitiveSet(triangles.get());
  // Tiles on the far side of the globe are skipped before drawing.
  geometry->setCullCallback(new osg::ClusterCullingCallback(geometry.get()));

  osg::ref_ptr<TileStateSet> state = new TileStateSet;
  geometry->setStateSet(state.get());
  osg::ref_ptr<osg::Vec2Array> plain;
  // The unit number is the layer's index in the context, and each unit gets texture coordinates
  // whether or not the layer has a picture for this tile.
  for (unsigned unit = 0; unit < context.layers.size(); ++unit) {
    TileImage image = context.layers[unit]->getTileSource()->createImage(key);
    if (image.texture) {
      const osg::Image* picture = image.texture->getImage();
      const bool bottomUp = !picture || picture->getOrigin() == osg::Image::BOTTOM_LEFT;
      geometry->setTexCoordArray(unit, texCoordsFor(verts, textureRect(image), bottomUp).get(),
                                 osg::Array::BIND_PER_VERTEX);
      // Attaching adds this state set to the texture's parent list, which other threads may be
      // changing. The picture was fetched before taking the lock, so slow reads do not hold up
      // other threads.
      std::lock_guard<std::mutex> lock(sharedTextureMutex());
      state->setTextureAttribute(unit, image.texture.get());
    } else {
      // The terrain's transparent texture on this unit shows through.
      if (!plain) plain = texCoordsFor(verts, TileRect{}, true);
      geometry->setTexCoordArray(unit, plain.get(), osg::Array::BIND_PER_VERTEX);
    }
  }

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  geode->setNodeMask(context.options.primaryTraversalMask);
  osg::ref_ptr<osg::MatrixTransform> local = new osg::MatrixTransform(osg::Matrixd::translate(origin));
  local->addChild(geode.get());
  return Surface{local, origin, radius};
}

}  // namespace

// Gives 64, 32 and 16 cells for levels 0, 1 and 2, which is 2.8125 degrees a cell at each of them
// (180 / 64 = 90 / 32 = 45 / 16). From level 2 on the count stays at 16 and the cells shrink with
// the tile.
int tileCellsForLevel(int level) { return level >= 2 ? 16 : 64 >> level; }

std::string childrenFileName(unsigned generation, const TileKey& parent) {
  return std::to_string(generation) + "_" + std::to_string(parent.level) + "_" + std::to_string(parent.x) + "_" +
         std::to_string(parent.y) + "." + kTileFileExtension;
}

// For "7_2_5_1.globe_tile" the scan yields generation 7 and key 2, 5, 1, with consumed = 8
// pointing at the extension. %n is not counted in sscanf's result and stays 0 if the dot is
// missing, hence the separate test. Parents at the deepest level are refused since they can have
// no children, and the outputs are written only on success.
bool parseChildrenFileName(const std::string& name, unsigned& generation, TileKey& parent) {
  unsigned g = 0;
  int level = -1, x = -1, y = -1, consumed = 0;
  if (std::sscanf(name.c_str(), "%u_%d_%d_%d.%n", &g, &level, &x, &y, &consumed) != 4 || consumed <= 0) return false;
  if (name.compare(std::size_t(consumed), std::string::npos, kTileFileExtension) != 0) return false;
  const TileKey key{level, x, y};
  if (!isValidKey(key) || key.level >= kMaxTileLevel) return false;
  generation = g;
  parent = key;
  return true;
}

osg::ref_ptr<osg::Node> buildTileNode(const TileBuildContext& context, const TileKey& key) {
  Surface surface = buildSurface(context, key);
  // The deepest tiles need no paging, so the surface itself is the tile and takes the mask the
  // paged node would carry.
  if (key.level >= std::min(context.options.maxLevel, kMaxTileLevel)) {
    surface.node->setNodeMask(context.options.secondaryTraversalMask);
    return surface.node;
  }
  // Distance from the tile's centre at which the children take over: a radius of 9,000 km with a
  // factor of 6 gives 54,000 km.
  const float split = float(surface.radius * context.options.minTileRangeFactor);
  osg::ref_ptr<osg::PagedLOD> tile = new osg::PagedLOD;
  tile->setCenterMode(osg::LOD::USER_DEFINED_CENTER);
  tile->setCenter(surface.center);
  tile->setRadius(float(surface.radius));
  tile->setRangeMode(osg::LOD::DISTANCE_FROM_EYE_POINT);
  // The surface must be child 0 and the file child 1: the paged node goes on drawing the last
  // child it has until the next one arrives, so no hole opens while the children load.
  tile->addChild(surface.node.get(), split, FLT_MAX);
  tile->setFileName(1, childrenFileName(context.generation, key));
  tile->setRange(1, 0.0f, split);
  tile->setDatabaseOptions(context.pagerOptions.get());
  tile->setNodeMask(context.options.secondaryTraversalMask);
  return tile;
}

osg::ref_ptr<osg::Group> buildChildTiles(const TileBuildContext& context, const TileKey& parent,
                                         Terrain* terrain) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  std::vector<TileKey> keys;
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      // Parent 2, 3, 1 has the children at level 3 with x 6 and 7 and y 2 and 3.
      const TileKey child{parent.level + 1, parent.x * 2 + dx, parent.y * 2 + dy};
      group->addChild(buildTileNode(context, child).get());
      keys.push_back(child);
    }
  }
  notifyWhenAdded(group.get(), keys, terrain);
  return group;
}

void notifyWhenAdded(osg::Group* group, const std::vector<TileKey>& keys, Terrain* terrain) {
  group->addUpdateCallback(new TileAddedNotifier(keys, terrain));
}

// Can be called repeatedly and from several threads; the registry receives one loader and keeps it
// alive.
void registerTileLoader() {
  static std::once_flag once;
  std::call_once(once, [] { osgDB::Registry::instance()->addReaderWriter(new TileLoader); });
}

osg::ref_ptr<osgDB::Options> makePagerOptions(Terrain* terrain) {
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  // File names carry generation and key but nothing that tells terrains apart, so a cached node
  // could be handed to the wrong one.
  options->setObjectCacheHint(osgDB::Options::CACHE_NONE);
  osg::ref_ptr<TerrainLink> link = new TerrainLink;
  // A counted reference here would form a cycle, as the terrain holds its pager options.
  link->terrain = terrain;
  options->setUserData(link.get());
  return options;
}

}  // namespace globe
