/*
 * Shows one fixed-size picture window, waits for a full click on a language button and starts that
 * language's setup program. winMain runs the steps in order: window, panel, buttons, show, event
 * loop, start, teardown. One number ties them together, the index in SETUP_BUTTONS: it picks a
 * button's place, id and pictures and, once waitForLanguageChoice returns it, the program to
 * start. The table and the picture arrays must therefore keep the same order.
 */
#include "launchers/setup_launcher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gui/control_paint.h"
#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "launchers/launcher_hooks.h"
#include "launchers/launcher_pictures.h"
#include "platform/paths.h"

std::intptr_t launcherWindowProc(const PlatformMessage& message) {
  switch (message.type) {
    case PM_CLOSE: case PM_KEY_DOWN: case PM_CHAR: case PM_TIMER: case PM_MOUSE_MOVE:
    case PM_LEFT_DOWN: case PM_LEFT_UP: case PM_RIGHT_DOWN: case PM_RIGHT_UP:
    case PM_ACTIVATE: case PM_NC_PAINT: case PM_PAINT: case PM_DESTROY:
      return guiWindowProc(message);
    default:
      if (GuiWindow* window = findGuiWindow(message.window)) {
        // Values left from an earlier message would otherwise still stand in the window and could
        // be taken for a new event.
        window->eventCode = EVENT_NONE;
        window->key = -1;
      }
      return 0;
  }
}

GuiWindow* createLauncherWindow(const char16_t* title) {
  WindowSystem* system = windowSystem();
  if (!system) return nullptr;
  GuiWindow* window = createGuiWindow(LAUNCHER_WIDTH, LAUNCHER_HEIGHT, 0, 0);
  if (!window) return nullptr;
  system->setWindowProcedure(launcherWindowProc);
  window->className = title;
  system->setWindowTitle(window->hwnd, title);
  system->setWindowClass(window->hwnd, LAUNCHER_INSTANCE, LAUNCHER_CLASS);
  system->setWindowIcon(window->hwnd, launcherIcon, LAUNCHER_ICON_SIZE, LAUNCHER_ICON_SIZE);
  system->setFixedClientSize(window->hwnd, LAUNCHER_WIDTH, LAUNCHER_HEIGHT);  // centred by the kit
  // The launcher loads no skin, so the kit gave the window a background of
  // its own: the picture goes there and into the front buffer.
  const std::size_t bytes = sizeof launcherBackground;
  // The byte count comes from the picture, not from the window, so both buffers must be at least
  // as large as the compiled-in picture.
  std::memcpy(window->background, launcherBackground, bytes);
  std::memcpy(window->frontBuffer, launcherBackground, bytes);
  invalidateRect(window, 0, 0, LAUNCHER_WIDTH, LAUNCHER_HEIGHT);
  return window;
}

void addLauncherButton(GuiPanel* panel, int y, int id, const std::uint8_t* normal,
                       const std::uint8_t* hover, const std::uint8_t* pressed) {
  addButton(panel, LAUNCHER_BUTTON_X, y, LAUNCHER_BUTTON_WIDTH, LAUNCHER_BUTTON_HEIGHT, id, normal, hover,
            pressed, nullptr);
}

void addLanguageButtons(GuiPanel* panel) {
  for (int k = 0; k < SETUP_LANGUAGE_COUNT; ++k)
    addLauncherButton(panel, SETUP_BUTTONS[k].y, SETUP_BUTTONS[k].id, launcherButtonNormal[k],
                      launcherButtonHover[k], launcherButtonHover[k]);
  // Buttons start out invisible. The loop runs over the whole panel, so a control added earlier
  // would be shown as well.
  for (int i = 0; i < panel->count; ++i) panel->controls[i].visible = 1;
}

namespace {

// Turns a control back into its table index by its id: 102 gives 2, the French setup. A control of
// another kind, or an id that is not in the table, gives -1.
int languageOf(const GuiControl& control) {
  if (control.kind != KIND_BUTTON) return -1;
  for (int k = 0; k < SETUP_LANGUAGE_COUNT; ++k)
    if (SETUP_BUTTONS[k].id == control.id) return k;
  return -1;
}

}  // namespace

// Remembers the panel index of the control under the press and compares it on release. A press on
// control 0 released over control 1 is no choice, and the loop goes on. The test for >= 0 matters
// when both events carry -1: they would compare equal and index controls[-1].
int waitForLanguageChoice(GuiWindow* window, GuiPanel* panel) {
  GuiEvent event;
  int pressedOn = -1;
  for (;;) {
    waitGuiEvent(&event, window, panel, WAIT_FOR_EVENT);
    switch (event.code) {
      case EVENT_LEFT_PRESS:
        pressedOn = event.control;
        break;
      case EVENT_LEFT_RELEASE: {
        // Only a release over the button the press began on is a click.
        const bool click = event.control >= 0 && event.control == pressedOn;
        pressedOn = -1;
        const int language = click ? languageOf(panel->controls[event.control]) : -1;
        if (language >= 0) return language;
        break;
      }
      case EVENT_CLOSE:
        return -1;
      default:
        break;
    }
  }
}

int startSetup(const SetupButton& button, GuiWindow* window) {
  // The setup comes from the launcher's own folder and nowhere else: a
  // program of the same name elsewhere on the search path or in the
  // current folder is never run.
  const std::string folder = launcherFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "%sthe launcher's own folder is unknown, so %s is not started\n",
                 messagePrefix().c_str(), button.program);
    return -1;
  }
  const std::string path = joinPath(folder, button.program);
  int pid = 0;
  if (launcherHooks.start(path, {button.program}, &pid) != 0) {
    std::fprintf(stderr, "%scannot start %s: %s\n", messagePrefix().c_str(), path.c_str(), std::strerror(errno));
    return -1;
  }
  // The window would not be repainted while the setup runs.
  if (WindowSystem* system = windowSystem()) system->showWindow(window->hwnd, SHOW_HIDDEN);
  // How the setup ended is not kept, so the 0 below means that it was started, not that it
  // succeeded.
  launcherHooks.wait(pid, nullptr);
  return 0;
}

int winMain(ShowState showCommand) {
  WindowSystem* system = windowSystem();
  if (!system) {
    std::fprintf(stderr, "%sno display can be opened, so no setup is started\n", messagePrefix().c_str());
    return 1;
  }
  guiHost.drawControl = drawControl;
  GuiWindow* window = createLauncherWindow(LAUNCHER_TITLE);
  if (!window) return 0;
  GuiPanel* panel = createPanel(LAUNCHER_PANEL_CAPACITY);
  if (panel) {
    addLanguageButtons(panel);
    system->showWindow(window->hwnd, showCommand);
    const int language = waitForLanguageChoice(window, panel);
    // The result is dropped: a setup that could not be started has already been reported, and the
    // exit status stays 0.
    if (language >= 0) startSetup(SETUP_BUTTONS[language], window);
    destroyPanel(panel);
  }
  destroyGuiWindow(window);
  return 0;
}
