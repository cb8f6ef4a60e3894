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
// Sections: reading the file; fields; the entries of the lines;
// the country keys; the tree; the search keys; loading.
#include "maps/place_database.h"

#include "maps/country_names.h"
#include "maps/decimal_text.h"
#include "maps/place_database_file.h"
#include "maps/place_lower_case.h"
#include "platform/aligned_memory.h"
#include "platform/text_fold.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cstdio>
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

// -------------------------------------------------------------------- fields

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
  std::uint64_t namePrefix = 0;  // the name's first four units, for sorting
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

// Open addressing over an array of distinct texts: each slot holds an index
// into that array, or -1.
struct TextSlots {
  std::int32_t* slots = nullptr;
  std::size_t mask = 0;
};

std::size_t hashText(const char16_t* text, std::size_t seed) {
  std::size_t hash = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull);
  for (; *text; ++text) hash = (hash ^ *text) * 1099511628211ull;
  return hash;
}

// The slot that holds the index for which equal(index) is true, or the empty
// slot where it belongs.
template <typename Equal>
std::int32_t* findSlot(TextSlots& table, std::size_t hash, Equal equal) {
  for (std::size_t slot = hash & table.mask;; slot = (slot + 1) & table.mask) {
    std::int32_t* at = &table.slots[slot];
    if (*at < 0 || equal(*at)) return at;
  }
}

// Slots for count texts: at least twice as many, a power of two.
bool allocateSlots(TextSlots& table, std::size_t count) {
  std::size_t size = 16;
  while (size < 2 * count + 1) size *= 2;
  table.slots = allocateArray<std::int32_t>(size);
  table.mask = size - 1;
  if (table.slots) std::fill(table.slots, table.slots + size, -1);
  return table.slots != nullptr;
}

// The country texts seen so far.
struct CountryTexts {
  CountryText* texts = nullptr;
  std::int32_t count = 0;
  TextSlots table;
};

std::int32_t internCountry(CountryTexts& countries, const char16_t* english, std::int32_t entry) {
  std::int32_t* slot = findSlot(countries.table, hashText(english, 0), [&](std::int32_t index) {
    return u16cmp(countries.texts[index].english, english) == 0;
  });
  if (*slot >= 0) return *slot;
  std::int32_t index = *slot = countries.count++;
  CountryText& text = countries.texts[index];
  text.english = english;
  text.german = germanCountryName(english);
  text.firstEntry = entry;
  return index;
}

// The first four units of a text packed so that comparing prefixes
// compares the texts' starts in code-unit order.
std::uint64_t unitPrefix(const char16_t* text) {
  std::uint64_t prefix = 0;
  int k = 0;
  for (; k < 4 && text[k]; ++k) prefix = (prefix << 16) | text[k];
  return prefix << (16 * (4 - k));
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
    place.id = parseDecimalInteger(fields[FIELD_ID]);
    place.population = parseDecimalInteger(fields[FIELD_POPULATION]);
    place.latitude = parseDecimalFraction(fields[FIELD_LATITUDE]) / 100.0;
    place.longitude = parseDecimalFraction(fields[FIELD_LONGITUDE]) / 100.0;
    place.region = fields[FIELD_REGION];
    place.line = line;
    const char16_t* country = fields[FIELD_COUNTRY];

    auto add = [&](const char16_t* name) {
      ++result.counted;
      // A country missing from the table keeps its English name as its
      // German one, so both are empty exactly when the field is.
      if (!*name || !*country || !entries) return;
      place.name = name;
      place.namePrefix = unitPrefix(name);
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
  std::int32_t regionKey = -1;
  PlaceCountry* lastCountry = nullptr;
  PlaceRegion* lastRegion = nullptr;
  PlaceRecord* lastPlace = nullptr;
  std::int32_t countryCount = 0;
  std::int32_t regionCount = 0;
};

// Links a node behind the tail of its list (or as the list's first).
template <typename Node>
void appendNode(Node*& first, Node*& last, Node* node) {
  node->previous = last;
  if (last) {
    last->next = node;
  } else {
    first = node;
  }
  last = node;
}

void insertPlace(TreeBuild& build, PlaceRegion* region, const ParsedPlace& entry,
                 PlaceRecord* record) {
  record->region = region;
  record->id = entry.id;
  record->name = entry.name;
  record->population = entry.population;
  record->latitude = entry.latitude;
  record->longitude = entry.longitude;
  appendNode(region->places, build.lastPlace, record);
}

// regionKey is the position of the entry's region among all regions.
void insertPlaceRegion(TreeBuild& build, PlaceCountry* country, const ParsedPlace& entry,
                       std::int32_t regionKey, PlaceRecord* record) {
  if (!build.lastRegion || build.regionKey != regionKey) {
    auto* region = new (&store.regions[build.regionCount++]) PlaceRegion();
    region->country = country;
    region->name = entry.region;
    appendNode(country->regions, build.lastRegion, region);
    build.regionKey = regionKey;
    build.lastPlace = nullptr;
  }
  insertPlace(build, build.lastRegion, entry, record);
}

// entry.country holds the country's key here.
void insertPlaceCountry(TreeBuild& build, const ParsedPlace& entry, std::int32_t regionKey,
                        PlaceRecord* record) {
  if (!build.lastCountry || build.countryKey != entry.country) {
    const CountryText& names = build.countryTexts->texts[build.firstText[entry.country]];
    auto* country = new (&store.countries[build.countryCount++]) PlaceCountry();
    country->englishName = names.english;
    country->germanName = names.german;
    appendNode(placeCountries, build.lastCountry, country);
    build.countryKey = entry.country;
    build.lastRegion = nullptr;
  }
  insertPlaceRegion(build, build.lastCountry, entry, regionKey, record);
}

// One distinct region of one country.
struct RegionText {
  std::int32_t countryKey = 0;
  const char16_t* name = nullptr;
};

// Gives every entry the position of its region (country key first, then the
// region's units) among all regions: entry.region stays the text, the
// returned array holds the positions. The number of regions in *count;
// nullptr when memory runs out.
std::int32_t* rankRegions(const ParsedPlace* entries, std::int32_t kept, std::int32_t* count) {
  auto* regionOf = allocateArray<std::int32_t>(std::size_t(kept));
  auto* regions = allocateArray<RegionText>(std::size_t(kept));
  auto* byName = allocateArray<std::int32_t>(std::size_t(kept));
  TextSlots table;
  bool whole = regionOf && regions && byName && allocateSlots(table, std::size_t(kept));
  if (whole) {
    std::int32_t distinct = 0;
    for (std::int32_t i = 0; i < kept; ++i) {
      const ParsedPlace& e = entries[i];
      std::int32_t* slot =
          findSlot(table, hashText(e.region, std::size_t(e.country)), [&](std::int32_t index) {
            return regions[index].countryKey == e.country && u16cmp(regions[index].name, e.region) == 0;
          });
      if (*slot < 0) {
        *slot = distinct;
        regions[distinct++] = RegionText{e.country, e.region};
      }
      regionOf[i] = *slot;
    }
    for (std::int32_t i = 0; i < distinct; ++i) byName[i] = i;
    std::sort(byName, byName + distinct, [regions](std::int32_t a, std::int32_t b) {
      if (regions[a].countryKey != regions[b].countryKey)
        return regions[a].countryKey < regions[b].countryKey;
      return u16cmp(regions[a].name, regions[b].name) < 0;
    });
    // The slots, done with look-ups, now map a region to its position.
    for (std::int32_t i = 0; i < distinct; ++i) table.slots[byName[i]] = i;
    for (std::int32_t i = 0; i < kept; ++i) regionOf[i] = table.slots[regionOf[i]];
    *count = distinct;
  }
  alignedFree(table.slots);
  alignedFree(byName);
  alignedFree(regions);
  if (!whole) {
    alignedFree(regionOf);
    return nullptr;
  }
  return regionOf;
}

// Where an entry goes: its region's position, then its name (by the prefix
// first), then the reading order.
struct SortKey {
  std::int32_t region;
  std::int32_t entry;
  std::uint64_t namePrefix;
};

// Sorts the kept entries and builds the tree from them; false when memory
// runs out (the database then stays empty). The records stand in the
// order of the tree, so a search walks them front to back.
bool buildTree(const ParsedPlace* entries, std::int32_t kept, const CountryTexts& countries,
               const std::int32_t* firstText, std::int32_t keyCount) {
  std::int32_t regionCount = 0;
  std::int32_t* regionRank = rankRegions(entries, kept, &regionCount);
  auto* order = allocateArray<SortKey>(std::size_t(kept));
  auto* recordOf = allocateArray<std::int32_t>(std::size_t(kept));
  store.records = allocateArray<PlaceRecord>(std::size_t(kept));
  store.regions = allocateArray<PlaceRegion>(std::size_t(regionCount));
  store.countries = allocateArray<PlaceCountry>(std::size_t(keyCount));
  bool whole = regionRank && order && recordOf && store.records && store.regions && store.countries;
  if (whole) {
    for (std::int32_t i = 0; i < kept; ++i) order[i] = SortKey{regionRank[i], i, entries[i].namePrefix};
    std::sort(order, order + kept, [entries](const SortKey& a, const SortKey& b) {
      if (a.region != b.region) return a.region < b.region;
      if (a.namePrefix != b.namePrefix) return a.namePrefix < b.namePrefix;
      int c = u16cmp(entries[a.entry].name, entries[b.entry].name);
      return c != 0 ? c < 0 : a.entry < b.entry;
    });
    TreeBuild build;
    build.countryTexts = &countries;
    build.firstText = firstText;
    for (std::int32_t k = 0; k < kept; ++k) {
      PlaceRecord* record = new (&store.records[k]) PlaceRecord();
      recordOf[order[k].entry] = k;
      insertPlaceCountry(build, entries[order[k].entry], order[k].region, record);
    }
    // The entries of a line, in reading order.
    for (std::int32_t i = 0; i < kept; ++i) {
      PlaceRecord& record = store.records[recordOf[i]];
      bool sameLine = i > 0 && entries[i - 1].line == entries[i].line;
      PlaceRecord* before = sameLine ? &store.records[recordOf[i - 1]] : nullptr;
      record.lineFirst = before ? before->lineFirst : &record;
      if (before) before->lineNext = &record;
    }
  }
  alignedFree(recordOf);
  alignedFree(order);
  alignedFree(regionRank);
  return whole;
}

// ------------------------------------------------------------ the search keys

// A name whose lower-cased form has nothing to fold shares it as its folded
// form (most names are plain ASCII).
bool foldsAsItIs(const char16_t* lowered) {
  for (; *lowered; ++lowered)
    if (*lowered >= 0x80 || *lowered == u'-') return false;
  return true;
}

bool buildSearchKeys(std::int32_t kept) {
  std::size_t units = 0;
  for (std::int32_t i = 0; i < kept; ++i) units += 2 * (u16len(store.records[i].name) + 1);
  store.searchKeys = allocateArray<char16_t>(units);
  if (!store.searchKeys) return false;
  char16_t* next = store.searchKeys;
  for (std::int32_t i = 0; i < kept; ++i) {
    PlaceRecord& record = store.records[i];
    char16_t* lowered = next;
    next = lowerCasePlaceText(lowered, record.name);
    record.lowerName = lowered;
    record.foldedName = lowered;
    if (!foldsAsItIs(lowered)) {
      foldDiacritics(lowered, next);
      record.foldedName = next;
      next += next - lowered;
    }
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

  CountryTexts countries;
  auto* entries = allocateArray<ParsedPlace>(entryBound);
  countries.texts = allocateArray<CountryText>(lines);
  auto* firstText = allocateArray<std::int32_t>(lines);
  bool whole = entries && countries.texts && firstText && allocateSlots(countries.table, lines);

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
  alignedFree(countries.table.slots);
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
