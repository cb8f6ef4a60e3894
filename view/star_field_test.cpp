/*
 * Runs the catalogue reader on small files written to the test's temporary folder, and on the
 * staged star list when there is one. Good files are checked by their values, bad ones by the -1,
 * the message and an untouched output list.
 */
#include "view/star_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace MRV {
namespace {

std::string writeFixture(const char* name, const std::string& text) {
  const std::string path = testing::TempDir() + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a test reads it.
  std::ofstream(path) << text;
  return path;
}

TEST(StarCatalogue, ReadsTheThreeColumnsAndSkipsComments) {
  // Besides a comment and an empty line, this covers text after the third number, leading blanks
  // and a CRLF ending.
  const std::string path = writeFixture("stars_ok.txt",
                                        "# Dec RA Mag\n"
                                        "\n"
                                        "-16.7161  6.7525 -1.46 \"  9Alp CMa\" 2491\n"
                                        "  89.2642  2.5303  2.02\r\n");
  std::vector<Star> stars;
  ASSERT_EQ(readStarCatalogue(path, stars), 0);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_FLOAT_EQ(stars[0].declinationDeg, -16.7161f);
  EXPECT_FLOAT_EQ(stars[0].rightAscensionHours, 6.7525f);
  EXPECT_FLOAT_EQ(stars[0].magnitude, -1.46f);
  EXPECT_FLOAT_EQ(stars[1].magnitude, 2.02f);
}

TEST(StarCatalogue, RefusesBadLinesAndMissingFiles) {
  struct Case {
    const char* name;
    const char* text;
  } const cases[] = {
      {"stars_short.txt", "10.0 5.0\n"},
      {"stars_words.txt", "north east bright\n"},
      {"stars_dec.txt", "95.0 5.0 1.0\n"},
      {"stars_ra.txt", "10.0 25.0 1.0\n"},
      {"stars_nan.txt", "nan 5.0 1.0\n"},
      {"stars_magnitude_beyond_float.txt", "0 0 1e39\n"},
      {"stars_magnitude_below_float.txt", "0 0 -1e39\n"},
  };
  // The rows fail in turn on a missing number, on words, on each angle's range, on a value that
  // parses but is not finite, and on magnitudes that fit a double but not a float.
  for (const Case& c : cases) {
    // Starts with one entry, so that a cleared or extended list would show in the size check.
    std::vector<Star> stars(1);
    std::string error;
    EXPECT_EQ(readStarCatalogue(writeFixture(c.name, c.text), stars, &error), -1) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(stars.size(), 1u) << "a refused file leaves the list alone: " << c.name;
  }
  std::vector<Star> stars;
  // Leaving out the error argument also exercises the failure path with a null message pointer.
  EXPECT_EQ(readStarCatalogue(testing::TempDir() + "no_such_catalogue.txt", stars), -1);
}

// The staged list converted from xplanet's catalogue: all of its 9096 stars,
// Sirius (declination -16.7161, right ascension 6.7525 h, magnitude -1.46)
// first.
TEST(StarCatalogue, StagedListHoldsTheWholeCatalogue) {
  const std::string path = std::string(MAREVIA_DATA_ROOT) + "/sky/stars.txt";
  if (!std::ifstream(path)) GTEST_SKIP() << "the star list is not staged";
  std::vector<Star> stars;
  ASSERT_EQ(readStarCatalogue(path, stars), 0);
  ASSERT_EQ(stars.size(), 9096u);
  EXPECT_FLOAT_EQ(stars[0].declinationDeg, -16.7161f);
  EXPECT_FLOAT_EQ(stars[0].rightAscensionHours, 6.7525f);
  EXPECT_FLOAT_EQ(stars[0].magnitude, -1.46f);
}

}  // namespace
}  // namespace MRV
