// The object selection dialog scripted on the headless window system over a
// fixture library: the grid's rows and clicks, Ok and Cancel, the
// appearance, particle and import controls, the references that come from
// project files, and the thumbnails' compositing.
#include "maps/object_selection.h"

#include "engine/document.h"
#include "gui/dialog_test_fixture.h"
#include "gui/sorted_choice.h"
#include "gui/ui_text.h"
#include "maps/object_selection_parts.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_object_loader.h"
#include "maps/testkit/pool_fixture.h"
#include "platform/registry.h"
#include "platform/testkit/offscreen_gl.h"
#include "scene/clw_model_loader.h"
#include "scene/object3d.h"
#include "scene/object_shading.h"
#include "scene/testkit/globe_test_host.h"
#include "scene/testkit/object_fixtures.h"
#include "tools/skin/window_png.h"
#include "view/map_layers.h"
#include "view/scene_manager.h"
#include "view/scene_manager_hosts.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using pooltest::categoryHeader;
using pooltest::typeLine;

// Where the dialog's corner falls when the box is centred in 1024 x 720: (74, 62). The click and
// pixel helpers add this to places inside the box.
constexpr int BOX_X = (1024 - 876) / 2, BOX_Y = (720 - 596) / 2;

// Ignores its arguments and gives every model the same square. release() passes the plain pointer
// on without deleting the node, so the receiver takes over the reference.
osg::Node* squareLoader(const std::u16string&, const std::string&, const std::string&, const MRV::RecolourValues*,
                        osg::Group*) {
  return testkit::colouredSquare(1, osg::Vec4(1, 1, 1, 1)).release();
}

std::u16string u16(const std::string& s) { return utf8ToUtf16(s); }

// The fixture library. Alpha (description 1, four type groups): group 0
// seven objects with three styles, the fourth with particles, all
// importable; group 1 five objects of one style; group 2 one colourable
// object; group 3 none. Beta: two objects.
constexpr int GROUP0_OBJECTS = 7, GROUP1_FIRST = 7, PAINT_OBJECT = 12;

void writeLibrary(const std::string& root) {
  std::vector<std::u16string> alpha = categoryHeader(u"Alpha", 1, u"alpha", 4, 900);
  // Text numbers: 900 names the category, 1 to 4 the type groups, 100 + index an object and 500 +
  // 10 x index + style a style. Group names fill just the second slot, the one the English setting
  // of SetUp selects.
  std::map<std::int32_t, pooltest::Texts> texts = {{900, {u"Alpha", u"Alpha", u"Alpha", u"Alpha"}},
                                                   {1, {u"", u"Group|0", u"", u""}},
                                                   {2, {u"", u"Group 1", u"", u""}},
                                                   {3, {u"", u"Paint", u"", u""}},
                                                   {4, {u"", u"Empty", u"", u""}}};
  // styles names are in the text file; column 12 may count more.
  auto add = [&](const std::u16string& name, int group, int flags, int styles, int index, int counted = -1) {
    // The row may claim more styles than get texts: counted goes into the row when given, while
    // the loop below writes names for styles alone.
    alpha.push_back(typeLine(name, group, flags, counted < 0 ? styles : counted, 100 + index, 500 + 10 * index, index));
    texts[100 + index] = {name, name, name, name};
    // An object with a single style gets no style name. The step of ten between objects keeps
    // their texts apart: object 5 starts at 550, object 6 at 560.
    for (int s = 0; s < styles && styles > 1; ++s) {
      // Style 1 holds the separator of the choice texts and sorts before "Style 0", so the
      // position in the sorted selector differs from the style index.
      const std::u16string style = s == 1 ? u"Red|white" : u"Style " + u16(std::to_string(s));
      texts[500 + 10 * index + s] = {style, style, style, style};
    }
    pooltest::writeSquareModel(root + "3dpool/objects/alpha/" + utf16ToUtf8(name) + "/" + utf16ToUtf8(name) + ".clw",
                               200, 10, 10);
  };
  // The sixth counts six styles of which three have names.
  for (int i = 0; i < GROUP0_OBJECTS; ++i)
    add(u"g0_" + u16(std::to_string(i)), 0, 0x40000 | (i == 3 ? 0x4000 : 0), 3, i, i == 5 ? 6 : -1);
  // The order of the add calls fixes the object indexes: 0 to 6 are group 0, these are 7 to 11,
  // and the colourable object follows as 12. GROUP1_FIRST and PAINT_OBJECT depend on it.
  for (int i = 0; i < 5; ++i) add(u"g1_" + u16(std::to_string(i)), 1, 0, 1, GROUP1_FIRST + i);
  add(u"paint", 2, 0x1, 0, PAINT_OBJECT);
  std::string table(256, '\0');
  table[0] = char(200), table[1] = char(10), table[2] = char(10);
  pooltest::writeBytes(root + "3dpool/objects/alpha/paint/style0/color.bin", table);
  pooltest::writeCategory(root, "a.mrv", alpha);
  pooltest::writeBytes(root + "3dpool/info/locales/Alpha.texts", pooltest::textsFile(texts));

  std::vector<std::u16string> beta = categoryHeader(u"Beta", 1, u"beta", 1);
  for (const char16_t* name : {u"b0", u"b1"}) {
    beta.push_back(typeLine(name, 0, 0, 1));
    pooltest::writeSquareModel(root + "3dpool/objects/beta/" + utf16ToUtf8(name) + "/" + utf16ToUtf8(name) + ".clw", 1,
                               2, 3);
  }
  pooltest::writeCategory(root, "b.mrv", beta);
}

// A reference as the catalogue would fill it, with everything else zero, so style 0. The library
// must be loaded and the index valid, because the type's group is read straight away.
PoolObjectRef refOf(int category, int objectIndex) {
  PoolObjectRef ref{};
  const PoolObjectType* type = poolObjectTypeAt(category, objectIndex);
  ref.typeGroup = std::uint16_t(type->group);
  ref.objectIndex = std::uint16_t(objectIndex);
  fillPoolObjectRef(ref, category, objectIndex);
  return ref;
}

// The dialog is modal, so run() returns only once it has closed. The tests therefore queue their
// clicks and checks with script(), and the dialog's own timer carries them out. The fixture sets
// up a library, a home folder and a model loader for each test and resets the dialog's lasting
// state afterwards.
class ObjectSelectionDialog : public DialogKit {
 protected:
  void SetUp() override {
    DialogKit::SetUp();
    ASSERT_TRUE(skinLoaded) << "the staged skin sheet is missing";
    savedLanguage = languageSetting;
    languageSetting = LANGUAGE_ENGLISH;
    const char* home = std::getenv("XDG_DATA_HOME");
    // Keeps an unset variable apart from one set to an empty text, so that TearDown can restore
    // either.
    hadHome = home != nullptr;
    savedHome = home ? home : "";
    // The tests store user colours; a fresh home folder keeps those of an earlier run from being
    // read back.
    userHome = pooltest::freshDataRoot("home");
    setenv("XDG_DATA_HOME", userHome.c_str(), 1);
    root = pooltest::freshDataRoot("dialog");
    writeLibrary(root);
    loadObjectLibrary(root);
    MRV::setClwModelLoader(squareLoader);
    MRV::setSceneObjectHost(&host);
    // A zeroed header also means map mode 0, the globe, which the tests start from unless they set
    // another.
    std::memset(&projectHeader, 0, sizeof projectHeader);
  }
  void TearDown() override {
    // Whichever way the dialog ended, it must have deleted its preview and let go of the
    // reference, which is a local of the finished test.
    EXPECT_EQ(previewObject, nullptr);
    EXPECT_EQ(currentRef, nullptr);
    MRV::setClwModelLoader(nullptr);
    MRV::setSceneObjectHost(nullptr);
    unloadObjectLibrary();
    objectSelectionHooks = ObjectSelectionHooks{};
    // The last choice outlives a dialog by design. Without this reset an empty reference in the
    // next test would start from this test's object.
    lastGroup = lastObject = lastStyle = 0;
    lastColour = workingColour = POOL_DEFAULT_COLOUR;
    importAll = previewTurn = 0;
    std::memset(&projectHeader, 0, sizeof projectHeader);
    languageSetting = savedLanguage;
    if (hadHome) setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    // The steps hold references to locals of the test that has ended, so they must not run again.
    steps.clear();
    DialogKit::TearDown();
  }

  // Each timer tick of the dialog (a frame of the preview) runs the next
  // step; a step that leaves no preview object must also close the dialog.
  void script(std::vector<std::function<void()>> list) {
    steps = std::move(list);
    next = 0;
    // The position moves on before the step runs, and ticks after the last step do nothing. The
    // last step therefore has to close the dialog, or run() would stay in its loop.
    shell.onTick = [this] {
      if (next < steps.size()) steps[next++]();
    };
  }
  // Longitude and latitude differ, so a swap on the way to the preview would show in the checks.
  int run(PoolObjectRef& ref, int mode = 0) { return showObjectSelection(mode, &ref, WIDTH, HEIGHT, 8.5, 47.25); }

  static const GuiControl* control(int id) { return dialogControl(id); }
  // Also false when the running dialog has no such control.
  static bool visible(int id) { return control(id) && control(id)->visible; }
  // Clicks the middle of a 120 x 112 cell. Column and row count from 0 among the visible cells:
  // with the grid scrolled to row 1, cell (0, 0) is the object of rank 2.
  void clickCell(int column, int row) {
    click(BOX_X + GRID_X + GRID_PITCH_X * column + 60, BOX_Y + GRID_Y + GRID_PITCH_Y * row + 56);
  }
  // Cells count across and then down, so cell 4 is column 0 of row 2. The pixel lies one inside
  // the corner, and the mask drops the top byte to leave the plain colour.
  std::uint32_t cellCorner(int cell) {
    return front(BOX_X + GRID_X + GRID_PITCH_X * (cell % 2) + 1, BOX_Y + GRID_Y + GRID_PITCH_Y * (cell / 2) + 1) &
           0xFFFFFF;
  }
  // Opens a selector and picks one of its entries.
  void pick(int id, int entry) {
    const GuiControl* c = control(id);
    ASSERT_NE(c, nullptr);
    click(c->x + 20, c->y + 12);
    // The open list lays its selected entry over the control, so an entry is found by its distance
    // from that one: with entry 2 selected, entry 0 is two heights above.
    click(c->x + 20, c->y + (entry - c->selected) * c->height + 12);
  }

  testkit::GlobeTestHost host;
  std::vector<std::function<void()>> steps;
  std::size_t next = 0;
  std::string root, userHome, savedHome;
  bool hadHome = false;
  int savedLanguage = 0;
};


constexpr std::uint32_t CHOSEN_CELL = 0x800000;

// Seven objects need (7 - 5) / 2 + 3 = 4 rows, and rank 6 opens at row (6 - 4) / 2 = 1. Scrolling
// must stop at both that end and row 0.
TEST_F(ObjectSelectionDialog, SevenObjectsFillFourRowsAndTheSeventhOpensOnRowOne) {
  PoolObjectRef ref = refOf(0, 6);
  script({
      [&] {
        EXPECT_EQ(topDialog()->x, BOX_X);
        EXPECT_EQ(topDialog()->y, BOX_Y);
        EXPECT_EQ(gridRowTotal(), 4);
        EXPECT_EQ(gridFirstRow(), 1);
        // Rows 1 to 3 hold the objects of rank 2 to 6: the chosen one is the
        // fifth cell.
        for (int cell = 0; cell < 6; ++cell) EXPECT_EQ(cellCorner(cell) == CHOSEN_CELL, cell == 4) << cell;
        clickControl(ID_GRID_DOWN);
      },
      [&] {
        EXPECT_EQ(gridFirstRow(), 1);  // 1 + 3 rows reach the total
        clickControl(ID_GRID_UP);
      },
      [&] {
        EXPECT_EQ(gridFirstRow(), 0);
        clickCell(1, 0);  // rank 1
      },
      [&] {
        EXPECT_EQ(ref.objectIndex, 1);
        EXPECT_EQ(std::u16string(ref.objectName), u"g0_1");
        EXPECT_EQ(cellCorner(1), CHOSEN_CELL);
        clickControl(ID_OK);
      },
  });
  EXPECT_EQ(run(ref), SELECTION_OK | SELECTION_OBJECT_CHANGED);
  EXPECT_EQ(lastObject, 1);
}

TEST_F(ObjectSelectionDialog, ACellWithoutAnObjectSelectsNothing) {
  PoolObjectRef ref = refOf(0, GROUP1_FIRST);
  // A copy of the whole structure, so that the comparison below notices a change in any field.
  const PoolObjectRef before = ref;
  script({
      [&] {
        EXPECT_EQ(gridRowTotal(), 3);
        // Column 1 of row 2 is rank 2 x 2 + 1 = 5, one past the last rank of the group, 4.
        clickCell(1, 2);  // cell 5 of five objects
      },
      [&] {
        EXPECT_EQ(std::memcmp(&ref, &before, sizeof ref), 0);
        clickControl(ID_OK);
      },
  });
  EXPECT_EQ(run(ref), SELECTION_OK);
}

TEST_F(ObjectSelectionDialog, CancelPutsTheReferenceBackAndKeepsTheNewColourFile) {
  PoolObjectRef ref = refOf(0, PAINT_OBJECT);
  ref.userColor = 0xFF445566u;
  // A value the dialog has no control for: Cancel has to bring back the whole reference, not just
  // the fields it edits.
  ref.reserved = 0x1234;
  const PoolObjectRef before = ref;
  objectSelectionHooks.showColorRequester = [](int mode, std::uint8_t* colour, int, int) {
    EXPECT_EQ(mode, 0);
    // The colour is handed over as its bytes in memory, lowest first: 0xFF445566 is 66 55 44 FF.
    // The chosen bytes 33 22 11 FF thus read back as 0xFF112233.
    EXPECT_EQ(colour[0], 0x66);  // the working colour's blue first
    const std::uint8_t chosen[4] = {0x33, 0x22, 0x11, 0xFF};
    std::copy(chosen, chosen + 4, colour);
    return 0;
  };
  script({
      [&] {
        EXPECT_TRUE(visible(ID_COLOUR));
        EXPECT_FALSE(visible(ID_STYLE));
        // Opening must not load the stored colour over the one the reference brings;
        // buildObjectPreview does that when keepColour is 0.
        EXPECT_EQ(workingColour, 0xFF445566u);  // the reference's own colour
        clickControl(ID_COLOUR);
      },
      [&] {
        EXPECT_EQ(ref.userColor, 0xFF112233u);
        // Moves on to another category before cancelling, so that folder, object and colour all
        // have to be restored.
        pick(ID_PRODUCT, 1);
      },
      [&] {
        EXPECT_EQ(currentPoolCategory, 1);
        EXPECT_EQ(std::u16string(ref.categoryFolder), u"beta");
        clickCell(1, 0);
      },
      [&] {
        EXPECT_EQ(std::u16string(ref.objectName), u"b1");
        clickControl(ID_CANCEL);
      },
  });
  EXPECT_EQ(run(ref), 0);
  EXPECT_EQ(std::memcmp(&ref, &before, sizeof ref), 0);
  // The colour file is written when the colour is chosen, and Cancel does not undo it.
  EXPECT_EQ(readPoolUserColour(u"alpha", u"paint"), 0xFF112233u);
}

TEST_F(ObjectSelectionDialog, ACancelledColourRequesterChangesNothing) {
  PoolObjectRef ref = refOf(0, PAINT_OBJECT);
  ref.userColor = 0xFF445566u;
  // Changes a byte and still reports 1. The result decides, so the requester's bytes may reach
  // neither the reference nor the remembered colour; a leak would show as 0xFF445500.
  objectSelectionHooks.showColorRequester = [](int, std::uint8_t* colour, int, int) {
    colour[0] = 0;  // a requester leaves the colour alone on Cancel; this one does not
    return 1;
  };
  script({
      [&] { clickControl(ID_COLOUR); },
      [&] { clickControl(ID_OK); },
  });
  EXPECT_EQ(run(ref), SELECTION_OK);
  EXPECT_EQ(ref.userColor, 0xFF445566u);
  EXPECT_EQ(lastColour, 0xFF445566u);
  // No colour was stored either, so reading gives the default.
  EXPECT_EQ(readPoolUserColour(u"alpha", u"paint"), POOL_DEFAULT_COLOUR);
}

TEST_F(ObjectSelectionDialog, AnEmptyReferenceStartsWithTheLastChoice) {
  PoolObjectRef ref{};
  script({
      [&] {
        // The first opening: group 0, object 0.
        EXPECT_EQ(std::u16string(ref.objectName), u"g0_0");
        pick(ID_TYPE_GROUP, 1);
      },
      [&] {
        EXPECT_EQ(ref.typeGroup, 1);
        // A new type group starts at its first object, index 7. The click that follows is rank 2,
        // hence index 9.
        EXPECT_EQ(ref.objectIndex, GROUP1_FIRST);
        clickCell(0, 1);  // rank 2
      },
      [&] { clickControl(ID_OK); },
  });
  EXPECT_EQ(run(ref), SELECTION_OK | SELECTION_OBJECT_CHANGED);
  EXPECT_EQ(lastGroup, 1);
  EXPECT_EQ(lastObject, GROUP1_FIRST + 2);

  PoolObjectRef empty{};
  script({[&] { clickControl(ID_OK); }});
  // Nothing is clicked but Ok, yet the object counts as changed: the empty reference was filled
  // from the last choice, group 1 and object 9.
  EXPECT_EQ(run(empty), SELECTION_OK | SELECTION_OBJECT_CHANGED);
  EXPECT_EQ(empty.typeGroup, 1);
  EXPECT_EQ(empty.objectIndex, GROUP1_FIRST + 2);
  EXPECT_EQ(std::u16string(empty.objectName), u"g1_2");
  EXPECT_EQ(std::u16string(empty.categoryFolder), u"alpha");
  EXPECT_EQ(std::u16string(empty.displayName), u"g1_2");
  EXPECT_FLOAT_EQ(empty.values[0], 1.5f);
  EXPECT_FLOAT_EQ(empty.value7, 8.5f);
}

TEST_F(ObjectSelectionDialog, TheAppearanceControlsFollowTheStyleCount) {
  PoolObjectRef ref = refOf(0, GROUP1_FIRST);
  script({
      [&] {
        // One style: neither the selector nor the colour button.
        EXPECT_FALSE(visible(ID_STYLE));
        EXPECT_FALSE(visible(ID_COLOUR));
        pick(ID_TYPE_GROUP, 0);
      },
      [&] {
        // Three styles, sorted, a "|" in a name shown as "¦".
        ASSERT_TRUE(visible(ID_STYLE));
        EXPECT_FALSE(visible(ID_COLOUR));
        EXPECT_EQ(control(ID_STYLE)->groupSize, 3);
        // "|" separates the entries of a choice, so one inside a name has to be replaced, or three
        // styles would become four entries.
        EXPECT_EQ(std::u16string(choiceTextBuffer), u"Red¦white|Style 0|Style 2");
        clickCell(1, 2);  // rank 5: six styles counted, three named
      },
      [&] {
        EXPECT_EQ(ref.objectIndex, 5);
        // The list stops at the styles that have names, not at the six the row counts.
        EXPECT_EQ(control(ID_STYLE)->groupSize, 3);
        // Sorted, the entries stand for styles 1, 0 and 2. The pick must be translated back to a
        // style index before it is stored.
        pick(ID_STYLE, 2);  // "Style 2"
      },
      [&] {
        EXPECT_EQ(ref.styleIndex, 2);
        clickControl(ID_OK);
      },
  });
  EXPECT_EQ(run(ref), SELECTION_OK | SELECTION_APPEARANCE_CHANGED | SELECTION_OBJECT_CHANGED);
  EXPECT_EQ(lastStyle, 2);
  EXPECT_EQ(lastObject, 5);
}

TEST_F(ObjectSelectionDialog, TheParticleAndImportOptions) {
  PoolObjectRef ref = refOf(0, 3);
  script({
      [&] {
        ASSERT_TRUE(visible(ID_PARTICLES));
        // The reference keeps its own flags across the first preview.
        EXPECT_EQ(control(ID_PARTICLES)->selected, 0);
        EXPECT_TRUE(visible(ID_IMPORT_SINGLE));
        EXPECT_TRUE(visible(ID_IMPORT_ALL));
        pick(ID_PARTICLES, 1);
      },
      [&] {
        EXPECT_EQ(ref.flags & POOL_PARTICLES_ON, POOL_PARTICLES_ON);
        pick(ID_PARTICLES, 0);
      },
      [&] {
        // Off has to last until the next tick. Building the preview again after the choice would
        // set the bit once more.
        EXPECT_EQ(ref.flags & POOL_PARTICLES_ON, 0u);
        clickControl(ID_IMPORT_ALL);
      },
      [&] {
        EXPECT_EQ(importAll, 1);
        // With the import of the whole group chosen, every visible cell is marked, not just the
        // current object's.
        for (int cell = 0; cell < 6; ++cell) EXPECT_EQ(cellCorner(cell), CHOSEN_CELL) << cell;
        clickControl(ID_OK);
      },
  });
  EXPECT_EQ(run(ref, SELECTION_OFFERS_IMPORT), SELECTION_OK | SELECTION_IMPORT_ALL);

  // Without the mode bit, or in the simple map mode, nothing is offered.
  for (int mapMode : {0, 1}) {
    // Each pass takes away one condition: the globe without the mode bit, then the simple map with
    // it. Plain SELECTION_OK also shows that the import choice of the run before is not carried
    // over.
    projectHeader.mapMode = std::int16_t(mapMode);
    script({[&] {
      EXPECT_FALSE(visible(ID_IMPORT_SINGLE));
      EXPECT_FALSE(visible(ID_IMPORT_ALL));
      clickControl(ID_OK);
    }});
    EXPECT_EQ(run(ref, mapMode ? SELECTION_OFFERS_IMPORT : 0), SELECTION_OK);
  }
}

TEST_F(ObjectSelectionDialog, ThePreviewStandsAtThePlaceAtItsMapModesSize) {
  // Mode 2 stands for the modes other than 0 and 1: whatever is not 0 takes the simple map size.
  for (int mapMode : {0, 2}) {
    projectHeader.mapMode = std::int16_t(mapMode);
    PoolObjectRef ref = refOf(0, 0);
    script({[&] {
      ASSERT_NE(previewObject, nullptr);
      EXPECT_DOUBLE_EQ(previewObject->getLongitude(), 8.5);
      EXPECT_DOUBLE_EQ(previewObject->getLatitude(), 47.25);
      EXPECT_DOUBLE_EQ(previewObject->getAltitude(), 1.0);
      const double radius = previewObject->getModelRadius();
      ASSERT_GT(radius, 0);
      EXPECT_DOUBLE_EQ(previewObject->getScale(), (mapMode == 0 ? 20000.0 : 2000.0) / radius);
      clickControl(ID_CANCEL);
    }});
    EXPECT_EQ(run(ref), 0);
  }
}

TEST_F(ObjectSelectionDialog, IndexesFromAProjectFileAreHeldToTheCatalogue) {
  // An unusable object index falls back to the group's first object, and an unusable group or
  // style to 0. In the third case object 2 survives, because it belongs to group 0, which replaces
  // group 9.
  struct Case {
    const char* what;
    std::uint16_t group, object, style;
    std::uint16_t expectedGroup, expectedObject;
  } cases[] = {
      {"an object far beyond the table", 0, 60000, 0, 0, 0},
      {"an object of another group", 0, GROUP1_FIRST + 1, 0, 0, 0},
      {"a group beyond the type groups", 9, 2, 0, 0, 2},
      {"a style beyond the object's", 0, 2, 7, 0, 2},
  };
  for (const Case& c : cases) {
    PoolObjectRef ref = refOf(0, 2);
    ref.typeGroup = c.group;
    ref.objectIndex = c.object;
    ref.styleIndex = c.style;
    script({[&] { clickControl(ID_OK); }});
    // Plain SELECTION_OK: holding the indexes to the catalogue does not count as a change made in
    // the dialog.
    EXPECT_EQ(run(ref), SELECTION_OK) << c.what;
    EXPECT_EQ(ref.typeGroup, c.expectedGroup) << c.what;
    EXPECT_EQ(ref.objectIndex, c.expectedObject) << c.what;
    EXPECT_EQ(ref.styleIndex, 0) << c.what;
  }
}

TEST_F(ObjectSelectionDialog, AnEmptyGroupReadsNoRow) {
  PoolObjectRef ref = refOf(0, 0);
  script({[&] {
    // The answer is queued first because the warning opens while the pick is being handled. Ok
    // follows in the same step, since an empty group leaves no preview object.
    scriptMessageAnswer(1);
    pick(ID_TYPE_GROUP, 3);
    clickControl(ID_OK);
  }});
  EXPECT_EQ(run(ref), SELECTION_OK | SELECTION_OBJECT_CHANGED);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(TEXT_OBJECT_NOT_FOUND));
  EXPECT_EQ(ref.typeGroup, 3);
  EXPECT_EQ(ref.objectName[0], 0);
}

// No steps are scripted: without a category the dialog gives its message and returns before its
// loop. The name in the otherwise empty reference would show any overwriting.
TEST_F(ObjectSelectionDialog, WithoutACategoryTheReferenceStaysAsItWas) {
  unloadObjectLibrary();
  PoolObjectRef ref = {};
  u16copy(ref.objectName, 32, u"kept");
  const PoolObjectRef before = ref;
  scriptMessageAnswer(1);
  EXPECT_EQ(run(ref), 0);
  EXPECT_EQ(std::memcmp(&ref, &before, sizeof ref), 0);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(TEXT_OBJECT_NOT_FOUND));
}

TEST_F(ObjectSelectionDialog, AControlListThatCannotBeMadeShowsTheErrorBox) {
  dialogPanelFactory = [](int) -> GuiPanel* { return nullptr; };
  PoolObjectRef ref{};
  // The empty reference is filled with group 0, object 0 before the controls are made, and this
  // failure does not put it back as Cancel would.
  EXPECT_EQ(run(ref), SELECTION_OBJECT_CHANGED);  // filled, but no Ok
  ASSERT_EQ(shell.errorBoxes.size(), 1u);
  EXPECT_EQ(shell.errorBoxes[0][0], std::u16string(uiText(3)));
  EXPECT_EQ(std::u16string(ref.objectName), u"g0_0");
}

TEST_F(ObjectSelectionDialog, TypeGroupNamesAreTheTextsFromOne) {
  PoolObjectRef ref = refOf(0, PAINT_OBJECT);
  // The helpers read the dialog's globals, so without a running dialog the test sets the reference
  // and the category itself.
  currentRef = &ref;
  currentPoolCategory = 0;
  EXPECT_EQ(fillTypeGroupChoices(), 4);
  // Group 2 is the third group, named by text 3.
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"Group¦0|Group 1|Paint|Empty");
  EXPECT_EQ(countPoolTypesInGroup(), 1);
  EXPECT_EQ(poolTypeIndexInGroup(0), PAINT_OBJECT);
  EXPECT_EQ(poolTypeIndexInGroup(1), 1);  // fewer objects: the count
  EXPECT_EQ(poolTypeRankInGroup(), 0);
  ref.typeGroup = 0;
  ref.objectIndex = 5;
  // Group 0 stands first in the table, so here rank and object index agree; for group 1 they would
  // differ by 7.
  EXPECT_EQ(poolTypeRankInGroup(), 5);
  // A count far beyond what a choice shows is held.
  poolCategories[0].typeGroupCount = 100000;
  EXPECT_EQ(fillTypeGroupChoices(), SELECTION_CHOICE_ENTRY_LIMIT);
  // The reference is a local, and TearDown expects the pointer to be cleared.
  currentRef = nullptr;
}

// The constant 14790 is 58 x 255, so alpha 0 gives 58 for any value and alpha 255 gives the value
// itself. The division drops the fraction: 58.56 becomes 58.
TEST(ObjectSelectionThumbnails, CompositedOverGrey) {
  struct Case {
    int value, alpha, expected;
  } cases[] = {
      {0, 255, 0},    {255, 255, 255}, {0, 0, 58},     {255, 0, 58},     {58, 128, 58},
      {0, 128, 28},   // (-7424 + 14790) / 255
      {200, 1, 58},   // (142 + 14790) / 255 = 58.56
      {200, 128, 129},  // (18176 + 14790) / 255 = 129.27
  };
  for (const Case& c : cases)
    EXPECT_EQ(compositeThumbnailChannel(c.value, c.alpha), c.expected) << c.value << "/" << c.alpha;
  // The output starts as 1 throughout, so a pixel that was not written cannot pass for grey 58.
  std::vector<std::uint8_t> rgba(112 * 84 * 4, 0), rgb(112 * 84 * 3, 1);
  // The first pixel is opaque and passes through with its channels in order; the second has alpha
  // 0 and turns grey.
  rgba[0] = 255, rgba[1] = 0, rgba[2] = 100, rgba[3] = 255;
  compositePoolThumbnail(rgba.data(), rgb.data());
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[2], 100);
  EXPECT_EQ(rgb[3], 58);
  compositePoolThumbnail(nullptr, rgb.data());
  EXPECT_EQ(rgb[0], 58);
  EXPECT_EQ(rgb.back(), 58);
}


// ------------------------------------------------------------ the dialog on the globe

// The dialog over the staged sample library with a globe view attached to
// a window of the test X server as the preview: pictures of the dialog for
// each category (the preview's frame pasted in where its window stands),
// and the preview camera's range.
class GlObjectSelectionDialog : public ObjectSelectionDialog {
 protected:
  void SetUp() override {
    ObjectSelectionDialog::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here.
    if (HasFatalFailure()) return;
    x11 = openX11WindowSystem();
    if (!x11) GTEST_SKIP() << "no X display";
    MRV_REQUIRE_GL();
    // The globe view is made on the X server; the dialog keeps drawing into
    // the headless main window.
    setWindowSystem(x11);
    top = x11->createWindow(1400, 300, PREVIEW_WIDTH + 20, PREVIEW_HEIGHT + 20, u"preview");
    x11->showWindow(top, SHOW_NORMAL);
    child = x11->createChildWindow(top, 10, 10, PREVIEW_WIDTH, PREVIEW_HEIGHT);
    MRV::setDataFolder(u"" MAREVIA_DATA_ROOT "/");
    setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
    manager = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    manager->pictureFolder = MAREVIA_STAGE_DIR "/";
    const int rendererClass = manager->attachToWindow(child, 2);
    // The headless system is put back before the result is checked. A failed assertion leaves
    // SetUp at once and would otherwise keep the X server as the window system.
    setWindowSystem(&system);
    ASSERT_NE(rendererClass, 0);
    hosts = std::make_unique<MRV::SceneManagerHosts>(*manager, rendererClass);
    utf8ToUtf16Buffer("SelmaroSat", projectHeader.mapLayers[0].name, 32);
    utf8ToUtf16Buffer("JPG", projectHeader.mapLayers[0].format, 8);
    projectHeader.mapLayers[0].mode = 1;
    ASSERT_EQ(buildMapLayers(projectHeader, preferences, *hosts), 0);
    // The staged library and its real models.
    MRV::installClwModelLoader();
    // The base class has loaded the fixture library and the square loader; both are replaced here,
    // so refOf and the category numbers now refer to the staged library.
    unloadObjectLibrary();
    loadObjectLibrary(MAREVIA_DATA_ROOT "/");
    objectSelectionHooks.sceneManager = manager.get();
    manager->sunLatitude = osg::DegreesToRadians(47.0);
    manager->sunLongitude = osg::DegreesToRadians(20.0);
  }
  void TearDown() override {
    // Taken down in reverse: the layers are removed through the hosts, the hosts refer to the
    // manager, and the hook must not point to a deleted one. The checks cover a SetUp that was
    // skipped or failed early.
    if (hosts) removeMapLayers(*hosts);
    hosts.reset();
    objectSelectionHooks.sceneManager = nullptr;
    manager.reset();
    if (x11 && top != NO_WINDOW) x11->destroyWindow(top);
    setRegistryFiles({});
    ObjectSelectionDialog::TearDown();
  }

  // Frames until the tile pager has been idle for a few in a row.
  void settle() {
    // A finished tile can ask for finer ones, so a single idle frame proves little; a busy frame
    // starts the count again. The limit of 2000 frames ends the wait if loading never settles.
    int idle = 0;
    for (int n = 0; n < 2000 && idle < 4; ++n) {
      manager->renderFrame(nullptr, 0, 0, 0, 0, false);
      idle = manager->databasePager->getRequestsInProgress() ? 0 : idle + 1;
    }
  }
  // The preview's frame pasted into the main window where its window stands.
  void pastePreview() {
    std::vector<unsigned char> bgr(std::size_t(PREVIEW_WIDTH) * PREVIEW_HEIGHT * 3);
    ASSERT_EQ(manager->renderFrame(bgr.data(), PREVIEW_WIDTH, PREVIEW_HEIGHT, 0, 0, false), 1);
    for (int y = 0; y < PREVIEW_HEIGHT; ++y)
      for (int x = 0; x < PREVIEW_WIDTH; ++x) {
        const unsigned char* p = &bgr[(std::size_t(y) * PREVIEW_WIDTH + x) * 3];
        // The frame arrives as blue, green, red, hence the reversed order for packRgb.
        front(BOX_X + PREVIEW_X + x, BOX_Y + PREVIEW_Y + y) = packRgb(p[2], p[1], p[0]);
      }
  }

  WindowSystem* x11 = nullptr;
  WindowHandle top = NO_WINDOW, child = NO_WINDOW;
  std::unique_ptr<MRV::SceneManager> manager;
  std::unique_ptr<MRV::SceneManagerHosts> hosts;
};

TEST_F(GlObjectSelectionDialog, PictureOfEachCategory) {
  ASSERT_TRUE(fontsReady);
  // An object of each category that shows what its category offers.
  const char16_t* shown[] = {u"house_07", u"bush_01", u"bus"};
  // The names above are looked up by category number, so the count has to match before the loop.
  ASSERT_EQ(poolCategoryCount, 3);
  for (int row = 0; row < poolCategoryCount; ++row) {
    // Stays -1 when the category has no object of that name, which the assertion after the search
    // reports.
    int index = -1;
    for (int i = 0; i < poolCategories[row].objectCount; ++i)
      if (std::u16string(poolObjectTypeAt(row, i)->name) == shown[row]) index = i;
    ASSERT_GE(index, 0) << row;
    PoolObjectRef ref = refOf(row, index);
    const std::string picture = std::string(MAREVIA_BINARY_DIR) + "/maps/object_selection_" +
                                utf16ToUtf8(poolCategories[row].name) + ".png";
    script({
        [&] { settle(); },
        [&] {
          ASSERT_NE(previewObject, nullptr);
          settle();
          pastePreview();
          EXPECT_TRUE(saveWindowPng(window, picture.c_str()));
          clickControl(ID_CANCEL);
        },
    });
    EXPECT_EQ(run(ref, SELECTION_OFFERS_IMPORT), 0);
  }
}

TEST_F(GlObjectSelectionDialog, ThePreviewCameraCirclesAtTheMapModesRange) {
  for (int mapMode : {0, 1}) {
    projectHeader.mapMode = std::int16_t(mapMode);
    PoolObjectRef ref = refOf(0, 0);
    // Two ticks in a row each record the camera, with step choosing the slot; a turning object
    // would show headings a degree apart.
    double ranges[2] = {}, headings[2] = {};
    int step = 0;
    script({
        [&] {
          double latitude, longitude, pitch, roll;
          manager->getViewpoint(&latitude, &longitude, &ranges[step], &headings[step], &pitch, &roll);
          ++step;
        },
        [&] {
          double latitude, longitude, pitch, roll;
          manager->getViewpoint(&latitude, &longitude, &ranges[step], &headings[step], &pitch, &roll);
          EXPECT_NEAR(latitude, 47.25, 1e-6);
          EXPECT_NEAR(longitude, 8.5, 1e-6);
          EXPECT_NEAR(pitch, 45, 1e-6);
          clickControl(ID_CANCEL);
        },
    });
    EXPECT_EQ(run(ref), 0);
    const double range = mapMode == 0 ? 150000.0 : 15000.0;
    EXPECT_NEAR(ranges[0], range, 1e-3) << mapMode;
    EXPECT_NEAR(ranges[1], range, 1e-3) << mapMode;
    // The watch tower is seen from one side: no turn.
    EXPECT_NEAR(headings[0], 180, 1e-6);
    EXPECT_NEAR(headings[1], 180, 1e-6);
  }
}

}  // namespace
