// libFuzzer target: any bytes as a registry.ini file beneath the per-user
// one. Reading and listing any key must be safe, and a write of the key,
// name and value on the input's first three lines either reads back as
// written or is refused and changes nothing; sub-keys never disappear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz_files.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace {

std::vector<std::string> firstLines(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> lines(count);
  std::size_t line = 0;
  for (std::size_t i = 0; i < size && line < count; ++i) {
    if (data[i] == '\n')
      ++line;
    else
      lines[line].push_back(char(data[i]));
  }
  return lines;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string user = fuzzfiles::folder() + "/user/registry.ini";
  static const std::string staged = fuzzfiles::folder() + "/registry.ini";
  fuzzfiles::write(staged, data, size);
  std::remove(user.c_str());
  setRegistryFiles({user, staged});

  const std::vector<std::string> lines = firstLines(data, size, 3);
  const std::string &key = lines[0], &name = lines[1], &value = lines[2];
  std::string read;
  for (const std::string& line : lines) {
    readRegistryValue(line, line, read);
    listRegistrySubkeys(line);
  }
  const std::vector<std::string> before = listRegistrySubkeys(key);
  if (writeRegistryValue(key, name, value) == 0) {
    if (readRegistryValue(key, name, read) != 0 || read != value) __builtin_trap();
  } else if (fileExists(user)) {
    __builtin_trap();
  }
  const std::vector<std::string> after = listRegistrySubkeys(key);
  for (const std::string& subkey : before)
    if (!contains(after, subkey)) __builtin_trap();
  return 0;
}
