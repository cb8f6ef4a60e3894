#pragma once
// Reference counting, interface query and aggregation for the objects of a
// module. An object built on UnknownBase answers through its owner: the outer
// object's IUnknown when it is aggregated, its own inner one otherwise. The
// inner IUnknown (nonDelegatingUnknown) is what the outer object keeps.
#include <atomic>
#include <cstdint>

#include "bitmapfeed/mediagraph/interfaces.h"

namespace mediagraph {

class UnknownBase {
 public:
  explicit UnknownBase(IUnknown* outer);
  virtual ~UnknownBase();
  UnknownBase(const UnknownBase&) = delete;
  UnknownBase& operator=(const UnknownBase&) = delete;

  // Answers IID_IUnknown with the inner IUnknown; derived classes answer
  // their own interfaces and pass everything else here.
  virtual HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out);
  std::uint32_t NonDelegatingAddRef();
  std::uint32_t NonDelegatingRelease();

  IUnknown* owner() const { return owner_; }
  IUnknown* nonDelegatingUnknown() { return &inner_; }

 private:
  struct Inner : IUnknown {
    explicit Inner(UnknownBase* self) : self(self) {}
    HRESULT QueryInterface(const Guid& iid, void** out) override { return self->NonDelegatingQueryInterface(iid, out); }
    std::uint32_t AddRef() override { return self->NonDelegatingAddRef(); }
    std::uint32_t Release() override { return self->NonDelegatingRelease(); }
    UnknownBase* self;
  };
  Inner inner_{this};
  IUnknown* owner_;
  std::atomic<std::uint32_t> refs_{0};
};

// Hands out an interface pointer, counted through the interface itself.
HRESULT getInterface(IUnknown* iface, void** out);

// Objects alive in this module plus server locks; the module may be unloaded
// when both are zero.
long moduleObjectCount();
void lockModule(bool lock);

}  // namespace mediagraph
