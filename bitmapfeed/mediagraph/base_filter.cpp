/*
 * Implements the connection and state logic shared by filters that have output pins. Connecting
 * agrees on a media type with the receiver, then on an allocator, and undoes the first if the
 * second fails. The filter's Stop, Pause and Run walk the connected pins and switch them, which
 * commits or decommits the allocator that GetDeliveryBuffer draws from. Two locks divide the work:
 * the state lock covers connections and state changes, while streamLock_ guards replacement of the
 * connection's pointers and lets Inactive wait for its holder to finish.
 */
#include "bitmapfeed/mediagraph/base_filter.h"

#include "bitmapfeed/mediagraph/media_ids.h"
#include "bitmapfeed/mediagraph/mem_allocator.h"

namespace mediagraph {

namespace {
// A partly given type matches where it names something.
bool matchesPartial(const MediaType& wanted, const MediaType& candidate) {
  return (wanted.majorType == GUID_NULL || wanted.majorType == candidate.majorType) &&
         (wanted.subtype == GUID_NULL || wanted.subtype == candidate.subtype) &&
         (wanted.formatType == GUID_NULL || wanted.formatType == candidate.formatType);
}

// A type with even one of the three identifiers left null counts as a pattern, and Connect then
// goes through the enumerated candidates.
bool isComplete(const MediaType& t) {
  return t.majorType != GUID_NULL && t.subtype != GUID_NULL && t.formatType != GUID_NULL;
}
}  // namespace

// ---------------------------------------------------------------- output pin

BaseOutputPin::BaseOutputPin(BaseFilter* filter, CCritSec* stateLock, const std::string& id)
    : filter_(filter), stateLock_(stateLock), id_(id) {}

// Gives back the references to the peer, its input interface and the allocator if the pin is
// destroyed while connected. After a Disconnect they are already null and this does nothing.
BaseOutputPin::~BaseOutputPin() { breakConnection(); }

HRESULT BaseOutputPin::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IPin) return getInterface(static_cast<IPin*>(this), out);
  *out = nullptr;
  return E_NOINTERFACE;
}

// The pin has no count of its own: a reference to it is one on the filter, so holding a pin keeps
// its filter alive.
std::uint32_t BaseOutputPin::AddRef() { return filter_->AddRef(); }
std::uint32_t BaseOutputPin::Release() { return filter_->Release(); }

HRESULT BaseOutputPin::Connect(IPin* receivePin, const MediaType* mediaType) {
  if (!receivePin) return E_POINTER;
  AutoLock lock(*stateLock_);
  if (connected_) return VFW_E_ALREADY_CONNECTED;
  if (!filter_->isStopped()) return VFW_E_NOT_STOPPED;
  PinDirection direction = PinDirection::Output;
  if (failed(receivePin->QueryDirection(&direction)) || direction != PinDirection::Input)
    return VFW_E_INVALID_DIRECTION;

  // A complete type is tried as it stands, with no fallback to other types, and whatever made it
  // fail is reported as the same code.
  if (mediaType && isComplete(*mediaType))
    return succeeded(tryConnection(receivePin, *mediaType)) ? S_OK : VFW_E_NO_ACCEPTABLE_TYPES;

  // Our own types first, then those the receiver prefers.
  for (int fromReceiver = 0; fromReceiver < 2; ++fromReceiver) {
    for (int i = 0;; ++i) {
      MediaType candidate;
      HRESULT r = fromReceiver ? receivePin->EnumMediaType(i, &candidate) : GetMediaType(i, &candidate);
      // The end of the list is a success code, so the loop must stop on anything other than S_OK.
      // Testing for failure alone would never end it.
      if (r != S_OK) break;
      if (mediaType && !matchesPartial(*mediaType, candidate)) continue;
      if (succeeded(tryConnection(receivePin, candidate))) return S_OK;
    }
  }
  return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT BaseOutputPin::tryConnection(IPin* receivePin, const MediaType& mediaType) {
  // The check must give exactly S_OK, since a refusal may come as S_FALSE, which is a success
  // code.
  if (CheckMediaType(&mediaType) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
  HRESULT r = receivePin->ReceiveConnection(this, mediaType);
  if (failed(r)) return r;
  {
    AutoLock streaming(streamLock_);
    receivePin->AddRef();
    connected_ = receivePin;
    mt_ = mediaType;
  }
  r = decideAllocator();
  if (failed(r)) {
    // The receiver has already accepted at this point, so it has to be told before this side drops
    // its references. Otherwise it would stay connected to a pin that has let go.
    receivePin->Disconnect();
    breakConnection();
  }
  return r;
}

// The properties come by value, so what DecideBufferSize changes for a refused allocator does not
// reach the next attempt.
HRESULT BaseOutputPin::tryAllocator(IMemInputPin* input, IMemAllocator* allocator, AllocatorProperties props) {
  HRESULT r = DecideBufferSize(allocator, &props);
  if (succeeded(r)) r = input->NotifyAllocator(allocator, false);
  return r;
}

HRESULT BaseOutputPin::decideAllocator() {
  IMemInputPin* input = nullptr;
  if (failed(connected_->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input))) || !input)
    return E_NOINTERFACE;
  AllocatorProperties props;
  if (failed(input->GetAllocatorRequirements(&props))) props = AllocatorProperties();
  // The allocator refuses an alignment of 0, so a receiver that states none gets 1.
  if (props.align == 0) props.align = 1;

  // The receiver's allocator when it offers one, else one of our own.
  IMemAllocator* allocator = nullptr;
  HRESULT r = input->GetAllocator(&allocator);
  if (succeeded(r) && allocator) {
    r = tryAllocator(input, allocator, props);
    if (failed(r)) {
      allocator->Release();
      allocator = nullptr;
    }
  }
  // Also reached after the receiver's allocator was tried and refused; the new result then
  // replaces that failure.
  if (!allocator) {
    r = MemAllocator::create(&allocator);
    if (succeeded(r)) {
      r = tryAllocator(input, allocator, props);
      if (failed(r)) {
        allocator->Release();
        allocator = nullptr;
      }
    }
  }
  if (failed(r)) {
    input->Release();
    return r;
  }
  // The references held by the two locals pass to the members here, and breakConnection releases
  // them later.
  AutoLock streaming(streamLock_);
  input_ = input;
  allocator_ = allocator;
  return S_OK;
}

// Takes the pointers out under the lock and releases them after it, so no foreign code runs from a
// Release while streamLock_ is held. Calling it twice does no harm, since the second call finds
// nulls.
void BaseOutputPin::breakConnection() {
  IPin* connected;
  IMemInputPin* input;
  IMemAllocator* allocator;
  {
    AutoLock streaming(streamLock_);
    connected = connected_;
    input = input_;
    allocator = allocator_;
    connected_ = nullptr;
    input_ = nullptr;
    allocator_ = nullptr;
    mt_ = MediaType();
  }
  if (allocator) allocator->Release();
  if (input) input->Release();
  if (connected) connected->Release();
}

HRESULT BaseOutputPin::ReceiveConnection(IPin*, const MediaType&) { return VFW_E_INVALID_DIRECTION; }

HRESULT BaseOutputPin::Disconnect() {
  AutoLock lock(*stateLock_);
  if (!filter_->isStopped()) return VFW_E_NOT_STOPPED;
  if (!connected_) return S_FALSE;
  breakConnection();
  return S_OK;
}

HRESULT BaseOutputPin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  AutoLock lock(*stateLock_);
  *pin = connected_;
  if (!connected_) return VFW_E_NOT_CONNECTED;
  // The caller gets a reference of its own and must release it.
  connected_->AddRef();
  return S_OK;
}

HRESULT BaseOutputPin::ConnectionMediaType(MediaType* mediaType) {
  if (!mediaType) return E_POINTER;
  AutoLock lock(*stateLock_);
  if (!connected_) {
    *mediaType = MediaType();
    return VFW_E_NOT_CONNECTED;
  }
  *mediaType = mt_;
  return S_OK;
}

HRESULT BaseOutputPin::QueryDirection(PinDirection* direction) {
  if (!direction) return E_POINTER;
  *direction = PinDirection::Output;
  return S_OK;
}

HRESULT BaseOutputPin::QueryId(std::string* id) {
  if (!id) return E_POINTER;
  *id = id_;
  return S_OK;
}

HRESULT BaseOutputPin::QueryAccept(const MediaType& mediaType) {
  return CheckMediaType(&mediaType) == S_OK ? S_OK : S_FALSE;
}

HRESULT BaseOutputPin::EnumMediaType(int position, MediaType* mediaType) {
  if (!mediaType) return E_POINTER;
  return GetMediaType(position, mediaType);
}

// Only input pins take these.
HRESULT BaseOutputPin::EndOfStream() { return E_UNEXPECTED; }
HRESULT BaseOutputPin::BeginFlush() { return E_UNEXPECTED; }
HRESULT BaseOutputPin::EndFlush() { return E_UNEXPECTED; }

// Commits the allocator, without which GetBuffer hands out nothing. Pause calls this when it
// leaves the stopped state.
HRESULT BaseOutputPin::Active() {
  if (!allocator_) return VFW_E_NO_ALLOCATOR;
  return allocator_->Commit();
}

// The steps depend on their order. Decommitting wakes a thread that waits for a buffer, and
// flushing frees one held in the sink. Only then can taking streamLock_ succeed, if the delivering
// thread holds it, and once it does that thread is out. Taking the lock earlier could wait for
// ever.
HRESULT BaseOutputPin::Inactive() {
  // Once flushing_ is set no new Receive starts; one already under way is
  // seen through inFlight_ and released by flushing the sink.
  flushing_ = true;
  if (allocator_) allocator_->Decommit();
  // Decided once and kept, because inFlight_ drops as soon as the delivery returns and EndFlush
  // must still match BeginFlush.
  const bool flushSink = inFlight_ && connected_;
  if (flushSink) connected_->BeginFlush();
  { AutoLock waitForDelivery(streamLock_); }
  if (flushSink) connected_->EndFlush();
  flushing_ = false;
  return S_OK;
}

// May block until a buffer is free or Inactive decommits the allocator. The output pointer is null
// on the early failure.
HRESULT BaseOutputPin::GetDeliveryBuffer(IMediaSample** sample, ReferenceTime* start, ReferenceTime* end,
                                         std::uint32_t flags) {
  if (!sample) return E_POINTER;
  *sample = nullptr;
  if (!allocator_) return VFW_E_NO_ALLOCATOR;
  return allocator_->GetBuffer(sample, start, end, flags);
}

// Neither locks nor releases the sample. Inactive waits on streamLock_, so its wait covers this
// call only when the caller holds that lock.
HRESULT BaseOutputPin::Deliver(IMediaSample* sample) {
  if (!input_) return VFW_E_NOT_CONNECTED;
  // Set before flushing_ is read, the reverse of the order in Inactive, so that a delivery and a
  // stop that meet cannot both miss each other.
  inFlight_ = true;
  HRESULT r = flushing_ ? VFW_E_WRONG_STATE : input_->Receive(sample);
  inFlight_ = false;
  return r;
}

HRESULT BaseOutputPin::DeliverEndOfStream() {
  if (!connected_) return VFW_E_NOT_CONNECTED;
  return connected_->EndOfStream();
}

// -------------------------------------------------------------------- filter

BaseFilter::BaseFilter(IUnknown* outer, CCritSec* stateLock, const Guid& clsid)
    : UnknownBase(outer), stateLock_(stateLock), clsid_(clsid) {}

BaseFilter::~BaseFilter() {
  if (clock_) clock_->Release();
}

HRESULT BaseFilter::NonDelegatingQueryInterface(const Guid& iid, void** out) {
  if (iid == IID_IBaseFilter) return getInterface(static_cast<IBaseFilter*>(this), out);
  return UnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT BaseFilter::GetClassID(Guid* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = clsid_;
  return S_OK;
}

bool BaseFilter::isStopped() {
  AutoLock lock(*stateLock_);
  return state_ == FilterState::Stopped;
}

// Goes on to the remaining pins after a failure, reports the first error and ends up stopped
// either way. When already stopped it leaves the pins alone, so a second Stop sends no second end
// of stream.
HRESULT BaseFilter::Stop() {
  AutoLock lock(*stateLock_);
  HRESULT result = S_OK;
  if (state_ != FilterState::Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      BaseOutputPin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      HRESULT r = pin->Inactive();
      if (failed(r) && succeeded(result)) result = r;
    }
  }
  state_ = FilterState::Stopped;
  return result;
}

// Activates the pins when coming from stopped and only notifies them when coming from running.
// From paused, nothing changes.
HRESULT BaseFilter::Pause() {
  AutoLock lock(*stateLock_);
  if (state_ == FilterState::Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      BaseOutputPin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      HRESULT r = pin->Active();
      if (failed(r)) {
        // Makes the pins activated before the failing one inactive again, since the filter stays
        // stopped and their allocators must not remain committed.
        for (int j = 0; j < i; ++j)
          if (GetPin(j) && GetPin(j)->IsConnected()) GetPin(j)->Inactive();
        return r;
      }
    }
  } else if (state_ == FilterState::Running) {
    for (int i = 0; i < GetPinCount(); ++i) {
      BaseOutputPin* pin = GetPin(i);
      if (pin && pin->IsConnected()) pin->PauseFromRunning();
    }
  }
  state_ = FilterState::Paused;
  return S_OK;
}

HRESULT BaseFilter::Run(ReferenceTime start) {
  AutoLock lock(*stateLock_);
  if (state_ == FilterState::Running) return S_OK;
  if (state_ == FilterState::Stopped) {
    // Passing through Pause gets the pins activated first. It takes stateLock_ again while this
    // call holds it, so the lock must be re-entrant.
    HRESULT r = Pause();
    if (failed(r)) return r;
  }
  start_ = start;
  for (int i = 0; i < GetPinCount(); ++i) {
    BaseOutputPin* pin = GetPin(i);
    if (pin && pin->IsConnected()) pin->Run(start);
  }
  state_ = FilterState::Running;
  return S_OK;
}

// The first argument is not used: the state changes complete under this same lock, so a query made
// during one simply waits for it.
HRESULT BaseFilter::GetState(std::uint32_t, FilterState* state) {
  if (!state) return E_POINTER;
  AutoLock lock(*stateLock_);
  *state = state_;
  return S_OK;
}

HRESULT BaseFilter::SetSyncSource(IReferenceClock* clock) {
  AutoLock lock(*stateLock_);
  // The new clock gains its reference before the old one loses its own, so setting the same clock
  // again cannot destroy it in between. Null removes the clock.
  if (clock) clock->AddRef();
  if (clock_) clock_->Release();
  clock_ = clock;
  return S_OK;
}

// Having no clock is not an error: the result is S_OK with a null pointer.
HRESULT BaseFilter::GetSyncSource(IReferenceClock** clock) {
  if (!clock) return E_POINTER;
  AutoLock lock(*stateLock_);
  *clock = clock_;
  if (clock_) clock_->AddRef();
  return S_OK;
}

HRESULT BaseFilter::EnumPin(int index, IPin** pin) {
  if (!pin) return E_POINTER;
  *pin = nullptr;
  AutoLock lock(*stateLock_);
  // An index out of range, negative ones included, gives a success code with a null pointer, so
  // callers must compare with S_OK.
  if (index < 0 || index >= GetPinCount() || !GetPin(index)) return VFW_S_NO_MORE_ITEMS;
  return getInterface(static_cast<IPin*>(GetPin(index)), reinterpret_cast<void**>(pin));
}

HRESULT BaseFilter::FindPin(const std::string& id, IPin** pin) {
  if (!pin) return E_POINTER;
  *pin = nullptr;
  AutoLock lock(*stateLock_);
  for (int i = 0; i < GetPinCount(); ++i) {
    std::string pinId;
    BaseOutputPin* p = GetPin(i);
    if (p && succeeded(p->QueryId(&pinId)) && pinId == id)
      return getInterface(static_cast<IPin*>(p), reinterpret_cast<void**>(pin));
  }
  return VFW_E_NOT_FOUND;
}

}  // namespace mediagraph
