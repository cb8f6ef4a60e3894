/*
 * Checks the DV encoder and its metadata writer at three levels: single bytes of the frame,
 * pictures decoded again by FFmpeg and libdv, and whole .dv files read by ffprobe and ffmpeg. A
 * test loads a picture into the global dvPlanes, encodes it and reads the global dvFrameBuffer.
 * Since the next encode overwrites that buffer, tests that compare two frames copy the first one
 * out. The metadata tests also rely on the DIF block layout, in which video, audio and system
 * blocks are told apart by their position in a 150-block sequence.
 */
#include "export/dv_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "export/dv_metadata.h"
#include "export/testkit/dv_testkit.h"

namespace {

using dvtest::Planes;

// Lets unique_ptr release the encoder even when a failed ASSERT leaves the test early.
struct EncoderDeleter {
  void operator()(DvEncoder* e) const { destroyDvEncoder(e); }
};
using EncoderPtr = std::unique_ptr<DvEncoder, EncoderDeleter>;

// Both are line counts, used wherever a test names a system.
constexpr int PAL = 576;
constexpr int NTSC = 480;

// dvPlanes is shared by all tests, so each one loads its own picture before it encodes.
void loadPlanes(const Planes& p) { std::memcpy(dvPlanes, p.data.data(), p.data.size()); }

// Returns a copy, which stays valid when the next encode overwrites dvFrameBuffer. The length is
// written out here and not taken from dvFrameBytes, so the tests have their own figure.
std::vector<uint8_t> frameBytes(int lines) {
  return {dvFrameBuffer, dvFrameBuffer + (lines == PAL ? 144000 : 120000)};
}

// Leaves 135 of the 150 positions: 7 to 149 are 143 blocks, less the eight audio blocks at 22, 38
// and so on to 134. That is 27 segments of five.
bool isVideoPosition(int p) { return p >= 7 && p % 16 != 6; }

// The 9-bit DC of block b (0 = Y0) of a video DIF block.
int dcOf(const uint8_t* dif, int b) {
  // Luma areas are 14 bytes long and chroma areas 10, after three ID bytes and the QNO byte.
  static const int offsets[6] = {4, 18, 32, 46, 60, 70};
  const uint8_t* p = dif + offsets[b];
  // The first byte holds the upper eight bits and the top bit of the second byte the lowest one.
  // Bytes 0xC0 0x00 give 384, which is 256 or more and so stands for 384 - 512 = -128.
  int dc = (p[0] << 1) | (p[1] >> 7);
  return dc >= 256 ? dc - 512 : dc;
}

// Sets the luma only; chroma stays as makePlanes delivers it.
Planes greyPlanes(int lines, int level) {
  Planes p = dvtest::makePlanes(lines);
  std::memset(p.data.data(), level, p.ySize());
  return p;
}

// Rows are 720 bytes apart, as in the Y plane of dvPlanes. The rectangle must lie inside the
// picture, since nothing is clipped.
void fillLuma(Planes& p, int x, int y, int w, int h, int level) {
  for (int r = y; r < y + h; ++r) std::memset(p.data.data() + r * 720 + x, level, w);
}

TEST(DvEncoder, RefusesSizesOtherThanTheTwoSystems) {
  struct Case {
    int width, lines;
  };
  // Each case breaks the width or the line count, or both; 704 x 576 shows that a valid line count
  // alone is not enough.
  for (const Case c : {Case{720, 500}, Case{704, 576}, Case{720, 0}, Case{-1, 480}, Case{1440, 1152}})
    EXPECT_EQ(createDvEncoder(c.width, c.lines), nullptr) << c.width << "x" << c.lines;
  EncoderPtr pal(createDvEncoder(720, PAL));
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ(pal->sequences, 12);
  EXPECT_EQ(dvFrameBytes(pal.get()), 144000u);
  EncoderPtr ntsc(createDvEncoder(720, NTSC));
  ASSERT_NE(ntsc, nullptr);
  EXPECT_EQ(ntsc->sequences, 10);
  EXPECT_EQ(dvFrameBytes(ntsc.get()), 120000u);
  EXPECT_EQ(encodeDvVideo(nullptr), -1);
  EXPECT_EQ(encodeDvFrame(nullptr, 0, false), -1);
}

TEST(DvEncoder, GreyPictureWritesEveryVideoBlockAndNothingElse) {
  for (int lines : {PAL, NTSC}) {
    SCOPED_TRACE(lines);
    loadPlanes(greyPlanes(lines, 128));
    // The marker shows which bytes the encoder wrote. Only encodeDvVideo runs here, so ID bytes
    // and non-video blocks must still hold 0xAA.
    std::memset(dvFrameBuffer, 0xAA, sizeof dvFrameBuffer);
    EncoderPtr enc(createDvEncoder(720, lines));
    ASSERT_EQ(encodeDvVideo(enc.get()), 0);
    const int sequences = lines == PAL ? 12 : 10;
    for (int s = 0; s < sequences; ++s)
      for (int p = 0; p < 150; ++p) {
        const uint8_t* block = dvFrameBuffer + s * 12000 + p * 80;
        // IDs are the metadata writer's; so is everything of the other blocks.
        EXPECT_EQ(block[0], 0xAA);
        if (!isVideoPosition(p)) {
          EXPECT_EQ(block[3], 0xAA) << s << "/" << p;
          EXPECT_EQ(block[79], 0xAA) << s << "/" << p;
          continue;
        }
        // QNO 15; each block is DC 0, mode 0, its class and the end code.
        ASSERT_EQ(block[3], 0x0F) << s << "/" << p;
        for (int y = 0; y < 4; ++y) {
          // The first 12 bits of a block are nine of DC, one of mode and two of class; the end
          // code 0110 follows. With DC and mode 0, the second byte is the class in bits 4 and 5
          // above 0x6, so class 1 gives 0x16 and class 2 gives 0x26.
          EXPECT_EQ(block[4 + 14 * y], 0x00);
          EXPECT_EQ(block[5 + 14 * y], 0x06);  // class 0, 0110
        }
        EXPECT_EQ(block[61], 0x16);  // Cr: class 1
        EXPECT_EQ(block[71], 0x26);  // Cb: class 2
      }
    // This is the first byte after a 525/60 frame; the buffer is larger and its tail must stay
    // untouched.
    if (lines == NTSC) { EXPECT_EQ(dvFrameBuffer[120000], 0xAA); }
  }
}

TEST(DvEncoder, SegmentsLandInTheirDifBlocks) {
  // 625/50, sequence 0: segment 0's first macroblock is macroblock 0 of super
  // block (2, 2) at (288, 96); segment 3's is its macroblock 3 at (304, 128)
  // and lands after the audio block at 22; segment 26's is macroblock 26 at
  // (416, 128) in positions 145-149.
  Planes p = greyPlanes(PAL, 128);
  fillLuma(p, 288, 96, 16, 16, 64);
  fillLuma(p, 304, 128, 16, 16, 235);
  fillLuma(p, 416, 128, 16, 16, 200);
  loadPlanes(p);
  EncoderPtr enc(createDvEncoder(720, PAL));
  encodeDvVideo(enc.get());
  struct Case {
    int position, dc;
  };
  // A flat block has DC (level - 128) * 2: 64 gives -128, 235 gives 214 and 200 gives 144. The
  // zeros are blocks whose macroblocks kept the grey 128, so a segment that landed too early or
  // too late would show up there.
  for (Case c : {Case{7, -128}, Case{12, 0}, Case{21, 0}, Case{23, 214}, Case{28, 0}, Case{145, 144}, Case{149, 0}})
    EXPECT_EQ(dcOf(dvFrameBuffer + c.position * 80, 0), c.dc) << c.position;
}

// Every macroblock gets its own grey level; the decoded means must follow.
void expectMacroblockMeans(int lines) {
  Planes in = dvtest::makePlanes(lines);
  int n = 0;
  // Levels run from 20 to 219. Consecutive tiles differ by 37, or by 163 where the count wraps
  // (tile 5 has 205, tile 6 has 42), far more than the tolerance of 2, so two neighbours that
  // changed places would be noticed.
  auto levelOf = [](int i) { return 20 + (i * 37) % 200; };
  std::vector<std::vector<int>> tiles;  // x, y, w, h, level
  for (int y = 0; y < lines; y += (lines == PAL ? 16 : 8))
    for (int x = 0; x < 720;) {
      int w = 16, h = 16;
      if (lines == NTSC) {
        if (x < 704) {
          w = 32;
          h = 8;
        } else if (y % 16 != 0) {
          // On every second row of tiles the last 16 columns are already covered by the square
          // begun eight lines higher.
          break;  // right-edge tiles are 16 lines tall
        }
      }
      const int level = levelOf(n++);
      fillLuma(in, x, y, w, h, level);
      tiles.push_back({x, y, w, h, level});
      x += w;
    }
  loadPlanes(in);
  EncoderPtr enc(createDvEncoder(720, lines));
  // The full frame is encoded, not just its video blocks, because the decoder reads the header and
  // block IDs as well.
  encodeDvFrame(enc.get(), 0, false);
  Planes out;
  ASSERT_TRUE(dvtest::decodeWithFfmpeg(dvFrameBuffer, dvFrameBytes(enc.get()), out));
  for (const auto& t : tiles) {
    double sum = 0;
    for (int y = t[1]; y < t[1] + t[3]; ++y)
      for (int x = t[0]; x < t[0] + t[2]; ++x) sum += out.y()[y * 720 + x];
    const double mean = sum / (t[2] * t[3]);
    ASSERT_NEAR(mean, t[4], 2.0) << "macroblock at " << t[0] << "," << t[1];
  }
}

TEST(DvEncoder, OneGreyLevelPerMacroblockDecodesInPlace) {
  expectMacroblockMeans(PAL);
  expectMacroblockMeans(NTSC);
}

// One generated picture source with the lowest luma PSNR in decibels that its decoded frames may
// have.
struct SourceCase {
  const char* filter;
  int lines;
  double minPsnrY;
};

TEST(DvEncoder, FramesDecodeWithFfmpegAndLibdv) {
  const SourceCase cases[] = {
      {"testsrc2=size=720x576:rate=25", PAL, 48.0},
      {"testsrc2=size=720x480:rate=25", NTSC, 48.0},
      {"mandelbrot=size=720x576:rate=25", PAL, 42.0},
      {"mandelbrot=size=720x480:rate=25", NTSC, 42.0},
      {"smptebars=size=720x576:rate=25", PAL, 48.0},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.filter);
    dvtest::FilterSource src(c.filter, c.lines);
    ASSERT_TRUE(src.ok());
    // One encoder codes all four frames of a source, so frames after the first start with the
    // quantiser number carried over from the one before.
    EncoderPtr enc(createDvEncoder(720, c.lines));
    for (int f = 0; f < 4; ++f) {
      Planes in;
      ASSERT_TRUE(src.next(in));
      loadPlanes(in);
      encodeDvFrame(enc.get(), f, false);
      Planes out;
      ASSERT_TRUE(dvtest::decodeWithFfmpeg(dvFrameBuffer, dvFrameBytes(enc.get()), out)) << f;
      EXPECT_GE(dvtest::psnr(in.y(), out.y(), in.ySize()), c.minPsnrY) << f;
      // Chroma may fall 8 dB below the luma limit: for a limit of 48, Cr and Cb must reach 40.
      EXPECT_GE(dvtest::psnr(in.cr(), out.cr(), in.chromaSize()), c.minPsnrY - 8) << f;
      EXPECT_GE(dvtest::psnr(in.cb(), out.cb(), in.chromaSize()), c.minPsnrY - 8) << f;
      // libdv's decoder has its own inverse transform: close to FFmpeg's.
      std::vector<uint8_t> y;
      ASSERT_TRUE(dvtest::decodeLumaWithLibdv(dvFrameBuffer, dvFrameBytes(enc.get()), y)) << f;
      EXPECT_GE(dvtest::psnr(in.y(), y.data(), in.ySize()), c.minPsnrY - 4) << f;
    }
  }
}

TEST(DvEncoder, PicturesBeyondTheBitBudgetStillMakeValidFrames) {
  // Full-swing noise and a one-pixel checkerboard overflow their segments
  // even at QNO 0; the frame is cut, not broken.
  for (int lines : {PAL, NTSC}) {
    SCOPED_TRACE(lines);
    Planes noise = dvtest::makePlanes(lines), checker = dvtest::makePlanes(lines);
    // The seed is fixed for each system, and mt19937 gives the same sequence on every platform, so
    // a failure can be repeated.
    std::mt19937 rng(lines);
    for (auto& b : noise.data) b = (rng() & 1) ? 255 : 0;
    // The loop runs on through the chroma planes, counting their samples too as rows of 720.
    for (std::size_t i = 0; i < checker.data.size(); ++i)
      checker.data[i] = ((i % 720 + i / 720) % 2) ? 235 : 16;
    for (const Planes* p : {&noise, &checker}) {
      loadPlanes(*p);
      EncoderPtr enc(createDvEncoder(720, lines));
      ASSERT_EQ(encodeDvFrame(enc.get(), 0, false), 0);
      int qnoZero = 0;
      for (int s = 0; s < enc->sequences; ++s)
        for (int pos = 7; pos < 150; ++pos)
          if (isVideoPosition(pos)) qnoZero += (dvFrameBuffer[s * 12000 + pos * 80 + 3] & 0x0f) == 0;
      // Shows that the picture really drove some segments to the lowest quantiser number;
      // otherwise the decoding below would say nothing about overflow.
      EXPECT_GT(qnoZero, 0);
      Planes out;
      EXPECT_TRUE(dvtest::decodeWithFfmpeg(dvFrameBuffer, dvFrameBytes(enc.get()), out));
      std::vector<uint8_t> y;
      EXPECT_TRUE(dvtest::decodeLumaWithLibdv(dvFrameBuffer, dvFrameBytes(enc.get()), y));
    }
  }
}

TEST(DvEncoder, SameFramesGiveTheSameBytes) {
  dvtest::FilterSource src("testsrc2=size=720x576:rate=25", PAL);
  Planes a;
  ASSERT_TRUE(src.next(a));
  dvtest::FilterSource noise("testsrc2=size=720x576:rate=25,noise=alls=60:allf=t", PAL);
  Planes n;
  ASSERT_TRUE(noise.next(n));

  auto encodeWithFreshEncoder = [](const Planes& p) {
    EncoderPtr enc(createDvEncoder(720, PAL));
    // Creation stores the current time and the metadata carries it into the frame, so both runs
    // need the same fixed value to be comparable byte for byte.
    enc->recordingStart = 1000000000;
    loadPlanes(p);
    encodeDvFrame(enc.get(), 7, true);
    return frameBytes(PAL);
  };
  const std::vector<uint8_t> first = encodeWithFreshEncoder(a);
  // A hard picture in between leaves a low carried QNO and full staging
  // buffers behind; neither may reach the next recording.
  {
    EncoderPtr enc(createDvEncoder(720, PAL));
    loadPlanes(n);
    encodeDvFrame(enc.get(), 0, false);
    encodeDvFrame(enc.get(), 1, false);
  }
  // Equal bytes show that a recording depends on its own picture, frame number and start time, and
  // not on what was encoded before it.
  EXPECT_EQ(encodeWithFreshEncoder(a), first);
}

TEST(DvEncoder, FrameNumberChangesOnlyTheMetadata) {
  dvtest::FilterSource src("testsrc2=size=720x480:rate=25", NTSC);
  Planes a;
  ASSERT_TRUE(src.next(a));
  auto encode = [&](int frameNumber) {
    EncoderPtr enc(createDvEncoder(720, NTSC));
    loadPlanes(a);
    encodeDvFrame(enc.get(), frameNumber, false);
    return frameBytes(NTSC);
  };
  const std::vector<uint8_t> f0 = encode(0), f1 = encode(1);
  bool metadataDiffers = false;
  for (int s = 0; s < 10; ++s)
    for (int p = 0; p < 150; ++p)
      for (int i = 0; i < 80; ++i) {
        const std::size_t at = s * 12000 + p * 80 + i;
        // Bytes from 3 on in a video block are payload and must match. Its three ID bytes are
        // counted with the metadata, as are all bytes of the other blocks.
        if (isVideoPosition(p) && i >= 3)
          ASSERT_EQ(f0[at], f1[at]) << s << "/" << p << "/" << i;
        else
          metadataDiffers |= f0[at] != f1[at];
      }
  EXPECT_TRUE(metadataDiffers);
}

TEST(DvMetadata, LeavesTheVideoPayloadAlone) {
  for (int lines : {PAL, NTSC}) {
    SCOPED_TRACE(lines);
    dvtest::FilterSource src("mandelbrot=size=720x" + std::to_string(lines) + ":rate=25", lines);
    Planes in;
    ASSERT_TRUE(src.next(in));
    loadPlanes(in);
    EncoderPtr enc(createDvEncoder(720, lines));
    // Takes encodeDvFrame's two steps one at a time, in the same order, to copy the frame between
    // them and compare the payload before and after.
    encodeDvVideo(enc.get());
    const std::vector<uint8_t> video = frameBytes(lines);
    writeDvFrameMetadata(dvFrameBuffer, lines == PAL, true, 12345, enc->recordingStart);
    const std::vector<uint8_t> full = frameBytes(lines);
    for (int s = 0; s < (lines == PAL ? 12 : 10); ++s)
      for (int p = 7; p < 150; ++p)
        if (isVideoPosition(p))
          for (int i = 3; i < 80; ++i) {
            const std::size_t at = s * 12000 + p * 80 + i;
            ASSERT_EQ(full[at], video[at]) << s << "/" << p << "/" << i;
          }
  }
}

TEST(DvMetadata, TimeCodePacks) {
  struct Case {
    int frame;
    bool pal;
    // The type byte, then frames, seconds, minutes and hours, two decimal digits to a byte.
    uint8_t pack[5];
  };
  const Case cases[] = {
      {0, true, {0x13, 0x00, 0x00, 0x00, 0x00}},
      {24, true, {0x13, 0x24, 0x00, 0x00, 0x00}},
      {25, true, {0x13, 0x00, 0x01, 0x00, 0x00}},
      {25 * 3661 + 7, true, {0x13, 0x07, 0x01, 0x01, 0x01}},
      {30 * 60 + 29, false, {0x13, 0x29, 0x00, 0x01, 0x00}},
      {30 * 3600 * 23 + 30 * 59 * 60 + 30 * 59 + 29, false, {0x13, 0x29, 0x59, 0x59, 0x23}},
      {25 * 3600 * 24, true, {0x13, 0x00, 0x00, 0x00, 0x00}},  // a day wraps
  };
  // Frame 25 * 3661 + 7 is 3,661 seconds and 7 frames, so 01:01:01:07, stored from the frames
  // upwards. The 525/60 cases count a plain 30 frames a second: 30 * 60 + 29 is one minute and
  // frame 29.
  for (const Case& c : cases) {
    uint8_t pack[5];
    dvTimeCodePack(c.frame, c.pal, pack);
    EXPECT_EQ(std::vector<uint8_t>(pack, pack + 5), std::vector<uint8_t>(c.pack, c.pack + 5)) << c.frame;
  }
}

// The five bytes of a pack of the given type in a block's pack area.
std::vector<uint8_t> findPack(const uint8_t* from, int count, int stride, uint8_t type) {
  // Looks at count slots that lie stride bytes apart and returns the first whose type byte
  // matches. The result is empty when there is none, so callers check the size before they index
  // it.
  for (int i = 0; i < count; ++i)
    if (from[i * stride] == type) return {from + i * stride, from + i * stride + 5};
  return {};
}

TEST(DvMetadata, HeaderIdsSubcodeAndRecordingDate) {
  std::tm start{};
  start.tm_year = 121;  // 2021-03-04 05:06:07 local time
  start.tm_mon = 2;
  start.tm_mday = 4;
  start.tm_hour = 5;
  start.tm_min = 6;
  start.tm_sec = 7;
  // Lets mktime work out whether daylight saving time applies, so the local time holds in whatever
  // zone the test runs.
  start.tm_isdst = -1;
  const std::time_t when = std::mktime(&start);
  for (int lines : {PAL, NTSC}) {
    SCOPED_TRACE(lines);
    EncoderPtr enc(createDvEncoder(720, lines));
    enc->recordingStart = when;
    loadPlanes(greyPlanes(lines, 100));
    const int sequences = lines == PAL ? 12 : 10;
    const int rate = lines == PAL ? 25 : 30;
    // The last value lands inside a second: 2 * 25 + 3 is frame 53, or two seconds and three
    // frames.
    for (int frame : {0, 1, rate, 2 * rate + 3}) {
      SCOPED_TRACE(frame);
      encodeDvFrame(enc.get(), frame, false);
      uint8_t tc[5];
      dvTimeCodePack(frame, lines == PAL, tc);
      for (int s = 0; s < sequences; ++s) {
        const uint8_t* seq = dvFrameBuffer + s * 12000;
        // Header: DSF, then the system's fixed bytes.
        EXPECT_EQ(seq[3], lines == PAL ? 0xBF : 0x3F);
        int audio = 0, video = 0;
        for (int p = 0; p < 150; ++p) {
          const uint8_t* b = seq + p * 80;
          const int type = p == 0 ? 0 : p < 3 ? 1 : p < 6 ? 2 : isVideoPosition(p) ? 4 : 3;
          // Blocks are numbered from 0 within their own type and sequence. Position 22 is audio
          // block 1, and position 23 is video block 15, because 7 to 21 took the numbers 0 to 14.
          const int number = p == 0 ? 0 : p < 3 ? p - 1 : p < 6 ? p - 3 : type == 4 ? video++ : audio++;
          ASSERT_EQ(b[0] >> 5, type) << s << "/" << p;
          ASSERT_EQ(b[1] >> 4, s) << s << "/" << p;
          ASSERT_EQ(b[2], number) << s << "/" << p;
          if (type == 3) {
            // encodeDvFrame has no sound to store, so the whole audio payload is expected to be
            // 0xFF.
            for (int i = 3; i < 80; ++i) ASSERT_EQ(b[i], 0xFF) << s << "/" << p;
          }
        }
        // Subcode: the time code in the first sync block of both blocks.
        for (int b = 1; b <= 2; ++b)
          EXPECT_EQ(std::vector<uint8_t>(seq + b * 80 + 6, seq + b * 80 + 11),
                    std::vector<uint8_t>(tc, tc + 5));
        // The date and time packs are looked for only in the second half of the sequences, from 6
        // on in 625/50 and from 5 on in 525/60.
        if (s >= sequences / 2) {
          // The six sync blocks of a subcode block are 8 bytes apart, and the pack of the first
          // starts at byte 6.
          const std::vector<uint8_t> date = findPack(seq + 80 + 6, 6, 8, 0x62);
          const std::vector<uint8_t> time = findPack(seq + 80 + 6, 6, 8, 0x63);
          ASSERT_EQ(date.size(), 5u);
          ASSERT_EQ(time.size(), 5u);
          // The fields are decimal digits: day 04, month 03 and year 21. The masks drop the upper
          // bits, which are not part of the number.
          EXPECT_EQ(date[2] & 0x3f, 0x04);
          EXPECT_EQ(date[3] & 0x1f, 0x03);
          EXPECT_EQ(date[4], 0x21);
          EXPECT_EQ(time[2] & 0x7f, 0x07);
          EXPECT_EQ(time[3] & 0x7f, 0x06);
          EXPECT_EQ(time[4] & 0x3f, 0x05);
        }
      }
      // The VAUX recording time is the recording's start on every frame.
      const std::vector<uint8_t> vauxTime = findPack(dvFrameBuffer + 5 * 80 + 3, 15, 5, 0x63);
      ASSERT_EQ(vauxTime.size(), 5u);
      EXPECT_EQ(vauxTime[2] & 0x7f, 0x07);
    }
  }
}

// ffprobe's warnings, less the one it gives for every raw DV file (a bare
// stream has no duration, so it is estimated from the bit rate; FFmpeg's own
// raw DV output gets it too).
std::string probe(const std::string& path, std::string& warnings) {
  std::string out, err;
  dvtest::runCapture({"ffprobe", "-v", "warning", "-show_streams", "-show_format", "-of",
                      "flat", path},
                     out, err);
  warnings.clear();
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    // A last line without a line break ends at the end of the text; start then moves past it and
    // the loop stops.
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(start, end - start);
    if (line.find("Estimating duration from bitrate") == std::string::npos) warnings += line + "\n";
    start = end + 1;
  }
  return out;
}

TEST(DvStream, FfprobeSeesStandardDv) {
  struct Case {
    int lines;
    bool wide;
    const char* pixFmt;
    const char* displayRatio;
  };
  const Case cases[] = {
      {PAL, true, "yuv420p", "16:9"},
      {PAL, false, "yuv420p", "4:3"},
      {NTSC, false, "yuv411p", "4:3"},
      {NTSC, true, "yuv411p", "16:9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + (c.wide ? " wide" : ""));
    dvtest::TempDir dir;
    const std::string path = dir.path() + "/clip.dv";
    {
      // The inner block closes the file, and so flushes it, before ffprobe opens it.
      std::ofstream file(path, std::ios::binary);
      dvtest::FilterSource src("testsrc2=size=720x" + std::to_string(c.lines) + ":rate=25", c.lines);
      EncoderPtr enc(createDvEncoder(720, c.lines));
      for (int f = 0; f < 3; ++f) {
        Planes in;
        ASSERT_TRUE(src.next(in));
        loadPlanes(in);
        encodeDvFrame(enc.get(), 30 + f, c.wide);
        // A raw DV file is just frames one after another, so only the bytes of this system may go
        // out: 120,000 of the buffer's 144,000 in 525/60.
        file.write(reinterpret_cast<const char*>(dvFrameBuffer), dvFrameBytes(enc.get()));
      }
    }
    std::string err;
    const std::string out = probe(path, err);
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("codec_name=\"dvvideo\""), std::string::npos) << out;
    EXPECT_NE(out.find("width=720\n"), std::string::npos);
    EXPECT_NE(out.find("height=" + std::to_string(c.lines) + "\n"), std::string::npos);
    EXPECT_NE(out.find(std::string("pix_fmt=\"") + c.pixFmt + "\""), std::string::npos) << out;
    // The display ratio is the only field with this value.
    EXPECT_NE(out.find(std::string("=\"") + c.displayRatio + "\"\n"), std::string::npos) << out;
    // Frame 30 is one second and five frames at 25 a second, one second at 30.
    EXPECT_NE(out.find(c.lines == PAL ? "timecode=\"00:00:01:05\"" : "timecode=\"00:00:01:00\""),
              std::string::npos)
        << out;
    // Every frame decodes without a complaint.
    std::string decodeOut, decodeErr;
    // The exit status and the error text are both checked, since ffmpeg can report damaged frames
    // and still finish with status 0.
    EXPECT_EQ(dvtest::runCapture({"ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"},
                                 decodeOut, decodeErr),
              0);
    EXPECT_EQ(decodeErr, "");
  }
}

}  // namespace
