/*
 * Asks a yes/no question and, on Yes, starts an installer from a path below the program's own
 * folder and waits for it. docPromptMain drives this through launcherHooks, and its exit code is 1
 * only when no display could be opened.
 */
#include "launchers/doc_prompt.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "launchers/launcher_hooks.h"
#include "platform/paths.h"
#include "platform/utf16.h"

std::string installerPath(const std::string& folder, const char16_t* commandLine) {
  return joinPath(folder, nativePath(utf16ToUtf8(commandLine ? commandLine : u"")));
}

bool runAndWait(const char16_t* commandLine) {
  // An empty command line would leave installerPath with nothing but the folder itself.
  if (!commandLine || !*commandLine) return false;
  const std::string folder = launcherFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "%sthe program's own folder is unknown, so the installer is not started\n",
                 messagePrefix().c_str());
    return false;
  }
  const std::string path = installerPath(folder, commandLine);
  int pid = 0;
  if (launcherHooks.start(path, {path}, &pid) != 0) {
    // A missing medium folder would otherwise end the prompt as a finished install does.
    std::fprintf(stderr, "%scannot start %s: %s\n", messagePrefix().c_str(), path.c_str(), std::strerror(errno));
    return false;
  }
  // The null asks for no exit status, so an installer that ran and reported failure still gives
  // true.
  return launcherHooks.wait(pid, nullptr) == 0;
}

int docPromptMain(const DocPromptTexts& texts) {
  switch (launcherHooks.ask(texts.title, texts.message)) {
    case ANSWER_NO_DISPLAY:
      std::fprintf(stderr, "%sno display can be opened, so nothing is installed\n", messagePrefix().c_str());
      return 1;
    case ANSWER_YES:
      runAndWait(texts.installer);  // a failed start ends the prompt as a finished one does
      return 0;
    case ANSWER_NO:
    default:
      return 0;
  }
}
