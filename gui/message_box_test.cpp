/*
 * Runs showMessageBox against the fixture's recorded window and shell and checks controls,
 * positions, results and drawing. The call blocks, so a test either queues clicks beforehand or
 * installs shell.onTick, which runs while the box waits, inspects the top dialog and clicks a
 * control by id. Without such a click or a scripted answer the box would not return.
 */
#include "gui/message_box.h"

#include "gui/dialog_test_fixture.h"
#include "gui/ui_text.h"

#include <cstring>

namespace {

class MessageBox : public DialogKit {
 protected:
  // Place of a box with no added height; the tall-text test works out its own y because the box
  // grows around the window's centre.
  static constexpr int BOX_X = (WIDTH - 460) / 2, BOX_Y = (HEIGHT - 223) / 2;

  // The images a 93 x 24 button with the label gets.
  static std::vector<std::uint8_t> labelImage(const char16_t* label) {
    // Builds the expected picture with a button on a scratch panel, so the comparison follows the
    // installed font instead of stored pixels.
    GuiPanel* scratch = createPanel(1);
    addButton(scratch, 0, 0, 93, 24, 1, nullptr, nullptr, nullptr, nullptr);
    setButtonLabel(1, scratch, label);
    const std::uint8_t* image = scratch->controls[0].images[0];
    // The bytes are copied out first, because the control's image is freed two lines further on.
    std::vector<std::uint8_t> bytes(image, image + 93 * 24 * 3);
    freeControlImages(1, scratch);
    destroyPanel(scratch);
    return bytes;
  }
  static std::vector<std::uint8_t> imageOf(const GuiControl& c) {
    return {c.images[0], c.images[0] + c.width * c.height * 3};
  }
};

struct FlagCase {
  int flags;
  int title;
  // Runs parallel to labels; its size is also the number of buttons expected.
  std::vector<int> buttonX;
  std::vector<int> labels;
  bool toggle;
};

// The flag combinations the program passes, with the box each one gets:
// title text, buttons left to right (x in the box, label text), toggle.
const FlagCase flagCases[] = {
    {0x0a, 425, {348}, {55}, false},
    {0x09, 424, {348}, {55}, false},
    {0x89, 424, {348}, {55}, true},
    {0x1a, 425, {254, 348}, {55, 56}, false},
    {0x5a, 425, {254, 348}, {58, 59}, false},
    {0x59, 424, {254, 348}, {58, 59}, false},
    {0xda, 425, {254, 348}, {58, 59}, true},
    {0xd9, 424, {254, 348}, {58, 59}, true},
    {0x4da, 425, {254, 348}, {58, 59}, true},
    {0x102, 425, {160, 254, 348}, {58, 59, 56}, false},
    {0x00, 426, {348}, {57}, false},  // an error with the one "Retry" button
};

// Opens a fresh box for each button of each case, 19 in all, since a box gives one answer and
// closes.
TEST_F(MessageBox, EachFlagCombinationHasItsTitleButtonsAndResults) {
  const int results[3] = {MESSAGE_FIRST_BUTTON, MESSAGE_SECOND_BUTTON, MESSAGE_THIRD_BUTTON};
  for (const FlagCase& c : flagCases) {
    for (std::size_t pressed = 0; pressed < c.buttonX.size(); ++pressed) {
      bool checked = false;
      shell.onTick = [&] {
        // The callback can run on several ticks; the flag limits the checks and the click to the
        // first.
        if (checked) return;
        checked = true;
        const GuiDialog* d = topDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(std::u16string(d->title), std::u16string(uiText(c.title))) << std::hex << c.flags;
        EXPECT_EQ(d->x, BOX_X);
        EXPECT_EQ(d->y, BOX_Y);
        for (std::size_t k = 0; k < 3; ++k) {
          const GuiControl* button = dialogControl(100 + static_cast<int>(k));
          // Ids past the expected count must be absent: a one-button box has 100 but neither 101
          // nor 102.
          if (k >= c.buttonX.size()) {
            EXPECT_EQ(button, nullptr) << std::hex << c.flags << " button " << k;
            continue;
          }
          ASSERT_NE(button, nullptr) << std::hex << c.flags;
          EXPECT_EQ(button->kind, KIND_BUTTON);
          EXPECT_EQ(button->x, BOX_X + c.buttonX[k]);
          EXPECT_EQ(button->y, BOX_Y + 184);
          EXPECT_EQ(imageOf(*button), labelImage(uiText(c.labels[k])))
              << std::hex << c.flags << " button " << k;
        }
        const GuiControl* toggle = dialogControl(104);
        EXPECT_EQ(toggle != nullptr, c.toggle) << std::hex << c.flags;
        if (toggle) {
          EXPECT_EQ(toggle->x, BOX_X + 17);
          EXPECT_EQ(toggle->checked, 0);
        }
        // The toggle is left unchecked, so the first button gives 1 here even with 0x80 set.
        clickControl(100 + static_cast<int>(pressed));
      };
      EXPECT_EQ(showMessageBox(WIDTH, u"Save the changes?", c.flags, HEIGHT), results[pressed])
          << std::hex << c.flags << " button " << pressed;
      // Shows that the callback really ran; otherwise its expectations would have been skipped
      // unnoticed.
      EXPECT_TRUE(checked);
    }
  }
}

TEST_F(MessageBox, OnlyAReleaseOnAButtonClosesIt) {
  // Title, text panel, picture, the gap between the buttons and the toggle
  // (which checks it): the box stays; then Ok answers 9 for the checked toggle.
  click(BOX_X + 60, BOX_Y + 20);
  click(BOX_X + 200, BOX_Y + 80);
  click(BOX_X + 60, BOX_Y + 90);
  click(BOX_X + 250, BOX_Y + 195);
  // Inside the toggle, which covers x 17 to 45 and y 184 to 208 of the box.
  click(BOX_X + 30, BOX_Y + 195);
  click(BOX_X + 348 + 40, BOX_Y + 195);
  EXPECT_EQ(showMessageBox(WIDTH, u"Remember this answer?", 0x89, HEIGHT), MESSAGE_FIRST_NOT_AGAIN);
  // An empty script means that the box took all six clicks, so none of the first five had closed
  // it.
  EXPECT_TRUE(system.scriptEmpty());

  // A second box with the same flags starts unchecked, so the same click now gives 1 instead of 9.
  click(BOX_X + 348 + 40, BOX_Y + 195);
  EXPECT_EQ(showMessageBox(WIDTH, u"Remember this answer?", 0x89, HEIGHT), MESSAGE_FIRST_BUTTON);
}

TEST_F(MessageBox, ATallTextMovesTheButtonsDownAndStaysInsideTheWindow) {
  if (!fontsReady) GTEST_SKIP() << "Tahoma (fonts-wine) is not installed";
  // Integer division: a font height of 13 gives 13 + 2 = 15 a line. Twelve lines are then 180 high
  // and add 80, while three are 45 and add nothing.
  const int line = textFont.height + textFont.height / 5;
  struct Case {
    int lines, extra;
  };
  // 12 lines are 12 x line high; 200 lines would not fit: the box is cut to
  // the window's height.
  const Case cases[] = {{3, 0}, {12, 12 * line - 100}, {200, HEIGHT - 223}};
  for (const Case& c : cases) {
    std::u16string text = u"Line";
    for (int i = 1; i < c.lines; ++i) text += u"\nLine";
    shell.onTick = [&] {
      const GuiDialog* d = topDialog();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->height, 223 + c.extra) << c.lines;
      // The added height is shared above and below the box. At the largest extra, HEIGHT - 223,
      // the box fills the window and y is 0.
      EXPECT_EQ(d->y, (HEIGHT - c.extra - 223) / 2) << c.lines;
      EXPECT_GE(d->y, 0);
      EXPECT_LE(d->y + d->height, HEIGHT);
      const GuiControl* ok = dialogControl(100);
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->y, d->y + 184 + c.extra);
      clickControl(100);
    };
    EXPECT_EQ(showMessageBox(WIDTH, text.c_str(), 0x09, HEIGHT), MESSAGE_FIRST_BUTTON);
  }
}

TEST_F(MessageBox, InDualMonitorModeItCentresInTheControlHalf) {
  viewFlags |= VIEW_DUAL_MONITOR;
  // The area starts at 512 and is 512 wide, so the box has (512 - 460) / 2 = 26 on each side and
  // its x is 538, although the full WIDTH is passed in.
  controlArea = {512, 512};
  shell.onTick = [&] {
    EXPECT_EQ(topDialog()->x, 512 + (512 - 460) / 2);
    clickControl(100);
  };
  EXPECT_EQ(showMessageBox(WIDTH, u"Two monitors", 0x09, HEIGHT), MESSAGE_FIRST_BUTTON);
  controlArea = {0, WIDTH};
}

TEST_F(MessageBox, FollowsTheDialogProtocolAndRendersOnTicks) {
  const std::uint32_t before = front(10, 10);
  shell.onTick = [&] {
    EXPECT_EQ(dialogActive, 1);
    EXPECT_EQ(modalDepth, 1);
    EXPECT_EQ(shell.nesting, 1);
    // Waiting for the third render proves that the loop goes on rendering while no input arrives.
    if (shell.renders == 3) clickControl(100);
  };
  // Cleared first, so the 1 seen in the callback must have been set by the box itself.
  dialogActive = 0;
  EXPECT_EQ(showMessageBox(WIDTH, u"Ticks", 0x09, HEIGHT), MESSAGE_FIRST_BUTTON);
  EXPECT_EQ(shell.renders, 3);
  EXPECT_EQ(shell.snapshots, 1);
  EXPECT_EQ(shell.hides, 1);
  EXPECT_EQ(shell.shows, 1);
  EXPECT_EQ(shell.count("redraw"), 1) << "the outermost close redraws the main window";
  // The top byte is kept and each colour is scaled with integer division: 200 becomes 25400 / 255
  // = 99.
  EXPECT_EQ(front(10, 10), (before & 0xFF000000u) | packRgb(redOf(before) * 127 / 255,
                                                             greenOf(before) * 127 / 255,
                                                             blueOf(before) * 127 / 255))
      << "the recorder's redraw paints nothing: the darkened picture stays";
}

TEST_F(MessageBox, AScriptedAnswerIsReturnedWithoutDrawing) {
  const std::vector<std::uint32_t> before = frontCopy();
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);
  EXPECT_EQ(showMessageBox(WIDTH, u"Overwrite?", 0x5a, HEIGHT), MESSAGE_SECOND_BUTTON);
  EXPECT_EQ(frontCopy(), before);
  EXPECT_EQ(shell.hides, 0);
  // The question is still recorded with its text and flags, so a test can check what was asked
  // even though no box appeared.
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].kind, ASKED_MESSAGE_BOX);
  EXPECT_EQ(askedDialogs()[0].text, u"Overwrite?");
  EXPECT_EQ(askedDialogs()[0].flags, 0x5a);
}

}  // namespace
