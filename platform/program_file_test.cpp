/*
 * Runs real programs through startProgramFile and waitForProgram and checks what they leave
 * behind. Small shell scripts in a temporary folder write their findings to files, which are read
 * once the child has been waited for. The folder and the changed PATH are undone by destructors,
 * so a test that stops early at an ASSERT still cleans up.
 */
#include "platform/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    char pattern[] = "/tmp/mrv-program-file-XXXXXX";
    // mkdtemp writes the unique name over the X's, so the pattern has to be a writable array.
    path = ::mkdtemp(pattern);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

void writeScript(const std::string& path, const std::string& body, bool executable = true) {
  // The unnamed stream closes the file at the end of this statement. That has to happen before the
  // script is started, as Linux refuses to run a file still open for writing.
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  ::chmod(path.c_str(), executable ? 0755 : 0644);
}

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string currentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Puts a folder first on PATH for the life of the object.
struct PathFirst {
  std::string saved;
  explicit PathFirst(const std::string& folder) {
    const char* path = std::getenv("PATH");
    saved = path ? path : "";
    ::setenv("PATH", (folder + ":" + saved).c_str(), 1);
  }
  ~PathFirst() { ::setenv("PATH", saved.c_str(), 1); }
};

}  // namespace

TEST(ProgramFile, RunsTheFileAtItsPathAndNothingOfTheSameName) {
  ScratchFolder scratch;
  const std::string out = scratch.path + "/out", decoyOut = scratch.path + "/decoy";
  std::filesystem::create_directory(scratch.path + "/media");
  std::filesystem::create_directory(scratch.path + "/bin");
  writeScript(scratch.path + "/media/tool", "pwd > '" + out + "'; exit 7");
  writeScript(scratch.path + "/bin/tool", "touch '" + decoyOut + "'");
  // A search by name would now find the decoy first, and its touch would create the file that the
  // last check expects to be absent.
  PathFirst decoyFirst(scratch.path + "/bin");

  int pid = 0, status = -1;
  ASSERT_EQ(startProgramFile(scratch.path + "/media/tool", {"tool"}, &pid), 0);
  ASSERT_EQ(waitForProgram(pid, &status), 0);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(contents(out), currentFolder() + "\n") << "the child runs in the caller's current folder";

  // A name without a folder is never searched for, on PATH or in the
  // current folder: it is refused.
  errno = 0;
  EXPECT_EQ(startProgramFile("tool", {"tool"}, &pid), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(std::filesystem::exists(decoyOut));
}

TEST(ProgramFile, PassesTheArgumentVectorAsGiven) {
  // The shell's own command line shows the argv it was started with; a
  // script's would show the interpreter's.
  ScratchFolder scratch;
  const std::string out = scratch.path + "/argv";
  int pid = 0, status = -1;
  // With -c the shell takes the next argument as $0, so the last element is data and its "exit 9"
  // must not run. $$ is the shell's own id, and tr turns the zero bytes that end each argument
  // into '|', giving "bare-name|-c|...|a; exit 9|".
  ASSERT_EQ(startProgramFile("/bin/sh", {"bare-name", "-c", "tr '\\0' '|' < /proc/$$/cmdline > '" + out + "'",
                                         "a; exit 9"},
                             &pid),
            0);
  ASSERT_EQ(waitForProgram(pid, &status), 0);
  EXPECT_EQ(status, 0);
  const std::string argv = contents(out);
  // rfind with position 0 can match only at the start, so this is a test for a prefix.
  EXPECT_EQ(argv.rfind("bare-name|-c|", 0), 0u) << argv;
  EXPECT_NE(argv.find("|a; exit 9|"), std::string::npos) << argv;
}

TEST(ProgramFile, RefusesWhatCannotRun) {
  ScratchFolder scratch;
  writeScript(scratch.path + "/plain", "exit 0", false);
  writeScript(scratch.path + "/runs", "exit 0");
  struct Case {
    std::string path;
    std::vector<std::string> argv;
    int error;
  };
  const Case cases[] = {
      {scratch.path + "/missing", {"missing"}, ENOENT},
      {scratch.path + "/plain", {"plain"}, EACCES},
      {scratch.path + "/runs", {}, EINVAL},
      {"", {"x"}, EINVAL},
  };
  for (const Case& c : cases) {
    int pid = 0;
    // Cleared so that the error of the case before cannot pass for this one's.
    errno = 0;
    EXPECT_EQ(startProgramFile(c.path, c.argv, &pid), -1) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
  }
  int status = 0;
  // waitpid takes a negative id as a process group. The test has no child in group 12345, so the
  // call fails at once instead of waiting.
  EXPECT_EQ(waitForProgram(-12345, &status), -1);
}
