#version 120
// Sky seen from inside the air: the light scattered along the view ray from
// the eye to the shell (SkyScatteringVert.glsl).
//
// The eye comes from the inverse view matrix, the sun's direction from
// light 0; both are brought into the world frame centred on the earth.

uniform mat4 osg_ViewMatrixInverse;
uniform float fInnerRadius;
uniform float fScaleOverScaleDepth;

varying vec3 rayleighColor;
varying vec3 mieColor;
varying vec3 toEye;
varying vec3 sunDirection;

float opticalDepthFit(float cosAngle);
vec3 gatherScatteredLight(vec3 start, vec3 ray, float pathLength, float startOffset, vec3 sunDirection,
                          out vec3 mie);

void main()
{
    vec3 vertexWorld = (osg_ViewMatrixInverse * (gl_ModelViewMatrix * gl_Vertex)).xyz;
    vec3 eye = osg_ViewMatrixInverse[3].xyz;
    sunDirection = normalize(mat3(osg_ViewMatrixInverse) * gl_LightSource[0].position.xyz);

    vec3 ray = vertexWorld - eye;
    float far = length(ray);
    ray /= far;

    // The ray starts at the eye, where the air is as dense as its height
    // makes it.
    float eyeHeight = max(length(eye), fInnerRadius);
    float startDepth = exp(fScaleOverScaleDepth * (fInnerRadius - eyeHeight));
    float startOffset = startDepth * opticalDepthFit(dot(ray, eye) / eyeHeight);
    rayleighColor = gatherScatteredLight(eye, ray, far, startOffset, sunDirection, mieColor);
    toEye = eye - vertexWorld;
    gl_Position = ftransform();
}
