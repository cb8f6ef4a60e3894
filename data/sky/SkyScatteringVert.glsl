#version 120
// The scattering model shared by both sky vertex stages: single scattering
// of the sun's light in an air shell whose density falls off exponentially
// (thickness 1 / fScale, mean height fScaleDepth of it), with an
// optical-depth fit in the angle to the vertical.

uniform mat4 osg_ViewMatrixInverse;
uniform vec3 v3InvWavelength;   // 1 / wavelength^4 for red, green, blue
uniform float fInnerRadius;
uniform float fKrESun;
uniform float fKmESun;
uniform float fKr4PI;
uniform float fKm4PI;
uniform float fScale;
uniform float fScaleDepth;
uniform float fScaleOverScaleDepth;
uniform int nSamples;
uniform float fSamples;

// The view ray to this vertex in the world frame centred on the earth: the
// eye comes from the inverse view matrix, the sun's direction from light 0.
// Gives the ray's length; `ray` comes back as a unit vector.
float skyViewRay(out vec3 vertexWorld, out vec3 eye, out vec3 ray, out vec3 sunDirection)
{
    vertexWorld = (osg_ViewMatrixInverse * (gl_ModelViewMatrix * gl_Vertex)).xyz;
    eye = osg_ViewMatrixInverse[3].xyz;
    sunDirection = normalize(mat3(osg_ViewMatrixInverse) * gl_LightSource[0].position.xyz);
    ray = vertexWorld - eye;
    float far = length(ray);
    ray /= far;
    return far;
}

// Optical depth along a ray leaving the ground at an angle with cosine
// `cosAngle` to the vertical, relative to the depth straight up.
float opticalDepthFit(float cosAngle)
{
    float x = 1.0 - cosAngle;
    return fScaleDepth * exp(-0.00287 + x * (0.459 + x * (3.83 + x * (-6.80 + x * 5.25))));
}

// Light scattered towards the eye along `pathLength` metres of the unit ray
// `ray` from `start`, where the optical depth to the eye is `startOffset`.
// Gives the Rayleigh colour; the Mie colour comes back in `mie`.
vec3 gatherScatteredLight(vec3 start, vec3 ray, float pathLength, float startOffset, vec3 sunDirection,
                          out vec3 mie)
{
    float sampleLength = pathLength / fSamples;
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
    mie = gathered * fKmESun;
    return gathered * (v3InvWavelength * fKrESun);
}
