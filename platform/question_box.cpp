/*
 * Builds a two-button box for the plain box code to run and turns its result into a
 * PlatformAnswer. The labels follow the first locale variable that is set and not empty, and a
 * negative result becomes ANSWER_NO_DISPLAY.
 */
#include "platform/question_box.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/plain_box.h"

namespace {

const char* messagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

YesNoLabels yesNoLabelsFor(const char* locale) {
  struct Row {
    const char* language;
    YesNoLabels labels;
  };
  static const Row rows[] = {
      {"de", {u"Ja", u"Nein"}},
      {"fr", {u"Oui", u"Non"}},
      {"it", {u"S\u00EC", u"No"}},
  };
  // The two letters are compared first, so locale[2] is read only when the string reaches that
  // far. "de_DE" passes at its '_' and "dev_XX" fails at its 'v', which leads to the English
  // labels.
  for (const Row& row : rows)
    if (locale && std::strncmp(locale, row.language, 2) == 0 &&
        (locale[2] == 0 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@'))
      return row.labels;
  return {u"Yes", u"No"};
}

PlatformAnswer askPlatformQuestion(const char16_t* title, const char16_t* message) {
  const YesNoLabels labels = yesNoLabelsFor(messagesLocale());
  const PlainBoxButton buttons[] = {{labels.yes, ANSWER_YES}, {labels.no, ANSWER_NO}};
  const char16_t* const lines[] = {message ? message : u""};
  PlainBoxContent content;
  content.caption = title;
  content.lines = lines;
  content.lineCount = 1;
  content.buttons = buttons;
  content.buttonCount = 2;
  content.defaultResult = ANSWER_YES;
  content.cancelResult = ANSWER_NO;
  const int answer = runPlainBox(content);
  if (answer < 0) return ANSWER_NO_DISPLAY;
  return answer == ANSWER_YES ? ANSWER_YES : ANSWER_NO;
}
