// The plain-text formats, one table row a file. Expected values are worked
// out by hand from the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/testkit/gps_files.h"

namespace {

using gpstest::Expected;
using gpstest::FileCase;
using gpstest::hms;

// 4 + 5000 = 5004 characters, more than the 4091 a token keeps. The cut text still reads as 47.5,
// and the 913 zeros beyond it must be consumed with the token: left in the input they would become
// the next field, and the longitude would read 0 instead of 8.25.
const std::string kLongToken = "47.5" + std::string(5000, '0');

// A row is a label, a file name, the bytes of the file and the points expected: latitude,
// longitude, elevation, day, month, year, seconds of the day. Short tokens show the fallbacks: in
// "05-MA" the day is 5, "MA" matches no month and gives 12, and with no characters from position 7
// on the year stays 0. "T 7 8 9" ends before its fifth field and adds no point. The binary row
// passes its length, 12, because its first byte is a zero that would otherwise end the string.
const FileCase kFileCases[] = {
    {"g7t: a point, header and other lines skipped", "a.g7t",
     "H  SOFTWARE NAME & VERSION\r\nW  Home N47.0 E8.0\r\nT  N47.50000 E008.25000 Sat Mar 28 12:34:56 2009 450.5\r\n",
     {{47.5, 8.25, 450.5, 28, 3, 2009, hms(12, 34, 56)}}},
    {"g7t: S and W negate, Dec and unknown month names give 12, ';' elevation 0", "b.g7t",
     "T S33.5 W070.6 Tue Dec 01 08:00:00 2010 600\r\nT N1 E2 Wed Foo 2 00:00:07 2011 ;\r\n",
     {{-33.5, -70.6, 600, 1, 12, 2010, hms(8, 0, 0)}, {1, 2, 0, 2, 12, 2011, 7}}},
    {"g7t: LF line ends keep every point", "c.g7t",
     "T N47.5 E8.25 Sat Mar 28 12:34:56 2009 450\nT N47.6 E8.5 Sat Mar 28 12:35:00 2009 451\n",
     {{47.5, 8.25, 450, 28, 3, 2009, hms(12, 34, 56)}, {47.6, 8.5, 451, 28, 3, 2009, hms(12, 35, 0)}}},
    {"g7t: CR line ends, a last line without one, a short line adds nothing", "d.g7t",
     "T N1 E2 Mon Jan 5 01:02:03 2001 10 extra tokens\rT N1 E2\rT N3 E4 Mon Nov 6 04:05:06 2002 20",
     {{1, 2, 10, 5, 1, 2001, hms(1, 2, 3)}, {3, 4, 20, 6, 11, 2002, hms(4, 5, 6)}}},
    {"trk: DD-MMM-YY dates, a second T on the same line", "a.trk",
     "T 47.1 8.2 05-MAR-09 12:00:30 400\r\nT 1 2 01-JAN-10 00:00:01 5 T 3 4 02-FEB-11 00:00:02 6\r\n",
     {{47.1, 8.2, 400, 5, 3, 2009, hms(12, 0, 30)}, {1, 2, 5, 1, 1, 2010, 1}, {3, 4, 6, 2, 2, 2011, 2}}},
    {"trk: LF line ends keep every point; short date and time tokens", "b.trk",
     "T 1 2 05-DEC-99 23:59:59 3\nT 4 5 05-MA 12:3 6\nT 7 8 9",
     {{1, 2, 3, 5, 12, 2099, hms(23, 59, 59)}, {4, 5, 6, 5, 12, 0, hms(12, 3, 0)}}},
    {"txt: four fields make a point; three fields, # comments and extra fields", "a.txt",
     "# lat,lon,ele,date\r\n47.1,8.2,400,20090327\r\n47.2,8.3,410\r\n47.3 8.4\t420 20100101,99\r\n",
     {{47.1, 8.2, 400, 27, 3, 2009, 0}, {47.3, 8.4, 420, 1, 1, 2010, 0}}},
    {"txt: CR and LF line ends, last line without one", "b.txt", "1,2,3,20000101\r5,6,7,20010202\n8,9,10,2002",
     {{1, 2, 3, 1, 1, 2000, 0}, {5, 6, 7, 2, 2, 2001, 0}, {8, 9, 10, 0, 0, 2002, 0}}},
    {"tk: latitude and longitude; the last line without a line end counts", "a.tk",
     "47.1,8.2,999\r\n47.2 8.3\n47.3,8.4", {{47.1, 8.2, 0, 0, 0, 0, 0}, {47.2, 8.3, 0, 0, 0, 0, 0},
                                           {47.3, 8.4, 0, 0, 0, 0, 0}}},
    {"tk: a token longer than the token buffer is cut, not split", "b.tk", kLongToken + ",8.25\r\n",
     {{47.5, 8.25, 0, 0, 0, 0, 0}}},
    {"ovl: XKoord n and YKoord n from 0", "a.ovl",
     "[Symbol 1]\r\nTyp=3\r\nXKoord0=8.25\r\nYKoord0=47.5\r\nXKoord1=8.5\nYKoord1=47.75\n",
     {{47.5, 8.25, 0, 0, 0, 0, 0}, {47.75, 8.5, 0, 0, 0, 0, 0}}},
    {"ovl: keys numbered from 1 give no point", "b.ovl", "XKoord1=8.25\r\nYKoord1=47.5\r\n", {}},
    {"numbers that do not parse read as 0, the point stays", "c.tk", "north,8.2\r\nnan,inf\r\n",
     {{0, 8.2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},
    {"points off the globe are left out, the edges stay", "d.tk",
     "1e300,1e300\r\n-90.5,8\r\n47,181\r\n90,-180\r\n-999,5000\r\n-90,180\r\n47.5,8.25\r\n",
     {{90, -180, 0, 0, 0, 0, 0}, {-90, 180, 0, 0, 0, 0, 0}, {47.5, 8.25, 0, 0, 0, 0, 0}}},
    {"a binary file gives what parses", "e.g7t", std::string("\x00\xff\x01T\x02 N1\r\n\x80\x81", 12), {}},
    {"a file cut in a line keeps the lines before", "f.g7t",
     "T N1 E2 Mon Jan 5 01:02:03 2001 10\r\nT N3 E4 Mon", {{1, 2, 10, 5, 1, 2001, hms(1, 2, 3)}}},
};

// Both passes run for a row, so a reader that counts and stores differently shows up here. The
// rows share one folder; a new row needs a file name of its own to keep its file apart from the
// others.
TEST(GpsTextFormats, TableOfFiles) {
  gpstest::GpsFolder folder;
  for (const FileCase& c : kFileCases) {
    const gpstest::Imported imported = gpstest::importPath(folder.write(c.file, c.content));
    // A file without a single point still gives 0, as the rows with an empty list expect. The
    // assertion ends the whole test at the first failing row, so later rows are then not tried;
    // the label tells which one it was.
    ASSERT_EQ(imported.result, 0) << c.label;
    gpstest::expectPoints(imported.points, c.points, c.label);
  }
}

TEST(GpsTextFormats, AFileThatCannotBeOpenedFails) {
  gpstest::GpsFolder folder;
  // None of these names is written to the folder, so opening fails in each of the three reading
  // loops behind the five formats.
  for (const char* name : {"none.g7t", "none.trk", "none.txt", "none.tk", "none.ovl"})
    EXPECT_EQ(gpstest::importPath(folder.path(name)).result, -1) << name;
  // A failed import must leave no block of points behind.
  EXPECT_EQ(gpsTrackPoints, nullptr);
}

}  // namespace
