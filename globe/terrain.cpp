/*
 * Keeps a scene graph of tiles in step with a map. The update callback runs sync(), which rebuilds
 * the two root tiles when the map's revision has changed and then rewrites the layer uniforms.
 * Each rebuild publishes a new TileBuildContext under a mutex, so a reader gets either the old
 * context or the new one. setUp() has to run before the first sync(), because it creates the
 * uniforms and pager options used there.
 */
#include "globe/terrain.h"

#include <osg/Image>
#include <osg/Uniform>
#include <osgDB/Options>

#include <algorithm>

#include "globe/terrain_tiles.h"

namespace globe {

static_assert(kMaxImageLayers == kMaxBlendedLayers, "every layer of a map needs a unit in the terrain program");

namespace {

class TerrainUpdate : public osg::NodeCallback {
 public:
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override {
    // The cast is unchecked, so this callback may only be set on a Terrain. Syncing before the
    // traversal means the children visited are the current ones.
    static_cast<Terrain*>(node)->sync();
    traverse(node, nv);
  }
};

// One pixel with all four channels zero. The nearest filters keep the texture from needing
// mipmaps, which the default minifying filter uses.
osg::ref_ptr<osg::Texture2D> makeTransparentTexture() {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  std::fill(image->data(), image->data() + 4, 0);
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  return texture;
}

// Indexed by texture unit. The names must match those ShaderComposer::mainSource() writes, which
// appends the unit number.
const char* const kLayerSamplers[kMaxImageLayers] = {
    "globe_layerTexture0", "globe_layerTexture1", "globe_layerTexture2",
    "globe_layerTexture3", "globe_layerTexture4", "globe_layerTexture5",
};

}  // namespace

// Without a map setUp() is not run, and sync() returns at once.
Terrain::Terrain() = default;

// A copy is a terrain of its own over the same map: tiles and the state
// they carry are never shared between terrains.
Terrain::Terrain(const Terrain& other, const osg::CopyOp&)
    : osg::Group(), map_(other.map_), options_(other.options_) {
  if (map_) setUp();
}

Terrain::Terrain(Map* map, const TerrainOptions& options) : map_(map), options_(options) {
  if (map_) setUp();
}

void Terrain::setUp() {
  registerTileLoader();
  setName("globe terrain");
  transparent_ = makeTransparentTexture();
  pagerOptions_ = makePagerOptions(this);
  osg::StateSet* state = getOrCreateStateSet();
  // The globe is closed: its inner faces never show (the skirts draw both sides).
  state->setMode(GL_CULL_FACE, osg::StateAttribute::ON);
  // Units without a picture in a tile keep this transparent texture.
  for (int unit = 0; unit < kMaxImageLayers; ++unit) {
    state->setTextureAttribute(unit, transparent_.get());
    state->addUniform(new osg::Uniform(kLayerSamplers[unit], unit));
  }
  state->addUniform(new osg::Uniform(osg::Uniform::FLOAT, "globe_layerOpacity", kMaxImageLayers));
  state->addUniform(new osg::Uniform(osg::Uniform::INT, "globe_layerFilterCount", kMaxImageLayers));
  // One flat array for all layers: filter j of layer i sits at i * kMaxColorFilters + j.
  state->addUniform(
      new osg::Uniform(osg::Uniform::FLOAT_VEC3, "globe_layerFilterOffset", kMaxImageLayers * kMaxColorFilters));
  state->addUniform(new osg::Uniform("globe_premultipliedAlpha", options_.premultipliedAlpha));
  setUpdateCallback(new TerrainUpdate);
  sync();
}

Terrain::~Terrain() = default;

// Null and repeated callbacks are ignored, so a callback is told once of each tile however often
// it was added.
void Terrain::addTerrainCallback(TerrainCallback* callback) {
  if (callback && std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end())
    callbacks_.emplace_back(callback);
}

void Terrain::removeTerrainCallback(TerrainCallback* callback) {
  callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

void Terrain::setShaderComposer(ShaderComposer* composer) {
  composer_ = composer;
  // The terrain may already be built, in which case the composer needs the layer count now. Before
  // the first build the context is null and rebuild() passes the count on.
  osg::ref_ptr<const TileBuildContext> context = currentContext();
  if (composer && context) composer->setImageLayerCount(int(context->layers.size()));
}

// Returns a counted reference taken under the lock, so the context stays alive for the caller even
// if a rebuild replaces it meanwhile.
osg::ref_ptr<const TileBuildContext> Terrain::currentContext() const {
  std::lock_guard<std::mutex> lock(contextMutex_);
  return context_;
}

void Terrain::fireTileAdded(const TileKey& key, osg::Node* tile) {
  const auto callbacks = callbacks_;  // a callback may add or remove callbacks
  for (const auto& callback : callbacks) callback->onTileAdded(key, tile);
}

void Terrain::sync() {
  if (!map_) return;
  // The built_ flag forces the first build whatever the map's revision is.
  if (!built_ || map_->getRevision() != builtRevision_) rebuild();
  updateLayerUniforms();
}

void Terrain::rebuild() {
  osg::ref_ptr<TileBuildContext> context = new TileBuildContext;
  context->generation = ++generation_;
  context->layers = map_->getImageLayers();
  context->options = options_;
  context->pagerOptions = pagerOptions_;
  {
    // The lock covers only the pointer swap; the tiles are built after it is released.
    std::lock_guard<std::mutex> lock(contextMutex_);
    context_ = context;
  }
  removeChildren(0, getNumChildren());
  osg::ref_ptr<osg::Group> roots = new osg::Group;
  // The two tiles of level 0, side by side, matching the 2 x 1 layout of the profile.
  const std::vector<TileKey> keys = {TileKey{0, 0, 0}, TileKey{0, 1, 0}};
  for (const TileKey& key : keys) roots->addChild(buildTileNode(*context, key).get());
  notifyWhenAdded(roots.get(), keys, this);
  addChild(roots.get());
  osg::ref_ptr<ShaderComposer> composer;
  if (composer_.lock(composer)) composer->setImageLayerCount(int(context->layers.size()));
  builtRevision_ = map_->getRevision();
  built_ = true;
}

void Terrain::updateLayerUniforms() {
  osg::ref_ptr<const TileBuildContext> context = currentContext();
  osg::StateSet* state = getStateSet();
  osg::Uniform* opacity = state->getUniform("globe_layerOpacity");
  osg::Uniform* filterCount = state->getUniform("globe_layerFilterCount");
  osg::Uniform* filterOffset = state->getUniform("globe_layerFilterOffset");
  // Writes all the slots, not just those in use. With two layers, slots 2 to 5 get opacity 0 and
  // no filters, which clears what a removed layer left behind.
  for (unsigned i = 0; i < unsigned(kMaxImageLayers); ++i) {
    const ImageLayer* layer = i < context->layers.size() ? context->layers[i].get() : nullptr;
    // A hidden or shared layer keeps its slot and gets opacity 0, so the units of the other layers
    // do not shift.
    const bool blended = layer && layer->getVisible() && !layer->isShared();
    opacity->setElement(i, blended ? layer->getOpacity() : 0.0f);
    // With no layer this binds to an empty temporary, which the reference keeps alive to the end
    // of the loop body.
    const auto& filters = layer ? layer->getColorFilters() : std::vector<osg::ref_ptr<RGBColorFilter>>();
    // Filters past kMaxColorFilters are not passed on; offsets from count upwards are set to zero.
    const unsigned count = unsigned(std::min<std::size_t>(filters.size(), kMaxColorFilters));
    filterCount->setElement(i, int(count));
    for (unsigned j = 0; j < unsigned(kMaxColorFilters); ++j)
      filterOffset->setElement(i * kMaxColorFilters + j, j < count ? filters[j]->getRGBOffset() : osg::Vec3f());
  }
}

}  // namespace globe
