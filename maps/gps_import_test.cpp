// The dispatcher and the point list it hands over.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <chrono>
#include <thread>

#include "maps/gps_point_list.h"
#include "maps/testkit/gps_files.h"

namespace {

const char* const kOnePointGpx = "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>";
const char* const kThreePointGpx =
    "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"3\" lon=\"4\"/><trkpt lat=\"5\" lon=\"6\"/>"
    "</trkseg></trk></gpx>";

TEST(GpsImport, ExtensionsChooseTheReaderWhateverTheirCase) {
  gpstest::GpsFolder folder;
  const gpstest::Imported gpx = gpstest::importPath(folder.write("TRACK.GPX", kOnePointGpx));
  ASSERT_EQ(gpx.result, 0);
  ASSERT_EQ(gpx.points.size(), 1u);
  EXPECT_EQ(gpx.points[0].longitude, 2);
  // The same bytes under another name are not read as GPX.
  EXPECT_EQ(gpstest::importPath(folder.write("track.gpx.bak", kOnePointGpx)).result, -1);
  EXPECT_EQ(gpstest::importPath(folder.write("track.Tk", "1,2\r\n")).points.size(), 1u);
  // ".trk" does not end in ".tk".
  EXPECT_EQ(gpstest::importPath(folder.write("a.trk", "1,2\r\n")).points.size(), 0u);

  gpstest::chooseFile("x.tk");
  EXPECT_EQ(hasExtension(u".TK"), 1);
  EXPECT_EQ(hasExtension(u".tcx"), 0);
  gpstest::chooseFile("tk");
  EXPECT_EQ(hasExtension(u".tk"), 0);  // the path is shorter
}

TEST(GpsImport, TheBlockHoldsTwoZeroedRecordsBehindThePoints) {
  gpstest::GpsFolder folder;
  gpstest::chooseFile(folder.write("three.gpx", kThreePointGpx));
  const int blocks = liveBlockCount();
  ASSERT_EQ(importGpsFile(), 0);
  ASSERT_EQ(gpsTrackPointCount, 3);
  EXPECT_EQ(liveBlockCount(), blocks + 1);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gpsTrackPoints) % ALIGNED_BLOCK_ALIGNMENT, 0u);
  EXPECT_EQ(gpsTrackPoints[2].latitude, 5);
  const GpsTrackPoint zero = {};
  for (int i : {3, 4}) EXPECT_EQ(std::memcmp(&gpsTrackPoints[i], &zero, sizeof zero), 0) << i;
  alignedFree(gpsTrackPoints);
  gpsTrackPoints = nullptr;
  gpsTrackPointCount = 0;
  EXPECT_EQ(liveBlockCount(), blocks);
}

// Pass 0 counted the point off the globe; the list holds the two others and
// the count says so.
TEST(GpsImport, APointOffTheGlobeIsLeftOutOfTheList) {
  gpstest::GpsFolder folder;
  const gpstest::Imported imported = gpstest::importPath(folder.write(
      "off.gpx",
      "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1e300\" lon=\"4\"/>"
      "<trkpt lat=\"5\" lon=\"6\"/></trkseg></trk></gpx>"));
  ASSERT_EQ(imported.result, 0);
  ASSERT_EQ(imported.points.size(), 2u);
  EXPECT_EQ(imported.points[0].longitude, 2);
  EXPECT_EQ(imported.points[1].longitude, 6);
}

// A file that grows between the passes: pass 1 stores no more than pass 0
// counted.
TEST(GpsImport, PassOneStopsAtTheCountOfPassZero) {
  gpstest::GpsFolder folder;
  const struct {
    const char* name;
    const char* before;
    const char* after;
    int (*read)(int);
  } cases[] = {
      {"grows.g7t", "T N1 E2 Mon Jan 5 01:02:03 2001 10\r\n",
       "T N1 E2 Mon Jan 5 01:02:03 2001 10\r\nT N3 E4 Mon Jan 5 01:02:03 2001 10\r\n", readG7tFile},
      {"grows.gpx", kOnePointGpx, kThreePointGpx, readGpxFile},
      {"grows.kml", "<kml><Placemark><LineString><coordinates>2,1,0</coordinates></LineString></Placemark></kml>",
       "<kml><Placemark><LineString><coordinates>2,1,0 4,3,0</coordinates></LineString></Placemark></kml>",
       readKmlFile},
  };
  for (const auto& c : cases) {
    for (const GpsXmlReading reading : {GpsXmlReading::Streamed, GpsXmlReading::WholeDocument}) {
      gpsXmlReading = reading;
      gpstest::chooseFile(folder.write(c.name, c.before));
      ASSERT_EQ(c.read(0), 0) << c.name;
      ASSERT_EQ(gpsTrackPointCount, 1) << c.name;
      GpsTrackPoint block[3] = {};
      gpsTrackPoints = block;
      folder.write(c.name, c.after);
      EXPECT_EQ(c.read(1), 0) << c.name;
      EXPECT_EQ(gpsTrackPointCount, 1) << c.name;
      EXPECT_EQ(block[0].longitude, 2) << c.name;
      EXPECT_EQ(block[1].longitude, 0) << c.name;
      gpsTrackPoints = nullptr;
      gpsTrackPointCount = 0;
      releaseGpsXmlState();
    }
  }
  gpsXmlReading = GpsXmlReading::Streamed;
}

// Writes a text into a pipe once its reader has opened it; false when none
// comes within a few seconds.
bool writeWhenRead(const std::string& fifo, const char* text) {
  for (int tries = 0; tries < 500; ++tries) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      const bool written = ::write(fd, text, std::strlen(text)) == ssize_t(std::strlen(text));
      ::close(fd);
      return written;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A pipe gives pass 0 a good file and pass 1 a broken one: the import fails
// and frees its block.
TEST(GpsImport, AFailingSecondPassFreesTheList) {
  gpstest::GpsFolder folder;
  const std::string fifo = folder.path("pipe.gpx");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The second text must wait until pass 0 has closed the pipe.
  const int closes = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(closes, 0);
  ASSERT_GE(::inotify_add_watch(closes, fifo.c_str(), IN_CLOSE_NOWRITE), 0);
  bool written[2] = {};
  std::thread writer([&] {
    written[0] = writeWhenRead(fifo, kThreePointGpx);
    char event[sizeof(inotify_event) + 256];
    if (written[0] && ::read(closes, event, sizeof event) > 0)
      written[1] = writeWhenRead(fifo, "<gpx><trk><trkseg><trkpt lat=\"1\"");
  });
  const int blocks = liveBlockCount();
  gpstest::chooseFile(fifo);
  EXPECT_EQ(importGpsFile(), -1);
  writer.join();
  ::close(closes);
  EXPECT_TRUE(written[0] && written[1]);
  EXPECT_EQ(gpsTrackPoints, nullptr);
  EXPECT_EQ(gpsTrackPointCount, 0);
  EXPECT_EQ(liveBlockCount(), blocks);
}

// As atof and atoi read them, with a decimal point in every locale (the
// conversion does not consult it), and nothing that is not finite.
TEST(GpsImport, NumbersOfTheFiles) {
  const struct {
    const char* text;
    double value;
  } numbers[] = {{" +47.25e1x", 472.5}, {"-.5", -0.5}, {"8,5", 8}, {"--1", 0}, {"1e999", 0}, {"inf", 0}, {"", 0}};
  for (const auto& n : numbers) EXPECT_EQ(gpsNumber(n.text), n.value) << n.text;
  EXPECT_EQ(gpsInteger(" -12:30"), -12);
  EXPECT_EQ(gpsInteger("+7"), 7);
  EXPECT_EQ(gpsInteger("99999999999"), INT_MAX);
}

}  // namespace
