/*
 * Bounded copying, comparing, lower-casing and UTF-8 conversion of zero-terminated or counted
 * UTF-16 texts. The converters decode to one code point at a time, replace what is invalid, and
 * encode it with appendUtf8 or appendUtf16. The buffer versions convert into a string first and
 * copy only if the whole result fits, whereas u16copy and u16append keep the part that fits.
 * Comparison works on single units, so surrogate pairs are not ordered by code point.
 */
#include "platform/utf16.h"

#include <cstring>

std::size_t u16len(const char16_t* text) {
  if (!text) return 0;
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

// A full field without a terminator gives maxUnits; u16append relies on this to notice an
// unterminated dest.
std::size_t u16nlen(const char16_t* text, std::size_t maxUnits) {
  if (!text) return 0;
  std::size_t n = 0;
  while (n < maxUnits && text[n]) ++n;
  return n;
}

int u16copy(char16_t* dest, std::size_t capacity, const char16_t* source) {
  if (!dest || capacity == 0) return -1;
  // Emptying dest lets u16append do the copy. The source must not be dest itself, as it would then
  // be read as empty.
  dest[0] = 0;
  return u16append(dest, capacity, source);
}

int u16append(char16_t* dest, std::size_t capacity, const char16_t* source) {
  if (!dest || capacity == 0) return -1;
  std::size_t at = u16nlen(dest, capacity);
  if (at >= capacity) {  // dest had no terminator: give it one
    dest[capacity - 1] = 0;
    return -1;
  }
  if (!source) return 0;
  while (*source) {
    // One unit stays reserved for the terminator: with capacity 6 the cut comes at index 5.
    if (at + 1 >= capacity) {
      dest[at] = 0;
      return -1;
    }
    dest[at++] = *source++;
  }
  dest[at] = 0;
  return 0;
}

int u16cmp(const char16_t* a, const char16_t* b) {
  static const char16_t empty[1] = {0};
  if (!a) a = empty;
  if (!b) b = empty;
  // Testing only a for its end is enough: if b ends first, its zero differs from the unit in a.
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return int(static_cast<unsigned>(*a)) - int(static_cast<unsigned>(*b));
}

int u16casecmp(const char16_t* a, const char16_t* b) {
  static const char16_t empty[1] = {0};
  if (!a) a = empty;
  if (!b) b = empty;
  while (*a && lowerCaseUnit(*a) == lowerCaseUnit(*b)) {
    ++a;
    ++b;
  }
  return int(static_cast<unsigned>(lowerCaseUnit(*a))) - int(static_cast<unsigned>(lowerCaseUnit(*b)));
}

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

void appendUtf16(Text16& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(char16_t(c));
  } else {
    // The 20 bits left are split in two tens: U+1F30D leaves 0xF30D, which gives 0xD83C and
    // 0xDF0D.
    c -= 0x10000;
    out.push_back(char16_t(0xD800 | (c >> 10)));
    out.push_back(char16_t(0xDC00 | (c & 0x3FF)));
  }
}
}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high surrogate counts only with a low one right behind it. Otherwise it alone is
      // replaced, and the next unit is decoded on its own.
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        c = REPLACEMENT;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = REPLACEMENT;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string utf16ToUtf8(const char16_t* text) {
  // For null both the pointer and the length fall back to an empty text.
  return utf16ToUtf8(std::u16string_view(text ? text : u"", u16len(text)));
}

Text16 utf8ToUtf16(std::string_view text) {
  Text16 out;
  out.reserve(text.size());
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  while (i < text.size()) {
    unsigned char b = byte(i);
    int extra;
    char32_t c;
    if (b < 0x80) {
      extra = 0;
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else {
      appendUtf16(out, REPLACEMENT);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each number of extra bytes, to refuse overlong forms: C0
    // AF decodes to 0x2F, below 0x80.
    static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      appendUtf16(out, REPLACEMENT);
      // Only the lead byte is skipped, so a valid character after a broken sequence survives. The
      // bytes ED A0 80 decode to a surrogate and give three replacements, one per byte.
      ++i;
      continue;
    }
    appendUtf16(out, c);
    i += extra + 1;
  }
  return out;
}

int utf16ToUtf8Buffer(const char16_t* text, char* dest, std::size_t capacity) {
  if (!dest || capacity == 0) return -1;
  std::string s = utf16ToUtf8(text);
  if (s.size() + 1 > capacity) {
    dest[0] = 0;
    return -1;
  }
  std::memcpy(dest, s.c_str(), s.size() + 1);
  return 0;
}

int utf8ToUtf16Buffer(const char* text, char16_t* dest, std::size_t capacity) {
  if (!dest || capacity == 0) return -1;
  Text16 s = utf8ToUtf16(text ? text : "");
  if (s.size() + 1 > capacity) {
    dest[0] = 0;
    return -1;
  }
  std::memcpy(dest, s.c_str(), (s.size() + 1) * sizeof(char16_t));
  return 0;
}

// Changes one unit to one unit, and zero stays zero, which u16casecmp needs to find the end.
char16_t lowerCaseUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : char16_t(c + 32);  // À..Þ except ×
  // Capitals are even here and the small letter follows, so setting the low bit leaves small
  // letters alone.
  if (c >= 0x100 && c <= 0x137) return char16_t(c | 1);    // Ā..ķ pairs
  // In this range capitals are odd instead: Ł is 0x141 and ł is 0x142.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? char16_t(c + 1) : c;
  if (c >= 0x14A && c <= 0x177) return char16_t(c | 1);
  if (c == 0x178) return 0xFF;  // Ÿ
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? char16_t(c + 1) : c;
  return c;
}
