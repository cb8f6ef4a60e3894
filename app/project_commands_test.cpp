// The project, program and export commands on the started program, with
// the dialogs answered from scripts.
#include "app/project_commands.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/command_steps.h"
#include "app/command_test_fixture.h"
#include "app/editor_state.h"
#include "app/project_settings.h"
#include "engine/undo_kinds.h"
#include "engine/project_file.h"
#include "platform/known_folders.h"

namespace {

using apptest::CommandTest;

// What the scripted dialogs and hooks were asked.
struct Seen {
  // The flag stays at -1 until the dialog has been asked.
  int projectSettings = 0, projectSettingsFlag = -1;
  int mapSelections = 0;
  int videoSettings = 0;
  std::vector<std::string> recorded;  // writer and path
  int captionsBuilt = 0;
};
// The dialogs and hooks are plain function pointers and cannot capture a test's locals, so their
// answers and records live in globals that SetUp resets before each test.
Seen seen;
int projectSettingsAnswer = 0;
int videoSettingsAnswer = 0;
int programSettingsAnswer = 0;
std::int16_t graphicsModeChosen = 0;
ProjectHeader chosenSettings;

// Stands in for the project settings dialog. It writes into the header only when it answers 0, and
// then exactly the eight values that newProject carries over its reset to defaults.
int answerProjectSettings(int, ProjectHeader* header, int flag, int) {
  ++seen.projectSettings;
  seen.projectSettingsFlag = flag;
  if (projectSettingsAnswer == 0) {
    header->videoWidth = chosenSettings.videoWidth;
    header->videoHeight = chosenSettings.videoHeight;
    header->frameRate = chosenSettings.frameRate;
    header->mapMode = chosenSettings.mapMode;
    header->timeMode = chosenSettings.timeMode;
    header->frameCount = chosenSettings.frameCount;
    header->fieldOrder = chosenSettings.fieldOrder;
    header->pixelAspect = chosenSettings.pixelAspect;
  }
  return projectSettingsAnswer;
}

template <int Index>
int recordWith() {
  // The template index picks the name, which gives every writer hook a function of its own without
  // captures. Index 1 serves both DV AVI formats, so from there on the indices no longer equal the
  // format numbers.
  static const char* const NAMES[] = {"dv stream", "dv avi", "avi file", "lib avi", "quicktime", "wmv", "images"};
  seen.recorded.push_back(std::string(NAMES[Index]) + " " + utf16ToUtf8(fileDialogPath));
  return 0;
}
// The export's forcers append their type (only the choice of forcer is
// the command's).
template <char16_t A, char16_t B, char16_t C>
int forceWith() {
  // A type of two letters passes 0 as C. The text for dv is then a dot, d, v and two zeros, and
  // appending stops at the first zero.
  const char16_t extension[] = {u'.', A, B, C, 0};
  return u16append(fileDialogPath, FILE_DIALOG_PATH_LENGTH, extension);
}

// Replaces the dialogs, the map selection and the video writers with recorders, then drives the
// commands by button id as the tab row does: 450 new, 451 load, 452 save, 457 exit, 408 project
// settings, 416 export, 461 program settings and 462 help.
class ProjectCommands : public CommandTest {
 protected:
  void SetUp() override {
    // The base set-up goes first: the lines below copy the project header it leaves and put their
    // own functions over the hooks.
    CommandTest::SetUp();
    seen = Seen{};
    projectSettingsAnswer = videoSettingsAnswer = programSettingsAnswer = 0;
    graphicsModeChosen = 0;
    // Starts as a copy of the current header, so a dialog answered with OK changes only what a
    // test has set here.
    chosenSettings = projectHeader;
    shellDialogs.showProjectSettings = answerProjectSettings;
    shellDialogs.showVideoSettings = [](int, Preferences*, int) {
      ++seen.videoSettings;
      return videoSettingsAnswer;
    };
    shellDialogs.showProgramSettings = [](int, Preferences* p, int) {
      // Written whatever the answer is, so a test can tell a changed graphics mode from the result
      // that decides what is done about it.
      p->graphicsMode = graphicsModeChosen;
      return programSettingsAnswer;
    };
    mapsHooks.showMapSelection = [](int, int) {
      ++seen.mapSelections;
      // No change bit is set, so the tests see that the selection was opened without its result
      // leading to further work.
      return 0;
    };
    panelsHooks.buildControlCaptions = [] { ++seen.captionsBuilt; };
    exportHooks.recordDvStream = recordWith<0>;
    exportHooks.recordDvAvi = recordWith<1>;
    exportHooks.recordAviFile = recordWith<2>;
    exportHooks.recordLibAvi = recordWith<3>;
    exportHooks.recordQuickTime = recordWith<4>;
    exportHooks.recordWmv = recordWith<5>;
    exportHooks.recordImageSequence = recordWith<6>;
    exportHooks.forceDvExtension = forceWith<u'd', u'v', 0>;
    exportHooks.forceAviExtension = forceWith<u'a', u'v', u'i'>;
    exportHooks.forceMovExtension = forceWith<u'm', u'o', u'v'>;
    exportHooks.forceWmvExtension = forceWith<u'w', u'm', u'v'>;
  }

  // A project with a route of three points and unsaved changes.
  void changedProject() {
    // A route gets one point more than the list has entries: two entries give the three points
    // that projectKept looks for, and a list of one gives two.
    makeRoute({0, 1});
    projectModified = 1;
  }
  // Looks at the route object, the point count and the modified flag together, so a project
  // emptied halfway is noticed as well.
  bool projectKept() const { return routeObjects[0] != nullptr && slotPointCount(0) == 3 && projectModified == 1; }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  void answerFile(const std::string& file) { scriptFileAnswer(utf8ToUtf16(file).c_str()); }
  // Counts the dialogs of one kind since the script was last cleared; each comparison adds 0 or 1.
  int asked(AskedDialogKind kind) const {
    int n = 0;
    for (const AskedDialog& d : askedDialogs()) n += d.kind == kind;
    return n;
  }
};

// A modified project survives every question answered No or Cancel, and
// every dialog cancelled on the way.
TEST_F(ProjectCommands, NoAnswerLosesAChangedProject) {
  struct Case {
    const char* what;
    int command;
    std::vector<int> answers;
    // Scripts a cancelled file dialog and at the same time expects exactly one to appear; the
    // other cases must not get as far as a file dialog.
    bool fileCancel;
    int projectSettings;
  };
  const Case cases[] = {
      {"new, No", 450, {MESSAGE_SECOND_BUTTON}, false, 0},
      {"new, settings cancelled", 450, {MESSAGE_FIRST_BUTTON}, false, 1},
      {"new, settings failed", 450, {MESSAGE_FIRST_BUTTON}, false, -1},
      {"load, No", 451, {MESSAGE_SECOND_BUTTON}, false, 0},
      {"load, file cancelled", 451, {MESSAGE_FIRST_BUTTON}, true, 0},
      {"exit, Cancel", 457, {MESSAGE_THIRD_BUTTON}, false, 0},
      {"exit, Yes and the save cancelled", 457, {MESSAGE_FIRST_BUTTON}, true, 0},
  };
  // Built once for all the cases. Each case has to leave the project whole for the next one, so
  // the first loss also shows up in those that follow.
  changedProject();
  for (const Case& c : cases) {
    // Drops leftover answers and the list of asked dialogs, so that the counts below belong to
    // this case alone.
    clearDialogScript();
    for (int a : c.answers) scriptMessageAnswer(a);
    if (c.fileCancel) scriptFileAnswer(nullptr);
    projectSettingsAnswer = c.projectSettings;
    quitRequested = 0;
    runCommand(c.command);
    EXPECT_TRUE(projectKept()) << c.what;
    EXPECT_EQ(quitRequested, 0) << c.what;
    EXPECT_EQ(asked(ASKED_FILE_DIALOG), c.fileCancel ? 1 : 0) << c.what;
  }
}

TEST_F(ProjectCommands, ExitOnAChangedProjectAlwaysAsksForAFile) {
  // The unsaved changes lead confirmQuit into its three-way question instead of the plain one
  // about quitting.
  changedProject();
  // The project has a name: Yes still asks where to save.
  u16copy(preferences.projectPath, std::size(preferences.projectPath), utf8ToUtf16(path("named.prj")).c_str());
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  answerFile(path("saved.prj"));
  runCommand(457);
  // The question comes first and the file dialog second, though the project already has a name.
  ASSERT_EQ(askedDialogs().size(), 2u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(358));
  EXPECT_EQ(askedDialogs()[0].flags, 0x102);
  EXPECT_EQ(askedDialogs()[1].kind, ASKED_FILE_DIALOG);
  EXPECT_TRUE(fileThere(path("saved.prj")));
  EXPECT_EQ(quitRequested, 1);

  // Unchanged: only whether to quit.
  quitRequested = 0;
  // The same command now takes the other branch, and the No given below must leave quitRequested
  // at 0.
  projectModified = 0;
  clearDialogScript();
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);
  runCommand(457);
  // With nothing to save there is a single question and no file dialog.
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(359));
  EXPECT_EQ(quitRequested, 0);
}

TEST_F(ProjectCommands, TheQuestionsCanBeSwitchedOff) {
  // A load answered Yes with "Do not show again" loads and asks no more.
  const std::string saved = path("kept.prj");
  makeRoute({1});
  ASSERT_EQ(writeProjectFile(saved), 0);
  // One step is recorded so that the undo count has something to lose when the load succeeds.
  recordUndoStep(UNDO_POINT_TYPE);
  // This answer means Yes and also sets the question's bit in the dismissed messages.
  scriptMessageAnswer(MESSAGE_FIRST_NOT_AGAIN);
  answerFile(saved);
  runCommand(451);
  EXPECT_EQ(preferences.dismissedMessages & 0x1, 0x1);
  EXPECT_EQ(askedDialogs()[0].flags, 0xDA);
  EXPECT_EQ(undoCount, 0) << "a load empties the undo history";
  EXPECT_EQ(slotPointCount(0), 2);

  clearDialogScript();
  // The second load is cancelled at its file dialog. Reaching that dialog without a message box
  // shows that the bit was respected.
  scriptFileAnswer(nullptr);
  runCommand(451);
  EXPECT_EQ(asked(ASKED_MESSAGE_BOX), 0);

  // With bit 0x10 a new project goes straight to its settings.
  preferences.dismissedMessages |= 0x10;
  clearDialogScript();
  runCommand(450);
  EXPECT_EQ(asked(ASKED_MESSAGE_BOX), 0);
  EXPECT_EQ(seen.projectSettings, 1);
  EXPECT_EQ(seen.projectSettingsFlag, PROJECT_SETTINGS_NEW);
}

// After an open the window starts again on the first pages, and the camera
// settles over the next passes.
TEST_F(ProjectCommands, AnOpenedProjectStartsOnTheFirstPages) {
  // loadProjectCommand does not call the refresh itself. It is reached through this engine hook
  // when a project has been opened, so the test has to connect it.
  engineHooks.refreshAfterProjectOpened = refreshAfterProjectOpened;
  const std::string saved = path("pages.prj");
  makeRoute({1});
  projectHeader.frameCount = 10;
  ASSERT_EQ(writeProjectFile(saved), 0);
  // Changed only after the file was written. Mode 0 after the load must therefore come from the
  // file, not from the state before it.
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  // Moves the mode tabs away from 410 first; otherwise its check at the end would prove nothing.
  checkRadioControl(mainPanel, 413, mainWindow);
  flyInCounter = 0;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  answerFile(saved);
  runCommand(451);
  EXPECT_EQ(projectHeader.editorMode, 0);
  // The Objects group is expected on 425 here, where a new project ends on 423.
  for (int tab : {410, 419, 425, 426, 432, 440}) EXPECT_EQ(getControlChecked(mainPanel, tab), 1) << "tab " << tab;
  // The counter was set to 0 before the load, so 20 can only come from the refresh.
  EXPECT_EQ(flyInCounter, 20);
  EXPECT_EQ(projectModified, 0);
}

// The view switch shows the opened project's camera view, and turning it
// off goes to that project's editor view, not to the one before the open.
TEST_F(ProjectCommands, AnOpenedProjectBringsItsViewSwitch) {
  engineHooks.refreshAfterProjectOpened = refreshAfterProjectOpened;
  makeRoute({1});
  projectHeader.frameCount = 10;
  // The first value is checked below as the latitude and the third as the range, which is enough
  // to tell this viewpoint from an empty one.
  const double view[5] = {47.5, 8.25, 250000.0, 10.0, -45.0};
  std::copy(view, view + 5, projectHeader.editorViewpoint);
  for (const int saved : {1, 0}) {
    SCOPED_TRACE(saved);
    const std::string file = path(saved ? "camera-view.prj" : "editor-view.prj");
    projectHeader.viewSwitch = std::int16_t(saved);
    ASSERT_EQ(writeProjectFile(file), 0);
    // Header and button are turned to the opposite of what was saved, for instance 0 when the file
    // holds 1, so only the file can bring the expected value back.
    projectHeader.viewSwitch = std::int16_t(1 - saved);
    setControlChecked(232, 1 - saved);
    // Emptied in each pass, so the viewpoint found after the second load is not left over from the
    // first.
    savedEditorViewpoint = CameraViewpoint{};
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    answerFile(file);
    runCommand(451);
    EXPECT_EQ(projectHeader.viewSwitch, saved);
    EXPECT_EQ(getControlChecked(mainPanel, 232), saved);
    EXPECT_EQ(savedEditorViewpoint.latitude, 47.5);
    EXPECT_EQ(savedEditorViewpoint.range, 250000.0);
  }
}

// A load that fails keeps the title's project and the undo history.
TEST_F(ProjectCommands, AFailedLoadKeepsTheUndoHistory) {
  const std::string broken = path("broken.prj");
  std::ofstream(broken) << "not a project";
  makeRoute({1});
  recordUndoStep(UNDO_POINT_TYPE);
  // The first pass opens the broken file, the second cancels the file dialog. Both run on the same
  // history, so the count of 1 has to survive the two in turn.
  for (bool cancel : {false, true}) {
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);  // the notice that it cannot be read
    if (cancel)
      scriptFileAnswer(nullptr);
    else
      answerFile(broken);
    runCommand(451);
    EXPECT_EQ(undoCount, 1) << (cancel ? "cancelled" : "failed");
    EXPECT_EQ(slotPointCount(0), 2);
  }
}

// The new project takes the dialog's settings over the defaults and starts
// on the first tabs, with no file name.
TEST_F(ProjectCommands, ANewProjectKeepsTheDialogsChoices) {
  changedProject();
  recordUndoStep(UNDO_POINT_TYPE);
  projectHeader.editorMode = 3;
  // Far beyond the new project's end. With no frames the last frame counts as 0, and the play head
  // is brought from 900 to 0.
  currentFrame = 900;
  chosenSettings.videoWidth = 1920;
  chosenSettings.videoHeight = 1080;
  chosenSettings.frameRate = 23.976;
  chosenSettings.mapMode = 1;
  // The values chosen above must win over the defaults that the reset writes into the header after
  // the dialog has closed.
  chosenSettings.timeMode = 1;
  chosenSettings.frameCount = 0;
  const std::string named = path("old.prj");
  u16copy(preferences.projectPath, std::size(preferences.projectPath), utf8ToUtf16(named).c_str());
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(450);
  EXPECT_EQ(projectHeader.videoWidth, 1920);
  EXPECT_EQ(projectHeader.videoHeight, 1080);
  EXPECT_EQ(projectHeader.frameRate, 23.976);
  EXPECT_EQ(projectHeader.mapMode, 1);
  EXPECT_EQ(projectHeader.timeMode, 1);
  EXPECT_EQ(currentFrame, 0) << "no frames: the play head at 0, never -1";
  EXPECT_EQ(slotPointCount(0), 0);
  EXPECT_EQ(routeObjects[0], nullptr);
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(projectModified, 1);
  EXPECT_EQ(projectHeader.editorMode, 0);
  // All seven groups are checked, the Camera sub-pages (442) included, because a new project
  // resets every page.
  for (int tab : {410, 419, 423, 426, 442, 432, 440})
    EXPECT_EQ(getControlChecked(mainPanel, tab), 1) << "tab " << tab;
  EXPECT_EQ(seen.mapSelections, 1) << "simple map mode opens the map selection";
  // The folder of the old project stays with its separator and only the file name is gone.
  EXPECT_EQ(utf16ToUtf8(preferences.projectPath), folder_.string() + "/");

  // A Save now asks for a name instead of writing over the old file.
  clearDialogScript();
  // The dialog is cancelled, and the old file was never written in this test. Had Save used the
  // former name, the file would now exist.
  scriptFileAnswer(nullptr);
  runCommand(452);
  EXPECT_EQ(asked(ASKED_FILE_DIALOG), 1);
  EXPECT_FALSE(fileThere(named));
}

TEST_F(ProjectCommands, AProjectPathLosesItsFileName) {
  struct Case {
    std::u16string path, kept;
  };
  // Both kinds of separator count. A bare file name has none and leaves an empty path, while a
  // lone separator is kept as it is.
  for (const Case& c : {Case{u"/home/user/trip.prj", u"/home/user/"}, Case{u"C:\\Trips\\alps.prj", u"C:\\Trips\\"},
                        Case{u"trip.prj", u""}, Case{u"/", u"/"}}) {
    char16_t buffer[64];
    u16copy(buffer, 64, c.path.c_str());
    cutAfterLastSeparator(buffer, 64);
    EXPECT_EQ(std::u16string(buffer), c.kept) << utf16ToUtf8(c.path);
  }
}

TEST_F(ProjectCommands, TheSimpleMapIsSeenFromItsMiddle) {
  struct Case {
    // The order is west, south, east, north. For 10, 40, 20, 50 the middle latitude is (40 + 50) /
    // 2 = 45 and the middle longitude (10 + 20) / 2 = 15.
    double bounds[4];
    double latitude, longitude;
  };
  const Case cases[] = {{{10, 40, 20, 50}, 45, 15}, {{0, 0, 1, 0.75}, 0.375, 0.5}};
  for (const Case& c : cases) {
    std::copy(c.bounds, c.bounds + 4, projectHeader.ownMapExtent);
    const CameraViewpoint middle = simpleMapMiddle();
    // Exact comparison is fine here, because the bounds and their halves, 0.375 for example, have
    // exact binary values.
    EXPECT_EQ(middle.latitude, c.latitude);
    EXPECT_EQ(middle.longitude, c.longitude);
    EXPECT_EQ(middle.range, 118572.0);
    EXPECT_EQ(middle.heading + middle.pitch + middle.roll, 0.0);
  }
}

TEST_F(ProjectCommands, ProjectSettingsApplyOnOkAndPutTheFormatBackOnCancel) {
  projectHeader.timeMode = 1;
  currentFrame = 40;
  // Copied after the time mode was set, so that the dialog's OK does not turn it back.
  chosenSettings = projectHeader;
  chosenSettings.frameCount = 0;  // no route: no travel frames
  projectModified = 0;
  runCommand(408);
  EXPECT_EQ(seen.projectSettingsFlag, PROJECT_SETTINGS_EDIT);
  // The play head stood at 40. With frameCount 0 it is held at 0, just as after a new project.
  EXPECT_EQ(currentFrame, 0);
  EXPECT_EQ(projectModified, 1);

  const ProjectHeader before = projectHeader;
  projectModified = 0;
  projectSettingsAnswer = 1;
  // Takes the place of the well-behaved fake, which writes nothing on a cancel. The command passes
  // the live header, so these two values have to be put back by the command itself.
  shellDialogs.showProjectSettings = [](int, ProjectHeader* h, int, int) {
    h->videoWidth = 640;  // a dialog that wrote before it was cancelled
    h->pixelAspect = 3;
    return 1;
  };
  runCommand(408);
  EXPECT_EQ(projectHeader.videoWidth, before.videoWidth);
  EXPECT_EQ(projectHeader.pixelAspect, before.pixelAspect);
  // The flag was cleared before the cancelled run, so this shows that a cancel does not mark the
  // project as changed.
  EXPECT_EQ(projectModified, 0);
}

// Each output format records with its writer into a file of its type.
TEST_F(ProjectCommands, ExportRecordsWithTheWriterOfTheFormat) {
  makeRoute({1});  // the camera points follow the route
  projectHeader.cameraMode = 3;
  struct Case {
    int format;
    const char* writer;
    const char* extension;
  };
  // Format 7 keeps the chosen path because the image series names its own files. Format 9 is no
  // known format: it has no type to force and falls to the DV AVI writer.
  const Case cases[] = {{0, "dv stream", ".dv"}, {1, "dv avi", ".avi"},    {2, "dv avi", ".avi"},
                        {3, "avi file", ".avi"},  {4, "lib avi", ".avi"},   {5, "quicktime", ".mov"},
                        {6, "wmv", ".wmv"},       {7, "images", ""},        {9, "dv avi", ""}};
  for (const Case& c : cases) {
    preferences.videoFormat = c.format;
    seen.recorded.clear();
    clearDialogScript();
    const std::string chosen = path(("clip" + std::to_string(c.format)).c_str());
    answerFile(chosen);
    runCommand(416);
    ASSERT_EQ(seen.recorded.size(), 1u) << c.format;
    // The recorder notes the path at the moment it is called, so this also proves that the type
    // was added before the recording began.
    EXPECT_EQ(seen.recorded[0], std::string(c.writer) + " " + chosen + c.extension) << c.format;
    // The preference keeps the full path of the file, type included, not just its folder.
    EXPECT_EQ(utf16ToUtf8(preferences.videoFolder), chosen + c.extension) << c.format;
  }
}

TEST_F(ProjectCommands, ExportStopsWithoutCameraPointsOrWhenCancelled) {
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  // Without a route there are no camera points. The export ends with its message before the video
  // settings are opened.
  runCommand(416);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(370));
  EXPECT_EQ(seen.videoSettings, 0);

  makeRoute({1});
  projectHeader.cameraMode = 3;
  int sidePanels = 0;
  static int* counter = &sidePanels;
  panelsHooks.refreshSidePanel = [] { ++*counter; };
  // Cancels at the video settings first, then at the file dialog. The two ways out are separate,
  // but both must pass the common end of the command.
  videoSettingsAnswer = 1;
  clearDialogScript();
  runCommand(416);
  EXPECT_EQ(asked(ASKED_FILE_DIALOG), 0);
  videoSettingsAnswer = 0;
  scriptFileAnswer(nullptr);
  runCommand(416);
  EXPECT_EQ(asked(ASKED_FILE_DIALOG), 1);
  EXPECT_TRUE(seen.recorded.empty());
  EXPECT_EQ(sidePanels, 2) << "the editor is put back after each cancel";

  // A writer that fails: the editor is put back all the same.
  preferences.videoFormat = 6;
  // The export does not look at the writer's result, so the path is kept and the editor restored
  // as after a good recording.
  exportHooks.recordWmv = [] { return -1; };
  answerFile(path("failed"));
  runCommand(416);
  EXPECT_EQ(sidePanels, 3);
  EXPECT_EQ(utf16ToUtf8(preferences.videoFolder), path("failed") + ".wmv");
}

// A chosen path longer than the preferences keep is used but not kept.
TEST_F(ProjectCommands, ALongVideoPathIsUsedButNotKept) {
  makeRoute({1});
  projectHeader.cameraMode = 3;
  preferences.videoFormat = 6;
  // A known path is stored beforehand, so that an unchanged field can be told from one that was
  // cut or emptied.
  u16copy(preferences.videoFolder, std::size(preferences.videoFolder), u"/kept/clip.wmv");
  std::string deep = folder_.string();
  while (deep.size() < 560) deep += "/abcdefghijklmnopqrstuvwxyz";
  // Each round of the loop above adds 27 characters until the path has at least 560, more than the
  // preference field holds.
  std::filesystem::create_directories(deep);
  answerFile(deep + "/clip");
  runCommand(416);
  ASSERT_EQ(seen.recorded.size(), 1u);
  EXPECT_EQ(seen.recorded[0], "wmv " + deep + "/clip.wmv");
  // The writer got the whole path, but the field was too short for it and keeps its earlier value.
  EXPECT_EQ(std::u16string(preferences.videoFolder), u"/kept/clip.wmv");

  // A type that does not fit behind the path: no recording under a cut name.
  exportHooks.forceWmvExtension = [] { return -1; };
  seen.recorded.clear();
  clearDialogScript();
  answerFile(deep + "/clip");
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(416);
  EXPECT_TRUE(seen.recorded.empty());
  EXPECT_EQ(askedDialogs().back().text, uiText(25));
}

TEST_F(ProjectCommands, ProgramSettingsHintAtARestartOnlyWithoutALanguageChange) {
  struct Case {
    int result;
    std::int16_t graphicsMode;
    int hints, captions;
  };
  // From left to right: a changed mode with result 0 gives one hint, an unchanged mode gives none,
  // result 2 rebuilds the captions without a hint, and result 1 does neither.
  for (const Case c : {Case{0, 1, 1, 0}, Case{0, 0, 0, 0}, Case{2, 1, 0, 1}, Case{1, 1, 0, 0}}) {
    // Set back in each pass, because the scripted dialog writes its mode into the preferences and
    // the command compares old with new.
    preferences.graphicsMode = 0;
    programSettingsAnswer = c.result;
    graphicsModeChosen = c.graphicsMode;
    seen.captionsBuilt = 0;
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    runCommand(461);
    EXPECT_EQ(askedDialogs().size(), std::size_t(c.hints)) << c.result << " " << c.graphicsMode;
    if (c.hints) { EXPECT_EQ(askedDialogs()[0].text, uiText(379)); }
    EXPECT_EQ(seen.captionsBuilt, c.captions) << c.result;
  }
}

// Without the manual Help says so in one line and starts nothing.
TEST_F(ProjectCommands, HelpWithoutTheManualSaysSo) {
  // Setting 1 asks for the German manual whatever the system's language is, so the expected name
  // does not depend on the machine.
  languageSetting = 1;
  // A manual lying in the program folder would be opened instead, and the test would then prove
  // nothing.
  ASSERT_FALSE(fileThere(programFolder() + "Marevia 9_GE.pdf"));
  testing::internal::CaptureStderr();
  runCommand(462);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Marevia 9_GE.pdf"), std::string::npos);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(ManualNames, TheManualFollowsTheLanguage) {
  struct Case {
    int setting, system;
    const char* name;
  };
  // With setting 0 the system numbers 7, 12 and 16 lead to German, French and English. With any
  // other setting the system is ignored, and settings 2 and 4 both give the English manual.
  const Case cases[] = {
      {0, 7, "Marevia 9_GE.pdf"},  {0, 12, "Marevia 9_FR.pdf"}, {0, 16, "Marevia 9_EN.pdf"},
      {1, 12, "Marevia 9_GE.pdf"}, {2, 7, "Marevia 9_EN.pdf"},  {3, 7, "Marevia 9_FR.pdf"},
      {4, 7, "Marevia 9_EN.pdf"},  {4, 16, "Marevia 9_EN.pdf"},
  };
  for (const Case& c : cases) EXPECT_STREQ(manualFileName(c.setting, c.system), c.name) << c.setting << " " << c.system;
}

// Help starts the desktop's viewer with the manual's whole path as its one
// argument, does not wait for it, and the viewer is reaped when it ends.
TEST_F(ProjectCommands, HelpOpensTheManualWithoutWaiting) {
  const std::string bin = (folder_ / "bin").string(), log = (folder_ / "args").string();
  std::filesystem::create_directories(bin);
  {
    std::ofstream script(bin + "/xdg-open");
    // The script notes its process id, then writes argument count and arguments to a temporary
    // file and renames it, so the log is complete as soon as it appears. The final exec keeps the
    // same process id for the sleep, which plays a viewer that stays open.
    script << "#!/bin/sh\necho $$ > '" << log << ".pid'\nprintf '%s\\n' \"$#\" \"$@\" > '" << log
           << ".tmp'\nmv '" << log << ".tmp' '" << log << "'\nexec sleep 5\n";
  }
  ::chmod((bin + "/xdg-open").c_str(), 0755);
  const std::string manual = programFolder() + "Marevia 9_FR.pdf";
  std::ofstream(manual) << "%PDF";
  // The search path is changed only around the command, so that the fake xdg-open is found first,
  // and is put back straight afterwards.
  const std::string keptPath = getenv("PATH") ? getenv("PATH") : "";
  ::setenv("PATH", (bin + ":" + keptPath).c_str(), 1);
  languageSetting = 3;
  runCommand(462);
  ::setenv("PATH", keptPath.c_str(), 1);
  // Waits at most 500 times 10 ms, about five seconds, because the command returns before the
  // script has written its log.
  for (int i = 0; i < 500 && !fileThere(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(log);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, manual);
  // The viewer still runs: the command did not wait for it.
  int pid = 0;
  std::ifstream(log + ".pid") >> pid;
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing and only tells whether the process is there.
  EXPECT_EQ(::kill(pid, 0), 0);
  ::kill(pid, SIGTERM);
  bool reaped = false;
  for (int i = 0; i < 500 && !reaped; ++i) {
    // An ended process keeps its entry under /proc until its parent has waited for it. The entry
    // going away therefore shows that it was reaped, not merely that it ended.
    reaped = !std::filesystem::exists("/proc/" + std::to_string(pid));
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(reaped) << "no zombie is left";
  // The manual was created in the program folder, outside the test's own folder, and the test for
  // a missing manual expects none of its kind to be left there.
  std::filesystem::remove(manual);
}

}  // namespace
