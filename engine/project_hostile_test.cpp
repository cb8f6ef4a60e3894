// Broken and hostile project files: each is refused with a message and the
// open project stays exactly as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/project_file.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/testkit/prj_fixture.h"

using namespace enginetest;
using fixture::MAGIC_MPN5;

namespace {

// File offsets of a current-version file of the base project below.
constexpr std::size_t OBJECTS_AT = 13240;
constexpr std::size_t TEXTS_AT = OBJECTS_AT + 904;
constexpr std::size_t SLOT0_AT = TEXTS_AT + 528;
constexpr std::size_t SLOT0_POINTS_AT = SLOT0_AT + 4;
constexpr std::size_t SLOT0_KEYS_AT = SLOT0_POINTS_AT + 2 * 2304;
constexpr std::size_t SLOT1_AT = SLOT0_KEYS_AT + 15 * 2 * 24;
constexpr std::size_t THUMBNAILS_AT = SLOT1_AT + 10 * 4;
constexpr std::size_t FILE_SIZE = THUMBNAILS_AT + 4 + 57600;

fixture::Project baseProject() {
  fixture::Project project;
  project.addObject();
  project.addText();
  project.slots[0].addPoint(0.0);
  project.slots[0].addPoint(20000.0);
  project.thumbnails.push_back({3, 0x11});
  return project;
}

template <typename T>
void poke(std::vector<std::uint8_t>& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

class ProjectHostileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The open project that every refused file must leave alone.
    fixture::Project open;
    open.header.i32(2420, 1234);
    open.slots[0].addPoint(0.0).i32(56, 42);
    open.slots[0].addPoint(20000.0);
    open.addText().text(64, u"Kept");
    const std::string file = path("open.prj");
    fixture::writeFile(file, fixture::layOut(open, 1280, MAGIC_MPN5));
    setDialogPath(file);
    ASSERT_EQ(loadProject(0), 0);
    projectModified = 1;
    shownMessages.clear();
  }

  void expectRefused(const std::vector<std::uint8_t>& bytes) {
    const std::uint64_t before = documentDigest();
    const int handles = liveSceneHandleCount();
    const std::string file = path("hostile.prj");
    fixture::writeFile(file, bytes);
    setDialogPath(file);
    EXPECT_EQ(loadProject(0), -1);
    EXPECT_EQ(documentDigest(), before);
    EXPECT_EQ(liveSceneHandleCount(), handles);
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0], 33);
    shownMessages.clear();
    EXPECT_EQ(projectHeader.frameCount, 1234);
  }
};

TEST_F(ProjectHostileTest, TheBaseFileIsSound) {
  const std::vector<std::uint8_t> bytes = fixture::layOut(baseProject(), 1280, MAGIC_MPN5);
  ASSERT_EQ(bytes.size(), FILE_SIZE);
  const std::string file = path("base.prj");
  fixture::writeFile(file, bytes);
  setDialogPath(file);
  EXPECT_EQ(loadProject(0), 0);
  EXPECT_EQ(countThumbnails(), 1);
}

struct Mutation {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

TEST_F(ProjectHostileTest, BrokenFilesAreRefused) {
  using B = std::vector<std::uint8_t>;
  const Mutation mutations[] = {
      {"wrong magic", [](B& b) { poke<std::int32_t>(b, 0, 0x12345678); }},
      {"unknown version", [](B& b) { poke<std::int32_t>(b, 4, 1536); }},
      {"version between the stored ones", [](B& b) { poke<std::int32_t>(b, 4, 1000); }},
      {"objects over 5000", [](B& b) { poke<std::int16_t>(b, 174, 5001); }},
      {"negative object count", [](B& b) { poke<std::int16_t>(b, 174, -1); }},
      {"texts over 2500", [](B& b) { poke<std::int16_t>(b, 176, 2501); }},
      {"thumbnails over 2500", [](B& b) { poke<std::int32_t>(b, 3408, 2501); }},
      {"points over 2500", [](B& b) { poke<std::int32_t>(b, SLOT0_AT, 2501); }},
      {"negative point count", [](B& b) { poke<std::int32_t>(b, SLOT0_AT, -2); }},
      {"thumbnail index 2500", [](B& b) { poke<std::int32_t>(b, THUMBNAILS_AT, 2500); }},
      {"negative thumbnail index", [](B& b) { poke<std::int32_t>(b, THUMBNAILS_AT, -1); }},
      {"current route 10", [](B& b) { poke<std::int32_t>(b, 104, 10); }},
      {"current point 2500", [](B& b) { poke<std::int32_t>(b, 60 + 3 * 4, 2500); }},
      {"current point -2", [](B& b) { poke<std::int32_t>(b, 60, -2); }},
      {"current camera point 2500", [](B& b) { poke<std::int32_t>(b, 100, 2500); }},
      {"current object 5000", [](B& b) { poke<std::int16_t>(b, 178, 5000); }},
      {"current text 2500", [](B& b) { poke<std::int16_t>(b, 182, 2500); }},
      {"current font slot 10", [](B& b) { poke<std::int16_t>(b, 180, 10); }},
      {"line-style route 10", [](B& b) { poke<std::int16_t>(b, 12836, 10); }},
      {"camera preset 9", [](B& b) { poke<std::int16_t>(b, 3354, 9); }},
      {"pixel aspect 6", [](B& b) { poke<std::int32_t>(b, 12, 6); }},
      {"editor mode 6", [](B& b) { poke<std::int16_t>(b, 148, 6); }},
      {"camera mode 4", [](B& b) { poke<std::int16_t>(b, 152, 4); }},
      {"text font slot 10", [](B& b) { poke<std::int16_t>(b, TEXTS_AT + 8, 10); }},
      {"point text font slot -1", [](B& b) { poke<std::int16_t>(b, SLOT0_POINTS_AT + 2144, -1); }},
      {"empty file", [](B& b) { b.clear(); }},
      {"magic only", [](B& b) { b.resize(4); }},
  };
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.name);
    std::vector<std::uint8_t> bytes = fixture::layOut(baseProject(), 1280, MAGIC_MPN5);
    m.apply(bytes);
    expectRefused(bytes);
  }
}

TEST_F(ProjectHostileTest, TruncatedFilesAreRefused) {
  const std::vector<std::uint8_t> whole = fixture::layOut(baseProject(), 1280, MAGIC_MPN5);
  // Every section boundary and a spread of lengths inside the sections.
  std::vector<std::size_t> lengths = {7, 8, 13239, OBJECTS_AT + 1, TEXTS_AT - 1, TEXTS_AT, SLOT0_AT + 2,
                                      SLOT0_POINTS_AT + 2303, SLOT0_KEYS_AT + 23, SLOT1_AT + 3,
                                      THUMBNAILS_AT, THUMBNAILS_AT + 4, FILE_SIZE - 1};
  std::uint32_t state = 12345;
  for (int i = 0; i < 24; ++i) {
    state = state * 1664525u + 1013904223u;
    lengths.push_back(state % FILE_SIZE);
  }
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    expectRefused(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(length)));
  }
}

TEST_F(ProjectHostileTest, OldVersionsTruncatedAreRefused) {
  for (int version : {256, 512, 768, 1024}) {
    for (std::int32_t magic : {fixture::MAGIC_MPN5, fixture::MAGIC_MRV5}) {
      SCOPED_TRACE(version);
      // Without thumbnails: version 256 does not keep their count.
      fixture::Project project = baseProject();
      project.thumbnails.clear();
      const std::vector<std::uint8_t> whole = fixture::layOut(project, version, magic);
      for (std::size_t cut : {std::size_t(100), whole.size() / 2, whole.size() - 1})
        expectRefused(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)));
    }
  }
}

TEST_F(ProjectHostileTest, StringsAreTerminatedAndHandlesCleared) {
  fixture::Project project;
  project.header.fill(520, 160, 0x41);              // font file of slot 0 without a terminator
  project.header.fill(3544 + 4, 64, 0x42);          // map name of entry 0
  project.header.u32(196, 0x01020304);              // extra object handle
  project.addObject().fill(24, 520, 0x43).u32(4, 77).fill(556 + 112, 64, 0x44);
  project.addText().fill(64, 410, 0x45).u32(0, 99);
  project.slots[0].addPoint(0.0).fill(1684, 410, 0x46).fill(370, 520, 0x47).u32(32, 5).u32(1680, 6);
  const std::string file = path("unterminated.prj");
  fixture::writeFile(file, fixture::layOut(project, 1280, MAGIC_MPN5));
  setDialogPath(file);
  engineHooks.createText = [](const char16_t*, const char*, int) -> MRV::Object* { return nullptr; };
  ASSERT_EQ(loadProject(0), 0);
  EXPECT_EQ(projectHeader.fontSlots[0].fontFile[79], 0);
  EXPECT_EQ(projectHeader.mapLayers[0].name[31], 0);
  EXPECT_EQ(projectHeader.extraObject, 0u);
  EXPECT_EQ(objectRecords[0].picture[259], 0);
  EXPECT_EQ(objectRecords[0].libraryRef.objectName[31], 0);
  EXPECT_EQ(textRecords[0].lines[4][40], 0);
  EXPECT_EQ(textRecords[0].sceneText, 0u);
  const RoutePoint& point = *routePoints[0][0];
  for (int line = 0; line < 5; ++line) EXPECT_EQ(point.stopTextLines[line][40], 0);
  EXPECT_EQ(point.stopObjectPicture[259], 0);
  EXPECT_EQ(point.stopObject, 0u);
  EXPECT_EQ(point.stopText, 0u);
}

// ------------------------------------------------------------------ saving

class ProjectSaveFailureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RoutePoint* p = allocRoutePoint();
    setDefaultPoint(*p);
    routePoints[0][0] = p;
    for (Track& track : routeSlots[0].tracks) track.keyCount = 1;
    auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES));
    std::memset(pixels, 1, THUMBNAIL_BYTES);
    storeThumbnail(0, pixels);
    ASSERT_EQ(writeProjectBackup(), 0);
    projectModified = 1;
  }

  void expectNothingLost(const std::string& target, const std::vector<std::uint8_t>& oldBytes) {
    EXPECT_EQ(projectModified, 1);
    EXPECT_EQ(projectBackupExists(), 1);
    if (!oldBytes.empty()) {
      EXPECT_EQ(fixture::readFile(target), oldBytes);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
  }
};

TEST_F(ProjectSaveFailureTest, FullDiskKeepsTheOldFileTheFlagAndTheBackup) {
  const std::string target = path("Trip.prj");
  const std::vector<std::uint8_t> oldBytes(1000, 0x5A);
  fixture::writeFile(target, oldBytes);
  u16copy(preferences.projectPath, 512, utf8ToUtf16(target).c_str());
  // A file-size limit makes every write past 20000 bytes fail, as a full
  // disk would.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = 20000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const int result = saveProject();
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(result, -1);
  ASSERT_EQ(shownMessages.size(), 1u);
  EXPECT_EQ(shownMessages[0], 23);
  expectNothingLost(target, oldBytes);
}

TEST_F(ProjectSaveFailureTest, MissingFolderKeepsTheFlagAndTheBackup) {
  const std::string target = path("gone/Trip.prj");
  chosenPath = target;
  EXPECT_EQ(saveProjectAs(), -1);
  ASSERT_EQ(shownMessages.size(), 1u);
  EXPECT_EQ(shownMessages[0], 25);
  expectNothingLost(target, {});
  EXPECT_NE(utf16ToUtf8(preferences.projectPath), target);
}

TEST_F(ProjectSaveFailureTest, SuccessfulSaveClearsTheFlagAndDeletesTheBackup) {
  chosenPath = path("Trip.PRJ");
  EXPECT_EQ(saveProjectAs(), 0);
  EXPECT_EQ(projectModified, 0);
  EXPECT_EQ(projectBackupExists(), 0);
  EXPECT_TRUE(std::filesystem::exists(path("Trip.prj")));
  EXPECT_EQ(utf16ToUtf8(preferences.projectPath), path("Trip.prj"));
}

}  // namespace
