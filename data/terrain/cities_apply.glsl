#version 120
// Day and night: the night side takes a blue tint and shows the city lights;
// boundaries and city names are drawn from the mask layer (r city lights,
// g boundaries, b city names, a water), and water catches the sun's glint.
// An overlay slot of 8 or more hides that overlay.

uniform vec3 WaterSpecular;
uniform float WaterShininess;
uniform int Citylights_layer;
uniform int Boundaries_layer;
uniform int Citynames_layer;
uniform vec4 Boundaries_color;
uniform vec4 Citynames_color;

varying vec3 citiesVertexView;
varying vec3 citiesNormalView;

vec4 sampleCitiesBoundariesLightsLayer();

const vec3 NIGHT_TINT = vec3(0.5, 0.5, 1.0) / 3.0;
const int HIDDEN_SLOT = 8;

void CitiesBoundariesLights_apply(inout vec4 color)
{
    vec3 N = normalize(citiesNormalView);
    vec4 mask = sampleCitiesBoundariesLightsLayer();
    vec3 L = normalize(gl_LightSource[0].position.xyz - citiesVertexView);

    // Full day from a diffuse term of 0.2 up.
    float day = clamp(gl_FrontLightProduct[0].diffuse * max(dot(N, L), 0.0), 0.0, 1.0).r;
    day = min(day, 0.2) * 5.0;

    vec3 V = normalize(-citiesVertexView);
    vec3 H = normalize(L + V);
    color.rgb += gl_LightSource[0].specular.rgb * WaterSpecular * mask.a *
                 pow(max(dot(N, H), 0.0), WaterShininess);

    vec3 night = NIGHT_TINT * (color.r + color.g + color.b);
    color.rgb = mix(night, color.rgb, day);

    float lights = max(mask.r * (1.0 - 3.0 * day), 0.0);
    if (Citylights_layer < HIDDEN_SLOT)
        color.rgb = mix(color.rgb, vec3(1.0, 0.3 + 0.7 * lights, 0.0), lights);

    vec3 boundaries = mix(NIGHT_TINT * (Boundaries_color.r + Boundaries_color.g + Boundaries_color.b),
                          Boundaries_color.rgb, day);
    if (Boundaries_layer < HIDDEN_SLOT)
        color.rgb = mix(color.rgb, boundaries, Boundaries_color.a * mask.g);

    vec3 names = mix(NIGHT_TINT * (Citynames_color.r + Citynames_color.g + Citynames_color.b),
                     Citynames_color.rgb, day);
    if (Citynames_layer < HIDDEN_SLOT)
        color.rgb = mix(color.rgb, names, Citynames_color.a * mask.b);
}
