/*
 * Hands out a fixed set of reusable sample buffers and takes them back when their last reference
 * goes. SetProperties must come before the first Commit, which allocates the memory; GetBuffer
 * then pops a sample from the free list, and MediaSample::Release returns it through
 * ReleaseBuffer. Decommit stops the supply at once, but the memory goes only when every sample is
 * back. One mutex guards the lists, the properties and the committed flag, and each sample that is
 * out holds a reference on the allocator.
 */
#include "bitmapfeed/mediagraph/mem_allocator.h"

#include <cstdint>
#include <exception>
#include <new>

#include "bitmapfeed/mediagraph/media_ids.h"
#include "platform/aligned_memory.h"

namespace mediagraph {

MediaSample::MediaSample(MemAllocator* allocator, std::uint8_t* data, long size)
    : allocator_(allocator), data_(data), size_(size) {}

HRESULT MediaSample::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IMediaSample) return getInterface(this, out);
  *out = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t MediaSample::AddRef() { return ++refs_; }

std::uint32_t MediaSample::Release() {
  std::uint32_t left = --refs_;
  // This may delete the sample, and even the allocator, so the count is kept in a local and no
  // member is touched afterwards.
  if (left == 0) allocator_->ReleaseBuffer(this);
  return left;
}

HRESULT MediaSample::GetPointer(std::uint8_t** data) {
  if (!data) return E_POINTER;
  *data = data_;
  return S_OK;
}

HRESULT MediaSample::GetTime(ReferenceTime* start, ReferenceTime* end) {
  if (!start || !end) return E_POINTER;
  if (!timeValid_) return VFW_E_SAMPLE_TIME_NOT_SET;
  *start = start_;
  *end = end_;
  return S_OK;
}

HRESULT MediaSample::SetTime(const ReferenceTime* start, const ReferenceTime* end) {
  if (!start) {
    timeValid_ = false;
    return S_OK;
  }
  // A start without an end is refused before anything is stored, so the earlier times stay in
  // force.
  if (!end) return E_POINTER;
  start_ = *start;
  end_ = *end;
  timeValid_ = true;
  return S_OK;
}

HRESULT MediaSample::SetSyncPoint(bool sync) {
  sync_ = sync;
  return S_OK;
}

HRESULT MediaSample::SetActualDataLength(long length) {
  // A length equal to the buffer size is allowed; a refused length leaves the old one.
  if (length < 0 || length > size_) return VFW_E_BUFFER_OVERFLOW;
  actualLength_ = length;
  return S_OK;
}

void MediaSample::resetForUse() {
  timeValid_ = false;
  sync_ = false;
  // A fresh sample counts as full until its user sets a shorter length.
  actualLength_ = size_;
  // This one reference belongs to the caller of GetBuffer.
  refs_ = 1;
}

HRESULT MemAllocator::create(IMemAllocator** out) {
  if (!out) return E_POINTER;
  MemAllocator* a = new (std::nothrow) MemAllocator();
  if (!a) return E_OUTOFMEMORY;
  a->NonDelegatingAddRef();
  *out = a;
  return S_OK;
}

MemAllocator::MemAllocator() : UnknownBase(nullptr) {}

MemAllocator::~MemAllocator() {
  // Samples hold a reference while they are out, so all are back here.
  for (MediaSample* s : samples_) delete s;
  for (void* b : blocks_) alignedFree(b);
}

HRESULT MemAllocator::NonDelegatingQueryInterface(const Guid& iid, void** out) {
  if (iid == IID_IMemAllocator) return getInterface(static_cast<IMemAllocator*>(this), out);
  return UnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT MemAllocator::SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) {
  if (!request || !actual) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  if (committed_) return VFW_E_ALREADY_COMMITTED;
  // Samples can still be out after Decommit; their blocks have the old sizes, and a new Commit
  // would reuse them.
  if (free_.size() != samples_.size()) return VFW_E_BUFFERS_OUTSTANDING;
  const long align = request->align;
  // Only a power of two shares no bit with its predecessor: 16 & 15 is 0, but 12 & 11 is 8. The
  // rounding mask in Commit depends on this.
  if (align <= 0 || (align & (align - 1)) != 0) return VFW_E_BADALIGN;
  if (request->buffers <= 0 || request->bufferSize < 0 || request->prefix < 0) return E_INVALIDARG;
  props_ = *request;
  propsSet_ = true;
  *actual = props_;
  return S_OK;
}

HRESULT MemAllocator::GetProperties(AllocatorProperties* props) {
  if (!props) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  *props = props_;
  return S_OK;
}

HRESULT MemAllocator::Commit() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (committed_) return S_OK;
  if (!propsSet_) return VFW_E_SIZENOTSET;
  // Not empty when Commit follows a Decommit that still had samples out; the existing buffers then
  // serve again.
  if (samples_.empty()) {
    try {
      // Reserving up front keeps the push_back calls below from throwing with a block or sample
      // not yet recorded.
      samples_.reserve(std::size_t(props_.buffers));
      free_.reserve(std::size_t(props_.buffers));
      blocks_.reserve(std::size_t(props_.buffers));
    } catch (const std::exception&) {
      return E_OUTOFMEMORY;
    }
    // One block a buffer: prefix bytes, then the data on the alignment.
    const std::ptrdiff_t blockSize = std::ptrdiff_t(props_.prefix) + props_.bufferSize + props_.align;
    for (long i = 0; i < props_.buffers; ++i) {
      void* block = alignedAlloc(blockSize);
      MediaSample* s = nullptr;
      if (block) {
        std::uintptr_t data = reinterpret_cast<std::uintptr_t>(block) + std::uintptr_t(props_.prefix);
        // Rounds up to the alignment: a block at 0x1008 with prefix 4 and alignment 16 gives
        // 0x100C, then 0x1010. Rounding adds at most align - 1 bytes, which the extra align in
        // blockSize covers.
        data = (data + std::uintptr_t(props_.align) - 1) & ~(std::uintptr_t(props_.align) - 1);
        s = new (std::nothrow) MediaSample(this, reinterpret_cast<std::uint8_t*>(data), props_.bufferSize);
      }
      if (!s) {
        // The current block is not in blocks_ yet, so the loop below would miss it.
        alignedFree(block);
        for (MediaSample* made : samples_) delete made;
        for (void* b : blocks_) alignedFree(b);
        samples_.clear();
        free_.clear();
        blocks_.clear();
        return E_OUTOFMEMORY;
      }
      blocks_.push_back(block);
      samples_.push_back(s);
      free_.push_back(s);
    }
  }
  committed_ = true;
  return S_OK;
}

HRESULT MemAllocator::Decommit() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Cleared first, because freeWhenAllBack does nothing while committed, and woken waiters test
  // this flag to give up.
  committed_ = false;
  freeWhenAllBack();
  bufferFree_.notify_all();
  return S_OK;
}

void MemAllocator::freeWhenAllBack() {
  if (committed_ || free_.size() != samples_.size()) return;
  for (MediaSample* s : samples_) delete s;
  for (void* b : blocks_) alignedFree(b);
  samples_.clear();
  free_.clear();
  blocks_.clear();
}

HRESULT MemAllocator::GetBuffer(IMediaSample** sample, ReferenceTime* start, ReferenceTime* end,
                                std::uint32_t flags) {
  if (!sample) return E_POINTER;
  *sample = nullptr;
  MediaSample* s = nullptr;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Wakes for either reason, so the flag is tested again before a sample is taken.
    bufferFree_.wait(lock, [this] { return !committed_ || !free_.empty(); });
    if (!committed_) return VFW_E_NOT_COMMITTED;
    s = free_.back();
    free_.pop_back();
    s->resetForUse();
  }
  // The sample keeps its allocator alive while it is out.
  AddRef();
  *sample = s;
  return S_OK;
}

HRESULT MemAllocator::ReleaseBuffer(IMediaSample* sample) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(static_cast<MediaSample*>(sample));
    // After a Decommit, the last sample to return triggers the freeing here, and the sample itself
    // is deleted.
    freeWhenAllBack();
    bufferFree_.notify_one();
  }
  // Gives up the reference taken in GetBuffer. It comes last and outside the lock, since it may
  // destroy the allocator together with its mutex.
  Release();
  return S_OK;
}

}  // namespace mediagraph
