#version 120
// Hands the view-space vertex and the sphere normal to the overlay stage.

uniform mat4 osg_ViewMatrixInverse;
varying vec3 citiesVertexView;
varying vec3 citiesNormalView;

void CitiesBoundariesLights_setup(inout vec4 vertexView)
{
    citiesVertexView = vertexView.xyz / vertexView.w;
    vec3 fromCentre = normalize((osg_ViewMatrixInverse * vertexView).xyz);
    citiesNormalView = normalize(gl_NormalMatrix * fromCentre);
}
