// Scripted runs of the map dialogs on the headless window system over a
// fixture store: every timer tick of a dialog's loop runs the next step,
// which looks at the controls and clicks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/document.h"
#include "gui/dialog_test_fixture.h"
#include "maps/map_dialog_frame.h"
#include "maps/map_dialog_services.h"
#include "maps/map_dialog_state.h"
#include "maps/map_preview.h"
#include "maps/map_selection.h"
#include "maps/map_store.h"
#include "maps/own_map_import.h"
#include "maps/testkit/map_test_tree.h"

namespace {

using Bytes = std::array<std::uint8_t, 1160>;

// What a description's record puts into the project: the first 1,160
// bytes of its layout, written here from the format's offsets.
struct Prefix {
  // Whatever a test leaves unset stays empty or 0 and is expected as zero bytes in the project.
  std::u16string name, format, filename, cachePath;
  double width = 0, height = 0;
  std::int32_t minLevel = 0, maxLevel = 0, tileSize = 0, mode = 0;
  Bytes bytes() const {
    // Starts from all zeros, so gaps between fields and the rest behind each text are part of the
    // comparison; leftovers of an earlier, longer name would show up.
    Bytes b{};
    auto text = [&](std::size_t offset, const std::u16string& t) {
      // Writes each unit low byte first: u'A' at offset 4 gives 0x41, 0x00. Terminators come from
      // the zeros already there. Lengths are not checked: the name runs from 4 to 68, so it holds
      // 31 units and a terminator.
      for (std::size_t i = 0; i < t.size(); ++i) {
        b[offset + 2 * i] = static_cast<std::uint8_t>(t[i] & 0xFF);
        b[offset + 2 * i + 1] = static_cast<std::uint8_t>(t[i] >> 8);
      }
    };
    // Copies numbers in the machine's own byte order, as the entry itself holds them. The last
    // field ends at 1156 + 4 = 1160, the size of Bytes.
    auto raw = [&](std::size_t offset, const void* value, std::size_t size) { std::memcpy(&b[offset], value, size); };
    text(4, name);
    text(68, format);
    text(84, filename);
    text(604, cachePath);
    raw(1128, &width, 8);
    raw(1136, &height, 8);
    raw(1144, &minLevel, 4);
    raw(1148, &maxLevel, 4);
    raw(1152, &tileSize, 4);
    raw(1156, &mode, 4);
    return b;
  }
};

// Takes the raw memory of the entry instead of its members, so a test compares the complete prefix
// at once, unused tails included.
Bytes bytesOf(const MapLayerEntry& entry) {
  Bytes b;
  std::memcpy(b.data(), &entry, b.size());
  return b;
}

// Each test writes description files into a temporary tree, sets up projectHeader, passes its
// steps to script() and calls a dialog. That call blocks in the dialog's event loop, and each tick
// there runs one step through nextStep(). Checks inside a step therefore see the live controls,
// and checks after the call see the stored project. Folders, map tables, hooks and the project
// header are globals, so they are reset before and after each test.
class MapDialog : public DialogKit {
 public:
  void SetUp() override {
    DialogKit::SetUp();
    ASSERT_FALSE(tree.root().empty());
    setMapStoreFolders(tree.path("program/Kartorium/BaseMaps"), tree.path("data"));
    setRegistryFiles({tree.path("registry.ini")});
    clearMapTables();
    std::memset(&projectHeader, 0, sizeof projectHeader);
    resetMapDialogServices();
    // The ticks carry the script: without this hook a dialog would wait for events that nobody
    // sends.
    shell.onTick = [this] { nextStep(); };
  }
  void TearDown() override {
    // Unhooked before anything else is torn down, because the lambda holds this fixture's pointer.
    shell.onTick = nullptr;
    // Each way out of a dialog has to leave the pointer null, so this check covers all the tests.
    EXPECT_EQ(mapDialogPanel, nullptr);
    resetMapDialogServices();
    setMapStoreFolders("", "");
    setRegistryFiles({});
    clearMapTables();
    std::memset(&projectHeader, 0, sizeof projectHeader);
    DialogKit::TearDown();
  }

  // ---- the fixture store
  void baseMap(const std::u16string& name, const std::string& file) {
    tree.file("program/Kartorium/BaseMaps/" + file,
              mvmBytes({u"BaseLayer", u"Name=" + name, u"Width=2048", u"Height=1024", u"minLevel=0", u"maxLevel=2",
                        u"TileSize=512", u"Format=jpg", u"Mode=1"}));
  }
  // The project bytes expected for a map written by baseMap(). The numbers must stay in step with
  // the lines there; minLevel is 0 in both and is left at its default.
  Prefix basePrefix(const std::u16string& name) const {
    Prefix p;
    p.name = name;
    p.format = u"jpg";
    p.width = 2048;
    p.height = 1024;
    p.maxLevel = 2;
    p.tileSize = 512;
    p.mode = 1;
    return p;
  }
  std::u16string cache() const { return utf8ToUtf16(tree.path("cache/")); }
  void ownMap(const std::u16string& name, bool simple, const std::string& file) {
    tree.file("data/OwnMaps/" + file, mvmBytes(ownMapLines(name, u"/src/" + name + u".tif", cache(), simple)));
    // One tile is enough to give the map a cache folder, so the removal test can see it disappear.
    tree.file("cache/" + utf16ToUtf8(name) + "/0/0/0.png");
  }
  // A map of the program's data, not the user's: no Filename.
  void installedImage(const std::u16string& name, bool simple, const std::string& file) {
    std::vector<std::u16string> lines = {u"ImageLayer", u"Name=" + name, u"Format=PNG", u"Mode=1"};
    if (simple) lines.push_back(u"Simple=1");
    tree.file("program/Kartorium/BaseMaps/" + file, mvmBytes(lines));
  }
  // Counterpart of ownMap(), with the values that ownMapLines writes. Its 4096 by 2048 pixels are
  // also behind the 0.5 extent that the import test expects.
  Prefix ownPrefix(const std::u16string& name) const {
    Prefix p;
    p.name = name;
    p.format = u"PNG";
    p.filename = u"/src/" + name + u".tif";
    p.cachePath = cache();
    p.width = 4096;
    p.height = 2048;
    p.minLevel = 1;
    p.tileSize = 512;
    p.mode = 1;
    return p;
  }
  void registerMapDir(const std::string& name, const std::string& mapDir) {
    // Appends, so that a test can register more than one map in the same file.
    std::ofstream(tree.path("registry.ini"), std::ios::app)
        << "[" << MAREVIA_REGISTRY_KEY << "\\Kartorium\\" << name << "]\nMapDir=" << mapDir << "\n";
  }
  // Layer 0 is the base map, and layers 1 to 3 belong to the choices 112, 113 and 114. The simple
  // dialog uses layer 1 alone.
  void projectMap(int layer, const std::u16string& name) {
    u16copy(projectHeader.mapLayers[layer].name, MAP_NAME_UNITS, name.c_str());
  }

  // ---- the script
  void script(std::vector<std::function<void()>> s) {
    // Starts again at step 0, which lets one test open several dialogs in turn.
    steps = std::move(s);
    step = 0;
  }
  void nextStep() {
    if (step < steps.size()) {
      // step moves on before the function runs, so a tick that arrives during a step would get the
      // following one, not the same one again.
      steps[step++]();
      return;
    }
    // Reached when the dialog is still open after the last step. Cancel ends the modal loop, so
    // the test fails with a message instead of hanging.
    ADD_FAILURE() << "the dialog stayed open after " << step << " steps";
    clickControl(MAP_CANCEL);
  }
  // Tells a dialog that closed too early from one that saw its whole script: steps that never ran
  // would otherwise go unnoticed along with their checks.
  bool scriptDone() const { return step == steps.size(); }

  // Opens a choice and picks an entry in its drop-down list, as the kit
  // places the list: the current entry over the control, kept inside the
  // window.
  void choose(int id, int entry) {
    const GuiControl* c = dialogControl(id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_LT(entry, c->groupSize) << id;
    click(c->x + c->width / 2, c->y + c->height / 2);
    // A choice without a valid entry opens as if entry 0 were selected.
    const int anchor = c->selected >= 0 && c->selected < c->groupSize ? c->selected : 0;
    // Puts the current entry over the control. For y 100, height 20 and entry 2 selected, the list
    // starts at 60 and entry 0 is clicked at 70. With 12 entries, a frame of 1 and a window 300
    // high, 60 + 1 + 240 = 301 is too low, so the list moves up to 59.
    int top = std::max(c->y - anchor * c->height, c->frameSize);
    if (top + c->frameSize + c->groupSize * c->height >= window->height)
      top = window->height - c->frameSize - c->groupSize * c->height;
    const int x = c->x + c->width / 2, y = top + entry * c->height + c->height / 2;
    // Press and release are queued behind the opening click, so that the drop-down finds them
    // while it is open.
    system.postMouse(hwnd(), PM_LEFT_DOWN, x, y);
    system.postMouse(hwnd(), PM_LEFT_UP, x, y);
  }
  // A missing control gives -1, which equals no real entry, so the comparison fails instead of
  // reading through null.
  int entryOf(int id) const {
    const GuiControl* c = dialogControl(id);
    return c ? c->selected : -1;
  }
  int entriesOf(int id) const {
    const GuiControl* c = dialogControl(id);
    return c ? c->groupSize : -1;
  }
  bool isDisabled(int id) const {
    const GuiControl* c = dialogControl(id);
    return c && (c->flags & FLAG_DISABLED);
  }

  TempTree tree;
  std::vector<std::function<void()>> steps;
  std::size_t step = 0;
};

// ---------------------------------------------------------------- the frame

TEST_F(MapDialog, WithoutABaseMapNeitherDialogOpens) {
  // The own map is there to show that image layers alone do not open a dialog: runMapDialog looks
  // at the base maps and returns before it builds a panel.
  ownMap(u"Alpen", false, "a.mvm");
  for (const int mode : {0, 1}) {
    projectHeader.mapMode = static_cast<std::int16_t>(mode);
    // With an empty script the first tick would already be a failure.
    script({});
    EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CANCELLED) << mode;
    EXPECT_EQ(step, 0u) << "no loop ran";
    // The layer opened before the store was read has to be closed again on this early way out.
    EXPECT_EQ(shell.hides, shell.shows);
  }
  EXPECT_EQ(projectHeader.zoomCorrection, 0) << "nothing was reset";
}

TEST_F(MapDialog, APanelThatCannotBeMadeShowsTheErrorBoxAndCountsAsCancelled) {
  baseMap(u"SelmaroSat", "s.mvm");
  projectHeader.mapMode = 1;
  // Makes createDialogPanel fail in the first pass. Nothing has changed by then, so the result is
  // the cancel flag alone.
  dialogPanelFactory = [](int) -> GuiPanel* { return nullptr; };
  script({});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
  ASSERT_EQ(shell.errorBoxes.size(), 1u);
  EXPECT_EQ(shell.errorBoxes[0][0], u"Error, can't init buttons!");
  EXPECT_EQ(shell.errorBoxes[0][1], u"Free some memory and try again!");
  EXPECT_EQ(projectHeader.zoomCorrection, 0) << "no Ok, no resets";
}

TEST_F(MapDialog, TheBoxIsCentredInTheControlAreaAndHalvedWidthInDualMonitorMode) {
  baseMap(u"SelmaroSat", "s.mvm");
  for (const bool dual : {false, true}) {
    viewFlags = VIEW_WINDOW_MODE | (dual ? VIEW_DUAL_MONITOR : 0);
    // 433 is MAP_DIALOG_WIDTH. A window 1200 wide gives (1200 - 433) / 2 = 383, and in dual mode
    // (600 - 433) / 2 = 83, the centre of the left half.
    const int expectedX = ((dual ? WIDTH / 2 : WIDTH) - 433) / 2;
    script({[&] {
              EXPECT_EQ(mapDialogX, expectedX);
              EXPECT_EQ(mapDialogY, (HEIGHT - 700) / 2);
              EXPECT_EQ(mapDialogHeight, 700);
              const GuiControl* ok = dialogControl(MAP_OK);
              ASSERT_NE(ok, nullptr);
              // Shows that a row's position is taken from the corner of the box and not of the
              // window: the button sits at (227, 661) inside it.
              EXPECT_EQ(ok->x, expectedX + 227);
              EXPECT_EQ(ok->y, (HEIGHT - 700) / 2 + 661);
              clickControl(MAP_CANCEL);
            }});
    EXPECT_EQ(showAdvancedMapDialog(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
    EXPECT_TRUE(scriptDone());
  }
}

// ---------------------------------------------------------------- the simple dialog

TEST_F(MapDialog, SimpleOkWithAnUnknownMapStoresOffAndTheUnitExtent) {
  baseMap(u"SelmaroSat", "s.mvm");
  ownMap(u"Insel", true, "i.mvm");
  projectHeader.mapMode = 1;
  // No map in the store has this name, so mapChoice finds no match and leaves the choice on entry
  // 0. Ok then stores that entry, not the name the project held.
  projectMap(1, u"Not installed");
  projectHeader.mapBackgroundColor = 0xFF336699;
  projectHeader.ownMapExtent[0] = 5;
  projectHeader.overlayVisibility[1][0] = 2;  // map 1 fades in
  projectHeader.overlayVisibility[0][0] = 7;  // a layer number: stays
  script({[&] {
    EXPECT_EQ(entryOf(MAP_CHOICE_1), 0) << "Off";
    EXPECT_EQ(entriesOf(MAP_CHOICE_1), 2);
    clickControl(MAP_OK);
  }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), 0);
  // Off clears the whole record, so the old name must leave no byte behind.
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[1]), Bytes{});
  EXPECT_EQ(projectHeader.ownMapExtent[0], 0.0);  // west
  EXPECT_EQ(projectHeader.ownMapExtent[1], 0.0);  // south
  EXPECT_EQ(projectHeader.ownMapExtent[2], 1.0);  // east
  EXPECT_EQ(projectHeader.ownMapExtent[3], 1.0);  // north
  EXPECT_EQ(projectHeader.value3328, 80.0);
  EXPECT_EQ(projectHeader.mapBackgroundColor, 0xFF336699u);
  EXPECT_EQ(projectHeader.mapMode, 1);
  EXPECT_EQ(projectHeader.overlayVisibility[1][0], 0);
  EXPECT_EQ(projectHeader.overlayVisibility[0][0], 7);
  // These four settings are reset on Ok when the project is in map mode 1; the next test runs mode
  // 2 and finds its own values kept.
  EXPECT_EQ(projectHeader.zoomCorrection, 500);
  EXPECT_EQ(projectHeader.objectSizePercent, 20);
  EXPECT_EQ(projectHeader.imageSizePercent, 10);
  EXPECT_EQ(projectHeader.textSizePercent, 2);
}

TEST_F(MapDialog, SimpleOkStoresTheChosenMapAndItsExtentWestSouthEastNorth) {
  baseMap(u"SelmaroSat", "s.mvm");
  ownMap(u"Insel", true, "a.mvm");
  // The description lists both longitudes first and then both latitudes, while the project stores
  // west, south, east, north. Four different values make a swapped pair visible, and all of them
  // are exact in binary, so plain equality works on the doubles.
  tree.file("data/OwnMaps/b.mvm", mvmBytes({u"ImageLayer", u"Name=Karte", u"Format=PNG", u"Simple=1",
                                            u"MapMinLon=-10.5", u"MapMaxLon=20.25", u"MapMinLat=30",
                                            u"MapMaxLat=45.125", u"Filename=/k.png", u"CachePath=/c/"}));
  // A map of the other mode, which must not show up in the choice.
  ownMap(u"Advanced", false, "c.mvm");
  projectHeader.mapMode = 2;  // any other mode than 0 runs the simple dialog, without the resets
  projectHeader.zoomCorrection = 1234;
  projectHeader.objectSizePercent = 77;
  script({[&] {
            EXPECT_EQ(entriesOf(MAP_CHOICE_1), 3) << "Off and the two maps of the simple mode";
            choose(MAP_CHOICE_1, 2);
          },
          [&] {
            EXPECT_EQ(entryOf(MAP_CHOICE_1), 2);
            clickControl(MAP_OK);
          }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CHANGED);
  Prefix karte;
  karte.name = u"Karte";
  karte.format = u"PNG";
  karte.filename = u"/k.png";
  karte.cachePath = u"/c/";
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[1]), karte.bytes());
  EXPECT_EQ(projectHeader.ownMapExtent[0], -10.5);
  EXPECT_EQ(projectHeader.ownMapExtent[1], 30.0);
  EXPECT_EQ(projectHeader.ownMapExtent[2], 20.25);
  EXPECT_EQ(projectHeader.ownMapExtent[3], 45.125);
  EXPECT_EQ(projectHeader.mapMode, 2);
  EXPECT_EQ(projectHeader.zoomCorrection, 1234) << "mode 2 keeps its settings";
  EXPECT_EQ(projectHeader.objectSizePercent, 77);
}

TEST_F(MapDialog, SimpleTwoMapsOfOneNamePreselectTheLaterOne) {
  baseMap(u"SelmaroSat", "s.mvm");
  ownMap(u"Twin", true, "a.mvm");
  ownMap(u"Other", true, "b.mvm");
  // Mode=9 tells the two twins apart. The entries are Off, Twin, Other, Twin, so the later twin is
  // entry 3, and the stored mode proves that its record was taken and not the first one's.
  tree.file("data/OwnMaps/c.mvm", mvmBytes({u"ImageLayer", u"Name=Twin", u"Simple=1", u"Mode=9"}));
  projectHeader.mapMode = 1;
  projectMap(1, u"Twin");
  script({[&] {
    EXPECT_EQ(entryOf(MAP_CHOICE_1), 3);
    clickControl(MAP_OK);
  }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), 0);
  EXPECT_EQ(projectHeader.mapLayers[1].mode, 9);
}

TEST_F(MapDialog, SimpleCancelAfterAnImportKeepsTheMapOnDiskAndTheProjectAsItWas) {
  baseMap(u"SelmaroSat", "s.mvm");
  projectHeader.mapMode = 1;
  projectMap(1, u"Before");
  // A copy of the complete header, so that a change to any field counts, not just one to the map.
  const ProjectHeader before = projectHeader;
  // The hook is a plain function pointer, so its lambda cannot capture; a static pointer leads it
  // to the fixture instead.
  static MapDialog* self;
  self = this;
  mapDialogServices.importOwnMap = [](int w, int h) {
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    EXPECT_EQ(ownMapImportSimple, 1);
    self->ownMap(u"Neu", true, "neu.mvm");
    // The import reports the new map's name through this global, and the dialog takes its next
    // selection from it.
    u16copy(ownMapName, MAP_NAME_UNITS, u"Neu");
    return 0;
  };
  script({[&] { clickControl(MAP_IMPORT); },
          [&] {
            EXPECT_EQ(entriesOf(MAP_CHOICE_1), 2);
            EXPECT_EQ(entryOf(MAP_CHOICE_1), 1) << "the new map is chosen";
            clickControl(MAP_CANCEL);
          }});
  // Cancel replaces the flags, so the change flag set by the import is gone, although the file
  // stays.
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
  EXPECT_TRUE(tree.exists("data/OwnMaps/neu.mvm"));
  EXPECT_EQ(std::memcmp(&before, &projectHeader, sizeof before), 0);
}

TEST_F(MapDialog, SimpleImportPreselectsTheNewMapAndOkStoresItsExtent) {
  baseMap(u"SelmaroSat", "s.mvm");
  projectHeader.mapMode = 1;
  static MapDialog* self;
  self = this;
  int imports = 0;
  static int* count;
  count = &imports;
  mapDialogServices.importOwnMap = [](int, int) {
    // The second call returns before it touches ownMapName or the store, so the choice made after
    // the first import has to survive the rebuild.
    if (++*count == 2) return 1;  // the second one is cancelled
    self->ownMap(u"Neu", true, "neu.mvm");
    u16copy(ownMapName, MAP_NAME_UNITS, u"Neu");
    return 0;
  };
  script({[&] { clickControl(MAP_IMPORT); },
          [&] { clickControl(MAP_IMPORT); },
          [&] {
            EXPECT_EQ(entryOf(MAP_CHOICE_1), 1) << "a cancelled import leaves the choice";
            clickControl(MAP_OK);
          }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CHANGED);
  EXPECT_EQ(imports, 2);
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[1]), ownPrefix(u"Neu").bytes());
  // The import's extent: 0, 1, 0 and h / w in its description.
  EXPECT_EQ(projectHeader.ownMapExtent[0], 0.0);
  EXPECT_EQ(projectHeader.ownMapExtent[1], 0.0);
  EXPECT_EQ(projectHeader.ownMapExtent[2], 1.0);
  // Height over width of the imported picture, 2048 / 4096.
  EXPECT_EQ(projectHeader.ownMapExtent[3], 0.5);
}

TEST_F(MapDialog, SimpleWithoutOwnMapsOfItsModeOffersNothingToRemove) {
  baseMap(u"SelmaroSat", "s.mvm");
  // Each of the two maps is kept from the removal list for its own reason: this one belongs to the
  // advanced mode, the next one carries the reserved mark in its name.
  ownMap(u"Advanced", false, "a.mvm");
  installedImage(u"Velturon_World", true, "v.mvm");
  projectHeader.mapMode = 1;
  script({[&] {
            EXPECT_EQ(entriesOf(MAP_OWN_CHOICE), 1) << "---";
            // The button depends on whether there are any image layers, not on whether one of them
            // can be removed, so the click gets through and removeChosenOwnMap has to turn it
            // away.
            EXPECT_FALSE(isDisabled(MAP_REMOVE)) << "image layers are installed";
            // mapListText keeps the list joined last in the pass, which here is that of the
            // own-map choice.
            EXPECT_EQ(std::u16string(mapListText), u"---");
            clickControl(MAP_REMOVE);
          },
          [&] { clickControl(MAP_OK); }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), 0);
  EXPECT_TRUE(askedDialogs().empty()) << "no question";
  EXPECT_TRUE(tree.exists("data/OwnMaps/a.mvm"));
}

TEST_F(MapDialog, SimpleWithoutImageLayersDisablesTheRemoval) {
  baseMap(u"SelmaroSat", "s.mvm");
  projectHeader.mapMode = 1;
  script({[&] {
    EXPECT_TRUE(isDisabled(MAP_REMOVE));
    clickControl(MAP_CANCEL);
  }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
}

TEST_F(MapDialog, SimpleBackgroundColourComesFromTheRequesterWithoutTransparency) {
  baseMap(u"SelmaroSat", "s.mvm");
  projectHeader.mapMode = 1;
  projectHeader.mapBackgroundColor = 0xFF000010;
  mapDialogServices.showColorRequester = [](int mode, std::uint32_t* colour, int w, int h) {
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(*colour, 0xFF000010u);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    *colour = 0xFF20A040;
  };
  // 125 is the background colour button. Its handler opens the requester, and the swatch is
  // painted anew for the next step.
  script({[&] { clickControl(125); },
          [&] {
            // The swatch on the button's left shows the new colour.
            const GuiControl* swatch = dialogControl(125);
            ASSERT_NE(swatch, nullptr);
            // Reads the pixel at column 18, row 12 of the first button image. Rows follow each
            // other without padding at 3 bytes a pixel, so an image 100 wide gives (12 * 100 + 18)
            // * 3 = 3654.
            const std::uint8_t* p = swatch->images[0] + (12 * swatch->width + 18) * 3;
            EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0x20, 0xA0, 0x40}));
            clickControl(MAP_OK);
          }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), 0) << "a colour alone changes no maps";
  EXPECT_EQ(projectHeader.mapBackgroundColor, 0xFF20A040u);
}

TEST_F(MapDialog, RemovalAsksThenDeletesTheChosenOwnMapAndItsPyramid) {
  baseMap(u"SelmaroSat", "s.mvm");
  ownMap(u"Erste", true, "1.mvm");
  ownMap(u"Zweite", true, "2.mvm");
  ownMap(u"Dritte", true, "3.mvm");
  projectHeader.mapMode = 1;
  // The answers are used in the order they are queued, one for each question.
  scriptMessageAnswer(2);  // No
  scriptMessageAnswer(1);  // Yes
  script({[&] {
            EXPECT_EQ(entriesOf(MAP_OWN_CHOICE), 3);
            // Picks the last map on purpose: once it is gone, entry 2 no longer exists and the
            // choice has to fall back to entry 1.
            choose(MAP_OWN_CHOICE, 2);
          },
          [&] {
            EXPECT_EQ(entryOf(MAP_OWN_CHOICE), 2);
            clickControl(MAP_REMOVE);  // No
          },
          [&] {
            EXPECT_TRUE(tree.exists("data/OwnMaps/3.mvm"));
            clickControl(MAP_REMOVE);  // Yes
          },
          [&] {
            EXPECT_EQ(entriesOf(MAP_OWN_CHOICE), 2) << "the store was read again";
            EXPECT_EQ(entriesOf(MAP_CHOICE_1), 3);
            EXPECT_EQ(entryOf(MAP_OWN_CHOICE), 1) << "the choice is held to the own maps";
            clickControl(MAP_CANCEL);
          }});
  // The files are deleted at once and Cancel does not bring them back; it just leaves the project
  // alone.
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
  EXPECT_TRUE(scriptDone());
  ASSERT_EQ(askedDialogs().size(), 2u);
  EXPECT_EQ(askedDialogs()[0].text,
            u"Are you sure you want to discharge the map and delete the cache from the hard drive?");
  EXPECT_EQ(askedDialogs()[0].flags, 0x5a);
  EXPECT_FALSE(tree.exists("data/OwnMaps/3.mvm"));
  EXPECT_FALSE(tree.exists("cache/Dritte"));
  // The neighbour's tiles must survive, as both pyramids lie in the same cache folder.
  EXPECT_TRUE(tree.exists("cache/Zweite/0/0/0.png"));
}

TEST_F(MapDialog, ABarInANameIsShownAsABrokenBarAndShiftsNoEntry) {
  baseMap(u"SelmaroSat", "s.mvm");
  // Left as it is, the bar would split this name into two entries and push Ost from entry 2 to
  // entry 3, so the wrong entry would be preselected.
  ownMap(u"Nord|Süd", true, "a.mvm");
  ownMap(u"Ost", true, "b.mvm");
  projectHeader.mapMode = 1;
  projectMap(1, u"Ost");
  script({[&] {
    EXPECT_EQ(entriesOf(MAP_CHOICE_1), 3);
    EXPECT_EQ(entryOf(MAP_CHOICE_1), 2);
    EXPECT_EQ(std::u16string(mapListText), u"Nord\u00A6Süd|Ost") << "the own-map choice, built last";
    clickControl(MAP_OK);
  }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), 0);
  // The replacement is for display: names are stored from the map record, not from the list text.
  EXPECT_EQ(std::u16string(projectHeader.mapLayers[1].name), u"Ost");
}

// ---------------------------------------------------------------- the advanced dialog

TEST_F(MapDialog, AdvancedOpensOnTheFirstBaseMapWhenTheProjectsBaseMapIsMissing) {
  baseMap(u"SelmaroSat", "a.mvm");
  baseMap(u"Relief", "b.mvm");
  projectMap(0, u"Gone");
  script({[&] {
    // Two base maps give two entries, so this choice has no Off. A name that matches nothing falls
    // back to entry 0, a real map.
    EXPECT_EQ(entriesOf(103), 2);
    EXPECT_EQ(entryOf(103), 0);
    clickControl(MAP_OK);
  }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), 0);
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[0]), basePrefix(u"SelmaroSat").bytes());
  EXPECT_EQ(projectHeader.mapMode, 0);
  EXPECT_EQ(projectHeader.zoomCorrection, 0) << "no resets in the advanced mode";
  EXPECT_EQ(projectHeader.ownMapExtent[2], 0.0) << "the extent is the simple dialog's";
}

TEST_F(MapDialog, AdvancedStoresTheBaseMapTheMapsAndTheOverlays) {
  baseMap(u"SelmaroSat", "a.mvm");
  baseMap(u"Relief", "b.mvm");
  ownMap(u"Alpen", false, "1.mvm");
  ownMap(u"Insel", true, "2.mvm");  // of the simple mode: listed nowhere here
  installedImage(u"Velturon_Roads", false, "v.mvm");
  projectMap(0, u"Relief");
  projectMap(2, u"Alpen");
  projectHeader.boundariesColor = 0x80FF0000;
  projectHeader.cityNamesColor = 0xFF00FF00;
  projectHeader.cityLightsShown = 1;
  // Flips the colour and leaves the top byte, so the transparency must come through unchanged:
  // 0x80FF0000 becomes 0x8000FFFF and 0xFF00FF00 becomes 0xFFFF00FF.
  mapDialogServices.showColorRequester = [](int mode, std::uint32_t* colour, int, int) {
    EXPECT_EQ(mode, 1) << "with transparency";
    *colour ^= 0x00FFFFFF;
  };
  script({[&] {
            EXPECT_EQ(entryOf(103), 1);
            // The installed folder is read first: Off, Velturon_Roads, Alpen.
            EXPECT_EQ(entriesOf(MAP_CHOICE_1), 3);
            EXPECT_EQ(entryOf(MAP_CHOICE_1), 0);
            // Layer 2 of the project fills choice 113. Alpen is the second listed map, so it is
            // entry 2 behind Off.
            EXPECT_EQ(entryOf(113), 2);
            EXPECT_EQ(entryOf(114), 0);
            EXPECT_EQ(entriesOf(MAP_OWN_CHOICE), 1) << "only Alpen may be removed";
            EXPECT_EQ(std::u16string(mapListText), u"Alpen");
            choose(103, 0);
          },
          [&] { choose(114, 2); },  // the same map twice
          [&] { choose(MAP_CHOICE_1, 1); },
          [&] { clickControl(116); },  // boundaries on
          [&] { clickControl(124); },  // city lights off
          [&] { clickControl(117); },
          [&] { clickControl(120); },
          [&] {
            // The state has to last through the later clicks on the colour buttons 117 and 120.
            EXPECT_EQ(dialogControl(116)->checked, 1);
            EXPECT_EQ(dialogControl(124)->checked, 0);
            clickControl(MAP_OK);
          }});
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CHANGED);
  EXPECT_TRUE(scriptDone());
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[0]), basePrefix(u"SelmaroSat").bytes());
  Prefix roads;
  roads.name = u"Velturon_Roads";
  roads.format = u"PNG";
  roads.mode = 1;
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[1]), roads.bytes());
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[2]), ownPrefix(u"Alpen").bytes());
  // Layers 2 and 3 hold the same map: choosing one twice is allowed, and each choice stores its
  // own copy.
  EXPECT_EQ(bytesOf(projectHeader.mapLayers[3]), ownPrefix(u"Alpen").bytes());
  EXPECT_EQ(projectHeader.boundariesShown, 1);
  EXPECT_EQ(projectHeader.cityLightsShown, 0);
  EXPECT_EQ(projectHeader.cityNamesShown, 0);
  EXPECT_EQ(projectHeader.boundariesColor, 0x8000FFFFu);
  EXPECT_EQ(projectHeader.cityNamesColor, 0xFFFF00FFu);
  EXPECT_EQ(projectHeader.mapBackgroundColor, 0u) << "the background is the simple dialog's";
}

TEST_F(MapDialog, AdvancedFadingButtonsFollowTheirMapsAndOpenTheFadingDialog) {
  baseMap(u"SelmaroSat", "a.mvm");
  ownMap(u"Alpen", false, "1.mvm");
  projectMap(3, u"Alpen");
  static std::vector<int> asked;
  // Static because the hook cannot capture, and therefore cleared by hand in case the test is
  // repeated in one process.
  asked.clear();
  mapDialogServices.showVisibilityDialog = [](int w, int map, int h) {
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    asked.push_back(map);
  };
  script({[&] {
            // Buttons 121 to 123 belong to the choices 112 to 114. Only the third additional map
            // is set at the start, so only its button is usable.
            EXPECT_TRUE(isDisabled(121));
            EXPECT_TRUE(isDisabled(122));
            EXPECT_FALSE(isDisabled(123));
            choose(MAP_CHOICE_1, 1);
          },
          [&] {
            EXPECT_FALSE(isDisabled(121)) << "usable at once";
            clickControl(121);
          },
          [&] { clickControl(123); },
          [&] { choose(114, 0); },
          [&] {
            EXPECT_TRUE(isDisabled(123));
            clickControl(MAP_CANCEL);
          }});
  EXPECT_EQ(showAdvancedMapDialog(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
  // Buttons 121 and 123 pass the map numbers 0 and 2, counted from zero.
  EXPECT_EQ(asked, (std::vector<int>{0, 2}));
}

TEST_F(MapDialog, AdvancedTogglesKeepThePassAndColoursAloneChangeNoMaps) {
  baseMap(u"SelmaroSat", "a.mvm");
  mapDialogServices.showColorRequester = [](int, std::uint32_t* colour, int, int) { *colour = 0xFF123456; };
  const GuiPanel* firstPanel = nullptr;
  script({[&] {
            firstPanel = mapDialogPanel;
            clickControl(117);
          },
          [&] { clickControl(MAP_OK); }});
  // A new colour alone leaves the result at 0, while the toggle in the second run sets the change
  // flag.
  EXPECT_EQ(showAdvancedMapDialog(WIDTH, HEIGHT), 0);
  EXPECT_EQ(projectHeader.boundariesColor, 0xFF123456u);
  script({[&] {
            firstPanel = mapDialogPanel;
            clickControl(119);
          },
          [&] {
            // The same pointer shows that the controls were kept and not built anew, because
            // onRelease answered MAP_WAIT.
            EXPECT_EQ(mapDialogPanel, firstPanel) << "a toggle keeps the pass";
            clickControl(MAP_OK);
          }});
  EXPECT_EQ(showAdvancedMapDialog(WIDTH, HEIGHT), MAP_RESULT_CHANGED);
  EXPECT_EQ(projectHeader.cityNamesShown, 1);
}

TEST_F(MapDialog, AdvancedBoundariesTintThePreviewAtOnceAndUntintIt) {
  baseMap(u"SelmaroSat", "a.mvm");
  tree.folder("maps/SelmaroSat");
  ASSERT_TRUE(writePicture(tree.path("maps/SelmaroSat/preview.png"), 384, 192));
  registerMapDir("SelmaroSat", tree.path("maps/SelmaroSat/"));
  projectHeader.boundariesColor = 0xFFFF0000;
  // The USA and Canada meet at (74, 43) of the mask.
  auto previewPixel = [&] { return front(mapDialogX + 24 + 74, mapDialogY + 104 + 43); };
  // The test picture encodes its own coordinates: red is x, green is y and blue is their sum, here
  // 74, 43 and 117. A preview drawn at the wrong place would give another colour.
  const std::uint32_t plain = packRgb(74, 43, 74 + 43);
  // Taken from the mask itself, so the expected tint follows the table.
  const int m = boundaryMask[43][74];
  // Blends opaque red over the picture by the mask value m: 0 leaves the pixel alone and 255 makes
  // it pure red. With m = 128 the result would be 164, 21, 58, since each division drops its
  // remainder.
  const std::uint32_t tinted =
      packRgb(((255 - m) * 74 + m * 255) / 255, ((255 - m) * 43) / 255, ((255 - m) * (74 + 43)) / 255);
  script({[&] {
            EXPECT_EQ(previewPixel() & 0xFFFFFF, plain);
            clickControl(116);
          },
          [&] {
            // The pixel is read in the step after the click, so the preview must have been redrawn
            // without reopening the dialog.
            EXPECT_EQ(previewPixel() & 0xFFFFFF, tinted);
            clickControl(116);
          },
          [&] {
            EXPECT_EQ(previewPixel() & 0xFFFFFF, plain);
            clickControl(MAP_CANCEL);
          }});
  EXPECT_EQ(showAdvancedMapDialog(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
  EXPECT_TRUE(scriptDone());
}

TEST_F(MapDialog, AdvancedWithoutAPreviewShowsAnEmptyFrame) {
  baseMap(u"SelmaroSat", "a.mvm");
  // The map is registered, but its folder does not exist, so there is no picture to load.
  registerMapDir("SelmaroSat", tree.path("nowhere/"));
  script({[&] {
    const std::uint32_t inside = front(mapDialogX + 24 + 100, mapDialogY + 104 + 50);
    EXPECT_EQ(inside & 0xFFFFFF, 0u) << "black inside the frame";
    clickControl(MAP_CANCEL);
  }});
  EXPECT_EQ(showAdvancedMapDialog(WIDTH, HEIGHT), MAP_RESULT_CANCELLED);
}

TEST_F(MapDialog, AdvancedImportRunsInTheAdvancedModeAndRebuildsTheLists) {
  baseMap(u"SelmaroSat", "a.mvm");
  static MapDialog* self;
  self = this;
  mapDialogServices.importOwnMap = [](int, int) {
    EXPECT_EQ(ownMapImportSimple, 0);
    // Adds the map although the hook then reports a cancel. The list growing from one entry to two
    // can therefore come only from the reload.
    self->ownMap(u"Neu", false, "neu.mvm");
    return 1;  // even a cancelled import rebuilds the lists
  };
  script({[&] {
            EXPECT_EQ(entriesOf(MAP_CHOICE_1), 1);
            clickControl(MAP_IMPORT);
          },
          [&] {
            EXPECT_EQ(entriesOf(MAP_CHOICE_1), 2);
            EXPECT_EQ(entryOf(MAP_CHOICE_1), 0) << "the advanced dialog chooses nothing by itself";
            clickControl(MAP_OK);
          }});
  // importOwnMapFrom sets the change flag before the import runs, so a cancelled one is reported
  // as well.
  EXPECT_EQ(showMapSelection(WIDTH, HEIGHT), MAP_RESULT_CHANGED);
}

}  // namespace
