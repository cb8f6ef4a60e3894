/*
 * Tests the writer by writing real files and reading them back in two ways: walking the chunks
 * byte by byte, and probing and decoding them through the testkit. The fixture opens a writer with
 * one uncompressed video stream in a temporary directory, and generated frames let decoded pixels
 * be compared exactly. A low RIFF limit makes small files cross into extension RIFFs, and a sink
 * that fails on demand exercises the cut-back. One further test covers the conversion of frame
 * rates to fractions.
 */
#include "export/riff_avi_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "export/riff_formats.h"
#include "export/testkit/avi_testkit.h"
#include "export/testkit/dv_testkit.h"
#include "export/testkit/failing_sink.h"

namespace {

using avitest::Chunk;

constexpr int W = 160, H = 120;
constexpr std::size_t FRAME_BYTES = W * H * 3;  // rows of 480 bytes: no padding
constexpr std::uint64_t ONE_MB = 1 << 20;

// Frame n as the DIB stores it: a pattern no two frames share.
std::vector<std::uint8_t> dibFrame(int n) {
  std::vector<std::uint8_t> f(FRAME_BYTES);
  // 13 is odd, so n * 13 modulo 256 differs for every n from 0 to 255, enough for the 200 frames
  // used here. Neighbouring rows differ by 480 * 7 + 1 = 3361, which is 33 modulo 256, so a
  // shifted or flipped row shows up.
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i * 7 + n * 13 + i / 480);
  return f;
}

// The same frame top row first, as a decoder gives it.
std::string decodedFrame(int n) {
  const std::vector<std::uint8_t> f = dibFrame(n);
  std::string top;
  // An uncompressed DIB of positive height stores its bottom row first, so the rows are copied
  // from last to first.
  for (int r = H - 1; r >= 0; --r) top.append(reinterpret_cast<const char*>(&f[r * W * 3]), W * 3);
  return top;
}

class RiffAviWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    path = dir.path() + "/clip.avi";
    // The failure settings are shared between tests; without this reset one test's planned failure
    // would reach the next.
    avitest::sinkFailure = avitest::SinkFailure{};
  }

  // An uncompressed 24-bit stream at 25 frames a second.
  AviWriter* open(std::uint64_t limit, RiffSinkOpener opener = openFileSink) {
    RiffSink sink;
    if (opener(path, &sink) != 0) return nullptr;
    AviWriter* w = aviWriterCreate(sink, limit);
    // No cleanup is needed here, because aviWriterCreate discards the sink itself when it refuses.
    if (!w) return nullptr;
    bitmapInfoHeader(bitmap, W, H, 24, 0, FRAME_BYTES);
    AviStreamInfo info;
    info.type = fourcc("vids");
    info.rate = {25, 1};
    info.width = W;
    info.height = H;
    // Three bytes, so the terminating zero is copied too.
    std::memcpy(info.chunkKind, "db", 3);
    info.format = bitmap;
    info.formatBytes = sizeof bitmap;
    // Stream numbers start at 0, so comparing with 0 checks both success and that this is the
    // first stream.
    if (aviWriterAddStream(w, info) != 0 || aviWriterBegin(w, {25, 1}, W, H) != 0) {
      aviWriterDiscard(w);
      return nullptr;
    }
    return w;
  }

  void writeFrames(AviWriter* w, int count) {
    for (int n = 0; n < count; ++n) {
      const std::vector<std::uint8_t> f = dibFrame(n);
      // A failed ASSERT leaves only this helper, not the test that called it.
      ASSERT_EQ(aviWriterWrite(w, 0, f.data(), f.size(), true), 0) << "frame " << n;
    }
  }

  dvtest::TempDir dir;
  std::string path;
  std::uint8_t bitmap[BITMAP_INFO_HEADER_BYTES];
};

TEST(AviRate, TelevisionRatesAreExactAndOthersSmallFractions) {
  struct Case {
    double fps;
    std::uint32_t rate, scale, microseconds;
  };
  // The float variants matter because 29.97f is not the same number as 29.97, yet both must give
  // 30000/1001. The microseconds are rounded to the nearest: 1000000 * 1001 / 30000 = 33366.7
  // gives 33367.
  const Case cases[] = {
      {25, 25, 1, 40000},          {30, 30, 1, 33333},
      {29.97, 30000, 1001, 33367}, {23.976, 24000, 1001, 41708},
      {59.94, 60000, 1001, 16683}, {29.97f, 30000, 1001, 33367},
      {23.976f, 24000, 1001, 41708}, {59.94f, 60000, 1001, 16683},
      {12.5, 25, 2, 80000},        {12.5f, 25, 2, 80000},
      {14.99f, 1499, 100, 66711},  {0.25, 1, 4, 4000000},
      {0.4, 2, 5, 2500000},        {1000, 1000, 1, 1000},
  };
  for (const Case& c : cases) {
    AviRate r;
    ASSERT_EQ(aviRateOf(c.fps, &r), 0) << c.fps;
    EXPECT_EQ(r.rate, c.rate) << c.fps;
    EXPECT_EQ(r.scale, c.scale) << c.fps;
    EXPECT_EQ(aviMicrosecondsPerFrame(r), c.microseconds) << c.fps;
  }
  AviRate r;
  for (double bad : {0.0, -25.0, double(NAN), double(INFINITY), 1e12}) EXPECT_EQ(aviRateOf(bad, &r), -1) << bad;
}

TEST_F(RiffAviWriter, OpenDmlFilePastTheLimitReadsWhole) {
  AviWriter* w = open(ONE_MB);
  ASSERT_NE(w, nullptr);
  writeFrames(w, 200);
  ASSERT_EQ(aviWriterClose(w), 0);

  const std::string f = avitest::readFile(path);
  const std::vector<Chunk> top = avitest::topChunks(f);
  std::uint64_t covered = 0;
  int extensions = 0;
  for (const Chunk& c : top) {
    EXPECT_EQ(c.id, "RIFF");
    // A chunk's size field leaves out its own 8-byte header, hence the 8 added here and in the sum
    // below.
    EXPECT_LE(c.size + 8u, ONE_MB);
    extensions += c.form == "AVIX";
    covered += 8 + c.size;
  }
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top[0].form, "AVI ");
  // A frame takes 57600 + 8 bytes, so 18 fit into each RIFF beside headers and indexes. The 200
  // frames therefore need 12 RIFFs, 11 of them extensions; the check leaves room for layout
  // changes.
  EXPECT_GE(extensions, 5);  // 11.5 MB of frames at 1 MB a RIFF
  EXPECT_EQ(covered, f.size()) << "the RIFFs cover the whole file";

  Chunk dmlh, avih, strh;
  ASSERT_TRUE(avitest::findChunk(f, {"LIST:hdrl", "LIST:odml", "dmlh"}, &dmlh));
  EXPECT_EQ(avitest::u32At(f, dmlh.dataOffset()), 200u);
  ASSERT_TRUE(avitest::findChunk(f, {"LIST:hdrl", "LIST:strl", "strh"}, &strh));
  EXPECT_EQ(avitest::u32At(f, strh.dataOffset() + 32), 200u) << "stream length";

  // A legacy reader sees the first RIFF: its frame count and idx1 agree.
  ASSERT_TRUE(avitest::findChunk(f, {"LIST:hdrl", "avih"}, &avih));
  Chunk idx1, movi;
  ASSERT_TRUE(avitest::findChunk(f, {"idx1"}, &idx1));
  ASSERT_TRUE(avitest::findChunk(f, {"LIST:movi"}, &movi));
  const std::uint32_t firstFrames = avitest::u32At(f, avih.dataOffset() + 16);
  // idx1 has one 16-byte entry per chunk, so this ties the main header's frame count to the index.
  EXPECT_EQ(idx1.size, 16 * firstFrames);
  EXPECT_GT(firstFrames, 10u);
  EXPECT_LT(firstFrames, 200u);
  for (std::uint32_t e = 0; e < firstFrames; ++e) {
    const std::uint64_t entry = idx1.dataOffset() + 16 * e;
    // Legacy offsets count from the `movi` form type and lead to the chunk's header, so the id
    // must be readable there.
    const std::uint64_t chunk = movi.dataOffset() + avitest::u32At(f, entry + 8);
    ASSERT_EQ(f.substr(chunk, 4), "00db") << e;
    EXPECT_EQ(avitest::u32At(f, chunk + 4), FRAME_BYTES);
    EXPECT_EQ(avitest::u32At(f, entry + 4), 0x10u) << "key frame";
  }

  const auto probe = avitest::probeStream(path, "v:0");
  EXPECT_EQ(probe.at("nb_read_packets"), "200");
  EXPECT_EQ(probe.at("r_frame_rate"), "25/1");
  EXPECT_EQ(avitest::decodeWarnings(path), "");
  // Frame 199 starts at 7.96 seconds and lies in the last extension RIFF, far beyond what idx1
  // covers.
  EXPECT_EQ(avitest::decodeRaw(path, "v:0", "bgr24", 199 / 25.0), decodedFrame(199))
      << "a seek decodes the last frame";
  const std::string all = avitest::decodeRaw(path, "v:0", "bgr24");
  ASSERT_EQ(all.size(), 200 * FRAME_BYTES);
  EXPECT_EQ(all.substr(123 * FRAME_BYTES, FRAME_BYTES), decodedFrame(123));
}

TEST_F(RiffAviWriter, FailedChunkIsCutBackAndTheFileStaysWhole) {
  avitest::sinkFailure.chunkId = "00db";
  // The first four frames pass and the fifth append fails.
  avitest::sinkFailure.failAt = 5;
  AviWriter* w = open(ONE_MB, avitest::failingSinkOpener);
  ASSERT_NE(w, nullptr);
  writeFrames(w, 4);
  const std::vector<std::uint8_t> f5 = dibFrame(4);
  EXPECT_EQ(aviWriterWrite(w, 0, f5.data(), f5.size(), true), -1);
  EXPECT_EQ(avitest::sinkFailure.cutBacks, 1);
  // Closing succeeds because the cut-back worked: the failed chunk does not mark the writer as
  // broken.
  ASSERT_EQ(aviWriterClose(w), 0);

  const std::string f = avitest::readFile(path);
  const std::vector<Chunk> top = avitest::topChunks(f);
  ASSERT_EQ(top.size(), 1u);
  // One RIFF spanning the whole file shows that nothing of the failed chunk was left behind.
  EXPECT_EQ(top[0].size + 8u, f.size());
  const auto probe = avitest::probeStream(path, "v:0");
  EXPECT_EQ(probe.at("nb_read_packets"), "4");
  // Without a length, substr takes everything after the third frame, so a stray fifth frame would
  // fail the comparison too.
  EXPECT_EQ(avitest::decodeRaw(path, "v:0", "bgr24").substr(3 * FRAME_BYTES), decodedFrame(3));
}

TEST_F(RiffAviWriter, TargetChangesOnlyAtClose) {
  std::ofstream(path) << "old";
  AviWriter* w = open(AVI_RIFF_LIMIT);
  ASSERT_NE(w, nullptr);
  writeFrames(w, 3);
  // Three frames are written by now, yet the target must still hold its old contents.
  EXPECT_EQ(avitest::readFile(path), "old");
  aviWriterDiscard(w);
  EXPECT_EQ(avitest::readFile(path), "old") << "a discarded file leaves the old one";

  w = open(AVI_RIFF_LIMIT);
  ASSERT_NE(w, nullptr);
  // Closing without a single chunk covers the path with no standard index, no super index entry
  // and a duration of zero.
  ASSERT_EQ(aviWriterClose(w), 0);
  const auto probe = avitest::probeStream(path, "v:0");
  EXPECT_EQ(probe.at("codec_name"), "rawvideo");
  EXPECT_EQ(probe.at("duration_ts"), "0") << "no frames: a valid empty file";
  std::string out, err;
  dvtest::runCapture({"ls", "-a", dir.path()}, out, err);
  EXPECT_EQ(out, ".\n..\nclip.avi\n") << "no temporary file is left";
}

TEST_F(RiffAviWriter, RefusesWhatItCannotWrite) {
  RiffSink sink;
  ASSERT_EQ(openFileSink(path, &sink), 0);
  EXPECT_EQ(aviWriterCreate(sink, 1000), nullptr) << "a limit below one chunk";
  AviWriter* w = open(AVI_RIFF_LIMIT);
  ASSERT_NE(w, nullptr);
  const std::uint8_t b[4] = {};
  EXPECT_EQ(aviWriterWrite(w, 1, b, 4, true), -1) << "no stream 1";
  EXPECT_EQ(aviWriterWrite(w, 0, nullptr, 4, true), -1);
  EXPECT_EQ(aviWriterReplaceFormat(w, 0, b, 4), -1) << "another format size";
  // The refused calls returned before touching the sink, so the writer can still close normally.
  EXPECT_EQ(aviWriterClose(w), 0);
  EXPECT_EQ(aviWriterClose(nullptr), -1);
  EXPECT_EQ(openFileSink(dir.path() + "/missing/clip.avi", &sink), -1);
}

}  // namespace
