/*
 * Tests the path helpers, the folder listing and the file dialog itself, which runs in two ways:
 * with scripted answers, where nothing is drawn, and drawn, with clicks sent from shell.onTick.
 * The tests work on a temporary tree made anew for each, with HOME pointing into it. The buffer
 * fileDialogPath carries the start path into the dialog and the result out of it, so a test fills
 * it before showFileDialog and reads it afterwards. Scripted answers must be queued before the
 * call; askedDialogs then tells which dialogs were asked, in order.
 */
#include "gui/file_dialog.h"

#include "gui/dialog_adapters.h"
#include "gui/dialog_list.h"
#include "gui/dialog_test_fixture.h"
#include "gui/file_dialog_paths.h"
#include "gui/message_box.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

// A temporary tree with UTF-8 names, hidden entries and mixed case.
class FileDialog : public DialogKit {
 protected:
  void SetUp() override {
    DialogKit::SetUp();
    // A writable array, because mkdtemp puts the real folder name in place of the X's.
    char pattern[] = "/tmp/mrv_file_dialog_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    for (const char* folder : {"/sub", "/Übersicht", "/archive", "/.hidden"})
      mkdir((root + folder).c_str(), 0755);
    for (const char* file : {"/Trip.prj", "/Zürich.prj", "/ALPS.PRJ", "/alpine.prj", "/notes.TXT",
                             "/.secret.prj", "/sub/a.prj"})
      std::ofstream(root + file) << "x";
    // The value is copied into a string before setenv below, which may make the pointer from
    // getenv invalid. An empty optional means HOME was not set at all, which differs from an empty
    // HOME.
    const char* home = std::getenv("HOME");
    savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    // Home is a folder other than the root of the tree, so a fall back to home shows in the
    // resulting path.
    setenv("HOME", (root + "/sub").c_str(), 1);
    fileDialogPath[0] = 0;
  }
  void TearDown() override {
    if (savedHome) setenv("HOME", savedHome->c_str(), 1);
    else unsetenv("HOME");
    // Takes away whatever a test added to the tree as well, such as the folder "long".
    std::system(("rm -rf '" + root + "'").c_str());
    fileDialogPath[0] = 0;
    DialogKit::TearDown();
  }
  // The tail brings its own leading separator, and it may be a backslash: r("\\sub\\") gives the
  // root followed by "\sub\".
  std::u16string r(const std::string& tail) const { return utf8ToUtf16(root + tail); }
  void setPath(const std::u16string& path) {
    u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, path.c_str());
  }
  static std::u16string path() { return fileDialogPath; }

  std::string root;
  std::optional<std::string> savedHome;
};

// The literal's own closing 0 serves as the second 0 that ends the whole filter: "Project", 0,
// "*.prj", 0, 0.
const char16_t PROJECTS[] = u"Project\0*.prj\0";

TEST_F(FileDialog, TheStartFolderIsThePathCutAfterItsLastSeparator) {
  struct Cut {
    const char16_t* path;
    const char16_t* cut;
  };
  // Whichever separator comes last decides, and the cut leaves the kinds as they are: "a\b/c" is
  // cut after the "/" and keeps its backslash. Turning backslashes into "/" is left to
  // startFolder, checked below.
  const Cut cuts[] = {{u"/a/b/c.prj", u"/a/b/"}, {u"C:\\x\\y.prj", u"C:\\x\\"}, {u"a\\b/c", u"a\\b/"},
                      {u"a/b\\c", u"a/b\\"},     {u"plain.prj", u""},           {u"/x", u"/"},
                      {u"", u""}};
  for (const Cut& c : cuts) EXPECT_EQ(cutAfterLastSeparator(c.path), c.cut) << utf16ToUtf8(c.path);

  EXPECT_EQ(startFolder(u""), root + "/sub/") << "no folder: home";
  EXPECT_EQ(startFolder(r("/gone/")), root + "/sub/") << "a missing folder: home";
  EXPECT_EQ(startFolder(r("\\sub\\")), root + "/sub/") << "backslashes";
  EXPECT_EQ(startFolder(u"/"), "/");
  // The empty part between the two slashes and the "." drop out, then ".." takes back "c", which
  // leaves /a/b/.
  EXPECT_EQ(plainFolder("/a//b/./c/../"), "/a/b/");
  EXPECT_EQ(parentFolder("/a/b/"), "/a/");
  EXPECT_EQ(parentFolder("/"), "/");
  EXPECT_EQ(folderResult("/a/b/"), "/a/b");
  EXPECT_EQ(folderResult("/"), "/") << "the root keeps its separator";
}

TEST_F(FileDialog, ListsFoldersThenMatchingFilesIgnoringCaseAndHiddenNames) {
  // Brackets mark the folders, so a single comparison of strings checks the order, the names and
  // the kind of each entry.
  auto names = [](const std::vector<FileEntry>& entries) {
    std::vector<std::string> out;
    for (const FileEntry& e : entries) out.push_back((e.folder ? "[" : "") + e.name + (e.folder ? "]" : ""));
    return out;
  };
  // "alpine.prj" comes before "ALPS.PRJ" because, without regard to case, "i" sorts before "s"; a
  // comparison of bytes would put the capitals first. The names with a leading "." are missing
  // although .secret.prj matches the pattern.
  EXPECT_EQ(names(listFolderEntries(root + "/", {"*.prj"}, false)),
            (std::vector<std::string>{"[archive]", "[sub]", "[Übersicht]", "alpine.prj", "ALPS.PRJ",
                                      "Trip.prj", "Zürich.prj"}));
  // One match among the patterns is enough, and the folders are listed whatever the patterns are.
  EXPECT_EQ(names(listFolderEntries(root + "/", {"*.gpx", "*.txt"}, false)),
            (std::vector<std::string>{"[archive]", "[sub]", "[Übersicht]", "notes.TXT"}));
  EXPECT_EQ(names(listFolderEntries(root + "/", {"*.prj"}, true)),
            (std::vector<std::string>{"[archive]", "[sub]", "[Übersicht]"}));
}

TEST_F(FileDialog, AScriptedPathPassesTheSameChecksAsAChosenOne) {
  constexpr int OPEN = FILE_DIALOG_OPEN, SAVE = FILE_DIALOG_SAVE, FOLDER = FILE_DIALOG_FOLDER;
  // Has to stay longer than the dialog accepts, or the case using it would save the file instead
  // of meeting the refusal.
  const std::u16string longName(2600, u'a');
  // One run of the dialog. An empty optional among the answers stands for Cancel, and "after" is
  // what the path buffer must hold once the call has returned.
  struct Case {
    const char* what;
    int mode;
    std::u16string start;
    std::vector<std::optional<std::u16string>> answers;
    std::vector<int> messageAnswers;
    int result;
    std::u16string after;
    std::string asked;  // F file dialog, M message box
  };
  // A refusal or a No leaves the same dialog open for the next file answer, so a second answer
  // adds no second F. When the answers run out, the call gives 0 and leaves the cut start folder,
  // as Cancel does: r("/x.prj") becomes r("/"). For the replace question, message answer 1 is Yes
  // and 2 is No.
  const Case cases[] = {
      {"open an existing file", OPEN, r("/x.prj"), {r("/Trip.prj")}, {}, 1, r("/Trip.prj"), "F"},
      {"open refuses a missing file", OPEN, r("/x.prj"), {r("/missing.prj")}, {1}, 0, r("/"), "FM"},
      {"open a name in the start folder", OPEN, r("/x.prj"), {u"Zürich.prj"}, {}, 1, r("/Zürich.prj"), "F"},
      {"a folder is entered", OPEN, r("/x.prj"), {r("/sub"), u"a.prj"}, {}, 1, r("/sub/a.prj"), "F"},
      {"save a new file", SAVE, r("/x.prj"), {r("/new.prj")}, {}, 1, r("/new.prj"), "F"},
      {"save asks, No keeps the dialog open", SAVE, r("/x.prj"), {r("/Trip.prj"), r("/other.prj")}, {2},
       1, r("/other.prj"), "FM"},
      {"save asks, Yes replaces", SAVE, r("/x.prj"), {r("/Trip.prj")}, {1}, 1, r("/Trip.prj"), "FM"},
      {"save needs an existing folder", SAVE, r("/x.prj"), {r("/nowhere/x.prj")}, {1}, 0, r("/"), "FM"},
      {"folder mode", FOLDER, r("/x.prj"), {r("/sub/")}, {}, 1, r("/sub"), "F"},
      {"folder mode keeps the root", FOLDER, r("/x.prj"), {u"/"}, {}, 1, u"/", "F"},
      {"folder mode refuses a missing folder", FOLDER, r("/x.prj"), {r("/none")}, {1}, 0, r("/"), "FM"},
      {"an over-long path is refused, never cut", SAVE, r("/x.prj"), {r("/") + longName}, {1}, 0, r("/"),
       "FM"},
      {"no separator starts at home", OPEN, u"Trip.prj", {u"a.prj"}, {}, 1, r("/sub/a.prj"), "F"},
      {"a missing start folder starts at home", OPEN, r("/gone/x.prj"), {u"a.prj"}, {}, 1,
       r("/sub/a.prj"), "F"},
      {"backslash separators", OPEN, r("\\sub\\x.prj"), {u"a.prj"}, {}, 1, r("/sub/a.prj"), "F"},
      {"mixed separators", OPEN, r("/sub\\x.prj"), {u"a.prj"}, {}, 1, r("/sub/a.prj"), "F"},
      {"Cancel leaves the cut start folder", OPEN, r("/sub/a.prj"), {std::nullopt}, {}, 0, r("/sub/"), "F"},
      {"other modes return at once", 2, r("/sub/a.prj"), {r("/Trip.prj")}, {}, 0, r("/sub/a.prj"), ""},
  };
  for (const Case& c : cases) {
    // Also empties the record of asked dialogs, which otherwise grows from call to call; without
    // this, index 0 below would still be the first case's dialog.
    clearDialogScript();
    setPath(c.start);
    for (const auto& answer : c.answers) scriptFileAnswer(answer ? answer->c_str() : nullptr);
    for (int answer : c.messageAnswers) scriptMessageAnswer(answer);
    EXPECT_EQ(showFileDialog(PROJECTS, c.mode), c.result) << c.what;
    EXPECT_EQ(path(), c.after) << c.what;
    std::string asked;
    for (const AskedDialog& a : askedDialogs()) asked += a.kind == ASKED_FILE_DIALOG ? 'F' : 'M';
    EXPECT_EQ(asked, c.asked) << c.what;
    // The case with mode 2 asks nothing, so there is no first record to look at.
    if (!asked.empty() && asked[0] == 'F') {
      EXPECT_EQ(askedDialogs()[0].text, u"Project|*.prj") << c.what;
      EXPECT_EQ(askedDialogs()[0].flags, c.mode) << c.what;
    }
  }
  // Checked once after the loop, so it covers all the cases together.
  EXPECT_EQ(shell.hides, 0) << "nothing was drawn";
}

TEST_F(FileDialog, ADialogAfterACancelStartsInTheCutFolder) {
  setPath(r("/sub/a.prj"));
  // The null answer is Cancel, which leaves r("/sub/") in the buffer for the next call to start
  // from.
  scriptFileAnswer(nullptr);
  EXPECT_EQ(showFileDialog(PROJECTS, FILE_DIALOG_OPEN), 0);
  // A second dialog that wrongly started at home would now look for a.prj in the root of the tree,
  // where there is none.
  setenv("HOME", root.c_str(), 1);  // not where the second dialog starts
  scriptFileAnswer(u"a.prj");
  EXPECT_EQ(showFileDialog(PROJECTS, FILE_DIALOG_OPEN), 1);
  EXPECT_EQ(path(), r("/sub/a.prj"));
  // Index 1 is the second dialog: the record runs on over both calls, as no clearDialogScript
  // comes between them.
  EXPECT_EQ(askedDialogs()[1].path, r("/sub/"));
}

TEST_F(FileDialog, TheDrawnDialogEntersFoldersAndFillsTheNameFromTheList) {
  // The list (folders, then files): archive, sub, Übersicht, alpine.prj,
  // ALPS.PRJ, Trip.prj, Zürich.prj, entry 0 in the top row.
  setPath(r("/x.prj"));
  int step = 0;
  // Runs while showFileDialog waits. Each tick does one step and returns, so the dialog handles
  // the click before the next tick looks at the outcome.
  shell.onTick = [&] {
    const GuiDialog* d = topDialog();
    ASSERT_NE(d, nullptr);
    const GuiControl* rows = dialogControl(LIST_ROWS_ID);
    ASSERT_NE(rows, nullptr);
    // Rows are 20 pixels high, so the added 10 hits the middle of the row: row 5 is clicked 110
    // pixels below the top of the rows.
    auto clickRow = [&](int row) { click(rows->x + 40, rows->y + row * 20 + 10); };
    switch (step++) {
      case 0:
        EXPECT_EQ(listPosition(*d), 0);
        clickRow(1);  // sub
        break;
      case 1:
        // The list now shows sub and must again start at its first entry. The click on control 204
        // goes back to the parent folder, whose order of entries the next step relies on.
        EXPECT_EQ(listPosition(*d), 0);
        clickControl(204);  // up again
        break;
      case 2:
        clickRow(5);  // entry 5: Trip.prj
        break;
      case 3:
        EXPECT_EQ(std::u16string(dialogControl(206)->text), u"Trip.prj");
        EXPECT_EQ(listPosition(*d), 0) << "a click on a file leaves the list where it is";
        {
          // The mask drops the top byte, so only the three colour bytes are compared.
          const std::uint32_t empty = listFrameColour() & 0xFFFFFF;
          EXPECT_NE(front(rows->x + 1, rows->y + 5 * 20 + 10) & 0xFFFFFF, empty) << "its row is highlighted";
          EXPECT_EQ(front(rows->x + 1, rows->y + 4 * 20 + 10) & 0xFFFFFF, empty) << "the row above is not";
        }
        // Control 100 is Ok, which takes the name just filled in.
        clickControl(100);
        break;
      default:
        ADD_FAILURE() << "the dialog stayed open";
        // Cancels, so that a failing test ends rather than waiting for ever in showFileDialog.
        clickControl(101);
    }
  };
  EXPECT_EQ(showFileDialog(PROJECTS, FILE_DIALOG_OPEN), 1);
  EXPECT_EQ(path(), r("/Trip.prj"));
  // Four ticks, one for each of the cases 0 to 3; fewer would mean the dialog closed early.
  EXPECT_EQ(step, 4);
  EXPECT_EQ(std::u16string(window->path), u"") << "the name field's buffer is left empty";
}

// Which of the eleven 20-pixel rows hold anything but the list's colour.
std::string paintedRows(const GuiControl& rows, const std::vector<std::uint32_t>& front, int stride) {
  const std::uint32_t empty = listFrameColour() & 0xFFFFFF;
  std::string out;
  for (int row = 0; row < 11; ++row) {
    bool painted = false;
    // A single pixel of another colour anywhere in the row's full width counts as painted. The
    // stride is counted in pixels, as it indexes 32-bit values.
    for (int y = rows.y + row * 20; y < rows.y + (row + 1) * 20; ++y)
      for (int x = rows.x; x < rows.x + rows.width; ++x) painted |= (front[y * stride + x] & 0xFFFFFF) != empty;
    out += painted ? '#' : '.';
  }
  return out;
}

TEST_F(FileDialog, AFolderListsFromTheTopRowAndScrollsNoFurtherThanItsLastEntry) {
  // sub holds a.prj alone; the root lists 4 folders and 4 files; a long
  // folder of 14 files scrolls by one up to the page that ends on its last.
  mkdir((root + "/long").c_str(), 0755);
  // The numbers run from 10 to 23, all of two digits, so the sorted order is also the order of the
  // numbers.
  for (int i = 0; i < 14; ++i) std::ofstream(root + "/long/f" + std::to_string(10 + i) + ".prj") << "x";
  struct Case {
    const char* what;
    std::u16string start;
    int downs;  // clicks on the down arrow before the look
    int top;
    std::string rows;
  };
  // Eleven rows show at once, so 14 entries can start no lower than entry 14 - 11 = 3: five clicks
  // stop there, two reach entry 2. Eight entries fit and stay at 0.
  const Case cases[] = {
      {"a lone file", r("/sub/x.prj"), 0, 0, "#.........."},
      {"eight entries", r("/x.prj"), 0, 0, "########..."},
      {"eight entries do not scroll", r("/x.prj"), 2, 0, "########..."},
      {"a long folder scrolls", r("/long/x.prj"), 2, 2, "###########"},
      {"to its last page only", r("/long/x.prj"), 5, 3, "###########"},
  };
  for (const Case& c : cases) {
    setPath(c.start);
    int step = 0;
    shell.onTick = [&] {
      const GuiDialog* d = topDialog();
      ASSERT_NE(d, nullptr);
      // Ticks 0 to downs - 1 each click the arrow once; tick number downs looks and cancels. With
      // 5 downs that makes 6 ticks, the downs + 1 expected after the call.
      if (step < c.downs) {
        clickControl(LIST_DOWN_ID);
      } else if (step == c.downs) {
        EXPECT_EQ(listPosition(*d), c.top) << c.what;
        EXPECT_EQ(paintedRows(*dialogControl(LIST_ROWS_ID), frontCopy(), window->stride), c.rows) << c.what;
        clickControl(101);
      } else {
        ADD_FAILURE() << c.what << ": the dialog stayed open";
        clickControl(101);
      }
      ++step;
    };
    EXPECT_EQ(showFileDialog(PROJECTS, FILE_DIALOG_OPEN), 0) << c.what;
    EXPECT_EQ(step, c.downs + 1) << c.what;
  }
}

TEST_F(FileDialog, TheDrawnSaveDialogAsksAndNoKeepsItOpen) {
  setPath(r("/x.prj"));
  int step = 0;
  shell.onTick = [&] {
    const GuiDialog* d = topDialog();
    ASSERT_NE(d, nullptr);
    switch (step++) {
      case 0: {
        const GuiControl* rows = dialogControl(LIST_ROWS_ID);
        click(rows->x + 40, rows->y + 5 * 20 + 10);  // Trip.prj
        // Both clicks go out in one tick: the first fills in the name, the second accepts it. As
        // Trip.prj exists, the question is open by the next tick.
        clickControl(100);
        break;
      }
      case 1:
        // topDialog is now the question, and its outer link leads to the file dialog beneath.
        // Control 101 therefore means No here and Cancel in the next step.
        ASSERT_NE(d->outer, nullptr) << "the question over the dialog";
        EXPECT_EQ(modalDepth, 2);
        clickControl(101);  // No
        break;
      case 2:
        EXPECT_EQ(d->outer, nullptr) << "back in the file dialog";
        clickControl(101);  // Cancel
        break;
      default:
        ADD_FAILURE() << "unexpected tick";
        clickControl(101);
    }
  };
  EXPECT_EQ(showFileDialog(PROJECTS, FILE_DIALOG_SAVE), 0);
  EXPECT_EQ(step, 3);
  // Neither the No nor the Cancel leaves the picked name behind; the buffer holds the cut start
  // folder.
  EXPECT_EQ(path(), r("/"));
}

TEST_F(FileDialog, TheEngineAdapterPassesTheFilterOfItsText) {
  // The length is given because a string built from the bare literal would end at the first 0. It
  // counts the closing zeros: 7 + 1 + 5 + 1 + 1 = 15, and 18 for the longer description below.
  EXPECT_EQ(fileFilterForText(434), std::u16string(u"Project\0*.prj\0\0", 15));
  EXPECT_EQ(fileFilterForText(441), std::u16string(u"Route line\0*.rli\0\0", 18));
  setPath(r("/x.prj"));
  scriptFileAnswer(r("/Trip.prj").c_str());
  EXPECT_EQ(showFileDialogForText(434, FILE_DIALOG_OPEN), 1);
  EXPECT_EQ(askedDialogs()[0].text, u"Project|*.prj");
  scriptFileAnswer(r("/notes.TXT").c_str());
  EXPECT_EQ(showFileDialogForText(440, FILE_DIALOG_OPEN), 1) << "GPS patterns match without regard to case";
}

}  // namespace
