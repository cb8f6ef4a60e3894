#pragma once
// The program from its start to its end: the start-up in its fixed order,
// the main loop, and the shutdown. The result is the process's exit status:
// 0 after a normal end, 1 when the start-up could not go on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/window_system.h"

struct GuiWindow;
struct GuiPanel;
namespace globe {
struct MapNodeOptions;
}
namespace MRV {
class SceneManager;
}

// What the start-up takes from the system. Each has the program's own
// default; tests put failing or headless ones in.
struct StartupServices {
  // The window system; null when there is no display.
  WindowSystem* (*openWindowSystem)() = nullptr;
  // Loads and cuts the skin sheet; 0, or -1 after its error box.
  int (*loadSkin)() = nullptr;
  // Starts the outline font engine; 0 started.
  int (*startFontEngine)() = nullptr;
  // Lists the TrueType fonts below the font folders (the font chooser's list).
  void (*listFontFiles)() = nullptr;
  MRV::SceneManager* (*createSceneManager)(const globe::MapNodeOptions& options) = nullptr;
  // Attaches the view to the preview window; 0 failed, else the renderer class.
  int (*attachView)(MRV::SceneManager* manager, WindowHandle previewWindow) = nullptr;
  GuiWindow* (*createMainWindow)(int width, int height, int x, int y) = nullptr;
  WindowHandle (*createPreviewWindow)(WindowHandle parent, int x, int y, int width, int height) = nullptr;
  GuiPanel* (*createMainPanel)(int capacity) = nullptr;
  void* (*allocateBackground)(std::ptrdiff_t bytes) = nullptr;
};
extern StartupServices startupServices;
// The program's own services, as the running program uses them.
StartupServices defaultStartupServices();

// Exit statuses of the program.
constexpr int EXIT_STATUS_OK = 0;
constexpr int EXIT_STATUS_FAILED = 1;

// The whole program: start-up, main loop, shutdown.
int winMain();

// The parts of winMain, for the tests: the start-up up to the main loop (0,
// or the failure's exit status after its message), and the shutdown.
int startProgram();
void shutDownProgram();
// The shutdown without writing the preferences (also after a failed start).
void releaseProgram();

// A stored window position of either coordinate PLACE_NOT_SET leaves the
// window where the window system puts it.
constexpr int PLACE_NOT_SET = 0x10000;
// The window's place and client size at start from the stored rectangle
// (x, y, width, height) and view flags, for a screen of the given size: a
// stored place off the screen moves to its edge; the size is held within the
// screen and at least 1,024 x 720 (2,048 wide in dual-monitor mode, which
// ends on a screen too narrow for it: the window is then 1,024 x 768).
struct WindowPlacement {
  int x = PLACE_NOT_SET, y = PLACE_NOT_SET, width = 0, height = 0;
  int viewFlags = 0;
};
WindowPlacement placeMainWindow(const std::int32_t windowRect[4], int viewFlags, int screenWidth, int screenHeight);

// The path the restored autosave backup is saved under: "LastSavePoint.prj"
// in the last project's folder. Empty (the project then has no file name and
// Save asks for one) when the last project has no folder or the path would
// not fit into capacity units.
std::u16string lastSavePointPath(const char16_t* lastProjectPath, std::size_t capacity);

// The data root from the configuration as a folder path ending in "/", or
// empty when the value is missing, empty, too long or names no folder.
std::u16string readDataRoot();
