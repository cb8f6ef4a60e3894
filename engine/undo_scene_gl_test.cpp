// Undo with real objects in a real globe view: route objects with their
// control points, the ball model of the object library, pictures and texts
// made by the object factories and added to the scene manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/document.h"
#include "engine/point_editing.h"
#include "engine/route_object_binding.h"
#include "engine/route_timing.h"
#include "engine/scene_rebuild.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "platform/font_names.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "view/scene_manager_test_window.h"

using namespace enginetest;

namespace {

// The hooks set in SetUp are free functions and lambdas without captures, so they reach the scene
// manager through this pointer. It is borrowed from the fixture's manager, and it stays null when
// no view could be opened; TearDown tests it for that reason.
MRV::SceneManager* view = nullptr;
// Stands in for the editor's picked object. engineHooks.pickedObject points here, so the tests set
// it as a user's pick would and then read what undo left in it.
MRV::Object* picked = nullptr;
// The delete hook notes each address just before freeing the object, so the entries may be
// compared but not dereferenced. Where address reuse could mislead a test, it compares scene
// handles as well.
std::vector<MRV::Object*> deleted;  // in order; a new object may take a deleted one's address

// The empty u"" in front turns the whole joined literal into char16_t, so the data root macro can
// stay an ordinary string literal.
const char16_t* const BALL_MODEL = u"" MAREVIA_DATA_ROOT "/3dpool/objects/system/ball/ball.clw";
const char16_t* const PICTURE = u"" MAREVIA_DATA_ROOT "/gfx/waypoint_normal.png";

// The object library's loader as the tests need it: every reference names the ball.
MRV::Object* loadBall(const PoolObjectRef&, int screenFixed) {
  // createObject3D is given no path, so the model's path has to be in objectFilePath before the
  // call. Since the reference is ignored, records named "ball" and "zeppelin" both show the same
  // model, and tests must tell them apart by record name or handle.
  objectFilePath = BALL_MODEL;
  return createObject3D(screenFixed ? nullptr : view);
}

// A non-zero screenFixed passes null in place of the view, here and in the two other factories.
MRV::Object* makePicture(const char16_t* path, int screenFixed) {
  return createImage(screenFixed ? nullptr : view, path);
}

// Gives a freshly created text its font, content and size, and returns null when the factory
// yields none.
MRV::Object* makeText(const char16_t* text, const char* fontPath, int screenFixed) {
  MRV::Text* label = createText(screenFixed ? nullptr : view);
  if (!label) return nullptr;
  label->setFont(fontPath);
  label->setText(text);
  label->setDepthTest(true);
  label->setCharacterSize(24);
  return label;
}

// Takes the highlight off both objects before forgetting them. It dereferences the two pointers,
// so it has to run while the objects still exist; one object that is both selected and hovered is
// simply reset twice.
void clearViewHighlights() {
  MRV::ObjectSelection& selection = *view->viewInput;
  for (MRV::Object* object : {selection.selectedObject, selection.hoveredObject})
    if (object) object->setHighlightState(0);
  selection.selectedObject = selection.hoveredObject = nullptr;
}

// Null counts as not in view, so inView(sceneObjectOf(handle)) also fails when the handle leads to
// no object.
bool inView(MRV::Object* object) {
  return object && std::find(view->addedObjects.begin(), view->addedObjects.end(), object) != view->addedObjects.end();
}

// Reads the string held by the drawable, not the lines in the record, so a test sees what reached
// the scene. An object of another class gives "(no text)", as a missing one does.
std::string textOf(SceneHandle handle) {
  auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(handle));
  return text ? text->getTextDrawable()->getText().createUTF8EncodedString() : "(no text)";
}

// Gives the file the drawable's font was loaded from, whatever slot the record names. The text
// tests compare it with the paths returned by resolveFontFile.
std::string fontOf(SceneHandle handle) {
  auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(handle));
  const osgText::Font* font = text ? text->getTextDrawable()->getFont() : nullptr;
  return font ? font->getFileName() : "(no font)";
}

// Fixture that connects the engine's hooks to a real view. Each test builds records and scene
// objects, records a step, imitates the editor's command by hand, calls undoLastStep and compares
// records, route object and view. Since the command is imitated, a test must change both the
// record and the scene object wherever the editor would.
class GlUndoScene : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(320, 240);
    // Without a view the hooks stay unset and the global null; each test checks viewOpen() again
    // and returns at once.
    if (!viewOpen()) return;
    view = manager.get();
    picked = nullptr;
    deleted.clear();
    // Starts from empty hooks, so nothing installed by an earlier test remains.
    engineHooks = EngineHooks{};
    engineHooks.loadPoolObject = loadBall;
    engineHooks.createImage = makePicture;
    engineHooks.createText = makeText;
    engineHooks.fontFolder = "";  // the font names resolve through the font map
    engineHooks.addSceneObject = [](MRV::Object* object) { view->addSceneObject(object); };
    // The order matters: the view must let go of the object while it still exists, and the address
    // is noted before it becomes invalid.
    engineHooks.deleteSceneObject = [](MRV::Object* object) {
      deleted.push_back(object);
      view->removeSceneObject(object);
      delete object;
    };
    engineHooks.clearHighlights = clearViewHighlights;
    engineHooks.selectSceneObject = [](MRV::Object* object) { MRV::selectObject(*view->viewInput, object); };
    engineHooks.pickedObject = &picked;
    routeObjectHooks = RouteObjectHooks{};
    installRouteObjectBinding(view, MAREVIA_DATA_ROOT "/gfx/");
    // Assigned after installRouteObjectBinding, so this lambda is the one in force whatever the
    // binding put there.
    routeObjectHooks.addToScene = [](MRV::Itinerary* route) { view->addSceneObject(route); };
    // Comes last, so that objects released by the reset already go through the hooks above.
    newDocument();
  }
  void TearDown() override {
    // Cleanup runs from the inside out: the document first, because its deletions need both hooks
    // and view, then the hooks, then the window, and the global pointer last.
    if (view) {
      newDocument();  // deletes the document's objects; the view deletes the route objects
      // Only the pointers are dropped. The view owns the route objects, and deleting them here as
      // well would free them twice.
      std::fill(std::begin(routeObjects), std::end(routeObjects), nullptr);
    }
    engineHooks = EngineHooks{};
    routeObjectHooks = RouteObjectHooks{};
    GlobeViewWindow::TearDown();
    view = nullptr;
  }

  // Route 0 of count points 10 degrees apart, made into its route object;
  // types gives the stopovers.
  static MRV::Itinerary* makeRoute(std::initializer_list<int> types) {
    // Counts the points and serves as their index. Types {0, 1, 1, 0} give four points at
    // longitudes 0, 10, 20 and 30, all at latitude 45, with stopovers at 1 and 2.
    int i = 0;
    for (int type : types) {
      RoutePoint* point = allocRoutePoint();
      setDefaultPoint(*point);
      point->type = std::int16_t(type);
      routePoints[0][i] = point;
      // Each track gets a key for each point, even tracks a test doesn't use, so one point index
      // addresses the same point in all of them. Track 0 then receives the longitude and track 1
      // the latitude.
      for (int t = 0; t < TRACK_COUNT; ++t) routeSlots[0].tracks[t].keys[i] = {0.0, 0.0, 0, 0};
      routeSlots[0].tracks[0].keys[i].value = 10.0 * i;
      routeSlots[0].tracks[1].keys[i].value = 45.0;
      ++i;
    }
    // Key counts must match the number of points before the tracks are recomputed and the route
    // object is built from them.
    for (Track& track : routeSlots[0].tracks) track.keyCount = i;
    projectHeader.routeEnabled[0] = 1;
    projectHeader.currentRoute = 0;
    recomputeAllTracks();
    rebuildRouteObject(0);
    return routeObjects[0];
  }

  // In the expected lists 1 is the start icon, 3 a stopover and 4 the end, so a route of types {0,
  // 1, 0} reads 1, 3, 4.
  static std::vector<int> iconsOf(const MRV::Itinerary* route) {
    std::vector<int> icons;
    for (unsigned i = 0; i < route->getControlPointCount(); ++i) icons.push_back(route->getControlPointIcon(i));
    return icons;
  }
};

// ---------------------------------------------------------------- points

TEST_F(GlUndoScene, AReinsertedPointTakesItsPlaceAndTheRouteItsEndIcons) {
  if (!viewOpen()) return;
  struct Case {
    // The cases cover the last point, the first and a stopover in between, since removing an end
    // also changes the icon of its neighbour.
    int deleted;
    std::vector<int> icons;  // after the undo
  };
  // Points 1 and 2 are stopovers.
  for (const Case& c : {Case{3, {1, 3, 3, 4}}, Case{0, {1, 3, 3, 4}}, Case{2, {1, 3, 3, 4}}}) {
    SCOPED_TRACE(c.deleted);
    newDocument();
    MRV::Itinerary* route = makeRoute({0, 1, 1, 0});
    ASSERT_NE(route, nullptr);
    // The step is recorded for the current point, so this has to be set before recordUndoStep, and
    // the recording has to precede the deletion that destroys the values.
    projectHeader.currentPoint[0] = c.deleted;
    recordUndoStep(UNDO_POINT_DELETED);
    // The editor's delete: the point, its control point, the new ends.
    deleteRouteWaypoint(c.deleted);
    route->removeControlPoint(unsigned(c.deleted));
    // The point that moves to an end loses its own icon here. After deleting point 0, the stopover
    // that was point 1 shows the start icon, and undo must return it to 3 as well as put the start
    // back in front of it.
    route->setControlPointIcon(0, MARKER_START);
    route->setControlPointIcon(route->getControlPointCount() - 1, MARKER_END);
    ASSERT_EQ(slotPointCount(0), 3);
    undoLastStep();
    ASSERT_EQ(slotPointCount(0), 4);
    EXPECT_EQ(iconsOf(route), c.icons);
    double latitude = 0, longitude = 0;
    ASSERT_TRUE(route->getControlPoint(unsigned(c.deleted), latitude, longitude));
    // Point 2, for example, must return at longitude 20. The track key is checked separately
    // further down, because route object and record are restored as two different things.
    EXPECT_EQ(longitude, 10.0 * c.deleted);
    EXPECT_EQ(latitude, 45.0);
    EXPECT_EQ(route->getSelectedControlPoint(), c.deleted);
    EXPECT_EQ(projectHeader.currentPoint[0], c.deleted);
    EXPECT_EQ(routeSlots[0].tracks[0].keys[c.deleted].value, 10.0 * c.deleted);
    EXPECT_EQ(routeSlots[0].tracks[0].keys[3].time, 20000.0);
  }
}

TEST_F(GlUndoScene, AddedTypedAndMovedPointsGoBackOnTheRouteObject) {
  if (!viewOpen()) return;
  MRV::Itinerary* route = makeRoute({0, 1, 0});
  ASSERT_NE(route, nullptr);

  // An appended point, the way the editor appends it, taken away again.
  projectHeader.currentPoint[0] = 2;
  // The argument orders differ: appendRouteWaypoint takes longitude then latitude, addControlPoint
  // latitude then longitude. Both calls describe the point at 30 degrees east, 45 north.
  ASSERT_EQ(appendRouteWaypoint(0, 30.0, 45.0), 1);
  // The former end becomes an ordinary waypoint when a point follows it, so undo has to give it
  // the end icon again besides removing the new point. The step for an addition is recorded after
  // the point exists.
  route->setControlPointIcon(2, MARKER_WAYPOINT);
  route->addControlPoint(45.0, 30.0, MARKER_END, 1.0f);
  recordUndoStep(UNDO_POINT_ADDED);
  undoLastStep();
  EXPECT_EQ(slotPointCount(0), 3);
  EXPECT_EQ(iconsOf(route), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(route->getSelectedControlPoint(), 2);

  // A stopover made a supporting point gets its stopover icon back.
  projectHeader.currentPoint[0] = 1;
  recordUndoStep(UNDO_POINT_TYPE);
  routePoints[0][1]->type = 0;
  route->setControlPointIcon(1, MARKER_WAYPOINT);
  undoLastStep();
  EXPECT_EQ(iconsOf(route), (std::vector<int>{1, 3, 4}));

  // A dragged point's control point returns with its place.
  recordUndoStep(UNDO_POINT_MOVED);
  // Point 1 is still current from the step before. The drag changes the two track keys and the
  // control point, and undo must bring both back to 10 and 45.
  routeSlots[0].tracks[0].keys[1].value = 12.5;
  routeSlots[0].tracks[1].keys[1].value = 47.0;
  route->setControlPoint(1, 47.0, 12.5);
  undoLastStep();
  double latitude = 0, longitude = 0;
  ASSERT_TRUE(route->getControlPoint(1, latitude, longitude));
  EXPECT_EQ(latitude, 45.0);
  EXPECT_EQ(longitude, 10.0);
}

// ---------------------------------------------------------------- free items

TEST_F(GlUndoScene, DeletedFreeObjectsAndTextsComeBackWithTheirSceneObjects) {
  if (!viewOpen()) return;
  const std::int16_t kinds[] = {0, 1, 0};  // ball, picture, ball
  for (int i = 0; i < 3; ++i) {
    ObjectRecord& record = objectRecords[i];
    record.kind = kinds[i];
    u16copy(record.picture, PICTURE_PATH_UNITS, PICTURE);
    // Neither radius check below accepts -5, so they can pass only if the code has written a new
    // radius: 100 for a picture, the model's own for a ball.
    record.modelRadius = -5.0;
    createFreeObject(record);
    ASSERT_TRUE(inView(sceneObjectOf(record.sceneObject))) << i;
  }
  projectHeader.objectCount = 3;
  // Object 0 is not part of any deletion here, so its scene object must be the very same one after
  // each undo.
  MRV::Object* first = sceneObjectOf(objectRecords[0].sceneObject);
  for (int deleted : {1, 2}) {
    SCOPED_TRACE(deleted);
    projectHeader.currentObject = std::int16_t(deleted);
    recordUndoStep(UNDO_OBJECT_DELETED);
    releaseSceneObject(objectRecords[deleted].sceneObject);
    // Closes the gap as the editor does. Deleting index 1 moves one record down; deleting index 2
    // moves none, as the size is then zero. The second round starts from the three objects the
    // first undo restored.
    std::memmove(&objectRecords[deleted], &objectRecords[deleted + 1], sizeof(ObjectRecord) * (2 - deleted));
    projectHeader.objectCount = 2;
    undoLastStep();
    ASSERT_EQ(projectHeader.objectCount, 3);
    MRV::Object* back = sceneObjectOf(objectRecords[deleted].sceneObject);
    ASSERT_TRUE(inView(back));
    if (kinds[deleted] == 1) {
      EXPECT_NE(dynamic_cast<MRV::Image*>(back), nullptr);
      EXPECT_EQ(objectRecords[deleted].modelRadius, 100.0);
      EXPECT_EQ(std::u16string(objectRecords[deleted].libraryRef.displayName), u"waypoint_normal.png");
    } else {
      auto* ball = dynamic_cast<MRV::Object3D*>(back);
      ASSERT_NE(ball, nullptr);
      EXPECT_GT(ball->getModelRadius(), 0.0f);
      EXPECT_EQ(objectRecords[deleted].modelRadius, double(ball->getModelRadius()));
      EXPECT_EQ(view->viewInput->selectedObject, back);
    }
    EXPECT_EQ(sceneObjectOf(objectRecords[0].sceneObject), first);
  }

  TextRecord& text = textRecords[0];
  u16copy(text.lines[0], TEXT_LINE_UNITS, u"Nord");
  u16copy(text.lines[1], TEXT_LINE_UNITS, u"Süd");
  createFreeText(text);
  projectHeader.textCount = 1;
  projectHeader.currentText = 0;
  recordUndoStep(UNDO_TEXT_DELETED);
  releaseSceneObject(text.sceneText);
  projectHeader.textCount = 0;
  // With the sole text gone none is current, so undo has to bring back the index as well as the
  // record and its scene object.
  projectHeader.currentText = -1;
  undoLastStep();
  ASSERT_EQ(projectHeader.textCount, 1);
  EXPECT_EQ(projectHeader.currentText, 0);
  EXPECT_TRUE(inView(sceneObjectOf(text.sceneText)));
  EXPECT_EQ(textOf(text.sceneText), "Nord\nSüd\n\n\n");
  EXPECT_EQ(view->viewInput->selectedObject, sceneObjectOf(text.sceneText));
}

TEST_F(GlUndoScene, UndoingAnAddedObjectMovesTheLaterOnesDownAndForgetsIt) {
  if (!viewOpen()) return;
  for (int i = 0; i < 3; ++i) createFreeObject(objectRecords[i]);  // balls
  projectHeader.objectCount = 3;
  MRV::Object* before[3];
  for (int i = 0; i < 3; ++i) before[i] = sceneObjectOf(objectRecords[i].sceneObject);

  // Added at index 1, then selected, hovered and picked.
  std::memmove(&objectRecords[2], &objectRecords[1], sizeof(ObjectRecord) * 2);
  // After the move, records 1 and 2 hold the same scene handle. Clearing record 1 leaves record 2
  // as its one holder, so the new object doesn't share it.
  std::memset(&objectRecords[1], 0, sizeof(ObjectRecord));
  createFreeObject(objectRecords[1]);
  MRV::Object* added = sceneObjectOf(objectRecords[1].sceneObject);
  projectHeader.objectCount = 4;
  projectHeader.currentObject = 1;
  recordUndoStep(UNDO_OBJECT_ADDED);
  MRV::selectObject(*view->viewInput, added);
  MRV::hoverObject(*view->viewInput, added);
  picked = added;
  undoLastStep();
  ASSERT_EQ(projectHeader.objectCount, 3);
  // Index 1 stays current but now names the object that followed the removed one.
  EXPECT_EQ(projectHeader.currentObject, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sceneObjectOf(objectRecords[i].sceneObject), before[i]) << i;
  EXPECT_EQ(deleted, std::vector<MRV::Object*>{added});
  // Selection, hover and pick all named the added object, and each would point to freed memory if
  // undo left it alone.
  EXPECT_EQ(view->viewInput->selectedObject, nullptr);
  EXPECT_EQ(view->viewInput->hoveredObject, nullptr);
  EXPECT_EQ(picked, nullptr);

  // Undoing the addition of the last object makes the new last one current.
  createFreeObject(objectRecords[3]);
  projectHeader.objectCount = 4;
  // Here the current index 3 falls outside the list once the count is back to 3, so undo must step
  // down to 2.
  projectHeader.currentObject = 3;
  recordUndoStep(UNDO_OBJECT_ADDED);
  undoLastStep();
  EXPECT_EQ(projectHeader.objectCount, 3);
  EXPECT_EQ(projectHeader.currentObject, 2);
}

TEST_F(GlUndoScene, AReplacedFreeObjectComesBackPickedAndLeavesNoHighlight) {
  if (!viewOpen()) return;
  ObjectRecord& record = objectRecords[0];
  u16copy(record.libraryRef.objectName, 32, u"ball");
  createFreeObject(record);
  projectHeader.objectCount = 1;
  projectHeader.currentObject = 0;
  recordUndoStep(UNDO_OBJECT_REPLACED);
  // The replacement, shown selected, hovered and picked.
  u16copy(record.libraryRef.objectName, 32, u"zeppelin");
  // The scene object is not exchanged, just the name in the record: the existing ball plays the
  // replacement. Undo still has to delete it and make another.
  MRV::Object* replacement = sceneObjectOf(record.sceneObject);
  const SceneHandle replacementHandle = record.sceneObject;
  MRV::selectObject(*view->viewInput, replacement);
  MRV::hoverObject(*view->viewInput, replacement);
  picked = replacement;
  const std::size_t objectsInView = view->addedObjects.size();
  undoLastStep();
  MRV::Object* back = sceneObjectOf(record.sceneObject);
  EXPECT_EQ(std::u16string(record.libraryRef.objectName), u"ball");
  ASSERT_TRUE(inView(back));
  // Compares handles because the new object may be given the address of the one just freed.
  EXPECT_NE(record.sceneObject, replacementHandle);
  EXPECT_EQ(deleted, std::vector<MRV::Object*>{replacement});
  EXPECT_EQ(view->addedObjects.size(), objectsInView);
  // The pick and the selection pass to the restored object, whereas the hover is cleared.
  EXPECT_EQ(picked, back);
  EXPECT_EQ(view->viewInput->selectedObject, back);
  EXPECT_EQ(view->viewInput->hoveredObject, nullptr);
}

// ---------------------------------------------------------------- point objects and texts

TEST_F(GlUndoScene, PointObjectsFollowTheirRestoredKindAndReference) {
  if (!viewOpen()) return;
  makeRoute({0, 1, 0});
  projectHeader.currentPoint[0] = 1;
  RoutePoint& point = *routePoints[0][1];

  // A left-over picture goes, and the picture the restored kind names comes.
  point.stopObjectKind = 2;
  u16copy(point.stopObjectPicture, PICTURE_PATH_UNITS, PICTURE);
  createStopObject(point);
  MRV::Object* leftOver = sceneObjectOf(point.stopObject);
  ASSERT_TRUE(inView(leftOver));
  recordUndoStep(UNDO_STOP_OBJECT_KIND);
  // Only the kind is changed, and the picture stays in the scene. Undo therefore meets an object
  // already held by the handle and must delete it before making the one for kind 2, or two
  // pictures would remain in view.
  point.stopObjectKind = 0;
  undoLastStep();
  EXPECT_EQ(point.stopObjectKind, 2);
  EXPECT_EQ(deleted, std::vector<MRV::Object*>{leftOver});
  EXPECT_NE(dynamic_cast<MRV::Image*>(sceneObjectOf(point.stopObject)), nullptr);
  EXPECT_TRUE(inView(sceneObjectOf(point.stopObject)));

  // A replaced head object: the old one leaves the view and the selection,
  // the library object of the restored reference takes its radius.
  point.headObjectKind = 1;
  createHeadObject(point);
  MRV::Object* replaced = sceneObjectOf(point.headObject);
  const SceneHandle replacedHandle = point.headObject;
  recordUndoStep(UNDO_HEAD_OBJECT_REPLACED);
  // The step also keeps this point's key in track 8. makeRoute set it to 0, so the 250 written
  // after recording must be gone again.
  routeSlots[0].tracks[8].keys[1].value = 250.0;
  MRV::selectObject(*view->viewInput, replaced);
  undoLastStep();
  auto* head = dynamic_cast<MRV::Object3D*>(sceneObjectOf(point.headObject));
  ASSERT_NE(head, nullptr);
  EXPECT_NE(point.headObject, replacedHandle);
  EXPECT_EQ(deleted.back(), replaced);
  EXPECT_TRUE(inView(head));
  // Unlike a replaced free object, a restored head object isn't selected; the selection is merely
  // cleared of the deleted one.
  EXPECT_EQ(view->viewInput->selectedObject, nullptr);
  EXPECT_EQ(point.headObjectRadius, double(head->getModelRadius()));
  EXPECT_EQ(routeSlots[0].tracks[8].keys[1].value, 0.0);
}

// "Select object" on a picture point chose another picture, or on a point
// whose kind is off took its object away: undo gives back what the kind
// names, the old picture again and never a library object.
TEST_F(GlUndoScene, AReplacedPointPictureComesBackAsThatPicture) {
  if (!viewOpen()) return;
  makeRoute({0, 1, 0});
  projectHeader.currentPoint[0] = 1;
  RoutePoint& point = *routePoints[0][1];
  const char16_t* const OTHER_PICTURE = u"" MAREVIA_DATA_ROOT "/gfx/endpoint_normal.png";
  const struct {
    bool head;
    UndoKind kind;
  } cases[] = {{false, UNDO_STOP_OBJECT_REPLACED}, {true, UNDO_HEAD_OBJECT_REPLACED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head ? "head object" : "stopover object");
    // These references let one body test both objects of the point; they name the kind, picture
    // and handle of the stopover in the first round and of the head in the second.
    std::int16_t& kind = c.head ? point.headObjectKind : point.stopObjectKind;
    char16_t(&picture)[PICTURE_PATH_UNITS] = c.head ? point.headObjectPicture : point.stopObjectPicture;
    SceneHandle& handle = c.head ? point.headObject : point.stopObject;
    kind = 2;
    u16copy(picture, PICTURE_PATH_UNITS, PICTURE);
    c.head ? createHeadObject(point) : createStopObject(point);
    recordUndoStep(c.kind);
    // The command: the new picture replaces the old one.
    releaseSceneObject(handle);
    u16copy(picture, PICTURE_PATH_UNITS, OTHER_PICTURE);
    c.head ? createHeadObject(point) : createStopObject(point);
    MRV::Object* replacement = sceneObjectOf(handle);
    undoLastStep();
    EXPECT_EQ(std::u16string(picture), std::u16string(PICTURE));
    EXPECT_EQ(kind, 2);
    EXPECT_NE(dynamic_cast<MRV::Image*>(sceneObjectOf(handle)), nullptr);
    EXPECT_EQ(dynamic_cast<MRV::Object3D*>(sceneObjectOf(handle)), nullptr);
    EXPECT_TRUE(inView(sceneObjectOf(handle)));
    EXPECT_EQ(deleted.back(), replacement);

    // Off: the command only took the object away, and undo brings none.
    kind = c.head ? 4 : 0;
    // The off value is 4 for the head object and 0 for the stopover. The record still holds a
    // picture path, so it is the kind alone that tells undo to create nothing.
    recordUndoStep(c.kind);
    releaseSceneObject(handle);
    undoLastStep();
    EXPECT_EQ(sceneObjectOf(handle), nullptr);
  }
}

TEST_F(GlUndoScene, APointTextSwitchedOffComesBackWithItsLinesAndFacing) {
  if (!viewOpen()) return;
  makeRoute({0, 1, 0});
  projectHeader.currentPoint[0] = 1;
  RoutePoint& point = *routePoints[0][1];
  u16copy(point.stopTextLines[0], TEXT_LINE_UNITS, u"Alpha");
  u16copy(point.stopTextLines[1], TEXT_LINE_UNITS, u"Beta");
  point.stopTextOn = 1;
  point.stopTextFacesCamera = 1;
  createPointText(point);
  ASSERT_NE(sceneObjectOf(point.stopText), nullptr);

  recordUndoStep(UNDO_STOP_TEXT_SWITCHED);
  releaseSceneObject(point.stopText);  // the editor switches it off
  point.stopTextOn = 0;
  // The switch step covers the facing flag too, so it is changed here to show that undo brings it
  // back with the text.
  point.stopTextFacesCamera = 0;
  undoLastStep();
  EXPECT_EQ(point.stopTextOn, 1);
  EXPECT_EQ(point.stopTextFacesCamera, 1);
  EXPECT_TRUE(inView(sceneObjectOf(point.stopText)));
  EXPECT_EQ(textOf(point.stopText), "Alpha\nBeta\n\n\n");

  // Switched on again and undone: the text leaves the view.
  MRV::Object* text = sceneObjectOf(point.stopText);
  releaseSceneObject(point.stopText);
  point.stopTextOn = 0;
  // Recorded while the text is off and has no object, so undo must remove the object made
  // afterwards and leave the handle at 0.
  recordUndoStep(UNDO_STOP_TEXT_SWITCHED);
  point.stopTextOn = 1;
  createPointText(point);
  text = sceneObjectOf(point.stopText);
  undoLastStep();
  EXPECT_EQ(point.stopTextOn, 0);
  EXPECT_EQ(point.stopText, 0u);
  EXPECT_EQ(deleted.back(), text);
}

TEST_F(GlUndoScene, TextEditsReachTheTextObjects) {
  if (!viewOpen()) return;
  makeRoute({0, 1, 0});
  projectHeader.currentPoint[0] = 1;
  RoutePoint& point = *routePoints[0][1];
  point.stopTextOn = 1;
  point.stopTextFontSlot = 0;  // arial
  u16copy(point.stopTextLines[0], TEXT_LINE_UNITS, u"Kai");
  createPointText(point);
  TextRecord& free = textRecords[0];
  free.fontSlot = 1;  // tahoma
  createFreeText(free);
  projectHeader.textCount = 1;
  projectHeader.currentText = 0;
  const std::string arial = resolveFontFile("arial.ttf"), tahoma = resolveFontFile("tahoma.ttf"),
                    times = resolveFontFile("times.ttf");
  ASSERT_FALSE(arial.empty() || tahoma.empty() || times.empty());
  // If two of the names resolved to one file, the comparisons below could not show which font a
  // text really has.
  ASSERT_TRUE(arial != tahoma && tahoma != times && times != arial);
  ASSERT_EQ(fontOf(point.stopText), arial);

  // New lines of a point text.
  recordUndoStep(UNDO_STOP_TEXT_LINES);
  u16copy(point.stopTextLines[0], TEXT_LINE_UNITS, u"Mole");
  undoLastStep();
  EXPECT_EQ(textOf(point.stopText), "Kai\n\n\n\n");

  // Another font slot on a point text and on a free text.
  recordUndoStep(UNDO_STOP_TEXT_FONT);
  point.stopTextFontSlot = 2;
  // The editor changes the record's slot and the visible text, so both are changed here; undo must
  // load arial into the object again and not just reset the slot number.
  dynamic_cast<MRV::Text*>(sceneObjectOf(point.stopText))->setFont(times);
  undoLastStep();
  EXPECT_EQ(fontOf(point.stopText), arial);
  recordUndoStep(UNDO_TEXT_FONT);
  free.fontSlot = 2;
  dynamic_cast<MRV::Text*>(sceneObjectOf(free.sceneText))->setFont(times);
  undoLastStep();
  EXPECT_EQ(fontOf(free.sceneText), tahoma);

  // Another font file in a slot reaches every text using the slot.
  projectHeader.currentFontSlot = 1;
  // Just the record's slot changes, so the point text still shows arial at this moment. Finding
  // tahoma on it at the end shows that the slot's font was applied to the texts using that slot.
  point.stopTextFontSlot = 1;
  recordUndoStep(UNDO_FONT_FILE);
  u16copy(projectHeader.fontSlots[1].fontFile, 80, u"times.ttf");
  applyFontToTexts(1);
  ASSERT_EQ(fontOf(free.sceneText), times);
  undoLastStep();
  EXPECT_EQ(fontOf(free.sceneText), tahoma);
  EXPECT_EQ(fontOf(point.stopText), tahoma);
}

TEST_F(GlUndoScene, UndoingPastedSettingsGivesThePointItsObjectsAndTextBack) {
  if (!viewOpen()) return;
  MRV::Itinerary* route = makeRoute({0, 1, 0});
  RoutePoint& point = *routePoints[0][1];
  point.headObjectKind = 1;
  point.stopObjectKind = 2;
  u16copy(point.stopObjectPicture, PICTURE_PATH_UNITS, PICTURE);
  point.stopTextOn = 1;
  u16copy(point.stopTextLines[0], TEXT_LINE_UNITS, u"Hafen");
  createHeadObject(point);
  createStopObject(point);
  createPointText(point);
  // Kept so the deletions can be recognised afterwards, when the point's handles have already been
  // cleared.
  MRV::Object* pasted[3] = {sceneObjectOf(point.headObject), sceneObjectOf(point.stopObject),
                            sceneObjectOf(point.stopText)};
  MRV::selectObject(*view->viewInput, pasted[2]);

  // Point 0 has none of them; its settings are pasted on point 1.
  projectHeader.currentPoint[0] = 0;
  copyPointSettings();
  projectHeader.currentPoint[0] = 1;
  // Pasting records its own undo step, which is why no recordUndoStep call appears in this test.
  pastePointSettings();
  ASSERT_EQ(point.headObject, 0u);
  // Point 0 is no stopover, so its pasted settings also take the stopover icon from point 1; the
  // last check expects undo to return it.
  ASSERT_EQ(route->getControlPointIcon(1), MARKER_WAYPOINT);
  EXPECT_EQ(deleted.size(), 3u);
  // Looks for each object anywhere in the list, so the order in which pasting deletes them doesn't
  // matter.
  for (MRV::Object* object : pasted) EXPECT_NE(std::find(deleted.begin(), deleted.end(), object), deleted.end());
  EXPECT_EQ(view->viewInput->selectedObject, nullptr);  // never left pointing at a deleted text

  undoLastStep();
  auto* head = dynamic_cast<MRV::Object3D*>(sceneObjectOf(point.headObject));
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(inView(head));
  EXPECT_EQ(point.headObjectRadius, double(head->getModelRadius()));
  EXPECT_NE(dynamic_cast<MRV::Image*>(sceneObjectOf(point.stopObject)), nullptr);
  EXPECT_TRUE(inView(sceneObjectOf(point.stopObject)));
  EXPECT_EQ(textOf(point.stopText), "Hafen\n\n\n\n");
  EXPECT_EQ(route->getControlPointIcon(1), MARKER_STOPOVER);
}

}  // namespace
