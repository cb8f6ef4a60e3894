#pragma once
// The GPS position in a photo's EXIF data, for placing a picture where it
// was taken.

// Reads the picture named in the file dialog's buffer (sharedDialogPath,
// engine/engine_hooks.h). 1 when it carries both a GPS latitude and a GPS
// longitude: *longitude and *latitude are then set, in degrees, east and
// north positive. 0 otherwise (a file that cannot be read, no EXIF GPS data,
// a position of another form), with both left untouched.
int readPhotoGeotag(double* longitude, double* latitude);
