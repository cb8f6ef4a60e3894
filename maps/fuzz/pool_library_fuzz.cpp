// Feeds arbitrary bytes to the object library's readers: as a category
// file of a data root (the scan, the header, the type table and the style
// folder count), as a style description file, and as the text and
// thumbnail files, whose answers are then read.
#include "maps/pool_catalogue.h"
#include "maps/pool_resources.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Builds the folders both file readers need, since fopen creates a file but not its parents. The
// error_code overloads report a failure without throwing, and folders left by an earlier run are
// no error.
std::string fuzzRoot() {
  const char* folder = std::getenv("TMPDIR");
  const std::string root =
      std::string(folder && *folder ? folder : "/tmp") + "/pool-fuzz-" + std::to_string(getpid()) + "/";
  std::error_code error;
  std::filesystem::create_directories(root + "3dpool/info", error);
  std::filesystem::create_directories(root + "3dpool/objects/p/o/style1", error);
  return root;
}

// Mode "wb" empties the file first, so a short input is not followed by the tail of a longer
// earlier one.
void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string root = fuzzRoot();
  writeFile(root + "3dpool/info/c.mrv", data, size);
  loadObjectLibrary(root);
  for (int row = 0; row < poolCategoryCount; ++row) {
    const PoolCategory& category = poolCategories[row];
    // The count is checked before it bounds the loop over the types below.
    if (category.objectCount < 0 || category.objectCount > POOL_OBJECT_CAPACITY) __builtin_trap();
    for (int i = 0; i < category.objectCount; ++i) {
      const PoolObjectType* type = poolObjectTypeAt(row, i);
      // A zero in the last unit guarantees that a name ends inside its array, whatever the input
      // held.
      if (!type || type->name[POOL_NAME_UNITS - 1] != 0) __builtin_trap();
    }
  }
  unloadObjectLibrary();

  writeFile(root + "3dpool/objects/p/o/style1/info.txt", data, size);
  if (std::FILE* file = std::fopen((root + "3dpool/objects/p/o/style1/info.txt").c_str(), "rb")) {
    const char16_t* name = readStyleName(file);
    std::size_t length = 0;
    while (name[length]) ++length;
    // The terminator needs a unit as well, so the longest name allowed has POOL_TOKEN_UNITS - 1
    // units.
    if (length >= POOL_TOKEN_UNITS) __builtin_trap();
    std::fclose(file);
  }

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (PoolResourceKind kind : {POOL_TEXT_RESOURCES, POOL_THUMB_RESOURCES}) {
    PoolResourceModule* module = parsePoolResourceModule(bytes, kind);
    // 1, 1000 and 0x10001 are ids the seed files use, so mutated seeds can still give answers; the
    // others mostly try the lookup of absent ids.
    for (std::int32_t id : {0, 1, 2, 1000, 0x10001, -1}) {
      const void* answer = DLLApplyEffect(module, id);
      // A text is walked to its terminator, which makes an unterminated one run out of its memory;
      // a thumbnail is only looked up.
      if (answer && kind == POOL_TEXT_RESOURCES) {
        const auto* text = static_cast<const char16_t*>(answer);
        while (*text) ++text;
      }
    }
    freePoolResourceModule(module);
  }
  return 0;
}
