/*
 * Passes a message to currentSink, by default printAndShow, which writes standard error before it
 * opens the box, so the text is out even when no window can be shown. The owner window is read
 * when the box is built, so it must be set before the message.
 */
#include "platform/error_box.h"

#include <cstdio>
#include <string>

#include "platform/plain_box.h"
#include "platform/utf16.h"

namespace {

unsigned long ownerWindow = 0;

void printToStderr(const char16_t* caption, const char16_t* const* lines, int count) {
  std::string text = utf16ToUtf8(caption ? caption : u"");
  for (int i = 0; i < count; ++i) {
    // Null and empty lines are left out and print no blank line.
    if (lines && lines[i] && *lines[i]) text += "\n" + utf16ToUtf8(lines[i]);
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void showInXWindow(const char16_t* caption, const char16_t* const* lines, int count) {
  static const PlainBoxButton ok[] = {{u"Ok", 0}};
  PlainBoxContent content;
  content.caption = caption;
  content.lines = lines;
  content.lineCount = count;
  content.errorIcon = true;
  content.buttons = ok;
  content.buttonCount = 1;
  content.owner = ownerWindow;
  runPlainBox(content);  // without a display, standard error has it already
}

void printAndShow(const char16_t* caption, const char16_t* const* lines, int count) {
  printToStderr(caption, lines, count);
  showInXWindow(caption, lines, count);
}

PlatformErrorSink currentSink = printAndShow;
}  // namespace

// Null brings the default back, so currentSink can be called without a check.
void setPlatformErrorSink(PlatformErrorSink sink) { currentSink = sink ? sink : printAndShow; }

void setPlatformErrorBoxOwner(unsigned long xWindow) { ownerWindow = xWindow; }

void showPlatformErrorBox(const char16_t* caption, const char16_t* const* lines, int count) {
  currentSink(caption, lines, count);
}
