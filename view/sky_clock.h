#pragma once
// Calendar time for the sky: Julian days, Greenwich sidereal time and the
// sun's direction, in the low-precision forms of the astronomical almanacs
// (good to about a hundredth of a degree for the sun, ample for a picture).
//
// Frames: "equatorial" is the celestial frame of the date (x towards the
// vernal equinox, z towards the north celestial pole); "earth-fixed" is the
// globe's world frame (x through longitude 0 on the equator, z through the
// north pole). One turns into the other about z by Greenwich sidereal time.
#include <osg/Matrixd>
#include <osg/Vec3d>

namespace MRV {

// Julian day of a Gregorian calendar date and UTC time of day.
double julianDay(int year, int month, int day, int hour, int minute, int second);

// Greenwich mean sidereal time in degrees, 0 to 360.
double greenwichSiderealDegrees(double julianDay);

// Mean obliquity of the ecliptic in degrees.
double eclipticObliquityDegrees(double julianDay);

// Unit vector in the equatorial frame of ecliptic longitude and latitude
// (degrees) for a given obliquity.
osg::Vec3d eclipticToEquatorial(double longitudeDeg, double latitudeDeg, double obliquityDeg);

// Right ascension and declination (degrees) of an equatorial unit vector.
void equatorialAngles(const osg::Vec3d& direction, double* rightAscensionDeg, double* declinationDeg);

// Direction of the sun in the equatorial frame (unit vector).
osg::Vec3d sunEquatorialDirection(double julianDay);

// Turns equatorial vectors into earth-fixed ones at that instant.
osg::Matrixd equatorialToEarthFixed(double julianDay);

}  // namespace MRV
