#version 120
// Models and pictures. The texture times the vertex stage's colour, then the
// object's colour factors: "mult" scales and "add" lifts the colour (a
// highlighted object shows the highlight colour), "alpha" its opacity.
//
// "shadow_pass" tells the passes apart: -1 while the shadow map is drawn (only
// the caster's coverage counts), 1 in the receiving pass (darkened where the
// shadow map lies in front), 0 elsewhere.

uniform sampler2D diffuseTexture;
uniform float alpha;
uniform vec3 mult;
uniform vec3 add;

uniform int shadow_pass;
uniform sampler2D osgShadow_shadowTextureC;
uniform sampler2DShadow osgShadow_shadowTextureD;
uniform vec2 osgShadow_ambientBias;
uniform float step_w;
uniform float step_h;

varying vec4 objectColor;
varying vec3 objectSpecular;
varying vec4 shadowCoord;

// Fraction of the receiver hidden from the light: a 3 x 3 filter over the
// depth comparison and the casters' coverage.
float shadowAmount(float coverage)
{
    float depth = 0.0;
    float casters = 0.0;
    for (int i = -1; i <= 1; ++i)
    {
        for (int j = -1; j <= 1; ++j)
        {
            vec4 c = shadowCoord + vec4(float(i) * step_w * shadowCoord.w, float(j) * step_h * shadowCoord.w, 0.0, 0.0);
            depth += shadow2DProj(osgShadow_shadowTextureD, c).r;
            casters += texture2DProj(osgShadow_shadowTextureC, c).a;
        }
    }
    depth *= 0.11;
    float shade = osgShadow_ambientBias.x * 0.11 * casters;
    return coverage * shade * (1.0 - min(osgShadow_ambientBias.y + depth, 1.0));
}

void main()
{
    vec4 colour = texture2D(diffuseTexture, gl_TexCoord[0].st) * objectColor;
    colour.rgb = clamp(colour.rgb * mult + add + objectSpecular, 0.0, 1.0);
    colour.a *= alpha;

    if (shadow_pass < 0)
    {
        gl_FragColor = vec4(0.0, 0.0, 0.0, colour.a);
        return;
    }
    if (shadow_pass > 0)
        colour.rgb = mix(colour.rgb, vec3(0.0), shadowAmount(colour.a));
    gl_FragColor = colour;
}
