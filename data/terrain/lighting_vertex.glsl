#version 120
// Terrain lighting as a smooth sphere: the normal is the direction from the
// earth's centre, so relief and tile seams never show in the shading.

uniform bool oe_mode_GL_LIGHTING;
uniform mat4 osg_ViewMatrixInverse;
varying vec4 oe_lighting_adjustment;

void oe_lighting_vertex(inout vec4 vertexView)
{
    oe_lighting_adjustment = vec4(1.0);
    if (oe_mode_GL_LIGHTING)
    {
        vec3 fromCentre = normalize((osg_ViewMatrixInverse * vertexView).xyz);
        vec3 N = normalize(gl_NormalMatrix * fromCentre);
        float NdotL = max(0.0, dot(N, normalize(gl_LightSource[0].position.xyz)));
        oe_lighting_adjustment = clamp(gl_FrontLightProduct[0].ambient +
                                       gl_FrontLightProduct[0].diffuse * NdotL, 0.0, 1.0);
    }
}
