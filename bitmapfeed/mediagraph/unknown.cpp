#include "bitmapfeed/mediagraph/unknown.h"

#include "bitmapfeed/mediagraph/media_ids.h"

namespace mediagraph {

namespace {
std::atomic<long> liveObjects{0};
}

UnknownBase::UnknownBase(IUnknown* outer) : owner_(outer ? outer : &inner_) { ++liveObjects; }

UnknownBase::~UnknownBase() { --liveObjects; }

HRESULT UnknownBase::NonDelegatingQueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown) return getInterface(&inner_, out);
  *out = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t UnknownBase::NonDelegatingAddRef() { return ++refs_; }

std::uint32_t UnknownBase::NonDelegatingRelease() {
  std::uint32_t left = --refs_;
  if (left == 0) {
    // A destructor that queries and releases itself must not come back here.
    refs_ = 1;
    delete this;
  }
  return left;
}

HRESULT getInterface(IUnknown* iface, void** out) {
  if (!out) return E_POINTER;
  *out = iface;
  iface->AddRef();
  return S_OK;
}

long moduleObjectCount() { return liveObjects.load(); }

void lockModule(bool lock) {
  if (lock)
    ++liveObjects;
  else
    --liveObjects;
}

}  // namespace mediagraph
