#include "platform/program_file.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

int startProgramFile(const std::string& path, const std::vector<std::string>& argv, int* pid) {
  if (path.empty() || path[0] != '/' || argv.empty() || !pid) {
    errno = EINVAL;
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn, not posix_spawnp: the path is used as it stands. The C
  // library reports a failed exec here, not through the child's status.
  const int failure = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, args.data(), environ);
  if (failure != 0) {
    errno = failure;
    return -1;
  }
  *pid = child;
  return 0;
}

int waitForProgram(int pid, int* exitStatus) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (exitStatus) *exitStatus = code;
  return 0;
}
