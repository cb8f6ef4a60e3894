#pragma once
// The icons of the skin's faces, drawn as vector shapes into a box of size s
// centred on (cx, cy); ink is the icon's colour, accent its highlight.
#include "canvas.h"

#include <string>

// false for a name that has no icon.
bool drawIcon(Canvas& c, const std::string& name, float cx, float cy, float s, Rgba ink, Rgba accent);
