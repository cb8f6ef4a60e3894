#include "bitmapfeed/testkit/feed_host.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <mutex>

namespace testkit {

namespace {
std::once_flag registryOnce;
std::string configHome;
}  // namespace

void useTemporaryRegistry() {
  std::call_once(registryOnce, [] {
    char pattern[] = "/tmp/mrv-feed-XXXXXX";
    const char* made = mkdtemp(pattern);
    configHome = made ? made : "/tmp";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  });
}

std::string registryFilePath() { return configHome + "/Lumenfabrik/registry.ini"; }

const char* bitmapFeedModulePath() { return BITMAPFEED_MODULE_PATH; }

mediagraph::HRESULT callModuleEntry(const char* name) {
  void* module = dlopen(bitmapFeedModulePath(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return mediagraph::E_FAIL;
  using EntryFn = mediagraph::HRESULT (*)();
  auto entry = reinterpret_cast<EntryFn>(dlsym(module, name));
  mediagraph::HRESULT r = entry ? entry() : mediagraph::E_FAIL;
  dlclose(module);  // the host's own load, if any, keeps it in memory
  return r;
}

}  // namespace testkit
