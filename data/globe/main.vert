#version 120
// Vertex stage of the terrain program. The composer replaces the two marker
// lines with the prototypes and the calls of the injected vertex functions,
// which see (and may move) the vertex in view coordinates.

// @DECLARATIONS@

void main()
{
    vec4 vertexView = gl_ModelViewMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_TexCoord[1] = gl_MultiTexCoord1;
    gl_TexCoord[2] = gl_MultiTexCoord2;
    gl_TexCoord[3] = gl_MultiTexCoord3;
    gl_TexCoord[4] = gl_MultiTexCoord4;
    gl_TexCoord[5] = gl_MultiTexCoord5;

    // @CALLS@

    gl_ClipVertex = vertexView;
    gl_Position = gl_ProjectionMatrix * vertexView;
}
