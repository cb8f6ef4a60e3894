// Writes seed files for the object library fuzzer into the folder given: a
// category file, a style description file, a text file and a thumbnail file.
#include "maps/testkit/pool_fixture.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::string folder = std::string(argv[1]) + "/";
  std::vector<std::u16string> lines = pooltest::categoryHeader(u"Cars", 0, u"p", 2);
  lines.push_back(pooltest::typeLine(u"o", 1, 0x80000, 2, 100, 500, 1, u"8.5", u"-47.25"));
  lines.push_back(pooltest::typeLine(u"short", 0, 0x4));
  pooltest::writeBytes(folder + "category.mrv", pooltest::categoryBytes(lines));
  pooltest::writeUtf16(folder + "info.txt", u"#NAME_GER\t\"Rot und weiß\"\r\n#NAME_ENG Red\r\n#NAME_FRA\tRouge");
  pooltest::writeBytes(folder + "texts.texts",
                       pooltest::textsFile({{1, {u"Eins", u"One", u"Un", u""}}, {1000, {u"", u"Cars", u"", u""}}}));
  pooltest::writeBytes(folder + "thumbs.thumbs",
                       pooltest::thumbsFile({{0x10001, std::vector<std::uint8_t>(112 * 84 * 4, 9)}}));
  return 0;
}
