/*
 * Reads a map's registered folder from the registry, clearing the result first so that a failed
 * look-up never leaves an older folder in it.
 */
#include "platform/map_dir.h"

#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/utf16.h"

namespace {
constexpr std::size_t MAP_DIR_BYTES = 512;
}  // namespace

int readMapDir(const char16_t* mapName, std::string& mapDir) {
  mapDir.clear();
  if (!mapName) return -1;
  const std::string name = utf16ToUtf8(mapName);
  if (!isPlainName(name)) return -1;
  std::string value;
  const std::string key = std::string(MAREVIA_REGISTRY_KEY) + "\\Kartorium\\" + name;
  if (readRegistryValue(key, "MapDir", value) != 0 || value.size() >= MAP_DIR_BYTES) return -1;
  mapDir = nativePath(value);
  return 0;
}
