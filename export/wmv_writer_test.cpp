/*
 * Runs the writer against real files in temporary folders and judges the results with ffprobe and
 * ffmpeg, not with the writer's own figures alone. Most tests go through writeMovie, which takes a
 * set of generated frames from creation to destruction; the others drive the writer by hand to
 * reach a particular state or failure. Two tests change settings of the FFmpeg layer, the encoder
 * finder and the packet failure, and put them back before their checks so that later tests start
 * unaffected.
 */
#include "export/wmv_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "export/testkit/dv_testkit.h"
#include "export/testkit/movie_testkit.h"
#include "platform/utf16.h"

namespace {

using movietest::Frames;

std::string errorOf(const WmvWriter* w) { return utf16ToUtf8(w->lastError); }

// Writes the frames through a fresh writer at that quality and rate; the
// writer's result of each step is checked on the way.
void writeMovie(const std::string& path, const Frames& frames, int quality, double fps, int pixelAspectNum = 1,
                int pixelAspectDen = 1) {
  // The ASSERT macros return from this helper only, so after a failure the calling test goes on
  // and its own checks on the file fail too.
  WmvWriter* w = wmvWriterCreate(fps, makeWmvProfile(quality, fps, frames.width, frames.height),
                                 AVRational{pixelAspectNum, pixelAspectDen}, path);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->state, WMV_READY) << errorOf(w);
  ASSERT_EQ(wmvConfigureInput(w, frames.width, frames.height, 24), 0) << errorOf(w);
  for (int i = 0; i < frames.count(); ++i)
    ASSERT_EQ(wmvAppendData(w, frames.width, frames.height, frames.frame(i), 24, frames.width * 3), 0) << errorOf(w);
  // The destruction completes the file, and the path holds the movie only from here on.
  EXPECT_EQ(wmvWriterDestroy(w), 0);
}

// -1 stands for a file that does not exist, which keeps it apart from an empty one.
long long sizeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST(WmvWriter, AsfWithWmv2AtTheFrameSizeAndItsPixelAspect) {
  dvtest::TempDir tmp;
  const std::string path = tmp.path() + "/clip.wmv";
  // Pixels of 16:15 widen 720 to 768, and 768 x 576 is the 4:3 picture expected below.
  writeMovie(path, movietest::sourceFrames("testsrc2", 720, 576, 5), 2, 25, 16, 15);
  EXPECT_EQ(movietest::probeFormat(path)["format_name"], "asf");
  auto s = movietest::probeStream(path);
  EXPECT_EQ(s["codec_name"], "wmv2");
  EXPECT_EQ(s["width"], "720");
  EXPECT_EQ(s["height"], "576");
  EXPECT_EQ(s["sample_aspect_ratio"], "16:15");
  EXPECT_EQ(s["display_aspect_ratio"], "4:3");
  EXPECT_EQ(movietest::probeFrames(path, "pict_type").size(), 5u);
}

TEST(WmvWriter, PacketTimesAreTruncatedMilliseconds) {
  struct Case {
    double fps;
    std::vector<std::string> pts;
  };
  // At 29.97 fps the third frame is due at 66.7 ms and must read 66; rounding would give 67. The
  // fourth, at 100.1 ms, shows that the cut fractions do not add up.
  const Case cases[] = {{25, {"0", "40", "80", "120"}}, {29.97, {"0", "33", "66", "100"}},
                        {12.5, {"0", "80", "160", "240"}}};
  const Frames frames = movietest::sourceFrames("testsrc2", 176, 144, 4);
  for (const Case& c : cases) {
    dvtest::TempDir tmp;
    const std::string path = tmp.path() + "/times.wmv";
    writeMovie(path, frames, 1, c.fps);
    EXPECT_EQ(movietest::probePackets(path, "pts"), c.pts) << c.fps;
  }
}

// 250 frames of 720 x 576 at 25 fps: ten seconds, whose bits a second stay
// within 15% of the profile's rate.
TEST(WmvWriter, BitRateFollowsTheProfile) {
  const Frames frames = movietest::sourceFrames("testsrc2", 720, 576, 250);
  ASSERT_EQ(frames.count(), 250);
  for (int quality = 0; quality <= 2; ++quality) {
    dvtest::TempDir tmp;
    const std::string path = tmp.path() + "/rate.wmv";
    writeMovie(path, frames, quality, 25);
    // File size in bits over the ten seconds, container overhead included. At quality 0 the target
    // is 2,000,000 bits a second, so about 2,125,000 to 2,875,000 bytes pass.
    const double bitsPerSecond = sizeOf(path) * 8.0 / 10.0;
    const double target = double(wmvBitRate(quality));
    EXPECT_NEAR(bitsPerSecond / target, 1.0, 0.15) << "quality " << quality << ": " << bitsPerSecond;
  }
}

// Rows of 1366 x 3 bytes are not a multiple of four: frames taken with a
// wrong row length would shear and lose their likeness.
TEST(WmvWriter, UnalignedRowsKeepThePicture) {
  // A row takes 4098 bytes, two more than a multiple of four.
  const Frames frames = movietest::sourceFrames("testsrc2", 1366, 768, 5);
  dvtest::TempDir tmp;
  const std::string path = tmp.path() + "/wide.wmv";
  writeMovie(path, frames, 5, 25);
  // A failed measurement gives -1 and so fails this bound as well.
  EXPECT_GE(movietest::moviePsnrY(path, frames), 30.0);
}

TEST(WmvWriter, BitmapEntriesForwardToTheRawOnes) {
  const Frames frames = movietest::sourceFrames("testsrc2", 176, 144, 3);
  dvtest::TempDir tmp;
  const std::string path = tmp.path() + "/bitmaps.wmv";
  // wmvConfigureInput is left out on purpose here, so that the first bitmap goes through the entry
  // of state 1.
  WmvWriter* w = wmvWriterCreate(25, makeWmvProfile(3, 25, 176, 144), AVRational{1, 1}, path);
  ASSERT_EQ(w->state, WMV_READY);
  WmvBitmap bitmap;
  bitmap.width = 176;
  bitmap.height = 144;
  bitmap.stride = 176 * 3;
  for (int i = 0; i < 3; ++i) {
    bitmap.pixels = frames.frame(i);
    // The first append in state 1 configures the input.
    ASSERT_EQ(wmvAppendBitmap(w, bitmap), 0) << errorOf(w);
    EXPECT_EQ(w->state, WMV_WRITING);
  }
  EXPECT_EQ(w->framesWritten, 3);
  // The time of the frame that would come next: 3 x 1000 / 25 ms.
  EXPECT_EQ(w->nextSampleTime, 120);
  EXPECT_EQ(wmvWriterRelease(w), 0);
  EXPECT_EQ(w->state, WMV_NOT_READY);
  // The record outlives its release, so the state 0 entries can be called without touching the
  // finished file.
  EXPECT_EQ(wmvAppendBitmap(w, bitmap), -1) << "state 0 fails at once";
  EXPECT_EQ(wmvAppendData(w, 176, 144, frames.frame(0), 24, 176 * 3), -1);
  wmvWriterDestroy(w);
  EXPECT_GE(movietest::moviePsnrY(path, frames), 30.0);
}

TEST(WmvWriter, ReplacesAnExistingFileAndTakesAnyPath) {
  dvtest::TempDir tmp;
  const Frames frames = movietest::sourceFrames("testsrc2", 176, 144, 2);
  const std::string unicode = tmp.path() + "/Reise über Köln.wmv";
  {
    // Puts a file that is no movie at the target; ffprobe finds a codec there only if it was
    // replaced.
    std::FILE* f = std::fopen(unicode.c_str(), "wb");
    std::fputs("old", f);
    std::fclose(f);
  }
  writeMovie(unicode, frames, 2, 25);
  EXPECT_EQ(movietest::probeStream(unicode)["codec_name"], "wmv2");
  // A relative path is taken from the current folder.
  char before[4096];
  // The current folder belongs to the whole process, so it is saved here and restored before the
  // result is probed.
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(::chdir(tmp.path().c_str()), 0);
  writeMovie("relative.wmv", frames, 2, 25);
  ASSERT_EQ(::chdir(before), 0);
  EXPECT_EQ(movietest::probeStream(tmp.path() + "/relative.wmv")["codec_name"], "wmv2");
  // A name as long as the file system allows (255 bytes).
  const std::string longName = std::string(251, 'n') + ".wmv";
  writeMovie(tmp.path() + "/" + longName, frames, 2, 25);
  EXPECT_EQ(movietest::probeStream(tmp.path() + "/" + longName)["codec_name"], "wmv2");
  // Nothing else is left in the folder: the temporary files were renamed.
  EXPECT_EQ(sizeOf(tmp.path() + "/relative.wmv") > 0, true);
  // The C locale sorts by byte value, which puts 'R' before 'n' and 'n' before 'r'; -A lists names
  // that begin with a dot too, so a hidden leftover would show.
  std::string out, err;
  dvtest::runCapture({"env", "LC_ALL=C", "ls", "-A", tmp.path()}, out, err);
  EXPECT_EQ(out, "Reise über Köln.wmv\n" + longName + "\nrelative.wmv\n");
}

// Stands in for the encoder lookup and finds nothing, as if FFmpeg had been built without the
// encoder.
const AVCodec* noEncoder(const char*) { return nullptr; }

TEST(WmvWriter, SetUpFailuresLeaveStateZeroAndTheirText) {
  dvtest::TempDir tmp;
  struct Case {
    const char* name;
    std::string path;
    int width, height;
    double fps;
    bool hideEncoders;
    const char* text;
    bool encoder;
  };
  // Each case passes the checks that come before its own: the odd size has a sound profile and an
  // encoder that is found, and the missing folder matters only when the file is opened.
  const Case cases[] = {
      {"unwritable folder", tmp.path() + "/missing/clip.wmv", 720, 576, 25, false,
       "Unable to Set Output Filename: No such file or directory", false},
      {"no rate", tmp.path() + "/clip.wmv", 720, 576, 0, false, "Unable to Load System Profile", false},
      {"odd size", tmp.path() + "/clip.wmv", 721, 576, 25, false, "Unable to Set System Profile", true},
      {"encoder missing", tmp.path() + "/clip.wmv", 720, 576, 25, true, "Unable to Create Media Writer Object", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FfmpegEncoderFinder before = setFfmpegEncoderFinder(c.hideEncoders ? noEncoder : nullptr);
    WmvWriter* w = wmvWriterCreate(c.fps, makeWmvProfile(2, c.fps, c.width, c.height), AVRational{1, 1}, c.path);
    // Put back right after the creation, so that a failing assertion below cannot leave the
    // encoders hidden for other tests.
    setFfmpegEncoderFinder(before);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->state, WMV_NOT_READY);
    // rfind from position 0 matches at the very start only, so the text has to be a prefix while
    // FFmpeg's reason after it may vary.
    EXPECT_EQ(errorOf(w).rfind(c.text, 0), 0u) << errorOf(w);
    EXPECT_EQ(w->encoderFailed, c.encoder);
    // Returns 0 although the set-up failed, because state 0 has no file to finish.
    EXPECT_EQ(wmvWriterDestroy(w), 0);
  }
  std::string out, err;
  dvtest::runCapture({"ls", "-A", tmp.path()}, out, err);
  EXPECT_EQ(out, "") << "no file and no temporary file is left";
}

TEST(WmvWriter, ConfigureRefusesOtherDepths) {
  dvtest::TempDir tmp;
  WmvWriter* w = wmvWriterCreate(25, makeWmvProfile(2, 25, 176, 144), AVRational{1, 1}, tmp.path() + "/a.wmv");
  ASSERT_EQ(w->state, WMV_READY);
  // Sixteen bits are refused before the encoder is opened. The writer stays in state 1, so it is
  // the destruction that releases it.
  EXPECT_EQ(wmvConfigureInput(w, 176, 144, 16), -1);
  EXPECT_EQ(errorOf(w).rfind("Unable to Set Media Type", 0), 0u);
  wmvWriterDestroy(w);
}

// The twentieth frame's write fails: the writer is released with the
// failure's text and the nineteen frames before it play.
TEST(WmvWriter, AFailedWriteKeepsTheFramesBefore) {
  dvtest::TempDir tmp;
  const std::string path = tmp.path() + "/cut.wmv";
  const Frames frames = movietest::sourceFrames("testsrc2", 176, 144, 25);
  WmvWriter* w = wmvWriterCreate(25, makeWmvProfile(3, 25, 176, 144), AVRational{1, 1}, path);
  ASSERT_EQ(wmvConfigureInput(w, 176, 144, 24), 0);
  // Packets count from 0, so 19 is the twentieth. The encoder hands out one packet per frame
  // without delay, which is why the append with the same index fails.
  setFfmpegPacketWriteFailure(19);
  int failedAt = -1;
  for (int i = 0; i < frames.count() && failedAt < 0; ++i)
    if (wmvAppendData(w, 176, 144, frames.frame(i), 24, 176 * 3) != 0) failedAt = i;
  // Switched off before the checks, so that a failing assertion cannot leave it armed.
  setFfmpegPacketWriteFailure(-1);
  EXPECT_EQ(failedAt, 19);
  EXPECT_EQ(w->state, WMV_NOT_READY);
  // The whole text is compared: finishing the file after the failure succeeded, so no second
  // failure text was added to it.
  EXPECT_EQ(errorOf(w), "Unable to Write Frame: No space left on device");
  wmvWriterDestroy(w);
  const Frames decoded = movietest::decodeMovie(path);
  ASSERT_EQ(decoded.count(), 19);
  Frames first = frames;
  // Cuts the reference to the 19 decoded frames, so that the comparison covers the same pictures
  // on both sides.
  first.bytes.resize(decoded.bytes.size());
  EXPECT_GE(movietest::moviePsnrY(path, first), 30.0);
}

}  // namespace
