// The knob step arrows on the headless program: each row is typed from the
// arrows' tables (the stored field by its offset in the record, its width,
// bounds, undo kind, label and what the preview gets).
#include "app/knob_arrows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "app/camera_turns.h"
#include "app/camera_viewpoint.h"
#include "app/command_table.h"
#include "app/item_test_fixture.h"
#include "app/main_control_table.h"
#include "app/main_loop.h"

namespace {

using itemtest::renders;

// Tells put and get where a row's value lives. The record kinds are reached as a base address plus
// the row's offset, HEAD_KEY goes through a track's key and GLOBAL through the row's pointer.
enum Item { HEADER, POINT, HEAD_KEY, OBJECT, TEXT, FONT_SLOT, GLOBAL };
// The width must match the stored field's real type, since the value is copied as raw bytes. A
// 4-byte write into a 2-byte field would also change its neighbour.
enum Width { I16, U16, I32, F64 };
// What the preview is left with. UNTOUCHED means still up to date and not rendered, MARKED means
// flagged stale for a later render, and RENDERED means drawn once by the arrow itself and up to
// date again.
enum Mark { UNTOUCHED, MARKED, RENDERED };
// INT_MIN can mark this case because 0 and negative numbers are real knob values in the tables,
// for example -3600 for a heading of -360 degrees.
constexpr int NO_STEP = INT_MIN;  // the knob is not moved
constexpr int NO_CALLBACK = INT_MIN;

// One arrow press: the value stored before it and every effect expected after it. A row at a bound
// has the same before and after, NO_STEP, an empty label and NO_CALLBACK, yet may still name an
// undo kind.
struct ArrowCase {
  const char* name;
  int arrow, knob;
  Item item;
  int offset;  // in the record (HEAD_KEY: the track)
  Width width;
  // Set in GLOBAL rows and null in the others; put and get dereference it without a check.
  int* global;
  // Held as double for every width, which represents the 16-bit and 32-bit integers exactly, so
  // one comparison serves all rows.
  double before, after;
  // The stored value cut toward zero, not rounded: 359.6 puts the knob at 359 and -1.5 puts it at
  // -1.
  int knobValue;
  const char* label;  // the label the arrow writes itself ("" none)
  int undo;           // the newest undo kind, 0 none
  int callback;       // the value the knob's callback gets
  Mark mark;
};

// File-level state, because the knob hooks take a plain function that cannot carry a pointer to
// the fixture.
int lastCallbackKnob = 0, lastCallbackValue = NO_CALLBACK;
// Stands in for a knob's real callback and writes no label, so rows of the callback pattern expect
// an empty label from the arrow's own code.
void recordCallback(GuiControl*, int id, int value) {
  lastCallbackKnob = id;
  lastCallbackValue = value;
}

// Builds a project in which every kind of arrow has a current item at index 1, and gives the tests
// raw access to the fields by offset. The index matters: recordOf, put and get address element 1
// directly, so the current items set here must stay in step with them.
class KnobArrows : public itemtest::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    projectHeader.currentRoute = 0;
    // Two points make index 1 the current one, which is not the route's first point; the
    // arrival-time arrow treats the first point differently.
    addPoint(0);
    addPoint(0);
    projectHeader.currentPoint[0] = 1;
    addObjects(2);
    addTexts(2);
    addPoint(CAMERA_SLOT);  // the sun's date is the camera point's
    projectHeader.currentFontSlot = 0;
    // The play head may go no further than totalFrameCount() - 1, so the rows for frame 99 depend
    // on this count.
    projectHeader.frameCount = 100;
    lastCallbackKnob = 0;
    lastCallbackValue = NO_CALLBACK;
  }
  // Every item of the fixture current again.
  void restoreItems() {
    projectHeader.currentRoute = 0;
    projectHeader.currentPoint[0] = 1;
    projectHeader.currentObject = 1;
    projectHeader.currentText = 1;
    projectHeader.currentFontSlot = 0;
    // The missing-item test expects an undo count of 0, so steps recorded earlier must be gone
    // before the arrow runs.
    clearUndoHistory();
    previewUpToDate = 1;
  }

  // Returns a byte pointer so that a row's offset counts bytes. The items are the ones at index 1
  // which SetUp makes current; a different current item would have the arrow change one record and
  // the test read another.
  std::uint8_t* recordOf(Item item) {
    switch (item) {
      case HEADER: return reinterpret_cast<std::uint8_t*>(&projectHeader);
      case POINT: return reinterpret_cast<std::uint8_t*>(routePoints[0][1]);
      case OBJECT: return reinterpret_cast<std::uint8_t*>(&objectRecords[1]);
      case TEXT: return reinterpret_cast<std::uint8_t*>(&textRecords[1]);
      case FONT_SLOT: return reinterpret_cast<std::uint8_t*>(&projectHeader) + 520;  // slot 0
      // HEAD_KEY and GLOBAL have no base address here. Both put and get deal with them before
      // calling this, so the null is never added to an offset.
      default: return nullptr;
    }
  }
  // Writes the starting value past the named members, straight to the offset. If a record's layout
  // or the arrow table's offset shifts, the arrow and the test no longer meet at the same bytes
  // and the row fails.
  void put(const ArrowCase& c, double value) {
    if (c.item == GLOBAL) { *c.global = int(value); return; }
    // Here the offset is a track number, not a byte distance, and key 1 belongs to the current
    // point.
    if (c.item == HEAD_KEY) { routeSlots[0].tracks[c.offset].keys[1].value = value; return; }
    std::uint8_t* at = recordOf(c.item) + c.offset;
    // The value is first converted to the field's own type and then copied, so exactly that many
    // bytes change. memcpy also avoids reading the record through a pointer of the wrong type.
    switch (c.width) {
      case I16: { const std::int16_t v = std::int16_t(value); std::memcpy(at, &v, 2); break; }
      case U16: { const std::uint16_t v = std::uint16_t(value); std::memcpy(at, &v, 2); break; }
      case I32: { const std::int32_t v = std::int32_t(value); std::memcpy(at, &v, 4); break; }
      case F64: std::memcpy(at, &value, 8); break;
    }
  }
  // The counterpart of put: it reads the same place with the same width, and the signedness
  // decides how the bits widen to double.
  double get(const ArrowCase& c) {
    if (c.item == GLOBAL) return *c.global;
    if (c.item == HEAD_KEY) return routeSlots[0].tracks[c.offset].keys[1].value;
    const std::uint8_t* at = recordOf(c.item) + c.offset;
    std::int16_t s; std::uint16_t u; std::int32_t i; double d;
    switch (c.width) {
      case I16: std::memcpy(&s, at, 2); return s;
      case U16: std::memcpy(&u, at, 2); return u;
      case I32: std::memcpy(&i, at, 4); return i;
      case F64: std::memcpy(&d, at, 8); return d;
    }
    // Reached by no listed width; it gives the function a result on every path.
    return 0;
  }
};

// Drives runKnobArrow through the label pattern, the callback pattern and the rows that render at
// once. Rows run in order on one fixture, so whatever a row checks must be reset at the top of the
// loop.
TEST_F(KnobArrows, EachArrowStepsItsFieldWithinItsBounds) {
  // The bound is tested before the step, so a fractional value may end past it by less than one:
  // 358.6 still steps to 359.6, which is then refused. NAN first becomes 0, the nearest value to 0
  // within the bounds, and then steps to 1. Direction comes from the knob's rightArrow and not
  // from the order of ids: compass arrow 684 raises while 685 lowers.
  const ArrowCase cases[] = {
      // the stopover point: label pattern
      {"pause up", 507, 505, POINT, 8, I32, nullptr, 10, 11, 11, "T11", 17, NO_CALLBACK, UNTOUCHED},
      {"pause at 0 down", 506, 505, POINT, 8, I32, nullptr, 0, 0, NO_STEP, "", 17, NO_CALLBACK, UNTOUCHED},
      {"pause at 15,000 up", 507, 505, POINT, 8, I32, nullptr, 15000, 15000, NO_STEP, "", 17, NO_CALLBACK, UNTOUCHED},
      {"acceleration 1 down", 510, 509, POINT, 2176, I32, nullptr, 1, 0, 0, "Off", 111, NO_CALLBACK, UNTOUCHED},
      {"acceleration 0 up", 511, 509, POINT, 2176, I32, nullptr, 0, 1, 1, "1%", 111, NO_CALLBACK, UNTOUCHED},
      {"braking 100 up", 515, 513, POINT, 2184, I32, nullptr, 100, 100, NO_STEP, "", 112, NO_CALLBACK, UNTOUCHED},
      // the stopover object
      {"size 1 down", 523, 522, POINT, 48, I16, nullptr, 1, 1, NO_STEP, "", 26, NO_CALLBACK, UNTOUCHED},
      {"size 10 up", 524, 522, POINT, 48, I16, nullptr, 10, 11, 11, "11%", 26, NO_CALLBACK, MARKED},
      {"rotation 358.6 up", 528, 526, POINT, 304, F64, nullptr, 358.6, 359.6, 359, "359°", 27, NO_CALLBACK, MARKED},
      {"rotation from a file that is no number", 528, 526, POINT, 304, F64, nullptr, NAN, 1, 1, "1°", 27, NO_CALLBACK, MARKED},
      {"rotation 359.6 up", 528, 526, POINT, 304, F64, nullptr, 359.6, 359.6, NO_STEP, "", 27, NO_CALLBACK, UNTOUCHED},
      {"distance 1,234 up", 531, 529, POINT, 312, F64, nullptr, 1234, 1235, 1235, "12.35%", 28, NO_CALLBACK, MARKED},
      {"altitude 0 down", 533, 532, POINT, 320, F64, nullptr, 0, 0, NO_STEP, "", 29, NO_CALLBACK, UNTOUCHED},
      {"rotation x -180 down", 537, 536, POINT, 328, F64, nullptr, -180, -180, NO_STEP, "", 30, NO_CALLBACK, UNTOUCHED},
      {"rotation y -180 up", 541, 539, POINT, 336, F64, nullptr, -180, -179, -179, "-179°", 31, NO_CALLBACK, MARKED},
      {"rotation z -0.5 down", 543, 542, POINT, 344, F64, nullptr, -0.5, -1.5, -1, "-1°", 32, NO_CALLBACK, MARKED},
      {"object fade in up", 803, 801, POINT, 360, U16, nullptr, 30, 31, 31, "T31", 36, NO_CALLBACK, UNTOUCHED},
      {"object fade out 0 down", 806, 805, POINT, 366, U16, nullptr, 0, 0, NO_STEP, "", 37, NO_CALLBACK, UNTOUCHED},
      {"object stop up", 810, 808, POINT, 364, U16, nullptr, 50, 51, 51, "T51", 38, NO_CALLBACK, MARKED},
      // the stopover text
      {"text fade in down", 556, 555, POINT, 2154, U16, nullptr, 30, 29, 29, "T29", 122, NO_CALLBACK, MARKED},
      {"text fade out up", 561, 559, POINT, 2158, U16, nullptr, 300, 300, NO_STEP, "", 125, NO_CALLBACK, UNTOUCHED},
      {"text stop up", 564, 562, POINT, 2156, U16, nullptr, 0, 1, 1, "T1", 124, NO_CALLBACK, MARKED},
      {"text direction up", 567, 565, POINT, 2096, F64, nullptr, 12, 13, 13, "13°", 87, NO_CALLBACK, MARKED},
      {"text distance down", 569, 568, POINT, 2104, F64, nullptr, 100, 99, 99, "0.99%", 88, NO_CALLBACK, MARKED},
      {"text altitude up", 573, 571, POINT, 2112, F64, nullptr, 10000, 10000, NO_STEP, "", 89, NO_CALLBACK, UNTOUCHED},
      {"text rotation x down", 575, 574, POINT, 2120, F64, nullptr, 5, 4, 4, "4°", 90, NO_CALLBACK, MARKED},
      {"text rotation z up", 582, 580, POINT, 2136, F64, nullptr, 180, 180, NO_STEP, "", 92, NO_CALLBACK, UNTOUCHED},
      // the head object: callback pattern on the point's track keys
      {"head size up", 619, 617, HEAD_KEY, 8, F64, nullptr, 100, 101, 101, "", 99, 101, UNTOUCHED},
      {"head size 1 down", 618, 617, HEAD_KEY, 8, F64, nullptr, 1, 1, NO_STEP, "", 99, NO_CALLBACK, UNTOUCHED},
      {"head direction down", 621, 620, HEAD_KEY, 9, F64, nullptr, 10, 9, 9, "", 100, 9, UNTOUCHED},
      {"head rotation x 1,800 up", 631, 629, HEAD_KEY, 12, F64, nullptr, 1800, 1800, NO_STEP, "", 103, NO_CALLBACK, UNTOUCHED},
      {"head rotation z -5 down", 636, 635, HEAD_KEY, 14, F64, nullptr, -5, -6, -6, "", 105, -6, UNTOUCHED},
      {"head fade in up", 853, 851, POINT, 2160, I32, nullptr, 299, 300, 300, "T300", 108, NO_CALLBACK, UNTOUCHED},
      {"head fade out down", 856, 855, POINT, 2164, I32, nullptr, 0, 0, NO_STEP, "", 110, NO_CALLBACK, UNTOUCHED},
      // light, shadow, orientation guides, text design, camera settings
      {"dynamic shadow up", 671, 669, HEADER, 184, I16, nullptr, 50, 51, 51, "", 275, 51, UNTOUCHED},
      {"static shadow distance down", 674, 673, HEADER, 2436, I32, nullptr, 0, 0, NO_STEP, "", 278, NO_CALLBACK, UNTOUCHED},
      {"static shadow angle up", 678, 676, HEADER, 2434, I16, nullptr, 358, 359, 359, "", 279, 359, UNTOUCHED},
      {"static shadow intensity down", 680, 679, HEADER, 188, I16, nullptr, 50, 49, 49, "", 276, 49, UNTOUCHED},
      {"compass x lower", 685, 683, HEADER, 3386, I16, nullptr, 15, 14, 14, "", 250, 14, UNTOUCHED},
      {"compass x raise", 684, 683, HEADER, 3386, I16, nullptr, 15, 16, 16, "", 250, 16, UNTOUCHED},
      {"compass y lower", 688, 686, HEADER, 3388, I16, nullptr, 0, 0, NO_STEP, "", 251, NO_CALLBACK, UNTOUCHED},
      {"compass size raise", 690, 689, HEADER, 3390, I16, nullptr, 75, 76, 76, "", 252, 76, UNTOUCHED},
      {"compass transparency raise", 693, 692, HEADER, 3392, I16, nullptr, 100, 100, NO_STEP, "", 253, NO_CALLBACK, UNTOUCHED},
      {"globe x lower", 864, 862, HEADER, 3400, I16, nullptr, 15, 14, 14, "", 256, 14, UNTOUCHED},
      {"globe y raise", 866, 865, HEADER, 3402, I16, nullptr, 75, 76, 76, "", 257, 76, UNTOUCHED},
      {"globe size lower", 870, 868, HEADER, 3404, I16, nullptr, 75, 74, 74, "", 258, 74, UNTOUCHED},
      {"font size up", 720, 718, FONT_SLOT, 184, I16, nullptr, 100, 101, 101, "", 216, 101, UNTOUCHED},
      {"font size 1 down", 719, 718, FONT_SLOT, 184, I16, nullptr, 1, 1, NO_STEP, "", 216, NO_CALLBACK, UNTOUCHED},
      {"zoom correction up", 755, 753, HEADER, 3338, I16, nullptr, 1000, 1001, 1001, "", 0, 1001, UNTOUCHED},
      {"eye distance up", 759, 757, HEADER, 12832, I32, nullptr, 60, 61, 61, "", 0, 61, UNTOUCHED},
      // the free object and text
      {"object size up", 906, 904, OBJECT, 544, I16, nullptr, 10, 11, 11, "11%", 131, NO_CALLBACK, MARKED},
      {"object size 1,000 up", 906, 904, OBJECT, 544, I16, nullptr, 1000, 1000, NO_STEP, "", 131, NO_CALLBACK, UNTOUCHED},
      {"object altitude up", 915, 913, OBJECT, 816, F64, nullptr, 250, 251, 251, "2.51%", 134, NO_CALLBACK, MARKED},
      {"object rotation x down", 917, 916, OBJECT, 824, F64, nullptr, -179, -180, -180, "-180°", 136, NO_CALLBACK, MARKED},
      {"object rotation z up", 924, 922, OBJECT, 840, F64, nullptr, 0, 1, 1, "1°", 138, NO_CALLBACK, MARKED},
      {"object fade in down", 934, 933, OBJECT, 852, U16, nullptr, 30, 29, 29, "T29", 159, NO_CALLBACK, UNTOUCHED},
      {"object fade out up", 939, 937, OBJECT, 858, U16, nullptr, 30, 31, 31, "T31", 160, NO_CALLBACK, UNTOUCHED},
      {"object stop 300 up", 942, 940, OBJECT, 856, U16, nullptr, 300, 300, NO_STEP, "", 161, NO_CALLBACK, UNTOUCHED},
      {"text altitude 0 down", 968, 967, TEXT, 32, F64, nullptr, 0, 0, NO_STEP, "", 176, NO_CALLBACK, UNTOUCHED},
      {"text fade in up", 973, 971, TEXT, 480, U16, nullptr, 0, 1, 1, "T1", 268, NO_CALLBACK, UNTOUCHED},
      {"text fade out down", 975, 974, TEXT, 486, U16, nullptr, 30, 29, 29, "T29", 269, NO_CALLBACK, UNTOUCHED},
      {"text stop up", 979, 977, TEXT, 484, U16, nullptr, 50, 51, 51, "T51", 270, NO_CALLBACK, UNTOUCHED},
      {"text rotation y up", 988, 986, TEXT, 48, F64, nullptr, 179.5, 180.5, 180, "180°", 179, NO_CALLBACK, MARKED},
      {"text rotation z down", 990, 989, TEXT, 56, F64, nullptr, -180, -180, NO_STEP, "", 180, NO_CALLBACK, UNTOUCHED},
      // the toolbar and the camera page
      {"route marker up", 224, 222, HEADER, 3512, I16, nullptr, 100, 101, 101, "", 0, 101, RENDERED},
      {"route marker 200 up", 224, 222, HEADER, 3512, I16, nullptr, 200, 200, NO_STEP, "", 0, NO_CALLBACK, RENDERED},
      {"object sizes 1,000 up", 252, 250, HEADER, 3460, I32, nullptr, 1000, 1000, NO_STEP, "", 234, NO_CALLBACK, RENDERED},
      {"picture sizes down", 254, 253, HEADER, 3464, I32, nullptr, 100, 99, 99, "", 235, 99, RENDERED},
      {"text sizes up", 258, 256, HEADER, 3468, I32, nullptr, 100, 101, 101, "", 236, 101, RENDERED},
      {"sun time 0 down", 340, 339, GLOBAL, 0, I32, &sunTimeOfDay, 0, 0, NO_STEP, "", 7, NO_CALLBACK, RENDERED},
      {"sun time up", 341, 339, GLOBAL, 0, I32, &sunTimeOfDay, 720, 721, 721, "", 7, 721, RENDERED},
      {"sun day 364 up", 344, 342, GLOBAL, 0, I32, &sunDayOfYear, 364, 364, NO_STEP, "", 8, NO_CALLBACK, RENDERED},
      {"sun year down", 346, 345, GLOBAL, 0, I32, &sunYear, 2014, 2013, 2013, "", 9, 2013, RENDERED},
      {"next acceleration 1 down", 349, 348, GLOBAL, 0, I32, &newCameraPointAcceleration, 1, 0, 0, "Off", 0, NO_CALLBACK, RENDERED},
      {"next braking 0 up", 353, 351, GLOBAL, 0, I32, &newCameraPointBraking, 0, 1, 1, "1%", 0, NO_CALLBACK, RENDERED},
      {"play head up", 356, 354, GLOBAL, 0, I32, &currentFrame, 10, 11, 11, "T11", 0, NO_CALLBACK, RENDERED},
      {"play head at the last frame up", 356, 354, GLOBAL, 0, I32, &currentFrame, 99, 99, NO_STEP, "", 0, NO_CALLBACK, RENDERED},
      {"next pause up", 359, 357, GLOBAL, 0, I32, &newCameraPointPause, 14999, 15000, 15000, "T15000", 0, NO_CALLBACK, RENDERED},
      {"fade-off length 1 down", 368, 367, HEADER, 120, I32, nullptr, 1, 1, NO_STEP, "", 208, NO_CALLBACK, RENDERED},
      {"fade-off length up", 369, 367, HEADER, 120, I32, nullptr, 20, 21, 21, "21%", 208, NO_CALLBACK, RENDERED},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a row expecting undo kind 0 would see the kind left by the row before it.
    clearUndoHistory();
    clearLabel();
    previewUpToDate = 1;
    renders = 0;
    lastCallbackValue = NO_CALLBACK;
    // The descriptor holds a pointer to a member of the hooks, so the recorder lands in the slot
    // of the row's own knob. It is installed for rows expecting NO_CALLBACK too, which lets them
    // catch a call that should not happen.
    panelsHooks.knobs.*(knobDescriptorOf(c.knob)->callback) = recordCallback;
    // A value no row expects, so a knob that was left alone can be told from one set to the value
    // it already had.
    setControlValue(c.knob, mainPanel, -12345);
    put(c, c.before);

    // The result says that the id was handled, not that anything moved; it is 1 at a bound as
    // well.
    EXPECT_EQ(runKnobArrow(c.arrow), 1);
    EXPECT_EQ(get(c), c.after);
    EXPECT_EQ(control(c.knob).value, c.knobValue == NO_STEP ? -12345 : c.knobValue);
    EXPECT_EQ(label(), c.label);
    // The undo step is recorded before the bound is tested, so a refused step still leaves its
    // kind: pause at 0 going down expects 17.
    EXPECT_EQ(newestUndoKind(), c.undo);
    EXPECT_EQ(lastCallbackValue, c.callback);
    // The knob id is not reset between rows, so it means something only when this row expected a
    // call.
    if (c.callback != NO_CALLBACK) { EXPECT_EQ(lastCallbackKnob, c.knob); }
    // Rows that refresh do so even when the step was refused, as with the route marker at 200,
    // because the render follows the bound test instead of depending on it.
    EXPECT_EQ(renders, c.mark == RENDERED ? 1 : 0);
    // UNTOUCHED and RENDERED both end at 1, since rendering clears the flag and brings it back;
    // the render count above tells them apart.
    EXPECT_EQ(previewUpToDate, c.mark == UNTOUCHED ? 1 : c.mark == RENDERED ? 1 : 0);
  }
}

// A missing item makes arrowValueAddress return null, and the arrow leaves before it records,
// writes or labels anything. It still counts as handled.
TEST_F(KnobArrows, ArrowsOfAnItemThatDoesNotExistDoNothing) {
  struct Missing {
    const char* name;
    int arrow;
    // A plain function pointer is enough because the lambdas capture nothing and change globals
    // only.
    void (*remove)();
  };
  // Covers a negative index and an index equal to the count, the first one out of range: with two
  // objects, 2 names none. Arrow 503 takes the arrival-time path, which has its own null test.
  const Missing cases[] = {
      {"no point on the route", 507, [] { projectHeader.currentPoint[0] = 2; }},
      {"another route without points", 524, [] { projectHeader.currentRoute = 3; }},
      {"no head-object point", 619, [] { projectHeader.currentPoint[0] = -1; }},
      {"no stopover text point", 567, [] { projectHeader.currentRoute = 5; }},
      {"no arrival point", 503, [] { projectHeader.currentPoint[0] = 7; }},
      {"no current object", 906, [] { projectHeader.currentObject = -1; }},
      {"object beyond the count", 909, [] { projectHeader.currentObject = 2; }},
      {"no current text", 963, [] { projectHeader.currentText = -1; }},
      {"text beyond the count", 973, [] { projectHeader.currentText = 2; }},
      {"no font slot", 720, [] { projectHeader.currentFontSlot = -1; }},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before remove, since each removal spoils just one current index and would
    // otherwise carry over into the next case.
    restoreItems();
    c.remove();
    clearLabel();
    EXPECT_EQ(runKnobArrow(c.arrow), 1);
    // Shows that the address is looked up before the undo step is recorded; in the other order an
    // empty step would be left behind.
    EXPECT_EQ(undoCount, 0);
    EXPECT_EQ(label(), "");
    EXPECT_EQ(previewUpToDate, 1);
  }
}

// On a later point a time below 1 is first raised to 1 and then stepped. From 0, up gives 2, while
// down is refused at 1 but still stores the 1. The route's first point gets no such raise, so from
// 0 up gives 1 and down leaves 0.
TEST_F(KnobArrows, ArrivalTimeCountsAnUnsetTimeAsOne) {
  struct Arrival {
    const char* name;
    int point, arrow;
    int before, after;
    const char* label;
  };
  const Arrival cases[] = {
      {"second point, up", 1, 503, 0, 2, "T2"},
      {"second point, down", 1, 502, 0, 1, "T1"},
      {"first point, up", 0, 503, 0, 1, "T1"},
      {"first point, down", 0, 502, 0, 0, ""},
      {"at 1, down", 1, 502, 1, 1, ""},
      {"at 60,000, up", 1, 503, 60000, 60000, ""},
      {"inside, down", 1, 502, 26, 25, "T25"},
  };
  for (const Arrival& c : cases) {
    SCOPED_TRACE(c.name);
    clearUndoHistory();
    clearLabel();
    previewUpToDate = 1;
    projectHeader.currentPoint[0] = c.point;
    routePoints[0][c.point]->travelFrames = c.before;
    // Cleared for every case so that the check below sees this press, including the presses that
    // leave the time as it was.
    projectModified = 0;
    EXPECT_EQ(runKnobArrow(c.arrow), 1);
    EXPECT_EQ(routePoints[0][c.point]->travelFrames, c.after);
    // Its undo kind keeps nothing but marks the project changed.
    EXPECT_EQ(projectModified, 1);
    EXPECT_EQ(label(), c.label);
    // Comparing before with after also fits the unset time going down: the step is refused, but 0
    // has become 1, so the preview is stale.
    EXPECT_EQ(previewUpToDate, c.before == c.after ? 1 : 0);
  }
}

// In absolute time the label shows the frame the point is reached at plus
// its arrival time: a first stopover with 40 travel and 10 pause frames
// puts the third point at 50.
TEST_F(KnobArrows, ArrivalTimeInAbsoluteTimeCountsTheFramesBefore) {
  // Adds the third point, index 2, behind the two from SetUp.
  addPoint(0);
  RoutePoint* first = routePoints[0][0];
  first->type = 1;
  first->travelSet = 1;
  first->travelFrames = 40;
  first->stopFrames = 10;
  projectHeader.timeMode = 2;
  projectHeader.currentPoint[0] = 2;
  routePoints[0][2]->travelFrames = 25;
  runKnobArrow(503);
  // The stored time stays relative to the point before; absolute time changes the label alone.
  EXPECT_EQ(routePoints[0][2]->travelFrames, 26);
  // 40 travel and 10 pause frames before the point, plus its own 26, give 76.
  EXPECT_EQ(label(), "T76");
}

// The same arrow works in whole percent for a static item, in arc minutes on the globe and in arc
// seconds on the simple map; isStatic and mapMode choose the unit.
TEST_F(KnobArrows, FreePositionsStepInTheUnitsOfTheirPlace) {
  struct Position {
    const char* name;
    int arrow;
    bool text;
    bool isStatic;
    int mapMode;
    double before, after;
    int knob;
    const char* label;
  };
  // At the globe's edge the step is refused and nothing is written, but at the simple map's bounds
  // it is made and then pulled back. Longitude 1.0 is 3600 seconds, steps to 3601, and is held at
  // 1.0 with the knob at 3600 and a label of 100.00%. The label is a share of the upper bound, so
  // latitude 45 of 46 reads 97.83%.
  const Position cases[] = {
      {"static object right", 909, false, true, 0, 50.0, 51.0, 51, "51%"},
      {"static text left at 0", 962, true, true, 0, 0.0, 0.0, NO_STEP, ""},
      {"static object at 100", 909, false, true, 0, 100.0, 100.0, NO_STEP, ""},
      // arc minutes, rounded half away from zero: -10.5 degrees is -630'
      {"west longitude left", 908, false, false, 0, -10.5, -631.0 / 60, -631, "E-10.516667"},
      {"west longitude right", 909, false, false, 0, -10.5, -629.0 / 60, -629, "E-10.483333"},
      {"south latitude left", 965, true, false, 0, -20.25, -1216.0 / 60, -1216, "N-20.266667"},
      {"longitude at 180", 963, true, false, 0, 180.0, 180.0, NO_STEP, ""},
      {"latitude at -90", 911, false, false, 0, -90.0, -90.0, NO_STEP, ""},
      // the simple map (longitude 0-1, latitude 45-46): arc seconds within the bounds
      {"simple map past the east bound", 909, false, false, 1, 1.0, 1.0, 3600, "100.00%"},
      {"simple map inside", 908, false, false, 1, 0.5, 1799.0 / 3600, 1799, "49.97%"},
      {"simple map below the south bound", 965, true, false, 1, 45.0, 45.0, 162000, "97.83%"},
  };
  // The order is lower longitude, lower latitude, upper longitude, upper latitude.
  projectHeader.ownMapExtent[0] = 0;
  projectHeader.ownMapExtent[1] = 45;
  projectHeader.ownMapExtent[2] = 1;
  projectHeader.ownMapExtent[3] = 46;
  for (const Position& c : cases) {
    SCOPED_TRACE(c.name);
    clearLabel();
    projectHeader.mapMode = std::int16_t(c.mapMode);
    // Picks the knob from the arrow's id: text arrows below 964 belong to longitude knob 961 and
    // the rest to 964, object arrows below 910 to 907 and the rest to 910. The field reference
    // below must split at the same ids.
    const int knob = c.text ? (c.arrow < 964 ? 961 : 964) : (c.arrow < 910 ? 907 : 910);
    setControlValue(knob, mainPanel, -12345);
    double& value = c.text ? (c.arrow < 964 ? textRecords[1].longitude : textRecords[1].latitude)
                           : (c.arrow < 910 ? objectRecords[1].longitude : objectRecords[1].latitude);
    (c.text ? textRecords[1].isStatic : objectRecords[1].isStatic) = c.isStatic ? 1 : 0;
    value = c.before;
    EXPECT_EQ(runKnobArrow(c.arrow), 1);
    EXPECT_DOUBLE_EQ(value, c.after);
    EXPECT_EQ(control(knob).value, c.knob == NO_STEP ? -12345 : c.knob);
    EXPECT_EQ(label(), c.label);
  }
}

// A map whose upper bound is 0 shows its share as 0.00%, never a division by 0.
TEST_F(KnobArrows, ASimpleMapWithAZeroBoundShowsNoShare) {
  projectHeader.mapMode = 1;
  const double bounds[4] = {-1, -1, 0, 0};
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  // One arc second east of -0.5 lies inside the bounds -1 and 0, so the value is not held back and
  // the label has to cope with an upper bound of 0.
  objectRecords[1].longitude = -0.5;
  runKnobArrow(909);
  EXPECT_EQ(label(), "0.00%");
}

// Adds a known zoom scale to the fixture; its camera point is what lets the camera page's arrows
// store anything.
class CameraArrows : public KnobArrows {
 protected:
  void SetUp() override {
    KnobArrows::SetUp();
    // With a factor of 1 a range is simply u squared plus 500, so the expected ranges are whole
    // numbers. A factor of 0 or less would turn the zoom arrows off.
    zoomRangeFactor = 1.0;
  }
};

// Camera arrows take their start from cameraValues and not from a record, and they record no undo
// step.
TEST_F(CameraArrows, PositionZoomAndAnglesStepTheCameraValues) {
  struct Camera {
    const char* name;
    int arrow, knob, value;  // value: the place in cameraValues
    int mapMode;
    double before, after;
    int knobValue;
    const char* label;
  };
  // The zoom knob runs against u: at u 99 it stands at 4645 - 99 = 4546 and the label is 100 - 99
  // / 46.45 = 97.87%. A range of 400 counts as u 0, so closer is refused and the 400 stays. Angles
  // are rounded to tenths before the step: -10.05 becomes -101 tenths, so down gives -10.2 and up
  // -10.0.
  const Camera cases[] = {
      {"longitude to 180", 322, 321, 0, 0, 10799.0 / 60, 180.0, 10800, "E180.000000"},
      {"longitude at 180", 322, 321, 0, 0, 180.0, 180.0, NO_STEP, ""},
      {"west longitude left", 323, 321, 0, 0, -10.5, -631.0 / 60, -631, "E-10.516667"},
      {"simple map at the west bound", 323, 321, 0, 1, 0.0, 0.0, 0, "0.00%"},
      {"latitude down", 326, 324, 1, 0, 47.0, 2819.0 / 60, 2819, "N46.983333"},
      {"latitude at -90", 326, 324, 1, 0, -90.0, -90.0, NO_STEP, ""},
      // u = 100 at 10,500 m; one step closer is 99
      {"zoom closer", 328, 327, 2, 0, 10500.0, 10301.0, 4546, "97.87%"},
      {"zoom at its nearest", 328, 327, 2, 0, 400.0, 400.0, NO_STEP, ""},
      {"zoom at its farthest", 329, 327, 2, 0, 500.0 + 4645.0 * 4645.0, 500.0 + 4645.0 * 4645.0, NO_STEP, ""},
      {"zoom farther", 329, 327, 2, 0, 500.0, 501.0, 4644, "99.98%"},
      {"heading up", 331, 330, 4, 0, 10.0, 10.1, 101, "10.10°"},
      {"heading down", 332, 330, 4, 0, -359.9, -360.0, -3600, "-360.00°"},
      {"pitch at 90 up", 334, 333, 3, 0, 90.0, 90.0, NO_STEP, ""},
      {"pitch down", 335, 333, 3, 0, 45.0, 44.9, 449, "44.90°"},
      {"horizon down", 338, 336, 5, 0, -10.05, -10.2, -102, "-10.20°"},
      {"horizon up", 337, 336, 5, 0, -10.05, -10.0, -100, "-10.00°"},
  };
  projectHeader.ownMapExtent[0] = 0;
  projectHeader.ownMapExtent[1] = 45;
  projectHeader.ownMapExtent[2] = 1;
  projectHeader.ownMapExtent[3] = 46;
  for (const Camera& c : cases) {
    SCOPED_TRACE(c.name);
    clearLabel();
    renders = 0;
    projectHeader.mapMode = std::int16_t(c.mapMode);
    setControlValue(c.knob, mainPanel, -12345);
    cameraValues[c.value] = c.before;
    EXPECT_EQ(runKnobArrow(c.arrow), 1);
    // A tolerance is used because the stored value is rebuilt from whole knob units by a division
    // or a squaring.
    EXPECT_NEAR(cameraValues[c.value], c.after, 1e-9);
    EXPECT_EQ(control(c.knob).value, c.knobValue == NO_STEP ? -12345 : c.knobValue);
    EXPECT_EQ(label(), c.label);
    // The render comes after the step whether or not it was made, so rows at a bound expect one as
    // well.
    EXPECT_EQ(renders, 1);
  }
  // Without a camera point nothing is stored; the preview is rendered all the same.
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 0;
  // With a camera point this longitude would go up by one arc minute, so an unchanged 5.0 shows
  // that the step was skipped.
  cameraValues[0] = 5.0;
  renders = 0;
  runKnobArrow(322);
  EXPECT_EQ(cameraValues[0], 5.0);
  EXPECT_EQ(renders, 1);
}

// Arrow 231 comes closer and 230 goes farther, one u at a time: from 10,500 (u 100) to 10,301 (u
// 99) or 10,701 (u 101). A refused step keeps the range as it is, so 300 is not lifted to 500.
TEST_F(CameraArrows, TheViewZoomMovesTheEditorRangeOutsideCameraMode) {
  struct Zoom {
    const char* name;
    int arrow;
    int editorMode;
    double before, after;
  };
  const Zoom cases[] = {
      {"farther at u 4,645", 230, 0, 500.0 + 4645.0 * 4645.0, 500.0 + 4645.0 * 4645.0},
      {"closer at u 0", 231, 0, 500.0, 500.0},
      {"closer below 500 m", 231, 0, 300.0, 300.0},
      {"closer", 231, 0, 10500.0, 10301.0},
      {"farther", 230, 0, 10500.0, 10701.0},
      {"in Camera mode", 230, EDITOR_MODE_CAMERA, 10500.0, 10500.0},
  };
  for (const Zoom& c : cases) {
    SCOPED_TRACE(c.name);
    renders = 0;
    projectHeader.editorMode = std::int16_t(c.editorMode);
    // Place 2 holds the range.
    projectHeader.editorViewpoint[2] = c.before;
    EXPECT_EQ(runKnobArrow(c.arrow), 1);
    EXPECT_DOUBLE_EQ(projectHeader.editorViewpoint[2], c.after);
    // In Camera mode and at the ends of the way nothing is stored, yet the preview is still drawn
    // once.
    EXPECT_EQ(renders, 1);
  }
}

// Each turn flies to the viewpoint it starts from with one value at 0; the
// play head stays where it is.
TEST_F(CameraArrows, TheTurnsZeroOneValueOfTheViewpoint) {
  struct Turn {
    int button;
    // Heading comes before pitch here, while cameraValues has pitch before heading. The starting
    // values 30 and 40 therefore mean pitch 30 and heading 40.
    double heading, pitch, roll;
  };
  const Turn cases[] = {{220, 0, 30, 5}, {233, 40, 0, 5}, {234, 40, 30, 0}};
  for (const Turn& c : cases) {
    SCOPED_TRACE(c.button);
    projectHeader.frameCount = 100;
    currentFrame = 50;
    // longitude, latitude, range, pitch, heading, horizon
    const double values[6] = {8, 47, 20000, 30, 40, 5};
    // Set again for each turn, so every flight starts from the same viewpoint and only the value
    // under test should end at 0.
    std::copy(values, values + 6, cameraValues);
    EXPECT_EQ(runCommand(c.button), 1);
    EXPECT_EQ(cameraFlight.active, 1);
    EXPECT_EQ(cameraFlight.frameRouteTime, 10000.0);
    EXPECT_EQ(cameraFlight.pointRouteTime, 10000.0);
    // Moves the headless clock on before the single advance call, which is then expected to finish
    // the flight.
    apptest::headless->advance(1000);
    advanceCameraFlight();
    EXPECT_EQ(cameraFlight.active, 0);
    // Read after the flight has ended, since the target viewpoint is not expected before then.
    const CameraViewpoint end = editorViewpoint();
    EXPECT_DOUBLE_EQ(end.latitude, 47);
    EXPECT_DOUBLE_EQ(end.longitude, 8);
    EXPECT_DOUBLE_EQ(end.heading, c.heading);
    EXPECT_DOUBLE_EQ(end.pitch, c.pitch);
    EXPECT_DOUBLE_EQ(end.roll, c.roll);
    EXPECT_EQ(currentFrame, 50);
  }
}

// The line art's and the effect blocks' arrows belong to their pages.
TEST_F(KnobArrows, OtherPagesArrowsAreLeftToThem) {
  for (int arrow : {2506, 2507, 2612, 2613, 3003, 3404, 3145}) EXPECT_EQ(runKnobArrow(arrow), 0) << arrow;
  // runKnobArrow looks the id up among the arrows, so a knob's own id finds nothing and gives 0.
  EXPECT_EQ(runKnobArrow(505), 0);  // a knob, not an arrow
}

}  // namespace
