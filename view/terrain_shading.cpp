/*
 * Installs the terrain's GLSL functions, material and uniforms on the map's state set, with the
 * functions going through its ShaderComposer. setupTerrainShaders starts with the mask functions
 * for no layer; setCitiesBoundariesLightsLayer can be called again later with a texture unit, and
 * passes the same function names with other sources. File names are appended directly to
 * dataFolder, so it must end with a slash.
 */
#include "view/terrain_shading.h"

#include <osg/Material>
#include <osgDB/ReadFile>

#include <vector>

#include "globe/shader_composer.h"

namespace MRV {
namespace {

using globe::ShaderLocation;

struct TerrainFunction {
  const char* name;
  const char* file;
  ShaderLocation location;
};

// In the order they are injected, which at equal priority is the order in
// which they run.
const TerrainFunction kTerrainFunctions[] = {
    {"oe_lighting_vertex", "terrain/lighting_vertex.glsl", ShaderLocation::VertexView},
    {"CitiesBoundariesLights_setup", "terrain/cities_setup.glsl", ShaderLocation::VertexView},
    {"CitiesBoundariesLights_apply", "terrain/cities_apply.glsl", ShaderLocation::FragmentLighting},
    {"shadow_setup", "terrain/shadow_setup.glsl", ShaderLocation::VertexView},
    {"shadow_apply", "terrain/shadow_apply.glsl", ShaderLocation::FragmentLighting},
    {"fog_apply", "terrain/fog_apply.glsl", ShaderLocation::FragmentLighting},
};

constexpr float kTerrainPriority = 1.0f;
constexpr const char* kMaskSetup = "setupCitiesBoundariesLightsLayer";
constexpr const char* kMaskSample = "sampleCitiesBoundariesLightsLayer";
constexpr const char* kMaskSampler = "textureCitiesBoundariesLightsLayer";
// The shadow map's lookups that shadow_apply calls.
constexpr const char* kShadowFilter = "shadowFilter";
constexpr const char* kShadowFilterFile = "terrain/shadow_filter.glsl";

// Loads through the OSG shader reader but keeps just the text; `source` is untouched on failure.
bool readSource(const std::string& path, std::string& source) {
  osg::ref_ptr<osg::Shader> shader = osgDB::readRefShaderFile(path);
  if (!shader) return false;
  source = shader->getShaderSource();
  return true;
}

// The search resumes behind the inserted text, so a `to` that contains `from` cannot loop. `from`
// must not be empty, as an empty string matches at every position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

int setCitiesBoundariesLightsLayer(osg::StateSet* mapState, const std::string& dataFolder, int textureUnit) {
  if (!mapState || textureUnit > kMaxMaskTextureUnit) return -1;
  // A negative unit means no layer: the "none" sources are used and the sampler uniform is
  // removed.
  const bool withLayer = textureUnit >= 0;
  std::string setup, sample;
  if (!readSource(dataFolder + (withLayer ? "terrain/mask_setup.glsl" : "terrain/mask_setup_none.glsl"), setup) ||
      !readSource(dataFolder + (withLayer ? "terrain/mask_sample.glsl" : "terrain/mask_sample_none.glsl"), sample))
    return -1;
  // Unit 5 turns each "@UNIT@" into "5". The sampler uniform below carries the same number, so the
  // two must change together.
  if (withLayer) replaceAll(setup, "@UNIT@", std::to_string(textureUnit));

  globe::ShaderComposer* composer = globe::ShaderComposer::getOrCreate(mapState);
  composer->setFunction(kMaskSetup, setup, ShaderLocation::VertexView, kTerrainPriority);
  composer->setShader(kMaskSample, new osg::Shader(osg::Shader::FRAGMENT, sample));
  if (withLayer)
    mapState->addUniform(new osg::Uniform(kMaskSampler, textureUnit));
  else
    mapState->removeUniform(kMaskSampler);
  return 0;
}

int setupTerrainShaders(osg::StateSet* mapState, const std::string& dataFolder, osg::Uniform* waterSpecular,
                        osg::Uniform* waterShininess) {
  if (!mapState) return -1;
  // Read everything first, so a missing file leaves the terrain as it was.
  std::vector<std::string> sources;
  for (const TerrainFunction& function : kTerrainFunctions) {
    std::string source;
    if (!readSource(dataFolder + function.file, source)) return -1;
    // Pushed in table order, because the last loop pairs sources[i] with kTerrainFunctions[i].
    sources.push_back(source);
  }
  std::string filter;
  if (!readSource(dataFolder + kShadowFilterFile, filter)) return -1;

  osg::ref_ptr<osg::Material> material = new osg::Material;
  material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 1, 1, 1));
  material->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 1, 1, 1));
  material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 0));
  material->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 0));
  mapState->setAttributeAndModes(material.get());

  globe::ShaderComposer* composer = globe::ShaderComposer::getOrCreate(mapState);
  // The state set shares the caller's uniform objects, so later set() calls on them reach the
  // terrain without another setup.
  if (waterSpecular) mapState->addUniform(waterSpecular);
  if (waterShininess) mapState->addUniform(waterShininess);
  // Comes before the loop because all functions have equal priority and run in the order injected:
  // the mask setup thus runs ahead of CitiesBoundariesLights_setup.
  if (setCitiesBoundariesLightsLayer(mapState, dataFolder, -1) != 0) return -1;
  composer->setShader(kShadowFilter, new osg::Shader(osg::Shader::FRAGMENT, filter));
  for (std::size_t i = 0; i < std::size(kTerrainFunctions); ++i) {
    const TerrainFunction& function = kTerrainFunctions[i];
    composer->setFunction(function.name, sources[i], function.location, kTerrainPriority);
  }
  return 0;
}

}  // namespace MRV
