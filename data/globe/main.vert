#version 120
// Vertex stage of the terrain program. The composer replaces the marker
// lines with the texture coordinates of the layers the terrain draws and with
// the prototypes and the calls of the injected vertex functions, which see
// (and may move) the vertex in view coordinates.

// @DECLARATIONS@

void main()
{
    vec4 vertexView = gl_ModelViewMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
    // @TEXCOORDS@

    // @CALLS@

    gl_ClipVertex = vertexView;
    gl_Position = gl_ProjectionMatrix * vertexView;
}
