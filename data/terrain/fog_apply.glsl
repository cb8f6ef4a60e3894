#version 120
// Exponential-squared fog by the fragment's depth.

void fog_apply(inout vec4 color)
{
    float z = gl_FragCoord.z / gl_FragCoord.w;
    float f = 1.0 - clamp(exp2(-gl_Fog.density * gl_Fog.density * z * z * 1.442695), 0.0, 1.0);
    vec4 fogged = mix(color, gl_Fog.color, f * gl_Fog.color.a);
    color = vec4(fogged.rgb, color.a * fogged.a);
}
