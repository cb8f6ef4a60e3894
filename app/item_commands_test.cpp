// The buttons of the stopover, head-object, light, text-design, free-object
// and free-text pages on the headless program, with the dialogs answered by
// the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_table.h"
#include "app/free_object_commands.h"
#include "app/free_text_commands.h"
#include "app/item_test_fixture.h"
#include "app/point_item_commands.h"
#include "engine/point_editing.h"
#include "engine/route_object_binding.h"
#include "engine/scene_handles.h"
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"
#include "gui/dialog_script.h"
#include "gui/message_box.h"

namespace {

using itemtest::loadsFailing;

// What the fake dialogs were asked and answer.
int selectionAnswer = 0;       // the object selection's result bits
// Counted so that a test can show that the dialog was not opened at all.
int selectionsShown = 0;
// The mode of the last call, with -1 for no call yet: 0 for a stopover object, 1 for a new globe
// object that may import a group.
int selectionMode = -1;
int textInputAnswer = 1;       // 0 Ok, 1 Cancel
// Null leaves the first line as the caller passed it, even when the answer is Ok.
const char16_t* typedFirstLine = nullptr;
// The address the requester was given, not a copy of the colour, so a test can check which field
// would be edited.
std::uint8_t* colourAsked = nullptr;
int colourMode = -1;
FontNode chosenFont{};
bool fontChosen = false;
int photoFound = 0;
double photoLongitude = 0, photoLatitude = 0;
// The number of types the chosen group pretends to have; fakeGroup cuts it to the caller's
// capacity.
int groupSize = 0;
int progressOpened = 0;

int fakeSelection(int mode, PoolObjectRef* ref, int, int, double, double) {
  ++selectionsShown;
  selectionMode = mode;
  // Writes the name into the caller's reference as a real choice would and leaves the other fields
  // alone. Tests can therefore prepare flags and a position in the record beforehand, and can see
  // whether a failed load puts the old name back.
  if (selectionAnswer & 0x1) u16copy(ref->objectName, 32, u"tower");
  return selectionAnswer;
}
int fakeTextInput(char16_t* line1, char16_t*, char16_t*, char16_t*, char16_t*, int, int) {
  // Writes the first line alone; lines two to five stay as the caller passed them.
  if (textInputAnswer == 0 && typedFirstLine) u16copy(line1, TEXT_LINE_UNITS, typedFirstLine);
  return textInputAnswer;
}
// Changes no colour; the tests look at the address and mode it was called with.
int fakeColour(int mode, std::uint8_t* colour, int, int) {
  colourAsked = colour;
  colourMode = mode;
  return 0;
}
const FontNode* fakeFontChooser(const char16_t*, int, int) { return fontChosen ? &chosenFont : nullptr; }
int fakeGeotag(double* longitude, double* latitude) {
  if (!photoFound) return 0;
  *longitude = photoLongitude;
  *latitude = photoLatitude;
  return 1;
}
int fakeGroup(const PoolObjectRef& chosen, PoolObjectRef* references, int capacity) {
  // Never writes past the caller's array, as the contract with a capacity asks.
  const int count = std::min(groupSize, capacity);
  for (int i = 0; i < count; ++i) {
    references[i] = PoolObjectRef{};
    references[i].typeGroup = chosen.typeGroup;
    references[i].objectIndex = std::uint16_t(i);
    // The second type gets an empty name, which loadUnlessEmpty refuses. That puts a failure in
    // the middle of a group, with a type that loads on either side.
    u16copy(references[i].objectName, 32, i == 1 ? u"" : u"house");
  }
  // The first type has a position of its own.
  if (count > 0) {
    // With this flag set the position in the reference counts as the type's own, and the program
    // asks whether to use it.
    references[0].flags = 0x20000;
    references[0].longitude = 3.25f;
    references[0].latitude = 44.5f;
  }
  return count;
}
// Stands in for the loader in the group test: a reference without a name fails and any other gives
// an empty 3-D object.
MRV::Object* loadUnlessEmpty(const PoolObjectRef& ref, int) {
  if (ref.objectName[0] == 0) return nullptr;
  return new MRV::Object3D(nullptr, u"", false, false);
}
int fakeOpenProgress(int, int) {
  ++progressOpened;
  return 0;
}

// Fixture of all tests here. It puts the fake dialogs into the hook tables and builds a small
// project: route 0 with two points, the second one current, and a known camera. Tests set the
// answers, run a command by its button id and look at records, undo history and asked dialogs.
class ItemCommands : public itemtest::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // The answers are globals and outlive a test, so each one is reset here; otherwise the order
    // of the tests would matter.
    selectionAnswer = selectionsShown = 0;
    selectionMode = -1;
    textInputAnswer = 1;
    typedFirstLine = nullptr;
    colourAsked = nullptr;
    colourMode = -1;
    fontChosen = false;
    photoFound = 0;
    groupSize = 0;
    progressOpened = 0;
    // The hooks are set after the base SetUp, so that these fakes are the ones in force when the
    // test body runs.
    mapsHooks.showObjectSelection = fakeSelection;
    mapsHooks.readPhotoGeotag = fakeGeotag;
    mapsHooks.groupTypeReferences = fakeGroup;
    itemDialogs.showTextInput = fakeTextInput;
    itemDialogs.showColorRequester = fakeColour;
    itemDialogs.showFontChooser = fakeFontChooser;
    projectHeader.currentRoute = 0;
    // Two points are the least a route needs for the link commands, so the tests with route 0 pass
    // that check.
    addPoint(0, 8.0, 47.0);
    addPoint(0, 9.0, 48.0);
    projectHeader.currentPoint[0] = 1;
    // Not a whole number on purpose: the default fade of one second has to be rounded, to 30
    // frames.
    projectHeader.frameRate = 29.97;
    // longitude, latitude, range, pitch, heading, horizon
    const double camera[6] = {11.5, 46.5, 20000, 30, 0, 0};
    // New globe objects and texts land at 11.5, 46.5 unless something else gives them a position.
    // These values differ from both route points, so a mix-up would show.
    std::copy(camera, camera + 6, cameraValues);
  }

  // The current point of the current route, index 1. Its keys in the tracks have the same index.
  RoutePoint& point() { return *routePoints[0][1]; }

  // A picture file the file dialog can choose.
  std::u16string picture(const std::string& name) {
    const std::filesystem::path path = folder_ / "pictures" / name;
    // The name may hold folders of its own, such as earlier/harbour.jpg, so the parents are made
    // first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "picture";
    return utf8ToUtf16(path.string());
  }
  // Ends with a slash, as the folder passed to the file dialog does.
  std::u16string picturesFolder() { return utf8ToUtf16((folder_ / "pictures").string() + "/"); }

  // A library object in the record's slot, as a load would have made it.
  void giveObject(SceneHandle& handle) { handle = attachSceneObject(new MRV::Object3D(nullptr, u"", false, false)); }

  const AskedDialog* lastAsked(AskedDialogKind kind) {
    const auto& asked = askedDialogs();
    // Goes from the newest entry back, so an earlier dialog of the same kind does not hide the
    // latest one. Null when none was asked; tests assert that before they read through the
    // pointer.
    for (auto i = asked.rbegin(); i != asked.rend(); ++i)
      if (i->kind == kind) return &*i;
    return nullptr;
  }
  // Counts every message since the list was last cleared. Tests keep the number before a command
  // and compare it afterwards to show that no question came.
  int messagesAsked() {
    int n = 0;
    for (const AskedDialog& a : askedDialogs()) n += a.kind == ASKED_MESSAGE_BOX;
    return n;
  }
};

// ---------------------------------------------------------------- stopover and head objects

TEST_F(ItemCommands, SelectObjectWithKindOffOnlyRefreshes) {
  // Kind 0 means that the point has no object to choose. The command still records its undo step
  // and makes the preview out of date, but opens neither the selection nor a file dialog.
  point().stopObjectKind = 0;
  EXPECT_EQ(runCommand(521), 1);
  EXPECT_EQ(newestUndoKind(), 25);
  EXPECT_EQ(point().stopObject, 0u);
  EXPECT_EQ(selectionsShown, 0);
  EXPECT_TRUE(askedDialogs().empty());
  EXPECT_EQ(previewUpToDate, 0);
}

TEST_F(ItemCommands, AStopoverPictureIsReplacedOnlyByOneThatWasMade) {
  point().stopObjectKind = 2;
  giveObject(point().stopObject);
  // The handle is the test's witness: while it is unchanged the object was kept, and once it leads
  // to nothing the object is gone.
  const SceneHandle old = point().stopObject;
  const std::u16string first = picture("harbour.jpg");
  u16copy(point().stopObjectPicture, PICTURE_PATH_UNITS, first.c_str());

  // Cancel keeps the old object and path.
  scriptFileAnswer(nullptr);
  runCommand(521);
  EXPECT_EQ(point().stopObject, old);
  ASSERT_NE(lastAsked(ASKED_FILE_DIALOG), nullptr);
  EXPECT_EQ(lastAsked(ASKED_FILE_DIALOG)->path, picturesFolder()) << "opened in the picture's folder";

  // A picture that cannot be made keeps them too.
  const std::u16string second = picture("bay.jpg");
  // The file exists and is chosen, but making the picture fails. The new object must therefore be
  // made before the old one is given up.
  loadsFailing = 1;
  scriptFileAnswer(second.c_str());
  runCommand(521);
  EXPECT_EQ(point().stopObject, old);
  EXPECT_EQ(std::u16string(point().stopObjectPicture), first);

  // A made one replaces both.
  loadsFailing = 0;
  scriptFileAnswer(second.c_str());
  runCommand(521);
  EXPECT_NE(point().stopObject, 0u);
  // The old handle must no longer lead to an object; a new handle in the point alone would not
  // show that the old object was released.
  EXPECT_EQ(sceneObjectOf(old), nullptr);
  EXPECT_EQ(std::u16string(point().stopObjectPicture), second);
  // A picture gets a fixed radius of 100, whatever the point held before.
  EXPECT_EQ(point().stopObjectRadius, 100.0);
  EXPECT_EQ(std::u16string(preferences.imageFolder), second) << "the last chosen picture, file name included";
}

TEST_F(ItemCommands, APictureDialogWithoutAPathOpensWhereTheLastPictureWas) {
  point().stopObjectKind = 2;
  const std::u16string last = picture("earlier/harbour.jpg");
  // The preference keeps the whole path of the last picture. The command has to cut off the file
  // name, so earlier/harbour.jpg opens the dialog in earlier/.
  u16copy(preferences.imageFolder, PREFERENCE_PATH_UNITS, last.c_str());
  scriptFileAnswer(nullptr);
  runCommand(521);
  ASSERT_NE(lastAsked(ASKED_FILE_DIALOG), nullptr);
  EXPECT_EQ(lastAsked(ASKED_FILE_DIALOG)->path, picturesFolder() + u"earlier/");
}

TEST_F(ItemCommands, APicturePathLongerThanItsFieldIsRefused) {
  point().stopObjectKind = 2;
  std::string deep;
  // The folder names alone make 260 characters: 10 names of 8 with their slash and 20 names of 9.
  for (int i = 0; i < 30; ++i) deep += "folder" + std::to_string(i) + "/";
  const std::u16string tooLong = picture(deep + "picture.jpg");
  // Guards the test itself: the path needs a place for its terminator too, so a length equal to
  // the field is already too long. If the field grew, this would fail instead of letting the test
  // pass for nothing.
  ASSERT_GE(tooLong.size(), std::size_t(PICTURE_PATH_UNITS));
  scriptFileAnswer(tooLong.c_str());
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  const std::u16string lastPicture = preferences.imageFolder;
  runCommand(521);
  ASSERT_NE(lastAsked(ASKED_MESSAGE_BOX), nullptr);
  EXPECT_EQ(lastAsked(ASKED_MESSAGE_BOX)->text, u"Error loading object!");
  EXPECT_EQ(point().stopObjectPicture[0], 0);
  // A refused picture must not become the folder for the next dialog either.
  EXPECT_EQ(std::u16string(preferences.imageFolder), lastPicture);
  // Refused before any loading, so no picture was made and thrown away.
  EXPECT_TRUE(itemtest::picturesMade.empty());
}

TEST_F(ItemCommands, ALibraryStopoverObjectIsKeptOnCancelAndFailure) {
  point().stopObjectKind = 1;
  giveObject(point().stopObject);
  const SceneHandle old = point().stopObject;
  // A name that differs from the tower the fake selection writes, so the reference shows which of
  // the two was kept.
  u16copy(point().stopObjectRef.objectName, 32, u"church");

  selectionAnswer = 0;  // cancelled
  runCommand(521);
  EXPECT_EQ(point().stopObject, old);

  // The object was chosen and is another one than before, so the command has to load it.
  selectionAnswer = 0x1 | 0x4;
  loadsFailing = 1;
  runCommand(521);
  EXPECT_EQ(point().stopObject, old);
  // The fake has already written tower into the reference it was given, so church here proves that
  // a failed load does not leave the new choice in the record.
  EXPECT_EQ(std::u16string(point().stopObjectRef.objectName), u"church") << "the reference as it was";

  loadsFailing = 0;
  runCommand(521);
  EXPECT_NE(point().stopObject, old);
  EXPECT_EQ(sceneObjectOf(old), nullptr);
  EXPECT_EQ(std::u16string(point().stopObjectRef.objectName), u"tower");
  EXPECT_EQ(selectionMode, 0) << "no import of a whole group here";
}

// A new head object starts with size 100 and the other six pose tracks at 0, but a mere change of
// style or of an already sized picture must not lose the user's adjustments. The table runs
// through both outcomes for both kinds.
TEST_F(ItemCommands, AHeadObjectKeepsOrResetsItsPose) {
  Track* tracks = routeSlots[0].tracks;
  auto setPose = [&](double size) {
    // Track 8 holds the size and tracks 9 to 14 the rest of the pose. Index 1 is the key of the
    // current point.
    tracks[8].keys[1].value = size;
    // Each track gets its own number as value, so a kept pose is told from a reset one and a swap
    // between tracks would show as well.
    for (int t = 9; t <= 14; ++t) tracks[t].keys[1].value = t;
  };
  struct Case {
    const char* name;
    int kind, selection;
    double sizeBefore;
    bool reset;
  };
  const Case cases[] = {
      {"picture, size key 0", 2, 0, 0.0, true},
      {"picture, size key set", 2, 0, 50.0, false},
      {"3-D, another object", 1, 0x1 | 0x4, 50.0, true},
      {"3-D, only the style", 1, 0x1 | 0x2, 50.0, false},
  };
  const std::u16string file = picture("head.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind decides which dialog the command opens: 2 asks for a picture file, 1 for a library
    // object.
    point().headObjectKind = std::int16_t(c.kind);
    setPose(c.sizeBefore);
    selectionAnswer = c.selection;
    // Scripted for the picture rows alone, since the 3-D rows open no file dialog and would leave
    // the answer over for a later one.
    if (c.kind == 2) scriptFileAnswer(file.c_str());
    runCommand(616);
    EXPECT_NE(point().headObject, 0u);
    // In the second row the size 50 stays 50; in the first and third it becomes 100.
    EXPECT_EQ(tracks[8].keys[1].value, c.reset ? 100.0 : c.sizeBefore);
    for (int t = 9; t <= 14; ++t) EXPECT_EQ(tracks[t].keys[1].value, c.reset ? 0.0 : double(t)) << t;
    EXPECT_EQ(newestUndoKind(), 96);
  }
  // "Change adjustments" takes the point's own head object away.
  point().headObjectKind = 3;
  // With kind 3 no dialog is scripted; the command has to end with an empty handle.
  runCommand(616);
  EXPECT_EQ(point().headObject, 0u);
}

TEST_F(ItemCommands, FiveEmptyStopoverLinesGiveFourLineFeeds) {
  point().stopText = attachSceneObject(itemtest::makeText(u"", nullptr, 0));
  std::memset(point().stopTextLines, 0, sizeof point().stopTextLines);
  // One line is filled so that Cancel has something to keep and Ok with an empty line has
  // something to clear.
  u16copy(point().stopTextLines[0], TEXT_LINE_UNITS, u"kept");
  auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(point().stopText));
  // Checked once, since both halves of the test read the same scene text.
  ASSERT_NE(text, nullptr);

  textInputAnswer = 1;  // Cancel: the lines stay
  runCommand(552);
  EXPECT_EQ(std::u16string(point().stopTextLines[0]), u"kept");
  // The scene text was made empty and stays so, although the record holds a line: after Cancel
  // nothing is copied from the record.
  EXPECT_EQ(text->getTextDrawable()->getText().createUTF8EncodedString(), "");

  textInputAnswer = 0;
  typedFirstLine = u"";
  runCommand(552);
  // Lines are joined with a line feed between them and none is left out for being empty, so five
  // lines give 5 - 1 = 4.
  EXPECT_EQ(text->getTextDrawable()->getText().createUTF8EncodedString(), "\n\n\n\n");
  EXPECT_EQ(newestUndoKind(), 94);
}

// Compares the addresses passed to the requester with byte offsets in the project header and the
// route point. This also pins the layout of those records: a field inserted before one of the
// colours makes the test fail.
TEST_F(ItemCommands, TheColourButtonsOpenTheRequesterOnTheirColour) {
  struct Case {
    int button;
    const void* colour;
    int mode, undo;
  };
  const auto* header = reinterpret_cast<const std::uint8_t*>(&projectHeader);
  const auto* line = reinterpret_cast<const std::uint8_t*>(&point());
  const Case cases[] = {
      {665, header + 124, 0, 211},
      {666, header + 128, 0, 212},
      {701, header + 520 + 160, 0, 217},  // font slot 0
      {703, header + 520 + 164, 1, 219},
      {2502, line + 16, 1, 19},
      {365, header + 136, 1, 206},
  };
  // The font buttons work on the current slot. With slot 0 the expected address is the start of
  // the slots at 520 plus the offset inside a slot, 160 or 164.
  projectHeader.currentFontSlot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared in each round, or a button that opened nothing would pass with the address of the
    // one before.
    colourAsked = nullptr;
    EXPECT_EQ(runCommand(c.button), 1);
    EXPECT_EQ(colourAsked, c.colour);
    EXPECT_EQ(colourMode, c.mode);
    EXPECT_EQ(newestUndoKind(), c.undo);
  }
}

TEST_F(ItemCommands, TheFontButtons) {
  // Slot 2 rather than 0, so that a command ignoring the current slot would be noticed.
  projectHeader.currentFontSlot = 2;
  u16copy(projectHeader.fontSlots[2].fontFile, 80, u"arial.ttf");
  // No font chosen: only the undo step.
  runCommand(700);
  EXPECT_EQ(newestUndoKind(), 215);
  EXPECT_EQ(std::u16string(projectHeader.fontSlots[2].fontFile), u"arial.ttf");
  // A chosen font's name goes whole into the slot.
  fontChosen = true;
  // Holds a folder and accented letters, so a name cut at the slash or narrowed to bytes would not
  // compare equal.
  u16copy(chosenFont.fileName, FONT_FILE_UNITS, u"sub/Bérénice.ttf");
  runCommand(700);
  EXPECT_EQ(std::u16string(projectHeader.fontSlots[2].fontFile), u"sub/Bérénice.ttf");
  // A font style that cannot be read changes nothing but the undo history.
  clearUndoHistory();
  // A copy of the whole header; the comparison below covers all font slots, not just the current
  // one.
  const ProjectHeader before = projectHeader;
  scriptFileAnswer(nullptr);
  runCommand(716);
  // The history was emptied above, so the single step is the one of this command, recorded before
  // the file was asked for.
  EXPECT_EQ(undoCount, 1);
  EXPECT_EQ(std::memcmp(&before.fontSlots, &projectHeader.fontSlots, sizeof before.fontSlots), 0);
}

// ---------------------------------------------------------------- free objects

TEST_F(ItemCommands, ACancelledNewObjectCreatesAndRecordsNothing) {
  selectionAnswer = 0;
  runCommand(901);
  EXPECT_EQ(projectHeader.objectCount, 0);
  // For a new object the step follows the creation, so a cancelled choice leaves the history
  // empty, unlike the buttons that change an existing one.
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(selectionMode, 1) << "a globe object offers the group import";
}

// The position of a new object has three sources: the middle of the view when it is static, the
// library position when it has one and the user accepts it, and the camera otherwise. The rows
// cover these and the refused position; all other defaults are the same for each.
TEST_F(ItemCommands, ANewLibraryObjectStartsWithItsDefaults) {
  struct Case {
    const char* name;
    int kind;  // newObjectKind
    std::uint32_t flags;
    int answer;  // to the library-position question, 0 none asked
    double longitude, latitude;
  };
  const Case cases[] = {
      {"static", 0x2, 0, 0, 50, 50},
      {"globe, no own position", 0, 0, 0, 11.5, 46.5},
      {"own position taken", 0, 0x20000, MESSAGE_FIRST_BUTTON, 3.25, 44.5},
      {"own position refused", 0, 0x20000, MESSAGE_SECOND_BUTTON, 11.5, 46.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearUndoHistory();
    // Reset in each round, so that a flight seen at the end was started by this row.
    cameraFlight = CameraFlight{};
    // The bits of the kind of object to create: 0x2 makes it static, and 0x1, used by the picture
    // test, makes it a picture.
    projectHeader.sidePanelState3516 = std::int16_t(c.kind);
    // The rows share one project, so each adds its object behind the ones before, at indices 0 to
    // 3.
    const int index = projectHeader.objectCount;
    // Prepared in the slot the new object will take. The fake selection writes just a name there,
    // so the flags and position pass for those of the chosen type.
    objectRecords[index].libraryRef.flags = c.flags;
    objectRecords[index].libraryRef.longitude = 3.25f;
    objectRecords[index].libraryRef.latitude = 44.5f;
    selectionAnswer = 0x1;
    // An answer is scripted just where a question is expected.
    if (c.answer) scriptMessageAnswer(c.answer);
    runCommand(901);
    ASSERT_EQ(projectHeader.objectCount, index + 1);
    const ObjectRecord& r = objectRecords[index];
    EXPECT_EQ(projectHeader.currentObject, index);
    EXPECT_NE(r.sceneObject, 0u);
    EXPECT_EQ(r.isStatic, c.kind == 0x2 ? 1 : 0);
    EXPECT_DOUBLE_EQ(r.longitude, c.longitude);
    EXPECT_DOUBLE_EQ(r.latitude, c.latitude);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.size, 100);
    EXPECT_EQ(r.altitude, 0.0);
    EXPECT_EQ(r.fadeInFrames, 30);  // one second at 29.97 frames
    EXPECT_EQ(r.fadeOutFrames, 30);
    EXPECT_EQ(r.stopFrames, 0);
    EXPECT_EQ(r.boundPointId, -1);
    EXPECT_EQ(r.sidePanelSetting, -1);
    EXPECT_EQ(newestUndoKind(), 127);
    // The camera flies when the library position is accepted, since the object may then lie out of
    // view. An object placed at the camera needs no flight.
    EXPECT_EQ(cameraFlight.active, c.answer == MESSAGE_FIRST_BUTTON ? 1 : 0);
  }
}

TEST_F(ItemCommands, TheLibraryPositionQuestionSwitchedOffCountsAsYes) {
  objectRecords[0].libraryRef.flags = 0x20000;
  objectRecords[0].libraryRef.longitude = 3.25f;
  selectionAnswer = 0x1;
  // This answer means yes and also switches the question off for later.
  scriptMessageAnswer(MESSAGE_FIRST_NOT_AGAIN);
  runCommand(901);
  EXPECT_TRUE(preferences.dismissedMessages & 0x2000);
  // The next record gets another longitude, 5.5 instead of 3.25, so a position carried over from
  // the first object would be noticed.
  objectRecords[1].libraryRef.flags = 0x20000;
  objectRecords[1].libraryRef.longitude = 5.5f;
  const int asked = messagesAsked();
  runCommand(901);
  // No further message appeared, and the check below shows that the own position was taken all the
  // same.
  EXPECT_EQ(messagesAsked(), asked);
  EXPECT_DOUBLE_EQ(objectRecords[1].longitude, 5.5);
}

// A picture on the globe can take the position stored in the photo. The program asks first, falls
// back to the camera on No or when there is none, and on the simple map shows a note instead and
// uses the camera.
TEST_F(ItemCommands, ANewPictureLiesAtThePhotoOrTheCamera) {
  struct Case {
    const char* name;
    int mapMode, found, answer;
    double longitude, latitude;
    int messages;
  };
  const Case cases[] = {
      {"advanced, Yes", 0, 1, MESSAGE_FIRST_BUTTON, 2.5, 41.5, 1},
      {"advanced, No", 0, 1, MESSAGE_SECOND_BUTTON, 11.5, 46.5, 1},
      {"advanced, no position", 0, 0, 0, 11.5, 46.5, 0},
      {"simple map", 1, 1, MESSAGE_FIRST_BUTTON, 11.5, 46.5, 1},
  };
  const std::u16string file = picture("a-rather-long-name-of-a-holiday-photo.jpg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row with an empty list of asked dialogs, so the number of messages can be
    // compared directly.
    clearDialogScript();
    projectHeader.mapMode = std::int16_t(c.mapMode);
    projectHeader.sidePanelState3516 = 0x1;  // a globe picture
    photoFound = c.found;
    photoLongitude = 2.5, photoLatitude = 41.5;
    scriptFileAnswer(file.c_str());
    if (c.answer) scriptMessageAnswer(c.answer);
    const int index = projectHeader.objectCount;
    runCommand(901);
    ASSERT_EQ(projectHeader.objectCount, index + 1);
    const ObjectRecord& r = objectRecords[index];
    EXPECT_EQ(r.kind, 1);
    EXPECT_DOUBLE_EQ(r.longitude, c.longitude);
    EXPECT_DOUBLE_EQ(r.latitude, c.latitude);
    // A globe picture starts at altitude 100, where a library object starts at 0.
    EXPECT_EQ(r.altitude, 100.0);
    EXPECT_EQ(r.modelRadius, 100.0);
    EXPECT_EQ(std::u16string(r.picture), file);
    // The display name is the file name cut to 30 characters, here in the middle of a word, while
    // the picture path above is kept whole.
    EXPECT_EQ(std::u16string(r.libraryRef.displayName), u"a-rather-long-name-of-a-holida");
    EXPECT_EQ(messagesAsked(), c.messages);
    // The one message in this row must be the note and not the question, which the count alone
    // would not tell.
    if (c.mapMode == 1) { EXPECT_EQ(lastAsked(ASKED_MESSAGE_BOX)->text, u"This feature is not available with the simple map mode!"); }
  }
  // A static picture starts in the middle of the view.
  projectHeader.sidePanelState3516 = 0x3;
  // photoFound is still set from the last row and no message is scripted: a static picture takes
  // no position from the photo.
  scriptFileAnswer(file.c_str());
  runCommand(901);
  const ObjectRecord& r = objectRecords[projectHeader.objectCount - 1];
  EXPECT_EQ(r.isStatic, 1);
  EXPECT_EQ(r.longitude, 50.0);
  EXPECT_EQ(r.latitude, 50.0);
  EXPECT_EQ(r.altitude, 0.0);
}

TEST_F(ItemCommands, TheGroupImportMakesEveryTypeThatLoads) {
  // Replaces the loader of the fixture, which either fails or works for every reference, by one
  // that decides by name.
  engineHooks.loadPoolObject = loadUnlessEmpty;
  engineHooks.openProgressWindow = fakeOpenProgress;
  // 0x1 says that something was chosen and 0x8 that its whole group is to be imported.
  selectionAnswer = 0x1 | 0x8;
  groupSize = 3;  // the second type does not load
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);  // the first type's own position is taken
  runCommand(901);
  // Three types less the one that does not load; the failure neither ends the import nor leaves a
  // gap in the table.
  ASSERT_EQ(projectHeader.objectCount, 2);
  // One progress window for the whole group, not one per type.
  EXPECT_EQ(progressOpened, 1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(objectRecords[i].modelRadius, 500000.0);
    // The type without a position takes the one accepted last.
    EXPECT_DOUBLE_EQ(objectRecords[i].longitude, 3.25);
    EXPECT_DOUBLE_EQ(objectRecords[i].latitude, 44.5);
    EXPECT_EQ(objectRecords[i].isStatic, 0);
  }
  // Record 1 holds the type with index 2, because the type with index 1 was skipped.
  EXPECT_EQ(objectRecords[1].libraryRef.objectIndex, 2);
  // Each imported object has a step of its own, so two records give two steps.
  EXPECT_EQ(undoCount, 2);
  // A group without types imports nothing.
  groupSize = 0;
  runCommand(901);
  EXPECT_EQ(projectHeader.objectCount, 2);
}

TEST_F(ItemCommands, DeletingAnObjectKeepsTheOthersAndItsUndoStep) {
  // Three objects, the last current.
  for (int i = 0; i < 3; ++i) {
    giveObject(objectRecords[i].sceneObject);
    // The sizes 10, 11 and 12 serve as labels that show which record ended up in which slot.
    objectRecords[i].size = std::int16_t(10 + i);
  }
  addObjects(3);
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);  // No
  runCommand(902);
  EXPECT_EQ(projectHeader.objectCount, 3);
  // The step is recorded before the question is answered, so it is there even after No.
  EXPECT_EQ(newestUndoKind(), 129);

  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(902);
  EXPECT_EQ(projectHeader.objectCount, 2);
  // The deleted record was the last, so the one before it, index 1, becomes current.
  EXPECT_EQ(projectHeader.currentObject, 1);
  EXPECT_EQ(objectRecords[2].size, 0) << "the freed slot is empty";
  // The undo step brings it back.
  undoLastStep();
  EXPECT_EQ(projectHeader.objectCount, 3);
  // The label 12 shows that the contents of the record came back and not just the count.
  EXPECT_EQ(objectRecords[2].size, 12);

  // With the question switched off the only object goes at once.
  preferences.dismissedMessages |= 0x40;
  projectHeader.objectCount = 1;
  projectHeader.currentObject = 0;
  // No answer is scripted, as bit 0x40 must keep the question from being asked.
  runCommand(902);
  EXPECT_EQ(projectHeader.objectCount, 0);
  EXPECT_EQ(projectHeader.currentObject, -1);
}

// The table has no spare slot behind its last record, so moving the records down must stop there:
// the last one has to arrive one slot lower and its old slot has to be cleared.
TEST_F(ItemCommands, DeletingFromAFullTableKeepsItsLastRecord) {
  // The sizes differ between neighbours and are never 0, so both a shifted and a cleared slot can
  // be recognised.
  for (int i = 0; i < MAX_OBJECTS; ++i) objectRecords[i].size = std::int16_t(i % 1000 + 1);
  objectRecords[MAX_OBJECTS - 1].size = 777;
  projectHeader.objectCount = MAX_OBJECTS;
  projectHeader.currentObject = 10;
  preferences.dismissedMessages |= 0x40;
  runCommand(902);
  EXPECT_EQ(projectHeader.objectCount, MAX_OBJECTS - 1);
  // Record 11 had size 11 + 1 = 12 and has moved down into slot 10.
  EXPECT_EQ(objectRecords[10].size, 12);
  EXPECT_EQ(objectRecords[MAX_OBJECTS - 2].size, 777);
  EXPECT_EQ(objectRecords[MAX_OBJECTS - 1].size, 0);
  // A full table takes no new object.
  projectHeader.objectCount = MAX_OBJECTS;
  selectionAnswer = 0x1;
  runCommand(901);
  // A full table is noticed before the dialog opens, so the user does not choose in vain.
  EXPECT_EQ(selectionsShown, 0);
}

TEST_F(ItemCommands, AFailedChangeKeepsTheRecord) {
  giveObject(objectRecords[0].sceneObject);
  objectRecords[0].size = 250;
  addObjects(1);
  // Stays on to the end of the test, so the picture further down cannot be made from its old file
  // either.
  loadsFailing = 1;
  runCommand(903);
  EXPECT_EQ(projectHeader.objectCount, 1);
  EXPECT_EQ(objectRecords[0].size, 250);
  // The record survives without a scene object. Code that goes through the records must therefore
  // expect a handle of 0.
  EXPECT_EQ(objectRecords[0].sceneObject, 0u);
  EXPECT_EQ(newestUndoKind(), 128);
  // A picture whose new and old files cannot be made stays as well.
  objectRecords[0].kind = 1;
  scriptFileAnswer(nullptr);
  runCommand(903);
  EXPECT_EQ(projectHeader.objectCount, 1);
}

// ---------------------------------------------------------------- links

TEST_F(ItemCommands, TheLinkNoteIsOneBitForObjectsAndTexts) {
  // One object and one text, both current, so that the link commands of the two pages have
  // something to work on.
  addObjects(1);
  addTexts(1);
  scriptMessageAnswer(MESSAGE_FIRST_NOT_AGAIN);
  runCommand(926);
  EXPECT_EQ(objectRecords[0].boundPointId, point().pointId);
  // For a linked item this field holds the index of the route, here 0; -1 goes with no link.
  EXPECT_EQ(objectRecords[0].sidePanelSetting, 0);
  EXPECT_EQ(newestUndoKind(), 130);
  const int asked = messagesAsked();
  // The text page has its own command but shares the object page's switch for the note.
  runCommand(956);
  EXPECT_EQ(messagesAsked(), asked) << "the note once switched off stays off";
  EXPECT_EQ(textRecords[0].boundPointId, point().pointId);
  EXPECT_EQ(newestUndoKind(), 167);
  runCommand(957);
  EXPECT_EQ(textRecords[0].boundPointId, -1);
  // Breaking the link resets both fields, since a route index without a point id would mean
  // nothing.
  EXPECT_EQ(textRecords[0].sidePanelSetting, -1);
}

TEST_F(ItemCommands, ALinkNeedsARouteOfTwoPoints) {
  addObjects(1);
  projectHeader.currentRoute = 4;
  // The route gets a single point, one short of what a link needs.
  addPoint(4);
  projectHeader.currentPoint[4] = 0;
  objectRecords[0].boundPointId = -1;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(926);
  EXPECT_EQ(objectRecords[0].boundPointId, -1);
  // The refusal comes before the undo step, so nothing is left to take back.
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(lastAsked(ASKED_MESSAGE_BOX)->text,
            u"This function is not available, first create the route with at least two waypoints!");
}

// Links shown on real route objects.
class LinkShow : public ItemCommands {
 protected:
  void SetUp() override {
    ItemCommands::SetUp();
    // The binding below overwrites the global hooks, so they are kept here and put back in
    // TearDown for the tests that follow.
    kept_ = routeObjectHooks;
    installRouteObjectBinding(&host_, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
    // Route 3 is the target of the links, away from the current route 0, so that a switch can be
    // seen.
    addPoint(3, 5.0, 40.0);
    addPoint(3, 6.0, 41.0);
    for (int slot : {0, 3}) {
      routeObjects[slot] = routeObjectHooks.newItinerary();
      // Ends SetUp at once when no route object was made, since the next line uses it.
      ASSERT_NE(routeObjects[slot], nullptr);
      // Each route object gets as many control points as its route has records, so an index is
      // valid in both.
      for (int i = 0; i < 2; ++i) routeObjects[slot]->addControlPoint(47.0, 8.0 + i, MARKER_WAYPOINT, 1.0f);
    }
    addObjects(1);
  }
  void TearDown() override {
    for (int slot : {0, 3}) {
      delete routeObjects[slot];
      // The table is global; the pointer is cleared so that nothing reaches the deleted object
      // later.
      routeObjects[slot] = nullptr;
    }
    routeObjectHooks = kept_;
    ItemCommands::TearDown();
  }
  RouteObjectHooks kept_;
  testkit::GlobeTestHost host_;
};

TEST_F(LinkShow, ShowSwitchesToTheLinkedRouteAndPoint) {
  // Point 0 is current at first, so arriving at point 1 must be the work of the command.
  projectHeader.currentPoint[3] = 0;
  // The link stores the persistent id of a point and not its index; the command has to find the
  // index again.
  objectRecords[0].boundPointId = routePoints[3][1]->pointId;
  objectRecords[0].sidePanelSetting = 3;
  // Set to 0 after the setup, so the count below belongs to this command alone: switching route
  // and point together may draw once.
  itemtest::renders = 0;
  runCommand(925);
  EXPECT_EQ(projectHeader.currentRoute, 3);
  EXPECT_EQ(projectHeader.currentPoint[3], 1);
  EXPECT_EQ(cameraFlight.active, 1) << "the camera flies to the point";
  // The target comes from the point record at longitude 6, not from the control points, which lie
  // at 8 and 9.
  EXPECT_DOUBLE_EQ(cameraFlight.targetLongitude, 6.0);
  EXPECT_EQ(itemtest::renders, 1);
  // Showing a link changes the selection and the view but is not an edit, so there is no undo
  // step.
  EXPECT_EQ(undoCount, 0);
}

TEST_F(LinkShow, ALinkToAPointThatIsGoneIsCleared) {
  // An id that none of the points has, with a route that does exist.
  objectRecords[0].boundPointId = 999;
  objectRecords[0].sidePanelSetting = 3;
  runCommand(925);
  EXPECT_EQ(objectRecords[0].boundPointId, -1);
  EXPECT_EQ(objectRecords[0].sidePanelSetting, -1);
  // The route must not be switched when the point is not found, although the link names route 3.
  EXPECT_EQ(projectHeader.currentRoute, 0);
  EXPECT_EQ(undoCount, 0);
}

// ---------------------------------------------------------------- free texts

TEST_F(ItemCommands, ANewTextWithItsInputCancelledStaysEmpty) {
  // Cancel in the input dialog does not take the text back: record, scene text and undo step all
  // remain.
  textInputAnswer = 1;
  runCommand(953);
  ASSERT_EQ(projectHeader.textCount, 1);
  const TextRecord& r = textRecords[0];
  EXPECT_EQ(projectHeader.currentText, 0);
  EXPECT_NE(r.sceneText, 0u);
  EXPECT_EQ(r.lines[0][0], 0);
  EXPECT_EQ(r.fontSlot, 0);
  EXPECT_EQ(r.alignment, 1);
  EXPECT_EQ(r.altitude, 100.0);
  // The kind choice is not set to static, so the text takes the longitude of the camera.
  EXPECT_DOUBLE_EQ(r.longitude, 11.5);
  EXPECT_EQ(r.fadeInFrames, 30);
  EXPECT_EQ(r.boundPointId, -1);
  EXPECT_EQ(r.sidePanelSetting, -1);
  EXPECT_EQ(newestUndoKind(), 165);

  // Typed lines reach the record and the scene text.
  textInputAnswer = 0;
  typedFirstLine = u"Harbour";
  runCommand(953);
  ASSERT_EQ(projectHeader.textCount, 2);
  EXPECT_EQ(std::u16string(textRecords[1].lines[0]), u"Harbour");
  auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(textRecords[1].sceneText));
  ASSERT_NE(text, nullptr);
  // All five lines go to the scene text, so the four empty ones add their line feeds after the
  // word.
  EXPECT_EQ(text->getTextDrawable()->getText().createUTF8EncodedString(), "Harbour\n\n\n\n");
}

const char16_t* placeName = u"";
int fakeSearches = 0;
const PlaceRecord* fakePlaceSearch(int, int, int, int*) {
  // Counted so the test can show that the simple map does not even open the search.
  ++fakeSearches;
  static int place;
  // Any address that is not null will do: the command just passes it on, and fakeDescribe does not
  // look at it.
  return reinterpret_cast<const PlaceRecord*>(&place);
}
bool fakeDescribe(const PlaceRecord*, const char16_t** name, double* longitude, double* latitude) {
  *name = placeName;
  *longitude = 2.35;
  *latitude = 48.85;
  return true;
}

TEST_F(ItemCommands, APlaceTextHasTheNameAtThePlace) {
  // Both hooks are needed; the command gives up when the place cannot be described.
  mapsHooks.showPlaceSearch = fakePlaceSearch;
  mapsHooks.describePlace = fakeDescribe;
  fakeSearches = 0;
  // 45 characters: the line takes 40.
  placeName = u"Saint-Rémy-de-Provence and its surroundings!";
  runCommand(946);
  ASSERT_EQ(projectHeader.textCount, 1);
  const TextRecord& r = textRecords[0];
  // The expected value is cut from the name itself, which works because each of these characters
  // is a single unit.
  EXPECT_EQ(std::u16string(r.lines[0]), std::u16string(placeName).substr(0, 40));
  // A fresh text must not show lines of an earlier record in the same slot.
  for (int line = 1; line < 5; ++line) EXPECT_EQ(r.lines[line][0], 0);
  EXPECT_DOUBLE_EQ(r.longitude, 2.35);
  EXPECT_DOUBLE_EQ(r.latitude, 48.85);
  EXPECT_EQ(r.altitude, 100.0);
  EXPECT_EQ(r.isStatic, 0);
  EXPECT_EQ(projectModified, 1);
  // The editor is not in camera mode here, so the view flies to the new text.
  EXPECT_EQ(cameraFlight.active, 1);
  // A character is never cut in half.
  placeName = u"123456789012345678901234567890123456789\U0001F30D";
  runCommand(946);
  // One unit less than the limit, since the second half of the emoji would not fit.
  EXPECT_EQ(u16len(textRecords[1].lines[0]), 39u);
  // The simple map refuses the search.
  projectHeader.mapMode = 1;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(946);
  // Two searches came from the texts above; the third command ended with the note.
  EXPECT_EQ(fakeSearches, 2);
  EXPECT_EQ(projectHeader.textCount, 2);
}

TEST_F(ItemCommands, DeletingTheLastTextMakesTheOneBeforeCurrent) {
  // The font slots 1, 2 and 3 label the records, as the sizes do in the object test.
  for (int i = 0; i < 3; ++i) textRecords[i].fontSlot = std::int16_t(i + 1);
  addTexts(3);
  scriptMessageAnswer(MESSAGE_FIRST_NOT_AGAIN);
  runCommand(954);
  EXPECT_EQ(projectHeader.textCount, 2);
  EXPECT_EQ(projectHeader.currentText, 1);
  EXPECT_EQ(textRecords[2].fontSlot, 0);
  // Texts have their own bit for the delete question, separate from the 0x40 of the objects.
  EXPECT_TRUE(preferences.dismissedMessages & 0x80);
  EXPECT_EQ(newestUndoKind(), 166);
  // The text in the middle: the later one moves down.
  projectHeader.currentText = 0;
  // No answer is scripted this time, because the question was switched off by the first deletion.
  runCommand(954);
  EXPECT_EQ(projectHeader.textCount, 1);
  // Labels 1 and 2 were left; with the first one deleted, label 2 has moved to index 0.
  EXPECT_EQ(textRecords[0].fontSlot, 2);
}

TEST_F(ItemCommands, EditingTheLinesKeepsNoUndoStepButMarksTheProject) {
  textRecords[0].sceneText = attachSceneObject(itemtest::makeText(u"", nullptr, 0));
  addTexts(1);
  textInputAnswer = 1;
  runCommand(959);
  // After Cancel the project must not count as changed.
  EXPECT_EQ(projectModified, 0);
  textInputAnswer = 0;
  typedFirstLine = u"Quay";
  runCommand(959);
  EXPECT_EQ(std::u16string(textRecords[0].lines[0]), u"Quay");
  // The edit leaves no step, so the changed mark checked next is the one trace it leaves besides
  // the lines.
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(projectModified, 1);
  // No current text: nothing.
  projectHeader.currentText = -1;
  typedFirstLine = u"Other";
  runCommand(959);
  // The record still exists, but with currentText at -1 the command must not fall back to it.
  EXPECT_EQ(std::u16string(textRecords[0].lines[0]), u"Quay");
}

}  // namespace
