#pragma once
// The message shown before the program's own windows exist (and for fatal
// allocation failures): the caption and lines go to standard error, and a
// plain X window shows them when a display is there.

// lines: up to count zero-terminated UTF-16 texts, shown one per line.
void showPlatformErrorBox(const char16_t* caption, const char16_t* const* lines, int count);
// Where the box goes; tests replace it to capture what would be shown.
using PlatformErrorSink = void (*)(const char16_t* caption, const char16_t* const* lines, int count);
void setPlatformErrorSink(PlatformErrorSink sink);
