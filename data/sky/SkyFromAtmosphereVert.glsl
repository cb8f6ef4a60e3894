#version 120
// Sky seen from inside the air: the light scattered along the view ray from
// the eye to the shell (SkyScatteringVert.glsl).

uniform float fInnerRadius;
uniform float fScaleOverScaleDepth;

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


    // The ray starts at the eye, where the air is as dense as its height
    // makes it.
    float eyeHeight = max(length(eye), fInnerRadius);
    float startDepth = exp(fScaleOverScaleDepth * (fInnerRadius - eyeHeight));
    float startOffset = startDepth * opticalDepthFit(dot(ray, eye) / eyeHeight);
    rayleighColor = gatherScatteredLight(eye, ray, far, startOffset, sunDirection, mieColor);
    toEye = eye - vertexWorld;
    gl_Position = ftransform();
}
