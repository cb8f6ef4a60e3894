#pragma once
// The process-wide state of the program's shell: where its data lies, the
// windows and the 3-D view it made at start-up, and the flags every part of
// the main loop reads. The kit's own globals (mainWindow, mainPanel,
// backgroundImage, systemLanguage) live in gui/; the program folder is
// programFolder() of the platform.
#include <atomic>
#include <cstdint>
#include <string>

#include "gui/raster.h"
#include "platform/window_system.h"

namespace MRV {
class SceneManager;
class SceneManagerHosts;
}  // namespace MRV

// The data root read from the configuration at start, always ending in "/".
// Holds at most DATA_ROOT_UNITS - 1 units; a longer value is refused.
constexpr int DATA_ROOT_UNITS = 262;
extern char16_t dataRoot[DATA_ROOT_UNITS];
// The data root's picture folder (the route markers), UTF-8, ending in "/".
extern std::string gfxFolder;

// The clock's reading when the program started (milliseconds).
extern std::uint32_t programStartTime;
// The millisecond clock the shell reads; tests put a fake one here.
extern std::uint32_t (*shellClock)();

// The timeline's progress bar: kind 1, frame corner 8, empty part grey 37.
extern ProgressBarStyle timelineBarStyle;

// The 3-D preview's child window of the main window, and the view drawn into it.
extern WindowHandle previewWindow;
extern MRV::SceneManager* sceneManager;
// What attaching the view returned: 0 failed, else the renderer class.
extern int graphicsCardKind;
// The view as the map layers, the scene settings and the overlays see it;
// made once the view is attached.
extern MRV::SceneManagerHosts* sceneHosts;
void makeSceneHosts(int rendererClass, void (*applyStereo)());
void dropSceneHosts();

// The main loop ends after the pass that finds this 1.
extern int quitRequested;
// 1 while the preview shows the current state; clearing it makes the next
// refresh render. (Atomic: the player threads read it.)
extern std::atomic<int> previewUpToDate;
// Passes of the main loop left that apply the viewpoint again after a load.
extern int flyInCounter;
// The dual-monitor player display is shown (set by the player, cleared by
// closePlayerBar; atomic: the player thread reads it).
extern std::atomic<int> playerBarActive;
// Set while a project loads; the preview is placed only after it.
extern int previewPlacementHold;
