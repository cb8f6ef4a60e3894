// The knobs' value callbacks turned on a real document, and the callbacks of
// the timeline bar, the overview map and the camera-point strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "app/camera_viewpoint.h"
#include "app/current_items.h"
#include "app/export_hooks.h"
#include "app/knob_value_callback.h"
#include "app/line_art_commands.h"
#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/shell_state.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/undo_history.h"
#include "app/selector_services.h"
#include "engine/engine_hooks.h"
#include "gui/control_paint.h"
#include "gui/raster.h"
#include "gui/gui_font.h"
#include "gui/skin.h"
#include "panels/panels_test_fixture.h"
#include "panels/value_callbacks.h"
#include "panels/value_text.h"

namespace {

using panelstest::PanelsTest;

// Each track of route 0 gets this many keys too, so index POINTS is the first one past both the
// points and the keys.
constexpr int POINTS = 4;
// Not 0, so a callback that ignores the current point and writes key 0 shows up as a changed byte
// in the route slot.
constexpr int CURRENT = 1;  // a later point of route 0

// Counted by the refreshPreview hook. Its lambda captures nothing, so the counters have to live
// outside the fixture.
int renders = 0;
int rendersAsOutput = 0;

// The document the callbacks may write, byte by byte.
struct Globals {
  // Copies of loose variables, gathered so that they can be compared as one block of bytes.
  // sunTime, sunDay and sunYear must stay neighbours in this order: check() permits a change in
  // the 12 bytes from sunTime on when knob 753 is turned.
  int frame, sunTime, sunDay, sunYear, pause, acceleration, braking;
  double camera[6];
};

// The values index both REGION_NAMES and Snapshot::region, so a new region goes before
// REGION_COUNT and needs its name at the same place in the list below.
enum Region { HEADER, POINT, OBJECT, TEXT, SLOT, GLOBALS, REGION_COUNT };
const char* const REGION_NAMES[] = {"header", "point", "object", "text", "route slot", "globals"};

// One byte copy per region. A knob case names its field by region and byte offset, so one
// comparison loop serves fields of every struct and width.
struct Snapshot {
  std::vector<std::uint8_t> region[REGION_COUNT];
};

// Takes the object by reference and copies sizeof value bytes. A pointer must be dereferenced by
// the caller, otherwise the bytes of the pointer itself would be copied.
template <typename T>
std::vector<std::uint8_t> bytesOf(const T& value) {
  const auto* at = reinterpret_cast<const std::uint8_t*>(&value);
  return {at, at + sizeof value};
}

// Covers point CURRENT of route 0, object 0, text 0 and route slot 0; a write to another point or
// object is not seen here. The point must be allocated, since it is dereferenced. It is picked by
// the constant and not by projectHeader.currentPoint, so a test may set an invalid current point
// and still take a snapshot.
Snapshot snapshot() {
  // Filled by position, so the order here must follow the members of Globals. The empty braces
  // zero the camera array until the copy below fills it.
  Globals g{currentFrame, sunTimeOfDay, sunDayOfYear, sunYear, newCameraPointPause, newCameraPointAcceleration,
            newCameraPointBraking, {}};
  std::memcpy(g.camera, cameraValues, sizeof g.camera);
  Snapshot s;
  s.region[HEADER] = bytesOf(projectHeader);
  s.region[POINT] = bytesOf(*routePoints[0][CURRENT]);
  s.region[OBJECT] = bytesOf(objectRecords[0]);
  s.region[TEXT] = bytesOf(textRecords[0]);
  s.region[SLOT] = bytesOf(routeSlots[0]);
  s.region[GLOBALS] = bytesOf(g);
  return s;
}

// Byte offset of one key's value inside a RouteSlot: the track, then the key within it, then the
// value within the key. KEY(8) asks for track 8 and key 1.
std::size_t keyValueAt(int track, int key) {
  return offsetof(RouteSlot, tracks) + std::size_t(track) * sizeof(Track) + offsetof(Track, keys) +
         std::size_t(key) * sizeof(TrackKey) + offsetof(TrackKey, value);
}

std::size_t cameraValueAt(int index) { return offsetof(Globals, camera) + std::size_t(index) * sizeof(double); }

// Reads the current font slot at the moment of the call, so the result holds only as long as that
// slot stays selected.
std::size_t fontSizeAt() {
  return offsetof(ProjectHeader, fontSlots) + std::size_t(projectHeader.currentFontSlot) * sizeof(FontSlot) +
         offsetof(FontSlot, size);
}

// How the bytes of a field are to be read. Signedness matters: the same two bytes are 40000 as U16
// and -25536 as I16.
enum Width { I16, U16, I32, F64 };
std::size_t sizeOf(Width w) { return w == F64 ? 8 : w == I32 ? 4 : 2; }

// Takes a fresh snapshot, so it sees the document as it is now. The bytes go through memcpy
// because the offset points into a plain byte vector, not at an object of that type. Every integer
// width here fits a double exactly, so one return type serves all four.
double readField(Region region, std::size_t offset, Width width) {
  const Snapshot s = snapshot();
  const std::uint8_t* at = s.region[region].data() + offset;
  switch (width) {
    case I16: { std::int16_t v; std::memcpy(&v, at, 2); return v; }
    case U16: { std::uint16_t v; std::memcpy(&v, at, 2); return v; }
    case I32: { std::int32_t v; std::memcpy(&v, at, 4); return v; }
    case F64: { double v; std::memcpy(&v, at, 8); return v; }
  }
  return 0;
}

// Such a case must also leave projectModified at 0; check() derives both expectations from it.
constexpr int NONE = 0;  // no undo step

// One row of expectations for check(). The region, offset and width say where the value lands, and
// the same three mark the bytes that are allowed to change.
struct KnobCase {
  int knob;
  int value;
  Region region;
  std::size_t offset;
  Width width;
  // The value in the field's own unit, which can differ from the knob's: 600 arc minutes on knob
  // 907 are stored as 10.0 degrees, and 1234 on knob 330 as 123.4.
  double stored;
  int label;
  std::u16string text;  // empty: the coordinate formatter's text of `stored`
  // Kind 263, the arrival time, is a special case in check(): the project counts as modified, but
  // no step is expected in the undo history.
  int undo;
  bool refresh;
};

std::u16string longitudeText(double degrees) {
  char16_t text[32];
  formatLongitude(text, 32, degrees);
  return text;
}
std::u16string latitudeText(double degrees) {
  char16_t text[32];
  formatLatitude(text, 32, degrees);
  return text;
}
// The formatter leaves its text in the shared labelTextBuffer. The return value is a copy, so it
// survives the next label that is formatted.
std::u16string dayText(int day) {
  formatDayOfYear(day);
  return labelTextBuffer;
}

// Each of these macros expands to two initialisers, the region and the offset, and so fills two
// members of a KnobCase at once.
#define P(field) POINT, offsetof(RoutePoint, field)
// The N variants address element i of an array. This one steps by eight bytes, so it fits arrays
// of doubles only.
#define PN(field, i) POINT, offsetof(RoutePoint, field) + (i) * sizeof(double)
#define O(field) OBJECT, offsetof(ObjectRecord, field)
#define ON(field, i) OBJECT, offsetof(ObjectRecord, field) + (i) * sizeof(double)
#define T(field) TEXT, offsetof(TextRecord, field)
#define TN(field, i) TEXT, offsetof(TextRecord, field) + (i) * sizeof(double)
#define H(field) HEADER, offsetof(ProjectHeader, field)
// Steps by two bytes, for arrays of 16-bit values, unlike PN, ON and TN.
#define HN(field, i) HEADER, offsetof(ProjectHeader, field) + (i) * 2
// The key belongs to point CURRENT, so these rows hold only while that point is the selected one.
#define KEY(track) SLOT, keyValueAt(track, CURRENT)
#define G(field) GLOBALS, offsetof(Globals, field)
#define CAM(i) GLOBALS, cameraValueAt(i)

// Every knob but the effect blocks, typed from the knobs' rows: value turned
// to, the field and what it holds (by hand), label and text, undo kind,
// preview rendered. 25 frames a second; the Route page; a camera point;
// free object and text on their Position sub-page on the globe.
const std::vector<KnobCase>& knobCases() {
  // Built at the first call, which must come after SetUp because fontSizeAt() reads the header;
  // dayText() also overwrites the label buffer then. Times read as seconds and left-over frames:
  // 260 frames are 10 seconds and 10 frames, hence 10.10. Knobs with two decimals count
  // hundredths, so 2550 is 25.50%. The zoom knobs run backwards along a square: the range is (4645
  // - value) squared plus 500, so 4645 gives 500 metres and 0 gives 21,576,525.
  static const std::vector<KnobCase> cases = {
      {501, 260, P(travelFrames), I32, 260, 1502, u"000:10.10", 263, false},
      {505, 37, P(stopFrames), I32, 37, 1504, u"000:01.12", 17, false},
      {509, 40, P(accelerationPercent), I32, 40, 1992, u"40%", 111, false},
      {513, 0, P(brakingPercent), I32, 0, 1995, u"Off", 112, false},
      {522, 150, P(stopObjectSize), I16, 150, 1523, u"150%", 26, true},
      {526, 90, P(stopObjectDirection), F64, 90, 1527, u"90°", 27, true},
      {529, 2550, P(stopObjectDistance), F64, 2550, 1530, u"25.50%", 28, true},
      {532, 1, P(stopObjectAltitude), F64, 1, 1532, u"0.01%", 29, true},
      {536, -45, PN(stopObjectRotation, 0), F64, -45, 1535, u"-45°", 30, true},
      {539, 180, PN(stopObjectRotation, 1), F64, 180, 1537, u"180°", 31, true},
      {542, 12, PN(stopObjectRotation, 2), F64, 12, 1539, u"12°", 32, true},
      {801, 50, P(stopObjectFadeIn), U16, 50, 1802, u"000:02.00", 36, false},
      {805, 75, P(stopObjectFadeOut), U16, 75, 1805, u"000:03.00", 37, false},
      {808, 1000, P(stopObjectStop), U16, 1000, 1807, u"000:40.00", 38, false},
      {565, 300, P(stopTextDirection), F64, 300, 1568, u"300°", 87, true},
      {568, 10000, P(stopTextDistance), F64, 10000, 1569, u"100.00%", 88, true},
      {571, 123, P(stopTextAltitude), F64, 123, 1570, u"1.23%", 89, true},
      {574, -180, PN(stopTextRotation, 0), F64, -180, 1571, u"-180°", 90, true},
      {577, 5, PN(stopTextRotation, 1), F64, 5, 1572, u"5°", 91, true},
      {580, -7, PN(stopTextRotation, 2), F64, -7, 1573, u"-7°", 92, true},
      {555, 25, P(stopTextFadeIn), U16, 25, 1556, u"000:01.00", 122, false},
      {562, 250, P(stopTextStop), U16, 250, 1558, u"000:10.00", 124, false},
      {559, 12, P(stopTextFadeOut), U16, 12, 1561, u"000:00.12", 125, false},
      {617, 250, KEY(8), F64, 250, 1613, u"250%", 99, true},
      {620, 45, KEY(9), F64, 45, 1615, u"45°", 100, true},
      {623, 5000, KEY(10), F64, 5000, 1617, u"50.00%", 101, true},
      {626, 20, KEY(11), F64, 20, 1619, u"0.20%", 102, true},
      {629, 1800, KEY(12), F64, 1800, 1621, u"1800°", 103, true},
      {632, -1800, KEY(13), F64, -1800, 1623, u"-1800°", 104, true},
      {635, 33, KEY(14), F64, 33, 1625, u"33°", 105, true},
      {851, 100, P(headFadeInFrames), I32, 100, 1852, u"000:04.00", 108, false},
      {855, 0, P(headFadeOutFrames), I32, 0, 1855, u"000:00.00", 110, false},
      {904, 300, O(size), I16, 300, 1904, u"300%", 131, true},
      {907, 600, O(longitude), F64, 10.0, 1907, u"", 132, true},
      {910, -90, O(latitude), F64, -1.5, 1909, u"", 133, true},
      {913, 2550, O(altitude), F64, 2550, 1911, u"25.50%", 134, true},
      {916, 10, ON(rotation, 0), F64, 10, 1914, u"10°", 136, true},
      {919, -20, ON(rotation, 1), F64, -20, 1916, u"-20°", 137, true},
      {922, 30, ON(rotation, 2), F64, 30, 1918, u"30°", 138, true},
      {933, 30, O(fadeInFrames), U16, 30, 1926, u"000:01.05", 159, false},
      {937, 60, O(fadeOutFrames), U16, 60, 1927, u"000:02.10", 160, false},
      {940, 200, O(stopFrames), U16, 200, 1928, u"000:08.00", 161, false},
      {961, -600, T(longitude), F64, -10.0, 1962, u"", 174, true},
      {964, 5400, T(latitude), F64, 90.0, 1964, u"", 175, true},
      {967, 9999, T(altitude), F64, 9999, 1966, u"99.99%", 176, true},
      {983, 1, TN(rotation, 0), F64, 1, 1975, u"1°", 178, true},
      {986, -1, TN(rotation, 1), F64, -1, 1977, u"-1°", 179, true},
      {989, 90, TN(rotation, 2), F64, 90, 1979, u"90°", 180, true},
      {971, 1, T(fadeInFrames), U16, 1, 1971, u"000:00.01", 268, false},
      {974, 2, T(fadeOutFrames), U16, 2, 1972, u"000:00.02", 269, false},
      {977, 300, T(stopFrames), U16, 300, 1973, u"000:12.00", 270, false},
      {321, 600, CAM(0), F64, 10.0, 1322, u"", NONE, true},
      {324, 5400, CAM(1), F64, 90.0, 1324, u"", NONE, true},
      {327, 4645, CAM(2), F64, 500.0, 1326, u"100.00%", NONE, true},
      {330, 1234, CAM(4), F64, 123.4, 1328, u"123.40°", NONE, true},
      {333, 450, CAM(3), F64, 45.0, 1330, u"45.00°", NONE, true},
      {336, -15, CAM(5), F64, -1.5, 1332, u"-1.50°", NONE, true},
      {339, 75, G(sunTime), I32, 75, 1514, u" 1:15 o'clock", 7, true},
      {342, 181, G(sunDay), I32, 181, 1516, dayText(181), 8, true},
      {345, 2000, G(sunYear), I32, 2000, 1518, u"2000", 9, true},
      {348, 0, G(acceleration), I32, 0, 1982, u"Off", NONE, false},
      {351, 60, G(braking), I32, 60, 1985, u"60%", NONE, false},
      {354, 50, G(frame), I32, 50, 1987, u"000:02.00", NONE, true},
      {357, 125, G(pause), I32, 125, 1989, u"000:05.00", NONE, false},
      {753, 1234, H(zoomCorrection), I16, 1234, 1754, u"123.4%", NONE, true},
      {757, 65, H(eyeDistance), I32, 65, 1757, u"65mm", NONE, true},
      {222, 150, H(routeMarkerScale), I16, 150, 1200, u"150%", NONE, true},
      // 4,645 squared + 500 metres
      {229, 0, HEADER, offsetof(ProjectHeader, editorViewpoint) + 2 * sizeof(double), F64, 21576525.0, 1201, u"0.0%", NONE, true},
      {250, 500, H(objectSizePercent), I32, 500, 1251, u"500%", 234, true},
      {253, 1, H(imageSizePercent), I32, 1, 1253, u"1%", 235, true},
      {256, 1000, H(textSizePercent), I32, 1000, 1255, u"1000%", 236, true},
      {367, 50, H(routeFadeoffLength), I32, 50, 1359, u"50%", 208, true},
      {669, 30, H(dynamicShadowIntensity), I16, 30, 1669, u"30%", 275, true},
      {673, 100, H(staticShadowDistance), I32, 100, 1672, u"100%", 278, true},
      {676, 359, H(staticShadowAngle), I16, 359, 1674, u"359°", 279, true},
      {679, 0, H(staticShadowIntensity), I16, 0, 1676, u"0%", 276, true},
      {683, 10, HN(compassRose, 0), I16, 10, 1680, u"10%", 250, true},
      {686, 20, HN(compassRose, 1), I16, 20, 1682, u"20%", 251, true},
      {689, 30, HN(compassRose, 2), I16, 30, 1684, u"30%", 252, true},
      {692, 40, HN(compassRose, 3), I16, 40, 1686, u"40%", 253, true},
      {718, 120, HEADER, fontSizeAt(), I16, 120, 1719, u"120%", 216, true},
      {862, 11, HN(navigationGlobe, 0), I16, 11, 1864, u"11%", 256, true},
      {865, 22, HN(navigationGlobe, 1), I16, 22, 1867, u"22%", 257, true},
      {868, 33, HN(navigationGlobe, 2), I16, 33, 1870, u"33%", 258, true},
      {2505, 125, P(lineElementDistance), I16, 125, 3506, u"12.50%", 22, true},
      // the selected line style (route 2) is drawn as a line: its body
      {2611, 5000, HEADER, offsetof(ProjectHeader, lineBodyStyles) + 2 * sizeof(LineStyleEntry) + offsetof(LineStyleEntry, width), U16, 5000, 3608, u"500.00%", NONE, false},
      {2614, 7, HEADER, offsetof(ProjectHeader, lineBodyStyles) + 2 * sizeof(LineStyleEntry) + offsetof(LineStyleEntry, height), U16, 7, 3610, u"0.70%", NONE, false},
  };
  return cases;
}

// The effect blocks: a knob kind's offset from the block, value, label
// offset, the field among the sixteen (rotation six, then motion ten), text.
struct EffectKind {
  // The knob and label are relative to the owner's block: in block 3000, bounce speed is knob 3021
  // and label 4022. Fields 0 to 5 lie in the rotation part and 6 to 15 in the motion part, which
  // is why the motion rows are written as 6 plus an index.
  int knob, value, label, field;
  const char16_t* text;
};
// The order is tied to the undo arrays of EFFECT_OWNERS, which are read with the same index.
const EffectKind EFFECT_KINDS[] = {
    {2, -200, 1003, 1, u"-200%"},    // rotate-x speed
    {8, 150, 1006, 3, u"150%"},      // rotate-y speed
    {10, -3, 1009, 5, u"-3%"},       // rotate-z speed
    {21, 77, 1022, 6 + 1, u"77%"},   // bounce speed
    {24, 2550, 1024, 6 + 2, u"25.50%"},  // bounce height
    {31, -50, 1032, 6 + 4, u"-50%"},     // scale speed
    {34, 200, 1034, 6 + 5, u"200%"},     // scale range
    {41, 9, 1042, 6 + 8, u"9%"},         // move-around speed
    {44, 10000, 1044, 6 + 9, u"100.00%"},  // move-around distance
};
struct EffectOwnerCase {
  int block;
  Region region;
  // For objects and texts the ten follow the six directly, 12 bytes on, being 16-bit fields. In a
  // route point the two parts are separate members, so both offsets are given.
  std::size_t rotation, motion;  // offsets of the six and the ten fields
  // Entry k belongs to row k of EFFECT_KINDS.
  int undo[9];
};
const EffectOwnerCase EFFECT_OWNERS[] = {
    {3000, OBJECT, offsetof(ObjectRecord, effects), offsetof(ObjectRecord, effects) + 12,
     {139, 140, 141, 146, 147, 150, 151, 153, 154}},
    {3100, TEXT, offsetof(TextRecord, effects), offsetof(TextRecord, effects) + 12,
     {181, 182, 183, 188, 189, 192, 193, 195, 196}},
    {3200, POINT, offsetof(RoutePoint, stopObjectRotationEffect), offsetof(RoutePoint, stopObjectMotionEffect),
     {39, 40, 41, 46, 47, 48, 49, 53, 54}},
    {3300, POINT, offsetof(RoutePoint, stopTextRotationEffect), offsetof(RoutePoint, stopTextMotionEffect),
     {71, 72, 73, 78, 79, 82, 83, 85, 86}},
    {3400, POINT, offsetof(RoutePoint, headRotationEffect), offsetof(RoutePoint, headMotionEffect),
     {55, 56, 57, 62, 63, 64, 65, 69, 70}},
};

// Builds a small document with one route of four points, one object, one text and one camera
// point, with everything selected that the knobs act on. The tests then drive the real controls of
// the main panel through turn().
class KnobCallbacksTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // A failed ASSERT in the base class only leaves the base function, so without this test the
    // setup would go on with a panel that may not exist.
    if (HasFatalFailure()) return;
    renders = rendersAsOutput = 0;
    // The flag is read while the render is being asked for. A callback that raises it and puts it
    // back before returning is therefore still counted as an output render.
    exportHooks.refreshPreview = [] {
      ++renders;
      if (exactFrameEvaluation) ++rendersAsOutput;
    };
    // The expected time labels in the tables are worked out for this rate; another rate would
    // change every one of them.
    projectHeader.frameRate = 25.0;
    projectHeader.currentRoute = 0;
    projectHeader.routeEnabled[0] = 1;
    for (int i = 0; i < POINTS; ++i) {
      routePoints[0][i] = allocRoutePoint();
      ASSERT_NE(routePoints[0][i], nullptr);
      routePoints[0][i]->travelFrames = 10;
    }
    // Each key value is unique, as 10 times the track plus the key index: track 8 holds 1080,
    // 1081, 1082 and 1083. A store into the wrong track or key can thus be told from the right
    // one.
    for (int t = 0; t < TRACK_COUNT; ++t) {
      Track& track = routeSlots[0].tracks[t];
      track.keyCount = POINTS;
      for (int i = 0; i < POINTS; ++i) track.keys[i] = {i * 5000.0, 1000.0 + 10 * t + i, 0, 0};
    }
    projectHeader.currentPoint[0] = CURRENT;
    projectHeader.objectCount = 1;
    projectHeader.currentObject = 0;
    projectHeader.textCount = 1;
    projectHeader.currentText = 0;
    routeSlots[CAMERA_SLOT].tracks[0].keyCount = 1;  // a camera point
    routePoints[CAMERA_SLOT][0] = allocRoutePoint();
    projectHeader.currentPoint[CAMERA_SLOT] = 0;
    // The rows of knobs 2611 and 2614 write to entry 2 of the line styles because of this
    // selection.
    projectHeader.currentLineStyleRoute = 2;
    // Different from the 0, 60 and 125 that the rows turn to. Starting at 0 would hide a missing
    // store when knob 348 is turned to 0.
    newCameraPointPause = newCameraPointAcceleration = newCameraPointBraking = 25;
    // A range no row turns to, so a test can tell whether the camera moved.
    cameraValues[2] = 1000.0;
    freeObjectSubPage() = freeTextSubPage() = 0;
    // Comes after the document is built, so that each test starts with no undo step and an
    // unmodified project.
    clearUndoHistory();
    projectModified = 0;
  }
  // All of this lives in global variables and outlasts the fixture object, so whatever a test
  // leaves behind would reach the next one. The base class is torn down last, the reverse of
  // SetUp.
  void TearDown() override {
    clearProjectTables();
    newCameraPointPause = newCameraPointAcceleration = newCameraPointBraking = 0;
    sunTimeOfDay = sunDayOfYear = sunYear = 0;
    exactFrameEvaluation = 0;
    std::memset(cameraValues, 0, sizeof cameraValues);
    freeObjectSubPage() = freeTextSubPage() = 0;
    clearUndoHistory();
    PanelsTest::TearDown();
  }

  // The knob turned to the value as the kit turns it: value first, then the
  // callback the knob was made with.
  void turn(int knob, int value) {
    setControlValue(knob, mainPanel, value);
    // A missing knob gives a negative index. The ASSERT leaves only turn(), so the calling test
    // goes on and its own expectations fail as well.
    const int index = findControl(mainPanel, knob);
    ASSERT_GE(index, 0) << knob;
    ASSERT_NE(mainPanel->controls[index].onValue, nullptr) << knob;
    // The control keeps its callback without its type, and callbackAs gives the type back. The
    // callback receives the whole control array and the knob's id, not the index found above.
    callbackAs<RotaryValueCallback>(mainPanel->controls[index].onValue)(mainPanel->controls, knob, value);
  }

  // The label shows the text: the buffer holds it and redrawing it into the
  // label changes no pixel.
  void expectLabel(int label, const std::u16string& text) {
    // The buffer is shared by all labels, so this fits only the label that was formatted last;
    // earlier ones need expectLabelPixels().
    EXPECT_EQ(std::u16string(labelTextBuffer), text) << label;
    expectLabelPixels(label, text);
  }
  // For a label drawn before the last one.
  void expectLabelPixels(int label, const std::u16string& text) {
    const GuiControl& c = control(label);
    // The pixels must be read before the label is drawn again, because the redraw covers what the
    // callback left on the screen. The expected text is left standing there afterwards.
    const std::vector<std::uint32_t> shown = pixels(c.x, c.y, c.width, c.height);
    drawControlLabel(&textFont, mainPanel, label, text.c_str(), valueLabelColor[0], valueLabelColor[1],
                     valueLabelColor[2]);
    EXPECT_EQ(shown, pixels(c.x, c.y, c.width, c.height)) << "label " << label;
  }
  // A half-open range: for offset 10 and size 2 it holds for bytes 10 and 11, not for 12.
  static bool within(std::size_t i, std::size_t offset, std::size_t size) { return i >= offset && i < offset + size; }
  // Puts a mark in an unlikely colour into the label and empties the buffer. Without it a callback
  // that draws nothing could pass, because the right text was already there from an earlier turn.
  void poisonLabel(int label) {
    drawControlLabel(&textFont, mainPanel, label, u"#", 1, 2, 3);
    labelTextBuffer[0] = 0;
  }

  // Turns one knob and checks all the case says, and that the document
  // changed nowhere else.
  void check(const KnobCase& c) {
    SCOPED_TRACE("knob " + std::to_string(c.knob));
    clearUndoHistory();
    projectModified = 0;
    renders = 0;
    poisonLabel(c.label);
    const Snapshot before = snapshot();
    turn(c.knob, c.value);
    EXPECT_DOUBLE_EQ(readField(c.region, c.offset, c.width), c.stored);
    std::u16string text = c.text;
    // An empty text marks a coordinate on the globe. Knobs 907, 961 and 321 are the longitudes;
    // the other rows without text, 910, 964 and 324, are latitudes.
    if (text.empty()) text = (c.knob == 907 || c.knob == 961 || c.knob == 321) ? longitudeText(c.stored) : latitudeText(c.stored);
    expectLabel(c.label, text);
    // The arrival time's 263 is left out here, while the expectation on projectModified below
    // still includes it.
    const bool undone = c.undo != NONE && c.undo != 263;
    EXPECT_EQ(undoCount, undone ? 1 : 0);
    // The count above is an EXPECT and does not stop the test, so an empty history must not be
    // dereferenced here.
    if (undone && newestUndoStep()) {
      EXPECT_EQ(newestUndoStep()->kind, c.undo);
    }
    EXPECT_EQ(projectModified, c.undo != NONE ? 1 : 0);
    EXPECT_EQ(renders, c.refresh ? 1 : 0);
    const Snapshot after = snapshot();
    for (int r = 0; r < REGION_COUNT; ++r)
      for (std::size_t i = 0; i < after.region[r].size(); ++i) {
        // Only bytes that really changed need an excuse. A store that repeats the old value passes
        // here and is judged by readField() above.
        if (after.region[r][i] == before.region[r][i]) continue;
        const bool field = r == c.region && i >= c.offset && i < c.offset + sizeOf(c.width);
        // An edit that counts as a change of the project may also mark the thumbnails as stale, a
        // two-byte field of the header.
        const bool stale = r == HEADER && c.undo != NONE && within(i, offsetof(ProjectHeader, thumbnailsStale), 2);
        // The zoom correction sets the camera tracks' defaults again, the
        // scene's date and time among them.
        const bool tracksAgain = c.knob == 753 && ((r == HEADER && (within(i, offsetof(ProjectHeader, sunTimeGmt), 2) ||
                                                                    within(i, offsetof(ProjectHeader, sunDateFixed), 2))) ||
                                                   (r == GLOBALS && within(i, offsetof(Globals, sunTime), 12)));
        const bool expected = field || stale || tracksAgain;
        EXPECT_TRUE(expected) << REGION_NAMES[r] << " byte " << i << " changed";
        // Ends the loop over this region only: one wrong byte is reported for each region, not
        // hundreds after a shifted or overwritten struct.
        if (!expected) break;
      }
  }
};

TEST_F(KnobCallbacksTest, EveryKnobStoresLabelsRecordsAndRendersByItsRow) {
  std::vector<int> seen;
  for (const KnobCase& c : knobCases()) {
    check(c);
    seen.push_back(c.knob);
  }
  for (const EffectOwnerCase& owner : EFFECT_OWNERS)
    for (int k = 0; k < 9; ++k) {
      const EffectKind& kind = EFFECT_KINDS[k];
      // Two bytes a field. Bounce speed is field 7, so it lies at the motion offset plus 2;
      // rotate-y speed is field 3, at the rotation offset plus 6.
      const std::size_t field = kind.field < 6 ? owner.rotation + kind.field * 2 : owner.motion + (kind.field - 6) * 2;
      check({owner.block + kind.knob, kind.value, owner.region, field, I16, double(kind.value),
             owner.block + kind.label, kind.text, owner.undo[k], true});
      seen.push_back(owner.block + kind.knob);
    }
  // adjacent_find sees only neighbours, so the ids must be sorted before a knob listed twice can
  // be found.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  // 87 rows of the table plus five effect blocks of nine knobs. A new knob needs its row and a
  // higher count here.
  EXPECT_EQ(seen.size(), 132u);
}

TEST_F(KnobCallbacksTest, TwentyTurnsAndAnArrowUndoAsOneStep) {
  RoutePoint& point = *routePoints[0][CURRENT];
  point.stopObjectSize = 10;
  // Repeated turns of one knob join the step of the first, which keeps the value from before it.
  // One undo therefore returns to 10 and not to 29.
  for (int value = 11; value <= 30; ++value) turn(522, value);
  EXPECT_EQ(point.stopObjectSize, 30);
  EXPECT_EQ(undoCount, 1);
  undoLastStep();
  EXPECT_EQ(routePoints[0][CURRENT]->stopObjectSize, 10);

  // The stopover line's up arrow and a turn of its knob: one step.
  clearUndoHistory();
  // The arrow takes 100 to 101 and the knob goes on to 300. A single undo must return to 100;
  // landing on 101 would mean the two had recorded separate steps.
  routePoints[0][CURRENT]->lineElementDistance = 100;
  runStopoverLineDistanceArrow(2507);
  EXPECT_EQ(routePoints[0][CURRENT]->lineElementDistance, 101);
  turn(2505, 300);
  EXPECT_EQ(undoCount, 1);
  undoLastStep();
  EXPECT_EQ(routePoints[0][CURRENT]->lineElementDistance, 100);
}

TEST_F(KnobCallbacksTest, ArrivalTimeInAbsoluteTimeLabelsTheSum) {
  projectHeader.timeMode = 2;
  routePoints[0][0]->type = 1;  // a stopover before the current point
  routePoints[0][0]->stopFrames = 15;
  // Needed before the turn, as the label is to show the point's own 40 frames plus these.
  const int before = framesToCurrentPoint();
  // With nothing before the current point the sum would equal the travel time alone, and the test
  // could not tell the time modes apart.
  ASSERT_GT(before, 0);
  turn(501, 40);
  EXPECT_EQ(routePoints[0][CURRENT]->travelFrames, 40);
  formatTimecode(40 + before);
  const std::u16string sum = labelTextBuffer;
  // formatTimecode() has just written the expected text into the shared buffer. The knob is turned
  // again so that the buffer holds what the callback wrote.
  turn(501, 40);
  expectLabel(1502, sum);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(KnobCallbacksTest, PercentOrOffAndHeadKeyOfOnePoint) {
  turn(513, 1);
  expectLabel(1995, u"1%");
  turn(509, 0);
  expectLabel(1992, u"Off");
  EXPECT_EQ(renders, 0);

  // The last point instead of CURRENT, to show that the key is chosen by the selection. Only key 3
  // of track 8 may change; the others keep 1080, 1081 and 1082.
  projectHeader.currentPoint[0] = 3;
  turn(617, 400);
  const Track& size = routeSlots[0].tracks[8];
  for (int i = 0; i < POINTS; ++i) EXPECT_DOUBLE_EQ(size.keys[i].value, i == 3 ? 400.0 : 1080.0 + i) << i;
}

// A missing item stores nothing and records nothing.
TEST_F(KnobCallbacksTest, AMissingItemChangesNothing) {
  struct Missing {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing and break the document
    // through its globals.
    void (*make)();
    int knob;
  };
  const Missing cases[] = {
      {"no point there", [] { projectHeader.currentPoint[0] = POINTS; }, 522},
      {"no point for the arrival", [] { projectHeader.currentPoint[0] = POINTS; }, 501},
      {"no head key there", [] { routeSlots[0].tracks[8].keyCount = CURRENT; }, 617},
      {"object beyond the count", [] { projectHeader.currentObject = 1; }, 904},
      {"no current object", [] { projectHeader.currentObject = -1; }, 907},
      {"text beyond the count", [] { projectHeader.currentText = 1; }, 967},
      {"no point for an effect", [] { projectHeader.currentPoint[0] = -1; }, 3424},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.what);
    // Saved because each case spoils the selection in its own way; restoring it at the end keeps
    // the cases independent of each other.
    const std::int32_t point = projectHeader.currentPoint[0];
    const std::int16_t object = projectHeader.currentObject, text = projectHeader.currentText;
    c.make();
    clearUndoHistory();
    projectModified = renders = 0;
    const Snapshot before = snapshot();
    turn(c.knob, 77);
    // The header and the loose globals are not compared: the rule tested is that no item is
    // written, no step recorded and the project not marked as modified.
    EXPECT_EQ(snapshot().region[POINT], before.region[POINT]);
    EXPECT_EQ(snapshot().region[OBJECT], before.region[OBJECT]);
    EXPECT_EQ(snapshot().region[TEXT], before.region[TEXT]);
    EXPECT_EQ(snapshot().region[SLOT], before.region[SLOT]);
    EXPECT_EQ(undoCount, 0);
    EXPECT_EQ(projectModified, 0);
    projectHeader.currentPoint[0] = point;
    projectHeader.currentObject = object;
    projectHeader.currentText = text;
    routeSlots[0].tracks[8].keyCount = POINTS;
  }
}

TEST_F(KnobCallbacksTest, FreePositionsByPageMapAndStaticFlag) {
  ObjectRecord& object = objectRecords[0];
  // Off the Position sub-page: an undo step and a render, nothing stored.
  object.longitude = 3.0;
  freeObjectSubPage() = 1;
  poisonLabel(1907);
  // 600 would be 10 degrees on this page's neighbour, so the 3.0 that remains shows that the store
  // was skipped.
  turn(907, 600);
  EXPECT_EQ(object.longitude, 3.0);
  EXPECT_EQ(std::u16string(labelTextBuffer), u"");
  EXPECT_EQ(undoCount, 1);
  EXPECT_EQ(renders, 1);
  freeObjectSubPage() = 0;

  // The simple map 1-2 degrees east: 1,800" lies west of it.
  projectHeader.mapMode = 1;
  // Elements 0 and 2 bound the longitude, 1 and 3 the latitude: 1 to 2 degrees and 40 to 50
  // degrees.
  const double extent[4] = {1, 40, 2, 50};
  std::copy(extent, extent + 4, projectHeader.ownMapExtent);
  // On the simple map the knob counts arc seconds, not minutes: 1,800 is half a degree and is
  // raised to the bound of 1. The knob itself is set to the value kept, 3,600, and the label shows
  // the share of the upper bound, 1 of 2.
  turn(907, 1800);
  EXPECT_EQ(object.longitude, 1.0);
  EXPECT_EQ(control(907).value, 3600);
  expectLabel(1907, u"50.00%");
  turn(907, 9000);  // 2.5 degrees: the east bound
  EXPECT_EQ(object.longitude, 2.0);
  EXPECT_EQ(control(907).value, 7200);
  // 45 of an upper bound of 50 gives 90%: the percentage is not the place between the two bounds,
  // which would be 50%.
  turn(910, 45 * 3600);  // inside
  EXPECT_EQ(object.latitude, 45.0);
  expectLabel(1909, u"90.00%");
  // A map whose upper bound is 0 shows 0.00%, no division by it.
  projectHeader.ownMapExtent[2] = 0;
  projectHeader.ownMapExtent[0] = -1;
  // Half a degree west lies within -1 to 0, so the bounds do not alter it and only the label needs
  // the special case.
  turn(907, -1800);
  expectLabel(1907, u"0.00%");
  projectHeader.mapMode = 0;

  // A static text keeps the screen percent.
  textRecords[0].isStatic = 1;
  // Stored as turned, without the division by 60 that a text on the globe gets.
  turn(964, 40);
  EXPECT_EQ(textRecords[0].latitude, 40.0);
  expectLabel(1964, u"40%");
}

TEST_F(KnobCallbacksTest, CameraKnobsWithoutACameraPoint) {
  routeSlots[CAMERA_SLOT].tracks[0].keyCount = 0;
  cameraValues[3] = 12.0;
  poisonLabel(1330);
  // 450 would be stored as 45.0 if there were a camera point; the 12.0 must stay, with neither
  // label nor render.
  turn(333, 450);
  EXPECT_EQ(cameraValues[3], 12.0);
  EXPECT_EQ(std::u16string(labelTextBuffer), u"");
  EXPECT_EQ(renders, 0);

  // The zoom knob differs from the pitch knob here: its label and the preview are still updated,
  // only the range is left alone.
  turn(327, 4645);
  EXPECT_EQ(cameraValues[2], 1000.0);  // the camera does not move
  expectLabel(1326, u"100.00%");
  EXPECT_EQ(renders, 1);

  // The position knobs act also without a camera point.
  turn(321, -600);
  EXPECT_EQ(cameraValues[0], -10.0);
}

TEST_F(KnobCallbacksTest, ViewZoomOnTheCameraPageMovesTheCameraZoomToo) {
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  const double editorRange = projectHeader.editorViewpoint[2];
  // One turn draws two labels. The camera zoom's label comes first, so it can be checked by its
  // pixels only, while the buffer already holds the text of the toolbar's label.
  turn(229, 4645);
  EXPECT_EQ(control(327).value, 4645);
  expectLabelPixels(1326, u"100.00%");
  expectLabel(1201, u"100.0%");
  EXPECT_EQ(cameraValues[2], 500.0);
  EXPECT_EQ(projectHeader.editorViewpoint[2], editorRange);

  // The marker knob sizes the camera's marker there.
  const std::int16_t routeScale = projectHeader.routeMarkerScale;
  turn(222, 77);
  EXPECT_EQ(projectHeader.cameraMarkerScale, 77);
  EXPECT_EQ(projectHeader.routeMarkerScale, routeScale);
}

TEST_F(KnobCallbacksTest, ZoomCorrectionRendersAsTheVideoAndRestoresTheFlag) {
  // Both starting values are needed: a callback that simply cleared the flag afterwards would pass
  // with 0 and fail with 1.
  for (int before : {0, 1}) {
    exactFrameEvaluation = before;
    renders = rendersAsOutput = 0;
    turn(753, 500);
    EXPECT_EQ(rendersAsOutput, 1);
    EXPECT_EQ(exactFrameEvaluation, before);
  }
}

TEST_F(KnobCallbacksTest, LineStylePartByKindAndTab) {
  const int line = 2;
  // Names the expected field in two steps, the style entry and the member within it, so that each
  // row can point into a different style array.
  struct Case {
    int kind, tab, knob;
    LineStyleEntry* part;
    std::int16_t LineStyleEntry::*field;
  };
  const Case cases[] = {
      {0, 1, 2611, &projectHeader.lineBodyStyles[line], &LineStyleEntry::width},     // a line: its body
      {2, 1, 2614, &projectHeader.lineObject2Styles[line], &LineStyleEntry::height},  // two objects, tab 1
      {2, 0, 2614, &projectHeader.lineObject1Styles[line], &LineStyleEntry::height},  // two objects, tab 0
      {1, 1, 2611, &projectHeader.lineObject1Styles[line], &LineStyleEntry::width},   // one object: object 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.tab);
    projectHeader.routeLineKind[line] = std::int16_t(c.kind);
    // The tab matters only for a line of two objects. The last row has tab 1 and one object, and
    // still writes object 1.
    projectHeader.lineStyleA[line] = std::int16_t(c.tab);
    const ProjectHeader before = projectHeader;
    turn(c.knob, 40000);  // above the 16 bits' signed half
    std::int16_t* field = &(c.part->*c.field);
    // The field is signed, and 40000 reads back from it as -25536; the cast recovers the value the
    // knob gave.
    EXPECT_EQ(std::uint16_t(*field), 40000);
    // Nothing else of the header changed.
    const std::size_t at = std::size_t(reinterpret_cast<std::uint8_t*>(field) - reinterpret_cast<std::uint8_t*>(&projectHeader));
    // Puts the two old bytes back, after which the whole header must equal the copy. Any
    // difference left is a write outside the expected field.
    std::memcpy(field, reinterpret_cast<const std::uint8_t*>(&before) + at, sizeof *field);
    EXPECT_EQ(std::memcmp(&projectHeader, &before, sizeof before), 0);
    std::memcpy(&projectHeader, &before, sizeof before);
  }
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(undoCount, 0);
}

// ---------------------------------------------------------------- timeline bar and overview map

class AreaCallbacksTest : public KnobCallbacksTest {
 protected:
  int barX() { return mainLayout.timelineX + 8; }
  // Must agree with the width the callback works out from the same layout, since the expected
  // frames below are computed from it.
  int barWidth() { return mainLayout.timelineWidth - 91; }
  void pressBar(int x) { panels::onTimelineBarDragged(mainPanel->controls, 0, 0, x, 0, barX(), 0, 2); }
  // Phase 7 here against 2 for the press; both callbacks must set the head whatever the phase is.
  void releaseBar(int x) { panels::onTimelineBarReleased(mainPanel->controls, 0, 0, x, 0, barX(), 0, 7); }
  void releaseMap(int x, int y, int phase = 2) {
    // The hot area is placed at 1000, 500 so that a callback forgetting to subtract its corner
    // lands far outside the map. The arguments x and y are relative to the map.
    panels::onOverviewMapReleased(mainPanel->controls, 0, 0, 1000 + x, 500 + y, 1000, 500, phase);
  }
};

TEST_F(AreaCallbacksTest, TheBarSetsThePlayHeadWithinTheAnimation) {
  projectHeader.frameCount = 300;
  ASSERT_GT(barWidth(), 0);
  // The frame is the frame count times the distance along the bar, divided by its width, in whole
  // numbers. Positions left or right of the bar count as its ends, 0 and 300.
  const struct {
    int x, frame;
  } cases[] = {{0, 0}, {-500, 0}, {barWidth(), 300}, {barWidth() + 400, 300}, {barWidth() / 2, 300 * (barWidth() / 2) / barWidth()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // A value the bar cannot produce, so a callback that stores nothing is noticed even where
    // frame 0 is expected.
    currentFrame = -1;
    renders = 0;
    pressBar(barX() + c.x);
    EXPECT_EQ(currentFrame, c.frame);
    EXPECT_EQ(renders, 1);
    currentFrame = -1;
    releaseBar(barX() + c.x);  // the right button and the release alike
    EXPECT_EQ(currentFrame, c.frame);
  }
  EXPECT_EQ(undoCount, 0);

  // Without frames the head stays at 0.
  projectHeader.frameCount = 0;
  pressBar(barX() + barWidth());
  EXPECT_EQ(currentFrame, 0);
  // A window too narrow for the bar counts as its left end.
  projectHeader.frameCount = 300;
  // Leaves a bar of width 0, by which the callback must not divide.
  mainLayout.timelineWidth = 91;
  pressBar(barX() + 50);
  EXPECT_EQ(currentFrame, 0);
}

TEST_F(AreaCallbacksTest, TheBarRendersAsTheVideoInTheCameraViewAndRestoresTheFlag) {
  projectHeader.frameCount = 300;
  for (int before : {0, 1}) {
    exactFrameEvaluation = before;
    projectHeader.viewSwitch = 1;
    renders = rendersAsOutput = 0;
    pressBar(barX() + 10);
    EXPECT_EQ(rendersAsOutput, 1);
    EXPECT_EQ(exactFrameEvaluation, before);
    projectHeader.viewSwitch = 0;
    rendersAsOutput = 0;
    pressBar(barX() + 10);
    // In the editor's own view the flag is left as it was, so the render counts as output only if
    // the flag was already set.
    EXPECT_EQ(rendersAsOutput, before);
  }
}

TEST_F(AreaCallbacksTest, AMapClickSendsTheCamera) {
  // The map is 330 by 165 pixels for 360 by 180 degrees. Column 165 is the middle, longitude 0;
  // row 82 is just above the middle, latitude 0.545.
  releaseMap(165, 82);
  EXPECT_EQ(cameraFlight.active, 1);
  EXPECT_NEAR(cameraFlight.targetLongitude, 0.0, 1e-12);
  EXPECT_NEAR(cameraFlight.targetLatitude, 90.0 - 82.0 * 180.0 / 165.0, 1e-12);
  EXPECT_NEAR(cameraFlight.targetLatitude, 0.5454545, 1e-6);
  EXPECT_EQ(renders, 1);

  // Beyond the map: at its edge. The right button as the left.
  cameraFlight = CameraFlight{};
  releaseMap(400, -20, 7);
  EXPECT_EQ(cameraFlight.targetLongitude, 180.0);
  EXPECT_EQ(cameraFlight.targetLatitude, 90.0);

  // The simple map mode: nothing.
  cameraFlight = CameraFlight{};
  projectHeader.mapMode = 1;
  renders = 0;
  releaseMap(10, 10);
  EXPECT_EQ(cameraFlight.active, 0);
  EXPECT_EQ(renders, 0);
  projectHeader.mapMode = 0;

  // The Camera page: the manual and static cameras take the place; the
  // automatic and simple ones stay.
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    projectHeader.cameraMode = std::int16_t(mode);
    // A start away from 0, so that both an unchanged value and the choice of the turn can be seen.
    // From 7 degrees, -180 is 187 away but 180 only 173, so 180 is stored.
    cameraValues[0] = cameraValues[1] = 7.0;
    releaseMap(0, 165);
    const bool moves = mode == 1 || mode == 2;
    // -180 degrees, a whole turn on to lie within 180 of the 7 before
    EXPECT_EQ(cameraValues[0], moves ? 180.0 : 7.0);
    EXPECT_EQ(cameraValues[1], moves ? -90.0 : 7.0);
    // On this page the values are set directly, or not at all; the camera is never sent on a
    // flight.
    EXPECT_EQ(cameraFlight.active, 0);
  }
}

TEST_F(AreaCallbacksTest, OnTheCameraPageAnExactEndMakesItsPointCurrent) {
  // Camera points ending at frames 0, 100 and 150.
  const int travel[3] = {0, 100, 50};
  for (int i = 0; i < 3; ++i) {
    // SetUp has already allocated the first point of this slot, so only the missing ones are
    // added.
    if (!routePoints[CAMERA_SLOT][i]) routePoints[CAMERA_SLOT][i] = allocRoutePoint();
    RoutePoint& point = *routePoints[CAMERA_SLOT][i];
    point.type = 1;
    point.travelSet = 1;
    point.travelFrames = travel[i];
  }
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 3;
  // Static because the hook's lambda captures nothing. It keeps its contents between runs of the
  // test, hence the clear.
  static std::vector<int> busy;
  busy.clear();
  engineHooks.updateCameraPointButtons = [](int flag) { busy.push_back(flag); };
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  projectHeader.frameCount = 300;
  // With 300 frames on 200 pixels, each pixel stands for one and a half frames, so pixel 100 is
  // frame 150 and pixel 50 is frame 75.
  mainLayout.timelineWidth = 91 + 200;  // a bar of 200 pixels
  projectHeader.currentPoint[CAMERA_SLOT] = 0;

  pressBar(barX() + 100);  // 50 %: frame 150, the end of point 2
  EXPECT_EQ(currentFrame, 150);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 2);
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_EQ(busy[0], 0);

  pressBar(barX() + 50);  // frame 75, between the ends of points 0 and 1
  EXPECT_EQ(currentFrame, 75);
  // A frame between two ends selects nothing, so the point chosen by the press before stays the
  // current one.
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 2);
  ASSERT_EQ(busy.size(), 2u);
  EXPECT_EQ(busy[1], 1);  // the strip drawn with no current point

  // The Camera page renders as the video does, the flag restored.
  rendersAsOutput = 0;
  releaseBar(barX() + 400);
  EXPECT_EQ(currentFrame, 300);
  EXPECT_EQ(rendersAsOutput, 1);
  EXPECT_EQ(exactFrameEvaluation, 0);
  // The hook is set back by hand, since the lambda would otherwise go on recording in later tests.
  engineHooks.updateCameraPointButtons = panels::updateCameraPointButtons;
}

TEST_F(AreaCallbacksTest, ThePlayHeadKnobFillsTheBarWithinItsEnds) {
  const MainLayout& m = mainLayout;
  auto bar = [&] { return pixels(m.timelineX + 8, m.timelineY + 4, m.timelineWidth - 91, 8); };
  // Draws the expected bar over the same place and reads it back. The bar left by the callback
  // must have been read before this is called.
  auto drawn = [&](float percent) {
    drawProgressBar(&timelineBarStyle, percent, m.timelineX + 8, m.timelineY + 4, m.timelineWidth - 91, 8);
    return bar();
  };
  // Frame 400 of 300 fills the bar but is still stored as 400: the knob's limit applies to the
  // drawing, not to the play head. Without frames the bar is empty, and nothing is divided by 0.
  const struct {
    int frames, value;
    float percent;
  } cases[] = {{300, 400, 100.0f}, {300, 150, 50.0f}, {0, 25, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    projectHeader.frameCount = c.frames;
    turn(354, c.value);
    EXPECT_EQ(currentFrame, c.value);
    const std::vector<std::uint32_t> shown = bar();
    EXPECT_EQ(shown, drawn(c.percent));
  }
}

TEST_F(AreaCallbacksTest, ALineStyleArrowRebuildsTheStyle) {
  static int rebuilds = 0;
  rebuilds = 0;
  // The counter is static for the same reason as above: the lambda has no captures. The service is
  // set to null again at the end.
  selectorServices.rebuildLineStyle = [](int) { ++rebuilds; };
  projectHeader.routeLineKind[2] = 0;
  projectHeader.lineBodyStyles[2].width = 100;
  // The arrow adds one step of a tenth of a percent, from 100 to 101, and the label reads 10.10%.
  // The style must be rebuilt once for it.
  runLineStyleSizeArrow(2612);
  EXPECT_EQ(projectHeader.lineBodyStyles[2].width, 101);
  EXPECT_EQ(rebuilds, 1);
  expectLabel(3608, u"10.10%");
  selectorServices.rebuildLineStyle = nullptr;
}

}  // namespace
