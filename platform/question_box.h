#pragma once
// A yes-or-no question in a plain X window, for programs that have no window
// of their own: the message, the buttons Yes and No (in the user's
// language) and no icon. Return answers Yes; Escape and the close box
// answer No.

enum PlatformAnswer { ANSWER_NO_DISPLAY = -1, ANSWER_NO = 0, ANSWER_YES = 1 };

// Shows the question and waits for the answer; ANSWER_NO_DISPLAY, without
// showing anything, when no display can be opened.
PlatformAnswer askPlatformQuestion(const char16_t* title, const char16_t* message);

// The labels of the two buttons for a locale name as LANG gives it
// ("de_DE.UTF-8"): German, French and Italian have their own, any other
// English. The box uses the first set of LC_ALL, LC_MESSAGES and LANG.
struct YesNoLabels {
  const char16_t* yes;
  const char16_t* no;
};
YesNoLabels yesNoLabelsFor(const char* locale);
