#include "app/effect_blocks.h"

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/main_control_table.h"
#include "app/selector_test_fixture.h"

namespace {

using namespace selectortest;

enum Owner { FREE_OBJECT, FREE_TEXT, STOP_OBJECT, STOP_TEXT, HEAD_OBJECT };

struct OwnerRow {
  int base;
  Owner owner;
  int fields[16];  // offsets in the item's record, in the order of the field list
  int page;        // header offset of the effect shown
  int undo[7];     // rotate x, y, z, bounce, scale, scale mode, move around
};

const OwnerRow OWNERS[] = {
    {3000, FREE_OBJECT,
     {872, 874, 876, 878, 880, 882, 884, 886, 888, 890, 892, 894, 896, 898, 900, 902},
     3394, {142, 143, 144, 145, 148, 149, 152}},
    {3100, FREE_TEXT,
     {490, 492, 494, 496, 498, 500, 502, 504, 506, 508, 510, 512, 514, 516, 518, 520},
     3382, {184, 185, 186, 187, 190, 191, 194}},
    {3200, STOP_OBJECT,
     {2198, 2200, 2202, 2204, 2206, 2208, 2254, 2256, 2258, 2260, 2262, 2264, 2266, 2268, 2270, 2272},
     3380, {42, 43, 44, 45, 50, 51, 52}},
    {3300, STOP_TEXT,
     {2210, 2212, 2214, 2216, 2218, 2220, 2274, 2276, 2278, 2280, 2282, 2284, 2286, 2288, 2290, 2292},
     3378, {74, 75, 76, 77, 80, 81, 84}},
    {3400, HEAD_OBJECT,
     {2222, 2224, 2226, 2228, 2230, 2232, 2234, 2236, 2238, 2240, 2242, 2244, 2246, 2248, 2250, 2252},
     3376, {58, 59, 60, 61, 66, 67, 68}},
};

// The controls of a field by offset from the block's base: a selector with
// its undo column, or a knob with its down and up arrows and bounds.
struct FieldControls {
  int selector, undoColumn;
  int knob, down, up, minimum, maximum;
};
const FieldControls FIELDS[16] = {
    {1, 0, 0, 0, 0, 0, 0},  // field 0
    {0, 0, 2, 3, 4, -200, 200},  // field 1
    {5, 1, 0, 0, 0, 0, 0},  // field 2
    {0, 0, 8, 6, 7, -200, 200},  // field 3
    {9, 2, 0, 0, 0, 0, 0},  // field 4
    {0, 0, 10, 11, 12, -200, 200},  // field 5
    {20, 3, 0, 0, 0, 0, 0},  // field 6
    {0, 0, 21, 22, 23, -200, 200},  // field 7
    {0, 0, 24, 25, 26, 0, 10000},  // field 8
    {30, 4, 0, 0, 0, 0, 0},  // field 9
    {0, 0, 31, 32, 33, -200, 200},  // field 10
    {0, 0, 34, 35, 36, 0, 200},  // field 11
    {37, 5, 0, 0, 0, 0, 0},  // field 12
    {40, 6, 0, 0, 0, 0, 0},  // field 13
    {0, 0, 41, 42, 43, -200, 200},  // field 14
    {0, 0, 44, 45, 46, 0, 10000},  // field 15
};

void recordKnob(GuiControl*, int id, int value) { knobCalls.push_back({id, value}); }

class EffectBlockTest : public SelectorTest {
 protected:
  void SetUp() override {
    SelectorTest::SetUp();
    // Every effect knob's callback is recorded.
    for (const OwnerRow& owner : OWNERS)
      for (const FieldControls& field : FIELDS)
        if (field.knob)
          if (const KnobDescriptor* knob = knobDescriptorOf(owner.base + field.knob))
            panelsHooks.knobs.*(knob->callback) = recordKnob;
  }
  static void* recordOf(Owner owner) {
    switch (owner) {
      case FREE_OBJECT: return object();
      case FREE_TEXT: return text();
      default: return point();
    }
  }
};

TEST_F(EffectBlockTest, EachOwnersSixteenFieldsLandAtTheirOffsets) {
  for (const OwnerRow& owner : OWNERS) {
    void* record = recordOf(owner.owner);
    for (int f = 0; f < 16; ++f) {
      const FieldControls& field = FIELDS[f];
      SCOPED_TRACE("block " + std::to_string(owner.base) + " field " + std::to_string(f));
      if (field.selector) {
        // Recorded and stored even when unchanged.
        for (int value : {1, 1, 0}) {
          clearUndoHistory();
          sidePanelRefreshes = 0;
          previewUpToDate = 1;
          choose(owner.base + field.selector, value);
          EXPECT_EQ(readAt(record, owner.fields[f], 2), value);
          EXPECT_EQ(newestUndoKind(), owner.undo[field.undoColumn]);
          EXPECT_EQ(sidePanelRefreshes, 1);
          EXPECT_EQ(previewUpToDate, 0);
        }
        continue;
      }
      // An arrow reads the knob's field and hands the next value to the
      // knob's callback; the arrow records nothing itself.
      clearUndoHistory();
      writeAt(record, owner.fields[f], 2, 57);
      knobCalls.clear();
      EXPECT_EQ(runCommand(owner.base + field.up), 1);
      EXPECT_EQ(runCommand(owner.base + field.down), 1);
      ASSERT_EQ(knobCalls.size(), 2u);
      EXPECT_EQ(knobCalls[0].id, owner.base + field.knob);
      EXPECT_EQ(knobCalls[0].value, 58);
      EXPECT_EQ(knobCalls[1].value, 56);
      EXPECT_EQ(getControlValue(mainPanel, owner.base + field.knob), 56);
      EXPECT_EQ(undoCount, 0);
    }
  }
}

TEST_F(EffectBlockTest, ArrowsStopAtTheirBounds) {
  for (const OwnerRow& owner : OWNERS) {
    void* record = recordOf(owner.owner);
    for (int f = 0; f < 16; ++f) {
      const FieldControls& field = FIELDS[f];
      if (!field.knob) continue;
      SCOPED_TRACE("block " + std::to_string(owner.base) + " field " + std::to_string(f));
      const int knob = owner.base + field.knob;
      setControlValue(knob, mainPanel, 7);
      knobCalls.clear();
      // At a bound nothing at all happens.
      writeAt(record, owner.fields[f], 2, field.maximum);
      runCommand(owner.base + field.up);
      writeAt(record, owner.fields[f], 2, field.minimum);
      runCommand(owner.base + field.down);
      EXPECT_TRUE(knobCalls.empty());
      EXPECT_EQ(getControlValue(mainPanel, knob), 7);
      // One step inside: down to the lower bound (0 for a height, range or
      // distance, -200 for a speed), up to the upper one.
      writeAt(record, owner.fields[f], 2, field.minimum + 1);
      runCommand(owner.base + field.down);
      writeAt(record, owner.fields[f], 2, field.maximum - 1);
      runCommand(owner.base + field.up);
      ASSERT_EQ(knobCalls.size(), 2u);
      EXPECT_EQ(knobCalls[0].value, field.minimum);
      EXPECT_EQ(knobCalls[1].value, field.maximum);
    }
  }
}

TEST_F(EffectBlockTest, TheEffectShownIsPageStateOnly) {
  for (const OwnerRow& owner : OWNERS) {
    SCOPED_TRACE(owner.base);
    sidePanelRefreshes = 0;
    previewUpToDate = 1;
    choose(owner.base, 4);
    EXPECT_EQ(readAt(&projectHeader, owner.page, 2), 4);
    EXPECT_EQ(sidePanelRefreshes, 1);
    EXPECT_EQ(previewUpToDate, 1);
    EXPECT_EQ(undoCount, 0);
  }
}

TEST_F(EffectBlockTest, ABlockWithoutItsItemDoesNothing) {
  projectHeader.currentObject = -1;
  projectHeader.currentText = 2;
  projectHeader.currentPoint[0] = 3;
  for (const OwnerRow& owner : OWNERS) {
    SCOPED_TRACE(owner.base);
    const int page = readAt(&projectHeader, owner.page, 2);
    const int rotateX = readAt(recordOf(owner.owner), owner.fields[0], 2);
    choose(owner.base, page + 1);
    choose(owner.base + 1, rotateX + 1);
    runCommand(owner.base + 4);
    EXPECT_EQ(readAt(&projectHeader, owner.page, 2), page);
    EXPECT_EQ(readAt(recordOf(owner.owner), owner.fields[0], 2), rotateX);
  }
  EXPECT_EQ(undoCount, 0);
  EXPECT_TRUE(knobCalls.empty());
  EXPECT_EQ(sidePanelRefreshes, 0);
}

}  // namespace
