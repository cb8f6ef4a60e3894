#version 120
// Built-in fragment lighting: the colour times the lighting adjustment of
// the vertex stage.

varying vec4 oe_lighting_adjustment;

void oe_lighting_fragment(inout vec4 color)
{
    color.rgb *= oe_lighting_adjustment.rgb;
}
