#pragma once
// A downstream input pin for tests: it records what it receives and can be
// told to hold on to samples (so the sender's allocator runs dry) or to block
// in Receive (a full queue downstream) until it is flushed or let go.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "bitmapfeed/mediagraph/media_type.h"
#include "bitmapfeed/mediagraph/unknown.h"

namespace testkit {

struct ReceivedFrame {
  bool hasTime = false;
  mediagraph::ReferenceTime start = 0, end = 0;
  bool syncPoint = false;
  long size = 0;
  std::vector<std::uint8_t> bytes;
};

class TestSinkPin final : public mediagraph::IPin, public mediagraph::IMemInputPin {
 public:
  // A new pin with one reference.
  static TestSinkPin* create();

  mediagraph::HRESULT QueryInterface(const mediagraph::Guid& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  mediagraph::HRESULT Connect(mediagraph::IPin*, const mediagraph::MediaType*) override;
  mediagraph::HRESULT ReceiveConnection(mediagraph::IPin* connector, const mediagraph::MediaType& mt) override;
  mediagraph::HRESULT Disconnect() override;
  mediagraph::HRESULT ConnectedTo(mediagraph::IPin** pin) override;
  mediagraph::HRESULT ConnectionMediaType(mediagraph::MediaType* mt) override;
  mediagraph::HRESULT QueryDirection(mediagraph::PinDirection* direction) override;
  mediagraph::HRESULT QueryId(std::string* id) override;
  mediagraph::HRESULT QueryAccept(const mediagraph::MediaType& mt) override;
  mediagraph::HRESULT EnumMediaType(int position, mediagraph::MediaType* mt) override;
  mediagraph::HRESULT EndOfStream() override;
  mediagraph::HRESULT BeginFlush() override;
  mediagraph::HRESULT EndFlush() override;

  mediagraph::HRESULT GetAllocator(mediagraph::IMemAllocator** allocator) override;
  mediagraph::HRESULT NotifyAllocator(mediagraph::IMemAllocator* allocator, bool readOnly) override;
  mediagraph::HRESULT GetAllocatorRequirements(mediagraph::AllocatorProperties* props) override;
  mediagraph::HRESULT Receive(mediagraph::IMediaSample* sample) override;

  // Test controls.
  void holdSamples(bool hold);
  void releaseHeldSamples();
  void blockReceive(bool block);
  // Waits up to timeoutMs for a Receive to be blocked; true when one is.
  bool waitUntilBlocked(int timeoutMs);
  bool waitForFrames(std::size_t count, int timeoutMs);
  // The only type ReceiveConnection accepts, when set.
  void acceptOnlySubtype(const mediagraph::Guid& subtype);
  // Types the pin offers in EnumMediaType.
  void offerTypes(const std::vector<mediagraph::MediaType>& types);

  std::vector<ReceivedFrame> frames();
  int endOfStreamCount();
  int flushCount();
  mediagraph::IMemAllocator* allocator() { return allocator_; }

 private:
  TestSinkPin() = default;
  ~TestSinkPin();

  std::atomic<std::uint32_t> refs_{1};
  std::mutex mutex_;
  std::condition_variable changed_;
  mediagraph::IPin* connector_ = nullptr;
  mediagraph::MediaType mt_;
  mediagraph::IMemAllocator* allocator_ = nullptr;
  bool haveOnlySubtype_ = false;
  mediagraph::Guid onlySubtype_;
  std::vector<mediagraph::MediaType> offered_;
  bool flushing_ = false;
  bool hold_ = false;
  bool block_ = false;
  bool blocked_ = false;
  std::vector<mediagraph::IMediaSample*> held_;
  std::vector<ReceivedFrame> frames_;
  int endOfStreams_ = 0;
  int flushes_ = 0;
};

}  // namespace testkit
