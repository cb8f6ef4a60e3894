#pragma once
// Self-registration of a module's classes in the per-user registry file:
//   CLSID\{class}                         @ = name
//   CLSID\{class}\InprocServer32          @ = the module's absolute path,
//                                         ThreadingModel = Both
// and, for a filter, under the filter category
//   CLSID\{category}\Instance\{class}     FriendlyName, CLSID, Merit (0x%08X)
//     \Pins\<pin>                         Rendered, Output, ZeroInstances,
//                                         Many (0 or 1), ConnectsToFilter,
//                                         ConnectsToPin
//       \Types\<n>                        MajorType, SubType
#include <string>

#include "bitmapfeed/mediagraph/class_factory.h"

namespace mediagraph {

std::string classKey(const Guid& clsid);
std::string filterInstanceKey(const Guid& clsid);

// Registers (true) or removes (false) every template. S_OK, or
// SELFREG_E_CLASS when the registry file cannot be written or the module's
// path cannot be found.
HRESULT AMovieDllRegisterServer2(const FactoryTemplate* templates, int count, bool doRegister);

}  // namespace mediagraph
