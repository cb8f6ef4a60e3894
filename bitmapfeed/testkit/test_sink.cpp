#include "bitmapfeed/testkit/test_sink.h"

#include <chrono>

#include "bitmapfeed/mediagraph/media_ids.h"

using namespace mediagraph;

namespace testkit {

TestSinkPin* TestSinkPin::create() { return new TestSinkPin(); }

TestSinkPin::~TestSinkPin() {
  releaseHeldSamples();
  if (allocator_) allocator_->Release();
  if (connector_) connector_->Release();
}

HRESULT TestSinkPin::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IPin) return getInterface(static_cast<IPin*>(this), out);
  if (iid == IID_IMemInputPin) return getInterface(static_cast<IMemInputPin*>(this), out);
  *out = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t TestSinkPin::AddRef() { return ++refs_; }

std::uint32_t TestSinkPin::Release() {
  std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT TestSinkPin::Connect(IPin*, const MediaType*) { return E_UNEXPECTED; }

HRESULT TestSinkPin::ReceiveConnection(IPin* connector, const MediaType& mt) {
  if (!connector) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  if (connector_) return VFW_E_ALREADY_CONNECTED;
  if (mt.majorType != MEDIATYPE_Video) return VFW_E_TYPE_NOT_ACCEPTED;
  if (haveOnlySubtype_ && mt.subtype != onlySubtype_) return VFW_E_TYPE_NOT_ACCEPTED;
  connector->AddRef();
  connector_ = connector;
  mt_ = mt;
  return S_OK;
}

HRESULT TestSinkPin::Disconnect() {
  IPin* connector;
  IMemAllocator* allocator;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connector = connector_;
    allocator = allocator_;
    connector_ = nullptr;
    allocator_ = nullptr;
  }
  if (allocator) allocator->Release();
  if (!connector) return S_FALSE;
  connector->Release();
  return S_OK;
}

HRESULT TestSinkPin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  *pin = connector_;
  if (!connector_) return VFW_E_NOT_CONNECTED;
  connector_->AddRef();
  return S_OK;
}

HRESULT TestSinkPin::ConnectionMediaType(MediaType* mt) {
  if (!mt) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!connector_) return VFW_E_NOT_CONNECTED;
  *mt = mt_;
  return S_OK;
}

HRESULT TestSinkPin::QueryDirection(PinDirection* direction) {
  if (!direction) return E_POINTER;
  *direction = PinDirection::Input;
  return S_OK;
}

HRESULT TestSinkPin::QueryId(std::string* id) {
  if (!id) return E_POINTER;
  *id = "In";
  return S_OK;
}

HRESULT TestSinkPin::QueryAccept(const MediaType& mt) { return mt.majorType == MEDIATYPE_Video ? S_OK : S_FALSE; }

HRESULT TestSinkPin::EnumMediaType(int position, MediaType* mt) {
  if (!mt) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  if (position < 0) return E_INVALIDARG;
  if (std::size_t(position) >= offered_.size()) return VFW_S_NO_MORE_ITEMS;
  *mt = offered_[std::size_t(position)];
  return S_OK;
}

HRESULT TestSinkPin::EndOfStream() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++endOfStreams_;
  changed_.notify_all();
  return S_OK;
}

HRESULT TestSinkPin::BeginFlush() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    flushing_ = true;
    ++flushes_;
    changed_.notify_all();
  }
  releaseHeldSamples();
  return S_OK;
}

HRESULT TestSinkPin::EndFlush() {
  std::lock_guard<std::mutex> lock(mutex_);
  flushing_ = false;
  return S_OK;
}

HRESULT TestSinkPin::GetAllocator(IMemAllocator** allocator) {
  if (!allocator) return E_POINTER;
  *allocator = nullptr;
  return VFW_E_NO_ALLOCATOR;
}

HRESULT TestSinkPin::NotifyAllocator(IMemAllocator* allocator, bool) {
  if (!allocator) return E_POINTER;
  allocator->AddRef();
  IMemAllocator* old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = allocator_;
    allocator_ = allocator;
  }
  if (old) old->Release();
  return S_OK;
}

HRESULT TestSinkPin::GetAllocatorRequirements(AllocatorProperties*) { return E_NOTIMPL; }

HRESULT TestSinkPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  std::unique_lock<std::mutex> lock(mutex_);
  if (block_ && !flushing_) {
    blocked_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !block_ || flushing_; });
    blocked_ = false;
  }
  if (flushing_) return S_FALSE;
  ReceivedFrame f;
  f.hasTime = sample->GetTime(&f.start, &f.end) == S_OK;
  f.syncPoint = sample->IsSyncPoint() == S_OK;
  f.size = sample->GetSize();
  std::uint8_t* data = nullptr;
  if (sample->GetPointer(&data) == S_OK && data) f.bytes.assign(data, data + sample->GetActualDataLength());
  frames_.push_back(std::move(f));
  if (hold_) {
    sample->AddRef();
    held_.push_back(sample);
  }
  changed_.notify_all();
  return S_OK;
}

void TestSinkPin::holdSamples(bool hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  hold_ = hold;
}

void TestSinkPin::releaseHeldSamples() {
  std::vector<IMediaSample*> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held.swap(held_);
  }
  for (IMediaSample* s : held) s->Release();
}

void TestSinkPin::blockReceive(bool block) {
  std::lock_guard<std::mutex> lock(mutex_);
  block_ = block;
  changed_.notify_all();
}

bool TestSinkPin::waitUntilBlocked(int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return blocked_; });
}

bool TestSinkPin::waitForFrames(std::size_t count, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return frames_.size() >= count; });
}

void TestSinkPin::acceptOnlySubtype(const Guid& subtype) {
  std::lock_guard<std::mutex> lock(mutex_);
  haveOnlySubtype_ = true;
  onlySubtype_ = subtype;
}

void TestSinkPin::offerTypes(const std::vector<MediaType>& types) {
  std::lock_guard<std::mutex> lock(mutex_);
  offered_ = types;
}

std::vector<ReceivedFrame> TestSinkPin::frames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

int TestSinkPin::endOfStreamCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return endOfStreams_;
}

int TestSinkPin::flushCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return flushes_;
}

}  // namespace testkit
