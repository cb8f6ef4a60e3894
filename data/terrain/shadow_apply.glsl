#version 120
// Soft shadows: nine depth comparisons and nine samples of the casters'
// coverage around the shadow coordinate (shadow_filter.glsl). A receiver
// darkens by the coverage where the depth test puts it behind a caster;
// "osgShadow_ambientBias" x scales the coverage and y is the light that
// always remains.

uniform vec2 osgShadow_ambientBias;
uniform float step_w;
uniform float step_h;

varying vec4 shadowCoord;

void shadowTaps(vec2 p, out vec2 low, out vec2 high, out vec4 weights);
float shadowCoverage(vec2 low, vec2 high, vec4 weights);
float shadowLight(vec2 low, vec2 high, vec4 weights, float r, float coverage);

void shadow_apply(inout vec4 color)
{
    // Without shadow-map planes (no technique) the coordinate has no
    // position in the map, and every sample reads nothing.
    if (shadowCoord.w == 0.0)
        return;
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    // Beyond the map's edge by more than the samples reach, every sample
    // reads the transparent border: no coverage, nothing to darken.
    vec2 reach = 2.0 * vec2(step_w, step_h);
    if (shadowCoord.w > 0.0 && (any(lessThan(p.xy, -reach)) || any(greaterThan(p.xy, vec2(1.0) + reach))))
        return;
    vec2 low, high;
    vec4 weights;
    shadowTaps(p.xy, low, high, weights);
    float coverage = shadowCoverage(low, high, weights);
    // Without coverage the mix below keeps the colour whatever the depths.
    if (coverage <= 0.0)
        return;
    float depth = 0.11 * shadowLight(low, high, weights, p.z, coverage);
    float alpha = osgShadow_ambientBias.x * 0.11 * coverage;
    color.rgb = mix(color.rgb, vec3(0.0), color.a * alpha * (1.0 - min(osgShadow_ambientBias.y + depth, 1.0)));
}
