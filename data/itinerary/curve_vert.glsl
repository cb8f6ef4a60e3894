#version 150 compatibility
// Tubes and ribbons along a route line: instance i is the segment from drawn
// sample i to sample i + 1. The profile's near half (y < 0 after the base
// matrix) sits on row i, its far half on row i + 1; the end discs show only
// where a row asks for a start or an end cap, and a row marked invisible
// draws nothing. Without hardware instancing the instance number comes from
// the fog coordinate.

uniform sampler2DRect u_matrixBuffer;
uniform int u_instancesPerRow;
uniform mat4 u_baseMatrix;
uniform mat3 u_baseNormalMatrix;
uniform float u_radius;

out vec3 v_normal;
out vec3 v_eye;
out vec4 v_color;
out vec2 v_texCoord;
out float v_visible;

vec4 instanceTexel(int instance, int texel)
{
    int perRow = max(u_instancesPerRow, 1);
    int row = instance / perRow;
    return texelFetch(u_matrixBuffer, ivec2((instance - row * perRow) * 5 + texel, row));
}

void main()
{
    int instance = int(float(gl_InstanceID) + 0.5);
    vec4 caps = instanceTexel(instance, 4);
    vec3 local = (u_baseMatrix * gl_Vertex).xyz;
    vec3 n = u_baseNormalMatrix * gl_Normal;
    bool farEnd = local.y > 0.0;
    int row = farEnd ? instance + 1 : instance;

    vec4 r0 = instanceTexel(row, 0);
    vec4 r1 = instanceTexel(row, 1);
    vec4 r2 = instanceTexel(row, 2);
    vec4 r3 = instanceTexel(row, 3);
    vec4 r4 = instanceTexel(row, 4);
    vec3 side = normalize(r0.xyz);
    vec3 direction = normalize(r1.xyz);
    vec3 up = normalize(r2.xyz);

    // A disc vertex (its normal along the line) of a cap not asked for
    // collapses onto the axis.
    bool disc = abs(n.y) > 0.5;
    bool capWanted = farEnd ? caps.z > 0.5 : caps.y > 0.5;
    float profile = (disc && !capWanted) ? 0.0 : u_radius;
    if (caps.w < 0.5) profile = 0.0;

    vec3 world = r3.xyz + (local.x * side + local.z * up) * profile;
    vec4 eye = gl_ModelViewMatrix * vec4(world, 1.0);
    gl_Position = gl_ProjectionMatrix * eye;
    gl_ClipVertex = eye;

    v_normal = gl_NormalMatrix * (n.x * side + n.y * direction + n.z * up);
    v_eye = eye.xyz;
    v_color = vec4(r0.w, r1.w, r2.w, r3.w);
    v_texCoord = vec2(gl_MultiTexCoord0.y, r4.x);
    v_visible = caps.w;
}
