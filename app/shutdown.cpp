// The program's end after the main loop: the view and the window go, the
// window's place is kept, and the preferences are written last.
#include <iterator>

#include "app/main_controls.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/place_loading.h"
#include "app/shell_state.h"
#include "app/startup.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/preferences_file.h"
#include "engine/thumbnail_store.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "platform/aligned_memory.h"
#include "platform/error_box.h"
#include "view/scene_manager.h"
#include "view/scene_manager_hosts.h"
#include "view/screen_overlays.h"

void releaseProgram() {
  waitForPlaceDatabase();
  // 1.-2. The overlays and the view. The document's scene objects go first,
  // so that no record keeps an object the view deleted.
  if (sceneHosts) {
    MRV::removeSafeAreaOverlay(*sceneHosts);
    MRV::removeNavigationGlobe(*sceneHosts);
    MRV::removeCompassRose(*sceneHosts);
  }
  releaseAllSceneObjects();
  deleteAllRoutes();
  dropSceneHosts();
  delete sceneManager;
  sceneManager = nullptr;
  // 3. The captions and the controls' images, the thumbnails, and the
  // object library.
  freeControlCaptions();
  releaseMainWindowControls();
  freeAllThumbnails();
  if (mapsHooks.unloadObjectLibrary) mapsHooks.unloadObjectLibrary();
  // 4. The window's place; its size stays the client size of the last resize.
  WindowSystem* system = windowSystem();
  if (system && mainWindow) {
    const WindowRect outer = system->windowRect(mainWindow->hwnd);
    preferences.windowRect[0] = outer.left;
    preferences.windowRect[1] = outer.top;
  }
  // 5.-6. The control list, the window and the background.
  setPlatformErrorBoxOwner(0);
  destroyPanel(mainPanel);
  mainPanel = nullptr;
  previewWindow = NO_WINDOW;
  destroyGuiWindow();
  alignedFree(backgroundImage);
  backgroundImage = nullptr;
}

void shutDownProgram() {
  releaseProgram();
  // 7. The preferences, written after the window is gone.
  savePreferences();
}
