#version 120
// Fragment stage of the terrain program: the image layers blended over
// white give the base colour, then the injected lighting functions change it
// in order. The composer replaces the markers with one blend a layer and with
// the prototypes and calls of the functions.

uniform sampler2D globe_layerTexture0;
uniform sampler2D globe_layerTexture1;
uniform sampler2D globe_layerTexture2;
uniform sampler2D globe_layerTexture3;
uniform sampler2D globe_layerTexture4;
uniform sampler2D globe_layerTexture5;
void globe_blendLayer(inout vec4 color, vec4 texel, int layer);
// @DECLARATIONS@

void main()
{
    vec4 color = vec4(1.0);
    // @LAYERS@

    // @CALLS@

    gl_FragColor = color;
}
