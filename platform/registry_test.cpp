/*
 * Exercises the registry functions on two files of its own: a user file, which does not exist at
 * first, and a machine file with staged values. Writes and deletions go to the user file, which is
 * searched first, so a written value hides the staged one until its key is deleted. The last test
 * holds every write to one rule: it reads back exactly, or it fails and leaves the file as it was.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mrv-reg-XXXXXX";
    root = ::mkdtemp(pattern);
    // The "user" folder is not created here, so the first write has to make it.
    user = root + "/user/registry.ini";
    machine = root + "/machine.ini";
    // Line ends of both kinds are mixed on purpose, as the reader has to accept either.
    std::ofstream(machine) << "; staged\r\n"
                              "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\DataBase]\r\n"
                              "DATABASEDIR=/opt/marevia/data/\r\n"
                              "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\Kartorium\\Earth]\n"
                              "MapDir=/opt/maps/earth/\n"
                              "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\Kartorium\\Night Lights\\Extra]\n"
                              "X=1\n";
    setRegistryFiles({user, machine});
  }
  // The list of files is shared by the whole process, so the default order is put back for later
  // tests.
  void TearDown() override { setRegistryFiles({}); }
  std::string root, user, machine;
};
}  // namespace

TEST_F(Registry, ReadsValuesIgnoringCase) {
  std::string v;
  ASSERT_EQ(readRegistryValue(std::string(MAREVIA_REGISTRY_KEY) + "\\DataBase", "DATABASEDIR", v), 0);
  EXPECT_EQ(v, "/opt/marevia/data/");
  // Differs from the staged header in case and by a trailing backslash, both of which are
  // normalised before comparing.
  ASSERT_EQ(readRegistryValue("software\\lumenfabrik\\marevia 9 lirvo\\database\\", "databasedir", v), 0);
  EXPECT_EQ(readRegistryValue(std::string(MAREVIA_REGISTRY_KEY) + "\\DataBase", "missing", v), -1);
  // "Night Lights" has no section of its own. It is known only from the header of its sub-key
  // "Extra", whose path is cut at the next backslash.
  EXPECT_EQ(listRegistrySubkeys(std::string(MAREVIA_REGISTRY_KEY) + "\\Kartorium"),
            (std::vector<std::string>{"Earth", "Night Lights"}));
}

TEST_F(Registry, WritesGoToTheUserFileAndShadowTheOthers) {
  const std::string key = std::string(MAREVIA_REGISTRY_KEY) + "\\DataBase";
  ASSERT_EQ(writeRegistryValue(key, "DATABASEDIR", "/home/me/data/"), 0);
  std::string v;
  ASSERT_EQ(readRegistryValue(key, "DATABASEDIR", v), 0);
  EXPECT_EQ(v, "/home/me/data/");
  ASSERT_EQ(writeRegistryValue(key, "DATABASEDIR", "/second/"), 0);  // replaced, not doubled
  ASSERT_EQ(readRegistryValue(key, "databasedir", v), 0);
  EXPECT_EQ(v, "/second/");
  // An empty name stands for the key's unnamed value and is stored as "@=/lib/x.so".
  ASSERT_EQ(writeRegistryValue("CLSID\\{1234}\\InprocServer32", "", "/lib/x.so"), 0);
  ASSERT_EQ(readRegistryValue("clsid\\{1234}\\inprocserver32", "", v), 0);
  EXPECT_EQ(v, "/lib/x.so");

  // Only the parent is named; the section InprocServer32 goes with it because its path continues
  // with a backslash after the deleted key.
  ASSERT_EQ(deleteRegistryKey("CLSID\\{1234}"), 0);
  EXPECT_EQ(readRegistryValue("CLSID\\{1234}\\InprocServer32", "", v), -1);
  ASSERT_EQ(deleteRegistryKey(key), 0);  // the staged value shows again
  ASSERT_EQ(readRegistryValue(key, "DATABASEDIR", v), 0);
  EXPECT_EQ(v, "/opt/marevia/data/");

  EXPECT_EQ(writeRegistryValue(key, "A=B", "x"), -1);     // would change the line's meaning
  // The line break would store two values, "A=x" and "y=z", in place of one.
  EXPECT_EQ(writeRegistryValue(key, "A", "x\ny=z"), -1);
  EXPECT_EQ(writeRegistryValue("a]\n[b", "A", "x"), -1);
}

TEST_F(Registry, AWriteEitherReadsBackAsWrittenOrIsRefused) {
  struct Case {
    const char* name;
    const char* value;
    bool fits;
  } cases[] = {
      {"#Name", "1", false},          // a comment line
      {";Name", "1", false},
      {"  #Name", "1", false},        // ... also behind white space
      {"[Name", "1", false},          // could read as a section header
      {"[SOFTWARE\\B", "]", false},   // reads as the section SOFTWARE\B=
      {"Name", " padded", false},     // reading trims the value
      {"Name", "padded\t", false},
      {"Na]me", "x]", true},          // a bracket inside is plain text
      {"Na[me", "[x", true},
      {"Empty", "", true},
      {"", "the default value", true},
      {"Name", "a = b ; c # d", true},
  };
  const std::string key = "SOFTWARE\\Test";
  ASSERT_EQ(writeRegistryValue(key, "First", "1"), 0);
  // Taken after the first write, so it already holds "Test". Comparing with it after each case
  // shows that no entry was read as a new section.
  const std::vector<std::string> subkeys = listRegistrySubkeys("SOFTWARE");
  for (const Case& c : cases) {
    std::ifstream before(user);
    std::stringstream saved;
    saved << before.rdbuf();
    const int result = writeRegistryValue(key, c.name, c.value);
    std::string read;
    if (c.fits) {
      EXPECT_EQ(result, 0) << c.name;
      EXPECT_EQ(readRegistryValue(key, c.name, read), 0) << c.name;
      // The line is split at its first '=', and comment marks count only at its start, so "a = b ;
      // c # d" comes back whole.
      EXPECT_EQ(read, c.value) << c.name;
    } else {
      EXPECT_EQ(result, -1) << c.name;
      std::ifstream after(user);
      std::stringstream now;
      now << after.rdbuf();
      EXPECT_EQ(now.str(), saved.str()) << c.name;
    }
    EXPECT_EQ(readRegistryValue(key, "First", read), 0) << c.name;
    EXPECT_EQ(read, "1") << c.name;
    EXPECT_EQ(listRegistrySubkeys("SOFTWARE"), subkeys) << c.name;
  }
}
