#version 120
// Stars as points at infinity: only the rotation of the model-view matrix
// places them. Magnitude arrives in the colour's alpha. They fade out while
// the sun stands above the horizon of an eye inside the air, and show in
// full from space.

uniform mat4 osg_ViewMatrix;
uniform float pointSize;
uniform float starAlpha;
uniform vec3 skySunDirection;   // in the node's (equatorial) frame

varying vec4 starColor;

const float GROUND_RADIUS = 6378137.0;
const float AIR_TOP_RADIUS = 6537590.425;
// The sun 6 degrees below the horizon: the end of civil twilight.
const float TWILIGHT_SINE = 0.104528;

void main()
{
    vec3 direction = mat3(gl_ModelViewMatrix) * gl_Vertex.xyz;
    vec4 position = gl_ProjectionMatrix * vec4(direction, 0.0);
    position.z = position.w * 0.999999;
    gl_Position = position;

    vec3 earthCentre = (osg_ViewMatrix * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float eyeDistance = length(earthCentre);
    vec3 up = eyeDistance > 0.0 ? -earthCentre / eyeDistance : vec3(0.0, 0.0, 1.0);
    vec3 sun = normalize(mat3(gl_ModelViewMatrix) * skySunDirection);
    float night = clamp(-dot(up, sun) / TWILIGHT_SINE, 0.0, 1.0);
    float inSpace = clamp((eyeDistance - GROUND_RADIUS) / (AIR_TOP_RADIUS - GROUND_RADIUS), 0.0, 1.0);
    night = max(night, inSpace);

    // Five magnitudes are a factor of 100 in brightness.
    float brightness = clamp(pow(10.0, -0.4 * (gl_Color.a - 1.0)), 0.08, 1.5);
    gl_PointSize = max(1.0, pointSize * (1.0 + brightness));
    starColor = vec4(vec3(1.0), clamp(starAlpha * night * brightness, 0.0, 1.0));
}
