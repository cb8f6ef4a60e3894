#version 120
// The sky's colour from the Rayleigh and Mie light of the vertex stage,
// weighted by their phase functions for the angle between the sun and the
// view ray; shared by both sky fragment stages.

uniform float g;    // Mie asymmetry
uniform float g2;

vec4 skyColor(vec3 rayleigh, vec3 mie, vec3 toEye, vec3 sunDirection)
{
    float cosAngle = dot(sunDirection, toEye) / length(toEye);
    float cos2 = cosAngle * cosAngle;
    float rayleighPhase = 0.75 * (1.0 + cos2);
    float miePhase = 1.5 * ((1.0 - g2) / (2.0 + g2)) * (1.0 + cos2) /
                     pow(1.0 + g2 - 2.0 * g * cosAngle, 1.5);
    vec3 color = rayleighPhase * rayleigh + miePhase * mie;
    // The sky is added to what lies behind it: far beyond the air the
    // scattering terms can come out negative or not a number, which would
    // darken the scene instead.
    if (any(notEqual(color, color))) color = vec3(0.0);
    color = max(color, vec3(0.0));
    return vec4(color, color.b);
}
