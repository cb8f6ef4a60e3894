/*
 * Tests the path helpers together with wildcard search and atomic file replacement. The text-only
 * cases compare strings, while each test that needs files works in a fresh temporary folder, so
 * the tests share no state and can run in any order.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/file_search.h"

namespace {
std::string makeTempFolder() {
  // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable array
  // and not a string literal.
  char pattern[] = "/tmp/mrv-paths-XXXXXX";
  return ::mkdtemp(pattern);
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }
}  // namespace

TEST(Paths, StoredPathsAndParts) {
  EXPECT_EQ(nativePath("maps\\Earth\\tms.xml"), "maps/Earth/tms.xml");
  EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(joinPath("", "b"), "b");
  EXPECT_EQ(folderOf("/a/b/c.png"), "/a/b/");
  EXPECT_EQ(fileNameOf("/a/b/c.png"), "c.png");
  EXPECT_EQ(lowerExtension("x/Tile.PNG"), ".png");
  EXPECT_EQ(lowerExtension(".hidden"), "");
}

TEST(Paths, PlainNamesStayInsideTheirFolder) {
  // Dots, spaces, colons and UTF-8 bytes are fine inside a name; ".." is refused only as the whole
  // name, so "..x" passes.
  for (const char* name : {"SelmaroSat", "Alpen 1:50000", "..x", "a.b", "K\xc3\xa4rnten"})
    EXPECT_TRUE(isPlainName(name)) << name;
  for (const char* name : {"", ".", "..", "../victim", "a/b", "a\\b", "/", "tab\there", "bell\x07", "del\x7f"})
    EXPECT_FALSE(isPlainName(name)) << name;
}

TEST(Paths, ResolveIgnoresCaseWhereTheExactNameIsMissing) {
  std::string root = makeTempFolder();
  ASSERT_EQ(makeFolders(root + "/Maps/Earth/0/0"), 0);
  touch(root + "/Maps/Earth/0/0/0.png");
  EXPECT_EQ(resolvePath(root + "/Maps/Earth/0/0/0.png"), root + "/Maps/Earth/0/0/0.png");
  // The answer must carry the names as they are on disk, not as they were asked for.
  EXPECT_EQ(resolvePath(root + "\\MAPS\\earth\\0\\0\\0.PNG"), root + "/Maps/Earth/0/0/0.png");
  // "maps" is matched to "Maps", but one missing component makes the whole result empty instead of
  // a partial path.
  EXPECT_EQ(resolvePath(root + "/maps/nothing.png"), "");
  EXPECT_EQ(resolvePath(""), "");
}

TEST(Paths, WildcardSearch) {
  // Matching ignores case, "?" needs exactly one character, and the pattern must reach the end of
  // the name: "*a*b" refuses "xxaxxbxc" for its last "c".
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.fnt", "Style.FNT", true},
      {"a?c*", "abcdef", true},
      {"a?c", "ac", false},
      {"*", "", true},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b", "xxaxxbxc", false},
      // "*.*" is every name, with or without a dot, and "stem.*" takes the
      // bare stem too: tile folders are named "0", "1", ...
      {"*.*", "0", true},
      {"*.*", "17", true},
      {"*.*", "tms.xml", true},
      {"*.*", ".hidden", true},
      {"a.*", "A", true},
      {"a.*", "a.b.c", true},
      {"a.*", "ab", false},
      {"*.png", "0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;

  std::string root = makeTempFolder();
  touch(root + "/b.fnt");
  touch(root + "/A.FNT");
  touch(root + "/c.rli");
  // A folder that fits the file pattern shows that findFiles leaves folders out and findFolders
  // leaves files out.
  makeFolders(root + "/sub.fnt");
  EXPECT_EQ(findFiles(root, "*.fnt"), (std::vector<std::string>{"A.FNT", "b.fnt"}));
  EXPECT_EQ(findFolders(root, "*"), (std::vector<std::string>{"sub.fnt"}));
  makeFolders(root + "/0");
  EXPECT_EQ(findFolders(root, "*.*"), (std::vector<std::string>{"0", "sub.fnt"}));
  EXPECT_TRUE(findFiles(root + "/missing", "*").empty());
}

TEST(Paths, AtomicWriteReplacesOnlyOnSuccess) {
  std::string root = makeTempFolder();
  std::string target = root + "/file.bin";
  ASSERT_EQ(writeFileAtomically(target, "old", 3), 0);
  {
    // The inner block ends the writer's life before the checks, so they see what an abandoned
    // write leaves.
    AtomicFileWriter w;
    ASSERT_EQ(w.begin(target), 0);
    ASSERT_EQ(w.write("new-but-abandoned", 17), 0);
  }  // destroyed without commit
  std::string bytes;
  ASSERT_EQ(readWholeFile(target, bytes), 0);
  EXPECT_EQ(bytes, "old");
  EXPECT_EQ(findFiles(root, "*").size(), 1u);  // no temporary left behind
  // A missing parent folder is a failure; the writer must not create it.
  EXPECT_EQ(writeFileAtomically(root + "/missing-folder/x", "a", 1), -1);
}
