#include "maps/gps_xml_scan.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/xml_load.h"

// The grammar below is TinyXML's as it parses a text in memory, step for
// step: where it reads a construct to a terminator, so does the scanner, and
// where it fails or stops, the scanner fails or stops at the same place.
// Inside an element every failure is an error; at the document level only a
// failing element is, anything else ends the document quietly.

namespace {

constexpr std::size_t kWindow = std::size_t(1) << 20;
// A run is handed over early when its text grows beyond this.
constexpr std::size_t kRunBytes = std::size_t(128) << 10;
constexpr int END = -1;  // no more text: the end of the file or a zero byte
constexpr const char* kRunRoot = "gpsrun";

bool isWhite(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// TinyXML takes every byte from 127 up as a letter.
bool isAlpha(int c) { return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Characters of names after the first, by byte.
struct NameChars {
  bool is[256] = {};
  NameChars() {
    for (int c = 0; c < 256; ++c)
      is[c] = isAlpha(c) || isDigit(c) || c == '_' || c == '-' || c == '.' || c == ':';
  }
};
const NameChars kNameChars;
bool isNameChar(int c) { return c >= 0 && kNameChars.is[c]; }

// UTF-8 checked as it streams by, with loadXmlText's rules: no overlong
// forms, no surrogates, nothing above U+10FFFF, no sequence cut at the end.
class Utf8Check {
 public:
  void feed(const unsigned char* p, std::size_t n);
  bool valid() const { return !bad_ && need_ == 0; }

 private:
  int need_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;  // range of the next byte
  bool bad_ = false;
};

void Utf8Check::feed(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n && !bad_) {
    if (need_ > 0) {
      const unsigned char b = p[i++];
      if (b < low_ || b > high_) bad_ = true;
      low_ = 0x80;
      high_ = 0xBF;
      --need_;
      continue;
    }
    while (i + 8 <= n) {  // ASCII eight bytes at a time
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    need_ = utf8SequenceTail(p[i++], low_, high_);
    if (need_ < 0) bad_ = true;
  }
}

// One open element: its name for the end tag, the paths its children may
// continue, the path names already met among its children (for firstOnly),
// and whether it is a point being copied.
struct OpenElement {
  std::string name;
  std::uint32_t paths = 0;
  std::uint32_t namesSeen = 0;
  bool copied = false;
};

class Scanner {
 public:
  Scanner(std::FILE* file, const GpsXmlPath* paths, int pathCount, GpsXmlCounts& counts, int captured,
          GpsXmlRunSink* sink);
  GpsXmlScan run();

 private:
  enum class Node { Declaration, Comment, Cdata, Unknown, Element };

  // ---- the window
  int at(std::size_t k) {
    return pos_ + k < end_ || ensure(k) ? static_cast<unsigned char>(buf_[pos_ + k]) : END;
  }
  int peek() { return at(0); }
  void skip(std::size_t n) { pos_ += n; }  // over bytes at() has shown
  bool ensure(std::size_t k) {
    fill();
    return pos_ + k < end_;
  }
  void fill();
  bool startsWith(const char* s, bool ignoreCase);

  // ---- copies of what is read
  void beginCopy(std::string& into) {
    copyInto_ = &into;
    copyMark_ = into.size();
    copyFrom_ = pos_;
  }
  void cancelCopy() {
    copyInto_->resize(copyMark_);
    copyInto_ = nullptr;
  }
  void endCopy() {
    copyInto_->append(buf_.get() + copyFrom_, pos_ - copyFrom_);
    copyInto_ = nullptr;
  }
  void pointCopied();
  void handOverRun();

  // ---- TinyXML's grammar; false: failed (an error inside an element)
  void skipWhite() {
    if (pos_ < end_) {  // most calls meet no white space at all
      const unsigned char c = static_cast<unsigned char>(buf_[pos_]);
      if (!isWhite(c) && c != 0xEF) return;
    }
    skipWhiteRun();
  }
  void skipWhiteRun();
  Node identify();
  bool skipPast(char doubled, char last);  // "-->" and "]]>"
  bool skipPastGreater();
  bool entity();
  bool textUntil(int end);
  bool quotedValue(int quote);
  bool unquotedValue();
  bool name(std::string& out);
  bool attribute(std::string* nameOut);
  bool declaration();
  bool other(Node kind);  // a declaration, comment, CDATA or unknown tag
  bool plainDoctype();
  bool startTag();
  bool endTag();
  bool element();
  void countMatches(OpenElement& parent, int depth, std::uint32_t& childPaths, std::uint32_t& points);
  int nameId(const std::string& name) const;

  std::FILE* file_;
  const GpsXmlPath* paths_;
  int pathCount_;
  GpsXmlCounts& counts_;
  int captured_;
  GpsXmlRunSink* sink_;

  std::unique_ptr<char[]> buf_{new char[kWindow]};
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false, readError_ = false;
  bool utf8_ = false, checkUtf8_ = false;
  Utf8Check utf8Check_;

  std::string* copyInto_ = nullptr;
  std::size_t copyMark_ = 0, copyFrom_ = 0;
  std::string declaration_;  // a leading declaration, which each run repeats
  std::string run_;
  int runPoints_ = 0;
  bool refused_ = false;

  // The names of the paths' steps, numbered for namesSeen.
  std::vector<std::string> names_;
  int stepNames_[GPS_XML_MAX_PATHS][GPS_XML_MAX_STEPS] = {};

  std::vector<OpenElement> open_;  // [0] is the document
  int top_ = 0;
  std::string name_, attributeName_;
  std::vector<std::string> attributeNames_;
};

Scanner::Scanner(std::FILE* file, const GpsXmlPath* paths, int pathCount, GpsXmlCounts& counts, int captured,
                 GpsXmlRunSink* sink)
    : file_(file),
      paths_(paths),
      pathCount_(pathCount < GPS_XML_MAX_PATHS ? pathCount : GPS_XML_MAX_PATHS),
      counts_(counts),
      captured_(sink && captured >= 0 && captured < pathCount_ ? captured : -1),
      sink_(sink),
      open_(kMaxXmlDepth + 2) {
  for (int p = 0; p < pathCount_; ++p) {
    for (int s = 0; s < paths_[p].stepCount && s < GPS_XML_MAX_STEPS; ++s) {
      const std::string stepName = paths_[p].steps[s].name;
      int id = nameId(stepName);
      if (id < 0) {
        id = int(names_.size());
        names_.push_back(stepName);
      }
      stepNames_[p][s] = id;
    }
  }
  open_[0].paths = (1u << pathCount_) - 1;
}

int Scanner::nameId(const std::string& name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return int(i);
  return -1;
}

void Scanner::fill() {
  if (eof_) return;
  if (copyInto_) {
    copyInto_->append(buf_.get() + copyFrom_, pos_ - copyFrom_);
    copyFrom_ = 0;
  }
  if (pos_ > 0) {
    std::memmove(buf_.get(), buf_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (end_ < kWindow && !eof_) {
    char* const fresh = buf_.get() + end_;
    std::size_t n = std::fread(fresh, 1, kWindow - end_, file_);
    if (n == 0) {
      eof_ = true;
      readError_ = std::ferror(file_) != 0;
      break;
    }
    if (const void* zero = std::memchr(fresh, 0, n)) {  // TinyXML reads no further
      n = std::size_t(static_cast<const char*>(zero) - fresh);
      eof_ = true;
    }
    if (checkUtf8_) utf8Check_.feed(reinterpret_cast<const unsigned char*>(fresh), n);
    end_ += n;
  }
}

bool Scanner::startsWith(const char* s, bool ignoreCase) {
  for (std::size_t i = 0; s[i]; ++i) {
    const int c = at(i);
    if (c == END || (ignoreCase ? lower(c) != lower(s[i]) : c != static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

void Scanner::skipWhiteRun() {
  for (;;) {
    const char* p = buf_.get() + pos_;
    const char* const end = buf_.get() + end_;
    while (p < end && isWhite(static_cast<unsigned char>(*p))) ++p;
    pos_ = std::size_t(p - buf_.get());
    if (p < end && !(utf8_ && *p == '\xEF')) return;  // the common case
    const int c = peek();
    if (isWhite(c)) continue;
    // In UTF-8 TinyXML also skips the byte-order mark and U+FFFE, U+FFFF.
    if (utf8_ && c == 0xEF) {
      const int c1 = at(1), c2 = at(2);
      if ((c1 == 0xBB && c2 == 0xBF) || (c1 == 0xBF && (c2 == 0xBE || c2 == 0xBF))) {
        skip(3);
        continue;
      }
    }
    return;
  }
}

Scanner::Node Scanner::identify() {
  const int c = at(1);
  if (isAlpha(c) || c == '_') return Node::Element;  // none of the others has a letter there
  if (startsWith("<?xml", true)) return Node::Declaration;
  if (startsWith("<!--", false)) return Node::Comment;
  if (startsWith("<![CDATA[", false)) return Node::Cdata;
  return Node::Unknown;
}

bool Scanner::skipPast(char doubled, char last) {
  int run = 0;  // doubled characters just passed
  for (;;) {
    const int c = peek();
    if (c == END) return false;
    skip(1);
    if (c == last && run >= 2) return true;
    run = c == doubled ? run + 1 : 0;
  }
}

bool Scanner::skipPastGreater() {
  for (;;) {
    if (pos_ >= end_ && !ensure(0)) return false;
    const void* found = std::memchr(buf_.get() + pos_, '>', end_ - pos_);
    if (found) {
      pos_ = std::size_t(static_cast<const char*>(found) - buf_.get()) + 1;
      return true;
    }
    pos_ = end_;
  }
}

// At '&'. A numeric reference runs to the next ';' (which may lie behind a
// '<' or a quote) and is valid when the characters after its last '#' (or
// 'x') are digits; anything else after '&' is one character.
bool Scanner::entity() {
  if (at(1) != '#' || at(2) == END) {
    skip(1);
    return true;
  }
  const bool hex = at(2) == 'x';
  if (hex && at(3) == END) return false;
  skip(hex ? 3 : 2);
  bool digits = true;
  for (;;) {
    const int c = peek();
    if (c == END) return false;
    skip(1);
    if (c == ';') return digits;
    if (c == (hex ? 'x' : '#'))
      digits = true;
    else
      digits = digits && (hex ? isHexDigit(c) : isDigit(c));
  }
}

// Character data up to the byte end (not past it), its references read as
// TinyXML reads them.
bool Scanner::textUntil(int end) {
  for (;;) {
    const char* p = buf_.get() + pos_;
    const char* const last = buf_.get() + end_;
    while (p < last && static_cast<unsigned char>(*p) != end && *p != '&') ++p;
    pos_ = std::size_t(p - buf_.get());
    if (p < last && *p != '&') return true;
    if (pos_ >= end_) {
      if (!ensure(0)) return false;
      continue;
    }
    if (!entity()) return false;
  }
}

bool Scanner::quotedValue(int quote) {
  skip(1);
  if (!textUntil(quote)) return false;
  skip(1);
  return true;
}

bool Scanner::unquotedValue() {
  for (;;) {
    const int c = peek();
    if (c == END || c == '"' || c == '\'') return false;
    if (isWhite(c) || c == '/' || c == '>') return true;
    skip(1);
  }
}

bool Scanner::name(std::string& out) {
  out.clear();
  const int c = peek();
  if (!(isAlpha(c) || c == '_')) return false;
  for (;;) {
    const std::size_t from = pos_;
    while (pos_ < end_ && isNameChar(static_cast<unsigned char>(buf_[pos_]))) ++pos_;
    out.append(buf_.get() + from, pos_ - from);
    if (pos_ < end_) return true;
    if (!ensure(0)) return false;  // the text ends in the name
  }
}

bool Scanner::attribute(std::string* nameOut) {
  std::string ignored;
  if (!name(nameOut ? *nameOut : ignored)) return false;
  skipWhite();
  if (peek() != '=') return false;
  skip(1);
  skipWhite();
  const int c = peek();
  if (c == END) return false;
  const bool read = c == '"' || c == '\'' ? quotedValue(c) : unquotedValue();
  return read && peek() != END;
}

// After "<?xml": version, encoding and standalone are read as attributes,
// any other word is stepped over; the first '>' outside them ends it.
bool Scanner::declaration() {
  skip(5);
  for (;;) {
    if (peek() == END) return false;
    if (peek() == '>') {
      skip(1);
      return true;
    }
    skipWhite();
    if (startsWith("version", true) || startsWith("encoding", true) || startsWith("standalone", true)) {
      if (!attribute(nullptr)) return false;
    } else {
      for (int c = peek(); c != END && c != '>' && !isWhite(c); c = peek()) skip(1);
    }
  }
}

bool Scanner::other(Node kind) {
  switch (kind) {
    case Node::Declaration:
      return declaration();
    case Node::Comment:
      skip(4);
      return skipPast('-', '>');
    case Node::Cdata:
      skip(9);
      return skipPast(']', '>');
    default:
      skip(1);
      return skipPastGreater();
  }
}

void Scanner::countMatches(OpenElement& parent, int depth, std::uint32_t& childPaths, std::uint32_t& points) {
  childPaths = points = 0;
  if (!parent.paths) return;
  const int id = nameId(name_);
  if (id < 0) return;
  for (int p = 0; p < pathCount_; ++p) {
    const GpsXmlPath& path = paths_[p];
    if (!(parent.paths >> p & 1u) || depth >= path.stepCount || stepNames_[p][depth] != id) continue;
    if (path.steps[depth].firstOnly && (parent.namesSeen >> id & 1u)) continue;
    ++counts_.matches[p][depth];
    if (depth + 1 < path.stepCount)
      childPaths |= 1u << p;
    else
      points |= 1u << p;
  }
  parent.namesSeen |= 1u << id;
}

// At '<' of an element: its name and attributes, up to "/>" or '>'.
bool Scanner::startTag() {
  const int depth = top_;  // of the new element, 0 at the document level
  if (depth + 1 > kMaxXmlDepth) {
    refused_ = true;
    return false;
  }
  OpenElement& parent = open_[top_];
  const bool mayCopy = captured_ >= 0 && (parent.paths >> captured_ & 1u) &&
                       depth == paths_[captured_].stepCount - 1;
  if (mayCopy) {
    if (run_.empty()) run_.append(declaration_).append("<").append(kRunRoot).append(">");
    beginCopy(run_);
  }
  skip(1);
  skipWhite();  // as TinyXML does after the '<'
  if (!name(name_)) return false;
  std::uint32_t childPaths, points;
  countMatches(parent, depth, childPaths, points);
  const bool copied = mayCopy && (points >> captured_ & 1u);
  if (mayCopy && !copied) cancelCopy();
  attributeNames_.clear();
  for (;;) {
    skipWhite();
    const int c = peek();
    if (c == END) return false;
    if (c == '/') {
      if (at(1) != '>') return false;
      skip(2);
      if (copied) pointCopied();
      return true;
    }
    if (c == '>') {
      skip(1);
      OpenElement& opened = open_[++top_];
      opened.name.swap(name_);
      opened.paths = childPaths;
      opened.namesSeen = 0;
      opened.copied = copied;
      return true;
    }
    if (!attribute(&attributeName_)) return false;
    for (const std::string& seen : attributeNames_)
      if (seen == attributeName_) return false;  // TinyXML refuses a repeated attribute
    attributeNames_.push_back(attributeName_);
  }
}

// At "</": the name of the open element, white space, '>'.
bool Scanner::endTag() {
  OpenElement& closed = open_[top_];
  skip(2);
  const std::size_t n = closed.name.size();
  if (pos_ + n < end_ || ensure(n)) {
    if (std::memcmp(buf_.get() + pos_, closed.name.data(), n) != 0) return false;
    skip(n);
  } else {  // a name longer than the window
    for (const char c : closed.name) {
      if (peek() != static_cast<unsigned char>(c)) return false;
      skip(1);
    }
  }
  skipWhite();
  if (peek() != '>') return false;
  skip(1);
  --top_;
  if (closed.copied) pointCopied();
  return true;
}

// At '<' of an element at the document level: all of it.
bool Scanner::element() {
  if (!startTag()) return false;
  while (top_ > 0) {
    skipWhite();
    const int c = peek();
    if (c == END) return false;
    if (c != '<') {
      if (!textUntil('<')) return false;
    } else if (at(1) == '/') {
      if (!endTag()) return false;
    } else {
      const Node kind = identify();
      if (!(kind == Node::Element ? startTag() : other(kind))) return false;
    }
    if (refused_) return false;
  }
  return !refused_;
}

void Scanner::pointCopied() {
  endCopy();
  ++runPoints_;
  if (runPoints_ >= GPS_XML_RUN_POINTS || run_.size() >= kRunBytes) handOverRun();
}

void Scanner::handOverRun() {
  if (runPoints_ > 0) {
    run_ += "</";
    run_ += kRunRoot;
    run_ += ">";
    if (sink_->takeRun(run_, runPoints_, utf8_) != 0) refused_ = true;
  }
  run_.clear();
  runPoints_ = 0;
}

// A DOCTYPE without an internal subset, which may declare entities the
// scanner cannot see: no '[' before its '>', which lies in the window.
bool Scanner::plainDoctype() {
  ensure(kWindow);
  const char* const from = buf_.get() + pos_;
  const void* greater = std::memchr(from, '>', end_ - pos_);
  if (!greater) return eof_ && !std::memchr(from, '[', end_ - pos_);
  return !std::memchr(from, '[', std::size_t(static_cast<const char*>(greater) - from));
}

GpsXmlScan Scanner::run() {
  fill();
  // The encoding as loadXmlText will see it, from the text up to its first
  // '>' (which ends any leading declaration's encoding).
  const void* greater = std::memchr(buf_.get(), '>', end_);
  if (!greater && !eof_) return GpsXmlScan::Unsure;
  const std::string start(buf_.get(), greater ? std::size_t(static_cast<const char*>(greater) - buf_.get()) + 1 : end_);
  const XmlTextEncoding encoding = xmlTextEncoding(start);
  if (encoding == XmlTextEncoding::Bytes) return GpsXmlScan::Unsure;
  utf8_ = checkUtf8_ = encoding == XmlTextEncoding::Utf8;
  if (checkUtf8_) utf8Check_.feed(reinterpret_cast<const unsigned char*>(buf_.get()), end_);

  bool first = true;
  for (;;) {
    if (first) beginCopy(declaration_);  // from the very start: a byte-order mark belongs to it
    skipWhite();
    if (peek() != '<') {
      if (first) cancelCopy();
      break;
    }
    const Node kind = identify();
    if (first && kind != Node::Declaration) cancelCopy();
    if (kind == Node::Element) {
      if (!element()) return GpsXmlScan::Refused;
    } else {
      if (kind == Node::Unknown && startsWith("<!DOCTYPE", false) && !plainDoctype())
        return GpsXmlScan::Unsure;
      const bool read = other(kind);
      if (first && kind == Node::Declaration) {
        if (read)
          endCopy();
        else
          cancelCopy();
      }
      if (!read) break;
    }
    first = false;
  }
  if (captured_ >= 0) handOverRun();
  if (refused_) return GpsXmlScan::Refused;
  // The rest of the text still has to be valid UTF-8.
  while (!eof_) {
    pos_ = end_;
    fill();
  }
  if (readError_ || (checkUtf8_ && !utf8Check_.valid())) return GpsXmlScan::Refused;
  return GpsXmlScan::Read;
}

}  // namespace

GpsXmlScan scanGpsXml(std::FILE* file, const GpsXmlPath* paths, int pathCount, GpsXmlCounts& counts, int captured,
                      GpsXmlRunSink* sink) {
  if (!file) return GpsXmlScan::Refused;
  Scanner scanner(file, paths, pathCount, counts, captured, sink);
  return scanner.run();
}
