#version 120
// Objects fixed to the screen lie outside the shadowed scene and receive no
// shadow.

float receivedShadow(float coverage)
{
    return 0.0;
}
