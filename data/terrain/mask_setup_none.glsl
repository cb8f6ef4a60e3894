#version 120
// No mask layer: nothing to pass on.

void setupCitiesBoundariesLightsLayer(inout vec4 vertexView)
{
}
