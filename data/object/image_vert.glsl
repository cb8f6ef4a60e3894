#version 120
// Placed pictures: shown as they are, unlit, tinted by the material colour
// (the picture's colour, or the highlight colour while it is highlighted).
// Hands on the shadow-map coordinate like the model shader.

varying vec4 objectColor;
varying vec3 objectSpecular;
varying vec4 shadowCoord;

void main()
{
    vec4 eyePosition = gl_ModelViewMatrix * gl_Vertex;
    gl_Position = gl_ProjectionMatrix * eyePosition;
    gl_ClipVertex = eyePosition;
    gl_TexCoord[0] = gl_MultiTexCoord0;

    objectColor = gl_Color;
    objectSpecular = vec3(0.0);

    shadowCoord = vec4(dot(eyePosition, gl_EyePlaneS[7]), dot(eyePosition, gl_EyePlaneT[7]),
                       dot(eyePosition, gl_EyePlaneR[7]), dot(eyePosition, gl_EyePlaneQ[7]));
}
