#pragma once
#include <osgText/Font>

namespace rosette {
// The labels' font, "fonts/arial.ttf", resolved to an installed metric-
// compatible font when the file itself is not on the data path. Loaded once.
osgText::Font* compassFont();
}  // namespace rosette
