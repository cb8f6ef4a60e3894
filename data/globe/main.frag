#version 120
// Fragment stage of the terrain program: the image layers give the base
// colour, then the injected lighting functions change it in order.

vec4 globe_baseColor();
// @DECLARATIONS@

void main()
{
    vec4 color = globe_baseColor();

    // @CALLS@

    gl_FragColor = color;
}
