#include "bitmapfeed/mediagraph/class_factory.h"

#include <new>

#include "bitmapfeed/mediagraph/media_ids.h"

namespace mediagraph {

namespace {
class ClassFactory final : public UnknownBase, public IClassFactory {
 public:
  explicit ClassFactory(const FactoryTemplate* t) : UnknownBase(nullptr), template_(t) {}

  HRESULT QueryInterface(const Guid& iid, void** out) override { return owner()->QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner()->AddRef(); }
  std::uint32_t Release() override { return owner()->Release(); }
  HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_IClassFactory) return getInterface(static_cast<IClassFactory*>(this), out);
    return UnknownBase::NonDelegatingQueryInterface(iid, out);
  }

  HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An aggregated object hands its owner only its inner IUnknown.
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    HRESULT result = S_OK;
    UnknownBase* object = template_->create(outer, &result);
    if (!object) return failed(result) ? result : E_OUTOFMEMORY;
    // The reference taken here also deletes an object that failed.
    object->NonDelegatingAddRef();
    if (succeeded(result)) result = object->NonDelegatingQueryInterface(iid, out);
    object->NonDelegatingRelease();
    return result;
  }

  HRESULT LockServer(bool lock) override {
    lockModule(lock);
    return S_OK;
  }

 private:
  const FactoryTemplate* template_;
};
}  // namespace

HRESULT getClassObject(const FactoryTemplate* templates, int count, const Guid& clsid, const Guid& iid,
                       void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
  for (int i = 0; i < count; ++i) {
    if (*templates[i].clsid != clsid || !templates[i].create) continue;
    ClassFactory* factory = new (std::nothrow) ClassFactory(&templates[i]);
    if (!factory) return E_OUTOFMEMORY;
    factory->NonDelegatingAddRef();
    HRESULT r = factory->NonDelegatingQueryInterface(iid, out);
    factory->NonDelegatingRelease();
    return r;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT canUnloadNow() { return moduleObjectCount() == 0 ? S_OK : S_FALSE; }

void initTemplates(const FactoryTemplate* templates, int count, bool loading) {
  for (int i = 0; i < count; ++i)
    if (templates[i].init) templates[i].init(loading, templates[i].clsid);
}

}  // namespace mediagraph
