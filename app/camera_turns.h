#pragma once
// The toolbar's camera turns: over a timed flight the camera turns north up
// (220), looks straight down (233) or levels its horizon (234), keeping its
// place and the play head.
void turnCamera(int id);
