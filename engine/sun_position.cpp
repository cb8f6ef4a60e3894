/*
 * Turns a camera date or a fixed local noon into UTC, finds where the sun stands overhead at that
 * moment, and passes both to the view. The path runs from setSunFromLocalTime through
 * sunUtcDateTime and sunZenithPoint to sunPosition, which counts time with julianDay. Angles are
 * in degrees for longitudes passed in and in radians for the zenith point.
 */
#include "engine/sun_position.h"

#include <cmath>

#include "engine/document.h"
#include "engine/track_eval_view.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RAD = PI / 180.0;
// Without a leap day, to match the 365-day year of MINUTES_A_YEAR.
constexpr int MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double MINUTES_A_YEAR = 525600.0;

// Truncation keeps the sign: 725 gives 5 and -370 gives -10.
double reduceTurns(double degrees) { return degrees - 360.0 * std::trunc(degrees / 360.0); }

// Local solar time minus UTC, split into fields: hours, minutes, seconds, ms.
struct Offset {
  int hours, minutes, seconds, milliseconds;
};

Offset longitudeOffset(double longitude) {
  // The sun crosses 15 degrees an hour, so 7.5 degrees give 0 hours and 30 minutes. The sign is
  // applied by the caller.
  const double a = std::fabs(longitude);
  Offset o;
  o.hours = int(std::trunc(a / 15.0));
  o.minutes = int(std::trunc((a - 15.0 * o.hours) * 4.0));
  // The divisor lies just below 1/240 degree, so a longitude of exactly one second of time
  // truncates to 1 and not to 0.
  o.seconds = int(std::trunc((a - (0.25 * o.minutes + 15.0 * o.hours)) / 0.0041666666));
  o.milliseconds =
      int(std::trunc((a - (0.0041666666 * o.seconds + 0.25 * o.minutes + 15.0 * o.hours)) / 0.0000041666666));
  return o;
}

// UTC = local time - longitude / 15 hours, then the carries.
void applyOffset(SunDateTime& t, double longitude, bool carryDay) {
  const Offset o = longitudeOffset(longitude);
  // Places east of Greenwich are ahead of UTC, so their offset is subtracted: noon at 90 degrees
  // east is 06:00 UTC.
  const int sign = longitude >= 0.0 ? -1 : 1;
  t.hour += sign * o.hours;
  t.minute += sign * o.minutes;
  t.second += sign * o.seconds;
  t.millisecond += sign * o.milliseconds;
  auto carry = [](int& low, int& high, int size) {
    while (low < 0) {
      low += size;
      --high;
    }
    while (low >= size) {
      low -= size;
      ++high;
    }
  };
  // Smallest unit first, because each carry can push the next field out of its range.
  carry(t.millisecond, t.second, 1000);
  carry(t.second, t.minute, 60);
  carry(t.minute, t.hour, 60);
  int days = 0;
  carry(t.hour, days, 24);
  // Without carryDay the hour wraps and the date stays. With it the day may leave the month, since
  // the month is not adjusted.
  if (carryDay) t.day += days;
}

void monthAndDay(int dayOfYear, int* month, int* day) {
  // Takes a day counted from 0: 181 uses up January to June and gives 1 July. The loop stops at
  // December, so 365 gives day 32 of month 12.
  int left = dayOfYear < 0 ? 0 : dayOfYear;
  int m = 0;
  while (m < 11 && left >= MONTH_DAYS[m]) left -= MONTH_DAYS[m++];
  *month = m + 1;
  *day = left + 1;
}

}  // namespace

double julianDay(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const double f = hour / 24.0 + day + minute / 1440.0 + second / 86400.0 + millisecond / 86400000.0;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (month <= 2) {
    month += 12;
    year -= 1;
  }
  // The integer divisions have to truncate. Noon on 1 January 2000 gives 2452653 + 428 + 1.5 - 13
  // - 1524.5 = 2451545.
  return std::floor((year + 4716) * 1461 * 0.25) + ((month + 1) * 153) / 5 + f + (year / 400 - year / 100 + 2) -
         1524.5;
}

osg::Vec3d sunPosition(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // Days since noon on 1 January 2000; t is the same span in Julian centuries.
  const double d = julianDay(year, month, day, hour, minute, second, millisecond) - 2451545.0;
  const double t = d / 36525.0;
  const double m = 357.5291 + 35999.0503 * t - 0.0001559 * t * t - 0.00000048 * t * t * t;
  const double mr = m * RAD;
  // The correction from the sun's mean to its true longitude, for the elliptical orbit.
  const double c = (1.9146 - 0.004817 * t - 0.000014 * t * t) * std::sin(mr) +
                   (0.019993 - 0.000101 * t) * std::sin(2.0 * mr) + 0.00029 * std::sin(3.0 * mr);
  const double l0 = 280.46645 + 36000.76983 * t + 0.0003032 * t * t;
  const double lambda = reduceTurns(l0 + c) * RAD;
  const double epsilon = (23.43929111111111 - (46.815 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600.0) * RAD;
  const double s = std::sin(epsilon) * std::sin(lambda);
  // The arcsine of s written as an arctangent.
  const double delta = std::atan(s / std::sqrt(1.0 - s * s));
  // The half-angle form keeps the right quadrant, which a plain arctangent of the quotient would
  // lose.
  const double alpha = 2.0 * std::atan(std::cos(epsilon) * std::sin(lambda) / (std::cos(lambda) + std::cos(delta)));
  const double theta = reduceTurns(280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0);
  // Half a turn is added and the declination is negated below, so the vector points away from the
  // sun.
  const double h = -(theta - alpha / RAD - 180.0) * RAD;
  const double w = -delta;
  return osg::Vec3d(std::cos(h) * std::cos(w), std::sin(h) * std::cos(w), std::sin(w));
}

SunDateTime sunUtcDateTime(int mode, double minutes, double cameraLongitude, bool timeIsUtc) {
  SunDateTime t{};
  if (mode == SUN_AT_LOCAL_NOON) {
    t.year = 2013;
    monthAndDay(181, &t.month, &t.day);
    t.hour = 12;
    applyOffset(t, cameraLongitude, false);  // the date stays 1 July
    return t;
  }
  // Keeps the conversions to int below within range; a rejected value counts as minute 0.
  if (!std::isfinite(minutes) || std::fabs(minutes) > 1e12) minutes = 0.0;
  t.year = int(std::trunc(minutes / MINUTES_A_YEAR));
  const int dayOfYear = int(std::trunc((minutes - MINUTES_A_YEAR * t.year) / 1440.0));
  const double dayStart = 1440.0 * (365.0 * t.year + dayOfYear);
  const int minuteOfDay = int(std::trunc(minutes - dayStart));
  // The rest of a minute in milliseconds: 0.5 becomes 30000, so 30 seconds and 0 ms.
  const int fraction = int((minutes - dayStart - minuteOfDay) * 60000.0);
  monthAndDay(dayOfYear, &t.month, &t.day);
  t.hour = minuteOfDay / 60;
  t.minute = minuteOfDay % 60;
  t.second = fraction / 1000;
  t.millisecond = fraction % 1000;
  if (!timeIsUtc) applyOffset(t, cameraLongitude, true);
  return t;
}

void sunZenithPoint(const SunDateTime& utc, double* latitude, double* longitude) {
  // The negation turns the direction of the light back towards the sun, whose angles are the
  // zenith point.
  const osg::Vec3d n = -sunPosition(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second, utc.millisecond);
  *latitude = std::asin(n.z() / n.length());
  *longitude = std::atan2(n.y(), n.x());
}

void setSunFromLocalTime(int mode, double minutes) {
  double view[6] = {0, 0, 0, 0, 0, 0};
  // Without a viewpoint there is no longitude, so sky and light keep their state.
  if (!trackViewHooks.getViewpoint || !trackViewHooks.getViewpoint(view)) return;
  const SunDateTime utc = sunUtcDateTime(mode, minutes, view[1], projectHeader.sunTimeGmt == 1);
  if (trackViewHooks.setEphemerisDateTime)
    trackViewHooks.setEphemerisDateTime(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second);
  double latitude = 0.0, longitude = 0.0;
  sunZenithPoint(utc, &latitude, &longitude);
  if (trackViewHooks.setSunZenith) trackViewHooks.setSunZenith(latitude, longitude);
}
