/*
 * Fills a data root with category files, style texts, square models and textures in their stored
 * forms. Call freshDataRoot first: its result ends in a slash, which writeCategory relies on when
 * it appends the rest of the path. The lines of categoryHeader, followed by one typeLine for each
 * object, make up the input of writeCategory. Models go through clwfile::Writer and the other
 * files through writeBytes; both ways create the parent folder first.
 */
#include "maps/testkit/pool_fixture.h"

#include "tools/clw_writer/clw_writer.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace pooltest {

std::string freshDataRoot(const std::string& name) {
  static std::atomic<int> counter{0};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("marevia-pool-" + std::to_string(getpid()) + "-" + name + "-" +
                                        std::to_string(counter++));
  std::error_code error;
  // Process ids come round again, so a folder of this name may be left from an earlier run; it is
  // emptied before use.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder / "3dpool" / "info", error);
  std::filesystem::create_directories(folder / "3dpool" / "objects", error);
  return folder.string() + "/";
}

std::vector<std::u16string> categoryHeader(const std::u16string& name, int description, const std::u16string& path,
                                           int typeGroups, int productNameId) {
  auto number = [](int v) {
    const std::string s = std::to_string(v);
    // Digits and the minus sign are ASCII, so widening each char gives correct UTF-16.
    return std::u16string(s.begin(), s.end());
  };
  return {u"#NAME\t" + name,          u"#DESCRIPTION\t" + number(description),
          u"#PRODNAME\t" + number(productNameId), u"#PRODNUM\t77",
          u"#PATH\t" + path,          u"#MAXTYPES\t" + number(typeGroups),
          u"#TYPE"};
}

std::u16string typeLine(const std::u16string& name, int group, int flags, int styleCount, int nameId, int styleNameId,
                        int thumbnailId, const std::u16string& longitude, const std::u16string& latitude) {
  auto number = [](int v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
  };
  // The column order differs from the parameter order: thumbnailId is third and flags sixth. The
  // fixed fractions all differ, so a reader that mixes up two of those columns gives a visibly
  // wrong value.
  const std::u16string columns[16] = {name,      number(group), number(thumbnailId), number(nameId),
                                      number(styleNameId), number(flags), longitude, latitude,
                                      u"1.5",    u"2.5",        u"3.5",              u"4.5",
                                      number(styleCount), u"6.5", u"7.5",          u"8.5"};
  std::u16string line;
  // The tab is left out while the line is still empty, so name must not be empty: the row would
  // lose a column and the rest would shift.
  for (const std::u16string& c : columns) line += (line.empty() ? u"" : u"\t") + c;
  return line;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeCategory(const std::string& dataRoot, const std::string& fileName, const std::vector<std::u16string>& lines) {
  writeBytes(dataRoot + "3dpool/info/" + fileName, categoryBytes(lines));
}

void writeUtf16(const std::string& path, const std::u16string& text) { writeBytes(path, utf16Bytes(text, 0)); }

void writeSquareModel(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const std::string& textureFile) {
  // Facing the viewer of the screen camera: the file holds (x, -z, y).
  std::vector<clwfile::Point> points = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  clwfile::Triangle first, second;
  // Index 0 is the one texture added to the writer below; -1 means none.
  const std::int16_t texture = textureFile.empty() ? -1 : 0;
  // Both triangles share the diagonal from point 0 to point 2 and run in the same direction, so
  // they face the same way.
  first.point[0] = 0, first.point[1] = 2, first.point[2] = 1;
  second.point[0] = 0, second.point[1] = 3, second.point[2] = 2;
  for (clwfile::Triangle* t : {&first, &second}) {
    t->texture = texture;
    // Stored inverted: 0 shows full intensity.
    t->colour[0] = std::uint8_t(255 - r), t->colour[1] = std::uint8_t(255 - g), t->colour[2] = std::uint8_t(255 - b);
  }
  // Pairs follow the corner order above: 0, 2, 1 and then 0, 3, 2. Points 0 and 2 get (0,0) and
  // (1,1) in both triangles, so the texture runs across the diagonal without a seam.
  const float uv1[6] = {0, 0, 1, 1, 1, 0}, uv2[6] = {0, 0, 0, 1, 1, 1};
  for (int i = 0; i < 6; ++i) first.uv[i] = uv1[i], second.uv[i] = uv2[i];
  clwfile::Writer writer;
  writer.points(points);
  if (!textureFile.empty()) writer.texture({0, 0, textureFile});
  writer.triangles({first, second});
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  writer.write(path);
}

void writeSolidTga(const std::string& path, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // A TGA header is 18 bytes; those left at zero mean no image id, no colour map and origin 0.
  std::string out(18, '\0');
  out[2] = 2;
  // Only the low bytes of width and height are set, so size must stay within 1 to 255.
  out[12] = char(size), out[14] = char(size);
  out[16] = 24;
  for (int i = 0; i < size * size; ++i) {
    // TGA stores blue, green, red. A size of 4 gives 18 + 48 = 66 bytes.
    out.push_back(char(b));
    out.push_back(char(g));
    out.push_back(char(r));
  }
  writeBytes(path, out);
}

}  // namespace pooltest
