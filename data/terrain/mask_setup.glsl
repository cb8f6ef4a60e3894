#version 120
// Texture coordinates of the mask layer (set @UNIT@) for its sampler.

varying vec2 textureCoordCitiesBoundariesLightsLayer;

void setupCitiesBoundariesLightsLayer(inout vec4 vertexView)
{
    textureCoordCitiesBoundariesLightsLayer = gl_MultiTexCoord@UNIT@.st;
}
