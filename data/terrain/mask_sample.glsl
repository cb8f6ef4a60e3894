#version 120
// The mask layer: r city lights, g boundaries, b city names, a water.

uniform sampler2D textureCitiesBoundariesLightsLayer;
varying vec2 textureCoordCitiesBoundariesLightsLayer;

vec4 sampleCitiesBoundariesLightsLayer()
{
    return texture2D(textureCitiesBoundariesLightsLayer, textureCoordCitiesBoundariesLightsLayer);
}
