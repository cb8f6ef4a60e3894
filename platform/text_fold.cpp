/*
 * Two one-pass copies of a zero-terminated UTF-16 text: foldUmlauts uses a switch and may widen ß
 * to two units, while foldDiacritics searches a pair table and keeps the length. Both write the
 * terminator like a letter and test for the end afterwards. Neither takes a capacity or tests for
 * null, so the caller must size the destination.
 */
#include "platform/text_fold.h"

#include <cstddef>
#include <iterator>

namespace {
struct FoldPair {
  char16_t from, to;
};

// The search order of the fold table; a reader can check it pair by pair.
constexpr FoldPair DIACRITIC_PAIRS[] = {
    {u'-', u' '}, {u'ą', u'a'}, {u'ł', u'l'}, {u'ľ', u'l'}, {u'ś', u's'}, {u'š', u's'},
    {u'ş', u's'}, {u'ť', u't'}, {u'ź', u'z'}, {u'ž', u'z'}, {u'ż', u'z'}, {u'×', u'x'},
    {u'ß', u's'}, {u'ŕ', u'r'}, {u'á', u'a'}, {u'â', u'a'}, {u'ă', u'a'}, {u'ä', u'a'},
    {u'ĺ', u'l'}, {u'ć', u'c'}, {u'ç', u'c'}, {u'č', u'c'}, {u'é', u'e'}, {u'ę', u'e'},
    {u'ë', u'e'}, {u'ě', u'e'}, {u'í', u'i'}, {u'î', u'i'}, {u'ď', u'd'}, {u'đ', u'd'},
    {u'ń', u'n'}, {u'ň', u'n'}, {u'ó', u'o'}, {u'ô', u'o'}, {u'ő', u'o'}, {u'ö', u'o'},
    {u'ř', u'r'}, {u'ů', u'u'}, {u'ú', u'u'}, {u'ű', u'u'}, {u'ü', u'u'}, {u'û', u'u'},
    {u'ý', u'y'}, {u'ţ', u't'}, {u'à', u'a'}, {u'ã', u'a'}, {u'å', u'a'}, {u'æ', u'a'},
    {u'è', u'e'}, {u'ê', u'e'}, {u'ì', u'i'}, {u'ï', u'i'}, {u'ñ', u'n'}, {u'ò', u'o'},
    {u'õ', u'o'}, {u'ù', u'u'}, {u'ÿ', u'y'},
};
static_assert(std::size(DIACRITIC_PAIRS) == 57, "the fold table has 57 pairs");
}  // namespace

char16_t* foldUmlauts(char16_t* destination, const char16_t* source) {
  for (;;) {
    char16_t c = *source++;
    switch (c) {
      case u'Ä': *destination++ = u'A'; break;
      case u'Ö': *destination++ = u'O'; break;
      case u'Ü': *destination++ = u'U'; break;
      case u'ä': *destination++ = u'a'; break;
      case u'ö': *destination++ = u'o'; break;
      case u'ü': *destination++ = u'u'; break;
      case u'ß':
        *destination++ = u's';
        *destination++ = u's';
        break;
      default: *destination++ = c; break;
    }
    // The terminator has already gone through the default case, so destination stands behind it:
    // "Straße" gives 7 letters and returns start + 8.
    if (c == 0) return destination;
  }
}

void foldDiacritics(const char16_t* source, char16_t* destination) {
  for (;;) {
    char16_t c = *source++;
    // The terminator matches no pair and is copied as it is. The break keeps a letter just
    // replaced from being looked up again.
    for (const FoldPair& pair : DIACRITIC_PAIRS) {
      if (pair.from == c) {
        c = pair.to;
        break;
      }
    }
    *destination++ = c;
    if (c == 0) return;
  }
}
