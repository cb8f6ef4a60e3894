// Photos whose EXIF GPS tags exiftool writes; the positions expected are
// worked out from the rationals it stores (it writes 48.5 as 48/1 30/1 0/1).
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "maps/photo_geotag.h"
#include "maps/testkit/gps_files.h"
#include "platform/process.h"

namespace {

// A small picture without metadata, in the given format.
std::string writePicture(const gpstest::GpsFolder& folder, const std::string& name, FREE_IMAGE_FORMAT format) {
  const std::string path = folder.path(name);
  FIBITMAP* bitmap = FreeImage_Allocate(8, 8, 24);
  EXPECT_TRUE(bitmap && FreeImage_Save(format, bitmap, path.c_str(), 0));
  FreeImage_Unload(bitmap);
  return path;
}

// A JPEG with the exiftool arguments applied.
std::string geotagged(const gpstest::GpsFolder& folder, const std::string& name, std::vector<std::string> tags) {
  const std::string path = writePicture(folder, name, FIF_JPEG);
  // The -overwrite_original option keeps exiftool from leaving a backup copy beside the picture.
  std::vector<std::string> argv = {"exiftool", "-q", "-overwrite_original"};
  argv.insert(argv.end(), tags.begin(), tags.end());
  argv.push_back(path);
  // Starts at -1 so that a process that never ran cannot pass for one that ended with 0.
  int status = -1;
  EXPECT_EQ(runProcessAndWait(argv, &status), 0) << "exiftool did not start";
  EXPECT_EQ(status, 0) << name;
  return path;
}

// What one call returned, together with both outputs, so a test can also see whether they were
// written.
struct Read {
  int result;
  double longitude, latitude;
};

Read readTag(const std::string& path) {
  // The path reaches readPhotoGeotag through the shared file dialog buffer, not as an argument, so
  // it has to be set before the call.
  gpstest::chooseFile(path);
  // -999 is no valid latitude or longitude; finding it afterwards shows the output was not
  // touched.
  Read read = {0, -999, -999};
  read.result = readPhotoGeotag(&read.longitude, &read.latitude);
  return read;
}

// The 24 bytes of a stored position, three big-endian rationals.
std::string rationals(const std::uint32_t (&values)[6]) {
  // The highest byte goes first: 48 becomes 00 00 00 30 in hex. This has to match the byte order
  // exiftool writes, or the search in the test below finds nothing.
  std::string bytes;
  for (const std::uint32_t v : values)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char(v >> shift & 0xFF));
  return bytes;
}

TEST(PhotoGeotag, PositionsOfTheTags) {
  gpstest::GpsFolder folder;
  // Besides two opposite quadrants, the cases cover unknown reference letters, which count as
  // north and east, and the outermost values 90 and 180, which are still on the globe. The # after
  // a tag name makes exiftool store the value as given, without converting it.
  const struct {
    const char* name;
    std::vector<std::string> tags;
    double longitude, latitude;
  } cases[] = {
      {"ne.jpg", {"-GPSLatitude=48.5", "-GPSLatitudeRef=N", "-GPSLongitude=11.26", "-GPSLongitudeRef=E"}, 11.26, 48.5},
      {"sw.jpg", {"-GPSLatitude=48.5", "-GPSLatitudeRef=S", "-GPSLongitude=11.26", "-GPSLongitudeRef=W"}, -11.26,
       -48.5},
      {"other.jpg", {"-GPSLatitude=1.5", "-GPSLatitudeRef#=X", "-GPSLongitude=2.25", "-GPSLongitudeRef#=Q"}, 2.25, 1.5},
      {"edge.jpg", {"-GPSLatitude=90", "-GPSLatitudeRef=S", "-GPSLongitude=180", "-GPSLongitudeRef=W"}, -180, -90},
  };
  for (const auto& c : cases) {
    const Read read = readTag(geotagged(folder, c.name, c.tags));
    ASSERT_EQ(read.result, 1) << c.name;
    // Near and not equal, because the degrees are summed from fractions: 11 + 15/60 + 36/3600 for
    // 11.26.
    EXPECT_NEAR(read.longitude, c.longitude, 1e-12) << c.name;
    EXPECT_NEAR(read.latitude, c.latitude, 1e-12) << c.name;
  }
}

TEST(PhotoGeotag, ARationalWithDenominatorZeroIsLeftOut) {
  gpstest::GpsFolder folder;
  // 48.51 is stored as 48/1 30/1 36/1; its seconds then get denominator 0.
  const std::string path =
      geotagged(folder, "zero.jpg", {"-GPSLatitude=48.51", "-GPSLatitudeRef=N", "-GPSLongitude=2", "-GPSLongitudeRef=E"});
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same path is opened again for writing.
  in.close();
  const std::size_t at = bytes.find(rationals({48, 1, 30, 1, 36, 1}));
  ASSERT_NE(at, std::string::npos);
  // Both patterns are 24 bytes long, so the offsets and lengths stored in the file stay right.
  bytes.replace(at, 24, rationals({48, 1, 30, 1, 36, 0}));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before readTag opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  const Read read = readTag(path);
  ASSERT_EQ(read.result, 1);
  // 48 + 30/60 = 48.5: the 36 seconds, worth 0.01 degrees, drop out while the tag as a whole still
  // counts.
  EXPECT_NEAR(read.latitude, 48.5, 1e-12);
  EXPECT_NEAR(read.longitude, 2, 1e-12);
}

TEST(PhotoGeotag, NoPositionLeavesTheResultsUntouched) {
  gpstest::GpsFolder folder;
  // The reasons differ: a missing longitude, GPS data without a position, degrees that parse but
  // fail the range check, pictures with no GPS tags, and files that cannot be loaded as a picture.
  const std::string paths[] = {
      geotagged(folder, "latitude.jpg", {"-GPSLatitude=48.5", "-GPSLatitudeRef=N"}),  // one tag only
      geotagged(folder, "altitude.jpg", {"-GPSAltitude=300"}),
      // Degrees off the globe.
      geotagged(folder, "north.jpg", {"-GPSLatitude=400 0 0", "-GPSLatitudeRef=N", "-GPSLongitude=9", "-GPSLongitudeRef=E"}),
      geotagged(folder, "east.jpg", {"-GPSLatitude=48", "-GPSLatitudeRef=N", "-GPSLongitude=9999 0 0", "-GPSLongitudeRef=E"}),
      writePicture(folder, "plain.jpg", FIF_JPEG),
      writePicture(folder, "plain.png", FIF_PNG),
      folder.write("text.jpg", "not a picture"),
      folder.path("missing.jpg"),
  };
  for (const std::string& path : paths) {
    const Read read = readTag(path);
    EXPECT_EQ(read.result, 0) << path;
    // Both outputs are checked even where just one coordinate is bad: north.jpg has a valid
    // longitude of 9, which must not be written.
    EXPECT_EQ(read.longitude, -999) << path;
    EXPECT_EQ(read.latitude, -999) << path;
  }
}

}  // namespace
