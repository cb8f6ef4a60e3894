// Writes seed files for the place database fuzzer into the folder given.
#include "maps/testkit/place_fixture.h"

#include <string>

int main(int argc, char** argv) {
  // Without a folder argument nothing is written and the exit code is 1.
  if (argc < 2) return 1;
  using placetest::placeLine;
  const std::string folder = std::string(argv[1]) + "/";
  placetest::writePlaceFile(folder + "one-line.mrv",
                            {placeLine(2657896, "Zürich", "", 341730, "4736.667", "855.0",
                                       "Switzerland", "Zürich")});
  // The name lists hold two entries, empty entries after trailing commas, and nothing; the last
  // coordinates have a minus sign and no digit before the point.
  placetest::writePlaceFile(
      folder + "alternatives.mrv",
      {placeLine(3169070, "Rome", "Roma, Rom", 2318895, "4189.31", "1248.23", "Italy", "Lazio"),
       placeLine(2, "Wien", "Vienna,,", 1691468, "4820.849", "1637.208", "Austria", "9"),
       placeLine(3, "Linz", "", 1, "-0.5", "+.5", "Osterreich", "")});
  // Forty tabs and a line end: a line made of empty fields only.
  placetest::writeBytes(folder + "tabs.mrv",
                        placetest::placeFileBytes(std::u16string(40, u'\t') + u"\r\n"));
  return 0;
}
