#pragma once
// Test-host set-up for the bitmap feed module: a private per-user registry
// file and calls of the module's exported entry points.
#include <string>

#include "bitmapfeed/mediagraph/hresult.h"

namespace testkit {

// Points the per-user registry of this process (and of every module it
// loads) at a fresh temporary folder; later calls keep the first one.
void useTemporaryRegistry();
// The per-user registry file in use.
std::string registryFilePath();
// The built module.
const char* bitmapFeedModulePath();
// Calls a parameterless entry point of the module (DllRegisterServer,
// DllUnregisterServer, DllCanUnloadNow); E_FAIL when it cannot be reached.
mediagraph::HRESULT callModuleEntry(const char* name);

}  // namespace testkit
