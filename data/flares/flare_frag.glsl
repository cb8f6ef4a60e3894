// Lens-flare elements drawn additively: the element's texture times its
// colour, faded by "intensity" (how much of the sun is visible on screen).
uniform sampler2D flareTexture;
uniform float intensity;
varying vec2 texCoord;
varying vec4 colour;

void main()
{
    vec4 texel = texture2D(flareTexture, texCoord);
    gl_FragColor = vec4(texel.rgb * colour.rgb * colour.a * intensity, 1.0);
}
