#version 120
// The moon's disc at infinity: the four corners of a square spread around
// the moon's direction by its angular radius. The sun's direction is handed
// on in the disc's own axes (x right, y up, z towards the eye) for the phase.

uniform vec3 moonDirection;     // in the node's (equatorial) frame
uniform vec3 skySunDirection;
uniform float moonScale;
uniform float moonAngularRadius; // radians

varying vec2 discPoint;
varying vec3 sunInDisc;

void main()
{
    vec3 centre = normalize(mat3(gl_ModelViewMatrix) * moonDirection);
    vec3 helper = abs(centre.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(centre, helper));
    vec3 up = cross(right, centre);
    float halfSize = tan(moonAngularRadius * moonScale);
    vec3 direction = centre + (gl_Vertex.x * right + gl_Vertex.y * up) * halfSize;
    vec4 position = gl_ProjectionMatrix * vec4(direction, 0.0);
    position.z = position.w * 0.999998;
    gl_Position = position;

    vec3 sun = normalize(mat3(gl_ModelViewMatrix) * skySunDirection);
    sunInDisc = vec3(dot(sun, right), dot(sun, up), -dot(sun, centre));
    discPoint = gl_Vertex.xy;
}
