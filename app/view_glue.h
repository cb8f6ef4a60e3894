#pragma once
// The small operations that join the main window to the 3-D view: the
// route highlight, taking scene objects out of the view, which project item
// owns a picked object, the stereo settings and deleting routes. (The
// persistent point ids are looked up by the engine, engine/point_ids.h.)
#include <string>

namespace MRV {
class Object;
class Itinerary;
struct ObjectSelection;
}  // namespace MRV

// The route object equal to `route` shows its control points and can be
// picked; every other one hides them and cannot. With none, every route
// gets the second look.
void highlightRouteObject(MRV::Itinerary* route);
// The route object of currentRoute, or none.
MRV::Itinerary* currentRouteObject();
void highlightRoute(int route);
void clearRouteHighlight();
// The view's selected and hovered objects back to their plain look, and
// forgotten.
void clearViewSelection();
// The same for any selection record.
void clearObjectSelection(MRV::ObjectSelection& selection);

// Takes the object out of the view and deletes it; nothing for none.
void deleteSceneObject(MRV::Object* object);

// Kinds of project item a scene object can belong to.
enum PickedItemKind {
  PICKED_NOTHING = 0,
  PICKED_STOPOVER_OBJECT = 1,  // the first object of a point of the current route
  PICKED_HEAD_OBJECT = 2,      // its second object
  PICKED_FREE_OBJECT = 4,
  PICKED_FREE_TEXT = 8,
};
// Which item owns the object; with select 1 that item becomes the current
// one and the side panel is refreshed. Nothing matches no object.
int selectPickedItem(MRV::Object* object, int select);

// The view's stereo switch and mode: from the output preferences while a
// frame is rendered for output, else from the project's stereo mode.
void applyStereoSettings();
// The same for the preview, with the project's eye distance.
void applyPreviewStereoSettings();

// One frame of the view without capture, unless the main window is
// minimised.
void renderPreviewFrame();
void invalidatePreview();

// The process's working folder (UTF-8 path); 0 or -1.
int setWorkingFolder(const std::string& folder);

// The press and drag callback of the overview map: nothing happens.
void ignoreMapDrag(struct GuiControl* controls, int index, int code, int mouseX, int mouseY, int controlX,
                   int controlY, int phase);

// Takes the current route out of the project: its scene objects, points,
// tracks and route object; the first route becomes current.
void deleteCurrentRoute();
// deleteCurrentRoute for every route, currentRoute kept.
void deleteAllRoutes();
