// The preview refresh, the length of the animation and the player display,
// on the fake view: what is rendered when, with which highlights, and what
// a player frame leaves as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "app/view_glue.h"
#include "gui/gui_host.h"
#include "export/export_test_fixture.h"
#include "export/player_display.h"
#include "export/preview_refresh.h"

namespace {

using exporttest::callsOf;

// A scene object that only keeps its highlight state.
class PlainObject : public MRV::Object {
 public:
  PlainObject() : MRV::Object(nullptr) {}
  void update() override {}
};

// Logs the calls a refresh or player frame makes, and copies the highlights and the selection
// inside the render callback. The copy is needed because the code under test puts them back before
// it returns, so a check afterwards could not tell what was drawn.
class Preview : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    preferences.viewFlags = 0;
    // The window state is read through this pointer, so a test changes it by writing
    // preferences.viewFlags.
    guiHost.viewFlags = &preferences.viewFlags;
    engineHooks.applySceneSettings = [] { exporttest::log("scene settings"); };
    projectHeader.currentRoute = 1;
    projectHeader.routeMarkerScale = 4;
    // Twice the range of 62500 at which markers keep their stored size, so a marker scale of 4
    // becomes 8.
    projectHeader.editorViewpoint[2] = 125000.0;
    // The highlight as each render finds it.
    view.onRender = [this] {
      renderedHighlights.push_back({highlighted(0), highlighted(1)});
      renderedSelection.push_back({selected.getHighlightState(), hovered.getHighlightState(),
                                   view.selected.selectedObject, view.selected.hoveredObject});
    };
  }
  void TearDown() override {
    guiHost = GuiHost{};
    ExportTest::TearDown();
  }
  // The two objects get different states, 1 and 2, so that mixing them up when they are put back
  // would show.
  void select() {
    view.selected.selectedObject = &selected;
    view.selected.hoveredObject = &hovered;
    selected.setHighlightState(1);
    hovered.setHighlightState(2);
  }
  // The names of the logged calls in the order they came, without their arguments.
  std::vector<std::string> order() const {
    std::vector<std::string> what;
    for (const exporttest::Call& c : exporttest::calls) what.push_back(c.what);
    return what;
  }
  // Appends a point to the slot. The key count of every track is raised together with it, so that
  // the slot's tracks stay equally long and the next point goes behind this one.
  RoutePoint* addPoint(int slot) {
    RoutePoint* point = allocRoutePoint();
    const int index = slotPointCount(slot);
    routePoints[slot][index] = point;
    for (Track& track : routeSlots[slot].tracks) track.keyCount = index + 1;
    return point;
  }

  // The highlight states and the view's two pointers as a render found them. They are kept apart
  // because an object can lose its look while the view still points at it, or the other way round.
  struct Selection {
    int selectedState, hoveredState;
    MRV::Object* selected;
    MRV::Object* hovered;
  };
  std::vector<std::pair<bool, bool>> renderedHighlights;
  std::vector<Selection> renderedSelection;
  PlainObject selected, hovered;
};

TEST_F(Preview, ARefreshRendersOnceUntilTheNextEdit) {
  currentFrame = 7;
  refreshStalePreview();
  EXPECT_EQ(previewUpToDate, 1);
  EXPECT_EQ(previewFrame, 7);
  // The window is placed first and the scene settings come before the evaluation, so the render
  // sees all three.
  EXPECT_EQ(order(), (std::vector<std::string>{"move", "scene settings", "evaluate", "render"}));
  const std::vector<exporttest::Call> evaluated = callsOf("evaluate");
  EXPECT_EQ(evaluated[0].a, 14);  // field 2 x frame, with the camera-point look-up
  EXPECT_EQ(evaluated[0].b, 1);
  EXPECT_EQ(placedPreviewRect, (PreviewRect{10, 42, 320, 240}));
  // The current route is highlighted while rendering, its markers scaled by
  // 4 x 125000 / 62500.
  EXPECT_EQ(renderedHighlights, (std::vector<std::pair<bool, bool>>{{false, true}}));
  EXPECT_DOUBLE_EQ(routeObjects[1]->getScale(), 8.0);
  // Raised during the refresh and back at its former value.
  EXPECT_EQ(animRendering, 0);

  exporttest::calls.clear();
  refreshStalePreview();
  // With the flag still set not even the window is placed again.
  EXPECT_TRUE(exporttest::calls.empty());
  // What an edit does to make the preview stale.
  previewUpToDate = 0;
  refreshStalePreview();
  EXPECT_EQ(callsOf("render").size(), 1u);
}

TEST_F(Preview, AMinimisedWindowIsEvaluatedButNotRendered) {
  // The bit that makes the window count as minimised. The frame is evaluated and the preview
  // counts as up to date all the same; only the drawing is left out.
  preferences.viewFlags = 0x8;
  refreshStalePreview();
  EXPECT_EQ(previewUpToDate, 1);
  EXPECT_EQ(callsOf("evaluate").size(), 1u);
  EXPECT_TRUE(callsOf("render").empty());
}

// Both ways to the animation camera hide the route highlight for the render. Camera mode also
// clears the selection and skips the scene settings, while the camera view in another mode keeps
// the selection and applies them.
TEST_F(Preview, TheAnimationCameraRendersWithoutHighlightAndGetsItBackAfter) {
  struct Case {
    const char* name;
    int editorMode, viewSwitch;
    bool selectionCleared, sceneSettings;
  };
  const Case cases[] = {
      {"camera mode", 3, 0, true, false},
      {"camera view", 1, 1, false, true},
  };
  for (const Case& c : cases) {
    exporttest::calls.clear();
    renderedHighlights.clear();
    renderedSelection.clear();
    // Without this the second case would find the preview up to date and render nothing.
    previewUpToDate = 0;
    // Highlight and selection are set anew for each case, since the first one clears the selection
    // for good.
    highlightRoute(1);
    select();
    projectHeader.editorMode = std::int16_t(c.editorMode);
    projectHeader.viewSwitch = std::int16_t(c.viewSwitch);
    refreshStalePreview();
    EXPECT_EQ(renderedHighlights, (std::vector<std::pair<bool, bool>>{{false, false}})) << c.name;
    // The render above saw no highlight, and now the current route has it again.
    EXPECT_TRUE(highlighted(1)) << c.name;
    EXPECT_FALSE(highlighted(0)) << c.name;
    EXPECT_EQ(!callsOf("scene settings").empty(), c.sceneSettings) << c.name;
    ASSERT_EQ(renderedSelection.size(), 1u);
    const Selection& s = renderedSelection[0];
    if (c.selectionCleared) {
      EXPECT_EQ(s.selected, nullptr) << c.name;
      EXPECT_EQ(s.hovered, nullptr) << c.name;
      EXPECT_EQ(s.selectedState, 0) << c.name;
      EXPECT_EQ(s.hoveredState, 0) << c.name;
    } else {
      EXPECT_EQ(s.selected, &selected) << c.name;
      EXPECT_EQ(s.hovered, &hovered) << c.name;
      EXPECT_EQ(s.selectedState, 1) << c.name;
      EXPECT_EQ(s.hoveredState, 2) << c.name;
    }
  }
}

// Each case gives the longest part by hand. Route 0 is the longest in most rows; route 1 has only
// frameCount, 40, to offer and decides the result once route 0 is disabled.
TEST_F(Preview, TheAnimationLastsAsLongAsItsLongestPart) {
  // Route 0: a stopover of 10 frames with a fade-in of 5 (its fade-out is
  // off), then a timed end; route 1 has nothing but frameCount.
  addPoint(0);
  RoutePoint* stop = addPoint(0);
  stop->type = 1;
  stop->stopFrames = 10;
  stop->headFadeInEffect = 1;
  stop->headFadeInFrames = 5;
  // Must not be counted: a number of fade-out frames adds nothing while its effect is off.
  stop->headFadeOutFrames = 7;
  stop->travelSet = 1;
  stop->travelFrames = 20;
  addPoint(0)->travelFrames = 30;
  projectHeader.frameCount = 40;
  projectHeader.currentRoute = 1;
  struct Case {
    const char* name;
    int timeMode, cameraMode, cameraTravel, route0Enabled, route1Object;
    int frames;
  };
  // With whole-route time, route 0 lasts 5 + 40 + 10 = 55. In the other time mode the two travel
  // values replace frameCount, 5 + 50 + 10 = 65. The camera's 90 frames beat 55, but only in
  // manual mode.
  const Case cases[] = {
      {"whole-route time: frameCount plus the stopover", 0, 0, 0, 1, 1, 5 + 40 + 10},
      {"time modes: the travel frames", 1, 0, 0, 1, 1, 5 + 20 + 30 + 10},
      {"a disabled route does not count", 0, 0, 0, 0, 1, 40},
      {"nothing enabled with an object", 0, 0, 0, 0, 0, 0},
      {"the manual camera's points when longer", 0, 1, 90, 1, 1, 90},
      {"the camera counts only when manual", 0, 0, 90, 1, 1, 55},
  };
  for (const Case& c : cases) {
    projectHeader.timeMode = c.timeMode;
    projectHeader.cameraMode = std::int16_t(c.cameraMode);
    // Clears the camera point of the case before, or the points would add up from row to row.
    freeRoutePoints(CAMERA_SLOT);
    if (c.cameraTravel) addPoint(CAMERA_SLOT)->travelFrames = c.cameraTravel;
    projectHeader.routeEnabled[0] = std::int16_t(c.route0Enabled);
    // An enabled route whose object is missing is skipped, so the fourth case has nothing left to
    // measure and gives 0.
    routeObjects[1] = c.route1Object ? routes_[1] : nullptr;
    if (!c.route1Object) projectHeader.routeEnabled[1] = 1;  // enabled, but without an object
    EXPECT_EQ(countTotalFrames(), c.frames) << c.name;
    // Counting looks at every slot but must not move the current route.
    EXPECT_EQ(projectHeader.currentRoute, 1) << c.name;
  }
  // Put back for the teardown and for whatever uses the route next.
  routeObjects[1] = routes_[1];
}

TEST_F(Preview, PlayerDisplayGeometryWorkedByHand) {
  struct Case {
    int areaX, areaWidth, height;
    double aspect;
    PlayerGeometry g;  // left, top, view w, h, bar w, h
  };
  // The quotient lies just below 540 and is cut off, not rounded, so the view is 539 rows high.
  const double pal = 1.0666667;  // 576 / 1.0666667 = 539.99998
  // In each row the bar is the view plus 37 columns and 134 rows, centred in the area with halves
  // cut off. In the first, 720 + 37 = 757 leaves (1024 - 757) / 2 = 133 at the left, and 539 + 134
  // = 673 leaves (720 - 673) / 2 = 23 at the top. In an area of 640 the view gets 640 - 37 = 603.
  const Case cases[] = {
      {0, 1024, 720, pal, {133, 23, 720, 539, 757, 673}},
      {0, 640, 720, pal, {0, 67, 603, 452, 640, 586}},
      // The height limit leaves 488 and 457 pixels; the view keeps the 492
      // its bottom row needs.
      {0, 1024, 500, pal, {247, 0, 492, 366, 529, 500}},
      {0, 1024, 720, 1.0, {133, 5, 720, 576, 757, 710}},
      {1024, 640, 720, 1.0, {1024, 52, 603, 482, 640, 616}},
      {0, 1024, 500, 1.0, {247, 0, 492, 366, 529, 500}},
  };
  for (const Case& c : cases) {
    const PlayerGeometry g = playerGeometry(720, 576, c.aspect, c.areaX, c.areaWidth, c.height);
    EXPECT_EQ(g.left, c.g.left) << c.areaWidth << "x" << c.height << " " << c.aspect;
    EXPECT_EQ(g.top, c.g.top) << c.areaWidth << "x" << c.height << " " << c.aspect;
    EXPECT_EQ(g.viewWidth, c.g.viewWidth) << c.areaWidth << "x" << c.height << " " << c.aspect;
    EXPECT_EQ(g.viewHeight, c.g.viewHeight) << c.areaWidth << "x" << c.height << " " << c.aspect;
    EXPECT_EQ(g.barWidth, c.g.barWidth) << c.areaWidth << "x" << c.height << " " << c.aspect;
    EXPECT_EQ(g.barHeight, c.g.barHeight) << c.areaWidth << "x" << c.height << " " << c.aspect;
  }
  // A small, a tall and a tiny video: the bottom row's counter (to the left
  // edge + 92), buttons (the centre - 140 to the centre + 168) and the
  // real-time dialog's Cancel (from the right edge - 115) stay apart, and
  // the bar stays in the area.
  struct Video {
    int width, height;
    double aspect;
  };
  for (const Video v : {Video{321, 241, 0.8888889}, Video{1080, 1920, 1.0}, Video{1, 1, 1.0}}) {
    const PlayerGeometry g = playerGeometry(v.width, v.height, v.aspect, 0, 1024, 720);
    const int centre = g.left + g.viewWidth / 2;
    // The counter starts 17 pixels from the left edge and is 75 wide, which gives the 92 above.
    EXPECT_LE(g.left + 17 + 75, centre - 140) << v.width << "x" << v.height;
    // The last button is 28 wide. At a view of 492 both sides are 414 from the left edge, 246 +
    // 168 and 529 - 115, so the smallest view just fits.
    EXPECT_LE(centre + 140 + 28, g.left + g.barWidth - 115) << v.width << "x" << v.height;
    EXPECT_LE(g.barWidth, 1024) << v.width << "x" << v.height;
    EXPECT_LE(g.barHeight, 720) << v.width << "x" << v.height;
  }
  // 321 x 241 at 0.889 is drawn 492 x trunc(241 x 492 / 321 / 0.8888889) = 415.
  const PlayerGeometry small = playerGeometry(321, 241, 0.8888889, 0, 1024, 720);
  EXPECT_EQ(small.viewWidth, 492);
  EXPECT_EQ(small.viewHeight, 415);
  // The bar is 492 + 37 = 529 by 415 + 134 = 549, which leaves (1024 - 529) / 2 = 247 and (720 -
  // 549) / 2 = 85.
  EXPECT_EQ(small.left, 247);
  EXPECT_EQ(small.top, 85);
  // No size divides by zero and the view keeps at least one pixel.
  for (const PlayerGeometry g : {playerGeometry(0, 0, 1.0, 0, 1024, 720), playerGeometry(720, 576, 0.0, 0, 10, 10),
                                 playerGeometry(720, 576, 1.0, 0, 0, 0)}) {
    EXPECT_GE(g.viewWidth, 1);
    EXPECT_GE(g.viewHeight, 1);
  }
}

// A display that is already shown, with editor state that the fake evaluation overwrites. A player
// frame that forgot to put a value back would leave the fake's value behind and fail the checks.
class PlayerFrame : public Preview {
 protected:
  void SetUp() override {
    Preview::SetUp();
    playerBarActive = 1;
    // Position, view and bar, in the same proportion as the real layout: 360 + 37 = 397 and 288 +
    // 134 = 422.
    playerDisplay = PlayerDisplay{100, 20, 360, 288, 397, 422};
    projectHeader.frameCount = 10;
    projectHeader.editorMode = 2;
    dialogOnWindow = 1;
    for (int i = 0; i < 6; ++i) cameraValues[i] = 10.0 + i;
    // The evaluation moves the camera values, as the camera track does.
    evaluateExportField = [](int field, int lookup) {
      // The third value records whether exact evaluation was on at the moment of the call, as it
      // is off again once the frame is done.
      exporttest::log("evaluate", field, lookup, exactFrameEvaluation.load());
      for (double& v : cameraValues) v = -1.0;
      projectHeader.editorMode = 5;
      dialogOnWindow = 0;
    };
  }
  void TearDown() override {
    playerDisplay = PlayerDisplay{};
    dialogOnWindow = 0;
    playerFrame = 0;
    // The pointer is global and outlives the fixture, so the fake must not stay in it.
    evaluateExportField = evaluateAllItineraries;
    Preview::TearDown();
  }
};

TEST_F(PlayerFrame, FramesOutsideTheAnimationShowFrameZero) {
  struct Case {
    int frame, force;
    int shown;
    std::size_t renders;
  };
  // The frame shown and the number of renders follow separate rules. The second render depends on
  // the requested frame, not on the one shown: 10 is past the last frame, 9, and shows 0, but
  // renders once because 10 is above 0.
  const Case cases[] = {
      {-5, 0, 0, 2},  // before the first: frame 0, twice
      {0, 0, 0, 2},   {4, 0, 4, 1}, {4, 1, 4, 2},
      {10, 0, 0, 1},  // at the end: frame 0, once unless forced
      {25, 1, 0, 2},
  };
  for (const Case& c : cases) {
    exporttest::calls.clear();
    showPlayerBarFrame(c.frame, c.force);
    EXPECT_EQ(playerFrame, c.shown) << c.frame << "," << c.force;
    EXPECT_EQ(callsOf("render").size(), c.renders) << c.frame << "," << c.force;
    const std::vector<exporttest::Call> evaluated = callsOf("evaluate");
    ASSERT_EQ(evaluated.size(), 1u);
    // Evaluation counts in fields, two to a frame, so frame 4 is field 8.
    EXPECT_EQ(evaluated[0].a, 2 * c.shown);
    // No camera-point look-up here, whereas a preview refresh asks for it.
    EXPECT_EQ(evaluated[0].b, 0);
    EXPECT_EQ(evaluated[0].c, 1) << "evaluated as the video shows it";
  }
  // The view lies 18 right of and 49 below the display's corner: 100 + 18 and 20 + 49.
  EXPECT_EQ(placedPreviewRect, (PreviewRect{118, 69, 360, 288}));
  EXPECT_EQ(previewPlayerMode, 1);
}

TEST_F(PlayerFrame, APlayerFrameLeavesTheEditorAsItWas) {
  select();
  showPlayerBarFrame(3, 0);
  // The evaluation set all six to -1, so 10 to 15 can only come from the saved copy.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cameraValues[i], 10.0 + i) << i;
  EXPECT_EQ(projectHeader.editorMode, 2);
  EXPECT_EQ(dialogOnWindow, 1);
  EXPECT_EQ(exactFrameEvaluation.load(), 0);
  EXPECT_EQ(animRendering, 0);
  EXPECT_EQ(realtimePlayback, 0);
  // Rendered with nothing selected; afterwards both as they were.
  ASSERT_EQ(renderedSelection.size(), 1u);
  EXPECT_EQ(renderedSelection[0].selected, nullptr);
  EXPECT_EQ(renderedSelection[0].selectedState, 0);
  EXPECT_EQ(view.selected.selectedObject, &selected);
  EXPECT_EQ(view.selected.hoveredObject, &hovered);
  EXPECT_EQ(selected.getHighlightState(), 1);
  EXPECT_EQ(hovered.getHighlightState(), 2);

  // An object hovered meanwhile loses its look; one selected meanwhile too.
  PlainObject other;
  // Replaces the recording callback: during this render another object becomes both selected and
  // hovered, as if the mouse had moved meanwhile.
  view.onRender = [this, &other] {
    view.selected.selectedObject = &other;
    view.selected.hoveredObject = &other;
    other.setHighlightState(2);
  };
  showPlayerBarFrame(3, 0);
  // When the former pointers return, nothing refers to this object any more, so its highlight has
  // to be taken off or it would stay lit.
  EXPECT_EQ(other.getHighlightState(), 0);
  EXPECT_EQ(view.selected.selectedObject, &selected);
  EXPECT_EQ(view.selected.hoveredObject, &hovered);
  EXPECT_EQ(selected.getHighlightState(), 1);
  EXPECT_EQ(hovered.getHighlightState(), 2);
}

TEST_F(PlayerFrame, NothingHappensWhileAFrameIsRenderedForOutputOrWithoutTheDisplay) {
  // Either condition alone must stop the frame, even a forced one: first an evaluation for output
  // with the display shown, then no display without such an evaluation.
  exactFrameEvaluation = 1;
  showPlayerBarFrame(3, 1);
  exactFrameEvaluation = 0;
  playerBarActive = 0;
  showPlayerBarFrame(3, 1);
  EXPECT_TRUE(exporttest::calls.empty());
  EXPECT_EQ(playerFrame, 0);
}

TEST_F(PlayerFrame, StartingTheDisplayTwiceChangesNothingTheSecondTime) {
  playerBarActive = 0;
  mainLayout.previewHalfX = 0;
  mainLayout.previewHalfWidth = 1024;
  projectHeader.videoWidth = 720;
  projectHeader.videoHeight = 576;
  // With 0 here the display comes out as for an aspect of 1.0: a view of 720 x 576 at 133, 5.
  projectHeader.pixelAspect = 0;
  EXPECT_EQ(startPlayerBar(720), 0);
  EXPECT_EQ(playerBarActive, 1);
  EXPECT_EQ(playerDisplay.x, 133);
  EXPECT_EQ(playerDisplay.y, 5);
  EXPECT_EQ(playerDisplay.width, 720);
  EXPECT_EQ(playerDisplay.height, 576);
  EXPECT_EQ(playerRangeStart, 0);
  // The range starts as the whole animation. Its end is one past the last frame, 9, since playback
  // wraps on reaching it.
  EXPECT_EQ(playerRangeEnd, 10);
  EXPECT_EQ(callsOf("render").size(), 2u) << "its first frame, forced";
  exporttest::calls.clear();
  // A smaller area and height, which a rebuild would turn into a 529 pixel bar at (640 - 529) / 2
  // = 55; the left edge staying at 133 shows that nothing was laid out again.
  mainLayout.previewHalfWidth = 640;
  EXPECT_EQ(startPlayerBar(500), 0);
  EXPECT_TRUE(exporttest::calls.empty());
  EXPECT_EQ(playerDisplay.x, 133);
}

}  // namespace
