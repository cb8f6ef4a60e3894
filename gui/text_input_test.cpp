#include "gui/text_input.h"

#include "gui/dialog_test_fixture.h"

namespace {

class TextInput : public DialogKit {
 protected:
  static constexpr int BOX_X = (WIDTH - 360) / 2, BOX_Y = (HEIGHT - 233) / 2;
  void clickOk() { click(BOX_X + 154 + 46, BOX_Y + 194 + 12); }
  void clickCancel() { click(BOX_X + 248 + 46, BOX_Y + 194 + 12); }
  void tab() { system.postKey(hwnd(), VK_TAB); }
  int run() { return showTextInput(lines[0], lines[1], lines[2], lines[3], lines[4], WIDTH, HEIGHT); }
  std::u16string line(int i) const { return lines[i]; }

  char16_t lines[5][41] = {u"one", u"two", u"three", u"four", u"five"};
};

TEST_F(TextInput, OkWritesTheFiveEditedLinesBackInOrder) {
  // Editing starts in the first line at once; Tab goes on line by line.
  // The caret starts before the text (the pointer lies left of the fields).
  system.postText(hwnd(), u"abc");
  tab();
  system.postText(hwnd(), std::u16string(45, u'x'));  // only 40 characters fit
  tab();
  tab();
  system.postText(hwnd(), u"4");
  tab();
  system.postText(hwnd(), u"5");
  tab();
  clickOk();
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(system.scriptEmpty());
  EXPECT_EQ(line(0), u"abcone");
  EXPECT_EQ(line(1), std::u16string(37, u'x') + u"two");
  EXPECT_EQ(line(1).size(), 40u);
  EXPECT_EQ(line(2), u"three");
  EXPECT_EQ(line(3), u"4four");
  EXPECT_EQ(line(4), u"5five");
}

TEST_F(TextInput, CancelAfterEditingLeavesTheLinesUnchanged) {
  system.postText(hwnd(), u"abc");
  tab();
  system.postText(hwnd(), u"def");
  clickCancel();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(line(0), u"one");
  EXPECT_EQ(line(1), u"two");
  EXPECT_EQ(window->focusTextField, -1) << "the dialog's field index does not outlive it";
}

}  // namespace
