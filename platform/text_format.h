#pragma once
// A bounded formatter for the program's printf-style texts. The format texts
// come from the language tables, so they are data: only the conversions the
// tables use are accepted (%d with an optional 0 flag and width, %f with an
// optional width and precision, %s taking a UTF-16 text, %%), and nothing is
// ever written past the destination.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

struct FormatArg {
  enum Kind { INTEGER, REAL, TEXT } kind;
  std::int64_t integer = 0;
  double real = 0.0;
  const char16_t* text = nullptr;

  FormatArg(int v) : kind(INTEGER), integer(v) {}
  FormatArg(long v) : kind(INTEGER), integer(v) {}
  FormatArg(long long v) : kind(INTEGER), integer(v) {}
  FormatArg(unsigned v) : kind(INTEGER), integer(v) {}
  FormatArg(double v) : kind(REAL), real(v) {}
  FormatArg(float v) : kind(REAL), real(v) {}
  FormatArg(const char16_t* v) : kind(TEXT), text(v) {}
};

enum FormatResult {
  FORMAT_OK = 0,
  FORMAT_TRUNCATED = -1,       // output cut to fit, still terminated
  FORMAT_BAD_CONVERSION = -2,  // a conversion outside the accepted set
  FORMAT_ARGUMENT_MISMATCH = -3,  // missing argument, or of the wrong kind
};

// Writes the formatted text into dest (capacity units, terminator included).
// On every result dest is terminated; on a refused conversion it holds the
// text up to that conversion. Returns one of FormatResult.
int formatText(char16_t* dest, std::size_t capacity, const char16_t* format,
               std::initializer_list<FormatArg> args);
