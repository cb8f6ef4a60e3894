#version 120
// Built-in vertex lighting: the ambient and diffuse terms of light 0 for the
// vertex normal, handed to the fragment stage as the lighting adjustment.
// Replaceable by a function of the same name.

uniform bool oe_mode_GL_LIGHTING;
varying vec4 oe_lighting_adjustment;

void oe_lighting_vertex(inout vec4 vertexView)
{
    oe_lighting_adjustment = vec4(1.0);
    if (oe_mode_GL_LIGHTING)
    {
        vec3 N = normalize(gl_NormalMatrix * gl_Normal);
        float NdotL = max(0.0, dot(N, normalize(gl_LightSource[0].position.xyz)));
        oe_lighting_adjustment = clamp(gl_FrontLightModelProduct.sceneColor +
                                       gl_FrontLightProduct[0].ambient +
                                       gl_FrontLightProduct[0].diffuse * NdotL, 0.0, 1.0);
    }
}
