// Lens-flare elements: textured quads in the flare camera's space, coloured
// by their vertex colour.
varying vec2 texCoord;
varying vec4 colour;

void main()
{
    texCoord = gl_MultiTexCoord0.st;
    colour = gl_Color;
    gl_Position = ftransform();
}
