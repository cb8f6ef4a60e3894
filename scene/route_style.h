#pragma once
// Route styles: how a route line looks. A style is either a tube or ribbon
// swept along the route (a profile with a number of segments) or a 3-D model
// repeated along it, with material colours, three texture maps, scales,
// rotations and shader programs.
//
// RouteStyle is the plain description (MRV::Itinerary::Style);
// RouteStyleImplementation (MRV::Itinerary::StyleImplementation) is the shared
// renderable built from it: the shape's drawables with program, uniforms and
// textures, instanced along the samples by the route geometry. Implementations
// are cached by their full description; their shapes, programs and textures
// are shared and use-counted across implementations. When a GL context that
// drew styles closes, every live implementation lets go of its GL objects
// there, so a context opened later with the same id builds its own.
#include <osg/Geode>
#include <osg/Image>
#include <osg/Node>
#include <osg/ref_ptr>

#include <cstdint>
#include <string>
#include <vector>

namespace MRV {

struct RouteStyle {
  RouteStyle();

  std::vector<std::string> textures;  // units 0, 1, 2: diffuse, specular, normal map
  std::vector<std::string> vertexShaders;
  std::vector<std::string> geometryShaders;
  std::vector<std::string> fragmentShaders;
  float diffuse[3] = {0.8f, 0.8f, 0.8f};
  float ambient[3] = {0.2f, 0.2f, 0.2f};
  float specular[3] = {0, 0, 0};
  float emission[3] = {0, 0, 0};
  float shininess = 1.0f;
  float alpha = 1.0f;
  // 0: a model is instanced; 1 or 2: a flat band; 3 or more: a tube.
  std::uint32_t segments = 1;
  bool flat = true;
  float heightScale = 1.0f;
  float widthScale = 1.0f;
  float rotationY = 0;  // degrees
  float rotationX = 0;
  float rotationZ = 0;
  std::string modelFile = "sphere.ive";
  float lineHeight = 500.0f;  // metres above the sample along its up vector
  float ownerId = 0;          // keeps otherwise equal descriptions apart

  bool operator<(const RouteStyle& other) const;
};

class RouteStyleImplementation : public osg::Geode {
 public:
  RouteStyleImplementation(const RouteStyle& style, std::int32_t id);
  const RouteStyle& getStyle() const { return style; }
  std::int32_t getId() const { return id; }

 protected:
  ~RouteStyleImplementation() override;

 private:
  RouteStyle style;
  std::int32_t id;
};

// The live implementation of an id, or null once it is destroyed (ids are
// never reused). Route samples name their style by id, so a style released
// between two rebuilds is never reached through a stale pointer.
RouteStyleImplementation* findStyleImplementation(std::int32_t id);

// The largest segment count a tube is built with.
constexpr std::uint32_t ROUTE_STYLE_MAX_SEGMENTS = 64;

// The cached implementation of an equal description, or a new one; null for
// a model style without a model file. The cache holds the reference.
RouteStyleImplementation* getStyleImplementation(const RouteStyle& style);
// Drops the implementation's cache entry and one use of its shape, program
// and textures; false for null or an implementation no longer cached.
bool releaseStyleImplementation(RouteStyleImplementation* implementation);
// A built-in style by name; any other name gives a random built-in one.
RouteStyleImplementation* getBuiltinStyle(const std::string& name);

// Every geometry below node, each once, in one new geode; null when there is
// none.
osg::ref_ptr<osg::Geode> collectGeometries(osg::Node* node);
// The whole string as a wide string (UTF-8 in, UTF-16 out).
std::u16string stringToWide(const std::string& text);

// Where styles read their models, shaders and textures: dataFolder +
// "/itinerary/". Defaults to the scene object host's data folder.
void setStyleDataFolder(const std::string& dataFolder);
std::string styleDataFolder();

// The shape key of a description: "[X]" or "{X}" for tubes, with X the
// segment count as decimal digits, else the model file.
std::string styleShapeKey(const RouteStyle& style);

// Use counts of the shared parts, for the tests and the diagnostics; -1 when
// there is no entry.
int styleShapeUseCount(const std::string& key);
int styleProgramUseCount(const RouteStyle& style);
int styleTextureUseCount(const std::string& name);
std::size_t styleImplementationCount();

}  // namespace MRV
