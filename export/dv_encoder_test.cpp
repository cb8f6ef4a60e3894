#include "export/dv_encoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "export/testkit/dv_testkit.h"

namespace {

using dvtest::Planes;

struct EncoderDeleter {
  void operator()(DvEncoder* e) const { destroyDvEncoder(e); }
};
using EncoderPtr = std::unique_ptr<DvEncoder, EncoderDeleter>;

void loadPlanes(const Planes& p) { std::memcpy(dvPlanes, p.data.data(), p.data.size()); }

TEST(DvRoundTrip, TestPatternDecodesWithBothDecoders) {
  for (int lines : {576, 480}) {
    SCOPED_TRACE(lines);
    dvtest::FilterSource src("testsrc2=size=720x" + std::to_string(lines) + ":rate=25", lines);
    ASSERT_TRUE(src.ok());
    Planes in;
    ASSERT_TRUE(src.next(in));
    loadPlanes(in);
    EncoderPtr enc(createDvEncoder(720, lines));
    ASSERT_NE(enc, nullptr);
    ASSERT_EQ(encodeDvFrame(enc.get(), 0, false), 0);
    const std::size_t bytes = dvFrameBytes(enc.get());
    Planes out;
    ASSERT_TRUE(dvtest::decodeWithFfmpeg(dvFrameBuffer, bytes, out));
    EXPECT_GE(dvtest::psnr(in.y(), out.y(), in.ySize()), 48.0);
    std::printf("ffmpeg psnr y %.2f cr %.2f cb %.2f\n", dvtest::psnr(in.y(), out.y(), in.ySize()),
                dvtest::psnr(in.cr(), out.cr(), in.chromaSize()),
                dvtest::psnr(in.cb(), out.cb(), in.chromaSize()));
    std::vector<uint8_t> y;
    ASSERT_TRUE(dvtest::decodeLumaWithLibdv(dvFrameBuffer, bytes, y));
    std::printf("libdv psnr y %.2f\n", dvtest::psnr(in.y(), y.data(), in.ySize()));
  }
}

}  // namespace
