#version 120
// Soft shadows: nine depth comparisons and nine samples of the casters'
// coverage around the shadow coordinate. A receiver darkens by the coverage
// where the depth test puts it behind a caster; "osgShadow_ambientBias" x
// scales the coverage and y is the light that always remains.

uniform sampler2DShadow osgShadow_shadowTextureD;
uniform sampler2D osgShadow_shadowTextureC;
uniform vec2 osgShadow_ambientBias;
uniform float step_w;
uniform float step_h;

varying vec4 shadowCoord;

void shadow_apply(inout vec4 color)
{
    // Beyond the map's edge by more than the samples reach, every sample
    // reads the transparent border: no coverage, nothing to darken.
    if (shadowCoord.w > 0.0)
    {
        vec2 p = shadowCoord.xy / shadowCoord.w;
        vec2 reach = 2.0 * vec2(step_w, step_h);
        if (any(lessThan(p, -reach)) || any(greaterThan(p, vec2(1.0) + reach)))
            return;
    }
    float coverage = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            coverage += texture2DProj(osgShadow_shadowTextureC,
                                      shadowCoord + vec4(float(i) * step_w, float(j) * step_h, 0.0, 0.0) * shadowCoord.w).a;
    // Without coverage the mix below keeps the colour whatever the depths.
    if (coverage <= 0.0)
        return;
    float depth = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            depth += shadow2DProj(osgShadow_shadowTextureD,
                                  shadowCoord + vec4(float(i) * step_w, float(j) * step_h, 0.0, 0.0) * shadowCoord.w).r;
    depth *= 0.11;
    float alpha = osgShadow_ambientBias.x * 0.11 * coverage;
    color.rgb = mix(color.rgb, vec3(0.0), color.a * alpha * (1.0 - min(osgShadow_ambientBias.y + depth, 1.0)));
}
