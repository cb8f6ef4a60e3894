/*
 * Drives the writer through create, append and finish with generated frames, then reads each movie
 * back through the movie testkit and compares tags, durations, sizes, field information and
 * pictures. Passing cases go through writeMovie, which runs the whole sequence and carries the
 * writer's error text into the assertion. The two tests of failures call the writer step by step,
 * because they look at its state and text in between. The fixture records the system boxes and
 * afterwards resets the global hooks, so a fault injected by one test does not reach the next.
 */
#include "export/quicktime_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/testkit/dv_testkit.h"
#include "export/testkit/movie_testkit.h"
#include "gui/ui_text.h"
#include "platform/error_box.h"
#include "platform/utf16.h"

namespace {

using movietest::Frames;

// One entry per box, in the order shown. It stands outside the fixture because recordBox is a
// plain function without access to the test object.
std::vector<std::u16string> shownBoxes;

// Joins caption and lines with '|', so a box "Error" with two lines becomes "Error|first|second"
// and a test can compare it as one string.
void recordBox(const char16_t* caption, const char16_t* const* lines, int count) {
  std::u16string text = caption;
  for (int i = 0; i < count; ++i) text += u"|" + std::u16string(lines[i]);
  shownBoxes.push_back(text);
}

// Captures the system boxes the writer shows.
class QuickTimeWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shownBoxes.clear();
    setPlatformErrorSink(recordBox);
  }
  void TearDown() override {
    setPlatformErrorSink(nullptr);
    // TearDown also runs after a fatal ASSERT has left the test body early, so the hooks are reset
    // here even where a test resets them itself.
    setFfmpegEncoderFinder(nullptr);
    setFfmpegPacketWriteFailure(-1);
  }
  // A new fixture object is made for each test, so the directory listings below see only that
  // test's own files.
  dvtest::TempDir tmp;
};

// The default of 25 fps gives 600 / 25 = 24 time units per frame, the duration several tests
// expect.
QuickTimeFrameFormat formatOf(const Frames& frames, double fps = 25, int pixelAspect = 0, int fieldOrder = 0) {
  QuickTimeFrameFormat f;
  f.width = frames.width;
  f.height = frames.height;
  f.frameRate = fps;
  f.pixelAspect = pixelAspect;
  f.fieldOrder = fieldOrder;
  return f;
}

// Also usable after a failed create or after the finish: releasing the movie leaves the text in
// the writer.
std::string errorOf(const QuickTimeWriter& w) { return utf16ToUtf8(w.lastError); }

// Records the frames as a movie; false (with the writer's text) on a failure.
::testing::AssertionResult writeMovie(const std::string& path, const Frames& frames, int codec, int quality,
                                      const QuickTimeFrameFormat& format) {
  QuickTimeWriter w;
  quickTimeWriterInit(&w);
  // A failed create has already released the writer, so returning here needs no finish.
  if (quickTimeCreate(codec, &w, format, quality, path) != 0)
    return ::testing::AssertionFailure() << "create: " << errorOf(w);
  // The rows are packed at three bytes per pixel, so the stride is 192 bytes for a 64-pixel frame.
  for (int i = 0; i < frames.count(); ++i)
    if (quickTimeAppend(&w, frames.frame(i), frames.width * 3) != 0)
      return ::testing::AssertionFailure() << "frame " << i << ": " << errorOf(w);
  // The movie appears at path only through the finish, which writes the index and renames the
  // temporary file, so no test may read it earlier.
  if (quickTimeFinish(&w) != 0) return ::testing::AssertionFailure() << "finish: " << errorOf(w);
  return ::testing::AssertionSuccess();
}

const char* const TAGS[QUICKTIME_CODEC_COUNT] = {"cvid", "jpeg", "mp4v", "avc1", "avc1", "png ", "mjp2"};

// Every codec index, and two outside the table: the mapped tag, the time
// scale 600 and one sample per frame of 24 units at 25 fps.
TEST_F(QuickTimeWriterTest, EveryCodecWritesItsTagAtTimescale600) {
  const Frames frames = movietest::sourceFrames("testsrc2", 64, 48, 12);
  for (int codec = -1; codec <= QUICKTIME_CODEC_COUNT; ++codec) {
    SCOPED_TRACE(codec);
    const std::string path = tmp.path() + "/codec.mov";
    ASSERT_TRUE(writeMovie(path, frames, codec, 3, formatOf(frames)));
    auto s = movietest::probeStream(path);
    const bool inTable = codec >= 0 && codec < QUICKTIME_CODEC_COUNT;
    // The indexes -1 and QUICKTIME_CODEC_COUNT lie just outside the table and must fall back to
    // MPEG-4 instead of failing.
    EXPECT_EQ(s["codec_tag_string"], inTable ? TAGS[codec] : "mp4v");
    EXPECT_EQ(s["time_base"], "1/600");
    EXPECT_EQ(movietest::movieSampleDurations(path), std::vector<uint32_t>(12, 24));
    EXPECT_EQ(movietest::decodeMovie(path).count(), 12);
  }
  EXPECT_TRUE(shownBoxes.empty());
}

// At 29.97 fps 300 frames last 6,006 units: each 50 frames 49 of 20 and one
// of 21. Encoders that hold frames back give them all at the end.
TEST_F(QuickTimeWriterTest, NtscRateKeepsItsLength) {
  const Frames frames = movietest::sourceFrames("testsrc2", 64, 48, 300);
  for (int codec = 0; codec < QUICKTIME_CODEC_COUNT; ++codec) {
    SCOPED_TRACE(codec);
    const std::string path = tmp.path() + "/ntsc.mov";
    ASSERT_TRUE(writeMovie(path, frames, codec, 2, formatOf(frames, 29.97)));
    const std::vector<uint32_t> durations = movietest::movieSampleDurations(path);
    // Fatal, because the loop below reads 300 entries.
    ASSERT_EQ(durations.size(), 300u);
    uint32_t total = 0;
    for (int i = 0; i < 300; ++i) {
      total += durations[i];
      // A frame lasts 600 x 1001 / 30000 = 20.02 units, so the running total is a whole number
      // only after every 50 frames: 1001 at i = 49, 2002 at i = 99. In between, the starts are
      // rounded.
      if (i % 50 == 49) { EXPECT_EQ(total, 1001u * (i / 50 + 1)) << i; }
    }
    EXPECT_EQ(total, 6006u);
    auto s = movietest::probeStream(path);
    // The rate given as 29.97 must come back as the exact fraction: 300 frames in 6006 / 600
    // seconds are 30000/1001 per second.
    EXPECT_EQ(s["avg_frame_rate"], "30000/1001");
    EXPECT_EQ(s["duration_ts"], "6006");
  }
}

// The track width is the frame width times the pixel aspect: 720 x 16/15 = 768, 720 x 64/45 = 1024
// and 720 x 8/9 = 640. The height stays as it is.
TEST_F(QuickTimeWriterTest, TrackHeaderShowsSquarePixels) {
  struct Case {
    int width, height, pixelAspect;
    double trackWidth;
    const char* sar;
    const char* dar;
  };
  const Case cases[] = {{720, 576, 1, 768, "16:15", "4:3"},
                        {720, 576, 2, 1024, "64:45", "16:9"},
                        {720, 480, 3, 640, "8:9", "4:3"},
                        {720, 576, 0, 720, "1:1", "5:4"}};
  for (const Case& c : cases) {
    const Frames frames = movietest::sourceFrames("testsrc2", c.width, c.height, 2);
    for (int codec = 0; codec < QUICKTIME_CODEC_COUNT; ++codec) {
      // Aspect 1 runs through every codec, the other three with JPEG alone.
      if (c.pixelAspect != 1 && codec != QUICKTIME_JPEG) continue;  // the track header is the codec's alike
      SCOPED_TRACE(std::to_string(codec) + " aspect " + std::to_string(c.pixelAspect));
      const std::string path = tmp.path() + "/aspect.mov";
      ASSERT_TRUE(writeMovie(path, frames, codec, 1, formatOf(frames, 25, c.pixelAspect)));
      double width = 0, height = 0;
      ASSERT_TRUE(movietest::movieTrackSize(path, width, height));
      EXPECT_EQ(width, c.trackWidth);
      EXPECT_EQ(height, c.height);
      auto s = movietest::probeStream(path);
      // Only the track rectangle is stretched; the coded picture keeps its 720 pixels.
      EXPECT_EQ(s["width"], std::to_string(c.width));
      EXPECT_EQ(s["sample_aspect_ratio"], c.sar);
      EXPECT_EQ(s["display_aspect_ratio"], c.dar);
    }
  }
}

// 'fiel' follows the field order: 1/0 progressive, 2/1 upper field first,
// 2/6 lower first. MPEG-4 and H.264 code the fields themselves; the order
// the stream's own picture timing gives (where it has one, as H.264 does)
// agrees with the order of the fields in every frame.
TEST_F(QuickTimeWriterTest, FieldInformationFollowsTheFieldOrder) {
  struct Case {
    int fieldOrder, count, detail;
    const char* interlaced;
    const char* topFirst;
    const char* streamOrder;
  };
  // Orders 1 and 3 both stand for the values that mean lower field first, so they expect the same
  // result.
  const Case cases[] = {{0, 1, 0, "0", "0", "progressive"},
                        {2, 2, 1, "1", "1", "tt"},
                        {1, 2, 6, "1", "0", "bb"},
                        {3, 2, 6, "1", "0", "bb"}};
  const Frames frames = movietest::sourceFrames("testsrc2", 160, 128, 3);
  for (const Case& c : cases) {
    for (int codec = 0; codec < QUICKTIME_CODEC_COUNT; ++codec) {
      SCOPED_TRACE(std::to_string(codec) + " order " + std::to_string(c.fieldOrder));
      const std::string path = tmp.path() + "/fields.mov";
      ASSERT_TRUE(writeMovie(path, frames, codec, 2, formatOf(frames, 25, 0, c.fieldOrder)));
      // Codecs that code the fields themselves are checked by the flags of their decoded frames,
      // the others by the field entry in the sample description.
      if (quickTimeCodecOf(codec).codesFields) {
        for (const std::string& f : movietest::probeFrames(path, "interlaced_frame,top_field_first"))
          EXPECT_EQ(f, std::string(c.interlaced) + "," + (c.fieldOrder ? c.topFirst : "0"));
        const std::string streamOrder = movietest::probeStream(path)["field_order"];
        // A stream without an order of its own reports "unknown", which is let pass because the
        // frame flags above have already been checked.
        if (streamOrder != "unknown") {
          EXPECT_EQ(streamOrder, c.streamOrder);
        }
      } else {
        int count = 0, detail = 0;
        ASSERT_TRUE(movietest::movieFieldInfo(path, count, detail));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(detail, c.detail);
      }
    }
  }
}

// PSNR never falls as the quality rises; PNG is exact at every quality, and
// JPEG 2000 at the lossless one.
TEST_F(QuickTimeWriterTest, QualityRaisesThePicture) {
  const Frames frames = movietest::sourceFrames("testsrc2", 176, 144, 4);
  for (int codec = 0; codec < QUICKTIME_CODEC_COUNT; ++codec) {
    // Starts again at 0 for each codec, since the comparison is between qualities of one codec
    // only.
    double previous = 0;
    for (int quality = 0; quality <= 5; ++quality) {
      SCOPED_TRACE(std::to_string(codec) + " quality " + std::to_string(quality));
      const std::string path = tmp.path() + "/quality.mov";
      ASSERT_TRUE(writeMovie(path, frames, codec, quality, formatOf(frames)));
      const double psnr = movietest::moviePsnrY(path, frames);
      // Equal values are allowed, because a lossless codec gives the same picture at every
      // quality.
      EXPECT_GE(psnr, previous);
      previous = psnr;
      const bool lossless = codec == QUICKTIME_PNG || (codec == QUICKTIME_JPEG2000 && quality == 5);
      if (lossless) { EXPECT_EQ(movietest::decodeMovie(path).bytes, frames.bytes); }
      // Profile and pixel format must stay the same at every quality, so that the quality setting
      // never moves the movie to another H.264 profile.
      if (codec == QUICKTIME_H264 || codec == QUICKTIME_SORENSON3) {
        auto s = movietest::probeStream(path);
        EXPECT_EQ(s["profile"], "High");
        EXPECT_EQ(s["pix_fmt"], "yuv420p");
      }
    }
    // After the loop, previous holds the PSNR of quality 5, the best one.
    EXPECT_GT(previous, 30.0) << codec;
  }
}

// Hides one encoder by name and passes every other lookup on to libavcodec, so the writer has to
// take its next choice.
const AVCodec* withoutOpenJpeg(const char* name) {
  return std::string(name) == "libopenjpeg" ? nullptr : avcodec_find_encoder_by_name(name);
}

TEST_F(QuickTimeWriterTest, Jpeg2000WithoutOpenJpegUsesLibavcodecsOwn) {
  setFfmpegEncoderFinder(withoutOpenJpeg);
  const Frames frames = movietest::sourceFrames("testsrc2", 64, 48, 2);
  const std::string path = tmp.path() + "/own.mov";
  // Quality 5 is the lossless one, so the substitute encoder can be held to the exact source
  // bytes.
  ASSERT_TRUE(writeMovie(path, frames, QUICKTIME_JPEG2000, 5, formatOf(frames)));
  auto s = movietest::probeStream(path);
  EXPECT_EQ(s["codec_tag_string"], "mjp2");
  EXPECT_EQ(movietest::decodeMovie(path).bytes, frames.bytes);
}

TEST_F(QuickTimeWriterTest, ReplacesAnExistingFileAndTakesAnyPath) {
  const Frames frames = movietest::sourceFrames("testsrc2", 64, 48, 2);
  const std::string unicode = tmp.path() + "/Fahrt über Lübeck.mov";
  {
    // Puts a file at the target first; the finished movie has to take its place.
    std::FILE* f = std::fopen(unicode.c_str(), "wb");
    std::fputs("old", f);
    std::fclose(f);
  }
  ASSERT_TRUE(writeMovie(unicode, frames, QUICKTIME_PNG, 3, formatOf(frames)));
  EXPECT_EQ(movietest::decodeMovie(unicode).bytes, frames.bytes);
  char before[4096];
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(::chdir(tmp.path().c_str()), 0);
  // The result is kept and asserted only after the folder is changed back. The current folder
  // belongs to the whole process, so leaving the test in between would move the later tests too.
  const bool written = writeMovie("relative.mov", frames, QUICKTIME_PNG, 3, formatOf(frames));
  ASSERT_EQ(::chdir(before), 0);
  ASSERT_TRUE(written);
  EXPECT_EQ(movietest::decodeMovie(tmp.path() + "/relative.mov").bytes, frames.bytes);
  std::string out, err;
  // -A lists dot files as well, so a temporary output file left behind would show up here.
  dvtest::runCapture({"ls", "-A", tmp.path()}, out, err);
  EXPECT_EQ(out, "Fahrt über Lübeck.mov\nrelative.mov\n");
}

// Answers every lookup with null, as if the library had no encoder at all.
const AVCodec* noEncoder(const char*) { return nullptr; }
// An encoder that cannot open at an even size that is no multiple of four.
const AVCodec* cinepakForEverything(const char*) { return avcodec_find_encoder_by_name("cinepak"); }

// Each set-up failure shows one system box titled "Error" and leaves no file.
TEST_F(QuickTimeWriterTest, SetUpFailuresShowOneBoxEach) {
  struct Case {
    const char* name;
    std::string folder;
    int codec, width, height;
    FfmpegEncoderFinder finder;
    std::string box;
  };
  const std::string encoderText = utf16ToUtf8(uiText(26));
  // 65 is odd and 66 is even but no multiple of 4, so each breaks one size rule. In the last case
  // 66 suits MPEG-4, so the failure comes only when the substituted Cinepak encoder is opened.
  const Case cases[] = {
      {"unwritable folder", "/missing", QUICKTIME_PNG, 64, 48, nullptr,
       "Error|Unable to Create Movie File: No such file or directory"},
      {"odd size for 4:2:0", "", QUICKTIME_H264, 65, 48, nullptr,
       "Error|" + encoderText + "|H.264: the width and height must be multiples of 2"},
      {"Cinepak off fours", "", QUICKTIME_CINEPAK, 66, 48, nullptr,
       "Error|" + encoderText + "|Cinepak: the width and height must be multiples of 4"},
      {"encoder missing", "", QUICKTIME_JPEG2000, 64, 48, noEncoder,
       "Error|" + encoderText + "|JPEG2000: Encoder not found"},
      {"failed encoder open", "", QUICKTIME_MPEG4, 66, 48, cinepakForEverything,
       "Error|" + encoderText + "|MPEG4: Invalid argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shownBoxes.clear();
    setFfmpegEncoderFinder(c.finder);
    QuickTimeWriter w;
    quickTimeWriterInit(&w);
    QuickTimeFrameFormat format;
    format.width = c.width;
    format.height = c.height;
    format.frameRate = 25;
    EXPECT_EQ(quickTimeCreate(c.codec, &w, format, 3, tmp.path() + c.folder + "/clip.mov"), -1);
    // Reset before the checks, because the fatal one below may leave the test.
    setFfmpegEncoderFinder(nullptr);
    EXPECT_EQ(w.state, QUICKTIME_NOT_READY);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(utf16ToUtf8(shownBoxes[0]), c.box);
    // In state 0 the append entry only fails, so a single pixel will do for a frame. The finish of
    // a writer without a movie has nothing to do and gives 0.
    const uint8_t pixel[3] = {};
    EXPECT_EQ(quickTimeAppend(&w, pixel, 3), -1);
    EXPECT_EQ(quickTimeFinish(&w), 0);
  }
  std::string out, err;
  dvtest::runCapture({"ls", "-A", tmp.path()}, out, err);
  EXPECT_EQ(out, "");
}

// The twentieth frame's write fails (met by its append, or by the finish when
// the encoder's threads hold it back): one failure text and no box; the
// movie finished afterwards holds the nineteen frames before.
TEST_F(QuickTimeWriterTest, AFailedWriteKeepsTheFramesBefore) {
  const Frames frames = movietest::sourceFrames("testsrc2", 64, 48, 25);
  for (int codec : {QUICKTIME_PNG, QUICKTIME_JPEG}) {
    SCOPED_TRACE(codec);
    const std::string path = tmp.path() + "/cut.mov";
    QuickTimeWriter w;
    quickTimeWriterInit(&w);
    ASSERT_EQ(quickTimeCreate(codec, &w, formatOf(frames), 5, path), 0);
    // Packets count from 0, so 19 is the twentieth. It is set after the create, which must
    // succeed.
    setFfmpegPacketWriteFailure(19);
    int failedAt = -1;
    for (int i = 0; i < frames.count() && failedAt < 0; ++i)
      if (quickTimeAppend(&w, frames.frame(i), frames.width * 3) != 0) failedAt = i;
    const int finished = quickTimeFinish(&w);
    setFfmpegPacketWriteFailure(-1);
    // An encoder that holds frames back meets the failing write later than frame 19, or only in
    // the finish, so either report is accepted.
    EXPECT_TRUE(failedAt >= 19 || finished != 0);
    EXPECT_EQ(errorOf(w), "Unable to Add Media Sample: No space left on device");
    EXPECT_TRUE(shownBoxes.empty());
    const Frames decoded = movietest::decodeMovie(path);
    ASSERT_EQ(decoded.count(), 19);
    EXPECT_EQ(movietest::movieSampleDurations(path), std::vector<uint32_t>(19, 24));
    if (codec == QUICKTIME_PNG) {
      // Compares with the first 19 source frames, 19 x 64 x 48 x 3 = 175,104 bytes. Only PNG is
      // held to exact bytes, as JPEG loses detail.
      EXPECT_EQ(decoded.bytes,
                std::vector<uint8_t>(frames.bytes.begin(), frames.bytes.begin() + decoded.bytes.size()));
    }
  }
}

}  // namespace
