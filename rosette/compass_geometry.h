#pragma once
#include <osg/Geode>

namespace rosette {

constexpr int COMPASS_TICK_STEP = 5;     // degrees between ticks
constexpr int COMPASS_LABEL_STEP = 30;   // degrees between labels

// The ring: 72 tick lines (long every 10 degrees) and twelve bearing labels.
osg::Geode* createCompassRing();
// The pointer: two lines meeting in a V.
osg::Geode* createCompassPointer();
// The label at bearing b (a multiple of 30): N, W, S, E or the tens of
// (360 - b) printed two wide.
std::string compassLabel(int bearing);

}  // namespace rosette
