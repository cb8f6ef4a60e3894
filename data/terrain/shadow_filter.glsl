#version 120
// The shadow map's soft lookups, shared by the terrain and the placed
// objects: around a position in the map, nine linear samples one texel apart
// of the casters' coverage (alpha of the colour texture) and of the depth
// comparisons.
//
// Nine such samples weigh the 4 x 4 texels around the position by
// (1 - f, 1, 1, f) along each axis, f the position's fraction between texel
// centres. Four linear samples placed between the texel pairs and scaled
// give the same sums with fewer lookups.

uniform sampler2DShadow osgShadow_shadowTextureD;
uniform sampler2D osgShadow_shadowTextureC;
uniform float step_w;
uniform float step_h;

// Where the four samples for the map position p lie and what they weigh.
void shadowTaps(vec2 p, out vec2 low, out vec2 high, out vec4 weights)
{
    // Without the technique's steps (0) all nine samples fall on p itself,
    // and so do these four.
    vec2 step = max(vec2(step_w, step_h), vec2(1.0e-30));
    vec2 texel = p / step - 0.5;
    vec2 base = floor(texel);
    vec2 f = texel - base;
    // Per axis the pair (base - 1, base) weighs 2 - f in all, the pair
    // (base + 1, base + 2) 1 + f.
    vec2 lowWeight = 2.0 - f;
    vec2 highWeight = 1.0 + f;
    low = (base - 0.5 + 1.0 / lowWeight) * step;
    high = (base + 1.5 + f / highWeight) * step;
    weights = vec4(lowWeight.x * lowWeight.y, highWeight.x * lowWeight.y, lowWeight.x * highWeight.y,
                   highWeight.x * highWeight.y);
}

// The sum of the nine coverage samples.
float shadowCoverage(vec2 low, vec2 high, vec4 weights)
{
    return dot(weights, vec4(texture2D(osgShadow_shadowTextureC, low).a,
                             texture2D(osgShadow_shadowTextureC, vec2(high.x, low.y)).a,
                             texture2D(osgShadow_shadowTextureC, vec2(low.x, high.y)).a,
                             texture2D(osgShadow_shadowTextureC, high).a));
}

// The sum of the nine depth comparisons of the receiver's depth r, taken
// unless the coverage there is none (nothing to darken). A software renderer
// runs both sides of an `if` for a whole block of fragments but leaves a
// loop as soon as none of them goes on: one lookup a turn skips the others
// wherever a block has no coverage.
float shadowLight(vec2 low, vec2 high, vec4 weights, float r, float coverage)
{
    float light = 0.0;
    int samples = coverage <= 0.0 ? 0 : 4;
    for (int k = 0; k < samples; ++k)
    {
        vec2 at = vec2(k == 0 || k == 2 ? low.x : high.x, k < 2 ? low.y : high.y);
        float weight = k == 0 ? weights.x : (k == 1 ? weights.y : (k == 2 ? weights.z : weights.w));
        light += weight * shadow2D(osgShadow_shadowTextureD, vec3(at, r)).r;
    }
    return light;
}
