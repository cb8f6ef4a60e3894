// The module's registration data and its four entry points.
#include <iterator>

#include "bitmapfeed/bitmap_feed_filter.h"
#include "bitmapfeed/mediagraph/class_factory.h"
#include "bitmapfeed/mediagraph/media_ids.h"
#include "bitmapfeed/mediagraph/registration.h"

using namespace mediagraph;

namespace {
const PinMediaTypeSetup outputPinTypes[] = {
    {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL},  // any video subtype
};

const PinSetup outputPins[] = {
    {"AVI Out", /*rendered*/ false, /*output*/ true, /*zero*/ false, /*many*/ false, &GUID_NULL, nullptr,
     int(std::size(outputPinTypes)), outputPinTypes},
};

const FilterSetup bitmapFeedSetup = {&CLSID_BitmapFeed, "Bitmap Feed", MERIT_UNLIKELY, int(std::size(outputPins)),
                                     outputPins};

// Registration and class lookup both read this table, so a class added here reaches both, and
// templateCount follows by itself.
const FactoryTemplate factoryTemplates[] = {
    {"Bitmap Feed", &CLSID_BitmapFeed, BitmapFeedFilter::CreateInstance, nullptr, &bitmapFeedSetup},
};
constexpr int templateCount = int(std::size(factoryTemplates));

// Brackets the module's life: the static object's constructor runs initTemplates with true at
// load, its destructor with false at unload. It is defined after the table it passes, so the table
// is ready before it and outlives it.
struct ModuleLifetime {
  ModuleLifetime() { initTemplates(factoryTemplates, templateCount, true); }
  ~ModuleLifetime() { initTemplates(factoryTemplates, templateCount, false); }
} moduleLifetime;
}  // namespace

// C linkage keeps the entry names unmangled and default visibility exports them, so a host can
// look them up by name.
#define BITMAPFEED_ENTRY extern "C" __attribute__((visibility("default")))

BITMAPFEED_ENTRY HRESULT DllGetClassObject(const Guid* clsid, const Guid* iid, void** out) {
  // Both identifiers are dereferenced in the call below, so null must be turned away first.
  if (!clsid || !iid) return E_POINTER;
  return getClassObject(factoryTemplates, templateCount, *clsid, *iid, out);
}

BITMAPFEED_ENTRY HRESULT DllCanUnloadNow() { return canUnloadNow(); }

BITMAPFEED_ENTRY HRESULT DllRegisterServer() {
  return AMovieDllRegisterServer2(factoryTemplates, templateCount, true);
}

BITMAPFEED_ENTRY HRESULT DllUnregisterServer() {
  return AMovieDllRegisterServer2(factoryTemplates, templateCount, false);
}
