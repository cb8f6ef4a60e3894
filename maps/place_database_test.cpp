/*
 * Loads small place files written to a fixture folder and checks the tree that hangs from
 * placeCountries. A test usually describes its lines with placeLine, passes them to the fixture's
 * load and then walks the country, region and place lists through the helpers below. The database
 * and the two language variables are globals, so the fixture restores the languages and unloads
 * the database after each test. The last part builds a second tree by plain insertion from 5,000
 * generated lines and compares it with the loaded one, in both country orders.
 */
#include "maps/place_database.h"

#include "gui/ui_text.h"
#include "maps/testkit/place_fixture.h"
#include "platform/aligned_memory.h"
#include "platform/text_fold.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using placetest::PlaceLine;
using placetest::placeLine;

namespace {

// Checks for leaks around every test: the live block count taken before the test must be reached
// again once the database is unloaded.
class PlaceDatabaseTest : public ::testing::Test {
 protected:
  // The count has to be taken before the first load. It is compared as a difference, so blocks
  // that other code already holds do not matter.
  void SetUp() override {
    savedSetting = languageSetting;
    savedSystem = systemLanguage;
    blocksBefore = liveBlockCount();
    path = placetest::fixtureFolder() + "popdata.mrv";
  }
  void TearDown() override {
    // Unloading comes before the count is compared, since a loaded database still holds its blocks
    // at this point.
    unloadPlaceDatabase();
    languageSetting = savedSetting;
    systemLanguage = savedSystem;
    EXPECT_EQ(liveBlockCount(), blocksBefore) << "the database left blocks behind";
  }
  // Writes to the same path each time, so a second call in a test replaces the file as well as the
  // database. The result is that of loadPlaceDatabaseFrom, 0 on success.
  int load(const std::vector<PlaceLine>& lines, PlaceCountryOrder order = ORDER_BY_ENGLISH_NAME) {
    placetest::writePlaceFile(path, lines);
    return loadPlaceDatabaseFrom(path, order);
  }

  int savedSetting = 0;
  std::uint16_t savedSystem = 0;
  int blocksBefore = 0;
  std::string path;
};

// Copies the names in list order, so the result stays valid when a later load frees the text they
// pointed into. An empty database gives an empty vector.
std::vector<std::u16string> countryNames(bool german) {
  std::vector<std::u16string> names;
  for (const PlaceCountry* c = placeCountries; c; c = c->next)
    names.push_back(german ? c->germanName : c->englishName);
  return names;
}

// Null unless there is exactly one country. Only the countries are counted: with several regions
// the first in sort order is returned.
const PlaceRegion* onlyRegion() {
  return placeCountries && !placeCountries->next ? placeCountries->regions : nullptr;
}

// Accepts null and then returns an empty list, so a failed onlyRegion shows up as a mismatch in
// the comparison and not as a crash.
std::vector<std::u16string> placeNames(const PlaceRegion* region) {
  std::vector<std::u16string> names;
  for (const PlaceRecord* p = region ? region->places : nullptr; p; p = p->next)
    names.push_back(p->name);
  return names;
}

// Compares units exactly, with no folding of case or accents, and returns the first match in tree
// order. The pointer is good until the next load or unload.
const PlaceRecord* findPlace(const char16_t* name) {
  for (const PlaceCountry* c = placeCountries; c; c = c->next)
    for (const PlaceRegion* r = c->regions; r; r = r->next)
      for (const PlaceRecord* p = r->places; p; p = p->next)
        if (u16cmp(p->name, name) == 0) return p;
  return nullptr;
}

TEST_F(PlaceDatabaseTest, AlternativeNamesGiveAnEntryEach) {
  ASSERT_EQ(load({placeLine(3169070, "Rome", "Roma, Rom", 2318895, "4189.31", "1248.23", "Italy",
                            "Lazio")}),
            0);
  // The main name and its two alternatives count as one entry each.
  EXPECT_EQ(placeCount, 3);
  // Each name is sorted into the region's list on its own.
  EXPECT_EQ(placeNames(onlyRegion()), (std::vector<std::u16string>{u"Rom", u"Roma", u"Rome"}));
  // The three entries share the line's values and are chained in reading order.
  const PlaceRecord* rome = findPlace(u"Rome");
  // These must be ASSERTs: the following lines dereference the pointer, and an EXPECT would carry
  // on with null.
  ASSERT_NE(rome, nullptr);
  ASSERT_NE(rome->lineNext, nullptr);
  EXPECT_EQ(std::u16string(rome->lineNext->name), u"Roma");
  ASSERT_NE(rome->lineNext->lineNext, nullptr);
  EXPECT_EQ(std::u16string(rome->lineNext->lineNext->name), u"Rom");
  EXPECT_EQ(rome->lineNext->lineNext->lineNext, nullptr);
  for (const PlaceRecord* p = rome; p; p = p->lineNext) {
    EXPECT_EQ(p->lineFirst, rome);
    EXPECT_EQ(p->id, 3169070);
    EXPECT_EQ(p->population, 2318895);
    // The file stores hundredths of a degree, so "4189.31" becomes 41.8931.
    EXPECT_DOUBLE_EQ(p->latitude, 41.8931);
    EXPECT_DOUBLE_EQ(p->longitude, 12.4823);
  }
}

TEST_F(PlaceDatabaseTest, AlternativeNamesSplitAtEveryComma) {
  // Only one blank after a comma is skipped; an empty name between two
  // commas is counted but not kept; a comma at the end adds nothing.
  ASSERT_EQ(load({placeLine(1, "Main", "A,,  B, C,", 0, "0", "0", "Italy", "R")}), 0);
  // Main, A, the empty name, " B" and C make five. Of the two blanks before B one is skipped and
  // the other stays in the name.
  EXPECT_EQ(placeCount, 5);
  // The remaining blank is U+0020, below every letter, which puts " B" first.
  EXPECT_EQ(placeNames(onlyRegion()),
            (std::vector<std::u16string>{u" B", u"A", u"C", u"Main"}));
}

// Afghanistan, Egypt, Albania, Denmark, Germany, Austria and Chad, read in
// a shuffled order.
std::vector<PlaceLine> someCountries() {
  std::vector<PlaceLine> lines;
  int id = 1;
  for (const char* country :
       {"Germany", "Austria", "Egypt", "Chad", "Albania", "Denmark", "Afghanistan"})
    lines.push_back(placeLine(id++, "Town", "", 1000, "0", "0", country, "R"));
  return lines;
}

// Sorting by plain units would put "Ägypten" (Ä is U+00C4) behind "Deutschland". Its expected
// place between "Afghanistan" and "Albanien" requires Ä to sort as a single A; as "Ae" it would
// come before "Afghanistan".
TEST_F(PlaceDatabaseTest, CountriesSortByTheirNameInTheInterfaceLanguage) {
  const std::vector<std::u16string> german = {u"Afghanistan", u"Ägypten",  u"Albanien",
                                              u"Chad",        u"Dänemark", u"Deutschland",
                                              u"Österreich"};
  const std::vector<std::u16string> english = {u"Afghanistan", u"Albania", u"Austria", u"Chad",
                                               u"Denmark",     u"Egypt",   u"Germany"};
  // An explicit setting wins over the system language; only LANGUAGE_AUTOMATIC lets the system
  // language decide. French and Italian fall to the English order.
  struct Case {
    int setting;
    std::uint16_t system;
    bool germanOrder;
  } cases[] = {
      {LANGUAGE_GERMAN, SYSTEM_LANGUAGE_ENGLISH, true},
      {LANGUAGE_AUTOMATIC, SYSTEM_LANGUAGE_GERMAN, true},
      {LANGUAGE_AUTOMATIC, SYSTEM_LANGUAGE_FRENCH, false},
      {LANGUAGE_ENGLISH, SYSTEM_LANGUAGE_GERMAN, false},
      {LANGUAGE_FRENCH, SYSTEM_LANGUAGE_GERMAN, false},
      {LANGUAGE_ITALIAN, SYSTEM_LANGUAGE_ITALIAN, false},
  };
  for (const Case& c : cases) {
    languageSetting = c.setting;
    systemLanguage = c.system;
    ASSERT_EQ(load(someCountries(), interfaceCountryOrder()), 0);
    // Both names are kept; the order follows the interface language.
    if (c.germanOrder) {
      EXPECT_EQ(countryNames(true), german) << "setting " << c.setting;
    } else {
      EXPECT_EQ(countryNames(false), english) << "setting " << c.setting;
    }
    // Afghanistan is spelled alike and sorts first in both languages, so one expectation serves
    // all the cases.
    ASSERT_NE(placeCountries, nullptr);
    EXPECT_EQ(std::u16string(countryDisplayName(*placeCountries)), u"Afghanistan");
  }
}

// Atlantis has no German name to find, so germanName repeats the English one and also serves as
// its sort key.
TEST_F(PlaceDatabaseTest, UnknownCountryKeepsItsEnglishName) {
  ASSERT_EQ(load({placeLine(1, "Town", "", 0, "0", "0", "Atlantis", "R"),
                  placeLine(2, "Town", "", 0, "0", "0", "Austria", "R")},
                 ORDER_BY_GERMAN_NAME),
            0);
  EXPECT_EQ(countryNames(false), (std::vector<std::u16string>{u"Atlantis", u"Austria"}));
  EXPECT_EQ(countryNames(true), (std::vector<std::u16string>{u"Atlantis", u"Österreich"}));
}

TEST_F(PlaceDatabaseTest, CountriesThatFoldAlikeShareTheFirstOnesNames) {
  // "Osterreich" is no row of the table, so its German name is itself,
  // which folds like Austria's "Österreich": one country in German order,
  // named as the entry read first, two in English order.
  std::vector<PlaceLine> lines = {placeLine(1, "Linz", "", 0, "0", "0", "Osterreich", "R"),
                                  placeLine(2, "Graz", "", 0, "0", "0", "Austria", "R")};
  ASSERT_EQ(load(lines, ORDER_BY_GERMAN_NAME), 0);
  EXPECT_EQ(countryNames(false), std::vector<std::u16string>{u"Osterreich"});
  // Both lines name region "R", so merging the countries merges the regions too, and Graz sorts
  // before Linz although it was read later.
  EXPECT_EQ(placeNames(onlyRegion()), (std::vector<std::u16string>{u"Graz", u"Linz"}));
  ASSERT_EQ(load(lines, ORDER_BY_ENGLISH_NAME), 0);
  EXPECT_EQ(countryNames(false), (std::vector<std::u16string>{u"Austria", u"Osterreich"}));
}

TEST_F(PlaceDatabaseTest, EqualNamesKeepTheirReadingOrder) {
  ASSERT_EQ(load({placeLine(7, "Springfield", "", 0, "0", "0", "Chad", "R"),
                  placeLine(3, "Aville", "", 0, "0", "0", "Chad", "R"),
                  placeLine(5, "Springfield", "", 0, "0", "0", "Chad", "R")}),
            0);
  const PlaceRegion* region = onlyRegion();
  ASSERT_NE(region, nullptr);
  std::vector<int> ids;
  for (const PlaceRecord* p = region->places; p; p = p->next) ids.push_back(p->id);
  // The id plays no part in the order: Aville (3) sorts first by name, then the Springfields
  // follow as read, 7 before 5.
  EXPECT_EQ(ids, (std::vector<int>{3, 7, 5}));
}

// Regions, unlike countries, are told apart by exact units: Z is U+005A, z is U+007A and Ö is
// U+00D6, hence this order. The repeated "zeta" joins the existing region, so four lines give
// three regions.
TEST_F(PlaceDatabaseTest, RegionsSortByTheirUnitsUnfolded) {
  ASSERT_EQ(load({placeLine(1, "A", "", 0, "0", "0", "Chad", "Örebro"),
                  placeLine(2, "B", "", 0, "0", "0", "Chad", "zeta"),
                  placeLine(3, "C", "", 0, "0", "0", "Chad", "Zeta"),
                  placeLine(4, "D", "", 0, "0", "0", "Chad", "zeta")}),
            0);
  std::vector<std::u16string> regions;
  for (const PlaceRegion* r = placeCountries->regions; r; r = r->next) {
    EXPECT_EQ(r->country, placeCountries);
    regions.push_back(r->name);
  }
  EXPECT_EQ(regions, (std::vector<std::u16string>{u"Zeta", u"zeta", u"Örebro"}));
}

TEST_F(PlaceDatabaseTest, LinesWithoutNameOrCountryAreCountedOnly) {
  ASSERT_EQ(load({placeLine(1, "", "Alt", 0, "0", "0", "Chad", "R"),
                  placeLine(2, "Nowhere", "", 0, "0", "0", "", "R"),
                  placeLine(3, "Kept", "", 0, "0", "0", "Chad", "")}),
            0);
  // Counted are the empty main name, Alt, Nowhere and Kept.
  EXPECT_EQ(placeCount, 4);
  // The alternative name of the first line has its own name and is kept.
  EXPECT_EQ(placeNames(onlyRegion()), (std::vector<std::u16string>{u"Kept"}));
  // Alt sits in region "R", which sorts behind the region with the empty name, so it has to be
  // looked up in the whole tree.
  EXPECT_NE(findPlace(u"Alt"), nullptr);
  EXPECT_EQ(findPlace(u"Nowhere"), nullptr);
}

TEST_F(PlaceDatabaseTest, NumbersAreReadFromTheirFields) {
  PlaceLine line = placeLine(0, "Zürich", "", 0, "", "", "Switzerland", "Zürich");
  // Leading blanks and a sign are accepted, and reading ends at the first character that does not
  // fit: "12.5.6" reads as 12.5 and gives 0.125, "7x" reads as 7 and gives 0.07. Whole numbers
  // beyond 32 bits stop at the type's limits.
  struct Case {
    const char* id;
    const char* population;
    const char* latitude;
    const char* longitude;
    int wantId, wantPopulation;
    double wantLatitude, wantLongitude;
  } cases[] = {
      {"2657896", "341730", "4736.667", "855.0", 2657896, 341730, 47.36667, 8.55},
      {"  42", "+5", "-3390.5", "-11.", 42, 5, -33.905, -0.11},
      {"x1", "", "N", ".", 0, 0, 0.0, 0.0},                        // no digits
      {"99999999999999999999", "-99999999999", "12.5.6", "7x",  // saturated, stops early
       INT32_MAX, INT32_MIN, 0.125, 0.07},
  };
  for (const Case& c : cases) {
    // The indexes are the field positions of PlaceField. The name in field 1 stays untouched, so
    // findPlace can find the entry in each round.
    line[0] = c.id;
    line[5] = c.population;
    line[6] = c.latitude;
    line[7] = c.longitude;
    ASSERT_EQ(load({line}), 0);
    const PlaceRecord* p = findPlace(u"Zürich");
    ASSERT_NE(p, nullptr) << c.id;
    EXPECT_EQ(p->id, c.wantId);
    EXPECT_EQ(p->population, c.wantPopulation);
    EXPECT_DOUBLE_EQ(p->latitude, c.wantLatitude) << c.latitude;
    EXPECT_DOUBLE_EQ(p->longitude, c.wantLongitude) << c.longitude;
  }
}

TEST_F(PlaceDatabaseTest, MissingFileLeavesTheDatabaseEmpty) {
  // A successful load comes first, so that the failing one has an old database to discard.
  ASSERT_EQ(load({placeLine(1, "Town", "", 0, "0", "0", "Chad", "R")}), 0);
  EXPECT_EQ(loadPlaceDatabaseFrom(path + ".missing", ORDER_BY_ENGLISH_NAME), -1);
  EXPECT_EQ(placeCountries, nullptr);
  EXPECT_EQ(placeCount, 0);
}

TEST_F(PlaceDatabaseTest, HostileFilesLoadWithinTheirText) {
  using placetest::placeFileBytes;
  const std::u16string line = placetest::placeText(
      {placeLine(1, "Town", "", 10, "100", "200", "Chad", "R")});
  const std::u16string cut = placetest::placeText(
      {placeLine(1, "Town", "", 10, "100", "200", "Chad", "R"),
       placeLine(2, "Cut", "", 10, "100", "200", "Chad", "R")});
  // An entry counts only once all eleven tabs of its line are present. So 100,000 tabs give 9,090
  // nameless entries, and a line lacking just its last tab gives none. The line with the
  // 3,000-digit id is complete and counted, but its country is empty, so Town is not kept.
  struct Case {
    const char* what;
    std::string bytes;
    int entries;  // counted
    bool town;    // the complete line's entry is there
  } cases[] = {
      {"empty", "", 0, false},
      {"one byte", "\xFF", 0, false},
      {"only the mark", "\xFF\xFE", 0, false},
      {"half a unit after the mark", "\xFF\xFE\x41", 0, false},
      {"a line and half a unit", placeFileBytes(line) + "\x41", 1, true},
      {"a line and a final line break", placeFileBytes(line + u"\r\n"), 1, true},
      {"no tabs", placeFileBytes(std::u16string(5000, u'x')), 0, false},
      {"100,000 tabs", placeFileBytes(std::u16string(100000, u'\t')), 100000 / 11, false},
      {"a cut line", placeFileBytes(cut.substr(0, cut.size() - 6)), 1, true},
      {"the last tab missing", placeFileBytes(line.substr(0, line.size() - 1)), 0, false},
      {"an id of 3,000 digits", placeFileBytes(std::u16string(3000, u'7') + u"\tTown" +
                                                std::u16string(10, u'\t')),
       1, false},
  };
  for (const Case& c : cases) {
    placetest::writeBytes(path, c.bytes);
    // Damaged content is no failure: the call still returns 0 and keeps the complete lines.
    EXPECT_EQ(loadPlaceDatabaseFrom(path, ORDER_BY_GERMAN_NAME), 0) << c.what;
    EXPECT_EQ(placeCount, c.entries) << c.what;
    EXPECT_EQ(findPlace(u"Town") != nullptr, c.town) << c.what;
    EXPECT_EQ(findPlace(u"Cut"), nullptr) << c.what;
  }
}

// The keys must cover all 100,001 units. The accent at the very end shows that the last unit is
// converted too: lowerName keeps it as é, foldedName turns it into e.
TEST_F(PlaceDatabaseTest, LongNamesGetWholeSearchKeys) {
  std::string name(100000, 'A');
  name += "É";
  ASSERT_EQ(load({placeLine(1, name, "", 0, "0", "0", "Chad", "R")}), 0);
  const PlaceRecord* p = onlyRegion() ? onlyRegion()->places : nullptr;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::u16string(p->lowerName), std::u16string(100000, u'a') + u"é");
  EXPECT_EQ(std::u16string(p->foldedName), std::u16string(100000, u'a') + u"e");
}

// ------------------------------------------------------------------------------
// A shuffled fixture of 5,000 lines against the entry-by-entry insertion:
// every entry walks the country list (names folded each time), the region
// list and the place list, and goes before the first greater one.

struct RefPlace {
  // The reference tree holds its own copies of the names, so it stays independent of the database
  // it is compared with.
  std::u16string name;
  int id;
};
struct RefRegion {
  std::u16string name;
  std::vector<RefPlace> places;
};
struct RefCountry {
  std::u16string english, german;
  std::vector<RefRegion> regions;
};
using RefTree = std::vector<RefCountry>;

// The buffer allows two units for each unit of the name, plus the closing zero. The result is read
// back up to that zero.
std::u16string foldedKey(const std::u16string& name) {
  std::vector<char16_t> out(2 * name.size() + 1);
  foldUmlauts(out.data(), name.c_str());
  return out.data();
}

// Entries must be passed in reading order, because the first one to create a country gives it both
// names and equal places stay in the order of the calls.
void insertByWalking(RefTree& tree, bool german, const std::u16string& english,
                     const std::u16string& germanName, const std::u16string& region,
                     const std::u16string& name, int id) {
  std::u16string key = foldedKey(german ? germanName : english);
  auto country = tree.begin();
  while (country != tree.end() &&
         u16cmp(foldedKey(german ? country->german : country->english).c_str(), key.c_str()) < 0)
    ++country;
  // An equal folded key means the same country, so in German order "Osterreich" and "Österreich"
  // share one node.
  if (country == tree.end() ||
      foldedKey(german ? country->german : country->english) != key)
    country = tree.insert(country, RefCountry{english, germanName, {}});
  auto r = country->regions.begin();
  while (r != country->regions.end() && u16cmp(r->name.c_str(), region.c_str()) < 0) ++r;
  if (r == country->regions.end() || r->name != region)
    r = country->regions.insert(r, RefRegion{region, {}});
  // Walking past equal names as well (<= 0) puts a new place behind its namesakes, which keeps the
  // reading order.
  auto p = r->places.begin();
  while (p != r->places.end() && u16cmp(p->name.c_str(), name.c_str()) <= 0) ++p;
  r->places.insert(p, RefPlace{name, id});
}

// Copies the loaded lists into the reference form and checks the back links and parent pointers on
// the way. It uses EXPECT because gtest's ASSERT macros need a function that returns void.
RefTree loadedTree() {
  RefTree tree;
  const PlaceCountry* previousCountry = nullptr;
  for (const PlaceCountry* c = placeCountries; c; c = c->next) {
    EXPECT_EQ(c->previous, previousCountry);
    previousCountry = c;
    RefCountry country{c->englishName, c->germanName, {}};
    const PlaceRegion* previousRegion = nullptr;
    for (const PlaceRegion* r = c->regions; r; r = r->next) {
      EXPECT_EQ(r->previous, previousRegion);
      EXPECT_EQ(r->country, c);
      previousRegion = r;
      RefRegion region{r->name, {}};
      const PlaceRecord* previousPlace = nullptr;
      for (const PlaceRecord* p = r->places; p; p = p->next) {
        EXPECT_EQ(p->previous, previousPlace);
        EXPECT_EQ(p->region, r);
        previousPlace = p;
        region.places.push_back({p->name, p->id});
      }
      country.regions.push_back(region);
    }
    tree.push_back(country);
  }
  return tree;
}

TEST_F(PlaceDatabaseTest, ShuffledLinesBuildTheListsOfEntryByEntryInsertion) {
  // The German names are spelled out here, so the expectation does not lean on the loader's own
  // lookup. The last row, with no name, yields entries that are counted but not kept.
  struct Country {
    const char* english;
    const char16_t* german;
  } countries[] = {
      {"Austria", u"Österreich"}, {"Osterreich", u"Osterreich"}, {"Germany", u"Deutschland"},
      {"Denmark", u"Dänemark"},   {"Egypt", u"Ägypten"},         {"Albania", u"Albanien"},
      {"Chad", u"Chad"},          {"Atlantis", u"Atlantis"},     {"Switzerland", u"Schweiz"},
      {"", u""},
  };
  const char* regions[] = {"", "Nord", "Süd", "nord", "Ost", "West"};
  const char* syllables[] = {"Ba", "be", "Ö", "ra", "ü", "ß", "an", "Sa", "nt", "é", "Zu"};
  // A fixed seed makes each run produce the same lines.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so eight of them are dropped
    // before the remainder is taken.
    return (seed >> 8) % n;
  };
  // One to three of eleven syllables allow at most 11 + 121 + 1331 = 1463 different words, so
  // 5,000 lines are bound to repeat names. About one word in forty is empty.
  auto word = [&]() {
    std::string w;
    for (std::uint32_t k = 0, n = 1 + next(3); k < n; ++k) w += syllables[next(11)];
    return next(40) == 0 ? std::string() : w;
  };

  std::vector<PlaceLine> lines;
  struct Entry {
    int country;
    std::string region, name;
    int id;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 5000; ++i) {
    int country = int(next(10));
    std::string region = regions[next(6)];
    std::string name = word();
    std::vector<std::string> alternatives;
    if (next(8) == 0)
      for (std::uint32_t k = 0, n = 1 + next(2); k < n; ++k) alternatives.push_back(word());
    std::string joined;
    for (std::size_t k = 0; k < alternatives.size(); ++k) joined += (k ? ", " : "") + alternatives[k];
    // The id differs from line to line, which lets the comparison tell equal names from different
    // lines apart.
    lines.push_back(placeLine(100 + i, name, joined, i, "0", "0", countries[country].english, region));
    // Alternatives that are empty end the field or vanish between commas.
    entries.push_back({country, region, name, 100 + i});
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
      // "Ba" followed by an empty name joins to "Ba, ", whose final comma adds no entry. The
      // reverse joins to ", Ba", where the empty name in front is counted.
      if (alternatives[k].empty() && k + 1 == alternatives.size()) break;
      entries.push_back({country, region, alternatives[k], 100 + i});
    }
  }

  for (bool german : {false, true}) {
    RefTree expected;
    for (const Entry& e : entries) {
      const Country& c = countries[e.country];
      // Skipped entries are missing from the expected tree but still belong to entries.size(),
      // which placeCount must equal.
      if (e.name.empty() || !*c.english) continue;
      insertByWalking(expected, german, utf8ToUtf16(c.english), c.german, utf8ToUtf16(e.region),
                      utf8ToUtf16(e.name), e.id);
    }
    ASSERT_EQ(load(lines, german ? ORDER_BY_GERMAN_NAME : ORDER_BY_ENGLISH_NAME), 0);
    EXPECT_EQ(placeCount, int(entries.size()));
    RefTree tree = loadedTree();
    // The sizes are ASSERTs because the loops index both trees with the same counters.
    ASSERT_EQ(tree.size(), expected.size()) << (german ? "German" : "English");
    for (std::size_t c = 0; c < tree.size(); ++c) {
      EXPECT_EQ(tree[c].english, expected[c].english);
      EXPECT_EQ(tree[c].german, expected[c].german);
      ASSERT_EQ(tree[c].regions.size(), expected[c].regions.size());
      for (std::size_t r = 0; r < tree[c].regions.size(); ++r) {
        EXPECT_EQ(tree[c].regions[r].name, expected[c].regions[r].name);
        const auto& got = tree[c].regions[r].places;
        const auto& want = expected[c].regions[r].places;
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t p = 0; p < got.size(); ++p) {
          EXPECT_EQ(got[p].name, want[p].name);
          // Comparing ids as well as names reveals namesakes that changed places.
          EXPECT_EQ(got[p].id, want[p].id);
        }
      }
    }
  }
}

}  // namespace
