#include "bitmapfeed/bitmap_feed_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "bitmapfeed/mediagraph/media_ids.h"

using namespace mediagraph;

namespace {
// The frame time in 100-ns units, from single-precision operands as the
// stream has always been stamped.
ReferenceTime frameTime(float framesPerSecond) { return ReferenceTime(10000000.0f / framesPerSecond); }

// How long the idle streaming thread waits for a command before it looks
// again.
constexpr int COMMAND_POLL_MS = 100;
}  // namespace

// ------------------------------------------------------------------- filter

UnknownBase* BitmapFeedFilter::CreateInstance(IUnknown* outer, HRESULT* result) {
  BitmapFeedFilter* filter = new (std::nothrow) BitmapFeedFilter(outer, result);
  if (!filter && result) *result = E_OUTOFMEMORY;
  return filter;
}

BitmapFeedFilter::BitmapFeedFilter(IUnknown* outer, HRESULT* result) : CSource(outer, CLSID_BitmapFeed) {
  AutoLock lock(m_cStateLock);
  m_paStreams = new (std::nothrow) CSourceStream*[1];
  if (!m_paStreams) {
    if (result) *result = E_OUTOFMEMORY;
    return;
  }
  m_pin = new (std::nothrow) BitmapFeedPin(result, this, "AVI Out");
  if (!m_pin) {
    if (result) *result = E_OUTOFMEMORY;
    return;
  }
  m_paStreams[0] = m_pin;
  m_iPins = 1;
  SetSyncSource(nullptr);
}

HRESULT BitmapFeedFilter::NonDelegatingQueryInterface(const Guid& iid, void** out) {
  if (iid == IID_IBitmapFeed) return getInterface(static_cast<IBitmapFeed*>(this), out);
  return CSource::NonDelegatingQueryInterface(iid, out);
}

HRESULT BitmapFeedFilter::SetFormat(const BitmapFeedFormat* format) {
  if (!format) return E_POINTER;
  // Sizes and rates of zero or less give no usable stream or time stamps.
  if (format->width <= 0 || format->height <= 0 || !std::isfinite(format->framesPerSecond) ||
      format->framesPerSecond <= 0.0f)
    return E_INVALIDARG;
  AutoLock lock(m_cStateLock);
  m_pin->setFormat(*format);
  return S_OK;
}

HRESULT BitmapFeedFilter::DeliverBitmap(HBITMAP bitmap) {
  // The streaming lock, not the state lock: a Stop or Pause from another
  // thread must not wait while this delivery waits for a buffer or for the
  // sink. Stopping releases those waits and then waits for this lock.
  AutoLock streaming(m_pin->streamingLock());
  IMediaSample* sample = nullptr;
  HRESULT r = m_pin->GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
  if (failed(r)) return r;
  r = m_pin->fillFromBitmap(sample, bitmap);
  if (failed(r)) {
    sample->Release();
    return r;
  }
  r = m_pin->Deliver(sample);
  sample->Release();
  return r;
}

// ---------------------------------------------------------------------- pin

BitmapFeedPin::BitmapFeedPin(HRESULT* result, BitmapFeedFilter* filter, const char* name)
    : CSourceStream(result, filter, name) {}

void BitmapFeedPin::setFormat(const BitmapFeedFormat& format) {
  AutoLock lock(pinLock_);
  format_ = format;
}

BitmapFeedFormat BitmapFeedPin::currentFormat() {
  AutoLock lock(pinLock_);
  return format_;
}

HRESULT BitmapFeedPin::GetMediaType(int position, MediaType* mediaType) {
  if (!mediaType) return E_POINTER;
  AutoLock lock(*stateLock_);
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  const BitmapFeedFormat format = currentFormat();

  BitmapInfoHeader header;
  header.size = sizeof(BitmapInfoHeader);
  header.width = format.width;
  header.height = format.height;
  header.planes = 1;
  header.bitCount = std::uint16_t(format.bitsPerPixel);
  header.compression = BI_RGB;
  header.clrImportant = 0;
  header.sizeImage = GetBitmapSize(header);
  // A frame whose size does not fit the header's 32 bits cannot be described.
  if (header.sizeImage == 0 && header.bitCount != 0) return E_INVALIDARG;
  // Rectangles, bit rates and the frame time stay 0: the frame rate reaches
  // the stream through the sample times only.

  std::uint8_t* block = mediaType->AllocFormatBuffer(sizeof(VideoInfo));  // zeroed
  if (!block) return E_OUTOFMEMORY;
  constexpr std::size_t headerAt = offsetof(VideoInfo, header) + offsetof(VideoInfoHeader, bmiHeader);
  std::memcpy(block + headerAt, &header, sizeof header);
  mediaType->majorType = MEDIATYPE_Video;
  mediaType->formatType = FORMAT_VideoInfo;
  mediaType->temporalCompression = false;
  mediaType->subtype = GetBitmapSubtype(header);
  mediaType->SetSampleSize(header.sizeImage);
  return S_OK;
}

HRESULT BitmapFeedPin::CheckMediaType(const MediaType* mediaType) {
  if (!mediaType) return E_POINTER;
  AutoLock lock(*stateLock_);
  if (mediaType->majorType != MEDIATYPE_Video || !mediaType->fixedSizeSamples) return E_INVALIDARG;
  static const Guid* const acceptedSubtypes[] = {&MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555, &MEDIASUBTYPE_RGB24,
                                                 &MEDIASUBTYPE_RGB32};
  if (std::none_of(std::begin(acceptedSubtypes), std::end(acceptedSubtypes),
                   [&](const Guid* s) { return *s == mediaType->subtype; }))
    return E_INVALIDARG;
  // Only a block long enough for the video-info header is read.
  const VideoInfoHeader* info = mediaType->videoInfo();
  if (!info) return E_INVALIDARG;
  const BitmapFeedFormat format = currentFormat();
  if (info->bmiHeader.width != format.width || info->bmiHeader.height != format.height) return E_INVALIDARG;
  // The frames carry the format's depth: a subtype of another depth would
  // make the sink read them wrongly.
  if (bitCountOfSubtype(mediaType->subtype) != format.bitsPerPixel) return E_INVALIDARG;
  return S_OK;
}

HRESULT BitmapFeedPin::DecideBufferSize(IMemAllocator* allocator, AllocatorProperties* props) {
  if (!allocator || !props) return E_POINTER;
  AutoLock lock(*stateLock_);
  const VideoInfoHeader* info = connectionType().videoInfo();
  if (!info) return E_UNEXPECTED;
  // An uncompressed header may leave its image size 0.
  std::uint32_t imageSize = info->bmiHeader.sizeImage;
  if (imageSize == 0) imageSize = GetBitmapSize(info->bmiHeader);
  props->buffers = 1;
  props->bufferSize = long(imageSize);
  AllocatorProperties actual;
  HRESULT r = allocator->SetProperties(props, &actual);
  if (failed(r)) return r;
  if (actual.bufferSize < props->bufferSize) return E_FAIL;
  return S_OK;
}

// Samples come only from DeliverBitmap, never from the streaming thread.
HRESULT BitmapFeedPin::FillBuffer(IMediaSample*) { return E_INVALIDARG; }

HRESULT BitmapFeedPin::OnThreadCreate() {
  AutoLock lock(pinLock_);
  frameCount_ = 0;
  return S_OK;
}

HRESULT BitmapFeedPin::DoBufferProcessingLoop() {
  OnThreadStartPlay();
  for (;;) {
    Command command;
    if (!CheckRequest(&command)) {
      WaitForRequest(COMMAND_POLL_MS);
      continue;
    }
    if (command == CMD_STOP) break;
    Reply(command == CMD_RUN || command == CMD_PAUSE ? S_OK : E_UNEXPECTED);
  }
  DeliverEndOfStream();
  return S_FALSE;
}

HRESULT BitmapFeedPin::fillFromBitmap(IMediaSample* sample, HBITMAP bitmap) {
  DibSection section;
  if (getBitmapObject(bitmap, int(sizeof section), &section) != int(sizeof section)) return E_INVALIDARG;
  std::uint8_t* bits = nullptr;
  std::size_t bitsSize = 0;
  if (bitmapBits(bitmap, &bits, &bitsSize) != 0) return E_INVALIDARG;
  const BitmapFeedFormat format = currentFormat();
  if (section.dsBmih.width != format.width || section.dsBmih.height != format.height ||
      section.dsBmih.bitCount != format.bitsPerPixel)
    return E_INVALIDARG;

  std::uint8_t* data = nullptr;
  HRESULT r = sample->GetPointer(&data);
  if (failed(r)) return r;
  const std::size_t sampleSize = std::size_t(std::max(0L, sample->GetSize()));

  AutoLock lock(pinLock_);
  // Never past the bitmap's real buffer, whatever its header says.
  const std::size_t imageSize = std::min<std::size_t>(GetBitmapSize(section.dsBmih), bitsSize);
  const std::size_t copied = std::min(sampleSize, imageSize);
  std::memcpy(data, bits, copied);
  if (sampleSize > copied) std::memset(data + copied, 0, sampleSize - copied);

  const ReferenceTime t = frameTime(format_.framesPerSecond);
  ReferenceTime start = frameCount_ * t;
  ++frameCount_;
  ReferenceTime end = frameCount_ * t;
  sample->SetTime(&start, &end);
  sample->SetSyncPoint(true);
  return S_OK;
}
