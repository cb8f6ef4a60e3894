#pragma once
// The memory allocator of a connection and its media samples. A sample goes
// back to its allocator's free list when its last reference is released;
// GetBuffer waits while none is free, and Decommit releases every waiter.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "bitmapfeed/mediagraph/unknown.h"

namespace mediagraph {

class MemAllocator;

class MediaSample final : public IMediaSample {
 public:
  MediaSample(MemAllocator* allocator, std::uint8_t* data, long size);

  HRESULT QueryInterface(const Guid& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  HRESULT GetPointer(std::uint8_t** data) override;
  long GetSize() override { return size_; }
  HRESULT GetTime(ReferenceTime* start, ReferenceTime* end) override;
  HRESULT SetTime(const ReferenceTime* start, const ReferenceTime* end) override;
  HRESULT IsSyncPoint() override { return sync_ ? S_OK : S_FALSE; }
  HRESULT SetSyncPoint(bool sync) override;
  long GetActualDataLength() override { return actualLength_; }
  HRESULT SetActualDataLength(long length) override;

 private:
  friend class MemAllocator;
  // Clears the per-use state when the allocator hands the sample out.
  void resetForUse();

  MemAllocator* allocator_;
  std::uint8_t* data_;
  long size_;
  std::atomic<std::uint32_t> refs_{0};
  bool timeValid_ = false;
  ReferenceTime start_ = 0, end_ = 0;
  bool sync_ = false;
  long actualLength_ = 0;
};

class MemAllocator final : public UnknownBase, public IMemAllocator {
 public:
  // A new allocator with one reference (through its owner).
  static HRESULT create(IMemAllocator** out);

  HRESULT QueryInterface(const Guid& iid, void** out) override { return owner()->QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner()->AddRef(); }
  std::uint32_t Release() override { return owner()->Release(); }
  HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out) override;

  HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) override;
  HRESULT GetProperties(AllocatorProperties* props) override;
  HRESULT Commit() override;
  HRESULT Decommit() override;
  HRESULT GetBuffer(IMediaSample** sample, ReferenceTime* start, ReferenceTime* end, std::uint32_t flags) override;
  HRESULT ReleaseBuffer(IMediaSample* sample) override;

 private:
  MemAllocator();
  ~MemAllocator() override;
  // With mutex_ held: frees the memory once every sample is back.
  void freeWhenAllBack();

  std::mutex mutex_;
  std::condition_variable bufferFree_;
  AllocatorProperties props_;
  bool propsSet_ = false;
  bool committed_ = false;
  std::vector<MediaSample*> samples_;  // all, while memory is held
  std::vector<MediaSample*> free_;
  std::vector<void*> blocks_;
};

}  // namespace mediagraph
