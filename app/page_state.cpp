#include "app/page_state.h"

#include "engine/document.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {
std::int16_t cameraTab = 0;
// The first tab of each mode's side panel.
constexpr int FIRST_TABS[] = {419, 423, 426, 442, 432, 440};
}  // namespace

std::int16_t& routeSubPage() { return projectHeader.routePanelPage; }
std::int16_t& objectsSubPage() { return projectHeader.objectsTarget; }
std::int16_t& textsSubPage() { return projectHeader.textsTarget; }
std::int16_t& cameraSubPage() { return cameraTab; }
std::int16_t& effectsSubPage() { return projectHeader.settingsSubPage; }
std::int32_t& toolsSubPage() { return projectHeader.sidePanelTab3412; }

void resetSubPages() {
  routeSubPage() = objectsSubPage() = textsSubPage() = cameraSubPage() = effectsSubPage() = 0;
  toolsSubPage() = 0;
  if (!mainPanel) return;
  for (int tab : FIRST_TABS) checkRadioControl(mainPanel, tab, mainWindow);
}
