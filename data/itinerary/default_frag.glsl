#version 150 compatibility
// Route lines: the diffuse map tinted by the sample colour, lit by light 0
// with the style's material, the specular map scaling the highlight and the
// normal map tilting the normal in screen space.

uniform sampler2D u_diffTexture;
uniform sampler2D u_specTexture;
uniform sampler2D u_normTexture;
uniform vec3 u_diffuse;
uniform vec3 u_ambient;
uniform vec3 u_specular;
uniform vec3 u_emission;
uniform float u_shininess;
uniform float u_alpha;
uniform bool u_flat;

in vec3 v_normal;
in vec3 v_eye;
in vec4 v_color;
in vec2 v_texCoord;
in float v_visible;

void main()
{
    if (v_visible < 0.5 || v_color.a <= 0.0) discard;
    vec3 n = normalize(v_normal);
    if (u_flat) {
        vec3 facet = normalize(cross(dFdx(v_eye), dFdy(v_eye)));
        n = dot(facet, n) < 0.0 ? -facet : facet;
    }
    if (!gl_FrontFacing) n = -n;

    // The normal map's tilt along the screen axes of the texture.
    vec3 tilt = texture2D(u_normTexture, v_texCoord).xyz * 2.0 - 1.0;
    vec3 dx = dFdx(v_eye), dy = dFdy(v_eye);
    if (length(dx) > 0.0 && length(dy) > 0.0)
        n = normalize(n + 0.5 * (tilt.x * normalize(dx) + tilt.y * normalize(dy)));

    vec4 light = gl_LightSource[0].position;
    vec3 l = normalize(light.w > 0.0 ? light.xyz - v_eye : light.xyz);
    vec3 h = normalize(l + normalize(-v_eye));
    float diffuse = max(dot(n, l), 0.0);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), max(u_shininess, 1.0)) : 0.0;

    vec4 base = texture2D(u_diffTexture, v_texCoord);
    float gloss = texture2D(u_specTexture, v_texCoord).r;
    vec3 colour = v_color.rgb * base.rgb * (u_ambient + u_diffuse * diffuse)
                + u_specular * gloss * highlight + u_emission;
    gl_FragColor = vec4(colour, v_color.a * base.a * u_alpha);
}
