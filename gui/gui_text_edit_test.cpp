/*
 * Drives a text field's editing with scripted input on a headless window system: a test adds a
 * field, queues clicks, characters and keys, and then lets finish() pump events until a left
 * release reports the end of the editing. The whole script, up to the Return or Escape that closes
 * it, has to be queued before finish() is called, or the loop there has no release to stop at.
 * Results are read back from the control's text, its length in maximum, the clipboard or the caret
 * hook.
 */
#include "gui/gui_interactions.h"

#include "gui/gui_test_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// Every character is 7 pixels wide (the fallback metrics); the field
// starts at x 20, so the caret goes before character k for a pointer
// left of 20 + 7k + 3.
class TextEditTest : public HeadlessKit {
 protected:
  int field(const char16_t* initial, int maxLength, int flags = 0, int y = 20) {
    buffers.emplace_back(64, u'\0');
    std::u16string& buffer = buffers.back();
    std::u16string init(initial);
    // Copies the characters only; the zeros already in the buffer end the text, so initial has to
    // be shorter than 64.
    std::copy(init.begin(), init.end(), buffer.begin());
    addTextField(panel, 20, y, 120, 24, flags, 30 + panel->count, buffer.data(), maxLength,
                 nullptr, 0xFFFFFF);
    control(panel->count - 1).visible = 1;
    return panel->count - 1;
  }
  std::u16string text(int index) { return std::u16string(control(index).text); }
  // Runs the script up to the release that ends the editing.
  GuiEvent finish() {
    GuiEvent event;
    do event = next();
    while (event.code != EVENT_LEFT_RELEASE);
    return event;
  }
  void startAt(int x, int y = 30) { click(x, y); }
  // A deque because emplace_back leaves earlier strings where they are: the first field's
  // character pointer must stay valid when a second field is added.
  std::deque<std::u16string> buffers;
};

TEST_F(TextEditTest, FiltersAndMaximumLength) {
  struct Case { const char16_t* initial; int maxLength; int flags; const char16_t* typed; const char16_t* result; };
  const Case cases[] = {
      {u"1234", 5, 0, u"5", u"1234"},                        // full: 4 = maxLength - 1
      {u"", 5, FLAG_DIGITS_ONLY, u"a.7", u"7"},
      {u"", 5, FLAG_DIGITS_AND_POINT, u"a.7x", u".7"},
      {u"", 8, 0, u"ab c", u"ab c"},
      // Ctrl+Z, Ctrl+P, Ctrl+D, Escape and Ctrl+Backspace type no character
      {u"", 8, 0, u"a\u001ab\u0010\u0004c\u001b\u007fd", u"abcd"},
  };
  for (const Case& k : cases) {
    // Resetting the count makes every case's field control 0 again.
    panel->count = 0;
    int f = field(k.initial, k.maxLength, k.flags);
    startAt(130);  // right of the text: the caret goes to the end
    system.postText(hwnd(), k.typed);
    key(VK_RETURN);
    GuiEvent event = finish();
    EXPECT_EQ(event.control, f);
    EXPECT_EQ(text(f), k.result) << std::string(k.typed, k.typed + 1);
  }
}

TEST_F(TextEditTest, EscapeRestoresTheTextOfEntryAlsoAfterClicksInside) {
  int f = field(u"abc", 10);
  startAt(100);
  system.postText(hwnd(), u"de");
  click(22, 30);  // inside: caret to 0, the backup stays
  system.postText(hwnd(), u"X");
  key(VK_ESCAPE);
  finish();
  // Before Escape the text is "Xabcde"; a backup renewed by the second click would give "abcde"
  // here.
  EXPECT_EQ(text(f), u"abc");
}

TEST_F(TextEditTest, CaretKeysAndDeletion) {
  int f = field(u"abcd", 10);
  startAt(20 + 7 * 2 + 2);  // before "c"
  key(VK_DELETE);            // "abd"
  system.postChar(hwnd(), 8);  // backspace: "ad"
  key(VK_HOME);              // first visible character, 0
  system.postText(hwnd(), u"<");
  key(VK_END);
  system.postText(hwnd(), u">");
  key(VK_LEFT);
  key(VK_LEFT);
  // Home and "<" give "<ad", End and ">" give "<ad>" with the caret at 4; two steps left put it at
  // 2, between "a" and "d".
  system.postText(hwnd(), u"_");
  key(VK_RETURN);
  finish();
  EXPECT_EQ(text(f), u"<a_d>");
  EXPECT_EQ(window->pressed, -1);
}

TEST_F(TextEditTest, DeleteAtTheEndDeletesNothing) {
  int f = field(u"ab", 10);
  // Index 2 holds the terminator; a deletion that shifted the tail down at that point would pull
  // this X in and give "abX".
  control(f).text[3] = u'X';  // stale characters behind the terminator
  startAt(130);
  key(VK_DELETE);
  key(VK_RETURN);
  finish();
  EXPECT_EQ(text(f), u"ab");
  EXPECT_EQ(control(f).maximum, 2);
}

TEST_F(TextEditTest, PasteReplacesTheTextThroughTheFilters) {
  struct Case { int maxLength; int flags; const char16_t* clip; const char16_t* result; };
  const Case cases[] = {
      {5, FLAG_DIGITS_ONLY, u"1a2.3", u"123"},
      {8, FLAG_DIGITS_AND_POINT, u"1a2.3", u"12.3"},
      {5, 0, u"123456", u"1234"},
  };
  for (const Case& k : cases) {
    panel->count = 0;
    int f = field(u"99", k.maxLength, k.flags);
    system.setClipboardText(k.clip, std::u16string(k.clip).size());
    startAt(25);
    // Character 22 is Ctrl+V. The caret stands inside "99", yet no 9 survives in the results: the
    // paste replaces the text instead of inserting into it.
    system.postChar(hwnd(), 22);
    key(VK_RETURN);
    finish();
    EXPECT_EQ(text(f), k.result);
    EXPECT_EQ(control(f).maximum, static_cast<int>(std::u16string(k.result).size()));
  }
}

TEST_F(TextEditTest, EmptyClipboardLeavesTheText) {
  int f = field(u"keep", 10);
  startAt(25);
  system.postChar(hwnd(), 22);
  key(VK_RETURN);
  finish();
  EXPECT_EQ(text(f), u"keep");
}

TEST_F(TextEditTest, CopyPutsTheTextOnTheClipboard) {
  field(u"copy me", 20);
  startAt(25);
  // Character 3 is Ctrl+C; no selection is made first, the whole text is copied.
  system.postChar(hwnd(), 3);
  key(VK_RETURN);
  finish();
  EXPECT_EQ(system.clipboard, u"copy me");
}

TEST_F(TextEditTest, ClickOnAnotherFieldMovesTheEditing) {
  int first = field(u"one", 10, 0, 20);
  int second = field(u"two", 10, 0, 60);
  startAt(130, 30);
  click(130, 70);
  system.postText(hwnd(), u"!");
  key(VK_RETURN);
  GuiEvent event = finish();
  // finish() stops at the first release it sees, so this also shows that leaving the first field
  // reported none of its own.
  EXPECT_EQ(event.control, second);
  EXPECT_EQ(text(first), u"one");
  EXPECT_EQ(text(second), u"two!");
}

int inverted = 0;
void countInvert(GuiWindow*, int, int, int) { ++inverted; }

TEST_F(TextEditTest, CaretBlinksEveryElevenTicks) {
  guiHost.invertColumn = countInvert;
  // The counter is shared by the whole program run, so it has to start from zero here.
  inverted = 0;
  field(u"abc", 10);
  startAt(25);
  for (int tick = 0; tick < 22; ++tick) system.postMessage({PM_TIMER, hwnd(), 0, 0, 1});
  key(VK_RETURN);
  finish();
  EXPECT_EQ(inverted, 4);  // two columns at ticks 11 and 22
}

}  // namespace
