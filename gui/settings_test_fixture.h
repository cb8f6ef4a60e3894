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
  // Clicks into a text field (the caret at its end), clears it, types and
  // ends the editing with `then` (the gesture that leaves the field: the
  // editing loop takes every message up to it, so it belongs to the step).
  Step typeStep(int id, const std::u16string& text, const Step& then) {
    return [this, id, text, then] {
      const GuiControl* c = dialogControl(id);
      ASSERT_NE(c, nullptr);
      click(c->x + c->width - 2, c->y + c->height / 2);
      system.postKey(hwnd(), VK_END);
      for (int i = 0; i < 8; ++i) system.postKey(hwnd(), VK_BACK, 0x08);
      system.postText(hwnd(), text);
      then();
    };
  }
  Step returnKey() {
    return [this] { system.postKey(hwnd(), VK_RETURN); };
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

  // Whether a label of the running dialog shows the text: drawn again over
  // it the way the dialog draws it (a value label on the value-label colour,
  // a fixed text over the background), its pixels stay the same.
  enum LabelLook { VALUE_LABEL, FIXED_LABEL };
  bool labelShows(int id, const char16_t* text, GuiFont* font, LabelLook look = VALUE_LABEL) {
    const GuiControl c = controlNow(id);
    if (c.width <= 0) return false;
    std::vector<std::uint32_t> seen;
    for (int y = c.y; y < c.y + c.height; ++y)
      for (int x = c.x; x < c.x + c.width; ++x) seen.push_back(front(x, y) & 0xFFFFFF);
    GuiPanel* panel = topDialog()->panel;
    if (look == VALUE_LABEL)
      drawControlLabel(font, panel, id, text, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
    else
      drawControlText(panel, id, text, font);
    std::size_t i = 0;
    bool same = true;
    for (int y = c.y; y < c.y + c.height; ++y)
      for (int x = c.x; x < c.x + c.width; ++x, ++i)
        if (!coveredByAnother(panel, id, x, y)) same = same && (front(x, y) & 0xFFFFFF) == seen[i];
    return same;
  }
  // A pixel that another visible control paints over (a step arrow's edge).
  static bool coveredByAnother(const GuiPanel* panel, int id, int x, int y) {
    for (int k = 0; k < panel->count; ++k) {
      const GuiControl& o = panel->controls[k];
      if (o.id != id && o.visible == 1 && o.kind != KIND_LABEL && x >= o.x && x < o.x + o.width &&
          y >= o.y && y < o.y + o.height)
        return true;
    }
    return false;
  }

  // Whether the full relayout ran when the dialog closed (only it shows the
  // other routes in full).
  bool fullRelayoutRan() const { return shell.count("other routes") > 0; }
};

// Records compared as bytes.
template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}
