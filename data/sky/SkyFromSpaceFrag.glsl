#version 120
// Sky colour: the Rayleigh and Mie light of the vertex stage weighted by
// their phase functions for the angle between the sun and the view ray.

uniform float g;    // Mie asymmetry
uniform float g2;

varying vec3 rayleighColor;
varying vec3 mieColor;
varying vec3 toEye;
varying vec3 sunDirection;

void main()
{
    float cosAngle = dot(sunDirection, toEye) / length(toEye);
    float cos2 = cosAngle * cosAngle;
    float rayleighPhase = 0.75 * (1.0 + cos2);
    float miePhase = 1.5 * ((1.0 - g2) / (2.0 + g2)) * (1.0 + cos2) /
                     pow(1.0 + g2 - 2.0 * g * cosAngle, 1.5);
    vec3 color = rayleighPhase * rayleighColor + miePhase * mieColor;
    gl_FragColor = vec4(color, color.b);
}
