/*
 * Presses selectors through the fixture's choose and checks the stored field, the undo history and
 * the refresh counters. The ROWS table serves the checks that plain rows have in common; it
 * addresses fields by byte offset and width, so it also pins the stored layout. Separate tests
 * cover the rows with an extra step and the cases that run on their own. Tests that point a hook
 * at something of their own set it back before they end.
 */
#include "app/selector_dispatch.h"

#include <gtest/gtest.h>

#include "app/selector_test_fixture.h"

namespace {

using namespace selectortest;

// Names the record a row writes into; recordOf turns it into an address.
enum Item { POINT, OBJECT, TEXT, FONT, HEADER };
// Names for what can be observed: F1, F_PANEL_RENDER and FC have the same counts, as do F3 and F5.
enum Finish { F0, F1, F2, F3, F4, F5, F_RENDER, F_PANEL_RENDER, FC };
// What happens when the stored value is chosen again: BEFORE leaves no undo step, AFTER leaves
// one, and neither goes on to the finish.
enum Stop { NEVER, BEFORE, AFTER };

// What a finish shows through the hooks: side-panel refreshes, renders, and
// whether the preview is left out of date.
struct Seen {
  int panel, renders;
  bool stale;
};
// A finish that renders leaves the preview current, so one render goes with stale false; a finish
// that just marks gives no render and stale true.
Seen expectedOf(Finish finish) {
  switch (finish) {
    case F0: return {0, 0, false};
    case F1: return {1, 1, false};
    case F2: return {1, 0, true};
    case F3: case F5: return {0, 0, true};
    case F4: return {1, 0, false};
    case F_RENDER: return {0, 1, false};
    case F_PANEL_RENDER: return {1, 1, false};
    case FC: return {1, 1, false};
  }
  // Every enumerator returns above; this gives the function a result on the remaining path.
  return {};
}

// The entries are filled by position, so the order of these members is part of the table. The bit
// comes last because few rows give one.
struct Row {
  int id;
  Item item;
  // Both in bytes, counted from the start of the record.
  int offset, width;
  // The old value is written directly as the starting state, the new one is chosen through the
  // selector.
  int oldValue, newValue;
  int undo;  // 0: none
  Stop stop;
  Finish finish;
  int bit = 0;  // the field is this bit of a byte
};

// Header offsets of the line-art records of line style 3 (12 bytes each).
constexpr int LINE = 3;
// With LINE at 3 these come to 12878 + 36 = 12914 and 13118 + 36 = 13154.
constexpr int BODY = 12878 + 12 * LINE, OBJECT_2 = 13118 + 12 * LINE;

// Every selector of the row tables, with the stored layouts' offsets.
const Row ROWS[] = {
    {500, POINT, 2192, 2, 0, 1, 0, NEVER, F_PANEL_RENDER},
    {520, POINT, 28, 2, 1, 2, 23, NEVER, F2},
    {548, POINT, 52, 2, 0, 1, 33, NEVER, F4},
    {549, POINT, 2, 2, 0, 1, 24, NEVER, F3},
    {800, POINT, 362, 2, 0, 2, 34, NEVER, F4},
    {804, POINT, 368, 2, 0, 3, 35, NEVER, F4},
    {551, POINT, 2144, 2, 0, 3, 114, AFTER, F2},
    {553, POINT, 2146, 2, 0, 2, 264, NEVER, F2},
    {554, POINT, 2150, 2, 0, 1, 123, NEVER, F4},
    {558, POINT, 2152, 2, 0, 2, 126, NEVER, F4},
    {586, POINT, 2148, 2, 0, 1, 93, NEVER, F4},
    {363, HEADER, 108, 1, 0, 1, 200, NEVER, F1, 0x1},
    {364, HEADER, 108, 1, 0, 1, 201, NEVER, F1, 0x2},
    {366, HEADER, 109, 1, 0, 2, 207, NEVER, F1},
    {373, HEADER, 140, 4, 0, 1, 277, NEVER, F1},
    {374, HEADER, 3440, 4, 0, 1, 199, NEVER, F_RENDER},
    {615, POINT, 890, 2, 1, 2, 95, NEVER, F2},
    {638, POINT, 912, 2, 0, 1, 97, NEVER, F5},
    {643, POINT, 892, 2, 0, 1, 106, NEVER, F4},
    {644, POINT, 0, 2, 0, 1, 98, NEVER, F3},
    {850, POINT, 2168, 2, 0, 2, 107, NEVER, F4},
    {854, POINT, 2170, 2, 0, 1, 109, NEVER, F4},
    {899, OBJECT, 850, 2, 0, 1, 156, NEVER, F5},
    {932, OBJECT, 854, 2, 0, 1, 162, NEVER, F4},
    {936, OBJECT, 860, 2, 0, 3, 163, NEVER, F4},
    {944, HEADER, 3516, 2, 0, 3, 0, NEVER, F0},
    {945, OBJECT, 548, 2, 0, 1, 155, NEVER, F4},
    {947, TEXT, 14, 2, 0, 1, 197, NEVER, F4},
    {948, TEXT, 482, 2, 0, 2, 267, NEVER, F4},
    {949, TEXT, 488, 2, 0, 1, 267, NEVER, F4},
    {958, TEXT, 8, 2, 0, 4, 168, AFTER, F2},
    {960, TEXT, 10, 2, 0, 2, 265, NEVER, F2},
    {702, FONT, 180, 1, 0, 1, 218, NEVER, F2},
    {715, HEADER, 180, 2, 0, 2, 0, NEVER, F4},
    {721, FONT, 182, 2, 0, 1, 0, NEVER, F2},
    {751, HEADER, 154, 2, 0, 1, 0, BEFORE, FC},
    {752, HEADER, 3354, 2, 0, 5, 0, BEFORE, FC},
    {756, HEADER, 12828, 2, 0, 1, 0, NEVER, F4},
    {658, HEADER, 2404, 1, 0, 1, 210, NEVER, F2},
    {659, HEADER, 3370, 2, 0, 1, 11, BEFORE, F_PANEL_RENDER},
    {660, HEADER, 3356, 2, 1, 0, 0, BEFORE, F_PANEL_RENDER},
    {667, HEADER, 2400, 4, 0, 1, 213, NEVER, F2},
    {672, HEADER, 2432, 2, 0, 1, 214, NEVER, F2},
    {668, HEADER, 2408, 2, 0, 1, 244, NEVER, F2},
    {695, HEADER, 2410, 2, 0, 1, 245, NEVER, F2},
    {696, HEADER, 3350, 2, 0, 2, 246, BEFORE, F2},
    {697, HEADER, 3348, 2, 0, 1, 247, NEVER, F2},
    {698, HEADER, 3346, 2, 0, 2, 248, NEVER, F2},
    {682, HEADER, 3384, 2, 0, 1, 249, NEVER, F2},
    {860, HEADER, 3396, 2, 0, 14, 254, NEVER, F2},
    {861, HEADER, 3398, 2, 0, 2, 255, NEVER, F2},
    // the stopover line and the line-art page
    {2500, POINT, 14, 2, 0, 2, 18, NEVER, F1},
    {2501, POINT, 26, 2, 0, 9, 12, NEVER, F1},
    {2504, POINT, 20, 2, 0, 4, 21, NEVER, F1},
    {2600, HEADER, 12836, 2, 0, 3, 0, NEVER, F4},
    {2603, HEADER, 12858 + 2 * LINE, 2, 0, 2, 0, NEVER, F1},
    {2606, HEADER, BODY + 0, 2, 0, 4, 0, NEVER, F1},
    {2607, HEADER, OBJECT_2 + 0, 2, 0, 21, 0, NEVER, F1},
    {2608, HEADER, OBJECT_2 + 2, 2, 0, 25, 0, NEVER, F1},
    {2609, HEADER, OBJECT_2 + 4, 2, 0, 2, 0, NEVER, F1},
};

// Point, object and text have index 1, the items the tests keep current, so a store into the wrong
// item leaves the field read here unchanged.
void* recordOf(Item item) {
  switch (item) {
    case POINT: return routePoints[0][1];
    case OBJECT: return &objectRecords[1];
    case TEXT: return &textRecords[1];
    case FONT: return &projectHeader.fontSlots[2];
    case HEADER: return &projectHeader;
  }
  return nullptr;
}

int fieldValue(const Row& row) {
  const int stored = readAt(recordOf(row.item), row.offset, row.width);
  // For selector 364 with bit 0x2, a byte holding 2 reads 1, the same number the list uses.
  return row.bit ? ((stored & row.bit) ? 1 : 0) : stored;
}

void setFieldValue(const Row& row, int value) {
  if (row.bit) {
    // Selectors 363 and 364 share one byte, so the other bits are read and written back.
    const int stored = readAt(recordOf(row.item), row.offset, 1, false);
    writeAt(recordOf(row.item), row.offset, 1, value ? (stored | row.bit) : (stored & ~row.bit));
  } else {
    writeAt(recordOf(row.item), row.offset, row.width, value);
  }
}

class SelectorRowsTest : public SelectorTest {
 protected:
  // Chooses the value and checks the store, the undo step and the finish.
  void chooseAndCheck(const Row& row, int value, bool again) {
    const int stepsBefore = undoCount;
    const int kindBefore = newestUndoKind();
    // Counters and flag are reset for each choice, so the numbers checked below belong to this one
    // press.
    sidePanelRefreshes = previewRenders = 0;
    previewUpToDate = 1;
    choose(row.id, value);
    // Both kinds of stop end a repeated choice before the store, so neither shows a refresh.
    const bool stopped = again && row.stop != NEVER;
    EXPECT_EQ(fieldValue(row), value);
    // No step is expected from a row without an undo kind, nor from a repeated choice on a BEFORE
    // row. A repeated choice on an AFTER row takes the other branch.
    if (row.undo == 0 || (again && row.stop == BEFORE)) {
      EXPECT_EQ(undoCount, stepsBefore);
      EXPECT_EQ(newestUndoKind(), kindBefore);
    } else {
      EXPECT_EQ(newestUndoKind(), row.undo);
    }
    const Seen expected = stopped ? Seen{0, 0, false} : expectedOf(row.finish);
    EXPECT_EQ(sidePanelRefreshes, expected.panel);
    EXPECT_EQ(previewRenders, expected.renders);
    EXPECT_EQ(previewUpToDate == 0, expected.stale);
  }
};

TEST_F(SelectorRowsTest, EveryRowStoresItsFieldRecordsItsStepAndFinishes) {
  for (const Row& row : ROWS) {
    SCOPED_TRACE("selector " + std::to_string(row.id));
    // Old and new value differ in every entry of the table, so the first choice is a real change.
    setFieldValue(row, row.oldValue);
    chooseAndCheck(row, row.newValue, false);
    SCOPED_TRACE("the stored value again");
    // The field already holds the value now: rows with a stop end early, while the rest store and
    // finish a second time.
    chooseAndCheck(row, row.newValue, true);
  }
}

// Rows that write into a point, an object or a text do nothing while that
// item does not exist.
TEST_F(SelectorRowsTest, RowsWithoutTheirItemDoNothing) {
  for (const Row& row : ROWS) {
    // Header fields and font slots are parts of projectHeader itself, so they have no missing item
    // to test.
    if (row.item == HEADER || row.item == FONT) continue;
    SCOPED_TRACE("selector " + std::to_string(row.id));
    const int stored = fieldValue(row);
    projectHeader.currentPoint[0] = row.item == POINT ? 3 : 1;  // past the route's last point
    projectHeader.currentObject = row.item == OBJECT ? -1 : 1;
    projectHeader.currentText = row.item == TEXT ? 2 : 1;       // not below the text count
    const int steps = undoCount;
    sidePanelRefreshes = previewRenders = 0;
    previewUpToDate = 1;
    // The chosen value must differ from the stored one, or a wrong store would go unnoticed: if 2
    // is stored and is also the new value, 3 is chosen.
    choose(row.id, row.newValue == stored ? stored + 1 : row.newValue);
    // The fixture's current items are put back for the next row of the loop.
    projectHeader.currentPoint[0] = 1;
    projectHeader.currentObject = 1;
    projectHeader.currentText = 1;
    EXPECT_EQ(fieldValue(row), stored);
    EXPECT_EQ(undoCount, steps);
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(sidePanelRefreshes + previewRenders, 0);
    EXPECT_EQ(previewUpToDate, 1);
  }
}

TEST_F(SelectorTest, AnIdWithoutACaseIsNotASelectorOfTheDispatch) {
  // 780 to 782 are the choices of the route copy tool; copyOrShiftRoute reads them when its
  // command runs, and a press on them stores nothing here.
  for (int id : {780, 781, 782, 950, 2505, 12345}) EXPECT_EQ(dispatchSelectorPress(id), 0) << id;
  EXPECT_EQ(undoCount, 0);
}

// ---- fades

TEST_F(SelectorTest, FadeLengthsFollowTheirRule) {
  // A frame rate and the whole frames one second of it must give.
  struct Case {
    double frameRate;
    int second;
  };
  // One second of frames is the rate rounded to whole frames.
  for (Case c : {Case{25.0, 25}, Case{29.97, 30}, Case{12.5, 13}}) {
    SCOPED_TRACE(c.frameRate);
    projectHeader.frameRate = c.frameRate;
    // The stopover object's rule: one second for every effect, 0 for none.
    writeAt(point(), 360, 2, 77);
    // Off comes first, so that the next choice goes from no effect to one.
    choose(800, 0);
    choose(800, 2);
    EXPECT_EQ(readAt(point(), 360, 2), c.second) << "Off to Scale";
    // 77 is none of the expected lengths, so reading one second back shows that the length was
    // written anew between two effects.
    writeAt(point(), 360, 2, 77);
    choose(800, 3);
    EXPECT_EQ(readAt(point(), 360, 2), c.second) << "Scale to Crossfade";
    choose(800, 0);
    EXPECT_EQ(readAt(point(), 360, 2), 0) << "to Off";
    // The head object's rule: one second only from Off, the user's length kept
    // from one effect to another, 0 to Off.
    writeAt(point(), 2168, 2, 0);
    // 500 plays the length a user has set. Coming from Off it is replaced; between two effects it
    // must survive.
    writeAt(point(), 2160, 4, 500);
    choose(850, 2);
    EXPECT_EQ(readAt(point(), 2160, 4), c.second) << "Off to Scale";
    writeAt(point(), 2160, 4, 500);
    choose(850, 3);
    EXPECT_EQ(readAt(point(), 2160, 4), 500) << "Scale to Crossfade";
    // Off clears the length even though the step from one effect to another kept it.
    choose(850, 0);
    EXPECT_EQ(readAt(point(), 2160, 4), 0) << "to Off";
  }
}

TEST_F(SelectorTest, EachFadeSelectorSetsItsOwnLength) {
  struct Case {
    int id;
    void* record;
    int length, width;
  };
  // Each selector is paired with the offset of its own length field. Selectors 800 and 850 are
  // left to the test above, and 854 has the one length that is four bytes wide.
  const Case cases[] = {{804, point(), 366, 2},  {554, point(), 2154, 2}, {558, point(), 2158, 2},
                        {854, point(), 2164, 4}, {932, object(), 852, 2}, {936, object(), 858, 2},
                        {948, text(), 480, 2},   {949, text(), 486, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // With length and effect both at 0, the 25 read below can come from nothing but the choice of
    // 1. It is one second at the fixture's frame rate.
    writeAt(c.record, c.length, c.width, 0);
    choose(c.id, 0);
    choose(c.id, 1);
    EXPECT_EQ(readAt(c.record, c.length, c.width), 25);
  }
}

// ---- face to camera

TEST_F(SelectorTest, FacingTheCameraZeroesTheAnglesAndUndoBringsThemBack) {
  struct Case {
    int id;
    void* record;
    int angles;  // offset of three doubles
  };
  // The offsets lead to the first of three doubles lying 8 bytes apart. Selector 643 is missing
  // because the head object's angles are track keys, tested below.
  const Case cases[] = {{548, point(), 328}, {586, point(), 2120}, {945, object(), 824}, {947, text(), 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The three angles get different numbers, 10, 11 and 12, so undo must restore each to its own
    // place.
    for (int i = 0; i < 3; ++i) writeDoubleAt(c.record, c.angles + 8 * i, 10.0 + i);
    choose(c.id, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readDoubleAt(c.record, c.angles + 8 * i), 10.0 + i) << "Off keeps them";
    choose(c.id, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readDoubleAt(c.record, c.angles + 8 * i), 0.0);
    // The step was recorded before the angles were zeroed, so it holds the old ones.
    undoLastStep();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readDoubleAt(c.record, c.angles + 8 * i), 10.0 + i) << "after undo";
  }
}

TEST_F(SelectorTest, TheHeadObjectFacesTheCameraByTheKeysOfItsRotationTracks) {
  choose(643, 1);
  for (int track : {12, 13, 14}) {
    // The current point is number 1, so keys[1] changes. The other values follow 10 × track +
    // point + 0.5: track 12 holds 120.5 at point 0.
    EXPECT_EQ(routeSlots[0].tracks[track].keys[1].value, 0.0) << track;
    EXPECT_EQ(routeSlots[0].tracks[track].keys[0].value, 10.0 * track + 0.5) << "other points keep theirs";
  }
  // Track 11 lies next to the rotation tracks and must keep its 111.5.
  EXPECT_EQ(routeSlots[0].tracks[11].keys[1].value, 111.5);
  undoLastStep();
  for (int track : {12, 13, 14}) EXPECT_EQ(routeSlots[0].tracks[track].keys[1].value, 10.0 * track + 1.5);
}

// ---- scene-object kinds

TEST_F(SelectorTest, AnotherObjectKindTakesTheObjectOutOfTheScene) {
  // Taken before any choice; the two objects removed below must lower it by exactly 2.
  const int live = liveSceneHandleCount();
  choose(520, 1);  // the same kind: the object stays
  EXPECT_NE(sceneObjectOf(point()->stopObject), nullptr);
  choose(520, 2);
  // The handle in the record is cleared together with the removal, and the new kind stays stored
  // without an object.
  EXPECT_EQ(point()->stopObject, 0u);
  EXPECT_EQ(point()->stopObjectKind, 2);
  choose(615, 4);
  EXPECT_EQ(point()->headObject, 0u);
  EXPECT_EQ(point()->headObjectKind, 4);
  EXPECT_EQ(liveSceneHandleCount(), live - 2);
}

// ---- route selector, line progression, calculation

TEST_F(SelectorTest, TheRouteSelectorOnTheCurrentRouteDoesNothing) {
  // Route 0 is the current one at the start, so this choice returns before any refresh.
  choose(151, 0);
  EXPECT_EQ(sidePanelRefreshes + previewRenders, 0);
  EXPECT_EQ(previewUpToDate, 1);
  choose(151, 4);
  EXPECT_EQ(projectHeader.currentRoute, 4);
  EXPECT_EQ(sidePanelRefreshes, 1);
  // This counter shows that the preview was already marked out of date when the render was asked
  // for.
  EXPECT_EQ(rendersOfStalePreview, 1);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(SelectorTest, TheCalculationRendersWithoutThePanel) {
  choose(374, 1);
  EXPECT_EQ(projectHeader.routeCourseKind, 1);
  // The row redraws curves and lines but changes nothing the panel shows.
  EXPECT_EQ(sidePanelRefreshes, 0);
  EXPECT_EQ(rendersOfStalePreview, 1);
}

// ---- stopover text

TEST_F(SelectorTest, ShowTextMakesAnEmptyTextAndTakesTheLinesTyped) {
  // Off takes the text out of the scene.
  choose(550, 0);
  EXPECT_EQ(point()->stopText, 0u);
  EXPECT_EQ(point()->stopTextOn, 0);
  EXPECT_EQ(newestUndoKind(), 113);

  // Confirmed lines reach the text joined by four line feeds.
  point()->stopTextFacesCamera = 1;
  // An answer of 0 confirms the input.
  textInputAnswer = 0;
  sidePanelRefreshes = 0;
  textInputLines[0] = u"North";
  textInputLines[2] = u"Cape";
  choose(550, 1);
  ASSERT_NE(point()->stopText, 0u);
  EXPECT_EQ(point()->stopTextOn, 1);
  // It was set to 1 above, so the 0 comes from making the new text.
  EXPECT_EQ(point()->stopTextFacesCamera, 0);
  auto* label = dynamic_cast<MRV::Text*>(sceneObjectOf(point()->stopText));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getTextDrawable()->getText().createUTF8EncodedString(), "North\n\nCape\n\n");
  EXPECT_EQ(sidePanelRefreshes, 2);  // before the input and at the end
  EXPECT_TRUE(previewUpToDate == 0);

  // On again with the text there: nothing new is made.
  const SceneHandle kept = point()->stopText;
  choose(550, 1);
  EXPECT_EQ(point()->stopText, kept);
  // Still the one text made by the first On.
  EXPECT_EQ(createdTextFonts.size(), 1u);
}

TEST_F(SelectorTest, ShowTextStaysOffWhenNoTextCanBeMade) {
  choose(550, 0);
  // Without the hook no text can be made, so the switch must fall back to off.
  engineHooks.createText = nullptr;
  choose(550, 1);
  EXPECT_EQ(point()->stopTextOn, 0);
  EXPECT_EQ(point()->stopText, 0u);

  // A cancelled input leaves the empty text in the scene.
  engineHooks.createText = recordCreatedText;
  // Three characters and the terminator at 2 bytes each make 8 bytes.
  std::memcpy(point()->stopTextLines[1], u"old", 8);
  // An answer other than 0 counts as cancelled.
  textInputAnswer = 1;
  choose(550, 1);
  EXPECT_EQ(point()->stopTextOn, 1);
  ASSERT_NE(point()->stopText, 0u);
  // All five lines were emptied before the input opened, so "old" is gone although the input was
  // cancelled.
  for (int line = 0; line < 5; ++line) EXPECT_EQ(point()->stopTextLines[line][0], 0) << line;
}

// The font path is the font folder and the slot's file name, in full UTF-8.
TEST_F(SelectorTest, FontsReachTheTextAsFullUtf8Paths) {
  // The accented letters and the subfolder show that the name passes through whole, not cut to
  // ASCII or to its last part.
  const std::filesystem::path folder = folder_ / u8"polices é";
  std::filesystem::create_directories(folder / u8"sous-dossier");
  // Needs this font on the machine: without it copy_file throws and the test fails here.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             folder / u8"sous-dossier" / u8"Fête.ttf");
  // The full path is folder and name put together as they are, so the folder must end in a slash.
  const std::string fontFolder = folder.string() + "/";
  // The hook keeps a pointer into this local string, which is why it is reset at the end of the
  // test.
  engineHooks.fontFolder = fontFolder.c_str();
  const char16_t name[] = u"sous-dossier/Fête.ttf";
  // sizeof covers the terminator, so the name in the slot ends where it should.
  std::memcpy(projectHeader.fontSlots[3].fontFile, name, sizeof name);
  const std::string expected = fontFolder + u8"sous-dossier/Fête.ttf";

  point()->stopTextFontSlot = 3;
  // The existing text must go first, as choosing On with one in the scene would make no new text
  // and record no font.
  choose(550, 0);
  textInputAnswer = 1;
  choose(550, 1);
  ASSERT_EQ(createdTextFonts.size(), 1u);
  EXPECT_EQ(createdTextFonts[0], expected);

  // Free texts take the other way: the font is set on a text that already exists.
  choose(958, 3);
  auto* label = dynamic_cast<MRV::Text*>(sceneObjectOf(text()->sceneText));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->getTextDrawable()->getFont(), nullptr);
  EXPECT_EQ(label->getTextDrawable()->getFont()->getFileName(), expected);
  engineHooks.fontFolder = "";
}

// ---- camera mode

TEST_F(SelectorTest, TheCameraModeAsksBeforeLeavingAModeOtherThanAutomatic) {
  // From automatic there is no question.
  choose(750, 1);
  EXPECT_EQ(projectHeader.cameraMode, 1);
  EXPECT_TRUE(askedDialogs().empty());

  // No keeps everything, and the list shows the stored mode again.
  projectHeader.thumbnailsStale = 0;
  sidePanelRefreshes = 0;
  // 2 has the Yes bit 0x1 clear, so it counts as No.
  scriptMessageAnswer(2);
  choose(750, 3);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].flags, 0xda);
  EXPECT_EQ(askedDialogs()[0].text, uiText(386));
  EXPECT_EQ(projectHeader.cameraMode, 1);
  EXPECT_EQ(projectHeader.thumbnailsStale, 0);
  EXPECT_EQ(sidePanelRefreshes, 0);
  // The press had already put 3 into the list; the refusal writes the stored mode back.
  EXPECT_EQ(getChoiceValue(mainPanel, 750), 1);

  // A box that cannot be shown is no Yes.
  scriptMessageAnswer(-1);
  choose(750, 3);
  EXPECT_EQ(projectHeader.cameraMode, 1);
  // -1 has every bit set, 0x8 included, yet it must not switch the question off.
  EXPECT_EQ(preferences.dismissedMessages & 0x4000, 0);

  // Yes with "Do not show again": the change goes ahead, and later ones do
  // without a question.
  scriptMessageAnswer(9);
  choose(750, 3);
  // The scripted 9 is 1 + 8, Yes and the toggle.
  EXPECT_EQ(projectHeader.cameraMode, 3);
  EXPECT_NE(preferences.dismissedMessages & 0x4000, 0);
  choose(750, 1);
  EXPECT_EQ(projectHeader.cameraMode, 1);
  // No, the failed box and Yes make three; the last change added none.
  EXPECT_EQ(askedDialogs().size(), 3u);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(SelectorTest, TheStaticAndSimpleCamerasFixTheSun) {
  // None of the starting values equals the fixed sun's, so each write below can be seen.
  projectHeader.sunTimeGmt = 1;
  projectHeader.sunDateFixed = 0;
  projectHeader.defaultTimeOfDay = 100;
  projectHeader.defaultDayOfYear = 10;
  projectHeader.defaultYear = 2000;
  // The question is switched off in advance, so both mode changes go through without a box.
  preferences.dismissedMessages = 0x4000;
  preferences.previewCalculationMode = 1;  // the strip keeps stale thumbnails until asked
  projectHeader.cameraMode = 2;
  // The camera slot is emptied, so the points found later must have been built by the mode change.
  freeRoutePoints(CAMERA_SLOT);
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 0;
  choose(750, 1);  // from static to manual: the sun's date stays
  EXPECT_EQ(projectHeader.cameraMode, 1);
  // The tracks were first built as the automatic camera builds them, from
  // the route's points.
  EXPECT_GT(slotPointCount(CAMERA_SLOT), 0);
  EXPECT_EQ(projectHeader.defaultTimeOfDay, 100);
  EXPECT_EQ(projectHeader.defaultDayOfYear, 10);
  EXPECT_EQ(projectHeader.defaultYear, 2000);
  EXPECT_EQ(projectHeader.thumbnailsStale, 1);
  // The simple mode sets the header's defaults and the live sun values; the checks below compare
  // both.
  choose(750, 3);
  EXPECT_EQ(projectHeader.sunTimeGmt, 0);
  EXPECT_EQ(projectHeader.sunDateFixed, 1);
  EXPECT_EQ(projectHeader.defaultTimeOfDay, 720);
  EXPECT_EQ(sunTimeOfDay, 720);
  EXPECT_EQ(projectHeader.defaultDayOfYear, 181);
  EXPECT_EQ(sunDayOfYear, 181);
  EXPECT_EQ(projectHeader.defaultYear, 2014);
  EXPECT_EQ(sunYear, 2014);
}

// The counter is drawn from currentFrame: it must be drawn again once the
// static camera has taken the view to frame 0.
int counterFrame = -1;

TEST_F(SelectorTest, TheStaticCameraTakesThePlayHeadAndItsCounterToFrameZero) {
  preferences.dismissedMessages = 0x4000;
  projectHeader.editorMode = 3;
  projectHeader.frameCount = 100;
  counterFrame = -1;
  // The lambda captures nothing and can therefore serve as a plain hook function; this is why
  // counterFrame lives outside the test.
  exportHooks.drawFrameCounter = [] { counterFrame = currentFrame; };
  currentFrame = 40;
  choose(750, 2);
  EXPECT_EQ(projectHeader.cameraMode, 2);
  // The play head left frame 40, a change finishSelector sees by comparing the frame before and
  // after the track calls.
  EXPECT_EQ(currentFrame, 0);
  EXPECT_EQ(counterFrame, 0);

  // A change that leaves the frame where it is does not draw the counter.
  counterFrame = -1;
  // This selector ends in the same camera finish, but the frame is 0 before and after it.
  choose(751, 1);
  EXPECT_EQ(currentFrame, 0);
  EXPECT_EQ(counterFrame, -1);
  exportHooks.drawFrameCounter = nullptr;
}

// ---- sun, water, navigation globe

TEST_F(SelectorTest, ADynamicSunCopiesTheProjectDateIntoEveryCameraPoint) {
  for (int i = 0; i < 2; ++i) {
    RoutePoint* camera = allocRoutePoint();
    ASSERT_NE(camera, nullptr);
    routePoints[CAMERA_SLOT][i] = camera;
  }
  // The key count of track 0 is set to match the two points placed above.
  routeSlots[CAMERA_SLOT].tracks[0].keyCount = 2;
  // Starting at 1 makes the choice of 0 a change; this row stops at an unchanged value before its
  // extra step.
  projectHeader.sunDateFixed = 1;
  preferences.previewCalculationMode = 1;
  projectHeader.defaultDayOfYear = 200;
  projectHeader.defaultTimeOfDay = 615;
  projectHeader.defaultYear = 2021;
  choose(660, 0);
  for (int i = 0; i < 2; ++i) {
    // The three reads are day, minute and year, each two bytes wide.
    EXPECT_EQ(readAt(routePoints[CAMERA_SLOT][i], 2196, 2), 200);
    EXPECT_EQ(readAt(routePoints[CAMERA_SLOT][i], 2194, 2), 615);
    EXPECT_EQ(readAt(routePoints[CAMERA_SLOT][i], 2300, 2), 2021);
  }
  EXPECT_EQ(projectHeader.thumbnailsStale, 1);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(SelectorTest, TheWaterSurfaceAndTheGlobeRebuildOnlyOnAChange) {
  projectHeader.sunReflection = 1;
  // The value is unchanged, so the row stops before its undo step and the layers stay.
  choose(696, 1);
  EXPECT_EQ(mapLayerRebuilds, 0);
  EXPECT_EQ(undoCount, 0);
  // Cleared so that the 1 below comes from the rebuild.
  projectModified = 0;
  choose(696, 2);
  EXPECT_EQ(mapLayerRebuilds, 1);
  EXPECT_EQ(projectModified, 1);

  projectHeader.navigationGlobeOn = 3;
  // This row has no stop: it records and stores even the same value, and the extra step itself
  // compares before it removes the globe.
  choose(860, 3);
  EXPECT_EQ(navigationGlobeRemovals, 0);
  EXPECT_EQ(newestUndoKind(), 254) << "recorded even unchanged";
  choose(860, 5);
  EXPECT_EQ(navigationGlobeRemovals, 1);
  // The second globe selector removes the same globe, so the count goes on from 1 to 2.
  choose(861, 1);
  EXPECT_EQ(navigationGlobeRemovals, 2);
}

// ---- object and text lists

TEST_F(SelectorTest, TheListsMakeAnItemCurrentAndFlyToIt) {
  // A blank flight record, so that active and the targets below come from this choice.
  cameraFlight = CameraFlight{};
  choose(900, 0);
  EXPECT_EQ(projectHeader.currentObject, 0);
  ASSERT_EQ(selectedObjects.size(), 1u);
  EXPECT_EQ(selectedObjects[0], sceneObjectOf(objectRecords[0].sceneObject));
  EXPECT_EQ(cameraFlight.active, 1);
  EXPECT_EQ(cameraFlight.targetLatitude, 10.0);
  EXPECT_EQ(cameraFlight.targetLongitude, 20.0);
  EXPECT_EQ(cameraFlight.frameRouteTime, 0.0);
  EXPECT_EQ(cameraFlight.pointRouteTime, 0.0);
  EXPECT_EQ(sidePanelRefreshes, 1);

  cameraFlight = CameraFlight{};
  choose(952, 0);
  EXPECT_EQ(projectHeader.currentText, 0);
  EXPECT_EQ(cameraFlight.targetLatitude, 30.0);
  EXPECT_EQ(cameraFlight.targetLongitude, 40.0);

  // A static item, or the camera view shown: no flight.
  cameraFlight = CameraFlight{};
  // Selection still happens for such an item; just the flight is left out.
  objectRecords[1].isStatic = 1;
  choose(900, 1);
  EXPECT_EQ(projectHeader.currentObject, 1);
  EXPECT_EQ(cameraFlight.active, 0);
  projectHeader.viewSwitch = 1;
  choose(952, 1);
  EXPECT_EQ(projectHeader.currentText, 1);
  EXPECT_EQ(cameraFlight.active, 0);
}

TEST_F(SelectorTest, TheListsRefuseIndexesOutsideTheRecordsInUse) {
  // One below the list, the first index past its two records, and one far beyond.
  for (int value : {-1, 2, 4999}) {
    SCOPED_TRACE(value);
    choose(900, value);
    choose(952, value);
    EXPECT_EQ(projectHeader.currentObject, 1);
    EXPECT_EQ(projectHeader.currentText, 1);
    EXPECT_TRUE(selectedObjects.empty());
    EXPECT_EQ(sidePanelRefreshes, 0);
  }
  // Without objects nothing is current and nothing selected.
  projectHeader.objectCount = 0;
  // With a count of 0 the value no longer matters: 0 leads to no current object instead of record
  // 0.
  choose(900, 0);
  EXPECT_EQ(projectHeader.currentObject, -1);
  // The one selection call carries null, which takes the old selection away.
  ASSERT_EQ(selectedObjects.size(), 1u);
  EXPECT_EQ(selectedObjects[0], nullptr);
  EXPECT_EQ(cameraFlight.active, 0);
}

TEST_F(SelectorTest, AnItemLinkedToAPointThatIsGoneIsUnlinked) {
  // No route in use holds a point of these ids.
  objectRecords[0].boundPointId = 101;
  // The link's route slot starts at a value other than -1, so the unlinking can be seen.
  objectRecords[0].sidePanelSetting = 0;
  textRecords[0].boundPointId = 555;
  textRecords[0].sidePanelSetting = 0;
  choose(900, 0);
  choose(952, 0);
  EXPECT_EQ(readAt(&objectRecords[0], 552, 4), -1);
  // The route slot is two bytes wide in an object and four in a text, so each is read at its own
  // width.
  EXPECT_EQ(readAt(&objectRecords[0], 848, 2), -1);
  EXPECT_EQ(readAt(&textRecords[0], 4, 4), -1);
  EXPECT_EQ(readAt(&textRecords[0], 476, 4), -1);
}

}  // namespace
