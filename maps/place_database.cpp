// Reading the place database and building its tree.
//
// The file is read whole into one block, unscrambled in place, and its tabs
// become terminators, so every field is a text of its own that the records
// point at. The tree is then built from sorted arrays rather than by walking
// the lists for every entry: the entries are sorted by country (its folded
// name), region and name, with equal names kept in reading order, and fed
// in that order to the three insert steps, which therefore only ever look at
// the tail of each list. The lists come out as the entry-by-entry insertion
// would make them.
//
// Sections: reading the file; fields and numbers; the entries of the lines;
// the country keys; the tree; the search keys; loading.
#include "maps/place_database.h"

#include "maps/country_names.h"
#include "maps/place_database_file.h"
#include "maps/place_lower_case.h"
#include "platform/aligned_memory.h"
#include "platform/text_fold.h"
#include "platform/utf16.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>

PlaceCountry* placeCountries = nullptr;
char16_t* placeDatabaseText = nullptr;
int placeCount = 0;

namespace {
// The shipped file is about 20 MB; anything beyond this is not a place
// database and would overflow the entry counts.
constexpr long long PLACE_FILE_MAX_BYTES = 1LL << 30;
// Room the text block keeps beyond the file's size.
constexpr long long TEXT_BLOCK_SLACK = 36;
// Digits, sign and point of one number; a longer number is not read.
constexpr int NUMBER_MAX_CHARS = 63;

// The blocks of the loaded database, freed together.
struct PlaceStore {
  PlaceRecord* records = nullptr;
  PlaceRegion* regions = nullptr;
  PlaceCountry* countries = nullptr;
  char16_t* searchKeys = nullptr;
};
PlaceStore store;

template <typename T>
T* allocateArray(std::size_t count) {
  if (count > std::size_t(PTRDIFF_MAX) / sizeof(T)) return nullptr;
  return static_cast<T*>(alignedAlloc(std::ptrdiff_t(count * sizeof(T))));
}

// ------------------------------------------------------------- reading the file

// The file's units after the byte-order mark, unscrambled, each tab turned
// into a terminator and one more terminator behind the last unit. -1 when
// the file cannot be opened or the block not allocated.
int readPlaceText(const std::string& path, char16_t** text, std::size_t* unitCount) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return -1;
  long long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || size > PLACE_FILE_MAX_BYTES || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return -1;
  }
  auto* block = static_cast<unsigned char*>(alignedAlloc(std::ptrdiff_t(size + TEXT_BLOCK_SLACK)));
  if (!block) {
    std::fclose(file);
    return -1;
  }
  // A file shorter than its byte-order mark holds no text; an odd last byte
  // is half a unit and is left out.
  std::size_t units = 0;
  unsigned char mark[2];
  if (size >= 2 && std::fread(mark, 1, 2, file) == 2)
    units = std::fread(block, 1, std::size_t(size - 2), file) / 2;
  std::fclose(file);

  auto* units16 = reinterpret_cast<char16_t*>(block);
  for (std::size_t i = 0; i < units; ++i) {
    char16_t stored = char16_t(block[2 * i] | (block[2 * i + 1] << 8));
    char16_t c = scramblePlaceUnit(stored);
    units16[i] = c == u'\t' ? char16_t(0) : c;
  }
  units16[units] = 0;
  *text = units16;
  *unitCount = units;
  return 0;
}

// ------------------------------------------------------------ fields and numbers

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The sign, digits and point at the start of a field (after blanks) as
// ASCII; false when the number has no digit or is too long to be one.
bool numberText(const char16_t* field, bool withPoint, char* out, bool* negative) {
  while (isBlank(*field)) ++field;
  *negative = false;
  if (*field == u'+' || *field == u'-') *negative = *field++ == u'-';
  int length = 0;
  bool digit = false, point = false;
  for (;; ++field) {
    char16_t c = *field;
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c == u'.' && withPoint && !point) {
      point = true;
    } else {
      break;
    }
    if (length == NUMBER_MAX_CHARS) return false;
    out[length++] = char(c);
  }
  out[length] = 0;
  return digit;
}

// A decimal integer, saturated to the 32-bit range; 0 without digits.
std::int32_t parseInteger(const char16_t* field) {
  char digits[NUMBER_MAX_CHARS + 1];
  bool negative;
  if (!numberText(field, false, digits, &negative)) return 0;
  long long value = 0;
  auto [end, error] = std::from_chars(digits, digits + std::strlen(digits), value);
  (void)end;
  if (error == std::errc::result_out_of_range) value = INT64_MAX;
  if (negative) value = value == INT64_MAX ? INT64_MIN : -value;
  return std::int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// A decimal fraction; 0 without digits.
double parseFraction(const char16_t* field) {
  char digits[NUMBER_MAX_CHARS + 1];
  bool negative;
  if (!numberText(field, true, digits, &negative)) return 0.0;
  double value = 0.0;
  std::from_chars(digits, digits + std::strlen(digits), value);
  return negative ? -value : value;
}

// Finds the eleven fields of the line starting at position at. False when
// the line would run past the end of the text (its last field has no tab).
bool lineFields(char16_t* text, std::size_t unitCount, std::size_t* at,
                char16_t* fields[PLACE_FIELD_COUNT]) {
  std::size_t position = *at;
  for (int f = 0; f < PLACE_FIELD_COUNT; ++f) {
    if (position >= unitCount) return false;
    fields[f] = text + position;
    const char16_t* end = std::char_traits<char16_t>::find(text + position, unitCount - position, 0);
    if (!end) return false;
    position = std::size_t(end - text) + 1;
  }
  *at = position;
  return true;
}

// ------------------------------------------------------- the entries of the lines

// One entry as the lines give it.
struct ParsedPlace {
  std::int32_t id = 0;
  std::int32_t population = 0;
  double latitude = 0.0, longitude = 0.0;
  const char16_t* name = nullptr;
  const char16_t* region = nullptr;
  std::int32_t line = 0;     // the line it was made from
  std::int32_t country = 0;  // its country text (below), then the country's key
};

// One distinct text of the country field.
struct CountryText {
  const char16_t* english = nullptr;
  const char16_t* german = nullptr;
  std::int32_t firstEntry = 0;  // the first entry read with this text
  std::int32_t key = 0;         // the position of its folded name among all
};

// The country texts seen so far, found again by their units.
struct CountryTexts {
  CountryText* texts = nullptr;
  std::int32_t count = 0;
  std::int32_t* slots = nullptr;  // open addressing: index into texts, or -1
  std::size_t slotMask = 0;
};

std::size_t hashText(const char16_t* text) {
  std::size_t hash = 14695981039346656037ull;
  for (; *text; ++text) hash = (hash ^ *text) * 1099511628211ull;
  return hash;
}

std::int32_t internCountry(CountryTexts& countries, const char16_t* english, std::int32_t entry) {
  std::size_t slot = hashText(english) & countries.slotMask;
  for (;; slot = (slot + 1) & countries.slotMask) {
    std::int32_t index = countries.slots[slot];
    if (index < 0) break;
    if (u16cmp(countries.texts[index].english, english) == 0) return index;
  }
  std::int32_t index = countries.count++;
  countries.slots[slot] = index;
  CountryText& text = countries.texts[index];
  text.english = english;
  text.german = germanCountryName(english);
  text.firstEntry = entry;
  return index;
}

struct ParseResult {
  std::int32_t counted = 0;  // every entry, kept or not
  std::int32_t kept = 0;     // entries with a name and a country
};

// Walks the lines; every entry that has a name and a country goes into
// entries (when given). The alternative names' commas become terminators.
ParseResult parseLines(char16_t* text, std::size_t unitCount, ParsedPlace* entries,
                       CountryTexts* countries) {
  ParseResult result;
  std::size_t at = 0;
  char16_t* fields[PLACE_FIELD_COUNT];
  for (std::int32_t line = 0; lineFields(text, unitCount, &at, fields); ++line) {
    ParsedPlace place;
    place.id = parseInteger(fields[FIELD_ID]);
    place.population = parseInteger(fields[FIELD_POPULATION]);
    place.latitude = parseFraction(fields[FIELD_LATITUDE]) / 100.0;
    place.longitude = parseFraction(fields[FIELD_LONGITUDE]) / 100.0;
    place.region = fields[FIELD_REGION];
    place.line = line;
    const char16_t* country = fields[FIELD_COUNTRY];

    auto add = [&](const char16_t* name) {
      ++result.counted;
      // A country missing from the table keeps its English name as its
      // German one, so both are empty exactly when the field is.
      if (!*name || !*country || !entries) return;
      place.name = name;
      place.country = internCountry(*countries, country, result.kept);
      entries[result.kept++] = place;
    };
    add(fields[FIELD_NAME]);
    char16_t* alternative = fields[FIELD_ALTERNATIVE_NAMES];
    while (*alternative) {
      char16_t* name = alternative;
      while (*alternative && *alternative != u',') ++alternative;
      if (*alternative == u',') {
        *alternative++ = 0;
        if (*alternative == u' ') ++alternative;
      }
      add(name);
    }
  }
  return result;
}

// ------------------------------------------------------------- the country keys

// Gives every country text the position of its folded name (in the order's
// language) among all of them; texts that fold alike share it. Fills
// firstText[key] with the text whose entry was read first, whose names the
// country takes. The number of keys, or -1 when memory runs out.
std::int32_t rankCountries(CountryTexts& countries, PlaceCountryOrder order,
                           std::int32_t* firstText) {
  std::size_t keyUnits = 0;
  for (std::int32_t i = 0; i < countries.count; ++i) {
    const CountryText& t = countries.texts[i];
    keyUnits += 2 * u16len(order == ORDER_BY_GERMAN_NAME ? t.german : t.english) + 1;
  }
  char16_t* keyBlock = allocateArray<char16_t>(keyUnits);
  auto** keys = allocateArray<const char16_t*>(std::size_t(countries.count));
  auto* byKey = allocateArray<std::int32_t>(std::size_t(countries.count));
  std::int32_t keyCount = -1;
  if (keyBlock && keys && byKey) {
    char16_t* next = keyBlock;
    for (std::int32_t i = 0; i < countries.count; ++i) {
      const CountryText& t = countries.texts[i];
      keys[i] = next;
      next = foldUmlauts(next, order == ORDER_BY_GERMAN_NAME ? t.german : t.english);
      byKey[i] = i;
    }
    std::sort(byKey, byKey + countries.count, [&](std::int32_t a, std::int32_t b) {
      int c = u16cmp(keys[a], keys[b]);
      return c != 0 ? c < 0 : a < b;
    });
    keyCount = 0;
    for (std::int32_t i = 0; i < countries.count; ++i) {
      CountryText& t = countries.texts[byKey[i]];
      if (i == 0 || u16cmp(keys[byKey[i - 1]], keys[byKey[i]]) != 0) {
        firstText[keyCount++] = byKey[i];
      } else if (t.firstEntry < countries.texts[firstText[keyCount - 1]].firstEntry) {
        firstText[keyCount - 1] = byKey[i];
      }
      t.key = keyCount - 1;
    }
  }
  alignedFree(byKey);
  alignedFree(keys);
  alignedFree(keyBlock);
  return keyCount;
}

// ------------------------------------------------------------------ the tree

// The tails of the lists the insert steps append to, and the blocks the
// nodes come from.
struct TreeBuild {
  const CountryTexts* countryTexts = nullptr;
  const std::int32_t* firstText = nullptr;
  std::int32_t countryKey = -1;
  PlaceCountry* lastCountry = nullptr;
  PlaceRegion* lastRegion = nullptr;
  PlaceRecord* lastPlace = nullptr;
  std::int32_t countryCount = 0;
  std::int32_t regionCount = 0;
};

void insertPlace(TreeBuild& build, PlaceRegion* region, const ParsedPlace& entry,
                 PlaceRecord* record) {
  record->region = region;
  record->id = entry.id;
  record->name = entry.name;
  record->population = entry.population;
  record->latitude = entry.latitude;
  record->longitude = entry.longitude;
  record->previous = build.lastPlace;
  if (build.lastPlace) {
    build.lastPlace->next = record;
  } else {
    region->places = record;
  }
  build.lastPlace = record;
}

void insertPlaceRegion(TreeBuild& build, PlaceCountry* country, const ParsedPlace& entry,
                       PlaceRecord* record) {
  if (!build.lastRegion || u16cmp(build.lastRegion->name, entry.region) != 0) {
    auto* region = new (&store.regions[build.regionCount++]) PlaceRegion();
    region->country = country;
    region->name = entry.region;
    region->previous = build.lastRegion;
    if (build.lastRegion) {
      build.lastRegion->next = region;
    } else {
      country->regions = region;
    }
    build.lastRegion = region;
    build.lastPlace = nullptr;
  }
  insertPlace(build, build.lastRegion, entry, record);
}

// entry.country holds the country's key here.
void insertPlaceCountry(TreeBuild& build, const ParsedPlace& entry, PlaceRecord* record) {
  if (!build.lastCountry || build.countryKey != entry.country) {
    const CountryText& names = build.countryTexts->texts[build.firstText[entry.country]];
    auto* country = new (&store.countries[build.countryCount++]) PlaceCountry();
    country->englishName = names.english;
    country->germanName = names.german;
    country->previous = build.lastCountry;
    if (build.lastCountry) {
      build.lastCountry->next = country;
    } else {
      placeCountries = country;
    }
    build.lastCountry = country;
    build.countryKey = entry.country;
    build.lastRegion = nullptr;
  }
  insertPlaceRegion(build, build.lastCountry, entry, record);
}

// Sorts the kept entries and builds the tree from them; false when memory
// runs out (the database then stays empty).
bool buildTree(const ParsedPlace* entries, std::int32_t kept, const CountryTexts& countries,
               const std::int32_t* firstText, std::int32_t keyCount) {
  auto* order = allocateArray<std::int32_t>(std::size_t(kept));
  if (!order) return false;
  for (std::int32_t i = 0; i < kept; ++i) order[i] = i;
  std::sort(order, order + kept, [entries](std::int32_t a, std::int32_t b) {
    const ParsedPlace& x = entries[a];
    const ParsedPlace& y = entries[b];
    if (x.country != y.country) return x.country < y.country;
    int c = u16cmp(x.region, y.region);
    if (c != 0) return c < 0;
    c = u16cmp(x.name, y.name);
    return c != 0 ? c < 0 : a < b;
  });
  std::int32_t regionCount = 0;
  for (std::int32_t i = 0; i < kept; ++i) {
    const ParsedPlace& x = entries[order[i]];
    if (i == 0 || x.country != entries[order[i - 1]].country ||
        u16cmp(x.region, entries[order[i - 1]].region) != 0)
      ++regionCount;
  }
  store.records = allocateArray<PlaceRecord>(std::size_t(kept));
  store.regions = allocateArray<PlaceRegion>(std::size_t(regionCount));
  store.countries = allocateArray<PlaceCountry>(std::size_t(keyCount));
  if (!store.records || !store.regions || !store.countries) {
    alignedFree(order);
    return false;
  }
  // Records stand in reading order, so the entries of a line are neighbours.
  for (std::int32_t i = 0; i < kept; ++i) new (&store.records[i]) PlaceRecord();
  for (std::int32_t i = 0; i < kept; ++i) {
    PlaceRecord& record = store.records[i];
    bool sameLine = i > 0 && entries[i - 1].line == entries[i].line;
    record.lineFirst = sameLine ? store.records[i - 1].lineFirst : &record;
    if (sameLine) store.records[i - 1].lineNext = &record;
  }
  TreeBuild build;
  build.countryTexts = &countries;
  build.firstText = firstText;
  for (std::int32_t i = 0; i < kept; ++i)
    insertPlaceCountry(build, entries[order[i]], &store.records[order[i]]);
  alignedFree(order);
  return true;
}

// ------------------------------------------------------------ the search keys

bool buildSearchKeys(std::int32_t kept) {
  std::size_t units = 0;
  for (std::int32_t i = 0; i < kept; ++i) units += 2 * (u16len(store.records[i].name) + 1);
  store.searchKeys = allocateArray<char16_t>(units);
  if (!store.searchKeys) return false;
  char16_t* next = store.searchKeys;
  for (std::int32_t i = 0; i < kept; ++i) {
    PlaceRecord& record = store.records[i];
    record.lowerName = next;
    char16_t* folded = lowerCasePlaceText(next, record.name);
    foldDiacritics(record.lowerName, folded);
    record.foldedName = folded;
    next = folded + (folded - record.lowerName);
  }
  return true;
}

void freeStore() {
  alignedFree(store.records);
  alignedFree(store.regions);
  alignedFree(store.countries);
  alignedFree(store.searchKeys);
  store = PlaceStore();
  placeCountries = nullptr;
}

// Builds the tree from the unscrambled text; the tree stays empty when
// memory runs out. The number of entries counted.
std::int32_t indexPlaceText(char16_t* text, std::size_t unitCount, PlaceCountryOrder order) {
  std::size_t tabs = 0, commas = 0;
  for (std::size_t i = 0; i < unitCount; ++i) {
    tabs += text[i] == 0;
    commas += text[i] == u',';
  }
  // A line has eleven fields; each gives its main name and at most one
  // alternative name more than the commas of its third field.
  std::size_t lines = tabs / PLACE_FIELD_COUNT;
  std::size_t entryBound = 2 * lines + commas;
  std::size_t slotCount = 16;
  while (slotCount < 2 * lines + 1) slotCount *= 2;

  CountryTexts countries;
  auto* entries = allocateArray<ParsedPlace>(entryBound);
  countries.texts = allocateArray<CountryText>(lines);
  countries.slots = allocateArray<std::int32_t>(slotCount);
  countries.slotMask = slotCount - 1;
  auto* firstText = allocateArray<std::int32_t>(lines);
  bool whole = entries && countries.texts && countries.slots && firstText;
  if (whole) std::fill(countries.slots, countries.slots + slotCount, -1);

  ParseResult parsed = parseLines(text, unitCount, whole ? entries : nullptr, &countries);
  if (whole && parsed.kept > 0) {
    std::int32_t keyCount = rankCountries(countries, order, firstText);
    whole = keyCount >= 0;
    if (whole) {
      for (std::int32_t i = 0; i < parsed.kept; ++i)
        entries[i].country = countries.texts[entries[i].country].key;
      whole = buildTree(entries, parsed.kept, countries, firstText, keyCount) &&
              buildSearchKeys(parsed.kept);
    }
    if (!whole) freeStore();
  }
  alignedFree(firstText);
  alignedFree(countries.slots);
  alignedFree(countries.texts);
  alignedFree(entries);
  return parsed.counted;
}
}  // namespace

// ------------------------------------------------------------------- loading

int loadPlaceDatabaseFrom(const std::string& path, PlaceCountryOrder order) {
  unloadPlaceDatabase();
  char16_t* text = nullptr;
  std::size_t unitCount = 0;
  if (readPlaceText(path, &text, &unitCount) != 0) return -1;
  placeDatabaseText = text;
  placeCount = indexPlaceText(text, unitCount, order);
  return 0;
}

void unloadPlaceDatabase() {
  freeStore();
  alignedFree(placeDatabaseText);
  placeDatabaseText = nullptr;
  placeCount = 0;
}
