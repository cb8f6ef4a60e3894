#pragma once
// The bitmap feed source filter and its one output pin. The pin's streaming
// thread produces nothing: it answers the state commands only, and the
// host's DeliverBitmap calls push the frames.
#include "bitmapfeed/bitmap_feed.h"
#include "bitmapfeed/mediagraph/source.h"

class BitmapFeedFilter;

class BitmapFeedPin final : public mediagraph::CSourceStream {
 public:
  BitmapFeedPin(mediagraph::HRESULT* result, BitmapFeedFilter* filter, const char* name);

  void setFormat(const BitmapFeedFormat& format);
  // Copies a section into the sample and stamps it with the next frame time.
  mediagraph::HRESULT fillFromBitmap(mediagraph::IMediaSample* sample, mediagraph::HBITMAP bitmap);

 protected:
  mediagraph::HRESULT FillBuffer(mediagraph::IMediaSample* sample) override;
  mediagraph::HRESULT OnThreadCreate() override;
  mediagraph::HRESULT DoBufferProcessingLoop() override;
  mediagraph::HRESULT GetMediaType(int position, mediagraph::MediaType* mediaType) override;
  mediagraph::HRESULT CheckMediaType(const mediagraph::MediaType* mediaType) override;
  mediagraph::HRESULT DecideBufferSize(mediagraph::IMemAllocator* allocator,
                                       mediagraph::AllocatorProperties* props) override;

 private:
  BitmapFeedFormat currentFormat();

  // Guards the format, the copy and the frame counter.
  mediagraph::CCritSec pinLock_;
  BitmapFeedFormat format_{320, 240, 24, 25.0f};
  std::int64_t frameCount_ = 0;  // frames filled since the streaming thread started
};

class BitmapFeedFilter final : public mediagraph::CSource, public IBitmapFeed {
 public:
  static mediagraph::UnknownBase* CreateInstance(mediagraph::IUnknown* outer, mediagraph::HRESULT* result);

  mediagraph::HRESULT QueryInterface(const mediagraph::Guid& iid, void** out) override {
    return owner()->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return owner()->AddRef(); }
  std::uint32_t Release() override { return owner()->Release(); }
  mediagraph::HRESULT NonDelegatingQueryInterface(const mediagraph::Guid& iid, void** out) override;

  mediagraph::HRESULT SetFormat(const BitmapFeedFormat* format) override;
  mediagraph::HRESULT DeliverBitmap(mediagraph::HBITMAP bitmap) override;

 private:
  BitmapFeedFilter(mediagraph::IUnknown* outer, mediagraph::HRESULT* result);

  BitmapFeedPin* m_pin = nullptr;
};
