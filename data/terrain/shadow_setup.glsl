#version 120
// Shadow-map coordinates of the vertex from the eye-linear planes of the
// shadow texture unit.

varying vec4 shadowCoord;

void shadow_setup(inout vec4 vertexView)
{
    shadowCoord = vec4(dot(vertexView, gl_EyePlaneS[7]), dot(vertexView, gl_EyePlaneT[7]),
                       dot(vertexView, gl_EyePlaneR[7]), dot(vertexView, gl_EyePlaneQ[7]));
}
