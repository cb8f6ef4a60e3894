/*
 * Turns the description of a route style into a geode ready to draw, with its geometry, shader
 * program, textures and uniforms. getStyleImplementation looks the description up in a cache and,
 * on a miss, assembles it from three further caches, so styles with the same shape, program or
 * texture share one object. Those caches count their uses by hand, and releaseStyleImplementation
 * computes the same keys again to give them back, so a key must come out the same at both times. A
 * released implementation lives on while something else refers to it. A separate table of live
 * implementations, by id, lets a closing graphics context clear what each of them holds there.
 */
#include "scene/route_style.h"

#include "platform/paths.h"
#include "platform/utf16.h"
#include "scene/clw_builder.h"
#include "scene/clw_model.h"
#include "scene/clw_model_loader.h"
#include "scene/itinerary.h"
#include "scene/object_shading.h"
#include "scene/route_geometry.h"

#include <osg/ContextData>
#include <osg/GLObjects>
#include <osg/Matrixf>
#include <osg/NodeVisitor>
#include <osg/Program>
#include <osg/State>
#include <osg/Texture2D>
#include <osgDB/FileUtils>
#include <osgDB/ReadFile>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

namespace MRV {

namespace {

using ShaderList = std::map<GLenum, std::vector<std::string>>;

// The count is the number of uses by cached implementations, not the object's own reference count.
// Dropping an entry gives up the cache's reference only; state sets that still hold the object
// keep it.
template <typename T>
struct Counted {
  osg::ref_ptr<T> object;
  int uses = 0;
};

// Keyed by the whole description, and owner of one reference to each implementation until it is
// released.
std::map<RouteStyle, osg::ref_ptr<RouteStyleImplementation>> styleImplementationCache;
std::map<std::string, Counted<osg::Geode>> styleShapeCache;
// The key holds file names only, not whether the source was rewritten for drawing without
// instancing, so drawInstancedSupported has to be settled before a program is first asked for.
std::map<ShaderList, Counted<osg::Program>> styleProgramCache;
std::map<std::string, Counted<osg::Texture2D>> styleTextureCache;
// Counts up and takes no id back, so an id kept after its style died finds nothing instead of a
// newer style.
std::int32_t nextImplementationId = 1;
// Plain pointers that keep nothing alive: the constructor enters an implementation and the
// destructor removes it, so an entry is valid for as long as it is here.
std::unordered_map<std::int32_t, RouteStyleImplementation*> liveImplementations;

std::string explicitDataFolder;
// Kept apart from the folder itself, so an empty folder can be set on purpose and still count as
// set.
bool dataFolderSet = false;
osg::ref_ptr<osgDB::Options> styleLoadOptions;
std::string styleLoadFolder;

const char* const DEFAULT_COLOR_IMAGE_NAME = "ITINERARY_DEFAULT_COLOR_IMAGE_FILE.png";
const char* const DEFAULT_NORMAL_IMAGE_NAME = "ITINERARY_DEFAULT_NORMAL_IMAGE_FILE.png";
// Must match the unit given to the u_normTexture sampler in getStyleImplementation.
const int NORMAL_MAP_UNIT = 2;
// Degrees to radians as the style rotations were always converted.
const float STYLE_PI = 3.1415927f;

// Every live implementation lets go of what it holds in one context: its
// program, shaders, textures and vertex buffers there. Implementations that
// were released from the cache but are still drawn count too.
void releaseStyleGLObjects(unsigned int contextID) {
  // A bare state that carries nothing but the context id. Passing a null state instead would
  // release the objects of all contexts, including windows that are still drawing.
  osg::ref_ptr<osg::State> state = new osg::State;
  state->setContextID(contextID);
  for (const auto& entry : liveImplementations) entry.second->releaseGLObjects(state.get());
}

// Lives in the data of each context that drew a style. A closing context
// deletes (or, when it cannot be made current, discards) the objects of
// every manager in its data; a context opened later may be given the same
// id and must find nothing of the closed one in the styles.
class StyleContextWatch : public osg::GraphicsObjectManager {
 public:
  explicit StyleContextWatch(unsigned int contextID) : osg::GraphicsObjectManager("StyleContextWatch", contextID) {}
  // Flushing concerns objects queued for deletion, and the watch queues none; it reacts only when
  // the context as a whole goes.
  void flushDeletedGLObjects(double, double&) override {}
  void flushAllDeletedGLObjects() override {}
  void deleteAllGLObjects() override { releaseStyleGLObjects(getContextID()); }
  void discardAllGLObjects() override { releaseStyleGLObjects(getContextID()); }
};

// The styles' program: each context that compiles or applies it gets the
// watch above.
class StyleProgram : public osg::Program {
 public:
  StyleProgram() = default;
  StyleProgram(const StyleProgram& other, const osg::CopyOp& op = osg::CopyOp::SHALLOW_COPY)
      : osg::Program(other, op) {}
  META_StateAttribute(MRV, StyleProgram, PROGRAM)

  void apply(osg::State& state) const override {
    // Done before the base class makes anything, so no context gets a program object without also
    // having its watch.
    watchContext(state);
    osg::Program::apply(state);
  }
  void compileGLObjects(osg::State& state) const override {
    watchContext(state);
    osg::Program::compileGLObjects(state);
  }

 private:
  // The first call for a context creates the watch in its data; later calls find the same one, so
  // calling this on each apply adds nothing.
  static void watchContext(osg::State& state) { osg::get<StyleContextWatch>(state.getContextID()); }
};

// The options are made anew when the data folder has changed since the last call. The result
// belongs to styleLoadOptions, so callers use it at once and do not keep the pointer.
osgDB::Options* loadOptions() {
  const std::string folder = styleDataFolder() + "/itinerary/";
  if (!styleLoadOptions || folder != styleLoadFolder) {
    styleLoadOptions = new osgDB::Options;
    styleLoadOptions->getDatabasePathList().push_back(folder);
    styleLoadFolder = folder;
  }
  return styleLoadOptions.get();
}

// Comes back without a reference; the caller must put it in a ref_ptr, as both callers below do.
osg::Image* solidImage(unsigned char r, unsigned char g, unsigned char b) {
  osg::Image* image = new osg::Image;
  image->allocateImage(1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  unsigned char* p = image->data();
  p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  return image;
}
osg::Image* defaultColorImage() {
  static osg::ref_ptr<osg::Image> image = solidImage(255, 255, 255);
  return image.get();
}
osg::Image* defaultNormalImage() {
  // In the usual encoding of normal maps, 2c - 1, this colour is the vector (0, 0, 1): a surface
  // without relief.
  static osg::ref_ptr<osg::Image> image = solidImage(128, 128, 255);
  return image.get();
}

// Both the cache key and the builder go through this limit, so styles asking for more segments
// than allowed share one shape.
std::uint32_t shapeSegments(const RouteStyle& style) { return std::min(style.segments, ROUTE_STYLE_MAX_SEGMENTS); }

// The defaults are filled in before the list serves as cache key, so a style naming the default
// shader outright shares the program of one that names none. A tube and a model differ in their
// default vertex shader. The geometry entry may stay empty and then adds no shader.
ShaderList shaderList(const RouteStyle& style) {
  ShaderList list;
  list[GL_VERTEX_SHADER] = style.vertexShaders;
  if (list[GL_VERTEX_SHADER].empty())
    list[GL_VERTEX_SHADER].push_back(style.segments == 0 ? "shape_vert.glsl" : "curve_vert.glsl");
  list[GL_GEOMETRY_SHADER] = style.geometryShaders;
  list[GL_FRAGMENT_SHADER] = style.fragmentShaders;
  if (list[GL_FRAGMENT_SHADER].empty()) list[GL_FRAGMENT_SHADER].push_back("default_frag.glsl");
  return list;
}

// Gives a name in any case, also for a unit beyond the list. The placeholder names double as cache
// keys, so all styles without a colour texture share one entry.
std::string textureName(const RouteStyle& style, std::size_t unit) {
  const std::string& name = unit < style.textures.size() ? style.textures[unit] : std::string();
  if (!name.empty()) return name;
  return unit == NORMAL_MAP_UNIT ? DEFAULT_NORMAL_IMAGE_NAME : DEFAULT_COLOR_IMAGE_NAME;
}

template <typename Key, typename T>
void dropUse(std::map<Key, Counted<T>>& cache, const Key& key) {
  auto it = cache.find(key);
  // An unknown key is ignored, and an entry goes with its last use: two uses become one and it
  // stays, one becomes zero and it is erased.
  if (it == cache.end()) return;
  if (--it->second.uses < 1) cache.erase(it);
}

osg::ref_ptr<osg::Node> readClwShape(const std::string& modelFile) {
  // A model that is not in the data folder is tried under the name as given, which lets a full
  // path through.
  std::string path = osgDB::findDataFile(modelFile, loadOptions());
  if (path.empty()) path = modelFile;
  std::unique_ptr<ClwModel> model(new ClwModel{});
  // Only 1 counts as success. releaseClwModel runs on both ways out, before the unique_ptr deletes
  // the struct.
  if (readClwObject(stringToWide(path).c_str(), model.get()) != 1) {
    releaseClwModel(model.get());
    return nullptr;
  }
  // The model's textures lie in the folder of its first style.
  const std::string folder = folderOf(path);
  // The last character of the folder is cut off before the subfolder is added: "a/b/" becomes
  // "a/b/style1", and an empty folder becomes "./style1".
  const std::string textureFolder = (folder.empty() ? std::string(".") : folder.substr(0, folder.size() - 1)) + "/style1";
  osg::ref_ptr<osg::Node> node = buildClwNode(path, textureFolder, model.get(), nullptr);
  releaseClwModel(model.get());
  return node;
}

osg::ref_ptr<osg::Geode> buildShape(const RouteStyle& style) {
  if (style.segments > 0) return buildCylinderGeode(shapeSegments(style), 1.0f, 2.0f, true, style.flat);
  // The scene graph's readers know no .clw files: those go to our reader.
  osg::ref_ptr<osg::Node> node =
      isClwFile(style.modelFile) ? readClwShape(style.modelFile) : osgDB::readRefNodeFile(style.modelFile, loadOptions());
  osg::ref_ptr<osg::Geode> shape = collectGeometries(node.get());
  // An empty geode stands for a shape that could not be read. The result is thus not null, so the
  // cache keeps it and later styles with the same file do not read it again.
  return shape ? shape : osg::ref_ptr<osg::Geode>(new osg::Geode);
}

osg::ref_ptr<osg::Program> buildProgram(const ShaderList& list) {
  osg::ref_ptr<osg::Program> program = new StyleProgram;
  for (const auto& entry : list) {
    for (const std::string& file : entry.second) {
      const std::string path = osgDB::findDataFile(file, loadOptions());
      // A shader file that is not found or cannot be read is left out and the rest of the program
      // is still built.
      if (path.empty()) continue;
      osg::ref_ptr<osg::Shader> shader = osg::Shader::readShaderFile(osg::Shader::Type(entry.first), path);
      if (!shader) continue;
      // Without instancing, each repetition of the primitive set carries its instance number as
      // fog coordinate, so the shader has to read it there.
      if (!drawInstancedSupported) {
        std::string source = shader->getShaderSource();
        const std::string from = "gl_InstanceID", to = "gl_FogCoord";
        // The search goes on behind the inserted text, so each occurrence is replaced once and the
        // loop ends.
        for (std::size_t at = source.find(from); at != std::string::npos; at = source.find(from, at + to.size()))
          source.replace(at, from.size(), to);
        shader->setShaderSource(source);
      }
      program->addShader(shader.get());
    }
  }
  return program;
}

osg::ref_ptr<osg::Texture2D> buildTexture(const std::string& name, std::size_t unit) {
  // Looked up first, so a style without textures reads nothing and says
  // nothing: its placeholder names are never files.
  const std::string path = osgDB::findDataFile(name, loadOptions());
  osg::ref_ptr<osg::Image> image = path.empty() ? nullptr : osgDB::readRefImageFile(path, loadOptions());
  // The placeholder depends on the unit: a flat normal for the normal map, white for the others.
  if (!image) image = unit == NORMAL_MAP_UNIT ? defaultNormalImage() : defaultColorImage();
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::REPEAT);
  // Under 4 pixels in either direction, as with the 1 x 1 placeholders, the texture is filtered
  // without mipmaps; an image of 256 x 2 counts as tiny too.
  const bool tiny = image->s() < 4 || image->t() < 4;
  texture->setFilter(osg::Texture::MIN_FILTER, tiny ? osg::Texture::LINEAR : osg::Texture::LINEAR_MIPMAP_LINEAR);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  return texture;
}

// Brings the shape's larger x or y extent to 2 about its centre, then turns
// and scales it as the style asks (each step after the one before).
osg::Matrixd baseMatrix(const RouteStyle& style, const osg::BoundingBox& box, bool clwModel) {
  osg::Vec3d centre;
  double s = 1.0;
  // An empty shape has no valid box; the centre then stays at the origin and the scale at 1. The
  // same scale remains for a box with no extent in x and y, which would otherwise divide by zero.
  // A box of 10 by 4 gets 2 / 10 = 0.2.
  if (box.valid()) {
    centre = box.center();
    const double extent = std::max(box.xMax() - box.xMin(), box.yMax() - box.yMin());
    if (extent > 0) s = 2.0 / extent;
  }
  auto radians = [](float degrees) { return double(degrees * STYLE_PI / 180.0f); };
  // Matrices here act on row vectors, so the leftmost factor applies first: move to the centre,
  // then scale. The z extent gets the same factor but has no part in choosing it.
  osg::Matrixd b = osg::Matrixd::translate(-centre) * osg::Matrixd::scale(s, s, s);
  if (style.segments > 0) {
    // The quarter turn brings z to y and y to -z. The scales come after both turns, so they act
    // along the turned axes, the height along z. The rotations about x and z are not used for
    // tubes.
    b = b * osg::Matrixd::rotate(-M_PI / 2, osg::X_AXIS) * osg::Matrixd::rotate(radians(style.rotationY), osg::Y_AXIS) *
        osg::Matrixd::scale(style.widthScale, style.widthScale, style.heightScale);
    return b;
  }
  if (clwModel) b = b * osg::Matrixd::rotate(-M_PI / 2, osg::X_AXIS);
  // Here the scales come before the rotations, so they stretch the model along its own axes,
  // height along y, and the turns about y, x and z follow in that order.
  b = b * osg::Matrixd::scale(style.widthScale, style.heightScale, style.widthScale) *
      osg::Matrixd::rotate(radians(style.rotationY), osg::Y_AXIS) *
      osg::Matrixd::rotate(radians(style.rotationX), osg::X_AXIS) *
      osg::Matrixd::rotate(radians(style.rotationZ), osg::Z_AXIS);
  return b;
}

// The inverse, transposed by the swapped indices, keeps normals perpendicular to the surface when
// the scales differ: a stretch by 2 along x shrinks the x part of a normal to half. The result is
// not of unit length.
osg::Matrix3 normalMatrix(const osg::Matrixd& b) {
  osg::Matrixd inverse;
  inverse.invert(b);
  osg::Matrix3 n;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) n(r, c) = float(inverse(c, r));
  return n;
}

void addVec3Uniform(osg::StateSet* ss, const char* name, const float* v) {
  ss->addUniform(new osg::Uniform(name, osg::Vec3(v[0], v[1], v[2])));
}

}  // namespace

// Three empty names, so a default style still binds a placeholder to each of the units 0, 1 and 2
// that the samplers read.
RouteStyle::RouteStyle() : textures(3) {}

RouteStyleImplementation::RouteStyleImplementation(const RouteStyle& style, std::int32_t id) : style(style), id(id) {
  liveImplementations[id] = this;
}

RouteStyleImplementation::~RouteStyleImplementation() { liveImplementations.erase(id); }

// Also finds an implementation that was released from the cache but is still in use. The pointer
// carries no reference; whoever keeps it must take one.
RouteStyleImplementation* findStyleImplementation(std::int32_t id) {
  auto it = liveImplementations.find(id);
  return it == liveImplementations.end() ? nullptr : it->second;
}

// Compares field by field in this order. A field left out would let two descriptions that differ
// only in it share one implementation, so a new one must be added here. The owner id is part of
// it, so equal looks of different owners stay separate. A NaN would break the strict ordering the
// map relies on.
bool RouteStyle::operator<(const RouteStyle& o) const {
  auto key = [](const RouteStyle& s) {
    return std::tie(s.segments, s.flat, s.heightScale, s.widthScale, s.rotationY, s.rotationX, s.rotationZ,
                    s.lineHeight, s.ownerId, s.diffuse[0], s.diffuse[1], s.diffuse[2], s.ambient[0], s.ambient[1],
                    s.ambient[2], s.emission[0], s.emission[1], s.emission[2], s.specular[0], s.specular[1],
                    s.specular[2], s.shininess, s.alpha, s.textures, s.vertexShaders, s.fragmentShaders,
                    s.geometryShaders, s.modelFile);
  };
  return key(*this) < key(o);
}

// Takes effect at the next lookup; shapes, programs and textures already in the caches stay as
// they are.
void setStyleDataFolder(const std::string& dataFolder) {
  explicitDataFolder = dataFolder;
  dataFolderSet = true;
}

std::string styleDataFolder() {
  if (dataFolderSet) return explicitDataFolder;
  return objectDataFolder(nullptr);
}

std::u16string stringToWide(const std::string& text) {
  return utf8ToUtf16(text);
}

// Built shapes are told apart by their brackets: a flat one of 4 segments is "[4]", one that is
// not flat "{4}". A model goes by its file name, whatever its other settings.
std::string styleShapeKey(const RouteStyle& style) {
  if (style.segments == 0) return style.modelFile;
  const std::string count = std::to_string(shapeSegments(style));
  return style.flat ? "[" + count + "]" : "{" + count + "}";
}

// The new geode shares the geometries it finds and copies none. It visits all children, also those
// switched off, and does not apply the matrices of transforms on the way. Null means that there
// was no geometry at all.
osg::ref_ptr<osg::Geode> collectGeometries(osg::Node* node) {
  if (!node) return nullptr;
  struct Collector : osg::NodeVisitor {
    Collector() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Drawable& drawable) override {
      osg::Geometry* geometry = drawable.asGeometry();
      // insert() reports false for a geometry met before, so it is added once.
      if (geometry && seen.insert(geometry).second) geode->addDrawable(geometry);
    }
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    std::set<osg::Geometry*> seen;  // a geode shared by two groups is met twice
  } collector;
  node->accept(collector);
  if (collector.geode->getNumDrawables() == 0) return nullptr;
  return collector.geode;
}

// The returned pointer is borrowed from the cache. A hit adds no use, so uses are counted per
// implementation, not per call, and one release undoes any number of calls.
RouteStyleImplementation* getStyleImplementation(const RouteStyle& style) {
  loadOptions();
  auto cached = styleImplementationCache.find(style);
  if (cached != styleImplementationCache.end()) return cached->second.get();
  // Neither a tube nor a model: refused before anything is entered in a cache.
  if (style.segments == 0 && style.modelFile.empty()) return nullptr;

  osg::ref_ptr<RouteStyleImplementation> impl = new RouteStyleImplementation(style, nextImplementationId++);
  styleImplementationCache[style] = impl;

  const std::string key = styleShapeKey(style);
  // The reference stays valid while other entries are added, as a std::map does not move its
  // elements.
  Counted<osg::Geode>& shape = styleShapeCache[key];
  if (!shape.object) shape.object = buildShape(style);
  ++shape.uses;

  // One box around all the drawables, so that the base matrix centres and scales a shape of
  // several parts as a whole.
  osg::BoundingBox box;
  for (unsigned i = 0; i < shape.object->getNumDrawables(); ++i) {
    osg::Geometry* geometry = shape.object->getDrawable(i)->asGeometry();
    if (!geometry) continue;
    // State on a geometry wins over the state of the geode above it, so a program, uniforms or a
    // texture on the instance unit that came with the model file would hide those set below. Its
    // other textures stay; see the override further down.
    if (osg::StateSet* ss = geometry->getStateSet()) {
      ss->removeTextureAttribute(INSTANCE_TEXTURE_UNIT, osg::StateAttribute::TEXTURE);
      ss->removeAttribute(osg::StateAttribute::PROGRAM);
      ss->getUniformList().clear();
    }
    geometry->setUseDisplayList(false);
    geometry->setUseVertexBufferObjects(true);
    // The geometry is shared: other styles with the same shape key hold it in their own geodes.
    impl->addDrawable(geometry);
    box.expandBy(geometry->getBoundingBox());
  }

  const bool clwModel = style.segments == 0 && isClwFile(key);
  const osg::Matrixd b = baseMatrix(style, box, clwModel);
  osg::StateSet* ss = impl->getOrCreateStateSet();
  if (clwModel) ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  ss->addUniform(new osg::Uniform("u_matrixBuffer", INSTANCE_TEXTURE_UNIT));
  ss->addUniform(new osg::Uniform("u_baseMatrix", osg::Matrixf(b)));
  ss->addUniform(new osg::Uniform("u_baseNormalMatrix", normalMatrix(b)));

  const ShaderList shaders = shaderList(style);
  Counted<osg::Program>& program = styleProgramCache[shaders];
  if (!program.object) program.object = buildProgram(shaders);
  ++program.uses;
  ss->setAttributeAndModes(program.object.get(), osg::StateAttribute::ON);

  ss->addUniform(new osg::Uniform("u_flat", style.flat));
  ss->addUniform(new osg::Uniform(osg::Uniform::SAMPLER_2D, "u_diffTexture"));
  // The numbers given to the three samplers are positions in style.textures, since the loop below
  // binds entry i to unit i.
  ss->getUniform("u_diffTexture")->set(0);
  ss->addUniform(new osg::Uniform(osg::Uniform::SAMPLER_2D, "u_specTexture"));
  ss->getUniform("u_specTexture")->set(1);
  ss->addUniform(new osg::Uniform(osg::Uniform::SAMPLER_2D, "u_normTexture"));
  ss->getUniform("u_normTexture")->set(2);
  addVec3Uniform(ss, "u_diffuse", style.diffuse);
  addVec3Uniform(ss, "u_ambient", style.ambient);
  addVec3Uniform(ss, "u_specular", style.specular);
  addVec3Uniform(ss, "u_emission", style.emission);
  ss->addUniform(new osg::Uniform("u_shininess", style.shininess));
  ss->addUniform(new osg::Uniform("u_alpha", style.alpha));

  for (std::size_t unit = 0; unit < style.textures.size(); ++unit) {
    const std::string name = textureName(style, unit);
    Counted<osg::Texture2D>& texture = styleTextureCache[name];
    if (!texture.object) texture.object = buildTexture(name, unit);
    // Counted per unit: a style with no colour and no specular texture uses the white placeholder
    // twice, and its release gives it back twice.
    ++texture.uses;
    ss->setTextureMode(unsigned(unit), GL_TEXTURE_1D, osg::StateAttribute::OFF);
    ss->setTextureMode(unsigned(unit), GL_TEXTURE_3D, osg::StateAttribute::OFF);
    ss->setTextureMode(unsigned(unit), GL_TEXTURE_2D, osg::StateAttribute::ON);
    // A texture the style names overrides one the model's geometry brings along; a placeholder
    // does not, so the model's own texture shows through.
    const bool named = !style.textures[unit].empty();
    ss->setTextureAttributeAndModes(
        unsigned(unit), texture.object.get(),
        named ? osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE : osg::StateAttribute::ON);
  }
  return impl.get();
}

bool releaseStyleImplementation(RouteStyleImplementation* impl) {
  if (!impl) return false;
  auto it = styleImplementationCache.find(impl->getStyle());
  // Only the implementation the cache holds now can be released. A second release, or one of an
  // older implementation whose description has been built anew, answers false, and no use is given
  // back twice.
  if (it == styleImplementationCache.end() || it->second.get() != impl) return false;
  // Batches and samples that still draw the style keep it alive.
  osg::ref_ptr<RouteStyleImplementation> keep = impl;
  // Erasing may drop the last reference but for keep, and the style read next lives inside the
  // implementation.
  styleImplementationCache.erase(it);
  const RouteStyle& style = impl->getStyle();
  // Mirrors the counting in getStyleImplementation: one use of the shape, one of the program, one
  // texture use per unit.
  dropUse(styleShapeCache, styleShapeKey(style));
  dropUse(styleProgramCache, shaderList(style));
  for (std::size_t unit = 0; unit < style.textures.size(); ++unit)
    dropUse(styleTextureCache, textureName(style, unit));
  return true;
}

// An entry is erased with its last use, so a finished style counts at least 1 and -1 means that
// the cache has no such entry.
int styleShapeUseCount(const std::string& key) {
  auto it = styleShapeCache.find(key);
  return it == styleShapeCache.end() ? -1 : it->second.uses;
}
int styleProgramUseCount(const RouteStyle& style) {
  // Goes through the same defaults as the building, so a style that names no shaders finds its
  // program.
  auto it = styleProgramCache.find(shaderList(style));
  return it == styleProgramCache.end() ? -1 : it->second.uses;
}
int styleTextureUseCount(const std::string& name) {
  auto it = styleTextureCache.find(name);
  return it == styleTextureCache.end() ? -1 : it->second.uses;
}
// Counts what the cache holds; released implementations that are still drawn are not among them.
std::size_t styleImplementationCount() { return styleImplementationCache.size(); }

}  // namespace MRV
