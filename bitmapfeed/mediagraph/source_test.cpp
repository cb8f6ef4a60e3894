// The source filter and stream bases: connection and type negotiation,
// allocator sizing, the streaming thread and its state commands, and the
// release of a blocked delivery when the filter stops.
#include "bitmapfeed/mediagraph/source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "bitmapfeed/mediagraph/media_ids.h"
#include "bitmapfeed/testkit/test_sink.h"

using namespace mediagraph;
using testkit::TestSinkPin;

namespace {
constexpr Guid CLSID_Counting{0x0C0C0C0C, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
constexpr long SAMPLE_BYTES = 64;

MediaType rgbType(const Guid& subtype) {
  MediaType t;
  t.majorType = MEDIATYPE_Video;
  t.subtype = subtype;
  t.formatType = FORMAT_VideoInfo;
  t.AllocFormatBuffer(sizeof(VideoInfo));
  t.SetSampleSize(SAMPLE_BYTES);
  return t;
}

// Offers RGB24 then RGB32, accepts those and RGB565; fills `limit` samples
// stamped with their number, then ends the stream.
class CountingStream final : public CSourceStream {
 public:
  CountingStream(HRESULT* r, CSource* f) : CSourceStream(r, f, "Out") {}
  std::atomic<int> limit{3};
  std::atomic<int> threadStarts{0};

 protected:
  HRESULT FillBuffer(IMediaSample* s) override {
    if (filled_ >= limit) return S_FALSE;
    std::uint8_t* p = nullptr;
    s->GetPointer(&p);
    std::memset(p, filled_, std::size_t(s->GetSize()));
    ReferenceTime start = filled_, end = filled_ + 1;
    s->SetTime(&start, &end);
    ++filled_;
    return S_OK;
  }
  HRESULT OnThreadCreate() override {
    filled_ = 0;
    ++threadStarts;
    return S_OK;
  }
  HRESULT GetMediaType(int position, MediaType* t) override {
    if (position < 0) return E_INVALIDARG;
    if (position > 1) return VFW_S_NO_MORE_ITEMS;
    *t = rgbType(position == 0 ? MEDIASUBTYPE_RGB24 : MEDIASUBTYPE_RGB32);
    return S_OK;
  }
  HRESULT CheckMediaType(const MediaType* t) override {
    const bool ok = t->majorType == MEDIATYPE_Video &&
                    (t->subtype == MEDIASUBTYPE_RGB24 || t->subtype == MEDIASUBTYPE_RGB32 ||
                     t->subtype == MEDIASUBTYPE_RGB565);
    return ok ? S_OK : E_INVALIDARG;
  }
  HRESULT DecideBufferSize(IMemAllocator* a, AllocatorProperties* props) override {
    props->buffers = 2;
    props->bufferSize = long(connectionType().sampleSize);
    AllocatorProperties actual;
    return a->SetProperties(props, &actual);
  }

 private:
  int filled_ = 0;
};

class CountingSource final : public CSource {
 public:
  CountingSource() : CSource(nullptr, CLSID_Counting) {
    HRESULT r = S_OK;
    m_paStreams = new CSourceStream*[1];
    stream = new CountingStream(&r, this);
    m_paStreams[0] = stream;
    m_iPins = 1;
    NonDelegatingAddRef();
  }
  CountingStream* stream;
};

class SourceStream : public ::testing::Test {
 protected:
  void SetUp() override {
    source = new CountingSource;
    sink = TestSinkPin::create();
  }
  void TearDown() override {
    source->Stop();
    source->stream->Disconnect();
    sink->Disconnect();
    sink->Release();
    source->Release();
  }
  CountingSource* source = nullptr;
  TestSinkPin* sink = nullptr;
};
}  // namespace

TEST_F(SourceStream, NegotiatesOurTypesFirstThenTheReceivers) {
  struct Case {
    const char* what;
    bool restrictSink;
    Guid sinkOnly;
    bool sinkOffers;
    HRESULT result;
    Guid chosen;
  };
  const Case cases[] = {
      {"first of ours", false, GUID_NULL, false, S_OK, MEDIASUBTYPE_RGB24},
      {"second of ours", true, MEDIASUBTYPE_RGB32, false, S_OK, MEDIASUBTYPE_RGB32},
      {"the receiver's", true, MEDIASUBTYPE_RGB565, true, S_OK, MEDIASUBTYPE_RGB565},
      {"none agreed", true, MEDIASUBTYPE_RGB8, true, VFW_E_NO_ACCEPTABLE_TYPES, GUID_NULL},
  };
  for (const Case& c : cases) {
    TestSinkPin* s = TestSinkPin::create();
    if (c.restrictSink) s->acceptOnlySubtype(c.sinkOnly);
    if (c.sinkOffers) s->offerTypes({rgbType(c.sinkOnly)});
    EXPECT_EQ(source->stream->Connect(s, nullptr), c.result) << c.what;
    MediaType t;
    source->stream->ConnectionMediaType(&t);
    EXPECT_EQ(t.subtype, c.chosen) << c.what;
    if (c.result == S_OK) {
      ASSERT_NE(s->allocator(), nullptr) << c.what;
      AllocatorProperties props;
      s->allocator()->GetProperties(&props);
      EXPECT_EQ(props.buffers, 2) << c.what;
      EXPECT_EQ(props.bufferSize, SAMPLE_BYTES) << c.what;
    }
    source->stream->Disconnect();
    s->Disconnect();
    s->Release();
  }
}

TEST_F(SourceStream, RefusesConnectionsItCannotMake) {
  MediaType partial;
  partial.subtype = MEDIASUBTYPE_RGB32;  // only the subtype given
  ASSERT_EQ(source->stream->Connect(sink, &partial), S_OK);
  MediaType t;
  source->stream->ConnectionMediaType(&t);
  EXPECT_EQ(t.subtype, MEDIASUBTYPE_RGB32);
  EXPECT_EQ(source->stream->Connect(sink, nullptr), VFW_E_ALREADY_CONNECTED);
  ASSERT_EQ(source->Pause(), S_OK);
  EXPECT_EQ(source->stream->Disconnect(), VFW_E_NOT_STOPPED);
  ASSERT_EQ(source->Stop(), S_OK);
  EXPECT_EQ(source->stream->Disconnect(), S_OK);
  // An output pin is no receiver.
  CountingSource* other = new CountingSource;
  EXPECT_EQ(source->stream->Connect(other->stream, nullptr), VFW_E_INVALID_DIRECTION);
  other->Release();
}

// A source streams from the moment it is paused.
TEST_F(SourceStream, StreamsUntilTheEndAndRestartsAfterAStop) {
  ASSERT_EQ(source->stream->Connect(sink, nullptr), S_OK);
  for (int run = 1; run <= 2; ++run) {
    ASSERT_EQ(source->Pause(), S_OK);
    FilterState state;
    source->GetState(0, &state);
    EXPECT_EQ(state, FilterState::Paused);
    ASSERT_TRUE(sink->waitForFrames(std::size_t(3 * run), 5000));
    for (int i = 0; i < 200 && sink->endOfStreamCount() < run; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sink->endOfStreamCount(), run);
    ASSERT_EQ(source->Stop(), S_OK);
    EXPECT_EQ(source->stream->threadStarts, run);
  }
  const auto frames = sink->frames();
  ASSERT_EQ(frames.size(), 6u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].start, ReferenceTime(i % 3));
    EXPECT_EQ(frames[i].size, SAMPLE_BYTES);
    EXPECT_EQ(frames[i].bytes[0], i % 3);
  }
}

TEST_F(SourceStream, StopReleasesADeliveryBlockedInTheSinkOrOnABuffer) {
  for (bool holdBuffers : {false, true}) {
    TestSinkPin* s = TestSinkPin::create();
    source->stream->limit = 1000000;
    ASSERT_EQ(source->stream->Connect(s, nullptr), S_OK);
    // Run first: the streaming thread answers commands only between samples.
    ASSERT_EQ(source->Run(0), S_OK);
    if (holdBuffers)
      s->holdSamples(true);  // two buffers, both kept: the next wait is on GetBuffer
    else
      s->blockReceive(true);
    if (holdBuffers)
      ASSERT_TRUE(s->waitForFrames(2, 5000));
    else
      ASSERT_TRUE(s->waitUntilBlocked(5000));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(source->Stop(), S_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << holdBuffers;
    s->releaseHeldSamples();
    source->stream->Disconnect();
    s->Disconnect();
    s->Release();
  }
}
