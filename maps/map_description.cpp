/*
 * Cuts a UTF-16LE text into tokens and gathers them into one map record, which is appended to the
 * table of the last section named. readLayerToken leaves each token in the shared buffer
 * layerToken and the next call overwrites it, so readLayerDescription uses up a token before it
 * reads on. Between tokens it remembers only the current section and a pending key, which waits
 * for its value. The number parsers take any text and give 0 where no number begins.
 */
#include "maps/map_description.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

#include "maps/map_layer_info.h"
#include "platform/utf16.h"

char16_t layerToken[LAYER_TOKEN_UNITS];

namespace {

constexpr int LF = 0x0A, CR = 0x0D, TAB = 0x09, BLANK = 0x20, EQUALS = 0x3D;

// One UTF-16LE code unit, or -1 at the end of the file (a last odd byte
// makes no unit).
int nextUnit(std::FILE* file) {
  const int low = std::getc(file);
  if (low == EOF) return -1;
  const int high = std::getc(file);
  if (high == EOF) return -1;
  // The low byte comes first: 0x41 0x00 gives 0x0041. Units lie between 0 and 0xFFFF, so -1 cannot
  // be mistaken for one.
  return low | (high << 8);
}

// The values index keyRows, so both lists must keep the same order, and DESCRIPTION_KEY_COUNT has
// to follow the last key directly.
enum DescriptionKey {
  KEY_NAME, KEY_WIDTH, KEY_HEIGHT, KEY_MIN_LEVEL, KEY_MAX_LEVEL, KEY_TILE_SIZE, KEY_FORMAT,
  KEY_MODE, KEY_SIMPLE, KEY_MAP_MIN_LON, KEY_MAP_MAX_LON, KEY_MAP_MIN_LAT, KEY_MAP_MAX_LAT,
  KEY_FILENAME, KEY_CACHE_PATH, DESCRIPTION_KEY_COUNT,
  KEY_NONE = -1
};

enum KeyType { TEXT_KEY, REAL_KEY, INT_KEY };

struct KeyRow {
  const char16_t* name;
  KeyType type;
};

const KeyRow keyRows[] = {
    {u"Name", TEXT_KEY},       // KEY_NAME
    {u"Width", REAL_KEY},      // KEY_WIDTH
    {u"Height", REAL_KEY},     // KEY_HEIGHT
    {u"minLevel", INT_KEY},    // KEY_MIN_LEVEL
    {u"maxLevel", INT_KEY},    // KEY_MAX_LEVEL
    {u"TileSize", INT_KEY},    // KEY_TILE_SIZE
    {u"Format", TEXT_KEY},     // KEY_FORMAT
    {u"Mode", INT_KEY},        // KEY_MODE
    {u"Simple", INT_KEY},      // KEY_SIMPLE
    {u"MapMinLon", REAL_KEY},  // KEY_MAP_MIN_LON
    {u"MapMaxLon", REAL_KEY},  // KEY_MAP_MAX_LON
    {u"MapMinLat", REAL_KEY},  // KEY_MAP_MIN_LAT
    {u"MapMaxLat", REAL_KEY},  // KEY_MAP_MAX_LAT
    {u"Filename", TEXT_KEY},   // KEY_FILENAME
    {u"CachePath", TEXT_KEY},  // KEY_CACHE_PATH
};
// This checks the number of rows only; two swapped rows would compile and send values to the wrong
// fields.
static_assert(std::size(keyRows) == DESCRIPTION_KEY_COUNT);

int keyOf(const char16_t* token) {
  for (int k = 0; k < DESCRIPTION_KEY_COUNT; ++k)
    if (u16cmp(token, keyRows[k].name) == 0) return k;
  return KEY_NONE;
}

// The result indexes mapLayerTables and, in readLayerDescription, the scratch records as well.
int sectionOf(const char16_t* token) {
  for (int s = 0; s < MAP_SECTION_COUNT; ++s)
    if (u16cmp(token, mapLayerTables[s].section) == 0) return s;
  return -1;
}

// A text value into a fixed field, cut to the field's width.
void storeText(char16_t* field, std::size_t units, const char16_t* value) {
  // Clears the whole field first, so that a key given twice leaves nothing of a longer earlier
  // value behind the new one.
  std::memset(field, 0, units * sizeof(char16_t));
  u16copy(field, units, value);
}

void storeValue(MapLayerInfo& record, int key, const char16_t* value) {
  MapLayerEntry& e = record.entry;
  switch (key) {
    case KEY_NAME: storeText(e.name, MAP_NAME_UNITS, value); break;
    case KEY_FORMAT: storeText(e.format, MAP_FORMAT_UNITS, value); break;
    case KEY_FILENAME: storeText(e.further, MAP_PATH_UNITS, value); break;
    case KEY_CACHE_PATH: storeText(e.cachePath, MAP_PATH_UNITS, value); break;
    case KEY_WIDTH: e.width = parseDescriptionReal(value); break;
    case KEY_HEIGHT: e.height = parseDescriptionReal(value); break;
    case KEY_MIN_LEVEL: e.minLevel = parseDescriptionInt(value); break;
    case KEY_MAX_LEVEL: e.maxLevel = parseDescriptionInt(value); break;
    case KEY_TILE_SIZE: e.tileSize = parseDescriptionInt(value); break;
    case KEY_MODE: e.mode = parseDescriptionInt(value); break;
    case KEY_SIMPLE: record.simple = parseDescriptionInt(value); break;
    case KEY_MAP_MIN_LON: record.mapMinLon = parseDescriptionReal(value); break;
    case KEY_MAP_MAX_LON: record.mapMaxLon = parseDescriptionReal(value); break;
    case KEY_MAP_MIN_LAT: record.mapMinLat = parseDescriptionReal(value); break;
    case KEY_MAP_MAX_LAT: record.mapMaxLat = parseDescriptionReal(value); break;
    default: break;
  }
}

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// An LF counts only before a token has begun. "Name=A" with CR LF therefore gives TOKEN_KEY with
// "Name", TOKEN_TEXT with "A" (which uses up the CR), then TOKEN_LINE_END for the LF.
int readLayerToken(std::FILE* file) {
  int length = 0;
  // Empties the buffer so that a result without a token does not show the previous one again.
  layerToken[0] = 0;
  int unit;
  do {
    unit = nextUnit(file);
    if (unit < 0) return TOKEN_END_OF_FILE;
    if (unit == LF) return TOKEN_LINE_END;
  } while (unit == BLANK || unit == TAB || unit == CR);
  for (;;) {
    // The first unit is stored before any end mark is tested, so an "=" that opens a token belongs
    // to it: after "Name=", the rest "=X" is the value "=X". length stops at 511, which leaves the
    // last place for the zero.
    if (length < LAYER_TOKEN_UNITS - 1) layerToken[length++] = static_cast<char16_t>(unit);
    unit = nextUnit(file);
    if (unit < 0 || unit == TAB || unit == CR || unit == EQUALS) break;
  }
  layerToken[length] = 0;
  if (unit < 0) return TOKEN_END_OF_FILE;
  return unit == EQUALS ? TOKEN_KEY : TOKEN_TEXT;
}

int readLayerDescription(std::FILE* file, const std::string& sourceFile) {
  if (!file) return 0;
  nextUnit(file);  // the byte-order mark, or whatever stands first
  // One record for each section: values given while a section is current
  // land in its record, and only the record of the last section is added.
  MapLayerInfo scratch[MAP_SECTION_COUNT];
  std::memset(scratch, 0, sizeof scratch);
  // Naming a section again goes on with the record it already has, as the scratch records last
  // until the end of the file.
  int section = SECTION_BASE;
  int pendingKey = KEY_NONE;
  int result;
  do {
    result = readLayerToken(file);
    if (result == TOKEN_LINE_END) {
      // Keeps a key without a value from taking the next line's text: in "Name=", CR, LF the CR is
      // skipped as a blank and the LF arrives here.
      pendingKey = KEY_NONE;
    } else if (result == TOKEN_KEY) {
      const int key = keyOf(layerToken);
      if (key != KEY_NONE) pendingKey = key;
    } else {
      // The end of the file comes here too, so a last value without a line end is still stored.
      const int named = sectionOf(layerToken);
      if (named >= 0) {
        section = named;
        pendingKey = KEY_NONE;
      } else if (pendingKey != KEY_NONE) {
        storeValue(scratch[section], pendingKey, layerToken);
        pendingKey = KEY_NONE;
      }
    }
  } while (result != TOKEN_END_OF_FILE);
  std::fclose(file);

  const MapLayerTable& table = mapLayerTables[section];
  if (*table.count < table.capacity) {
    // Record and source file go to the same index before the count rises, which keeps the two
    // arrays in step.
    table.records[*table.count] = scratch[section];
    table.sourceFiles[*table.count] = sourceFile;
    ++*table.count;
  }
  return 0;
}

double parseDescriptionReal(const char16_t* text) {
  if (!text) return 0.0;
  while (isSpace(*text)) ++text;
  // The longest prefix of the form [sign] digits [. digits] [e [sign] digits],
  // as ASCII for from_chars (which takes no "+").
  char number[LAYER_TOKEN_UNITS + 8];  // room for the digits of a whole token and the marks
  int n = 0;
  if (*text == u'+' || *text == u'-') {
    if (*text == u'-') number[n++] = '-';
    ++text;
  }
  int digits = 0;
  // Digits stop at n = 512; the marks that can still follow (a point, an "e" and a sign) fit into
  // the 8 spare places.
  auto copyDigits = [&] {
    while (isDigit(*text) && n < LAYER_TOKEN_UNITS) number[n++] = static_cast<char>(*text++), ++digits;
  };
  copyDigits();
  if (*text == u'.') {
    number[n++] = '.';
    ++text;
    copyDigits();
  }
  if (digits == 0) return 0.0;
  // An "e" counts only when digits follow, so "1e" stays 1. text[2] is looked at only after a
  // sign, so the look-ahead does not pass the terminating zero.
  if ((*text == u'e' || *text == u'E') &&
      (isDigit(text[1]) || ((text[1] == u'+' || text[1] == u'-') && isDigit(text[2])))) {
    number[n++] = 'e';
    ++text;
    if (*text == u'+' || *text == u'-') number[n++] = static_cast<char>(*text++);
    copyDigits();
  }
  double value = 0.0;
  // from_chars ignores the locale, so the point is the decimal mark everywhere. "2.5E-1x" arrives
  // as "2.5e-1" and gives 0.25; "1e400" reports a range error and becomes 0.
  const auto [end, error] = std::from_chars(number, number + n, value);
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

int parseDescriptionInt(const char16_t* text) {
  if (!text) return 0;
  while (isSpace(*text)) ++text;
  const bool negative = *text == u'-';
  if (*text == u'+' || *text == u'-') ++text;
  long long value = 0;
  while (isDigit(*text)) {
    value = value * 10 + (*text++ - u'0');
    // Holding the value at 2147483648 keeps the next multiplication far inside long long, however
    // many digits follow, and still lets "-2147483648" give INT_MIN exactly.
    if (value > 1LL + INT_MAX) value = 1LL + INT_MAX;  // beyond the range either way
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
