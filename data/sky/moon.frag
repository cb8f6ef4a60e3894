#version 120
// The moon as a lit ball: the half facing the sun is bright, the rest keeps
// a faint earthshine.

varying vec2 discPoint;
varying vec3 sunInDisc;

void main()
{
    float r2 = dot(discPoint, discPoint);
    if (r2 > 1.0) discard;
    vec3 normal = vec3(discPoint, sqrt(1.0 - r2));
    float lit = max(dot(normal, normalize(sunInDisc)), 0.0);
    gl_FragColor = vec4(vec3(0.05 + 0.95 * lit) * vec3(1.0, 0.97, 0.9), 1.0);
}
