#version 120
// Sky seen from space: the light scattered along the part of the view ray
// that crosses the air shell (SkyScatteringVert.glsl).

uniform float fOuterRadius;
uniform float fOuterRadius2;
uniform float fScaleDepth;

varying vec3 rayleighColor;
varying vec3 mieColor;
varying vec3 toEye;
varying vec3 sunDirection;

float skyViewRay(out vec3 vertexWorld, out vec3 eye, out vec3 ray, out vec3 sunDirection);
float opticalDepthFit(float cosAngle);
vec3 gatherScatteredLight(vec3 start, vec3 ray, float pathLength, float startOffset, vec3 sunDirection,
                          out vec3 mie);

void main()
{
    vec3 vertexWorld, eye, ray;
    float far = skyViewRay(vertexWorld, eye, ray, sunDirection);

    // The ray from the eye to the shell's vertex enters the air where it
    // first meets the outer sphere.
    float b = 2.0 * dot(eye, ray);
    float c = dot(eye, eye) - fOuterRadius2;
    float near = 0.5 * (-b - sqrt(max(0.0, b * b - 4.0 * c)));
    vec3 start = eye + ray * near;

    float startOffset = exp(-1.0 / fScaleDepth) * opticalDepthFit(dot(ray, start) / fOuterRadius);
    rayleighColor = gatherScatteredLight(start, ray, far - near, startOffset, sunDirection, mieColor);
    toEye = eye - vertexWorld;
    gl_Position = ftransform();
}
