#pragma once
// Map package descriptions as bytes, written from the file format alone
// (UTF-16LE, a byte-order mark first, CR LF after every line), for the tests
// and the fuzzer's seeds.
#include <string>
#include <vector>

// The UTF-16LE bytes of a text.
std::string utf16leBytes(const std::u16string& text);

struct MvmLayout {
  bool byteOrderMark = true;
  std::u16string lineEnd = u"\r\n";
  bool lastLineEnded = true;
};
// The lines of a description joined as the layout says.
std::string mvmBytes(const std::vector<std::u16string>& lines, const MvmLayout& layout = {});

// The lines an own map's description holds, in the order the own-map import
// writes them; simple adds the simple map mode's key and extent.
std::vector<std::u16string> ownMapLines(const std::u16string& name, const std::u16string& filename,
                                        const std::u16string& cachePath, bool simple = false);

// Writes bytes to a file, creating its folders; false when it cannot.
bool writeFixtureFile(const std::string& path, const std::string& bytes);
