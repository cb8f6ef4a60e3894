/*
 * Keeps the project's tables and the 3-D view in step. Routes, points, objects and texts sit in
 * global arrays picked by the current indices in projectHeader, while the view keeps its own
 * selected and hovered pointers to the same scene objects. Those pointers are therefore cleared
 * before an object is deleted, and the current route is range-checked before it indexes an array.
 * The stereo and rendering functions do nothing while there is no scene manager.
 */
#include "app/view_glue.h"

#include <unistd.h>

#include <algorithm>

#include "app/panels_hooks.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "gui/gui_host.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

namespace {

// Stereo modes of the scene graph's display settings.
constexpr int STEREO_ANAGLYPHIC = osg::DisplaySettings::ANAGLYPHIC;
constexpr int STEREO_LEFT_EYE = osg::DisplaySettings::LEFT_EYE;
constexpr int STEREO_RIGHT_EYE = osg::DisplaySettings::RIGHT_EYE;
// An eye distance of 65 reaches the view as 65 / 10000 = 0.0065.
constexpr float EYE_DISTANCE_SCALE = 10000.0f;
constexpr float FUSION_DISTANCE = 0.02f;

// Highlight states of the view's objects.
constexpr int HIGHLIGHT_NONE = 0;

void showAsEditable(MRV::Itinerary* route, bool on) {
  route->setControlPointsVisible(on);
  route->setPickable(on);
}

// Gives -1 for an index outside the route table, so callers need one test before they use it as an
// index.
int currentRouteIndex() {
  const int route = projectHeader.currentRoute;
  return route >= 0 && route < ROUTE_COUNT ? route : -1;
}

// What a stereo setting does to the view: stereo off or on, and the mode
// (KEEP leaves it as it is).
constexpr int KEEP = -1;
struct StereoChoice {
  bool on;
  int mode;
};
// The project's stereo mode: 0 off, 1 anaglyph, 2 left eye, 3 right eye.
constexpr StereoChoice PROJECT_STEREO[] = {
    {false, STEREO_LEFT_EYE}, {true, STEREO_ANAGLYPHIC}, {true, STEREO_LEFT_EYE}, {true, STEREO_RIGHT_EYE}};
// The output preference: 0 off, 1 anaglyph, 2 and 3 on as set, 4 left eye,
// 5 right eye.
constexpr StereoChoice OUTPUT_STEREO[] = {{false, STEREO_LEFT_EYE}, {true, STEREO_ANAGLYPHIC}, {true, KEEP},
                                          {true, KEEP},             {true, STEREO_LEFT_EYE},   {true, STEREO_RIGHT_EYE}};

// Other values change nothing.
template <std::size_t N>
void applyStereoChoice(const StereoChoice (&table)[N], int value) {
  // The bound is the table's own length: 4 picks the left eye in OUTPUT_STEREO but lies outside
  // PROJECT_STEREO, which ends at 3.
  if (value < 0 || value >= int(N)) return;
  sceneManager->setStereo(table[value].on);
  if (table[value].mode != KEEP) sceneManager->setStereoMode(table[value].mode);
}

}  // namespace

void highlightRouteObject(MRV::Itinerary* route) {
  for (MRV::Itinerary* object : routeObjects)
    if (object) showAsEditable(object, object == route);
}

MRV::Itinerary* currentRouteObject() {
  const int route = currentRouteIndex();
  return route < 0 ? nullptr : routeObjects[route];
}

// An index out of range becomes a null route, which makes every route uneditable rather than
// leaving the old highlight.
void highlightRoute(int route) {
  highlightRouteObject(route >= 0 && route < ROUTE_COUNT ? routeObjects[route] : nullptr);
}

void clearRouteHighlight() { highlightRouteObject(nullptr); }

void clearViewSelection() {
  if (sceneManager && sceneManager->viewInput) clearObjectSelection(*sceneManager->viewInput);
}

void clearObjectSelection(MRV::ObjectSelection& input) {
  if (input.selectedObject) {
    input.selectedObject->setHighlightState(HIGHLIGHT_NONE);
    // When one object is both selected and hovered, the hover is dropped here so that the step
    // below does not reset it a second time.
    if (input.hoveredObject == input.selectedObject) input.hoveredObject = nullptr;
    input.selectedObject = nullptr;
  }
  if (input.hoveredObject) input.hoveredObject->setHighlightState(HIGHLIGHT_NONE);
  input.hoveredObject = nullptr;
}

void deleteSceneObject(MRV::Object* object) {
  if (!object) return;
  if (sceneManager && sceneManager->viewInput) {
    // The view forgets an object it still names as selected or hovered.
    MRV::ViewInput& input = *sceneManager->viewInput;
    if (input.selectedObject == object) input.selectedObject = nullptr;
    if (input.hoveredObject == object) input.hoveredObject = nullptr;
  }
  // The object leaves the scene before it is deleted; the other way round the scene would be asked
  // to remove freed memory.
  if (sceneManager) sceneManager->removeSceneObject(object);
  delete object;
}

// Searches the points of the current route, then the free objects, then the free texts. Each loop
// also tests kind, so the first match ends the search and only its index reaches the header.
int selectPickedItem(MRV::Object* object, int select) {
  // A null pick would otherwise match an item whose sceneObjectOf is null.
  if (!object) return PICKED_NOTHING;
  int kind = PICKED_NOTHING;
  const int route = currentRouteIndex();
  const int count = route < 0 ? 0 : slotPointCount(route);
  for (int i = 0; i < count && kind == PICKED_NOTHING; ++i) {
    const RoutePoint* point = routePoints[route][i];
    if (!point) continue;
    if (sceneObjectOf(point->stopObject) == object) kind = PICKED_STOPOVER_OBJECT;
    else if (sceneObjectOf(point->headObject) == object) kind = PICKED_HEAD_OBJECT;
    if (kind != PICKED_NOTHING && select == 1) projectHeader.currentPoint[route] = i;
  }
  // A negative or too large count is brought into the array's range before it bounds the loop.
  const int objects = std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS);
  for (int i = 0; i < objects && kind == PICKED_NOTHING; ++i) {
    if (sceneObjectOf(objectRecords[i].sceneObject) != object) continue;
    kind = PICKED_FREE_OBJECT;
    if (select == 1) projectHeader.currentObject = std::int16_t(i);
  }
  const int texts = std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS);
  for (int i = 0; i < texts && kind == PICKED_NOTHING; ++i) {
    if (sceneObjectOf(textRecords[i].sceneText) != object) continue;
    kind = PICKED_FREE_TEXT;
    if (select == 1) projectHeader.currentText = std::int16_t(i);
  }
  if (select == 1 && kind != PICKED_NOTHING) refreshSidePanel();
  return kind;
}

void applyStereoSettings() {
  if (!sceneManager) return;
  if (exactFrameEvaluation == 1) {
    applyStereoChoice(OUTPUT_STEREO, preferences.outputStereo);
    sceneManager->setEyeSeparation(float(preferences.outputEyeDistance) / EYE_DISTANCE_SCALE);
    sceneManager->setFusionDistance(FUSION_DISTANCE);
    return;
  }
  // Only the switch and mode change here; eye separation and fusion distance keep the values last
  // set.
  applyStereoChoice(PROJECT_STEREO, projectHeader.stereoMode);
}

void applyPreviewStereoSettings() {
  if (!sceneManager) return;
  applyStereoChoice(PROJECT_STEREO, projectHeader.stereoMode);
  sceneManager->setEyeSeparation(float(projectHeader.eyeDistance) / EYE_DISTANCE_SCALE);
  sceneManager->setFusionDistance(FUSION_DISTANCE);
}

void renderPreviewFrame() {
  if (sceneManager && !guiWindowMinimised()) sceneManager->renderFrame(nullptr, 0, 0, 0, 0, false);
}

void invalidatePreview() { previewUpToDate = 0; }

int setWorkingFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0 ? 0 : -1; }

void ignoreMapDrag(GuiControl*, int, int, int, int, int, int, int) {}

// The order matters. The selection goes first, while its objects still exist to have their
// highlight reset, and the points' scene objects are released before the points themselves. The
// routeObjects entry is emptied before the route object is deleted, because highlightRouteObject
// walks the whole array at the end.
void deleteCurrentRoute() {
  const int route = currentRouteIndex();
  if (route < 0 || !routeObjects[route]) return;
  clearViewSelection();
  releaseRouteSceneObjects(route);
  freeRoutePoints(route);
  clearCurrentRouteTracks();
  routeCurveValid[route] = 0;
  MRV::Itinerary* object = routeObjects[route];
  routeObjects[route] = nullptr;
  projectHeader.routeEnabled[route] = 0;
  deleteSceneObject(object);
  projectHeader.currentRoute = 0;
  highlightRouteObject(routeObjects[0]);
}

// deleteCurrentRoute works on the header's current route and may set it to 0, so the loop sets it
// anew for each slot and the caller's value is put back afterwards.
void deleteAllRoutes() {
  const std::int32_t kept = projectHeader.currentRoute;
  for (int route = 0; route < ROUTE_COUNT; ++route) {
    projectHeader.currentRoute = route;
    deleteCurrentRoute();
  }
  projectHeader.currentRoute = kept;
}
