// Feeds arbitrary bytes to the project loader: a refused file must leave no
// trace, an accepted one must install and write back cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/project_file.h"
#include "engine/project_reader.h"
#include "platform/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzfiles::folder();  // whatever opening writes goes below a private data home
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryByteSource source(data, size);
  auto image = std::make_unique<ProjectImage>();
  if (readProjectImage(source, *image, false) == PROJECT_READ_OK) installProject(*image, 1);
  return 0;
}
