#pragma once
// The camera-point thumbnails: rendering one from the 3-D view as the
// camera sees the animation at a camera point, the strip of them under the
// camera editor with each point's time, and the point under a click.
#include <cstdint>

// Capture modes: one render, or renders until the map is loaded.
constexpr int CAPTURE_FAST = 4;
constexpr int CAPTURE_ACCURATE = 1;

// Strip flags.
enum ThumbnailStripFlag {
  STRIP_FAST_CAPTURE = 0x4,
  STRIP_NO_PROGRESS = 0x8,
  STRIP_NO_CURRENT_POINT = 0x20,
};

// How long an accurate capture renders: at least minimumRenders times, then
// until the view reports the map complete, but at most maximumRenders
// times, sleeping before each.
struct ThumbnailRenderLimits {
  int minimumRenders = 40;
  int maximumRenders = 250;
  int sleepMilliseconds = 10;
};
extern ThumbnailRenderLimits thumbnailRenderLimits;

// Renders the animation at currentFrame into 160 x 90 pixels of blue,
// green, red and 255 (57600 bytes); the destination is left as it was when
// the scratch image cannot be had. currentFrame and the editor mode are
// kept.
void captureThumbnail(std::uint8_t* destination, int mode);
// Draws the strip, making the missing thumbnails first; returns the current
// camera point.
int drawThumbnailStrip(int flags);
// The camera point whose cell holds window x; 0 for none, without camera
// points and in static camera mode.
int thumbnailIndexAt(int x);
// The same, -1 where no thumbnail lies under x.
int thumbnailCellAt(int x);

// Strip geometry from the control area's x and the strip's top.
constexpr int THUMBNAIL_PITCH = 166;
