// The drop-shadow overlay of screen-fixed objects: the alpha of the 3 x 3
// texel neighbourhood averaged (a soft edge) times "alpha", the colour of
// the texel times "mult" (0 draws the shadow black).
uniform float step_w;
uniform float step_h;
uniform sampler2D baseTexture;
uniform float alpha;
uniform float mult;

void main()
{
   vec4 texResult = texture2D(baseTexture, gl_TexCoord[0].st);
   vec4 texResultN = texture2D(baseTexture, gl_TexCoord[0].st + vec2(0, step_h));
   vec4 texResultNE = texture2D(baseTexture, gl_TexCoord[0].st + vec2(step_w, step_h));
   vec4 texResultS = texture2D(baseTexture, gl_TexCoord[0].st + vec2(0, -step_h));
   vec4 texResultSW = texture2D(baseTexture, gl_TexCoord[0].st + vec2(-step_w, -step_h));
   vec4 texResultE = texture2D(baseTexture, gl_TexCoord[0].st + vec2(step_w, 0));
   vec4 texResultSE = texture2D(baseTexture, gl_TexCoord[0].st + vec2(step_w, -step_h));
   vec4 texResultW = texture2D(baseTexture, gl_TexCoord[0].st + vec2(-step_w, 0));
   vec4 texResultNW = texture2D(baseTexture, gl_TexCoord[0].st + vec2(-step_w, step_h));
   float value = 0.11 * (texResultN.a + texResultS.a + texResultW.a + texResultE.a + texResultNW.a
                         + texResultSE.a + texResultSW.a + texResultNE.a + texResult.a);
   gl_FragColor = vec4(mult * texResult.r, mult * texResult.g, mult * texResult.b, value * alpha);
}
