#pragma once
// The pixel aspect of a project (pixelAspect 0-5) as the exact fraction the
// containers store, and the width a picture shows at.
extern "C" {
#include <libavutil/rational.h>
}

constexpr int PIXEL_ASPECT_COUNT = 6;

// Width : height of one pixel; a value outside 0-5 counts as square.
AVRational pixelAspectFraction(int pixelAspect);
// round(width x aspect), halves upwards: the width at which width pixels of
// that aspect show with square pixels (720 at pixelAspect 1 gives 768).
int displayWidth(int width, int pixelAspect);
