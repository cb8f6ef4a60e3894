#version 120
// Shadows received by a placed object: the fraction of it hidden from the
// light, from a 3 x 3 filter over the depth comparison and the casters'
// coverage (terrain/shadow_filter.glsl), at the shadow-map coordinate the
// vertex stage hands on.

uniform vec2 osgShadow_ambientBias;

varying vec4 shadowCoord;

void shadowTaps(vec2 p, out vec2 low, out vec2 high, out vec4 weights);
float shadowCoverage(vec2 low, vec2 high, vec4 weights);
float shadowLight(vec2 low, vec2 high, vec4 weights, float r, float coverage);

float receivedShadow(float coverage)
{
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    vec2 low, high;
    vec4 weights;
    shadowTaps(p.xy, low, high, weights);
    float casters = shadowCoverage(low, high, weights);
    float depth = 0.11 * shadowLight(low, high, weights, p.z, casters);
    float shade = osgShadow_ambientBias.x * 0.11 * casters;
    return coverage * shade * (1.0 - min(osgShadow_ambientBias.y + depth, 1.0));
}
