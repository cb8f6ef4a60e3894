// The font-name map: Windows font file names to their free stand-ins, and the
// search that finds the file to load.
#include "platform/font_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FontNames, WindowsNamesMapToMetricTwins) {
  struct Case {
    const char* name;
    const char* standIn;
  };
  const Case cases[] = {
      {"fonts/arial.ttf", "LiberationSans-Regular.ttf"},
      {"ARIAL.TTF", "LiberationSans-Regular.ttf"},
      {"C:\\Windows\\Fonts\\arialbd.ttf", "LiberationSans-Bold.ttf"},
      {"/usr/share/x/times.ttf", "LiberationSerif-Regular.ttf"},
      {"tahoma.ttf", "tahoma.ttf"},
      {"verdana.ttf", "DejaVuSans.ttf"},
      {"pala.ttf", "DejaVuSerif.ttf"},
      {"comic.ttf", ""},
      {"", ""},
      {"fonts/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(freeFontFileFor(c.name), c.standIn) << c.name;
}

std::string makeFolder() {
  char pattern[] = "/tmp/mrv-fonts-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "";
}

void touch(const std::string& path) { std::ofstream(path) << "font"; }

TEST(FontNames, TheSearchPrefersTheStandInAndTheFirstRoot) {
  const std::string first = makeFolder(), second = makeFolder();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  ASSERT_EQ(mkdir((first + "/nested").c_str(), 0700), 0);
  touch(first + "/nested/LiberationSans-Regular.ttf");
  touch(second + "/LiberationSans-Regular.ttf");
  touch(second + "/Custom.TTF");
  const std::vector<std::string> roots{first, second};
  EXPECT_EQ(resolveFontFile("fonts/arial.ttf", roots), first + "/nested/LiberationSans-Regular.ttf");
  EXPECT_EQ(resolveFontFile("custom.ttf", roots), second + "/Custom.TTF");  // own name, any case
  EXPECT_EQ(resolveFontFile(second + "/Custom.TTF", {}), second + "/Custom.TTF");  // an existing path
  EXPECT_EQ(resolveFontFile("missing.ttf", roots), "");
  EXPECT_EQ(resolveFontFile("", roots), "");
  EXPECT_EQ(resolveFontFile("arial.ttf", {"/nonexistent/folder"}), "");
}

TEST(FontNames, APathRelativeToARootOpensThatFileAndStaysBelowTheRoot) {
  const std::string first = makeFolder(), second = makeFolder(), outside = makeFolder();
  ASSERT_EQ(mkdir((second + "/truetype").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((second + "/truetype/other").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((first + "/elsewhere").c_str(), 0700), 0);
  touch(second + "/truetype/Face.ttf");
  touch(second + "/truetype/other/Face.ttf");
  touch(first + "/elsewhere/Face.ttf");
  touch(outside + "/Secret.ttf");
  const std::vector<std::string> roots{first + "/", second + "/"};
  // The stored relative path names that very file, found without regard to
  // case, before any file of the same name elsewhere.
  EXPECT_EQ(resolveFontFile("truetype/other/Face.ttf", roots), second + "/truetype/other/Face.ttf");
  EXPECT_EQ(resolveFontFile("TRUETYPE/Other/face.TTF", roots), second + "/truetype/other/Face.ttf");
  EXPECT_EQ(resolveFontFile("truetype\\other\\Face.ttf", roots), second + "/truetype/other/Face.ttf");
  // A bare name is searched for below the roots, the first root first.
  EXPECT_EQ(resolveFontFile("face.ttf", roots), first + "/elsewhere/Face.ttf");
  // A relative path that climbs out of the roots opens nothing there.
  const std::string climb = "../" + outside.substr(outside.find_last_of('/') + 1) + "/Secret.ttf";
  ASSERT_EQ(std::ifstream(second + "/" + climb).good(), true);
  EXPECT_EQ(resolveFontFile(climb, roots), "");
}

TEST(FontNames, TheDefaultLabelFontIsInstalled) {
  const std::string path = resolveFontFile("fonts/arial.ttf");
  EXPECT_NE(path.find("LiberationSans-Regular.ttf"), std::string::npos) << path;
}

}  // namespace
