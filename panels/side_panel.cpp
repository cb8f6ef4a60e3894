/*
 * Rebuilds the side panel from the project's current state in one pass, started by
 * refreshSidePanel. Background and navigation frame are painted first, then the control groups are
 * hidden and the mode tab and the 3-D selection are matched to editorMode. drawPage next picks a
 * row of pageRows by mode and a body in that row by the mode's sub-page field, and the body shows
 * the controls it needs. The order matters, since a body relies on the hiding done before it and
 * the final painting relies on the states the body has set.
 */
#include "panels/side_panel.h"

#include <initializer_list>

#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/scene_handles.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "gui/ui_text.h"
#include "panels/control_groups.h"
#include "panels/overview_map.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"
#include "panels/timeline_area.h"
#include "scene/object.h"
#include "view/scene_manager.h"

namespace panels {

namespace {

constexpr int FILL_BELOW_TOP = 11;
constexpr int NAVIGATION_ABOVE_MAP = 182, NAVIGATION_HEADING_ABOVE_MAP = 172, TEXT_NAVIGATION = 334;
constexpr int OVERVIEW_MAP_AREA = 880;
constexpr int CREATE_START_BUTTON = 398, CONVERT_POINT_BUTTON = 399;
constexpr int TAB_BAR_X = 8, TAB_BAR_Y = 15, TAB_BAR_HEIGHT = 42, TAB_BAR_CORNER = 24;
constexpr int CAMERA_BAR_X = 98, CAMERA_BAR_WIDTH = 244, CAMERA_MODE_CHOICE = 750;
constexpr int FRONT_AND_BACKGROUND = 3;

// The values are compared with projectHeader.editorMode and index pageRows, and MODE_TABS lists
// its ids in the same order, so a new or moved page has to be entered in all three places.
enum Page { PAGE_ROUTE, PAGE_OBJECTS, PAGE_TEXTS, PAGE_CAMERA, PAGE_OPTICAL_FX, PAGE_TOOLS, PAGE_COUNT };

using PageBody = void (*)();
// The bodies of a page by its page field; a null body draws nothing.
constexpr int MAX_SUB_PAGES = 4;

// Entry i of tabs and entry i of bodies belong to the same sub-page. Tabs are filled from the
// front, because counting stops at the first 0; slots a row leaves out become 0 and null.
struct PageRow {
  int tabBarWidth;
  int tabs[MAX_SUB_PAGES];  // 0 ends them
  PageBody bodies[MAX_SUB_PAGES];
};

// One row a page, in the order of editorMode.
const PageRow pageRows[PAGE_COUNT] = {
    /* PAGE_ROUTE */ {138, {419, 420, 421}, {drawStopoverPage, drawLineArtPage, drawLineProgressionPage}},
    /* PAGE_OBJECTS */ {120, {423, 424, 425}, {drawHeadObjectPage, drawStopoverObjectPage, drawFreeObjectsPage}},
    /* PAGE_TEXTS */ {138, {426, 427, 428}, {drawStopoverTextPage, drawFreeTextsPage, drawTextSettingsPage}},
    /* PAGE_CAMERA */ {84, {442, 443}, {drawCameraPointPage, drawCameraGlobalPage}},
    /* PAGE_OPTICAL_FX */ {156, {432, 433, 434, 435}, {drawGlobalSizePage, drawLightAndShadowPage, drawOrientationGuidePage, drawParticleAndFlarePage}},
    /* PAGE_TOOLS */ {84, {440, 441}, {drawInvertRoutePage, drawCopyRoutePage}},
};
static_assert(sizeof pageRows / sizeof pageRows[0] == PAGE_COUNT);

// Every page's tabs, and the camera page's extra ones that it shows itself.
constexpr int ALL_PAGE_TABS[] = {419, 420, 421, 423, 424, 425, 426, 427, 428, 442, 443, 750,
                                 432, 433, 434, 435, 751, 752, 753, 754, 755, 440, 441};
// The position is the editorMode: mode 1 checks 411.
constexpr int MODE_TABS[] = {410, 411, 412, 413, 414, 415};

// The field is returned as stored, without a range check; checkPageTab and drawPage each do their
// own.
int pageField(Page page) {
  switch (page) {
    case PAGE_ROUTE: return routeSubPage();
    case PAGE_OBJECTS: return objectsSubPage();
    case PAGE_TEXTS: return textsSubPage();
    case PAGE_CAMERA: return cameraSubPage();
    case PAGE_OPTICAL_FX: return effectsSubPage();
    default: return toolsSubPage();
  }
}

// The camera mode choice belongs to the camera page without being one of its sub-page tabs, so it
// is matched apart from the row.
bool ownTab(const PageRow& row, int id, Page page) {
  if (page == PAGE_CAMERA && id == CAMERA_MODE_CHOICE) return true;
  for (int tab : row.tabs)
    if (tab != 0 && tab == id) return true;
  return false;
}

// Has to run before the navigation frame and the tab bar are drawn, since both lie on the area
// filled here. The filled area is stored in the background too.
void fillPanelBackground() {
  const int x = mainLayout.sidePanelX, y = sidePanelTopY() + FILL_BELOW_TOP;
  const int width = mainLayout.sidePanelWidth, height = mainLayout.overviewMapY - FILL_BELOW_TOP;
  if (!mainWindow) return;
  fillRect(mainWindow, x, y, width, height, frameFillColor[0], frameFillColor[1], frameFillColor[2]);
  storeRectInBackground(x, y, width, height);
}

// The frame and its heading need a window; the map call and the visibility of its area do not
// depend on one here.
void drawNavigationFrame() {
  const int x = mainLayout.sidePanelX, mapY = mainLayout.overviewMapY;
  if (mainWindow) {
    drawCaptionFrame(x + 8, mapY - NAVIGATION_ABOVE_MAP, mainLayout.sidePanelWidth - 16, valueLabelColor[0],
                     valueLabelColor[1], valueLabelColor[2]);
    drawText(&smallFont, mainWindow, uiText(TEXT_NAVIGATION), x + 20, mapY - NAVIGATION_HEADING_ABOVE_MAP);
  }
  panels::drawOverviewMap();
  setControlVisible(mainPanel, OVERVIEW_MAP_AREA, 1);
}

// Relies on the ControlGroup values running from 0 to CONTROL_GROUP_COUNT - 1 without gaps. The
// line style part controls are hidden by a call of their own.
void hideAllGroups() {
  for (int group = 0; group < CONTROL_GROUP_COUNT; ++group) setGroupVisible(ControlGroup(group), 0);
  hideLineStylePartControls();
}

// Null when there is no scene manager or it has no input, so callers test the result.
MRV::ViewInput* viewInput() { return sceneManager ? sceneManager->viewInput : nullptr; }

// Drops the hovered object together with the selected one; without a view it does nothing.
void selectNone() {
  if (MRV::ViewInput* input = viewInput()) {
    MRV::selectObject(*input, nullptr);
    MRV::hoverObject(*input, nullptr);
  }
}

// The current free item's scene object selected when the picker owns it as
// that kind of item; a null scene object leaves the selection alone.
void selectFreeItem(int index, SceneHandle handle, int kind) {
  // A negative index means that there is no current item, and the handle is then not looked at.
  if (index < 0) return selectNone();
  MRV::Object* object = sceneObjectOf(handle);
  if (!object) return;
  MRV::ViewInput* input = viewInput();
  if (selectPickedItem(object, 0) == kind) {
    if (input) {
      MRV::selectObject(*input, object);
      MRV::hoverObject(*input, nullptr);
    }
  } else {
    selectNone();
  }
}

// Checks the tab of the mode, then sets the selection: a free item stays selected just on its own
// list page, and the other pages clear it.
void checkModeTabAndSelect() {
  const int mode = projectHeader.editorMode;
  int index = 0;
  for (int id : MODE_TABS) {
    if (index++ == mode) checkRadioControl(mainPanel, id, mainWindow);
  }
  switch (mode) {
    case PAGE_ROUTE:
    case PAGE_CAMERA:
    case PAGE_OPTICAL_FX:
    case PAGE_TOOLS:
      selectNone();
      break;
    case PAGE_OBJECTS:
      if (objectsSubPage() == 2 && projectHeader.objectCount > 0) {
        const int current = currentFreeObject();
        // The index is tested before the record is read, as -1 would reach in front of the array.
        // The handle 0 passed instead goes unused, because selectFreeItem returns first on a
        // negative index.
        selectFreeItem(current, current < 0 ? 0 : objectRecords[current].sceneObject, PICKED_FREE_OBJECT);
      } else {
        selectNone();
      }
      break;
    case PAGE_TEXTS:
      if (textsSubPage() == 1 && projectHeader.textCount > 0) {
        const int current = currentFreeText();
        selectFreeItem(current, current < 0 ? 0 : textRecords[current].sceneText, PICKED_FREE_TEXT);
      } else {
        selectNone();
      }
      break;
    default:
      // No mode tab is checked and the selection stays.
      for (int id : MODE_TABS) setControlChecked(id, 0);
      break;
  }
}

// The camera page gets a second bar for its mode choice. Its tab bar ends at 8 + 84 = 92 and the
// second starts at 98, so widening the first by more than 6 would make them overlap.
void drawTabBar(Page page, const PageRow& row) {
  if (!mainWindow) return;
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  // The frame's pieces must have consecutive ids from SKIN_PANEL_FRAME on, in the order
  // drawNineSlice takes them.
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) pieces[i] = skinPiece(SKIN_PANEL_FRAME + i);
  const int x = mainLayout.sidePanelX, y = sidePanelTopY() + TAB_BAR_Y;
  drawNineSlice(mainWindow, x + TAB_BAR_X, y, row.tabBarWidth, TAB_BAR_HEIGHT, TAB_BAR_CORNER, valueLabelColor[0],
                valueLabelColor[1], valueLabelColor[2], 255, FRONT_AND_BACKGROUND, pieces);
  if (page == PAGE_CAMERA)
    drawNineSlice(mainWindow, x + CAMERA_BAR_X, y, CAMERA_BAR_WIDTH, TAB_BAR_HEIGHT, TAB_BAR_CORNER,
                  valueLabelColor[0], valueLabelColor[1], valueLabelColor[2], 255, FRONT_AND_BACKGROUND, pieces);
}

// A field past the row's tabs leaves all of them unchecked: the camera row has 2 tabs, so field 3
// clears both 442 and 443.
void checkPageTab(const PageRow& row, int field) {
  int count = 0;
  while (count < MAX_SUB_PAGES && row.tabs[count] != 0) ++count;
  for (int i = 0; i < count; ++i)
    if (i == field) checkRadioControl(mainPanel, row.tabs[i], mainWindow);
  if (field < 0 || field >= count)
    for (int i = 0; i < count; ++i) setControlChecked(row.tabs[i], 0);
}

void drawPage() {
  const int mode = projectHeader.editorMode;
  // A mode below 0 or above the last page draws the Tools page. checkModeTabAndSelect treats such
  // a mode differently: it leaves every mode tab unchecked.
  const Page page = mode >= PAGE_TOOLS || mode < 0 ? PAGE_TOOLS : Page(mode);
  const PageRow& row = pageRows[page];
  if (page == PAGE_CAMERA) setChoiceValue(CAMERA_MODE_CHOICE, mainPanel, projectHeader.cameraMode);
  drawTabBar(page, row);
  const int field = pageField(page);
  checkPageTab(row, field);
  const std::uint8_t* colour = labelTextColors;
  setFontColor(&titleFont, packRgb(colour[0], colour[1], colour[2]));
  // Tabs of the other pages are hidden here, and 751 to 755 on every page. The loop therefore has
  // to come before the body, or it would hide what the body has just shown.
  for (int id : ALL_PAGE_TABS) setControlVisible(mainPanel, id, ownTab(row, id, page) && id < 751 ? 1 : 0);
  // The field comes unchecked from the stored state, and shorter rows hold null bodies, so both
  // are tested before the call.
  if (field >= 0 && field < MAX_SUB_PAGES && row.bodies[field]) row.bodies[field]();
}

}  // namespace

// The count is held to MAX_OBJECTS, so a returned index fits the record array even if the stored
// count is larger. With 1 object, index 1 gives -1.
int currentFreeObject() {
  const int index = projectHeader.currentObject;
  const int count = projectHeader.objectCount < MAX_OBJECTS ? projectHeader.objectCount : int(MAX_OBJECTS);
  return index >= 0 && index < count ? index : -1;
}

// Follows the same rule as currentFreeObject, with the bound MAX_TEXTS.
int currentFreeText() {
  const int index = projectHeader.currentText;
  const int count = projectHeader.textCount < MAX_TEXTS ? projectHeader.textCount : int(MAX_TEXTS);
  return index >= 0 && index < count ? index : -1;
}

void refreshSidePanel() {
  if (!mainPanel) return;
  panels::refreshToolbarStates();
  fillPanelBackground();
  drawNavigationFrame();
  hideAllGroups();
  checkModeTabAndSelect();
  // infoBox shows one of these two buttons when the page has no stopover point to edit, so both
  // start out hidden and a button from the previous refresh does not linger.
  setControlVisible(mainPanel, CREATE_START_BUTTON, 0);
  setControlVisible(mainPanel, CONVERT_POINT_BUTTON, 0);
  drawPage();
  // Painting comes last so that it sees the final positions, values and states of the controls.
  drawPanel(mainPanel);
}

}  // namespace panels
