#pragma once
// The image-series recorder: every frame, or every field, of the animation
// as a numbered image (BMP, PPM, TGA or progressive JPEG) named after the
// path in fileDialogPath: trip.jpg gives trip_00001.jpg, trip_00002.jpg...
// Field images are numbered in the order they are shown. Each image is
// written under a temporary name beside its own and then renamed over any
// older one of that name.

// 0, or -1 when the recording failed (after its message).
int recordImageSequence();
