#pragma once
// The host side of creating an object by its class identifier: the module
// named by CLSID\{class}\InprocServer32 in the registry is loaded (once; it
// stays loaded) and asked for the class factory through DllGetClassObject.
#include "bitmapfeed/mediagraph/interfaces.h"

namespace mediagraph {

// REGDB_E_CLASSNOTREG when the class is not registered or its module path is
// not absolute; CO_E_ERRORINDLL when the module cannot be loaded or has no
// DllGetClassObject; otherwise the factory's result.
HRESULT createRegisteredInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** out);

}  // namespace mediagraph
