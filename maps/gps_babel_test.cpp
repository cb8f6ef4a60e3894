// Files written by gpsbabel from CSV files of known points, each imported
// both ways; the expected values are the CSV's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/testkit/gps_files.h"
#include "platform/process.h"

namespace {

using gpstest::Expected;
using gpstest::hms;

// The rows gpsbabel converts. kPointsA repeats their values by hand, so a change here must be made
// there too.
const char* const kTrackA =
    "lat,lon,ele,date,time,name\n"
    "47.100000,8.200000,400.5,2009/03/27,14:35:10,P1\n"
    "47.110000,8.210000,410.5,2009/03/27,14:36:20,P2\n"
    "47.120000,8.220000,420.0,2009/03/27,14:37:30,P3\n";
// Both coordinates are negative, so the two-segment case also checks that signs survive.
const char* const kTrackB =
    "lat,lon,ele,date,time,name\n"
    "-33.500000,-70.600000,600.0,2010/12/01,08:00:00,Q1\n"
    "-33.510000,-70.610000,610.5,2010/12/01,08:01:05,Q2\n";

// Latitude, longitude, elevation, then day, month, year, where the CSV writes year/month/day.
const std::vector<Expected> kPointsA = {
    {47.10, 8.20, 400.5, 27, 3, 2009, hms(14, 35, 10)},
    {47.11, 8.21, 410.5, 27, 3, 2009, hms(14, 36, 20)},
    {47.12, 8.22, 420.0, 27, 3, 2009, hms(14, 37, 30)},
};
const std::vector<Expected> kPointsB = {
    {-33.50, -70.60, 600.0, 1, 12, 2010, hms(8, 0, 0)},
    {-33.51, -70.61, 610.5, 1, 12, 2010, hms(8, 1, 5)},
};

// KML keeps no times.
std::vector<Expected> withoutTimes(std::vector<Expected> points) {
  // The parameter is a copy, so zeroing it leaves kPointsA intact for the other cases.
  for (Expected& p : points) p.day = p.month = p.year = 0, p.secondsOfDay = 0;
  return points;
}

// Segments are expected as one flat list: all of a, then all of b.
std::vector<Expected> joined(std::vector<Expected> a, const std::vector<Expected>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// arguments must not be empty: its first entry goes in front of the input options, the rest behind
// the inputs.
struct BabelCase {
  const char* label;
  const char* output;
  std::vector<std::string> arguments;  // between the inputs and the output
  bool bothTracks;                     // track B as a second input
  std::vector<Expected> points;
};

TEST(GpsBabelFixtures, FilesOfAnotherWriterCarryTheirPoints) {
  gpstest::GpsFolder folder;
  const std::string a = folder.write("a.csv", kTrackA), b = folder.write("b.csv", kTrackB);
  // The activity case feeds in both tracks yet expects track A alone, so points taken from the
  // second activity would fail it.
  const BabelCase cases[] = {
      {"gpx 1.0 track", "track10.gpx", {"-t", "-o", "gpx,gpxver=1.0"}, false, kPointsA},
      {"gpx 1.1 track of two segments", "segments.gpx", {"-t", "-x", "track,trk2seg", "-o", "gpx,gpxver=1.1"}, true,
       joined(kPointsA, kPointsB)},
      {"gpx route only", "route.gpx", {"-r", "-o", "gpx"}, false, kPointsA},
      {"gpx waypoints only", "waypoints.gpx", {"-w", "-o", "gpx"}, false, kPointsA},
      {"tcx course", "course.tcx", {"-t", "-o", "gtrnctr"}, false, kPointsA},
      {"tcx activity (the first of two)", "activity.tcx", {"-t", "-o", "gtrnctr,course=0"}, true, kPointsA},
      {"kml track", "track.kml", {"-t", "-o", "kml"}, false, withoutTimes(kPointsA)},
  };
  for (const BabelCase& c : cases) {
    const std::string out = folder.path(c.output);
    std::vector<std::string> argv = {"gpsbabel", "-i", "unicsv", "-f", a};
    if (c.bothTracks) argv.insert(argv.end(), {"-f", b});
    // -t, -r or -w tells gpsbabel which kind of data the CSV becomes.
    argv.insert(argv.begin() + 1, c.arguments.front());
    argv.insert(argv.end(), c.arguments.begin() + 1, c.arguments.end());
    // The two-segment case ends up, with paths shortened, as: gpsbabel -t -i unicsv -f a.csv -f
    // b.csv -x track,trk2seg -o gpx,gpxver=1.1 -F segments.gpx.
    argv.insert(argv.end(), {"-F", out});
    // Not 0, so a status that was never written fails the check below.
    int status = -1;
    ASSERT_EQ(runProcessAndWait(argv, &status), 0) << c.label << ": gpsbabel did not start";
    ASSERT_EQ(status, 0) << c.label;
    const gpstest::BothWays both = gpstest::importBothWays(out);
    ASSERT_EQ(both.streamed.result, 0) << c.label;
    gpstest::expectPoints(both.streamed.points, c.points, c.label);
    EXPECT_EQ(both.whole.result, 0) << c.label;
    // The streamed points were compared with the expected ones above, so equal bytes extend that
    // result to the whole-document reading.
    EXPECT_TRUE(gpstest::sameBytes(both.streamed.points, both.whole.points)) << c.label;
  }
}

}  // namespace
