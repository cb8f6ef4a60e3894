#version 120
varying vec4 starColor;

void main()
{
    gl_FragColor = starColor;
}
