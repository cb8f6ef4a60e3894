#pragma once
// The one way outside XML (tile-map descriptors, GPS track and place files)
// reaches TinyXML. TinyXML trusts its input: a UTF-8 lead byte at the end of
// the text makes it read past the buffer, and it nests one call per element,
// so a deep enough file overflows the stack. The loader checks both before
// TinyXML sees the text.
//
// The encoding is chosen as TinyXML would choose it, then fixed: a byte-order
// mark, no declared encoding or "UTF-8" mean UTF-8, and the text must be valid
// UTF-8; "ISO-8859-1" and "windows-1252" (and "US-ASCII", a subset) are
// converted to UTF-8 first, so names come out in UTF-8 like any other file;
// any other declared encoding is parsed a byte a character.
#include <string>

class TiXmlDocument;

// Deepest element nesting accepted. The files read through here nest a few
// levels (a track file about six); TinyXML needs a few hundred bytes of stack
// a level.
constexpr int kMaxXmlDepth = 256;

// How loadXmlText reads a text, told by its start: a byte-order mark or the
// encoding of a leading declaration (start must hold the text up to the
// declaration's first '>'). A reader that looks at a file before handing it
// over uses this to see it the same way.
enum class XmlTextEncoding { Utf8, Western, Bytes };
XmlTextEncoding xmlTextEncoding(const std::string& start);

// UTF-8 as loadXmlText checks it, one sequence at a time: how many bytes
// follow the lead byte (0 for ASCII) and the range of the first of them,
// which rules out overlong forms, surrogates and values above U+10FFFF (the
// others lie in 0x80-0xBF); -1 for a byte that begins no sequence.
int utf8SequenceTail(unsigned char lead, unsigned char& low, unsigned char& high);

// Parses text into doc (which is cleared first). 0, or -1 with a message in
// error: invalid UTF-8 where the text is read as UTF-8, elements nested deeper
// than kMaxXmlDepth, or what TinyXML reports as malformed. Only the text up to
// a first zero byte is read, as TinyXML reads it.
int loadXmlText(const std::string& text, TiXmlDocument& doc, std::string& error);
