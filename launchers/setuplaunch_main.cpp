// setuplaunch: the install medium's start program. It takes no arguments.
#include "launchers/setup_launcher.h"
#include "platform/window_system.h"

int main() {
  setWindowSystem(openX11WindowSystem());
  const int status = winMain(SHOW_NORMAL);
  setWindowSystem(nullptr);
  closeX11WindowSystem();
  return status;
}
