// marevia: the program. It takes no command line; its configuration comes
// from registry.ini and the preferences file.
#include "app/startup.h"
#include "marevia/wiring.h"
#include "platform/process_signals.h"

int main() {
  // Before any file is written: a write past the file-size limit fails and
  // is reported instead of ending the process.
  ignoreFileSizeLimitSignal();
  wireProgram();
  return winMain();
}
