/*
 * Holds the shell's shared globals with their values before start-up, and owns the scene hosts
 * that sceneHosts points to.
 */
#include "app/shell_state.h"

#include <optional>

#include "platform/clock.h"
#include "view/scene_manager_hosts.h"

char16_t dataRoot[DATA_ROOT_UNITS] = {};
std::string gfxFolder;
std::uint32_t programStartTime = 0;
std::uint32_t (*shellClock)() = platformMilliseconds;
ProgressBarStyle timelineBarStyle;
WindowHandle previewWindow = NO_WINDOW;
MRV::SceneManager* sceneManager = nullptr;
int graphicsCardKind = 0;
MRV::SceneManagerHosts* sceneHosts = nullptr;
int quitRequested = 0;
std::atomic<int> previewUpToDate{0};
int flyInCounter = 0;
std::atomic<int> playerBarActive{0};
int previewPlacementHold = 0;

namespace {
std::optional<MRV::SceneManagerHosts> hostsOfView;
}

void makeSceneHosts(int rendererClass, void (*applyStereo)()) {
  // Old hosts go first, so without a scene manager sceneHosts stays null.
  dropSceneHosts();
  if (!sceneManager) return;
  hostsOfView.emplace(*sceneManager, rendererClass, applyStereo);
  sceneHosts = &*hostsOfView;
}

void dropSceneHosts() {
  // Cleared before the hosts are destroyed, so a null check on it cannot pass for a dead object.
  sceneHosts = nullptr;
  hostsOfView.reset();
}
