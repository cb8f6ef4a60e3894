#pragma once
// The look of the terrain, as shader functions in the terrain's composed
// program (globe/shader_composer.h) on the map node's state set:
//   - lighting of the globe as a smooth sphere lit by light 0;
//   - day and night with the city lights, boundaries and city names of one
//     mask image layer, and the sun's glint on water;
//   - the soft shadows of the shadow technique (view/shadow_map_ex.h);
//   - fog.
// The function sources are files under the data root's terrain/ folder.
#include <osg/StateSet>
#include <osg/Uniform>

#include <string>

#include "globe/shader_composer.h"

namespace MRV {

// Installs the terrain functions on `mapState` with the water uniforms
// ("WaterSpecular" vec3, "WaterShininess" float), a white material and no
// mask layer. 0, or -1 when a shader file is missing (nothing is changed
// then) or `mapState` is null.
int setupTerrainShaders(osg::StateSet* mapState, const std::string& dataFolder, osg::Uniform* waterSpecular,
                        osg::Uniform* waterShininess);

// Samples the mask layer from texture unit `textureUnit` (with texture
// coordinate set of the same number), or, for a negative unit, removes it so
// that the night tint stays without any overlay. 0 or -1 as above.
int setCitiesBoundariesLightsLayer(osg::StateSet* mapState, const std::string& dataFolder, int textureUnit);

// Highest texture unit the mask layer may use: that of the globe's last
// image layer (the shadow maps take the units above).
constexpr int kMaxMaskTextureUnit = globe::kMaxBlendedLayers - 1;

}  // namespace MRV
