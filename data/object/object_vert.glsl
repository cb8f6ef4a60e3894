#version 120
// Placed 3-D models. Lit per vertex by light 0 (the sun on the globe, the
// static light under the screen camera) while the scene's "lighting" is on;
// the base colour is the vertex colour or, without one, the material colour.
// Also hands the fragment stage the shadow-map coordinate of the receiving
// pass, from the eye-linear planes the shadow technique puts on unit 7.

uniform bool lighting;

varying vec4 objectColor;
varying vec3 objectSpecular;
varying vec4 shadowCoord;

void main()
{
    vec4 eyePosition = gl_ModelViewMatrix * gl_Vertex;
    gl_Position = gl_ProjectionMatrix * eyePosition;
    gl_ClipVertex = eyePosition;
    gl_TexCoord[0] = gl_MultiTexCoord0;

    objectColor = gl_Color;
    objectSpecular = vec3(0.0);
    if (lighting)
    {
        vec3 normal = normalize(gl_NormalMatrix * gl_Normal);
        vec4 lightPosition = gl_LightSource[0].position;
        vec3 toLight = lightPosition.w == 0.0 ? normalize(lightPosition.xyz)
                                              : normalize(lightPosition.xyz - eyePosition.xyz);
        float diffuse = max(dot(normal, toLight), 0.0);
        vec3 light = gl_LightModel.ambient.rgb + gl_LightSource[0].ambient.rgb
                   + gl_LightSource[0].diffuse.rgb * diffuse;
        objectColor.rgb *= clamp(light, 0.0, 1.0);
        if (diffuse > 0.0)
        {
            vec3 halfway = normalize(toLight - normalize(eyePosition.xyz));
            float shine = pow(max(dot(normal, halfway), 0.0), gl_FrontMaterial.shininess);
            objectSpecular = gl_FrontMaterial.specular.rgb * gl_LightSource[0].specular.rgb * shine;
        }
    }

    shadowCoord = vec4(dot(eyePosition, gl_EyePlaneS[7]), dot(eyePosition, gl_EyePlaneT[7]),
                       dot(eyePosition, gl_EyePlaneR[7]), dot(eyePosition, gl_EyePlaneQ[7]));
}
