#include "platform/error_box.h"

#include <cstdio>
#include <string>

#include "platform/utf16.h"

namespace {
void printToStderr(const char16_t* caption, const char16_t* const* lines, int count) {
  std::string text = utf16ToUtf8(caption ? caption : u"");
  for (int i = 0; i < count; ++i) {
    if (lines && lines[i] && *lines[i]) text += "\n" + utf16ToUtf8(lines[i]);
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

PlatformErrorSink currentSink = printToStderr;
}  // namespace

void setPlatformErrorSink(PlatformErrorSink sink) { currentSink = sink ? sink : printToStderr; }

void showPlatformErrorBox(const char16_t* caption, const char16_t* const* lines, int count) {
  currentSink(caption, lines, count);
}
