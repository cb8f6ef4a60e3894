/*
 * Sets SIGXFSZ to ignored for the whole process, through sigaction.
 */
#include "platform/process_signals.h"

#include <signal.h>

int ignoreFileSizeLimitSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGXFSZ, &action, nullptr) == 0 ? 0 : -1;
}
