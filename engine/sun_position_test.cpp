/*
 * Checks the sun's date and position from the inside out: day counts, the zenith point at known
 * moments, the shift from local time to UTC, and finally the values that reach the view's hooks.
 * Expected angles are in degrees, so results in radians are divided by RAD first.
 */
#include "engine/sun_position.h"

#include <cmath>

#include "engine/track_eval_fixture.h"

namespace {

using tracktest::TrackTest;

class SunPositionTest : public TrackTest {};

TEST_F(SunPositionTest, JulianDays) {
  EXPECT_DOUBLE_EQ(julianDay(2000, 1, 1, 12, 0, 0, 0), 2451545.0);
  EXPECT_DOUBLE_EQ(julianDay(2013, 7, 1, 12, 0, 0, 0), 2456475.0);
  EXPECT_DOUBLE_EQ(julianDay(2000, 2, 29, 0, 0, 0, 0) - julianDay(2000, 2, 28, 0, 0, 0, 0), 1.0);
  // 1900 is divisible by 100 but not by 400, so 1 March directly follows 28 February.
  EXPECT_DOUBLE_EQ(julianDay(1900, 3, 1, 0, 0, 0, 0) - julianDay(1900, 2, 28, 0, 0, 0, 0), 1.0);  // no leap day
  // 18:30:15.5 is 6.5 hours and 15.5 seconds after noon.
  EXPECT_NEAR(julianDay(2000, 1, 1, 18, 30, 15, 500) - 2451545.0, (6.5 + 15.5 / 3600.0) / 24.0, 1e-9);
  // A day of 0 is the last day of the month before.
  EXPECT_DOUBLE_EQ(julianDay(2013, 4, 0, 0, 0, 0, 0), julianDay(2013, 3, 31, 0, 0, 0, 0));
}

TEST_F(SunPositionTest, ZenithPointAtNoonUtc) {
  // The two dates lie near opposite solstices, so a wrong sign of the latitude cannot pass.
  struct {
    SunDateTime utc;
    double latitude, longitude;
  } cases[] = {{{2000, 1, 1, 12, 0, 0, 0}, -23.03, 0.83}, {{2013, 7, 1, 12, 0, 0, 0}, 23.07, 0.98}};
  for (auto c : cases) {
    double latitude, longitude;
    sunZenithPoint(c.utc, &latitude, &longitude);
    EXPECT_NEAR(latitude / tracktest::RAD, c.latitude, 0.02) << c.utc.year;
    EXPECT_NEAR(longitude / tracktest::RAD, c.longitude, 0.02) << c.utc.year;
  }
  const osg::Vec3d v = sunPosition(2013, 7, 1, 12, 0, 0, 0);
  EXPECT_NEAR(v.length(), 1.0, 1e-12);
}

TEST_F(SunPositionTest, LocalNoonUnderTheCamera) {
  // Noon minus longitude / 15 hours: 7.5 degrees east gives 11:30, and 179 degrees west adds 11:56
  // and gives 23:56. At -180 the sum is 24:00, which wraps to 0. The last longitude is exactly one
  // second of time.
  struct {
    double longitude;
    int hour, minute, second;
  } cases[] = {{90, 6, 0, 0}, {-15, 13, 0, 0}, {7.5, 11, 30, 0}, {0, 12, 0, 0},
               {-179, 23, 56, 0}, {179, 0, 4, 0}, {-180, 0, 0, 0}, {1.0 / 240, 11, 59, 59}};
  for (auto c : cases) {
    const SunDateTime t = sunUtcDateTime(SUN_AT_LOCAL_NOON, 0, c.longitude, false);
    EXPECT_EQ(t.year, 2013);
    EXPECT_EQ(t.month, 7);
    EXPECT_EQ(t.day, 1) << c.longitude;  // only the hour wraps
    EXPECT_EQ(t.hour, c.hour) << c.longitude;
    EXPECT_EQ(t.minute, c.minute) << c.longitude;
    EXPECT_EQ(t.second, c.second) << c.longitude;
  }
}

TEST_F(SunPositionTest, CameraDatesInMinutes) {
  // Day 100 counts from 0: after the 90 days of January to March, 10 are left, which is the 11th
  // of April.
  const double day100 = (2013.0 * 365 + 100) * 1440;  // 11 April 2013
  // The last two cases cross a year's end. 00:30 at 30 degrees east goes back to 22:30 on day 0 of
  // January, and 23:59 at 15 degrees west goes on to 00:59 on day 32 of December; month and year
  // stay.
  struct {
    double minutes, longitude;
    bool utc;
    int month, day, hour, minute, second;
  } cases[] = {
      {day100 + 1410, -30, false, 4, 12, 1, 30, 0},  // 23:30 local at 30 W: the next day
      {day100 + 1410, -30, true, 4, 11, 23, 30, 0},  // already UTC
      {day100 + 600.5, 0, false, 4, 11, 10, 0, 30},
      {(2013.0 * 365) * 1440 + 30, 30, false, 1, 0, 22, 30, 0},  // day 0 of January
      {(2013.0 * 365 + 364) * 1440 + 1439, -15, false, 12, 32, 0, 59, 0},
  };
  for (auto c : cases) {
    const SunDateTime t = sunUtcDateTime(SUN_FROM_MINUTES, c.minutes, c.longitude, c.utc);
    EXPECT_EQ(t.year, 2013);
    EXPECT_EQ(t.month, c.month) << c.minutes;
    EXPECT_EQ(t.day, c.day) << c.minutes;
    EXPECT_EQ(t.hour, c.hour) << c.minutes;
    EXPECT_EQ(t.minute, c.minute) << c.minutes;
    EXPECT_EQ(t.second, c.second) << c.minutes;
  }
}

// The hook lambdas below capture nothing, so they hand their arguments to the test through these
// variables.
SunDateTime shownDate;
double zenith[2];

TEST_F(SunPositionTest, SetsTheSkyAndTheSunLight) {
  trackViewHooks.getViewpoint = [](double v[6]) {
    // The second number is the longitude, 90 degrees east, so local noon there is 06:00 UTC.
    const double view[6] = {10, 90, 1000, 0, 0, 0};
    std::copy(view, view + 6, v);
    return true;
  };
  trackViewHooks.setEphemerisDateTime = [](int y, int mo, int d, int h, int mi, int s) {
    shownDate = SunDateTime{y, mo, d, h, mi, s, 0};
  };
  trackViewHooks.setSunZenith = [](double latitude, double longitude) {
    zenith[0] = latitude;
    zenith[1] = longitude;
  };
  setSunFromLocalTime(SUN_AT_LOCAL_NOON, 0);
  EXPECT_EQ(shownDate.year, 2013);
  EXPECT_EQ(shownDate.hour, 6);
  // At 06:00 UTC the sun stands about 90 degrees east of Greenwich.
  EXPECT_NEAR(zenith[1] / tracktest::RAD, 90.0, 1.5);
  // The minutes now count as UTC, so the camera's longitude no longer shifts the hour.
  projectHeader.sunTimeGmt = 1;
  // Day 181 counted from 0 is 1 July, so the latitude must match the one expected for that noon in
  // the zenith test.
  setSunFromLocalTime(SUN_FROM_MINUTES, (2013.0 * 365 + 181) * 1440 + 12 * 60);
  EXPECT_EQ(shownDate.month, 7);
  EXPECT_EQ(shownDate.day, 1);
  EXPECT_EQ(shownDate.hour, 12);
  EXPECT_NEAR(zenith[0] / tracktest::RAD, 23.07, 0.02);
}

}  // namespace
