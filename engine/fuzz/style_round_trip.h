#pragma once
// The style and preference fuzzers' one check: the input, loaded as the
// program loads such a file, survives being saved and loaded again: the
// engine's state after the second load is the state after the first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/utf16.h"

namespace fuzzstyle {

// The file dialog confirms whatever path the loader put into its buffer.
inline int confirmDialog(int, int) { return 1; }

// Points the remembered path of the dialog at file.
template <std::size_t N>
void remember(char16_t (&rememberedPath)[N], const std::string& file) {
  if (utf8ToUtf16Buffer(file.c_str(), rememberedPath, N) != 0) std::abort();
}

// Loads data as a style file remembered in rememberedPath, saves the result
// and loads that again; the project header must not change on the way.
template <std::size_t N>
void roundTrip(const std::uint8_t* data, std::size_t size, char16_t (&rememberedPath)[N], const char* extension,
               int (*load)(), int (*save)()) {
  engineHooks.showFileDialog = confirmDialog;
  // (The first call makes the private folder the data home, before the
  // engine asks where that is.)
  const std::string input = fuzzfiles::folder() + "/input" + extension;
  const std::string copy = fuzzfiles::folder() + "/copy" + extension;
  fuzzfiles::write(input, data, size);
  std::memset(&projectHeader, 0, sizeof projectHeader);
  remember(rememberedPath, input);
  if (load() != 0) return;
  auto loaded = std::make_unique<ProjectHeader>(projectHeader);
  remember(rememberedPath, copy);
  if (save() != 0 || load() != 0) __builtin_trap();
  if (std::memcmp(loaded.get(), &projectHeader, sizeof projectHeader) != 0) __builtin_trap();
}

}  // namespace fuzzstyle
