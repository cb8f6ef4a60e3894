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

varying vec4 objectColor;
varying vec3 objectSpecular;

// The darkening by the shadow map in the receiving pass, for an object of
// opacity `coverage` (object_shadow.glsl; object_shadow_none.glsl for
// objects fixed to the screen, which never receive).
float receivedShadow(float coverage);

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
        colour.rgb = mix(colour.rgb, vec3(0.0), receivedShadow(colour.a));
    gl_FragColor = colour;
}
