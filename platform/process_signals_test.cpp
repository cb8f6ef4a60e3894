#include "platform/process_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace {

// Writes 4096 bytes under a file-size limit of 1000 in this (child) process
// and ends it: 0 when the write failed and left nothing behind.
[[noreturn]] void writePastTheLimit(const std::string& folder) {
  rlimit limited{};
  ::getrlimit(RLIMIT_FSIZE, &limited);
  limited.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  const std::vector<char> bytes(4096, 'x');
  const int result = writeFileAtomically(folder + "/big.bin", bytes.data(), bytes.size());
  const bool empty = std::filesystem::is_empty(folder);
  std::fprintf(stderr, "write %s, folder %s\n", result == -1 ? "failed" : "succeeded", empty ? "empty" : "not empty");
  std::fflush(stderr);
  std::_Exit(result == -1 && empty ? 0 : 1);
}

class FileSizeLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/mrv-fsize-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string folder;
};

TEST_F(FileSizeLimit, AWritePastItEndsTheProcessUnlessTheSignalIsIgnored) {
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_DFL);  // as a process starts, whatever this one inherited
        writePastTheLimit(folder);
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
  std::filesystem::remove_all(folder);  // what the killed writer left
  std::filesystem::create_directory(folder);
  EXPECT_EXIT(
      {
        if (ignoreFileSizeLimitSignal() != 0) std::_Exit(2);
        writePastTheLimit(folder);
      },
      ::testing::ExitedWithCode(0), "write failed, folder empty");
}

}  // namespace
