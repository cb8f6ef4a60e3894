// Turns the UTF-8 text that extract_places.js writes into the place
// database file, and reads the file back with the program's own reader:
//
//   make_place_database <places.txt> <popdata.mrv>
//
// The file is the text in UTF-16LE behind a byte-order mark, every unit
// after it scrambled (place_database_file.h). It replaces the target only
// when it was written whole and the reader found every entry written.
#include "maps/place_database.h"
#include "maps/place_database_file.h"
#include "platform/atomic_file.h"
#include "platform/utf16.h"

#include <cstdio>
#include <string>

namespace {
int fail(const std::string& message) {
  std::fprintf(stderr, "make_place_database: %s\n", message.c_str());
  return 1;
}

// The entries the text holds, counted as the file's layout defines them: a
// line is eleven tab-terminated fields; its main name and each alternative
// name of its third field (separated by ",", one blank after a comma
// skipped) is one entry.
long long countEntries(const std::u16string& text) {
  long long entries = 0;
  int field = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\t') continue;
    if (field == 2) {
      std::u16string names = text.substr(start, i - start);
      for (std::size_t at = 0; at < names.size();) {
        std::size_t comma = names.find(u',', at);
        ++entries;
        if (comma == std::u16string::npos) break;
        at = comma + 1;
        if (at < names.size() && names[at] == u' ') ++at;
      }
    }
    if (++field == PLACE_FIELD_COUNT) {
      ++entries;
      field = 0;
    }
    start = i + 1;
  }
  return entries;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: make_place_database <places.txt> <popdata.mrv>");
  std::string utf8;
  if (readWholeFile(argv[1], utf8) != 0) return fail(std::string("cannot read ") + argv[1]);
  const std::u16string text = utf8ToUtf16(utf8);
  for (char16_t unit : text)
    if (unit == 0 || unit == 0xFFFD) return fail("the text holds a zero or an invalid UTF-8 byte");

  std::string bytes;
  bytes.reserve(2 * text.size() + 2);
  auto put = [&bytes](char16_t unit) {
    bytes.push_back(char(unit & 0xFF));
    bytes.push_back(char(unit >> 8));
  };
  put(PLACE_FILE_BYTE_ORDER_MARK);
  for (char16_t unit : text) put(scramblePlaceUnit(unit));

  const std::string target = argv[2];
  const std::string written = target + ".new";
  if (writeFileAtomically(written, bytes.data(), bytes.size()) != 0)
    return fail("cannot write " + written);
  const long long entries = countEntries(text);
  if (loadPlaceDatabaseFrom(written, ORDER_BY_ENGLISH_NAME) != 0 || placeCount != entries) {
    std::remove(written.c_str());
    return fail("the reader found " + std::to_string(placeCount) + " entries of " +
                std::to_string(entries) + " written");
  }
  unloadPlaceDatabase();
  if (std::rename(written.c_str(), target.c_str()) != 0) {
    std::remove(written.c_str());
    return fail("cannot replace " + target);
  }
  std::printf("make_place_database: %lld entries in %s\n", entries, target.c_str());
  return 0;
}
