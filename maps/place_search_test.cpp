/*
 * Runs the place search against a small database of eight places that is written to disk and
 * loaded afresh for every test. The search takes its input from globals (word, country, region,
 * minimum population) and leaves its answer in placeResults and placeResultCount, so a test sets
 * the globals, runs the search and reads the result. SetUp and TearDown clear those globals, which
 * keeps one test's filters out of the next.
 */
#include "maps/place_search.h"

#include "maps/testkit/place_fixture.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using placetest::PlaceLine;
using placetest::placeLine;

namespace {

class PlaceSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blocksBefore = liveBlockCount();
    std::string path = placetest::fixtureFolder() + "search.mrv";
    placetest::writePlaceFile(path, lines());
    // A failed assertion here skips the test body, but TearDown still runs and releases whatever
    // was set up.
    ASSERT_EQ(loadPlaceDatabaseFrom(path, ORDER_BY_ENGLISH_NAME), 0);
    ASSERT_EQ(allocatePlaceResults(), 0);
    placeSearchWord[0] = 0;
    selectedCountry = selectedRegion = populationClass = 0;
    minimumPopulation = 0;
  }
  void TearDown() override {
    freePlaceResults();
    unloadPlaceDatabase();
    placeSearchWord[0] = 0;
    selectedCountry = selectedRegion = populationClass = 0;
    minimumPopulation = 0;
    // Compared only after both releases, so a block left over from loading or searching fails the
    // test that caused it.
    EXPECT_EQ(liveBlockCount(), blocksBefore);
  }
  static std::vector<PlaceLine> lines() {
    return {
        placeLine(1, "Besançon", "", 117000, "4724", "602", "France", "Bourgogne"),
        placeLine(2, "Saint-Malo", "", 46000, "4865", "-200", "France", "Bretagne"),
        placeLine(3, "Saint-Étienne", "", 172000, "4543", "439", "France", "Auvergne"),
        placeLine(4, "München", "", 1260000, "4814", "1158", "Germany", "Bayern"),
        placeLine(5, "Fifty", "", 50000, "0", "0", "Germany", "Bayern"),
        placeLine(6, "Almost", "", 49999, "0", "0", "Germany", "Hessen"),
        placeLine(7, "ΑΘΉΝΑ", "", 664000, "3798", "2373", "Greece", "Attica"),
        placeLine(8, std::string(100000, 'A') + "É", "", 1, "0", "0", "Chad", "R"),
    };
  }
  // A set makes the comparison independent of result order. It also hides a place listed twice;
  // the eight fixture names are all different.
  std::set<std::u16string> found() {
    runPlaceSearch();
    std::set<std::u16string> names;
    for (int i = 0; i < placeResultCount; ++i) names.insert(placeResults[i]->name);
    return names;
  }
  void searchFor(const char16_t* word) { u16copy(placeSearchWord, PLACE_WORD_LENGTH + 1, word); }

  int blocksBefore = 0;
};

// The cases also show that a hyphen matches a space and that a word may match inside a name:
// "etienne" finds Saint-Étienne.
TEST_F(PlaceSearchTest, WordsMatchLowerCasedAndFoldedNames) {
  using Names = std::set<std::u16string>;
  struct Case {
    const char16_t* word;
    Names names;
  } cases[] = {
      {u"Besancon", {u"Besançon"}},
      {u"saint malo", {u"Saint-Malo"}},
      {u"SAINT-MALO", {u"Saint-Malo"}},
      {u"mu", {u"München"}},
      {u"münch", {u"München"}},
      // Every letter of name and word is lowered before folding.
      {u"etienne", {u"Saint-Étienne"}},
      {u"ÉTIENNE", {u"Saint-Étienne"}},
      {u"saint", {u"Saint-Malo", u"Saint-Étienne"}},
      {u"αθήνα", {u"ΑΘΉΝΑ"}},
      {u"nothing like it", {}},
  };
  for (const Case& c : cases) {
    searchFor(c.word);
    EXPECT_EQ(found(), c.names) << utf16ToUtf8(c.word);
  }
}

// The regions of France sort as Auvergne, Bourgogne, Bretagne, so Saint-Étienne directly follows
// the one place in Chad.
TEST_F(PlaceSearchTest, EmptyWordListsEveryPlaceInDatabaseOrder) {
  runPlaceSearch();
  ASSERT_EQ(placeResultCount, 8);
  // Chad, France (by region), Germany, Greece.
  EXPECT_EQ(std::u16string(placeResults[1]->name), u"Saint-Étienne");
  EXPECT_EQ(std::u16string(placeResults[7]->name), u"ΑΘΉΝΑ");
}

// The limit is inclusive: 50,000 stays while 49,999 goes. Classes outside the list give 0, which
// excludes nothing.
TEST_F(PlaceSearchTest, MinimumPopulationKeepsPlacesOfExactlyThatSize) {
  populationClass = 1;
  minimumPopulation = populationOfClass(populationClass);
  EXPECT_EQ(minimumPopulation, 50000u);
  searchFor(u"");
  std::set<std::u16string> names = found();
  EXPECT_TRUE(names.count(u"Fifty"));
  EXPECT_FALSE(names.count(u"Almost"));
  EXPECT_FALSE(names.count(u"Saint-Malo"));
  EXPECT_EQ(populationOfClass(5), 1000000u);
  EXPECT_EQ(populationOfClass(6), 0u);
  EXPECT_EQ(populationOfClass(-1), 0u);
}

// Positions count from 1 in sorted order, and 0 means all: country 3 is Germany and its region 2
// is Hessen.
TEST_F(PlaceSearchTest, CountryAndRegionNarrowTheSearch) {
  struct Case {
    int country, region;
    std::set<std::u16string> names;
    int countryAfter, regionAfter;
  } cases[] = {
      {3, 0, {u"München", u"Fifty", u"Almost"}, 3, 0},
      {3, 2, {u"Almost"}, 3, 2},
      {2, 3, {u"Saint-Malo"}, 2, 3},
      // Positions beyond their lists mean all.
      {3, 9, {u"München", u"Fifty", u"Almost"}, 3, 0},
      {9, 1, {u"Besançon", u"Saint-Malo", u"Saint-Étienne", u"München", u"Fifty", u"Almost",
              u"ΑΘΉΝΑ", std::u16string(100000, u'A') + u"É"},
       0, 0},
      {-4, 0, {u"Besançon", u"Saint-Malo", u"Saint-Étienne", u"München", u"Fifty", u"Almost",
               u"ΑΘΉΝΑ", std::u16string(100000, u'A') + u"É"},
       0, 0},
  };
  for (const Case& c : cases) {
    // Both are set for every case because the search itself resets positions that are out of
    // range.
    selectedCountry = c.country;
    selectedRegion = c.region;
    EXPECT_EQ(found(), c.names) << c.country << " " << c.region;
    EXPECT_EQ(selectedCountry, c.countryAfter);
    EXPECT_EQ(selectedRegion, c.regionAfter);
  }
}

// The é occurs only at the very end of the 100,001-character name, so a search that read just a
// leading part would miss it.
TEST_F(PlaceSearchTest, LongNamesAreSearchedWhole) {
  std::u16string word(PLACE_WORD_LENGTH - 1, u'a');
  word += u"é";
  searchFor(word.c_str());
  EXPECT_EQ(found(), std::set<std::u16string>{std::u16string(100000, u'A') + u"É"});
}

TEST_F(PlaceSearchTest, NoRoomForResultsListsNothing) {
  freePlaceResults();
  runPlaceSearch();
  EXPECT_EQ(placeResultCount, 0);
}

}  // namespace
