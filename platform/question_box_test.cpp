// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "platform/question_box.h"

#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/plain_box.h"
#include "platform/testkit/x11_drive.h"

namespace {

using namespace x11drive;

TEST(QuestionBox, LabelsFollowTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    std::u16string yes, no;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", u"Ja", u"Nein"}, {"fr_CH", u"Oui", u"Non"}, {"it", u"S\u00EC", u"No"},
      {"en_GB.UTF-8", u"Yes", u"No"},  {"C", u"Yes", u"No"},       {"", u"Yes", u"No"},
      {"dev_XX", u"Yes", u"No"},  // only a whole language code counts
  };
  for (const Case& c : cases) {
    const YesNoLabels labels = yesNoLabelsFor(c.locale);
    // One side is a std::u16string, so this compares the text and not the addresses.
    EXPECT_EQ(labels.yes, c.yes) << c.locale;
    EXPECT_EQ(labels.no, c.no) << c.locale;
  }
}

TEST(QuestionBox, WithoutADisplayItShowsNothingAndSaysSo) {
  const char* display = std::getenv("DISPLAY");
  // Copied into a string because the pointer from getenv need not stay valid once unsetenv has
  // changed the environment. An empty optional records that DISPLAY was not set, which differs
  // from set but empty.
  const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  const PlatformAnswer answer = askPlatformQuestion(u"Title", u"Question?");
  // Restored before the check, so the tests that follow find the display again whatever the
  // result.
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
  EXPECT_EQ(answer, ANSWER_NO_DISPLAY);
}

// The box's buttons, from its size: Yes then No, centred in one row.
struct Buttons {
  int yesX, noX, y;
};
// Works out the centres of both buttons in window coordinates. With a width of 300, buttons 80
// wide and a gap of 20, the row is 180 wide and starts at 60, so Yes is centred at 100 and No at
// 200. It has to follow the box's own layout, or the clicks miss.
Buttons buttonsOf(Display* display, Window box) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, box, &attributes);
  const int row = 2 * PLAIN_BOX_BUTTON_WIDTH + PLAIN_BOX_BUTTON_GAP;
  const int left = (attributes.width - row) / 2;
  return {left + PLAIN_BOX_BUTTON_WIDTH / 2, left + PLAIN_BOX_BUTTON_WIDTH + PLAIN_BOX_BUTTON_GAP + PLAIN_BOX_BUTTON_WIDTH / 2,
          attributes.height - PLAIN_BOX_BUTTON_MARGIN - PLAIN_BOX_BUTTON_HEIGHT / 2};
}

TEST(X11QuestionBox, EachWayOfAnsweringGivesItsAnswer) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  struct Case {
    const char* how;
    std::function<void(Window, const Buttons&)> answer;
    PlatformAnswer expected;
  };
  const Case cases[] = {
      {"click on Yes", [&](Window w, const Buttons& b) { clickAt(display, w, b.yesX, b.y); }, ANSWER_YES},
      {"click on No", [&](Window w, const Buttons& b) { clickAt(display, w, b.noX, b.y); }, ANSWER_NO},
      {"Return", [&](Window w, const Buttons&) { typeKey(display, w, XK_Return); }, ANSWER_YES},
      {"Escape", [&](Window w, const Buttons&) { typeKey(display, w, XK_Escape); }, ANSWER_NO},
      {"the close box", [&](Window w, const Buttons&) { requestClose(display, w); }, ANSWER_NO},
      // A press on Yes released over No is no click; Return then answers.
      {"press on Yes, release on No, then Return",
       [&](Window w, const Buttons& b) {
         pointAt(display, w, b.yesX, b.y);
         pressButton(display, true);
         pointAt(display, w, b.noX, b.y);
         pressButton(display, false);
         // Leaves the box time to handle the release before the key arrives. Had it taken the
         // release as a click on No, the answer would already be No and the Yes expected here
         // would not come.
         std::this_thread::sleep_for(std::chrono::milliseconds(100));
         typeKey(display, w, XK_Return);
       },
       ANSWER_YES},
  };
  for (const Case& c : cases) {
    // -2 is outside PlatformAnswer, whose values run from -1 to 1, so it means that the box has
    // not returned yet.
    std::atomic<int> answer{-2};
    // The question blocks until it is answered, so it runs in its own thread while this one plays
    // the user.
    std::thread box([&] { answer = askPlatformQuestion(u"Plain question", u"Install it now?"); });
    Window found = 0;
    // The window is found by its title, which has to match the one passed above. The wait is
    // needed because the box appears some time after the thread starts.
    ASSERT_TRUE(waitFor([&] { return (found = findShownWindow(display, "Plain question")) != 0; }, 5000)) << c.how;
    c.answer(found, buttonsOf(display, found));
    const bool answered = waitFor([&] { return answer != -2; }, 5000);
    if (!answered) typeKey(display, found, XK_Escape);  // never leave the thread waiting
    box.join();
    EXPECT_TRUE(answered) << c.how;
    EXPECT_EQ(answer, c.expected) << c.how;
  }
  XCloseDisplay(display);
}

}  // namespace
