#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // posix_spawnp reports a missing program only through the child's 127.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (exitStatus) *exitStatus = code;
  return 0;
}

int startProcess(const std::vector<std::string>& argv) {
  pid_t pid;
  return spawn(argv, &pid);
}

int openDocument(const std::string& path) { return startProcess({"xdg-open", path}); }
