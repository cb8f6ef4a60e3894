#version 120
// Sky colour seen from inside the air (SkyScatteringFrag.glsl).

varying vec3 rayleighColor;
varying vec3 mieColor;
varying vec3 toEye;
varying vec3 sunDirection;

vec4 skyColor(vec3 rayleigh, vec3 mie, vec3 toEye, vec3 sunDirection);

void main()
{
    gl_FragColor = skyColor(rayleighColor, mieColor, toEye, sunDirection);
}
