#version 120
// Blending of the image layers into the terrain colour. The main fragment
// stage calls globe_blendLayer once for every layer the terrain draws, in map
// order; layer n samples texture unit n with texture coordinate set n, which
// the tile builder fills for that layer's picture (or a parent's
// sub-rectangle). A layer's opacity is 0 while it is hidden or shared (a
// shared layer is only sampled by shader functions of its own). Each layer's
// colour filters add an RGB offset and clamp, one after the other.

const int GLOBE_MAX_FILTERS = 4;

uniform float globe_layerOpacity[6];
uniform int globe_layerFilterCount[6];
uniform vec3 globe_layerFilterOffset[24];
uniform bool globe_premultipliedAlpha;

void globe_blendLayer(inout vec4 color, vec4 texel, int layer)
{
    for (int j = 0; j < GLOBE_MAX_FILTERS; ++j)
    {
        if (j >= globe_layerFilterCount[layer]) break;
        texel.rgb = clamp(texel.rgb + globe_layerFilterOffset[layer * GLOBE_MAX_FILTERS + j], 0.0, 1.0);
    }
    float opacity = globe_layerOpacity[layer];
    if (globe_premultipliedAlpha)
        color.rgb = color.rgb * (1.0 - texel.a * opacity) + texel.rgb * opacity;
    else
        color.rgb = mix(color.rgb, texel.rgb, texel.a * opacity);
}
