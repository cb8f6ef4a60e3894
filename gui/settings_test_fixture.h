#pragma once
// The settings dialogs' tests: the dialog kit with a script of steps, one a
// timer tick of the running dialog, and the gestures the steps use (an
// entry chosen from a choice's drop-down list, a button released, a text
// typed into a field).
#include "gui/dialog_test_fixture.h"

#include <cstring>
#include <deque>
#include <memory>

class SettingsKit : public DialogKit {
 protected:
  using Step = std::function<void()>;

  void SetUp() override {
    DialogKit::SetUp();
    relayoutRequested = 0;
  }

  // Runs each step at a timer tick of the running dialog, in order; the
  // events a step posts are taken before the next tick.
  void script(std::vector<Step> steps) {
    auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
    shell.onTick = [queue] {
      if (queue->empty()) return;
      Step step = queue->front();
      queue->pop_front();
      step();
    };
  }

  // A click on the choice opens its list; a click on the entry's cell
  // chooses it. The list stands with the selected entry over the choice,
  // moved inside the window as the kit moves it.
  void choose(int id, int entry) {
    const GuiControl* c = dialogControl(id);
    ASSERT_NE(c, nullptr) << "no choice " << id;
    const int frame = c->frameSize, height = c->groupSize * c->height;
    int top = std::max(c->y - c->selected * c->height, frame);
    if (top + frame + height >= HEIGHT) top = HEIGHT - frame - height;
    const int x = c->x + c->width / 2, y = top + entry * c->height + c->height / 2;
    click(c->x + c->width / 2, c->y + c->height / 2);
    click(x, y);
  }
  Step chooseStep(int id, int entry) {
    return [this, id, entry] { choose(id, entry); };
  }
  Step clickStep(int id) {
    return [this, id] { clickControl(id); };
  }
  Step clicksStep(int id, int times) {
    return [this, id, times] {
      for (int i = 0; i < times; ++i) clickControl(id);
    };
  }
  // Clicks into a text field (the caret at its end), types and ends the
  // editing with Return.
  Step typeStep(int id, const std::u16string& text) {
    return [this, id, text] {
      const GuiControl* c = dialogControl(id);
      ASSERT_NE(c, nullptr);
      click(c->x + c->width - 2, c->y + c->height / 2);
      system.postKey(hwnd(), VK_END);
      for (int i = 0; i < 8; ++i) system.postKey(hwnd(), VK_BACK, 0x08);
      system.postText(hwnd(), text);
    };
  }

  // The control of the running dialog, by id (a copy: the list goes with the dialog).
  static GuiControl controlNow(int id) {
    const GuiControl* c = dialogControl(id);
    return c ? *c : GuiControl{};
  }
  static bool disabledNow(int id) { return (controlNow(id).flags & FLAG_DISABLED) != 0; }
  static bool visibleNow(int id) { return controlNow(id).visible == 1; }
  // The running dialog's box.
  static int boxX() { return topDialog() ? topDialog()->x : -1; }
  static int boxY() { return topDialog() ? topDialog()->y : -1; }

  // Whether the full relayout ran when the dialog closed (only it shows the
  // other routes in full).
  bool fullRelayoutRan() const { return shell.count("other routes") > 0; }
};

// Records compared as bytes.
template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}
