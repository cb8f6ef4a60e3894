#version 150 compatibility
// Models repeated along a route line: one instance a drawn sample. Each
// instance's frame, colour and position come from its row of five texels in
// the instance texture (side, direction, up, position; colour in the fourth
// components). Without hardware instancing the program is built with the
// instance number read from the fog coordinate instead.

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
    vec4 r0 = instanceTexel(instance, 0);
    vec4 r1 = instanceTexel(instance, 1);
    vec4 r2 = instanceTexel(instance, 2);
    vec4 r3 = instanceTexel(instance, 3);
    vec4 r4 = instanceTexel(instance, 4);
    vec3 side = normalize(r0.xyz);
    vec3 direction = normalize(r1.xyz);
    vec3 up = normalize(r2.xyz);

    vec3 local = (u_baseMatrix * gl_Vertex).xyz * u_radius;
    vec3 world = r3.xyz + local.x * side + local.y * direction + local.z * up;
    vec4 eye = gl_ModelViewMatrix * vec4(world, 1.0);
    gl_Position = gl_ProjectionMatrix * eye;
    gl_ClipVertex = eye;

    vec3 n = u_baseNormalMatrix * gl_Normal;
    v_normal = gl_NormalMatrix * (n.x * side + n.y * direction + n.z * up);
    v_eye = eye.xyz;
    v_color = vec4(r0.w, r1.w, r2.w, r3.w);
    v_texCoord = gl_MultiTexCoord0.xy + vec2(0.0, r4.x);
    v_visible = 1.0;
}
