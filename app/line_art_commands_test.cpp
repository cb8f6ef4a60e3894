/*
 * Drives the line-art controls by their ids, through choose and runCommand, and checks the results
 * as raw bytes at fixed offsets in the project header and the route point. The knob callbacks are
 * replaced by a recorder, so the size and distance tests see the value an arrow sends, not a
 * stored one. Counters from the fixture show how often the style was rebuilt and the preview
 * rendered.
 */
#include "app/line_art_commands.h"

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/selector_test_fixture.h"

namespace {

using namespace selectortest;

// Header offsets of line style 3's records (12 bytes each): the body and
// the two objects; +0 shape or model, +2 texture, +4 shininess, +8 height,
// +10 width.
constexpr int LINE = 3;
constexpr int BODY = 12878 + 12 * LINE, OBJECT_1 = 12998 + 12 * LINE, OBJECT_2 = 13118 + 12 * LINE;
constexpr int SETUP = 12858 + 2 * LINE, TAB = 12838 + 2 * LINE;

// Stores nothing in the project: a size or distance written by a test is still there after the
// arrow ran.
void recordKnob(GuiControl*, int id, int value) { knobCalls.push_back({id, value}); }

class LineArtTest : public SelectorTest {
 protected:
  void SetUp() override {
    SelectorTest::SetUp();
    panelsHooks.knobs.onLineStyleWidthChanged = recordKnob;
    panelsHooks.knobs.onLineStyleHeightChanged = recordKnob;
    panelsHooks.knobs.onStopoverLineDistanceChanged = recordKnob;
  }
  // Writes the two numbers directly, without the setup selector, so preparing a case asks for no
  // rebuild.
  static void setLineKind(int setup, int tab) {
    writeAt(&projectHeader, SETUP, 2, setup);
    writeAt(&projectHeader, TAB, 2, tab);
  }
};

// The part the texture, shininess and size controls edit, by setup and tab.
TEST_F(LineArtTest, TheEditedPartFollowsTheSetupAndTheTab) {
  struct Case {
    int setup, tab;
    int edited;      // the record texture, shininess, width and height go to
    int objectModel; // the record "Object" changes
  };
  // The two columns part only for setup 0, where texture and shininess go to the body but the
  // model goes to the object the tab names.
  const Case cases[] = {
      {0, 0, BODY, OBJECT_1},     {0, 1, BODY, OBJECT_2},     {1, 0, OBJECT_1, OBJECT_1},
      {1, 1, OBJECT_1, OBJECT_1}, {2, 0, OBJECT_1, OBJECT_1}, {2, 1, OBJECT_2, OBJECT_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("setup " + std::to_string(c.setup) + " tab " + std::to_string(c.tab));
    // Cleared for each case, so a value written to the wrong record shows up as something other
    // than 0.
    for (int record : {BODY, OBJECT_1, OBJECT_2})
      for (int field : {0, 2, 4}) writeAt(&projectHeader, record + field, 2, 0);
    setLineKind(c.setup, c.tab);
    // The four values differ, so a selector that wrote to another's field would be noticed.
    choose(2607, 7);
    choose(2608, 11);
    choose(2609, 2);
    choose(2606, 3);
    for (int record : {BODY, OBJECT_1, OBJECT_2}) {
      // The body expects 3 in every case, because selector 2606 writes its shape whatever the
      // setup and tab are.
      EXPECT_EQ(readAt(&projectHeader, record + 0, 2), record == c.objectModel ? 7 : record == BODY ? 3 : 0);
      EXPECT_EQ(readAt(&projectHeader, record + 2, 2), record == c.edited ? 11 : 0);
      EXPECT_EQ(readAt(&projectHeader, record + 4, 2), record == c.edited ? 2 : 0);
    }
    // Offset 10 is the width; the arrow must read 300 from the edited record to send 301.
    writeAt(&projectHeader, c.edited + 10, 2, 300);
    knobCalls.clear();
    runCommand(2612);
    ASSERT_EQ(knobCalls.size(), 1u);
    EXPECT_EQ(knobCalls[0].value, 301);
  }
  EXPECT_EQ(lastRebuiltLineStyle, LINE);
  EXPECT_EQ(undoCount, 0) << "line styles keep no undo history";
}

TEST_F(LineArtTest, SizeArrowsCallTheKnobEvenAtTheirBounds) {
  setLineKind(0, 0);
  struct Case {
    int arrow, knob, field, stored, expected;
  };
  // Covers both ends of each range, 1 to 40000 for width and 1 to 10000 for height, and a step
  // inside it. The 40000 rows also need the unsigned read of the field.
  const Case cases[] = {
      {2613, 2611, BODY + 10, 1, 1},         {2612, 2611, BODY + 10, 40000, 40000},
      {2613, 2611, BODY + 10, 500, 499},     {2612, 2611, BODY + 10, 39999, 40000},
      {2616, 2614, BODY + 8, 1, 1},          {2615, 2614, BODY + 8, 10000, 10000},
      {2615, 2614, BODY + 8, 20, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrow);
    writeAt(&projectHeader, c.field, 2, c.stored);
    knobCalls.clear();
    lineStyleRebuilds = sidePanelRefreshes = previewRenders = 0;
    EXPECT_EQ(runCommand(c.arrow), 1);
    ASSERT_EQ(knobCalls.size(), 1u);
    EXPECT_EQ(knobCalls[0].id, c.knob);
    EXPECT_EQ(knobCalls[0].value, c.expected);
    EXPECT_EQ(getControlValue(mainPanel, c.knob), c.expected);
    // The callback only stores and labels: the arrow shows the new line.
    EXPECT_EQ(lineStyleRebuilds, 1);
    EXPECT_EQ(sidePanelRefreshes, 1);
    // Equal counts mean that no render came before the preview was marked stale.
    EXPECT_EQ(rendersOfStalePreview, previewRenders);
    EXPECT_EQ(previewRenders, 1);
    rendersOfStalePreview = 0;
  }
  EXPECT_EQ(undoCount, 0);
}

TEST_F(LineArtTest, DistanceArrowsRecordTheirStepAndStopAtTheirBounds) {
  struct Case {
    int arrow, stored, called;  // -1: the callback is not called
  };
  const Case cases[] = {{2506, 1, -1}, {2507, 1000, -1}, {2506, 0, -1}, {2506, 250, 249}, {2507, 999, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.arrow) + " at " + std::to_string(c.stored));
    writeAt(point(), 24, 2, c.stored);
    knobCalls.clear();
    // Without this the step left by the previous case, of the same kind, could satisfy the check
    // below.
    clearUndoHistory();
    EXPECT_EQ(runCommand(c.arrow), 1);
    // Expected for the cases at a bound too, as the step is recorded before the bound is tested.
    EXPECT_EQ(newestUndoKind(), 22);
    if (c.called < 0) {
      EXPECT_TRUE(knobCalls.empty());
    } else {
      ASSERT_EQ(knobCalls.size(), 1u);
      EXPECT_EQ(knobCalls[0].id, 2505);
      EXPECT_EQ(knobCalls[0].value, c.called);
      EXPECT_EQ(getControlValue(mainPanel, 2505), c.called);
    }
  }
  // Without a current point nothing at all.
  clearUndoHistory();
  // Index 3 names no point of the route, so the command returns before it records a step.
  projectHeader.currentPoint[0] = 3;
  runCommand(2507);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(LineArtTest, TheColourOfTheLineRecordsItsStepBeforeTheRequester) {
  writeAt(point(), 2296, 4, 0x01020304);
  // An answer of 1 plays the cancelled requester, 0 the accepted one.
  colourAnswer = 1;
  runCommand(2503);
  EXPECT_EQ(colourRequests, 1);
  EXPECT_EQ(colourMode, 1);
  EXPECT_EQ(newestUndoKind(), 20) << "a cancelled requester still leaves its step";
  EXPECT_EQ(readAt(point(), 2296, 4), 0x01020304);
  EXPECT_EQ(sidePanelRefreshes, 1);
  EXPECT_EQ(previewUpToDate, 0);

  colourAnswer = 0;
  runCommand(2503);
  EXPECT_EQ(readAt(point(), 2296, 4, false), 0x44332211);
  // Brings back the colour saved before the requester wrote its own into the point.
  undoLastStep();
  EXPECT_EQ(readAt(point(), 2296, 4), 0x01020304);
}

TEST_F(LineArtTest, LoadRebuildsOnlyWhatWasRead) {
  setLineKind(0, 0);
  writeAt(&projectHeader, BODY + 10, 2, 1234);
  const std::string file = (folder_ / "line.rli").string();
  scriptFileAnswer(utf8ToUtf16(file).c_str());
  runCommand(2602);
  ASSERT_TRUE(fileThere(file));
  EXPECT_EQ(lineStyleRebuilds, 0) << "saving changes nothing";

  // A cancelled load leaves the style and the preview.
  writeAt(&projectHeader, BODY + 10, 2, 999);
  scriptFileAnswer(nullptr);
  runCommand(2601);
  EXPECT_EQ(readAt(&projectHeader, BODY + 10, 2), 999);
  EXPECT_EQ(lineStyleRebuilds, 0);
  EXPECT_EQ(previewRenders, 0);
  EXPECT_EQ(previewUpToDate, 1);

  scriptFileAnswer(utf8ToUtf16(file).c_str());
  runCommand(2601);
  EXPECT_EQ(readAt(&projectHeader, BODY + 10, 2), 1234);
  EXPECT_EQ(lineStyleRebuilds, 1);
  EXPECT_EQ(lastRebuiltLineStyle, LINE);
  EXPECT_EQ(rendersOfStalePreview, 1);
  EXPECT_EQ(undoCount, 0);
}

}  // namespace
