#pragma once
// The interfaces that hosts, filters, pins, allocators and samples talk
// through. Every interface starts with the three reference-counting methods;
// an object hands out an interface only through QueryInterface, counted.
#include <cstdint>
#include <string>

#include "bitmapfeed/mediagraph/guid.h"
#include "bitmapfeed/mediagraph/hresult.h"

namespace mediagraph {

class MediaType;

// Media time in 100-nanosecond units.
using ReferenceTime = std::int64_t;

struct IUnknown {
  virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
  // outer: the owner when the new object is aggregated (then iid must be
  // IID_IUnknown).
  virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
  virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};

struct IReferenceClock : IUnknown {
  virtual HRESULT GetTime(ReferenceTime* time) = 0;

 protected:
  ~IReferenceClock() = default;
};

struct IMediaSample : IUnknown {
  virtual HRESULT GetPointer(std::uint8_t** data) = 0;
  virtual long GetSize() = 0;
  // VFW_E_SAMPLE_TIME_NOT_SET when no time was set.
  virtual HRESULT GetTime(ReferenceTime* start, ReferenceTime* end) = 0;
  // Null start clears the times.
  virtual HRESULT SetTime(const ReferenceTime* start, const ReferenceTime* end) = 0;
  // S_OK when the sample is a sync point, S_FALSE otherwise.
  virtual HRESULT IsSyncPoint() = 0;
  virtual HRESULT SetSyncPoint(bool sync) = 0;
  virtual long GetActualDataLength() = 0;
  virtual HRESULT SetActualDataLength(long length) = 0;

 protected:
  ~IMediaSample() = default;
};

struct AllocatorProperties {
  long buffers = 0;
  long bufferSize = 0;
  long align = 0;
  long prefix = 0;
};

struct IMemAllocator : IUnknown {
  virtual HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) = 0;
  virtual HRESULT GetProperties(AllocatorProperties* props) = 0;
  virtual HRESULT Commit() = 0;
  // Frees the buffers once all are back, and makes every waiting and later
  // GetBuffer fail with VFW_E_NOT_COMMITTED.
  virtual HRESULT Decommit() = 0;
  // Waits while no buffer is free.
  virtual HRESULT GetBuffer(IMediaSample** sample, ReferenceTime* start, ReferenceTime* end,
                            std::uint32_t flags) = 0;
  // Called by a sample whose last reference went.
  virtual HRESULT ReleaseBuffer(IMediaSample* sample) = 0;

 protected:
  ~IMemAllocator() = default;
};

enum class PinDirection { Input, Output };

struct IPin : IUnknown {
  // Output pins: connect to receivePin, with mediaType (which may leave
  // parts GUID_NULL) or with a type the pins agree on.
  virtual HRESULT Connect(IPin* receivePin, const MediaType* mediaType) = 0;
  // Input pins: accept a connection from connector with mediaType.
  virtual HRESULT ReceiveConnection(IPin* connector, const MediaType& mediaType) = 0;
  virtual HRESULT Disconnect() = 0;
  // VFW_E_NOT_CONNECTED when not connected.
  virtual HRESULT ConnectedTo(IPin** pin) = 0;
  virtual HRESULT ConnectionMediaType(MediaType* mediaType) = 0;
  virtual HRESULT QueryDirection(PinDirection* direction) = 0;
  virtual HRESULT QueryId(std::string* id) = 0;
  // S_OK when the pin would accept mediaType, S_FALSE otherwise.
  virtual HRESULT QueryAccept(const MediaType& mediaType) = 0;
  // The pin's preferred types one by one: S_OK, or VFW_S_NO_MORE_ITEMS past
  // the last.
  virtual HRESULT EnumMediaType(int position, MediaType* mediaType) = 0;
  virtual HRESULT EndOfStream() = 0;
  // Between BeginFlush and EndFlush an input pin refuses samples and
  // releases any delivery waiting in it.
  virtual HRESULT BeginFlush() = 0;
  virtual HRESULT EndFlush() = 0;

 protected:
  ~IPin() = default;
};

struct IMemInputPin : IUnknown {
  // VFW_E_NO_ALLOCATOR when the pin has no allocator of its own to offer.
  virtual HRESULT GetAllocator(IMemAllocator** allocator) = 0;
  virtual HRESULT NotifyAllocator(IMemAllocator* allocator, bool readOnly) = 0;
  virtual HRESULT GetAllocatorRequirements(AllocatorProperties* props) = 0;
  // May block (a full queue downstream) until the sample is taken or the pin
  // is flushed.
  virtual HRESULT Receive(IMediaSample* sample) = 0;

 protected:
  ~IMemInputPin() = default;
};

enum class FilterState { Stopped, Paused, Running };

struct IBaseFilter : IUnknown {
  virtual HRESULT GetClassID(Guid* clsid) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Run(ReferenceTime start) = 0;
  virtual HRESULT GetState(std::uint32_t timeoutMs, FilterState* state) = 0;
  virtual HRESULT SetSyncSource(IReferenceClock* clock) = 0;
  virtual HRESULT GetSyncSource(IReferenceClock** clock) = 0;
  // S_OK and a counted pin, or VFW_S_NO_MORE_ITEMS past the last pin.
  virtual HRESULT EnumPin(int index, IPin** pin) = 0;
  virtual HRESULT FindPin(const std::string& id, IPin** pin) = 0;

 protected:
  ~IBaseFilter() = default;
};

}  // namespace mediagraph
