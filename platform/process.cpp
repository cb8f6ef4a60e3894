#include "platform/process.h"

#include "platform/program_file.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace {
int spawn(const std::vector<std::string>& argv, pid_t* pid) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = ::posix_spawnp(pid, args[0], nullptr, nullptr, args.data(), environ);
  return rc == 0 ? 0 : -1;
}
}  // namespace

int runProcessAndWait(const std::vector<std::string>& argv, int* exitStatus) {
  pid_t pid;
  if (spawn(argv, &pid) != 0) return -1;
  // posix_spawnp reports a missing program only through the child's 127.
  return waitForProgram(pid, exitStatus);
}

int startProcess(const std::vector<std::string>& argv) {
  pid_t pid;
  if (spawn(argv, &pid) != 0) return -1;
  // Nobody waits for the program, so a thread of its own reaps it when it
  // ends: no zombie is left behind.
  try {
    std::thread([pid] {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // Without a thread the child is reaped only when the program ends.
  }
  return 0;
}

int openDocument(const std::string& path) { return startProcess({"xdg-open", path}); }
