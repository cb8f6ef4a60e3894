/*
 * Hands out references straight into the project header, so a write through an accessor changes
 * the stored field at once and marks nothing as modified. The camera tab and the toggle flags are
 * variables here instead, so replacing the header leaves them as they were. The per-line lookups
 * return plain values, with -1 for a line out of range.
 */
#include "app/page_state.h"

#include <iterator>

#include "engine/document.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {
std::int16_t cameraTab = 0;
std::int32_t endPoints = 0;
std::int32_t nextPointSmoothFlag = 1;
std::int32_t nextPointIsBaseFlag = 0;
// The first tab of each mode's side panel.
constexpr int FIRST_TABS[] = {419, 423, 426, 442, 432, 440};
// Slots of the header's item sub-pages and shown effects.
enum { SUB_PAGE_STOPOVER_TEXT, SUB_PAGE_STOPOVER_OBJECT, SUB_PAGE_HEAD_OBJECT, SUB_PAGE_FREE_OBJECT, SUB_PAGE_FREE_TEXT };
// The order is the index into effectShown and differs from the sub-page order above: the head
// object is 0 here but 2 there. Free objects have a field of their own, so they take no slot.
enum { EFFECT_HEAD_OBJECT, EFFECT_STOPOVER_TEXT, EFFECT_STOPOVER_OBJECT, EFFECT_FREE_TEXT };

// A line style's entry of one of the header's per-line arrays; -1 for a line
// there is none of.
template <std::size_t N>
int lineStyleEntry(const std::int16_t (&entries)[N], int line) {
  // N comes from the array itself, so the bound follows the field's length; line -1 or N gives -1
  // without a read.
  return line >= 0 && line < int(N) ? entries[line] : -1;
}
}  // namespace

std::int16_t& routeSubPage() { return projectHeader.routePanelPage; }
std::int16_t& objectsSubPage() { return projectHeader.objectsTarget; }
std::int16_t& textsSubPage() { return projectHeader.textsTarget; }
std::int16_t& cameraSubPage() { return cameraTab; }
std::int16_t& effectsSubPage() { return projectHeader.settingsSubPage; }
std::int32_t& toolsSubPage() { return projectHeader.sidePanelTab3412; }

std::int16_t& cameraPointSubPage() { return projectHeader.cameraPageTab; }
std::int16_t& stopoverTextSubPage() { return projectHeader.itemSubPages[SUB_PAGE_STOPOVER_TEXT]; }
std::int16_t& stopoverObjectSubPage() { return projectHeader.itemSubPages[SUB_PAGE_STOPOVER_OBJECT]; }
std::int16_t& headObjectSubPage() { return projectHeader.itemSubPages[SUB_PAGE_HEAD_OBJECT]; }
std::int16_t& freeObjectSubPage() { return projectHeader.itemSubPages[SUB_PAGE_FREE_OBJECT]; }
std::int16_t& freeTextSubPage() { return projectHeader.itemSubPages[SUB_PAGE_FREE_TEXT]; }

std::int16_t& headObjectEffectPage() { return projectHeader.effectShown[EFFECT_HEAD_OBJECT]; }
std::int16_t& stopoverTextEffectPage() { return projectHeader.effectShown[EFFECT_STOPOVER_TEXT]; }
std::int16_t& stopoverObjectEffectPage() { return projectHeader.effectShown[EFFECT_STOPOVER_OBJECT]; }
std::int16_t& freeTextEffectPage() { return projectHeader.effectShown[EFFECT_FREE_TEXT]; }
std::int16_t& freeObjectEffectPage() { return projectHeader.freeObjectEffectShown; }

std::int16_t& selectedLine() { return projectHeader.currentLineStyleRoute; }

int lineObjectTabOf(int line) { return lineStyleEntry(projectHeader.lineStyleA, line); }
int lineSetupOf(int line) { return lineStyleEntry(projectHeader.routeLineKind, line); }

std::int32_t& endPointsOn() { return endPoints; }
std::int32_t& nextPointSmooth() { return nextPointSmoothFlag; }
std::int32_t& nextPointIsBase() { return nextPointIsBaseFlag; }

// Item tabs, shown effects, the selected line and the toggle flags keep their values.
void resetSubPages() {
  routeSubPage() = objectsSubPage() = textsSubPage() = cameraSubPage() = effectsSubPage() = 0;
  toolsSubPage() = 0;
  // The values are already 0 by now, so a call before the panel exists still resets them and skips
  // just the radio controls.
  if (!mainPanel) return;
  for (int tab : FIRST_TABS) checkRadioControl(mainPanel, tab, mainWindow);
}
