/*
 * Writes and removes the registry entries by which a host finds a module's classes and filters.
 * AMovieDllRegisterServer2 goes through the templates, deletes the old keys of each, and when
 * registering writes the class entry and, if the template has a setup, the filter entry with its
 * pins and media types. Results are combined with |=, so one failure does not stop the remaining
 * work but still makes the whole call fail.
 */
#include "bitmapfeed/mediagraph/registration.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "bitmapfeed/mediagraph/media_ids.h"
#include "platform/registry.h"

namespace mediagraph {

namespace {
// The file this code was loaded from: the module itself when it is linked
// into one.
std::string modulePath() {
  // The address of a function in this code leads dladdr to the file that contains it.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&AMovieDllRegisterServer2), &info) || !info.dli_fname) return "";
  char resolved[PATH_MAX];
  // Makes the path absolute, which createRegisteredInstance insists on when it reads the entry
  // back.
  if (!realpath(info.dli_fname, resolved)) return "";
  return resolved;
}

const char* flag(bool b) { return b ? "1" : "0"; }

int registerFilter(const FilterSetup& setup) {
  const std::string key = filterInstanceKey(*setup.clsid);
  char merit[16];
  // Padded to eight digits: 0x200000 is stored as 0x00200000. The text takes ten characters and a
  // terminator, which fits the buffer.
  std::snprintf(merit, sizeof merit, "0x%08X", unsigned(setup.merit));
  int r = writeRegistryValue(key, "FriendlyName", setup.name);
  r |= writeRegistryValue(key, "CLSID", guidToString(*setup.clsid));
  r |= writeRegistryValue(key, "Merit", merit);
  for (int p = 0; p < setup.pinCount; ++p) {
    const PinSetup& pin = setup.pins[p];
    const std::string pinKey = key + "\\Pins\\" + pin.name;
    r |= writeRegistryValue(pinKey, "Rendered", flag(pin.rendered));
    r |= writeRegistryValue(pinKey, "Output", flag(pin.output));
    r |= writeRegistryValue(pinKey, "ZeroInstances", flag(pin.zero));
    r |= writeRegistryValue(pinKey, "Many", flag(pin.many));
    // A pin with no particular peer still gets both values, as GUID_NULL and an empty name.
    r |= writeRegistryValue(pinKey, "ConnectsToFilter",
                            guidToString(pin.connectsToFilter ? *pin.connectsToFilter : GUID_NULL));
    r |= writeRegistryValue(pinKey, "ConnectsToPin", pin.connectsToPin ? pin.connectsToPin : "");
    for (int t = 0; t < pin.mediaTypeCount; ++t) {
      // Types are numbered from 0 in the order of the array.
      const std::string typeKey = pinKey + "\\Types\\" + std::to_string(t);
      r |= writeRegistryValue(typeKey, "MajorType", guidToString(*pin.mediaTypes[t].majorType));
      r |= writeRegistryValue(typeKey, "SubType", guidToString(*pin.mediaTypes[t].subtype));
    }
  }
  return r;
}
}  // namespace

std::string classKey(const Guid& clsid) { return "CLSID\\" + guidToString(clsid); }

std::string filterInstanceKey(const Guid& clsid) {
  return classKey(CLSID_LegacyFilterCategory) + "\\Instance\\" + guidToString(clsid);
}

HRESULT AMovieDllRegisterServer2(const FactoryTemplate* templates, int count, bool doRegister) {
  const std::string path = doRegister ? modulePath() : std::string();
  // Checked before the loop, so a failure here leaves existing entries untouched. Removal needs no
  // path and skips the lookup.
  if (doRegister && path.empty()) return SELFREG_E_CLASS;
  int r = 0;
  for (int i = 0; i < count; ++i) {
    const FactoryTemplate& t = templates[i];
    // Entries of an earlier registration go first, so none of them lingers.
    r |= deleteRegistryKey(classKey(*t.clsid));
    if (t.setup) r |= deleteRegistryKey(filterInstanceKey(*t.setup->clsid));
    // Removal ends with the deletions above.
    if (!doRegister) continue;
    const std::string key = classKey(*t.clsid);
    r |= writeRegistryValue(key, "", t.name);
    // The unnamed value of this key is the one createRegisteredInstance reads to find the module.
    r |= writeRegistryValue(key + "\\InprocServer32", "", path);
    r |= writeRegistryValue(key + "\\InprocServer32", "ThreadingModel", "Both");
    if (t.setup) r |= registerFilter(*t.setup);
  }
  return r == 0 ? S_OK : SELFREG_E_CLASS;
}

}  // namespace mediagraph
