#pragma once
// The sun of the scene: the Julian day of a date, the direction of the
// sunlight, and the UTC date and zenith point set from a camera date or from
// local noon under the camera.
#include <osg/Vec3d>

double julianDay(int year, int month, int day, int hour, int minute, int second, int millisecond);
// Unit vector from the sun towards the earth's centre, earth-fixed frame.
osg::Vec3d sunPosition(int year, int month, int day, int hour, int minute, int second, int millisecond);

// A UTC calendar date and time; the day of the month may be 0 or one past the
// month's end after a carry (julianDay takes it as a plain day count).
struct SunDateTime {
  int year, month, day, hour, minute, second, millisecond;
};

constexpr int SUN_FROM_MINUTES = 0;    // minutes = (year x 365 + day) x 1440 + minute of day
constexpr int SUN_AT_LOCAL_NOON = 1;   // 1 July 2013, local noon under the camera
// The UTC date for a camera longitude (degrees, east positive); timeIsUtc
// takes the minutes as UTC as they stand.
SunDateTime sunUtcDateTime(int mode, double minutes, double cameraLongitude, bool timeIsUtc);
// Zenith point of the sun, latitude and longitude in radians.
void sunZenithPoint(const SunDateTime& utc, double* latitude, double* longitude);

// Takes the camera longitude from the view, hands the UTC date to the sky and
// places the sun light.
void setSunFromLocalTime(int mode, double minutes);
