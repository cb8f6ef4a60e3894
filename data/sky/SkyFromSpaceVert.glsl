#version 120
// Sky seen from space: light scattered towards the eye along the part of the
// view ray that crosses the air shell, in the single-scattering model with
// an exponential density (thickness fScale⁻¹, mean height fScaleDepth) and
// an optical-depth fit in the angle to the vertical.
//
// The eye comes from the inverse view matrix, the sun's direction from
// light 0; both are brought into the world frame centred on the earth.

uniform mat4 osg_ViewMatrixInverse;

uniform vec3 v3InvWavelength;   // 1 / wavelength^4 for red, green, blue
uniform float fInnerRadius;
uniform float fInnerRadius2;
uniform float fOuterRadius;
uniform float fOuterRadius2;
uniform float fKrESun;
uniform float fKmESun;
uniform float fKr4PI;
uniform float fKm4PI;
uniform float fScale;
uniform float fScaleDepth;
uniform float fScaleOverScaleDepth;
uniform int nSamples;
uniform float fSamples;

varying vec3 rayleighColor;
varying vec3 mieColor;
varying vec3 toEye;
varying vec3 sunDirection;

// Optical depth along a ray leaving the ground at an angle with cosine
// `cosAngle` to the vertical, relative to the depth straight up.
float opticalDepthFit(float cosAngle)
{
    float x = 1.0 - cosAngle;
    return fScaleDepth * exp(-0.00287 + x * (0.459 + x * (3.83 + x * (-6.80 + x * 5.25))));
}

void main()
{
    vec3 vertexWorld = (osg_ViewMatrixInverse * (gl_ModelViewMatrix * gl_Vertex)).xyz;
    vec3 eye = osg_ViewMatrixInverse[3].xyz;
    sunDirection = normalize(mat3(osg_ViewMatrixInverse) * gl_LightSource[0].position.xyz);

    // The ray from the eye to the shell's vertex; it enters the air where
    // it first meets the outer sphere.
    vec3 ray = vertexWorld - eye;
    float far = length(ray);
    ray /= far;
    float eyeHeight2 = dot(eye, eye);
    float b = 2.0 * dot(eye, ray);
    float c = eyeHeight2 - fOuterRadius2;
    float near = 0.5 * (-b - sqrt(max(0.0, b * b - 4.0 * c)));
    vec3 start = eye + ray * near;
    far -= near;

    float startDepth = exp(-1.0 / fScaleDepth);
    float startOffset = startDepth * opticalDepthFit(dot(ray, start) / fOuterRadius);

    float sampleLength = far / fSamples;
    float scaledLength = sampleLength * fScale;
    vec3 sampleStep = ray * sampleLength;
    vec3 samplePoint = start + sampleStep * 0.5;

    vec3 gathered = vec3(0.0);
    for (int i = 0; i < 8; ++i)
    {
        if (i >= nSamples) break;
        float height = length(samplePoint);
        float density = exp(fScaleOverScaleDepth * (fInnerRadius - height));
        float lightAngle = dot(sunDirection, samplePoint) / height;
        float eyeAngle = dot(ray, samplePoint) / height;
        float outScatter = startOffset + density * (opticalDepthFit(lightAngle) - opticalDepthFit(eyeAngle));
        vec3 attenuation = exp(-outScatter * (v3InvWavelength * fKr4PI + fKm4PI));
        gathered += attenuation * (density * scaledLength);
        samplePoint += sampleStep;
    }

    rayleighColor = gathered * (v3InvWavelength * fKrESun);
    mieColor = gathered * fKmESun;
    toEye = eye - vertexWorld;
    gl_Position = ftransform();
}
