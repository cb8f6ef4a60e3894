// The bitmap feed filter as a host sees it: registered, created by its class
// identifier from the loaded module, connected to a test sink, run, fed and
// stopped.
#include "bitmapfeed/bitmap_feed.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "bitmapfeed/mediagraph/host.h"
#include "bitmapfeed/mediagraph/media_ids.h"
#include "bitmapfeed/mediagraph/media_type.h"
#include "bitmapfeed/testkit/feed_host.h"
#include "bitmapfeed/testkit/test_sink.h"
#include "platform/registry.h"

using namespace mediagraph;
using testkit::TestSinkPin;

namespace {
using BitmapPtr = std::unique_ptr<BitmapObject, void (*)(HBITMAP)>;

// A section whose bytes count up from seed.
BitmapPtr makeSection(std::int32_t width, std::int32_t height, int bits, std::uint8_t seed = 1) {
  // The fill starts from the address and size that bitmapBits reports, so row padding is covered
  // too. Byte i holds seed + i modulo 256: with seed 7, byte 249 wraps to 0. If no section could
  // be made, the result is an empty pointer and nothing is written.
  std::uint8_t* pixels = nullptr;
  BitmapPtr b(createDibSection(width, height, bits, &pixels), deleteBitmap);
  std::size_t size = 0;
  if (b && bitmapBits(b.get(), &pixels, &size) == 0)
    for (std::size_t i = 0; i < size; ++i) pixels[i] = std::uint8_t(seed + i);
  return b;
}

// A media type as a peer would propose it, with an optional video-info block.
MediaType proposedType(const Guid& major, const Guid& subtype, bool fixed, std::size_t blockBytes,
                       std::int32_t width, std::int32_t height, std::uint32_t imageSize = 0) {
  MediaType t;
  t.majorType = major;
  t.subtype = subtype;
  t.fixedSizeSamples = fixed;
  // A fixed-size type carries the image size as its sample size as well; a variable one leaves it
  // at zero.
  t.sampleSize = fixed ? imageSize : 0;
  if (blockBytes > 0) {
    t.formatType = FORMAT_VideoInfo;
    std::uint8_t* block = t.AllocFormatBuffer(blockBytes);
    // A block too short for a whole header is allocated but gets no header, which lets a test
    // propose a truncated type without writing past the end of the block.
    if (blockBytes >= sizeof(VideoInfoHeader)) {
      BitmapInfoHeader h;
      h.size = sizeof h;
      h.width = width;
      h.height = height;
      h.planes = 1;
      h.bitCount = std::uint16_t(bitCountOfSubtype(subtype));
      h.sizeImage = imageSize;
      // The block is plain bytes, so the finished header is copied to its offset.
      std::memcpy(block + offsetof(VideoInfoHeader, bmiHeader), &h, sizeof h);
    }
  }
  return t;
}

// Gives each test a registered module, a filter created from it, the filter's feed interface, its
// output pin and an unconnected sink. The raw pointers own one reference apiece, which releaseAll
// gives back.
class BitmapFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first: the registration and the creation by class below go through the registry,
    // which is to be the temporary one.
    testkit::useTemporaryRegistry();
    ASSERT_EQ(testkit::callModuleEntry("DllRegisterServer"), S_OK);
    ASSERT_EQ(createRegisteredInstance(CLSID_BitmapFeed, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)),
              S_OK);
    ASSERT_EQ(filter->QueryInterface(IID_IBitmapFeed, reinterpret_cast<void**>(&feed)), S_OK);
    ASSERT_EQ(filter->FindPin("AVI Out", &pin), S_OK);
    sink = TestSinkPin::create();
  }
  void TearDown() override { releaseAll(); }
  // The filter is stopped first, because a pin refuses to disconnect while its filter is active.
  // The pointers are cleared at the end, so a test may call this itself and TearDown's second call
  // then finds nothing to release.
  void releaseAll() {
    if (filter) filter->Stop();
    if (pin) {
      pin->Disconnect();
      pin->Release();
    }
    if (sink) {
      sink->Disconnect();
      sink->Release();
    }
    if (feed) feed->Release();
    if (filter) filter->Release();
    filter = nullptr;
    feed = nullptr;
    pin = nullptr;
    sink = nullptr;
  }
  // The format is set before connecting because the pin builds the type it offers from it. The
  // null type leaves the choice to the pin's own enumeration.
  HRESULT connect(BitmapFeedFormat format) {
    HRESULT r = feed->SetFormat(&format);
    return failed(r) ? r : pin->Connect(sink, nullptr);
  }

  IBaseFilter* filter = nullptr;
  IBitmapFeed* feed = nullptr;
  IPin* pin = nullptr;
  TestSinkPin* sink = nullptr;
};

// A row is 320 * 3 = 960 bytes, already a multiple of four, so a frame is 960 * 240 = 230400
// bytes. The sizes expected below rest on this.
const BitmapFeedFormat PAL_24{320, 240, 24, 25.0f};
// Small frames where only the count and the times matter.
const BitmapFeedFormat SMALL_24{32, 24, 24, 25.0f};

std::string registryValue(const std::string& key, const std::string& name) {
  std::string v;
  // The marker keeps a value that is absent apart from one that is present but empty.
  return readRegistryValue(key, name, v) == 0 ? v : "<missing>";
}
}  // namespace

TEST_F(BitmapFeed, IsFoundByItsClassAfterRegistrationAndNotAfterUnregistration) {
  char module[PATH_MAX];
  // The registry is expected to hold the module's resolved absolute path, so the test path is
  // resolved in the same way before the comparison.
  ASSERT_NE(realpath(testkit::bitmapFeedModulePath(), module), nullptr);
  const std::string cls = "CLSID\\{CEAB8F27-1F47-4E61-BB0A-3F3AD386C2B4}";
  const std::string inst =
      "CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\{CEAB8F27-1F47-4E61-BB0A-3F3AD386C2B4}";
  // One table serves both directions: each row must have its value after registration and be
  // missing after unregistration, so a key left behind shows up as well.
  const struct {
    std::string key, name, expected;
  } rows[] = {
      {cls, "", "Bitmap Feed"},
      {cls + "\\InprocServer32", "", module},
      {cls + "\\InprocServer32", "ThreadingModel", "Both"},
      {inst, "FriendlyName", "Bitmap Feed"},
      {inst, "Merit", "0x00200000"},
      {inst + "\\Pins\\AVI Out", "Output", "1"},
      {inst + "\\Pins\\AVI Out", "Rendered", "0"},
      {inst + "\\Pins\\AVI Out", "ZeroInstances", "0"},
      {inst + "\\Pins\\AVI Out", "Many", "0"},
      {inst + "\\Pins\\AVI Out", "ConnectsToFilter", "{00000000-0000-0000-0000-000000000000}"},
      {inst + "\\Pins\\AVI Out\\Types\\0", "MajorType", "{73646976-0000-0010-8000-00AA00389B71}"},
      {inst + "\\Pins\\AVI Out\\Types\\0", "SubType", "{00000000-0000-0000-0000-000000000000}"},
  };
  for (const auto& r : rows) EXPECT_EQ(registryValue(r.key, r.name), r.expected) << r.key << " " << r.name;

  ASSERT_EQ(testkit::callModuleEntry("DllUnregisterServer"), S_OK);
  for (const auto& r : rows) EXPECT_EQ(registryValue(r.key, r.name), "<missing>") << r.key << " " << r.name;
  IUnknown* none = nullptr;
  EXPECT_EQ(createRegisteredInstance(CLSID_BitmapFeed, nullptr, IID_IUnknown, reinterpret_cast<void**>(&none)),
            REGDB_E_CLASSNOTREG);

  // Registering again in the same process must bring the class back, which shows that
  // unregistering only removes the entries and leaves the loaded module usable.
  ASSERT_EQ(testkit::callModuleEntry("DllRegisterServer"), S_OK);
  ASSERT_EQ(createRegisteredInstance(CLSID_BitmapFeed, nullptr, IID_IUnknown, reinterpret_cast<void**>(&none)),
            S_OK);
  none->Release();
}

TEST_F(BitmapFeed, ModuleCanUnloadOnlyWhenNoFilterLives) {
  // The fixture's filter is still alive here. S_FALSE is a success code too, so the exact value is
  // compared and not just success.
  EXPECT_EQ(testkit::callModuleEntry("DllCanUnloadNow"), S_FALSE);
  releaseAll();
  EXPECT_EQ(testkit::callModuleEntry("DllCanUnloadNow"), S_OK);
}

TEST_F(BitmapFeed, OffersItsFormatAsOneUncompressedType) {
  Guid clsid;
  ASSERT_EQ(filter->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_BitmapFeed);
  PinDirection direction = PinDirection::Input;
  pin->QueryDirection(&direction);
  EXPECT_EQ(direction, PinDirection::Output);

  MediaType t;
  ASSERT_EQ(pin->EnumMediaType(0, &t), S_OK);  // the default format
  EXPECT_EQ(t.majorType, MEDIATYPE_Video);
  EXPECT_EQ(t.subtype, MEDIASUBTYPE_RGB24);
  EXPECT_EQ(t.formatType, FORMAT_VideoInfo);
  EXPECT_TRUE(t.fixedSizeSamples);
  EXPECT_FALSE(t.temporalCompression);
  // 320 * 3 bytes a row times 240 rows.
  EXPECT_EQ(t.sampleSize, 230400u);
  ASSERT_EQ(t.FormatLength(), 1128u);
  const VideoInfoHeader* vi = t.videoInfo();
  EXPECT_EQ(vi->bmiHeader.size, 40u);
  EXPECT_EQ(vi->bmiHeader.width, 320);
  EXPECT_EQ(vi->bmiHeader.height, 240);
  EXPECT_EQ(vi->bmiHeader.planes, 1);
  EXPECT_EQ(vi->bmiHeader.bitCount, 24);
  EXPECT_EQ(vi->bmiHeader.compression, BI_RGB);
  EXPECT_EQ(vi->bmiHeader.sizeImage, 230400u);
  // The offered type states no frame time. The rate shows only in the times stamped on the
  // samples.
  EXPECT_EQ(vi->avgTimePerFrame, 0);
  EXPECT_EQ(vi->bitRate, 0u);
  EXPECT_EQ(vi->source.right, 0);

  // The end of the list is a success code while a negative position is an error, so a caller that
  // loops must compare with S_OK.
  EXPECT_EQ(pin->EnumMediaType(1, &t), VFW_S_NO_MORE_ITEMS);
  EXPECT_EQ(pin->EnumMediaType(-1, &t), E_INVALIDARG);

  // The odd width makes the row padding visible: 68 * 7 = 476 bytes, where unpadded rows would
  // give 66 * 7 = 462.
  const BitmapFeedFormat depth16{33, 7, 16, 25.0f};
  ASSERT_EQ(feed->SetFormat(&depth16), S_OK);
  ASSERT_EQ(pin->EnumMediaType(0, &t), S_OK);
  EXPECT_EQ(t.subtype, MEDIASUBTYPE_RGB555);
  EXPECT_EQ(t.sampleSize, 68u * 7);  // 66-byte rows padded to 68
}

TEST_F(BitmapFeed, AcceptsOnlyVideoOfTheFormatsSizeAndDepth) {
  const std::size_t VI = sizeof(VideoInfo);
  // The 88-byte and 87-byte blocks sit on either side of the smallest block that holds a whole
  // header. The height of -240 differs from the format in sign alone, so it shows that row order
  // counts. At 16 bits both the 555 and the 565 layouts are taken, although only 555 is offered.
  const struct {
    const char* what;
    BitmapFeedFormat format;
    MediaType type;
    HRESULT accepted;
  } rows[] = {
      {"own type", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, VI, 320, 240), S_OK},
      {"header-only block", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, 88, 320, 240), S_OK},
      {"audio", PAL_24, proposedType(MEDIATYPE_Audio, MEDIASUBTYPE_RGB24, true, VI, 320, 240), S_FALSE},
      {"variable samples", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, false, VI, 320, 240), S_FALSE},
      {"palette subtype", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB8, true, VI, 320, 240), S_FALSE},
      {"32 bits for 24", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB32, true, VI, 320, 240), S_FALSE},
      {"16 bits for 24", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB565, true, VI, 320, 240), S_FALSE},
      {"no format block", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, 0, 320, 240), S_FALSE},
      {"short block", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, 87, 320, 240), S_FALSE},
      {"other width", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, VI, 321, 240), S_FALSE},
      {"other height", PAL_24, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, VI, 320, -240), S_FALSE},
      {"565 for 16", {320, 240, 16, 25.0f}, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB565, true, VI, 320, 240),
       S_OK},
      {"555 for 16", {320, 240, 16, 25.0f}, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB555, true, VI, 320, 240),
       S_OK},
      {"32 for 32", {64, 48, 32, 25.0f}, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB32, true, VI, 64, 48), S_OK},
      {"24 for 32", {64, 48, 32, 25.0f}, proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, VI, 64, 48),
       S_FALSE},
  };
  for (const auto& r : rows) {
    // The pin judges a type against its current format, so the format has to be in place before
    // each question. No connection is needed for it.
    ASSERT_EQ(feed->SetFormat(&r.format), S_OK) << r.what;
    EXPECT_EQ(pin->QueryAccept(r.type), r.accepted) << r.what;
  }
}

TEST_F(BitmapFeed, ConnectsWithItsOwnTypeUnlessTheDepthHasNoRgbSubtype) {
  ASSERT_EQ(connect(PAL_24), S_OK);
  MediaType t;
  ASSERT_EQ(pin->ConnectionMediaType(&t), S_OK);
  EXPECT_EQ(t.subtype, MEDIASUBTYPE_RGB24);
  AllocatorProperties props;
  ASSERT_NE(sink->allocator(), nullptr);
  sink->allocator()->GetProperties(&props);
  // One buffer means that a second delivery has to wait while the sink keeps the first sample. The
  // blocked-delivery test depends on this.
  EXPECT_EQ(props.buffers, 1);
  EXPECT_EQ(props.bufferSize, 230400);
  // Both ends are disconnected: the pin answers VFW_E_ALREADY_CONNECTED while it still holds a
  // peer, which would hide the result wanted below.
  pin->Disconnect();
  sink->Disconnect();

  // Eight bits a pixel is proposed, and then refused.
  const BitmapFeedFormat depth8{320, 240, 8, 25.0f};
  ASSERT_EQ(feed->SetFormat(&depth8), S_OK);
  ASSERT_EQ(pin->EnumMediaType(0, &t), S_OK);
  EXPECT_EQ(t.subtype, MEDIASUBTYPE_RGB8);
  // The pin's check turns down its own proposal, and the types the sink prefers, tried next, bring
  // no connection either.
  EXPECT_EQ(pin->Connect(sink, nullptr), VFW_E_NO_ACCEPTABLE_TYPES);
}

TEST_F(BitmapFeed, RefusesFormatsWithoutSizeOrRate) {
  // Every ordered comparison with NaN is false, so a bare "rate <= 0" test would let it through.
  // Infinity passes such a test as well, which is why both are in the table.
  const float nan = std::nanf("");
  const BitmapFeedFormat bad[] = {
      {0, 240, 24, 25.0f},  {320, 0, 24, 25.0f},  {-320, 240, 24, 25.0f}, {320, -240, 24, 25.0f},
      {320, 240, 24, 0.0f}, {320, 240, 24, -25.0f}, {320, 240, 24, nan},  {320, 240, 24, INFINITY},
  };
  for (const BitmapFeedFormat& f : bad)
    EXPECT_EQ(feed->SetFormat(&f), E_INVALIDARG) << f.width << "x" << f.height << " at " << f.framesPerSecond;
  EXPECT_EQ(feed->SetFormat(nullptr), E_POINTER);
  // The pin kept its format.
  MediaType t;
  // No refused call may leave part of its values behind, so the default size must still be
  // offered.
  ASSERT_EQ(pin->EnumMediaType(0, &t), S_OK);
  EXPECT_EQ(t.videoInfo()->bmiHeader.width, 320);
  EXPECT_EQ(t.videoInfo()->bmiHeader.height, 240);
}

// Covers the frame times at several rates, the restart of the count with each run, and the single
// end of stream that each stop sends.
TEST_F(BitmapFeed, StampsFramesFromTheRateRestartsAfterAStopAndEndsTheStream) {
  // Frame times from single-precision 10,000,000 / rate, truncated.
  const struct {
    float fps;
    ReferenceTime frame;
  } rates[] = {{25.0f, 400000}, {29.97f, 333667}, {30.0f, 333333}, {50.0f, 200000}};
  ASSERT_EQ(connect(PAL_24), S_OK);
  BitmapPtr bitmap = makeSection(320, 240, 24);
  int runs = 0;
  for (const auto& rate : rates) {
    // Only the rate changes between runs. Size and depth stay, so the media type agreed at the
    // connection still fits and the pin need not reconnect.
    BitmapFeedFormat f = PAL_24;
    f.framesPerSecond = rate.fps;
    ASSERT_EQ(feed->SetFormat(&f), S_OK);
    ASSERT_EQ(filter->Run(0), S_OK);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK) << rate.fps;
    ASSERT_EQ(filter->Stop(), S_OK);
    ++runs;
    EXPECT_EQ(sink->endOfStreamCount(), runs) << rate.fps;
    // The sink keeps its frames across runs, so the total grows by three each time and the last
    // three belong to this run.
    const auto frames = sink->frames();
    ASSERT_EQ(frames.size(), std::size_t(3 * runs));
    for (int i = 0; i < 3; ++i) {
      const testkit::ReceivedFrame& fr = frames[frames.size() - 3 + std::size_t(i)];
      ASSERT_TRUE(fr.hasTime);
      // Times are multiples of the truncated frame time. At 29.97 the third frame runs from 2 *
      // 333667 = 667334 to 3 * 333667 = 1001001. The first start of 0 in every run shows that the
      // count began again.
      EXPECT_EQ(fr.start, i * rate.frame) << rate.fps;
      EXPECT_EQ(fr.end, (i + 1) * rate.frame) << rate.fps;
      EXPECT_TRUE(fr.syncPoint);
    }
  }
  // Stopping a stopped filter ends nothing more; a pause alone starts a stream.
  ASSERT_EQ(filter->Stop(), S_OK);
  EXPECT_EQ(sink->endOfStreamCount(), runs);
  // Pausing from the stopped state activates the pin just as Run does, so the stop after it has a
  // stream to end even though no frame was delivered.
  ASSERT_EQ(filter->Pause(), S_OK);
  ASSERT_EQ(filter->Stop(), S_OK);
  EXPECT_EQ(sink->endOfStreamCount(), runs + 1);
}

TEST_F(BitmapFeed, SamplesCarryTheWholeBitmap) {
  ASSERT_EQ(connect(PAL_24), S_OK);
  BitmapPtr bitmap = makeSection(320, 240, 24, 7);
  ASSERT_EQ(filter->Run(0), S_OK);
  ASSERT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK);
  const auto frames = sink->frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].size, 230400);
  ASSERT_EQ(frames[0].bytes.size(), 230400u);
  // The positions are the first byte, the two sides of the first row boundary and the last byte.
  // With seed 7, bytes 959 and 960 are 198 and 199, so the count runs on across the rows.
  for (std::size_t i : {std::size_t(0), std::size_t(959), std::size_t(960), std::size_t(230399)})
    EXPECT_EQ(frames[0].bytes[i], std::uint8_t(7 + i)) << i;
}

TEST_F(BitmapFeed, CopiesWhatTheSampleHoldsAndZeroesTheRest) {
  // The first sample holds 9600 bytes, which is 10 rows of 960, and so takes just the start of the
  // bitmap. The second has 240000 - 230400 = 9600 bytes more than the bitmap, and those must read
  // as zero.
  const struct {
    std::uint32_t sampleBytes;
    std::size_t copied;
  } rows[] = {{9600, 9600}, {240000, 230400}};
  for (const auto& r : rows) {
    TestSinkPin* s = TestSinkPin::create();
    ASSERT_EQ(feed->SetFormat(&PAL_24), S_OK);
    // The image size put into the proposed type decides how large the sample is. The type names
    // major type, subtype and format, so Connect tries it as it stands and enumerates nothing.
    MediaType t = proposedType(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, sizeof(VideoInfo), 320, 240, r.sampleBytes);
    ASSERT_EQ(pin->Connect(s, &t), S_OK) << r.sampleBytes;
    BitmapPtr bitmap = makeSection(320, 240, 24, 3);
    ASSERT_EQ(filter->Run(0), S_OK);
    ASSERT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK);
    ASSERT_EQ(filter->Stop(), S_OK);
    const auto frames = s->frames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].bytes.size(), r.sampleBytes);
    // For a bottom-up bitmap the first bytes are its bottom rows.
    EXPECT_EQ(frames[0].bytes[r.copied - 1], std::uint8_t(3 + r.copied - 1)) << r.sampleBytes;
    // Runs only for the larger sample; for the smaller one, copied equals sampleBytes.
    for (std::size_t i = r.copied; i < r.sampleBytes; ++i) ASSERT_EQ(frames[0].bytes[i], 0) << i;
    pin->Disconnect();
    s->Disconnect();
    s->Release();
  }
}

TEST_F(BitmapFeed, RefusesBitmapsUnlikeTheFormat) {
  ASSERT_EQ(connect(PAL_24), S_OK);
  ASSERT_EQ(filter->Run(0), S_OK);
  // A device bitmap of the right size and depth, so the only thing that can get it refused is that
  // it is not a section.
  BitmapPtr device(createDeviceBitmap(320, 240, 24), deleteBitmap);
  const struct {
    const char* what;
    BitmapPtr bitmap;
  } rows[] = {
      {"32 bits for a 24-bit format", makeSection(320, 240, 32)},
      {"other width", makeSection(321, 240, 24)},
      {"other height", makeSection(320, 239, 24)},
      {"top-down rows", makeSection(320, -240, 24)},
      {"not a section", std::move(device)},
      {"no bitmap", BitmapPtr(nullptr, deleteBitmap)},
  };
  for (const auto& r : rows) EXPECT_EQ(feed->DeliverBitmap(r.bitmap.get()), E_INVALIDARG) << r.what;
  EXPECT_TRUE(sink->frames().empty());
  // Refused bitmaps take no frame time, and their samples went back.
  BitmapPtr good = makeSection(320, 240, 24);
  // There is a single buffer, so this call would wait if a refused delivery had kept its sample.
  ASSERT_EQ(feed->DeliverBitmap(good.get()), S_OK);
  ASSERT_EQ(sink->frames().size(), 1u);
  EXPECT_EQ(sink->frames()[0].start, 0);
}

TEST_F(BitmapFeed, DeliveryNeedsAConnectedActiveFilter) {
  BitmapPtr bitmap = makeSection(320, 240, 24);
  EXPECT_TRUE(failed(feed->DeliverBitmap(bitmap.get())));  // not connected
  ASSERT_EQ(connect(PAL_24), S_OK);
  // The connection has settled on an allocator, but only Pause or Run commits it, so the request
  // for a buffer fails at once and does not wait.
  EXPECT_EQ(feed->DeliverBitmap(bitmap.get()), VFW_E_NOT_COMMITTED);  // stopped
  EXPECT_TRUE(sink->frames().empty());
  ASSERT_EQ(filter->Pause(), S_OK);
  // Paused is enough, because the step from stopped to paused is what commits the allocator.
  EXPECT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK);
}

TEST_F(BitmapFeed, StopOrPauseDuringABlockedDeliveryReturnsPromptly) {
  // The two places where a delivery can wait: in the sink's Receive, or in the allocator for a
  // free buffer. Stop has to release both by different means, a flush and a decommit.
  enum class Blocked { InSink, OnBuffer };
  const struct {
    const char* what;
    bool stop;
    Blocked where;
  } rows[] = {
      {"stop, sink full", true, Blocked::InSink},
      {"stop, no free buffer", true, Blocked::OnBuffer},
      {"pause, sink full", false, Blocked::InSink},
      {"pause, no free buffer", false, Blocked::OnBuffer},
  };
  BitmapPtr bitmap = makeSection(320, 240, 24);
  for (const auto& r : rows) {
    TestSinkPin* s = TestSinkPin::create();
    ASSERT_EQ(feed->SetFormat(&PAL_24), S_OK);
    ASSERT_EQ(pin->Connect(s, nullptr), S_OK) << r.what;
    ASSERT_EQ(filter->Run(0), S_OK);
    if (r.where == Blocked::OnBuffer) {
      s->holdSamples(true);  // the one buffer stays downstream
      ASSERT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK) << r.what;
    } else {
      s->blockReceive(true);
    }
    std::atomic<HRESULT> delivered{S_OK};
    std::atomic<bool> done{false};
    // The delivery runs on its own thread because it is meant to block, while this thread changes
    // the state. The results are atomics since both threads touch them.
    std::thread host([&] {
      delivered = feed->DeliverBitmap(bitmap.get());
      done = true;
    });
    // The sink can report that a call is blocked inside it. Nothing reports a wait for a buffer,
    // so that case gives the thread 50 ms to get there.
    if (r.where == Blocked::InSink) ASSERT_TRUE(s->waitUntilBlocked(5000)) << r.what;
    else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done) << r.what;

    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(r.stop ? filter->Stop() : filter->Pause(), S_OK) << r.what;
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << r.what;
    if (r.stop) {
      host.join();
      // The exact code depends on where the delivery was waiting, so the test asks only that it is
      // not S_OK.
      EXPECT_NE(delivered, S_OK) << r.what;  // released, not delivered
      EXPECT_EQ(s->endOfStreamCount(), 1) << r.what;
    } else {
      // A pause leaves the delivery waiting until the sink takes it.
      EXPECT_FALSE(done) << r.what;
      // Lifts both kinds of blocking, so one path serves both pause rows. The held sample has to
      // go back before the waiting delivery can get the buffer.
      s->blockReceive(false);
      s->releaseHeldSamples();
      s->holdSamples(false);
      host.join();
      EXPECT_EQ(delivered, S_OK) << r.what;
      ASSERT_EQ(filter->Stop(), S_OK);
    }
    // In the stop row without a free buffer the sink still holds the first sample, which is handed
    // back here before the pins part.
    s->releaseHeldSamples();
    pin->Disconnect();
    s->Disconnect();
    s->Release();
  }
}

namespace {
// A host object that aggregates the filter.
class Owner final : public IUnknown {
 public:
  // Answers IUnknown with itself and passes other requests to the aggregated object, so the pair
  // has one identity.
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_IUnknown) return getInterface(this, out);
    return inner->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return ++refs; }
  // Only counts and deletes nothing, because the owner lives on the test's stack.
  std::uint32_t Release() override { return --refs; }
  std::atomic<std::uint32_t> refs{1};
  IUnknown* inner = nullptr;
};
}  // namespace

TEST_F(BitmapFeed, AggregatedFilterAnswersThroughItsOwner) {
  Owner owner;
  void* refused = nullptr;
  // An aggregating owner may ask only for IUnknown at creation: it needs the inner object's own
  // unknown, while other interfaces delegate to the owner.
  EXPECT_EQ(createRegisteredInstance(CLSID_BitmapFeed, &owner, IID_IBaseFilter, &refused), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(createRegisteredInstance(CLSID_BitmapFeed, &owner, IID_IUnknown, reinterpret_cast<void**>(&owner.inner)),
            S_OK);
  // Still the owner's own single reference. An inner object that counted its owner would form a
  // cycle that keeps both alive.
  EXPECT_EQ(owner.refs, 1u);

  IBitmapFeed* aggregatedFeed = nullptr;
  ASSERT_EQ(owner.QueryInterface(IID_IBitmapFeed, reinterpret_cast<void**>(&aggregatedFeed)), S_OK);
  EXPECT_EQ(owner.refs, 2u);  // counted through the owner
  IUnknown* identity = nullptr;
  ASSERT_EQ(aggregatedFeed->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  // An interface of the inner object must lead back to the owner when asked for IUnknown, since
  // COM compares these pointers to decide whether two interfaces belong to one object.
  EXPECT_EQ(identity, &owner);
  identity->Release();
  IBaseFilter* aggregatedFilter = nullptr;
  ASSERT_EQ(aggregatedFeed->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&aggregatedFilter)), S_OK);
  EXPECT_EQ(owner.refs, 3u);
  EXPECT_EQ(aggregatedFeed->SetFormat(&PAL_24), S_OK);
  aggregatedFilter->Release();
  aggregatedFeed->Release();
  EXPECT_EQ(owner.refs, 1u);
  // The interfaces handed out were counted on the owner, so the inner object's own count holds
  // just the creation reference, and this release ends it.
  EXPECT_EQ(owner.inner->Release(), 0u);
}

TEST_F(BitmapFeed, ThousandRunStopCyclesWithDeliveriesInBetween) {
  constexpr int CYCLES = 1000;
  ASSERT_EQ(connect(SMALL_24), S_OK);
  BitmapPtr bitmap = makeSection(32, 24, 24);
  for (int c = 0; c < CYCLES; ++c) {
    ASSERT_EQ(filter->Run(0), S_OK) << c;
    ASSERT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK) << c;
    ASSERT_EQ(feed->DeliverBitmap(bitmap.get()), S_OK) << c;
    ASSERT_EQ(filter->Stop(), S_OK) << c;
  }
  EXPECT_EQ(sink->endOfStreamCount(), CYCLES);
  const auto frames = sink->frames();
  ASSERT_EQ(frames.size(), std::size_t(2 * CYCLES));
  // Frames come in pairs, two for each cycle. The first of a pair starts at 0 and the second at
  // 400000, one frame at 25 a second, so a count carried over from an earlier cycle would fail
  // here.
  for (std::size_t i = 0; i < frames.size(); i += 2) {
    ASSERT_EQ(frames[i].start, 0) << i;
    ASSERT_EQ(frames[i + 1].start, 400000) << i;
  }
}

TEST_F(BitmapFeed, ThousandStateCyclesWhileAnotherThreadDelivers) {
  constexpr int CYCLES = 1000;
  ASSERT_EQ(connect(SMALL_24), S_OK);
  BitmapPtr bitmap = makeSection(32, 24, 24);
  std::atomic<bool> stop{false};
  std::atomic<int> unexpected{0};
  std::thread feeder([&] {
    while (!stop) {
      HRESULT r = feed->DeliverBitmap(bitmap.get());
      // The feeder takes no notice of the state, so it often delivers to a stopped or stopping
      // filter. These codes are the accepted outcomes of that race, and anything else is counted.
      if (r != S_OK && r != VFW_E_NOT_COMMITTED && r != VFW_E_WRONG_STATE && r != S_FALSE) ++unexpected;
    }
  });
  for (int c = 0; c < CYCLES; ++c) {
    ASSERT_EQ(filter->Run(0), S_OK) << c;
    ASSERT_EQ(filter->Pause(), S_OK) << c;
    ASSERT_EQ(filter->Run(0), S_OK) << c;
    ASSERT_EQ(filter->Stop(), S_OK) << c;
  }
  stop = true;
  feeder.join();
  EXPECT_EQ(unexpected, 0);
  // The extra pause and run inside a cycle must not end the stream; only the stop does.
  EXPECT_EQ(sink->endOfStreamCount(), CYCLES);
  for (const testkit::ReceivedFrame& f : sink->frames()) {
    // How many frames arrive depends on timing, so only their shape is checked: starts on a frame
    // boundary and a length of exactly one frame.
    ASSERT_EQ(f.start % 400000, 0);
    ASSERT_EQ(f.end - f.start, 400000);
  }
}
