/*
 * Runs four kinds of dialog with a factory that yields no control list and checks that each
 * reports failure and leaves the modal layer, the preview and dialogActive as it found them.
 */
#include "gui/gui_dialog.h"

#include "gui/dialog_test_fixture.h"
#include "gui/gui_interactions.h"
#include "gui/message_box.h"
#include "gui/progress_window.h"
#include "gui/text_input.h"

namespace {

using DialogProtocol = DialogKit;

GuiPanel* noPanel(int) { return nullptr; }

TEST_F(DialogProtocol, ADialogWithoutItsControlListFailsCleanly) {
  const std::vector<std::u16string> cannotInit = {u"Error, can't init buttons!",
                                                  u"Free some memory and try again!", u"", u""};
  // Built with createPanel directly, so the drop-down case has a real choice to work on while the
  // dialogs' own factory fails.
  GuiPanel* panel = createPanel(1);
  addChoice(panel, 40, nullptr, 600, 300, 200, 7, 3);
  char16_t lines[5][41] = {u"one", u"two", u"three", u"four", u"five"};
  struct Case {
    const char* name;
    std::function<int()> run;
    int result;
    bool errorBox;
  };
  const Case cases[] = {
      {"message box", [] { return showMessageBox(WIDTH, u"Text", 0x09, HEIGHT); }, -1, true},
      {"drop-down's selection list",
       [&] {
         system.postMouse(hwnd(), PM_LEFT_UP, 610, 310);  // the release of the opening click
         // runDropDown returns nothing, so the case reports the choice's selection, which must
         // still be 3 after the failed list.
         runDropDown(0, window, panel->controls);
         return panel->controls[0].selected;
       },
       3, true},
      {"text input",
       [&] { return showTextInput(lines[0], lines[1], lines[2], lines[3], lines[4], WIDTH, HEIGHT); },
       -1, true},
      {"progress window", [] { return openProgressWindow(WIDTH, u"Job", 1, HEIGHT); }, -1, false},
  };
  dialogPanelFactory = noPanel;
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one box below belongs to this dialog alone.
    shell.errorBoxes.clear();
    dialogActive = 1;  // as inside an outer dialog
    const int showsBefore = shell.shows;
    EXPECT_EQ(c.run(), c.result) << c.name;
    EXPECT_EQ(modalDepth, 0) << c.name;
    EXPECT_EQ(shell.nesting, 0) << c.name;
    EXPECT_EQ(shell.shows, showsBefore + 1) << c.name << ": the preview is shown again";
    // Starting from 1 tells a restored flag from one that was merely cleared to 0.
    EXPECT_EQ(dialogActive, 1) << c.name;
    if (c.errorBox) {
      ASSERT_EQ(shell.errorBoxes.size(), 1u) << c.name;
      EXPECT_EQ(shell.errorBoxes[0], cannotInit) << c.name;
    } else {
      EXPECT_TRUE(shell.errorBoxes.empty()) << c.name;
    }
  }
  dialogActive = 0;
  // The first and last buffers show that the failed text input did not overwrite its caller's
  // lines.
  EXPECT_EQ(std::u16string(lines[0]), u"one");
  EXPECT_EQ(std::u16string(lines[4]), u"five");
  EXPECT_EQ(updateProgressWindow(50), 0) << "nothing to update after a failed open";
  destroyPanel(panel);
}

}  // namespace
