#pragma once
// The base of every filter and of its output pins: the filter's state
// machine (stopped, paused, running) under the filter's state lock, and the
// output pin's connection, media-type negotiation, allocator choice and
// delivery.
//
// Locks, always taken in this order: the filter's state lock (state changes,
// connections, format changes), the pin's streaming lock (one delivery at a
// time; never held while waiting for the state lock), then any lock of the
// derived filter's own. A delivery waits for a free buffer or for the sink
// with only the streaming lock held, so a state change never waits for it:
// stopping sets the pin flushing, decommits the allocator and flushes the
// sink, which releases the delivery, and only then waits for the streaming
// lock.
#include <atomic>
#include <string>

#include "bitmapfeed/mediagraph/crit_sec.h"
#include "bitmapfeed/mediagraph/media_type.h"
#include "bitmapfeed/mediagraph/unknown.h"

namespace mediagraph {

class BaseFilter;

class BaseOutputPin : public IPin {
 public:
  BaseOutputPin(BaseFilter* filter, CCritSec* stateLock, const std::string& id);
  virtual ~BaseOutputPin();
  BaseOutputPin(const BaseOutputPin&) = delete;
  BaseOutputPin& operator=(const BaseOutputPin&) = delete;

  // A pin lives as long as its filter and is counted through it.
  HRESULT QueryInterface(const Guid& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  HRESULT Connect(IPin* receivePin, const MediaType* mediaType) override;
  HRESULT ReceiveConnection(IPin* connector, const MediaType& mediaType) override;
  HRESULT Disconnect() override;
  HRESULT ConnectedTo(IPin** pin) override;
  HRESULT ConnectionMediaType(MediaType* mediaType) override;
  HRESULT QueryDirection(PinDirection* direction) override;
  HRESULT QueryId(std::string* id) override;
  HRESULT QueryAccept(const MediaType& mediaType) override;
  HRESULT EnumMediaType(int position, MediaType* mediaType) override;
  HRESULT EndOfStream() override;
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;

  bool IsConnected() const { return connected_ != nullptr; }

  // State changes, called by the filter under its state lock.
  virtual HRESULT Active();    // stopped to paused: commits the allocator
  virtual HRESULT Inactive();  // to stopped: releases a blocked delivery, decommits
  virtual HRESULT Run(ReferenceTime start) { return S_OK; }
  virtual HRESULT PauseFromRunning() { return S_OK; }

  // Delivery, called with streamingLock() held.
  HRESULT GetDeliveryBuffer(IMediaSample** sample, ReferenceTime* start, ReferenceTime* end, std::uint32_t flags);
  HRESULT Deliver(IMediaSample* sample);
  HRESULT DeliverEndOfStream();
  CCritSec& streamingLock() { return streamLock_; }

 protected:
  // S_OK when the pin can produce mediaType.
  virtual HRESULT CheckMediaType(const MediaType* mediaType) = 0;
  // The pin's own types: S_OK, or VFW_S_NO_MORE_ITEMS past the last.
  virtual HRESULT GetMediaType(int position, MediaType* mediaType) = 0;
  // Sets the allocator's properties for the connection media type.
  virtual HRESULT DecideBufferSize(IMemAllocator* allocator, AllocatorProperties* props) = 0;

  // The connection's media type; valid while connected, under the state lock.
  const MediaType& connectionType() const { return mt_; }

  BaseFilter* filter_;
  CCritSec* stateLock_;

 private:
  HRESULT tryConnection(IPin* receivePin, const MediaType& mediaType);
  HRESULT decideAllocator();
  HRESULT tryAllocator(IMemInputPin* input, IMemAllocator* allocator, AllocatorProperties props);
  void breakConnection();

  std::string id_;
  CCritSec streamLock_;
  IPin* connected_ = nullptr;
  IMemInputPin* input_ = nullptr;
  IMemAllocator* allocator_ = nullptr;
  MediaType mt_;
  std::atomic<bool> flushing_{false};
  std::atomic<bool> inFlight_{false};  // a Receive call is under way
};

class BaseFilter : public UnknownBase, public IBaseFilter {
 public:
  BaseFilter(IUnknown* outer, CCritSec* stateLock, const Guid& clsid);
  ~BaseFilter() override;

  HRESULT QueryInterface(const Guid& iid, void** out) override { return owner()->QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner()->AddRef(); }
  std::uint32_t Release() override { return owner()->Release(); }
  HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out) override;

  HRESULT GetClassID(Guid* clsid) override;
  HRESULT Stop() override;
  HRESULT Pause() override;
  HRESULT Run(ReferenceTime start) override;
  HRESULT GetState(std::uint32_t timeoutMs, FilterState* state) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;
  HRESULT GetSyncSource(IReferenceClock** clock) override;
  HRESULT EnumPin(int index, IPin** pin) override;
  HRESULT FindPin(const std::string& id, IPin** pin) override;

  virtual int GetPinCount() = 0;
  virtual BaseOutputPin* GetPin(int index) = 0;

  bool isStopped();

 protected:
  CCritSec* stateLock_;

 private:
  Guid clsid_;
  FilterState state_ = FilterState::Stopped;
  IReferenceClock* clock_ = nullptr;
  ReferenceTime start_ = 0;
};

}  // namespace mediagraph
