/*
 * Tests the loops that run while a gesture is in progress on knobs, mouse-look areas, scroll bars,
 * press areas and drop-down lists. A test queues the whole gesture on the headless window system
 * first and then calls next(), because the press event comes back after its loop has consumed the
 * messages that belong to it. File-level callbacks log their arguments into shared vectors and
 * counters, which the fixture clears before each test. The tests compare these logs with the
 * control's fields, so both the sequence of calls and the state left behind are pinned down.
 */
#include "gui/gui_interactions.h"

#include "gui/gui_test_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> knobCalls;
int rejectTo = -1;  // a callback that puts the knob back to this value
// A loop that answers its own warps calls back for ever: past this many
// calls the test's system is told to quit, so the test fails instead of
// hanging.
constexpr std::size_t STORM_CALLS = 1000;
// Points at the running test's system. SetUp sets it and TearDown clears it, so the callbacks
// check it for null before they use it.
HeadlessWindowSystem* stormStopper = nullptr;

// The index comes from mainPanel but is applied to the list passed in, so the knob must live in
// mainPanel. The value is logged before rejectTo overwrites it: knobCalls holds what the loop
// proposed, not what the control keeps.
void recordKnob(GuiControl* controls, int id, int value) {
  knobCalls.push_back(value);
  if (rejectTo >= 0) controls[findControl(mainPanel, id)].value = rejectTo;
  // Testing for equality sends the quit once, even if more calls arrive before the loop stops.
  if (knobCalls.size() == STORM_CALLS && stormStopper) stormStopper->postQuit();
}

struct LookCall {
  int dx, dy;
  bool operator==(const LookCall& o) const { return dx == o.dx && dy == o.dy; }
};
std::vector<LookCall> lookCalls;
void recordLook(GuiControl*, int, int dx, int dy) {
  lookCalls.push_back({dx, dy});
  if (lookCalls.size() == STORM_CALLS && stormStopper) stormStopper->postQuit();
}

int scrollCalls = 0;
int positionSeen = -1;
// The scroll callback gets no arguments, so it looks up bar 60 itself. Reading the position inside
// the call shows whether the new position was stored before the callback ran.
void recordScroll() {
  ++scrollCalls;
  positionSeen = getScrollPosition(mainPanel, 60);
}

// One logged area callback. Press, move and release functions share a signature, so separate logs
// are what shows which of the three was called.
struct AreaCall { int phase, x, y; };
std::vector<AreaCall> presses, moves, releases;
void areaPress(GuiControl*, int, int, int x, int y, int, int, int phase) { presses.push_back({phase, x, y}); }
void areaMove(GuiControl*, int, int, int x, int y, int, int, int phase) { moves.push_back({phase, x, y}); }
void areaRelease(GuiControl*, int, int, int x, int y, int, int, int phase) { releases.push_back({phase, x, y}); }

class InteractionTest : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    // The logs are file-level and outlive a test; without clearing, calls from the previous test
    // would be counted in this one.
    knobCalls.clear();
    lookCalls.clear();
    stormStopper = &system;
    rejectTo = -1;
    scrollCalls = 0;
    positionSeen = -1;
    presses.clear();
    moves.clear();
    releases.clear();
  }
  void TearDown() override {
    // gtest creates a new fixture object for every test, so the pointer is dropped before the
    // system it refers to goes away.
    stormStopper = nullptr;
    HeadlessKit::TearDown();
  }
  // Adds a knob with id 7 and range 0..100. It covers x 100..180 and y 100..124, so a press at
  // (110, 110) hits it. New controls start hidden, hence the explicit visible. Returns the index
  // in the panel, not the id.
  int knob(int value) {
    addRotaryControl(panel, 100, 100, 7, 0, 100, value, recordKnob);
    control(panel->count - 1).visible = 1;
    return panel->count - 1;
  }
  // Adds a horizontal bar with id 60 at x 0..200 and y 200..212, so the x of a press at y 205 is
  // also its offset along the bar. With 10 of 100 items visible the thumb would be 10 x 200 / 100
  // = 20 pixels; it is raised to 25, which leaves 175 pixels of room.
  int bar(int total, int position, int visible) {
    addScrollBar(panel, total, 0, 200, 200, 12, 60, position, visible, 0, nullptr, nullptr,
                 nullptr, nullptr, nullptr, nullptr, recordScroll);
    control(panel->count - 1).visible = 1;
    setScrollPosition(60, panel, position);  // the pump's thumb minimum
    return panel->count - 1;
  }
};

TEST_F(InteractionTest, KnobFollowsTheMouseAndRightClickRestores) {
  // Starts near the upper limit: 98 + 3 is cut to 100, the next 2 change nothing but still reach
  // the callback, and the right click reports the 98 it restores.
  int k = knob(98);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 110, 110);
  system.postMotion(hwnd(), 3, 0);
  system.postMotion(hwnd(), 2, 0);
  system.postMouse(hwnd(), PM_RIGHT_DOWN, 0, 0);
  int homeX = 0, homeY = 0;
  // The cursor fields are in screen coordinates and the posted press is in client coordinates, so
  // the window's origin has to be added before they can be compared.
  system.clientOrigin(hwnd(), &homeX, &homeY);
  GuiEvent press = next();
  EXPECT_EQ(press.code, EVENT_LEFT_PRESS);
  EXPECT_EQ(press.control, k);
  EXPECT_EQ(knobCalls, (std::vector<int>{100, 100, 98}));
  EXPECT_EQ(control(k).value, 98);
  EXPECT_EQ(control(k).checked, 0);
  EXPECT_EQ(window->pressed, -1);
  // Hiding and showing the pointer must balance to zero, or it would stay hidden after the drag.
  EXPECT_EQ(system.cursorShowCount(), 0);
  EXPECT_EQ(system.cursorX, homeX + 110);  // back where the press was
  EXPECT_EQ(system.cursorY, homeY + 110);
}

TEST_F(InteractionTest, KnobDragDownRaisesAVerticalKnobAndReleaseKeeps) {
  int k = knob(40);
  // Orientation 1 makes dy count: 40 + 4 = 44, while the 9 pixels sideways are ignored. The
  // release keeps the value and makes no further call.
  control(k).orientation = 1;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 110, 110);
  system.postMotion(hwnd(), 9, 4);
  system.postMouse(hwnd(), PM_LEFT_UP, 0, 0);
  next();
  EXPECT_EQ(knobCalls, (std::vector<int>{44}));
  EXPECT_EQ(control(k).value, 44);
}

// The headless system reports every warp as a move, as the X server does;
// the cursor-centring loops must answer only moves that carry motion.
TEST_F(InteractionTest, KnobAndMouseLookAnswerOnlyRealMotion) {
  struct Case {
    const char* name;
    int dx, dy;
    std::vector<int> knob;
    std::vector<LookCall> look;
  };
  const Case cases[] = {
      {"held still", 0, 0, {}, {}},
      {"thirty pixels right", 30, 0, {70}, {{30, 0}}},
      {"thirty pixels left and down", -30, 4, {10}, {{-30, 4}}},
  };
  for (const Case& k : cases) {
    // Empties the panel without freeing it; the next case fills the same slots again from index 0.
    panel->count = 0;
    knobCalls.clear();
    lookCalls.clear();
    const int dial = knob(40);
    // Built by hand in the next free slot. Assigning a blank GuiControl wipes what an earlier case
    // left there.
    GuiControl& area = panel->controls[panel->count++];
    area = GuiControl{};
    area.visible = 1;
    area.kind = KIND_MOUSE_LOOK;
    area.x = 200;
    area.width = area.height = 50;
    area.onValue = asCallback(&recordLook);
    for (int x : {110, 210}) {  // the knob, then the mouse-look area
      // Presses at (110, 110) on the knob, then at (210, 10) in the area, which covers x 200..250
      // and y 0..50.
      system.postMouse(hwnd(), PM_LEFT_DOWN, x, 10 + (x == 110 ? 100 : 0));
      system.postDelay(500);  // twenty ticks with the button held
      if (k.dx || k.dy) system.postMotion(hwnd(), k.dx, k.dy);
      // Holding the button a little longer gives the loop time to meet the move that its own warp
      // reports, which must not lead to another call.
      system.postDelay(200);
      system.postMouse(hwnd(), PM_LEFT_UP, 0, 0);
      // The press comes back when its loop is over; the move reported by the
      // warp that put the cursor back comes after it.
      int events = 0;
      // The limit of ten events keeps the test from looping here for ever if the press does not
      // come back.
      while (next().code != EVENT_LEFT_PRESS && ++events < 10) {
      }
    }
    EXPECT_EQ(knobCalls, k.knob) << k.name;
    EXPECT_EQ(control(dial).value, k.knob.empty() ? 40 : k.knob.back()) << k.name;
    EXPECT_EQ(lookCalls, k.look) << k.name;
    EXPECT_EQ(system.cursorShowCount(), 0) << k.name;
  }
}

TEST_F(InteractionTest, KeyboardKnobStepsByOneAMessage) {
  // In this mode the knob is stepped by keys and wheel after the press, and Return ends the loop.
  rotaryMode = 1;
  int k = knob(50);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 110, 110);
  system.postMouse(hwnd(), PM_LEFT_UP, 110, 110);  // ignored
  // 240 is two wheel notches, yet one message moves the knob by one, from 50 to 51. Then -120
  // gives 50, Up 51, Right 52 and Down 51; the letter key changes nothing.
  system.postWheel(hwnd(), 240, 110, 110);
  system.postWheel(hwnd(), -120, 110, 110);
  key(VK_UP);
  key(VK_RIGHT);
  key(VK_DOWN);
  key('A');
  key(VK_RETURN);
  next();
  EXPECT_EQ(knobCalls, (std::vector<int>{51, 50, 51, 52, 51}));
  EXPECT_EQ(control(k).value, 51);
  EXPECT_EQ(control(k).checked, 0);
}

TEST_F(InteractionTest, KnobTakesOverTheValueItsCallbackLeaves) {
  rotaryMode = 1;
  int k = knob(50);
  // Each call proposes 51 and is put back to 50. The second Right must start from that 50 and
  // propose 51 again; a loop with its own running count would reach 52. The second left press ends
  // the loop.
  rejectTo = 50;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 110, 110);
  key(VK_RIGHT);
  key(VK_RIGHT);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 110, 110);
  next();
  EXPECT_EQ(knobCalls, (std::vector<int>{51, 51}));
  EXPECT_EQ(control(k).value, 50);
}

TEST_F(InteractionTest, KeyboardKnobClampsAndRightPressRestores) {
  rotaryMode = 1;
  int k = knob(100);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 110, 110);
  // At the limit Right still calls back, with the clamped 100. Left then gives 99, and the right
  // press reports the starting value 100 again.
  key(VK_RIGHT);
  key(VK_LEFT);
  system.postMouse(hwnd(), PM_RIGHT_DOWN, 110, 110);
  next();
  EXPECT_EQ(knobCalls, (std::vector<int>{100, 99, 100}));
  EXPECT_EQ(control(k).value, 100);
}

TEST_F(InteractionTest, ScrollBarPages) {
  struct Case { int total, visible, position, pressX, expected; };
  // The thumb's place follows from the position. At 85 its offset is 175 x 85 / 90 = 165, so it
  // spans 165..190 and a press at 195 is past it; at 50 the offset is 97, so a press at 50 lies
  // before it. A page is the visible count, 10, and the result stays within 0..90.
  const Case cases[] = {
      {100, 10, 85, 195, 90},  // forward: 95 + 10 >= 100
      {100, 10, 5, 3, 0},      // back below 0
      {100, 10, 20, 199, 30},
      {100, 10, 50, 50, 40},
  };
  for (const Case& k : cases) {
    panel->count = 0;
    int b = bar(k.total, k.position, k.visible);
    scrollCalls = 0;
    click(k.pressX, 205);
    next();
    EXPECT_EQ(getScrollPosition(panel, 60), k.expected) << k.total << "/" << k.position;
    EXPECT_EQ(scrollCalls, 1);
    // Paging places the thumb at position x length / total, unlike computeScrollThumb: position 90
    // gives 180 here, where that function gives 175.
    EXPECT_EQ(control(b).thumbOffset, k.expected * 200 / k.total);
    next();  // the release
  }
}

TEST_F(InteractionTest, ScrollBarWithNoMoreItemsThanVisibleIsAllThumb) {
  // The thumb covers the whole bar, so a press drags it, and there is no
  // room to move: nothing changes and nothing divides by zero.
  for (int total : {0, 5, -3}) {
    panel->count = 0;
    int b = bar(total, 0, 10);
    // addScrollBar turns a total of 0 into 1, so the raw value is written back to try the bar with
    // it. Totals below 1 count as 1 in the thumb calculation: 10 x 200 / 1 is cut to the bar's 200
    // pixels.
    control(b).maximum = total;
    scrollCalls = 0;
    system.postMouse(hwnd(), PM_LEFT_DOWN, 150, 205);
    system.postMouse(hwnd(), PM_MOUSE_MOVE, 160, 205);
    system.postMouse(hwnd(), PM_MOUSE_MOVE, 190, 205);
    system.postMouse(hwnd(), PM_LEFT_UP, 190, 205);
    next();
    EXPECT_EQ(scrollCalls, 0) << total;
    EXPECT_EQ(getScrollPosition(panel, 60), 0) << total;
  }
}

TEST_F(InteractionTest, PagingForwardNeverGoesBelowZero) {
  // The 200-pixel thumb will cover -300..-100, so a press at 199 is beyond it and pages forward.
  // Total minus visible is negative here, and the position must still end as 0; the callback is
  // made all the same.
  int b = bar(0, 0, 10);
  control(b).thumbOffset = -300;  // a thumb left behind by an earlier, longer list
  click(199, 205);
  next();
  EXPECT_EQ(getScrollPosition(panel, 60), 0);
  EXPECT_EQ(scrollCalls, 1);
}

TEST_F(InteractionTest, ThumbDragMovesFromTheFirstMove) {
  int b = bar(100, 0, 10);  // thumb 25 at offset 0, room 175
  // The press at 10 lands on the thumb, but the distance counts from the first move at 20: 107 -
  // 20 = 87, not 97.
  system.postMouse(hwnd(), PM_LEFT_DOWN, 10, 205);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 20, 205);  // the reference point
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 107, 205);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 107, 205);  // same place: nothing
  system.postMouse(hwnd(), PM_LEFT_UP, 107, 205);
  next();
  EXPECT_EQ(scrollCalls, 2);
  EXPECT_EQ(positionSeen, 44);  // 90 x 87 / 175 = 44.7
  EXPECT_EQ(control(b).thumbOffset, 87);
  EXPECT_EQ(control(b).minimum, 44);
  EXPECT_EQ(window->pressed, -1);
}

TEST_F(InteractionTest, HotAreaDragCallsBackUntilTheRelease) {
  // The repeated move to (10, 10) is dropped, so three posted moves give two calls. The second is
  // at x 150, outside the 100-pixel area: the drag goes on beyond the edge until the release.
  addHotArea(panel, 0, 0, 100, 100, 3, areaMove, areaPress, areaRelease);
  control(0).visible = 1;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 10, 10);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 10, 10);  // a move to where the pointer is counts
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 10, 10);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 150, 12);
  system.postMouse(hwnd(), PM_LEFT_UP, 150, 12);
  EXPECT_EQ(next().code, EVENT_LEFT_PRESS);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].phase, PHASE_LEFT);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1].x, 150);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(window->pressed, 0);  // stays until the pump sees the next release
}

TEST_F(InteractionTest, RightPressOnAHotAreaDragsInPhaseSeven) {
  addHotArea(panel, 0, 0, 100, 100, 3, areaMove, areaPress, areaRelease);
  control(0).visible = 1;
  system.postMouse(hwnd(), PM_RIGHT_DOWN, 10, 10);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 30, 10);
  system.postMouse(hwnd(), PM_RIGHT_UP, 30, 10);
  EXPECT_EQ(next().code, EVENT_RIGHT_PRESS);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].phase, PHASE_RIGHT);
  ASSERT_EQ(moves.size(), 1u);
  // The phase passed with the moves follows the button that started the drag.
  EXPECT_EQ(moves[0].phase, PHASE_RIGHT);
  ASSERT_EQ(releases.size(), 1u);
}

TEST_F(InteractionTest, HoverAreaReportsEveryMoveOverIt) {
  GuiControl& area = panel->controls[panel->count++];
  area = GuiControl{};
  area.visible = 1;
  area.kind = KIND_HOVER_AREA;
  area.width = area.height = 50;
  // A hover area reports through onPress although no button is down. The move to x 70 is outside
  // its 50 pixels and makes no call.
  area.onPress = asCallback(&areaPress);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 5, 6);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 70, 6);
  next();
  next();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].phase, PHASE_HOVER);
  EXPECT_EQ(presses[0].y, 6);
}

HeadlessWindowSystem* driftingSystem = nullptr;
// Runs the normal window procedure first and then shifts the cursor by 3 pixels, so the pointer is
// no longer where the press message says it was.
std::intptr_t driftAfterPress(const PlatformMessage& message) {
  std::intptr_t result = guiWindowProc(message);
  if (message.type == PM_LEFT_DOWN) driftingSystem->cursorX += 3;
  return result;
}

TEST_F(InteractionTest, DragAreaTellsAClickFromAMove) {
  GuiControl& area = panel->controls[panel->count++];
  area = GuiControl{};
  area.visible = 1;
  area.kind = KIND_DRAG_AREA;
  area.width = area.height = 50;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 5, 6);
  GuiEvent still = next();
  // Result 1 means the pointer stayed at the press point, 2 that it had moved on. pressX keeps the
  // press point in both cases.
  EXPECT_EQ(still.pressResult, 1);
  EXPECT_EQ(area.pressX, 5);
  EXPECT_EQ(area.pressY, 6);
  // The pointer goes on while the press is being handled.
  driftingSystem = &system;
  system.setWindowProcedure(driftAfterPress);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 7, 8);
  EXPECT_EQ(next().pressResult, 2);
  EXPECT_EQ(area.pressX, 7);
}

std::vector<int> codes;
int codedAnswer = 0;
// Returns int, unlike the void area callbacks, because the answer to the query decides between a
// click and a drag.
int codedArea(GuiControl*, int, int code, int, int) {
  codes.push_back(code);
  return code == CODED_PRESS_QUERY ? codedAnswer : 0;
}

TEST_F(InteractionTest, CodedAreaClicksOrDrags) {
  GuiControl& area = panel->controls[panel->count++];
  area = GuiControl{};
  area.visible = 1;
  area.kind = KIND_CODED_AREA;
  area.width = area.height = 50;
  area.onPress = asCallback(&codedArea);
  codes.clear();
  // An answer of 1 settles the press as a click at once, with no release queued. An answer of 0
  // starts a drag that runs to the release, in which the two identical moves yield one CODED_MOVE.
  codedAnswer = 1;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 5, 6);
  EXPECT_EQ(next().pressResult, 1);
  EXPECT_EQ(codes, (std::vector<int>{CODED_PRESS_QUERY}));
  codes.clear();
  codedAnswer = 0;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 5, 6);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 9, 6);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 9, 6);
  system.postMouse(hwnd(), PM_LEFT_UP, 9, 6);
  EXPECT_EQ(next().pressResult, 0);
  EXPECT_EQ(codes, (std::vector<int>{CODED_PRESS_QUERY, CODED_DRAG_START, CODED_MOVE, CODED_RELEASE}));
  EXPECT_EQ(area.selected, -1);
}

// --- drop-down lists ---------------------------------------------------------------

int nineSliceCalls = 0;
WindowRect nineSliceRect;
// Stores edges instead of a size: x 41 with width 118 becomes left 41 and right 159.
void recordNineSlice(GuiWindow*, int x, int y, int w, int h, int, int, int, int, int, int,
                     const std::uint8_t* const*) {
  ++nineSliceCalls;
  nineSliceRect = {x, y, x + w, y + h};
}
int selectionListResult = -1;
int runList(GuiControl*, int, int) { return selectionListResult; }

class DropDownTest : public InteractionTest {
 protected:
  static constexpr int ENTRIES = 6, CELL_W = 100, CELL_H = 24;
  void SetUp() override {
    InteractionTest::SetUp();
    nineSliceCalls = 0;
    guiHost.drawNineSlice = recordNineSlice;
    guiHost.runSelectionList = runList;
    // Image stacks: normal red, hover green, pressed blue.
    for (int image = 0; image < 3; ++image) {
      // Three bytes a pixel with the six cells stacked: 100 x 24 x 6 x 3 = 43200 bytes. Setting a
      // different byte of each pixel per image tells the states apart by colour.
      stacks[image].assign(static_cast<std::size_t>(CELL_W) * CELL_H * ENTRIES * 3, 0);
      for (std::size_t p = 0; p < stacks[image].size(); p += 3) stacks[image][p + image] = 0xFF;
    }
    // Without a value table the initial value 3 is the entry index itself. The control covers x
    // 50..150 and y 150..174.
    addChoice(panel, ENTRIES, nullptr, 50, 150, CELL_W, 20, 3);
    // The control stores bare pointers, so the stacks are fixture members and must not be resized
    // after this.
    for (int i = 0; i < 3; ++i) control(0).images[i] = stacks[i].data();
    control(0).visible = 1;
    window->frontBuffer[0] = 0x123456;
  }
  std::vector<std::uint8_t> stacks[3];
};

TEST_F(DropDownTest, OpensWithTheSelectedEntryOverTheControl) {
  // Entry 3 lies on the control: the grid starts 3 cells higher.
  std::uint32_t before = window->frontBuffer[static_cast<std::size_t>(100) * WIDTH + 60];
  // The cells run from y 150 - 3 x 24 = 78 down to 222. The sampled pixel at y 100 lies in entry
  // 0, so the open list paints over it.
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 160);   // the opening click's release
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 60, 110);
  system.postMouse(hwnd(), PM_LEFT_UP, 300, 20);   // outside: no change
  GuiEvent event = next();
  EXPECT_EQ(event.code, EVENT_LEFT_PRESS);
  EXPECT_EQ(nineSliceCalls, 1);
  EXPECT_EQ(nineSliceRect.left, 50 - 9);
  EXPECT_EQ(nineSliceRect.top, 150 - 3 * CELL_H - 9);
  EXPECT_EQ(nineSliceRect.width(), CELL_W + 18);
  EXPECT_EQ(nineSliceRect.height(), ENTRIES * CELL_H + 18);
  EXPECT_EQ(control(0).selected, 3);
  EXPECT_EQ(control(0).fade, 0);
  EXPECT_EQ(window->pressed, -1);
  // What the list covered is back.
  EXPECT_EQ(window->frontBuffer[static_cast<std::size_t>(100) * WIDTH + 60], before);
}

TEST_F(DropDownTest, ReleaseOverAnEntryChoosesIt) {
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 90);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 90);  // cell (90 - 78) / 24 = 0
  next();
  EXPECT_EQ(control(0).selected, 0);
  EXPECT_EQ(getChoiceValue(panel, 20), 0);
}

TEST_F(DropDownTest, RightReleaseRestoresTheSelection) {
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 210);  // would choose entry 5
  next();
  ASSERT_EQ(control(0).selected, 5);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 160);
  // With entry 5 selected the grid starts at 150 - 5 x 24 = 30, so y 100 is over entry 2, which
  // the right release must not choose.
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 60, 100);
  system.postMouse(hwnd(), PM_RIGHT_UP, 60, 100);
  next();
  EXPECT_EQ(control(0).selected, 5);
}

// The colour of each entry's cell at every paint while the list is open.
std::vector<std::vector<std::uint32_t>> paintedCells;
// Samples the colours before the paint message is handled, at x 60 and five rows below each cell's
// top; entry 1 is read at row 107. The numbers 78, 24 and 400 are the grid's top, the cell height
// and the buffer's row width, and must follow the fixture's layout.
std::intptr_t snapshotProcedure(const PlatformMessage& message) {
  if (message.type == PM_PAINT && mainWindow) {
    std::vector<std::uint32_t> cells;
    for (int e = 0; e < 6; ++e)
      cells.push_back(mainWindow->frontBuffer[static_cast<std::size_t>(78 + e * 24 + 5) * 400 + 60]);
    paintedCells.push_back(cells);
  }
  return guiWindowProc(message);
}

TEST_F(DropDownTest, CellsShowTheirStateWhileOpen) {
  paintedCells.clear();
  system.setWindowProcedure(snapshotProcedure);
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 160);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 60, 110);  // over entry 1
  system.postMouse(hwnd(), PM_RIGHT_UP, 60, 110);
  next();
  ASSERT_GE(paintedCells.size(), 3u);
  const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  // On opening the pointer is over the control, which shows entry 3.
  const std::vector<std::uint32_t> opened = {red, red, red, blue, red, red};
  const std::vector<std::uint32_t> hovered = {red, green, red, blue, red, red};
  // Paints from before the list opened are recorded too, so the test counts from the end: opened,
  // hovered, closed.
  EXPECT_EQ(paintedCells[paintedCells.size() - 3], opened);
  EXPECT_EQ(paintedCells[paintedCells.size() - 2], hovered);
  EXPECT_NE(paintedCells.back(), hovered);  // closed again
}

TEST_F(DropDownTest, TooTallListFallsBackToTheSelectionList) {
  control(0).groupSize = 20;  // 480 pixels do not fit into 300
  selectionListResult = 4;
  system.postMouse(hwnd(), PM_LEFT_DOWN, 60, 160);
  system.postMouse(hwnd(), PM_LEFT_UP, 60, 160);
  next();
  EXPECT_EQ(nineSliceCalls, 0);
  EXPECT_EQ(control(0).selected, 4);
}

}  // namespace
