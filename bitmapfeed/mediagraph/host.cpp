/*
 * Turns a class identifier into a live object: the registry gives a module path, entryOf turns the
 * path into the module's DllGetClassObject, and the factory obtained there creates the object.
 * Entry points are kept by path in a map guarded by one mutex, so later requests for a module skip
 * dlopen. A failed load is not remembered and is tried again on the next request.
 */
#include "bitmapfeed/mediagraph/host.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "bitmapfeed/mediagraph/media_ids.h"
#include "bitmapfeed/mediagraph/registration.h"
#include "platform/registry.h"

namespace mediagraph {

namespace {
using GetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);

std::mutex modulesMutex;
std::map<std::string, GetClassObjectFn> loadedModules;

GetClassObjectFn entryOf(const std::string& path) {
  // Held across dlopen as well, so two threads asking for the same new path cannot both load it.
  std::lock_guard<std::mutex> lock(modulesMutex);
  auto found = loadedModules.find(path);
  if (found != loadedModules.end()) return found->second;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  auto entry = reinterpret_cast<GetClassObjectFn>(dlsym(module, "DllGetClassObject"));
  if (!entry) {
    dlclose(module);
    return nullptr;
  }
  loadedModules[path] = entry;
  return entry;
}
}  // namespace

HRESULT createRegisteredInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::string path;
  // Only an absolute path: a bare name would be looked up along the
  // library search path.
  if (readRegistryValue(classKey(clsid) + "\\InprocServer32", "", path) != 0 || path.empty() || path[0] != '/')
    return REGDB_E_CLASSNOTREG;
  GetClassObjectFn entry = entryOf(path);
  if (!entry) return CO_E_ERRORINDLL;
  IClassFactory* factory = nullptr;
  HRESULT r = entry(&clsid, &IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (failed(r)) return r;
  if (!factory) return E_UNEXPECTED;
  r = factory->CreateInstance(outer, iid, out);
  // The factory served for one call; its reference goes whether or not CreateInstance succeeded.
  factory->Release();
  return r;
}

}  // namespace mediagraph
