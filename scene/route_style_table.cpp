// The built-in named route styles.
#include "platform/paths.h"
#include "scene/route_style.h"

#include <cstdlib>
#include <iterator>
#include <map>

namespace MRV {

namespace {

// Builds the seventeen named styles from one table of constants and hands them out by name. Each
// row becomes a plain description, with its texture names looked up by set and its model path
// resolved, and the implementation cache turns that into a renderable. The name map is filled as a
// whole on the first lookup and shared by later ones. Because model paths are resolved during that
// filling, the data folder has to be set before the first lookup.
enum TextureSet { TEXTURES_NONE, TEXTURES_STONE, TEXTURES_WELL, TEXTURES_METAL };

struct BuiltinStyleRow {
  const char* name;
  std::uint32_t segments;
  float heightScale, widthScale;
  float rotationY, rotationX, rotationZ;
  TextureSet textures;
  // A plain name lies in the style folder; a path with folders is relative to
  // the data root.
  const char* modelFile;
};

enum { BUILTIN_STYLE_COUNT = 17 };

const BuiltinStyleRow builtinStyleTable[] = {
    {"default", 1, 1, 1, 0, 0, 0, TEXTURES_NONE, "sphere.ive"},
    {"rectangle", 4, 1, 2, -45, 0, 0, TEXTURES_NONE, "sphere.ive"},
    {"square", 4, 1, 1, -45, 0, 0, TEXTURES_NONE, "sphere.ive"},
    {"rectangle_stone", 4, 1, 2, -45, 0, 0, TEXTURES_STONE, "sphere.ive"},
    {"diamond_well", 4, 1, 1, 0, 0, 0, TEXTURES_WELL, "sphere.ive"},
    {"circle_metal", 12, 1, 1, 0, 0, 0, TEXTURES_METAL, "sphere.ive"},
    {"circle_stone", 12, 1, 1, 0, 0, 0, TEXTURES_STONE, "sphere.ive"},
    {"arrow_stone", 0, 3, 3, 0, 0, 0, TEXTURES_STONE, "arrow.ive"},
    {"arrow_metal", 0, 5, 5, 0, 45, 90, TEXTURES_METAL, "arrow.ive"},
    {"sphere_stone", 0, 1, 1, 0, 0, 0, TEXTURES_STONE, "sphere.ive"},
    {"sphere_metal", 0, 1, 1, 0, 0, 0, TEXTURES_METAL, "sphere.ive"},
    {"sphere", 0, 1, 1, 0, 0, 0, TEXTURES_NONE, "sphere.ive"},
    {"ball", 0, 1, 1, 180, 0, 0, TEXTURES_NONE, "3dpool/objects/system/ball/ball.clw"},
    {"zeppelin", 0, 3, 3, 0, 0, 0, TEXTURES_NONE, "3dpool/objects/system/zeppelin/zeppelin.clw"},
    {"balloon", 0, 1, 1, 0, 0, 0, TEXTURES_NONE, "3dpool/objects/system/balloon/balloon.clw"},
    {"pylon0", 0, 1, 1, 0, 0, 0, TEXTURES_NONE, "3dpool/objects/system/pylon/pylon.clw"},
    {"pylon1", 0, 3, 1, 0, 0, 360, TEXTURES_NONE, "3dpool/objects/system/pylon/pylon.clw"},
};
static_assert(std::size(builtinStyleTable) == BUILTIN_STYLE_COUNT);

// Indexed by TextureSet, so the rows must stay in the order of the enum; within a row the columns
// are units 0, 1 and 2.
const char* const textureSets[][3] = {
    {"", "", ""},
    {"stone01_d.png", "stone01_s.png", "stone01_n.png"},
    {"well01_d.png", "well01_s.png", "well01_n.png"},
    {"m_d.png", "m_s.png", "m_n.png"},
};

// Held by reference: a release elsewhere never leaves a name pointing at a
// destroyed style.
std::map<std::string, osg::ref_ptr<RouteStyleImplementation>> builtinStyles;

RouteStyle builtinDescription(const BuiltinStyleRow& row) {
  RouteStyle style;
  style.segments = row.segments;
  style.heightScale = row.heightScale;
  style.widthScale = row.widthScale;
  style.rotationY = row.rotationY;
  style.rotationX = row.rotationX;
  style.rotationZ = row.rotationZ;
  for (int unit = 0; unit < 3; ++unit) style.textures[unit] = textureSets[row.textures][unit];
  const std::string model = row.modelFile;
  style.modelFile = model.find('/') == std::string::npos ? model : joinPath(styleDataFolder(), model);
  // The default row keeps the description's own black specular and shininess 1, so it alone shows
  // no highlight.
  if (std::string(row.name) != "default") {
    style.specular[0] = style.specular[1] = style.specular[2] = 1.0f;
    style.shininess = 64.0f;
  }
  return style;
}

}  // namespace

RouteStyleImplementation* getBuiltinStyle(const std::string& name) {
  // Emptiness marks the first call; a data folder changed later does not reach the model paths
  // already stored.
  if (builtinStyles.empty())
    for (const BuiltinStyleRow& row : builtinStyleTable)
      builtinStyles[row.name] = getStyleImplementation(builtinDescription(row));
  auto it = builtinStyles.find(name);
  if (it == builtinStyles.end()) {
    // The map is sorted by name, so the offset counts alphabetically and not by table row: a
    // random 20 gives 20 % 17 = 3, which is "balloon".
    it = builtinStyles.begin();
    std::advance(it, std::rand() % builtinStyles.size());
  }
  return it->second.get();
}

}  // namespace MRV
