#include "platform/xml_load.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/utf16.h"

namespace {

using Encoding = XmlTextEncoding;

bool startsWithNoCase(const char* p, const char* word) {
  for (; *word; ++p, ++word)
    if (!*p || std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*word)))
      return false;
  return true;
}

// The encoding attribute of a leading declaration, "" when there is none.
std::string declaredEncoding(const char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (!startsWithNoCase(p, "<?xml")) return "";
  const char* end = std::strchr(p, '>');
  const std::string_view declaration(p, end ? std::size_t(end - p) : std::strlen(p));
  for (std::size_t at = 5; at + 8 <= declaration.size(); ++at) {
    if (!startsWithNoCase(declaration.data() + at, "encoding")) continue;
    std::size_t i = at + 8;
    while (i < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[i]))) ++i;
    if (i >= declaration.size() || declaration[i] != '=') continue;
    ++i;
    while (i < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[i]))) ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) continue;
    const std::size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string_view::npos) return "";
    std::string name(declaration.substr(i + 1, close - i - 1));
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
  }
  return "";
}

Encoding chooseEncoding(std::string_view text) {
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return Encoding::Utf8;
  const std::string name = declaredEncoding(text.data());
  if (name.empty() || name == "utf-8" || name == "utf8") return Encoding::Utf8;
  static const char* const western[] = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1",
                                        "windows-1252", "cp1252", "us-ascii", "ascii"};
  for (const char* w : western)
    if (name == w) return Encoding::Western;
  return Encoding::Bytes;
}

// Windows-1252 at 0x80-0x9F; its five unassigned bytes keep their C1 code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// ISO-8859-1 is read as windows-1252, its superset in practice.
std::string westernToUtf8(std::string_view text) {
  Text16 wide;
  wide.reserve(text.size());
  for (const char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    wide.push_back(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
  return utf16ToUtf8(wide);
}

}  // namespace

int utf8SequenceTail(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    return 3;
  }
  return -1;
}

namespace {

// Offset of the first byte that does not begin a well-formed UTF-8 sequence
// (no overlong forms, no surrogates, nothing above U+10FFFF), or npos.
std::size_t firstInvalidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    unsigned char low, high;  // range of the second byte
    const int tail = utf8SequenceTail(b, low, high);
    if (tail < 0) return i;
    const std::size_t extra = std::size_t(tail);
    if (s.size() - i <= extra) return i;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return i;
    }
    i += extra + 1;
  }
  return std::string_view::npos;
}

// Follows TinyXML's parser over the text, step for step where the parse
// succeeds, and counts how deep its elements nest; where TinyXML gives up
// the walk ends too. Only elements nest: comments, CDATA, declarations and
// unknown tags are read flat. Text and quoted values are stepped through as
// TinyXML reads them, numeric entities included: "&#" runs to the next ';'
// and may hide a '<' or a quote. (In checked UTF-8 the bytes after a lead
// byte are never ASCII, so a byte at a time finds the same ends.)
class NestingWalk {
 public:
  explicit NestingWalk(bool utf8) : utf8_(utf8) {}

  // The deepest element of the tree (1 for a root alone), or kMaxXmlDepth + 1
  // as soon as the limit is passed.
  int deepest(const char* p) {
    int depth = 0, deepest = 0;
    p = skipWhite(p);
    while (p && *p) {
      if (*p != '<') {
        if (depth == 0) break;  // text outside the root ends the document
        p = through(p, '<');
      } else if (depth > 0 && p[1] == '/') {  // end tag of the open element
        p = std::strchr(p, '>');
        if (p) ++p;
        --depth;
      } else if (startsWithNoCase(p, "<?xml")) {
        p = declaration(p + 5);
      } else if (std::strncmp(p, "<!--", 4) == 0) {
        p = past(p + 4, "-->");
      } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
        p = past(p + 9, "]]>");
      } else if (isAlpha(p[1]) || p[1] == '_') {
        // The element is a level of the tree (and of TinyXML's calls) from
        // its '<' on, whether it opens, closes at once or breaks off.
        deepest = std::max(deepest, depth + 1);
        if (deepest > kMaxXmlDepth) return deepest;
        bool opened = false;
        p = startTag(p + 1, opened);
        if (opened) ++depth;
      } else {  // "<!...>" and anything else TinyXML keeps as an unknown tag
        p = past(p + 1, ">");
      }
      if (p) p = skipWhite(p);
    }
    return deepest;
  }

 private:
  static bool isWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }
  // TinyXML takes every byte from 127 up as a letter.
  static bool isAlpha(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalpha(b);
  }
  static bool isNameChar(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalnum(b) || c == '_' || c == '-' || c == '.' || c == ':';
  }

  // In UTF-8 TinyXML also skips the byte-order mark and the two
  // non-characters U+FFFE and U+FFFF as white space.
  const char* skipWhite(const char* p) const {
    for (;;) {
      if (utf8_ && (std::strncmp(p, "\xEF\xBB\xBF", 3) == 0 || std::strncmp(p, "\xEF\xBF\xBE", 3) == 0 ||
                    std::strncmp(p, "\xEF\xBF\xBF", 3) == 0)) {
        p += 3;
      } else if (*p && isWhite(*p)) {
        ++p;
      } else {
        return p;
      }
    }
  }

  static const char* past(const char* p, const char* end) {
    const char* at = std::strstr(p, end);
    return at ? at + std::strlen(end) : nullptr;
  }

  // A numeric entity ends at the next ';' when the digits before it (back to
  // an 'x' or a '#') are digits; anything else after '&' is one character.
  static const char* entity(const char* p) {
    if (p[1] != '#' || !p[2]) return p + 1;
    const bool hex = p[2] == 'x';
    if (hex && !p[3]) return nullptr;
    const char* semicolon = std::strchr(p + (hex ? 3 : 2), ';');
    if (!semicolon) return nullptr;
    for (const char* q = semicolon - 1; *q != (hex ? 'x' : '#'); --q) {
      const bool digit = (*q >= '0' && *q <= '9') || (hex && ((*q >= 'a' && *q <= 'f') || (*q >= 'A' && *q <= 'F')));
      if (!digit) return nullptr;
    }
    return semicolon + 1;
  }

  // Text up to the character end (not past it).
  static const char* through(const char* p, char end) {
    while (p && *p && *p != end) p = *p == '&' ? entity(p) : p + 1;
    return p && *p ? p : nullptr;
  }

  static const char* name(const char* p) {
    if (!isAlpha(*p) && *p != '_') return nullptr;
    while (*p && isNameChar(*p)) ++p;
    return p;
  }

  // name = value, the value quoted or running to white space, '/' or '>'.
  const char* attribute(const char* p) const {
    p = name(skipWhite(p));
    if (!p) return nullptr;
    p = skipWhite(p);
    if (*p != '=') return nullptr;
    p = skipWhite(p + 1);
    if (*p == '"' || *p == '\'') {
      p = through(p + 1, *p);
      return p ? p + 1 : nullptr;
    }
    while (*p && !isWhite(*p) && *p != '/' && *p != '>') {
      if (*p == '"' || *p == '\'') return nullptr;
      ++p;
    }
    return p;
  }

  // After "<?xml": the version, encoding and standalone values are read as
  // attributes, anything else as a word; the first '>' outside them ends it.
  const char* declaration(const char* p) const {
    while (*p) {
      if (*p == '>') return p + 1;
      p = skipWhite(p);
      if (startsWithNoCase(p, "version") || startsWithNoCase(p, "encoding") || startsWithNoCase(p, "standalone")) {
        p = attribute(p);
        if (!p) return nullptr;
      } else {
        while (*p && *p != '>' && !isWhite(*p)) ++p;
      }
    }
    return nullptr;
  }

  // From behind the '<': the name, the attributes, then "/>" (nothing opens)
  // or '>' (the element's content follows).
  const char* startTag(const char* p, bool& opened) const {
    p = name(skipWhite(p));
    while (p && *p) {
      p = skipWhite(p);
      if (*p == '/') return p[1] == '>' ? p + 2 : nullptr;
      if (*p == '>') {
        opened = true;
        return p + 1;
      }
      if (!*p) return nullptr;
      p = attribute(p);
    }
    return nullptr;
  }

  bool utf8_;
};

}  // namespace

XmlTextEncoding xmlTextEncoding(const std::string& start) { return chooseEncoding(start.c_str()); }

int loadXmlText(const std::string& text, TiXmlDocument& doc, std::string& error) {
  doc.Clear();
  // TinyXML reads a zero-terminated text: nothing behind a zero byte counts.
  const std::string_view visible(text.c_str());
  const Encoding encoding = chooseEncoding(visible);
  std::string converted;
  if (encoding == Encoding::Western) converted = westernToUtf8(visible);
  const char* parsed = encoding == Encoding::Western ? converted.c_str() : visible.data();
  if (encoding == Encoding::Utf8) {
    const std::size_t bad = firstInvalidUtf8(visible);
    if (bad != std::string_view::npos) {
      error = "the text is not valid UTF-8 (at byte " + std::to_string(bad) + ")";
      return -1;
    }
  }
  if (NestingWalk(encoding != Encoding::Bytes).deepest(parsed) > kMaxXmlDepth) {
    error = "elements are nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
    return -1;
  }
  doc.Parse(parsed, nullptr, encoding == Encoding::Bytes ? TIXML_ENCODING_LEGACY : TIXML_ENCODING_UTF8);
  if (doc.Error()) {
    error = std::string("not well-formed XML: ") + doc.ErrorDesc();
    if (doc.ErrorRow() > 0) error += " (line " + std::to_string(doc.ErrorRow()) + ")";
    doc.Clear();
    return -1;
  }
  return 0;
}
