#version 120
// No mask layer: no city lights, boundaries, names or water.

vec4 sampleCitiesBoundariesLightsLayer()
{
    return vec4(0.0);
}
