#version 120
// The base colour of the terrain: white, with the image layers blended over
// it in map order. Layer n samples texture unit n with texture coordinate set
// n, which the tile builder fills for that layer's picture (or a parent's
// sub-rectangle). A layer's opacity is 0 while it is hidden or shared (a
// shared layer is only sampled by shader functions of its own). Each layer's
// colour filters add an RGB offset and clamp, one after the other.

const int GLOBE_MAX_FILTERS = 4;

uniform sampler2D globe_layerTexture0;
uniform sampler2D globe_layerTexture1;
uniform sampler2D globe_layerTexture2;
uniform sampler2D globe_layerTexture3;
uniform sampler2D globe_layerTexture4;
uniform sampler2D globe_layerTexture5;
uniform int globe_layerCount;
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

vec4 globe_baseColor()
{
    vec4 color = vec4(1.0);
    if (globe_layerCount > 0) globe_blendLayer(color, texture2D(globe_layerTexture0, gl_TexCoord[0].st), 0);
    if (globe_layerCount > 1) globe_blendLayer(color, texture2D(globe_layerTexture1, gl_TexCoord[1].st), 1);
    if (globe_layerCount > 2) globe_blendLayer(color, texture2D(globe_layerTexture2, gl_TexCoord[2].st), 2);
    if (globe_layerCount > 3) globe_blendLayer(color, texture2D(globe_layerTexture3, gl_TexCoord[3].st), 3);
    if (globe_layerCount > 4) globe_blendLayer(color, texture2D(globe_layerTexture4, gl_TexCoord[4].st), 4);
    if (globe_layerCount > 5) globe_blendLayer(color, texture2D(globe_layerTexture5, gl_TexCoord[5].st), 5);
    return color;
}
