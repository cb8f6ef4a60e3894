// A type-2 DV AVI file past 1.2 GB, more than one RIFF at the real limit,
// read back whole by FFmpeg. Carries the CTest label large; skipped when the
// temporary folder has less than 3 GB free.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "export/dv_encoder.h"
#include "export/dv_lib_writer.h"
#include "export/riff_avi_writer.h"
#include "export/testkit/avi_testkit.h"
#include "export/testkit/dv_testkit.h"
#include "platform/utf16.h"

namespace {

constexpr std::uintmax_t NEEDED_BYTES = 3ull << 30;
// 8,400 frames of 144,000 bytes and 7,680 bytes of sound: about 1.27 GB.
constexpr int FRAMES = 8400;

TEST(LargeDvAvi, TypeTwoPastOnePointTwoGigabytesReadsWhole) {
  dvtest::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(dir.path(), error);
  if (error || space.available < NEEDED_BYTES) GTEST_SKIP() << "less than 3 GB free in " << dir.path();
  ASSERT_EQ(aviRiffLimit, AVI_RIFF_LIMIT);

  // One picture of a test source, coded once and written again and again.
  dvtest::FilterSource source("testsrc2=size=720x576:rate=25", DV_LINES_625);
  ASSERT_TRUE(source.ok());
  dvtest::Planes planes = dvtest::makePlanes(DV_LINES_625);
  ASSERT_TRUE(source.next(planes));
  std::memcpy(dvPlanes, planes.data.data(), planes.data.size());
  DvEncoder* encoder = createDvEncoder(DV_WIDTH, DV_LINES_625);
  ASSERT_NE(encoder, nullptr);
  ASSERT_EQ(encodeDvFrame(encoder, 0, false), 0);
  destroyDvEncoder(encoder);

  const std::string path = dir.path() + "/long.avi";
  DvAviWriter* writer = nullptr;
  ASSERT_EQ(AVIWriterCreate(&writer, utf8ToUtf16(path).c_str(), 1, 0, DV_FRAME_BYTES_625), 0);
  for (int n = 0; n < FRAMES; ++n) ASSERT_EQ(AVIWriterWrite(writer, dvFrameBuffer), 0) << n;
  ASSERT_EQ(AVIWriterDelete(writer), 0);

  EXPECT_GT(std::filesystem::file_size(path), 1200000000u);
  EXPECT_EQ(avitest::probeStream(path, "v:0").at("nb_read_packets"), std::to_string(FRAMES));
  EXPECT_EQ(avitest::decodeRaw(path, "a:0", "s16le").size(), std::size_t(FRAMES) * 1920 * 4)
      << "48 kHz stereo for every frame";
  const std::string last = avitest::decodeRaw(path, "v:0", "yuv420p", (FRAMES - 1) / 25.0);
  EXPECT_EQ(last.size(), 720u * 576 * 3 / 2) << "a seek near the end decodes a frame";
  EXPECT_EQ(avitest::decodeWarnings(path), "");
}

}  // namespace
