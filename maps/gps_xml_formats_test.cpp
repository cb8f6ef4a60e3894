// GPX, TCX, course and KML files written here, each read both ways (streamed
// through the scanner and loaded as one document), which must agree byte for
// byte. Expected values are worked out by hand from the fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/gps_xml_scan.h"
#include "maps/testkit/gps_files.h"

namespace {

using gpstest::Expected;
using gpstest::FileCase;
using gpstest::hms;

// Only some of the fixtures begin with it. The scanner keeps a leading declaration and repeats it
// at the head of each run it hands over, so files with and without one take different ways through
// Scanner::run().
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A null time leaves out the Time element altogether. The other two arguments must be real
// strings, empty for nothing, because adding a null pointer to a std::string is undefined. Callers
// pass position(...).c_str(); that temporary lives until the full expression ends, and its text
// has been copied into the result by then.
std::string trackpoint(const char* time, const char* position, const char* more) {
  // The parentheses are needed because + binds tighter than ?:, so without them the condition
  // would be the sum of the strings and not the pointer.
  return std::string("<Trackpoint>") + (time ? std::string("<Time>") + time + "</Time>" : "") + position + more +
         "</Trackpoint>\n";
}
// The numbers are taken as text, so the file holds exactly the digits written in the fixture, with
// no formatting in between. Latitude comes first here, unlike in coordinates().
std::string position(const char* latitude, const char* longitude) {
  return std::string("<Position><LatitudeDegrees>") + latitude + "</LatitudeDegrees><LongitudeDegrees>" + longitude +
         "</LongitudeDegrees></Position>";
}
// Tuples are longitude, latitude, elevation, while the expected points begin with the latitude:
// "1,2,3" must come back as latitude 2, longitude 1, elevation 3. The 1 in tessellate lies outside
// the coordinates and must not turn up in a point.
std::string coordinates(const char* text) {
  return std::string("<LineString><tessellate>1</tessellate><coordinates>") + text + "</coordinates></LineString>";
}
// The name stands before whatever is inside, so a geometry is never the first child of its
// Placemark. The argument may also be something other than a line, which the cases about
// Placemarks without one rely on.
std::string placemark(const std::string& inside) { return "<Placemark><name>p</name>" + inside + "</Placemark>\n"; }

// A point is latitude, longitude, elevation, day, month, year, seconds of the day and, where
// given, distance; what the file lacks is 0. Fractions of a second and zone offsets are dropped,
// not applied: 14:35:20.5+02:00 is expected as 14 * 3600 + 35 * 60 + 20 = 52520. A date without a
// time of day counts as no date, and the unknown month XYZ as 12. kBrokenFiles takes entries 0, 4
// and 7 by position, so add new cases at the end.
const FileCase kGoodFiles[] = {
    {"gpx: every segment of every track, and no waypoint or route beside them", "tracks.gpx",
     std::string(kDeclaration) +
         "<gpx version=\"1.1\" creator=\"test\">\n"
         "  <wpt lat=\"1\" lon=\"2\"><ele>3</ele></wpt>\n"
         "  <trk><name>A</name>\n"
         "    <trkseg>\n"
         "      <trkpt lat=\"47.1\" lon=\"8.2\"><ele>400.5</ele><time>2009-03-27T14:35:10Z</time></trkpt>\n"
         "      <trkpt lat='47.2' lon='8.3'><ele>401</ele><time>2009-03-27T14:35:20.5+02:00</time></trkpt>\n"
         "    </trkseg>\n"
         "    <!-- a pause: <trkseg> -->\n"
         "    <trkseg><trkpt lat=\"47.3\" lon=\"8.4\"/></trkseg>\n"
         "  </trk>\n"
         "  <trk><trkseg><trkpt lat=\"-1.5\" lon=\"-2.5\"><time>2009-03-27</time></trkpt></trkseg></trk>\n"
         "  <rte><rtept lat=\"9\" lon=\"9\"/></rte>\n"
         "</gpx>\n",
     {{47.1, 8.2, 400.5, 27, 3, 2009, 14 * 3600 + 35 * 60 + 10},
      {47.2, 8.3, 401, 27, 3, 2009, 14 * 3600 + 35 * 60 + 20},
      {47.3, 8.4, 0, 0, 0, 0, 0},
      {-1.5, -2.5, 0, 0, 0, 0, 0}}},
    {"gpx: the first route only", "route.gpx",
     "<gpx><rte><rtept lat=\"1\" lon=\"2\"><ele>5</ele></rtept><rtept lat=\"3\" lon=\"4\"/></rte>"
     "<rte><rtept lat=\"5\" lon=\"6\"/></rte><wpt lat=\"7\" lon=\"8\"/></gpx>",
     {{1, 2, 5, 0, 0, 0, 0}, {3, 4, 0, 0, 0, 0, 0}}},
    {"gpx: waypoint dates from the comment, else from the time", "waypoints.gpx",
     "<gpx>\n"
     " <wpt lat=\"1\" lon=\"2\"><ele>3</ele><cmt>27-MAR-09 14:35</cmt><time>2010-01-01T00:00:00Z</time></wpt>\n"
     " <wpt lat=\"4\" lon=\"5\"><cmt>Harbour entrance</cmt><time>2010-01-02T03:04:05Z</time></wpt>\n"
     " <wpt lat=\"6\" lon=\"7\"/>\n"
     " <wpt lat=\"8\" lon=\"9\"><cmt>05-XYZ-10 01:02 on the pier</cmt></wpt>\n"
     " <wpt lon=\"9\"><cmt>short</cmt></wpt>\n"
     "</gpx>",
     {{1, 2, 3, 27, 3, 2009, 14 * 3600 + 35 * 60},
      {4, 5, 0, 2, 1, 2010, 3 * 3600 + 4 * 60 + 5},
      {6, 7, 0, 0, 0, 0, 0},
      {8, 9, 0, 5, 12, 2010, 3600 + 2 * 60},
      {0, 9, 0, 0, 0, 0, 0}}},
    {"gpx: tracks without points", "empty.gpx", "<gpx><trk><name>none</name></trk><wpt lat=\"1\" lon=\"1\"/></gpx>", {}},
    {"tcx: every lap of the first activity; a point without position adds nothing and leaks nothing", "laps.tcx",
     std::string(kDeclaration) +
         "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
         "<Activities><Activity Sport=\"Biking\">\n"
         "<Lap StartTime=\"2009-03-27T14:35:10Z\"><Track>\n" +
         trackpoint("2009-03-27T14:35:10Z", position("47.1", "8.2").c_str(),
                    "<AltitudeMeters>400</AltitudeMeters><DistanceMeters>0</DistanceMeters>") +
         trackpoint("2009-03-27T14:40:00Z", "", "<AltitudeMeters>999</AltitudeMeters><DistanceMeters>55</DistanceMeters>") +
         "</Track></Lap>\n<Lap><Track>\n" +
         trackpoint("2009-03-27T15:00:00Z", position("47.2", "8.3").c_str(), "<DistanceMeters>1500.5</DistanceMeters>") +
         "</Track><Track>\n" + trackpoint(nullptr, position("47.3", "8.4").c_str(), "") +
         "</Track></Lap>\n</Activity>\n"
         "<Activity><Lap><Track>" +
         trackpoint(nullptr, position("1", "1").c_str(), "") +
         "</Track></Lap></Activity>\n</Activities>\n</TrainingCenterDatabase>\n",
     {{47.1, 8.2, 400, 27, 3, 2009, 14 * 3600 + 35 * 60 + 10, 0},
      {47.2, 8.3, 0, 27, 3, 2009, 15 * 3600, 1500.5},
      {47.3, 8.4, 0, 0, 0, 0, 0}}},
    {"tcx: a course comes before activities; all tracks of its first course", "course.tcx",
     "<TrainingCenterDatabase><Courses><Course><Track>" + trackpoint(nullptr, position("1", "2").c_str(), "") +
         "</Track><Track>" + trackpoint(nullptr, position("3", "4").c_str(), "<AltitudeMeters>7</AltitudeMeters>") +
         "</Track></Course><Course><Track>" + trackpoint(nullptr, position("9", "9").c_str(), "") +
         "</Track></Course></Courses><Activities><Activity><Lap><Track>" +
         trackpoint(nullptr, position("8", "8").c_str(), "") +
         "</Track></Lap></Activity></Activities></TrainingCenterDatabase>",
     {{1, 2, 0, 0, 0, 0, 0}, {3, 4, 7, 0, 0, 0, 0}}},
    {"crs: every point of the first track, with or without a position", "course.crs",
     "<TrainingCenterDatabase><Courses><CourseFolder><Course><Track>" +
         trackpoint("2010-06-01T10:00:00Z", position("46.5", "7.5").c_str(),
                    "<AltitudeMeters>1200</AltitudeMeters><DistanceMeters>0</DistanceMeters>") +
         trackpoint(nullptr, "", "<DistanceMeters>20</DistanceMeters>") + "</Track><Track>" +
         trackpoint(nullptr, position("9", "9").c_str(), "") +
         "</Track></Course></CourseFolder></Courses></TrainingCenterDatabase>",
     {{46.5, 7.5, 1200, 1, 6, 2010, 36000, 0}, {0, 0, 0, 0, 0, 0, 0, 20}}},
    {"kml: a Document's first line, then the first Placemark of each Folder until one has none", "walk.kml",
     "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n" +
         placemark(coordinates("\n  8.5,47.3,420 8.6,47.4,430\n")) + placemark(coordinates("1,1,1")) + "<Folder>" +
         placemark(coordinates("8.7,47.5,440")) + placemark(coordinates("2,2,2")) + "</Folder>\n" +
         "<Folder><name>empty</name></Folder>\n<Folder>" + placemark(coordinates("3,3,3")) +
         "</Folder>\n</Document></kml>",
     {{47.3, 8.5, 420, 0, 0, 0, 0}, {47.4, 8.6, 430, 0, 0, 0, 0}, {47.5, 8.7, 440, 0, 0, 0, 0}}},
    {"kml: a first Placemark without a line reads all the Document's Placemarks and no Folder", "placemarks.kml",
     "<kml><Document>\n" + placemark("<Point><coordinates>0,0,0</coordinates></Point>") +
         placemark("<MultiGeometry>" + coordinates("1,2,3") + coordinates("9,9,9") + "</MultiGeometry>") +
         placemark(coordinates("4,5,6")) + "<Folder>" + placemark(coordinates("7,7,7")) +
         "</Folder>\n</Document></kml>",
     {{2, 1, 3, 0, 0, 0, 0}, {5, 4, 6, 0, 0, 0, 0}}},
    {"kml: without a container, the first Placemark with a MultiGeometry line", "bare.kml",
     "<kml>" + placemark("<Point/>") + placemark("<MultiGeometry>" + coordinates("1,2,3") + "</MultiGeometry>") +
         placemark("<MultiGeometry>" + coordinates("5,5,5") + "</MultiGeometry>") + "</kml>",
     {{2, 1, 3, 0, 0, 0, 0}}},
    {"kml: tuples of two numbers have elevation 0, blanks after commas stay in the tuple", "tuples.kml",
     "<kml><Folder>" + placemark(coordinates("8.5,47.3 8.6, 47.4, 430\t8.7,47.5\n9 8.8,47.6,450,7")) +
         "</Folder></kml>",
     {{47.3, 8.5, 0, 0, 0, 0, 0},
      {47.4, 8.6, 430, 0, 0, 0, 0},
      {47.5, 8.7, 0, 0, 0, 0, 0},
      {47.6, 8.8, 450, 0, 0, 0, 0}}},
    {"kml: lines two folders deep are read in document order", "nested.kml",
     "<kml><Document><Folder><name>Tracks</name>\n<Folder>" +
         placemark("<Point><coordinates>5,5,5</coordinates></Point>") + placemark(coordinates("1,2,3 4,5,6")) +
         "</Folder>\n<Folder>" + placemark(coordinates("7,8,9")) + "</Folder>\n</Folder></Document></kml>",
     {{2, 1, 3, 0, 0, 0, 0}, {5, 4, 6, 0, 0, 0, 0}, {8, 7, 9, 0, 0, 0, 0}}},
    {"gpx in Latin-1: names converted, points unchanged", "latin1.gpx",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx><trk><name>Z\xfcrich</name><trkseg>"
     "<trkpt lat=\"47.37\" lon=\"8.54\"><name>M\xfcnster \x80</name><ele>408</ele></trkpt></trkseg></trk></gpx>",
     {{47.37, 8.54, 408, 0, 0, 0, 0}}},
    {"gpx with a byte-order mark, a DOCTYPE, comments, CDATA and entities", "marked.gpx",
     "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE gpx SYSTEM \"gpx.dtd\">\n<!-- <trkpt lat=\"9\" lon=\"9\"/> -->\n"
     "<gpx creator=\"A &amp; B &#x3C;trk&#62;\"><trk><desc><![CDATA[<trkseg><trkpt lat=\"9\" lon=\"9\"/>]]></desc>"
     "<trkseg><trkpt lat=\"&#52;7\" lon=\"8\"><name>&lt;&#x3c;</name><ele> 12.5 </ele></trkpt></trkseg></trk></gpx>",
     {{47, 8, 12.5, 0, 0, 0, 0}}},
};

// Only the streamed points are compared with the expected values. The byte comparison with the
// points of the whole document then carries that check over to the second way of reading.
TEST(GpsXmlFormats, FixturesReadAlikeStreamedAndWhole) {
  gpstest::GpsFolder folder;
  for (const FileCase& c : kGoodFiles) {
    const gpstest::BothWays both = gpstest::importBothWays(folder.write(c.file, c.content));
    // A failed ASSERT leaves the test function, so the files after the first unreadable one are
    // not tried; the label names the one that stopped it.
    ASSERT_EQ(both.streamed.result, 0) << c.label;
    ASSERT_EQ(both.whole.result, 0) << c.label;
    gpstest::expectPoints(both.streamed.points, c.points, c.label);
    EXPECT_TRUE(gpstest::sameBytes(both.streamed.points, both.whole.points)) << c.label;
  }
}

// More points than one run holds, in several segments.
TEST(GpsXmlFormats, ManyRunsOfPoints) {
  // The scanner hands over a run once it holds GPS_XML_RUN_POINTS points, or earlier when its text
  // reaches kRunBytes. Twice that number and 123 more therefore needs at least three runs, and the
  // last is handed over by the end of the text, not by a limit.
  const int points = GPS_XML_RUN_POINTS * 2 + 123;
  std::string gpx = "<gpx><trk><trkseg>\n";
  for (int i = 0; i < points; ++i) {
    // The first segment gets one point fewer than a full run, so the point with index
    // GPS_XML_RUN_POINTS - 1 opens the second segment. A run filled by count then takes points
    // from both segments, and the two boundaries do not fall together.
    if (i == GPS_XML_RUN_POINTS - 1) gpx += "</trkseg><trkseg>";
    // Positions on the globe: the list leaves out the others.
    gpx += "<trkpt lat=\"" + std::to_string(i % 90) + ".25\" lon=\"-" + std::to_string(i % 180) + ".5\"><ele>" +
           std::to_string(i % 1000) + "</ele><time>2011-02-03T04:05:" + std::to_string(10 + i % 50) +
           "Z</time></trkpt>\n";
  }
  gpx += "</trkseg></trk></gpx>\n";
  gpstest::GpsFolder folder;
  const gpstest::BothWays both = gpstest::importBothWays(folder.write("many.gpx", gpx));
  ASSERT_EQ(both.streamed.result, 0);
  // This has to be an ASSERT: the loop below indexes up to points - 1, which would read past the
  // end of a shorter list.
  ASSERT_EQ(both.streamed.points.size(), std::size_t(points));
  // These are the first point, the two on either side of the count limit for a run, and the last.
  // The expected values repeat the arithmetic of the text: index 100 would be latitude 10.25,
  // longitude -100.5, elevation 100 and second 10 + 0, which makes 4 * 3600 + 5 * 60 + 10 = 14710.
  for (const int i : {0, GPS_XML_RUN_POINTS - 1, GPS_XML_RUN_POINTS, points - 1})
    gpstest::expectPoint(both.streamed.points[i],
                         {i % 90 + 0.25, -(i % 180 + 0.5), double(i % 1000), 3, 2, 2011, 4 * 3600 + 5 * 60 + 10.0 + i % 50},
                         "point " + std::to_string(i));
  // Covers the points between the four checked by value.
  EXPECT_TRUE(gpstest::sameBytes(both.streamed.points, both.whole.points));
}

// There are no expected points here, since each of these files must fail with -1.
struct BrokenCase {
  const char* label;
  const char* file;
  // A std::string and not a pointer, because the binary cases contain zero bytes and give their
  // length explicitly (18 and 7); a plain C string would end at the first zero.
  std::string content;
};

// Gives depth elements, each inside the one before: nested(2) is "<x><x></x></x>". The tags
// balance, so depth is the only fault it adds to a file. Elements around it count too: the kml
// case has 257 + 1 levels.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<x>";
    close += "</x>";
  }
  return open + close;
}

// Must stay below kGoodFiles and above kBrokenFiles, as objects in one file are initialized in the
// order of their definitions. The text also has to keep its "<!--": if find() returned npos,
// adding 8 would wrap round to 7 and cut the file inside its declaration.
const std::string kGpx = std::string(kGoodFiles[0].content);

// The cut lengths depend on the good fixtures' text. 300 bytes of laps.tcx end in the first
// Trackpoint's position, and 120 bytes of walk.kml in the start tag of the first coordinates, so
// neither holds a complete point. The byte after the root is found only because the scanner reads
// on to the end of the file after its grammar has stopped. A DOCTYPE with '[' makes the scanner
// answer Unsure, not Refused, yet the import must still end in -1.
const BrokenCase kBrokenFiles[] = {
    {"gpx cut short", "cut.gpx", kGpx.substr(0, kGpx.size() / 2)},
    {"gpx cut inside a comment", "comment.gpx", kGpx.substr(0, kGpx.find("<!--") + 8)},
    {"gpx with tags that do not balance", "unbalanced.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"></trkseg></trk></gpx>"},
    {"gpx with a misspelt end tag", "endtag.gpx", "<gpx><trk></trkk></gpx>"},
    {"gpx nested too deep inside a point", "deep.gpx",
     "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\">" + nested(300) + "</trkpt></trkseg></trk></gpx>"},
    {"gpx with invalid UTF-8 outside the points", "utf8.gpx",
     "<gpx><metadata><name>\xC3</name></metadata><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>"},
    {"gpx with invalid UTF-8 after the root", "after.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"/></gpx> \xFF"},
    {"gpx with a repeated attribute", "twice.gpx", "<gpx><trk a=\"1\" a=\"2\"><trkseg/></trk></gpx>"},
    {"gpx with a broken character reference", "reference.gpx", "<gpx><trk><name>&#12a;</name></trk></gpx>"},
    {"gpx that is binary", "binary.gpx", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02", 18)},
    {"gpx of a route without points", "route.gpx", "<gpx><rte><name>r</name></rte><wpt lat=\"1\" lon=\"1\"/></gpx>"},
    {"gpx without tracks, routes or waypoints", "none.gpx", "<gpx><metadata/></gpx>"},
    {"xml that is not gpx", "other.gpx", "<kml><wpt lat=\"1\" lon=\"1\"/></kml>"},
    {"gpx behind an internal DTD subset", "subset.gpx",
     "<!DOCTYPE gpx [ <!ENTITY a \"1\"> ]><gpx><wpt lat=\"1\" lon=\"1\"/></gpx>"},
    {"tcx cut short", "cut.tcx", kGoodFiles[4].content.substr(0, 300)},
    {"tcx nested too deep", "deep.tcx", "<TrainingCenterDatabase>" + nested(260) + "</TrainingCenterDatabase>"},
    {"tcx course without a track", "course.tcx",
     "<TrainingCenterDatabase><Courses><Course/></Courses></TrainingCenterDatabase>"},
    {"tcx activity without laps", "activity.tcx",
     "<TrainingCenterDatabase><Activities><Activity/></Activities></TrainingCenterDatabase>"},
    {"crs without trackpoints", "empty.crs",
     "<TrainingCenterDatabase><Courses><CourseFolder><Course><Track/></Course></CourseFolder></Courses>"
     "</TrainingCenterDatabase>"},
    {"crs with tags that do not balance", "unbalanced.crs",
     "<TrainingCenterDatabase><Courses><CourseFolder><Course><Track><Trackpoint></Track></Course></CourseFolder>"
     "</Courses></TrainingCenterDatabase>"},
    {"kml cut short", "cut.kml", kGoodFiles[7].content.substr(0, 120)},
    {"kml nested too deep", "deep.kml", "<kml>" + nested(257) + "</kml>"},
    {"kml without any line", "lineless.kml", "<kml><Document><Folder><Folder>" + placemark("<Point/>") +
                                                 "</Folder></Folder></Document></kml>"},
    {"kml that is binary", "binary.kml", std::string("\0\1\2\3kml", 7)},
};

TEST(GpsXmlFormats, BrokenFilesFailBothWays) {
  gpstest::GpsFolder folder;
  // Counted after the folder is made and compared while it still exists, so the folder itself
  // makes no difference. Each pair of results is destroyed at the end of its pass, so a failed
  // import has to leave the count as it found it.
  const int blocks = liveBlockCount();
  for (const BrokenCase& c : kBrokenFiles) {
    const gpstest::BothWays both = gpstest::importBothWays(folder.write(c.file, c.content));
    // EXPECT, not ASSERT, so one file that is wrongly accepted does not hide the cases after it.
    EXPECT_EQ(both.streamed.result, -1) << c.label;
    EXPECT_EQ(both.whole.result, -1) << c.label;
  }
  EXPECT_EQ(liveBlockCount(), blocks);
}

TEST(GpsXmlFormats, SkipToNextNumber) {
  const struct {
    const char* text;
    // Byte offset of the expected position from the start of text; the text's length means that no
    // further number follows.
    std::size_t at;
  } cases[] = {
      {"8.5,47.3", 4}, {"-1e+5 , +2", 8}, {"12", 2}, {"x7", 1}, {"1.5 e9 3", 5}, {"", 0},
  };
  // In "-1e+5 , +2" the sign and exponent belong to the first number, so the next one starts at
  // the '+' at 8. In "1.5 e9 3" an 'e' with no digits before it starts no number, and the result
  // is the 9 at 5. "x7" does not begin with a number, so nothing but the x is skipped. The result
  // must point into text, at its terminating zero if need be, or the subtraction is undefined.
  for (const auto& c : cases) EXPECT_EQ(std::size_t(skipToNextNumber(c.text) - c.text), c.at) << c.text;
}

}  // namespace
