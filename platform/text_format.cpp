/*
 * Parses a format text in one pass and writes through a Writer that drops what does not fit. Each
 * conversion is read as flag, width, precision and letter, checked against the accepted set, and
 * only then matched with the next argument's kind. Numbers go through snprintf with fixed format
 * strings, so the caller's format never reaches it. Each exit after the Writer is set up calls
 * finish, which keeps dest terminated.
 */
#include "platform/text_format.h"

#include <cstdio>

namespace {
// Widths and precisions beyond these are refused: no table text needs them and
// they bound the scratch buffer below.
constexpr int MAX_WIDTH = 40;
constexpr int MAX_PRECISION = 12;

// Keeps length at most capacity - 1, so finish has room for the zero. The capacity must be at
// least 1, which formatText checks first.
struct Writer {
  char16_t* dest;
  std::size_t capacity;
  std::size_t length = 0;
  bool truncated = false;

  void put(char16_t c) {
    if (length + 1 < capacity) {
      dest[length++] = c;
    } else {
      truncated = true;
    }
  }
  void putAscii(const char* s) {
    while (*s) put(char16_t(static_cast<unsigned char>(*s++)));
  }
  void finish() { dest[length] = 0; }
};

int digitValue(char16_t c) { return (c >= u'0' && c <= u'9') ? int(c - u'0') : -1; }
}  // namespace

int formatText(char16_t* dest, std::size_t capacity, const char16_t* format,
               std::initializer_list<FormatArg> args) {
  if (!dest || capacity == 0) return FORMAT_TRUNCATED;
  Writer out{dest, capacity};
  const FormatArg* arg = args.begin();
  const FormatArg* argEnd = args.end();
  if (!format) format = u"";

  for (const char16_t* p = format; *p; ++p) {
    if (*p != u'%') {
      out.put(*p);
      continue;
    }
    // For a % at the very end, p now stands on the terminator. That is no accepted conversion, so
    // the function returns before the loop could step past it.
    ++p;
    if (*p == u'%') {
      out.put(u'%');
      continue;
    }
    bool zeroPad = false;
    if (*p == u'0') {
      zeroPad = true;
      ++p;
    }
    int width = -1;
    if (digitValue(*p) >= 0) {
      width = 0;
      while (digitValue(*p) >= 0) {
        width = width * 10 + digitValue(*p++);
        // Checking after each digit keeps the number small: at most 40 * 10 + 9 = 409, so a long
        // run of digits cannot overflow.
        if (width > MAX_WIDTH) {
          out.finish();
          return FORMAT_BAD_CONVERSION;
        }
      }
    }
    int precision = -1;
    if (*p == u'.') {
      ++p;
      if (digitValue(*p) < 0) {
        out.finish();
        return FORMAT_BAD_CONVERSION;
      }
      precision = 0;
      while (digitValue(*p) >= 0) {
        precision = precision * 10 + digitValue(*p++);
        if (precision > MAX_PRECISION) {
          out.finish();
          return FORMAT_BAD_CONVERSION;
        }
      }
    }
    char16_t conversion = *p;
    bool accepted = (conversion == u'd' && precision < 0) ||
                    (conversion == u'f' && !zeroPad) ||
                    (conversion == u's' && !zeroPad && width < 0 && precision < 0);
    if (!accepted) {
      out.finish();
      return FORMAT_BAD_CONVERSION;
    }
    // Tested after the conversion itself, so a bad conversion is reported even when no argument is
    // left. Surplus arguments are ignored.
    if (arg == argEnd) {
      out.finish();
      return FORMAT_ARGUMENT_MISMATCH;
    }
    const FormatArg& a = *arg++;
    // The longest number takes a sign, 309 digits, the point, 12 decimals and the terminator: 324
    // bytes.
    char scratch[400];
    if (conversion == u'd') {
      if (a.kind != FormatArg::INTEGER) {
        out.finish();
        return FORMAT_ARGUMENT_MISMATCH;
      }
      std::snprintf(scratch, sizeof scratch, zeroPad ? "%0*lld" : "%*lld", width < 0 ? 0 : width,
                    static_cast<long long>(a.integer));
      out.putAscii(scratch);
    } else if (conversion == u'f') {
      if (a.kind != FormatArg::REAL) {
        out.finish();
        return FORMAT_ARGUMENT_MISMATCH;
      }
      // %f of 1e308 has 309 digits before the point; the scratch buffer holds
      // it with the largest precision accepted.
      std::snprintf(scratch, sizeof scratch, "%*.*f", width < 0 ? 0 : width,
                    precision < 0 ? 6 : precision, a.real);
      out.putAscii(scratch);
    } else {
      if (a.kind != FormatArg::TEXT) {
        out.finish();
        return FORMAT_ARGUMENT_MISMATCH;
      }
      for (const char16_t* s = a.text ? a.text : u""; *s; ++s) out.put(*s);
    }
    // Nothing more can fit. Cut literal text does not come by here, so scanning goes on and a
    // later refused conversion decides the result.
    if (out.truncated) break;
  }
  out.finish();
  return out.truncated ? FORMAT_TRUNCATED : FORMAT_OK;
}
