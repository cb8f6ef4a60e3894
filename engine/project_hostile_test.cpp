// Broken and hostile project files: what cannot be read is refused with a
// message and the open project stays exactly as it was; numbers out of range
// are repaired and the project opens.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/project_file.h"
#include "engine/record_sanitize.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/testkit/prj_fixture.h"
#include "platform/process_signals.h"

using namespace enginetest;
using fixture::MAGIC_MPN5;

namespace {

// File offsets of a current-version file of the base project below.
constexpr std::size_t OBJECTS_AT = 13240;
// Each offset adds the size of the section before it, so the chain holds only for the records
// baseProject lays out: one object of 904 bytes puts the texts at 14144. Another record there
// would shift what follows it.
constexpr std::size_t TEXTS_AT = OBJECTS_AT + 904;
constexpr std::size_t SLOT0_AT = TEXTS_AT + 528;
constexpr std::size_t SLOT0_POINTS_AT = SLOT0_AT + 4;
// Both point records come before the keys: 14676 + 2 * 2304 = 19284.
constexpr std::size_t SLOT0_KEYS_AT = SLOT0_POINTS_AT + 2 * 2304;
// Keys are stored track by track, two of 24 bytes for each of 15 tracks, so slot 0 ends 720 bytes
// on, at 20004.
constexpr std::size_t SLOT1_AT = SLOT0_KEYS_AT + 15 * 2 * 24;
// The ten slots after slot 0 have no points and take just their four-byte count, which puts the
// thumbnail section at 20044.
constexpr std::size_t THUMBNAILS_AT = SLOT1_AT + 10 * 4;
constexpr std::size_t FILE_SIZE = THUMBNAILS_AT + 4 + 57600;

// Two points are the least that lets the repair cases treat the first point and a later one
// differently, as they do for travel frames. A change to the number of records needs the offsets
// above changed with it.
fixture::Project baseProject() {
  fixture::Project project;
  project.addObject();
  project.addText();
  project.slots[0].addPoint(0.0);
  project.slots[0].addPoint(20000.0);
  project.thumbnails.push_back({3, 0x11});
  return project;
}

// T sets how many bytes are overwritten, so callers spell it out: an int16 at 174 leaves byte 176,
// the text count, alone. memcpy allows unaligned offsets. Nothing checks the range; offset plus
// size must lie within the vector.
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
    // A frame count unlike the 300 of a new project, so expectRefused can tell the kept project
    // from a reset one.
    open.header.i32(2420, 1234);
    open.slots[0].addPoint(0.0).i32(56, 42);
    open.slots[0].addPoint(20000.0);
    open.addText().text(64, u"Kept");
    const std::string file = path("open.prj");
    fixture::writeFile(file, fixture::layOut(open, 1280, MAGIC_MPN5));
    setDialogPath(file);
    // A fatal failure here skips the test body, which would otherwise compare against a document
    // that was never loaded.
    ASSERT_EQ(loadProject(0), 0);
    // Set after the load, because an ordinary load clears the flag.
    projectModified = 1;
    shownMessages.clear();
  }

  // Compares the document before and after one refused load. It may be called repeatedly: the open
  // project survives each call and the message list is emptied at the end.
  void expectRefused(const std::vector<std::uint8_t>& bytes, int text) {
    const std::uint64_t before = documentDigest();
    // Counted apart from the digest, to catch scene objects created for the refused file and left
    // behind.
    const int handles = liveSceneHandleCount();
    const std::string file = path("hostile.prj");
    fixture::writeFile(file, bytes);
    setDialogPath(file);
    EXPECT_EQ(loadProject(0), -1);
    EXPECT_EQ(documentDigest(), before);
    EXPECT_EQ(liveSceneHandleCount(), handles);
    // ASSERT because the next line indexes the list. It leaves this helper only; the caller's loop
    // goes on to its next case.
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0], text);
    shownMessages.clear();
    EXPECT_EQ(projectHeader.frameCount, 1234);
  }
};

// Guards the offsets and the other tests: the size must match the computed 77648 bytes, and the
// file must load unmutated, so that a refusal elsewhere comes from the mutation.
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
  int text;  // the message shown
};

// Another magic or version is an outdated project; a file that ends early or
// counts past its tables is one that cannot be read.
constexpr int OUTDATED = 33;
constexpr int READ_ERROR = 22;

TEST_F(ProjectHostileTest, BrokenFilesAreRefused) {
  using B = std::vector<std::uint8_t>;
  // Counts are tried one past their limit and, as they are signed, below zero. The renamed picture
  // has 12 bytes, enough for magic and version, so it fails on the magic; the empty file and the
  // lone magic end before both are read and give the other message.
  const Mutation mutations[] = {
      {"wrong magic", [](B& b) { poke<std::int32_t>(b, 0, 0x12345678); }, OUTDATED},
      {"a picture renamed", [](B& b) { b.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}); }, OUTDATED},
      {"unknown version", [](B& b) { poke<std::int32_t>(b, 4, 1536); }, OUTDATED},
      {"version between the stored ones", [](B& b) { poke<std::int32_t>(b, 4, 1000); }, OUTDATED},
      {"objects over 5000", [](B& b) { poke<std::int16_t>(b, 174, 5001); }, READ_ERROR},
      {"negative object count", [](B& b) { poke<std::int16_t>(b, 174, -1); }, READ_ERROR},
      {"texts over 2500", [](B& b) { poke<std::int16_t>(b, 176, 2501); }, READ_ERROR},
      {"thumbnails over 2500", [](B& b) { poke<std::int32_t>(b, 3408, 2501); }, READ_ERROR},
      {"points over 2500", [](B& b) { poke<std::int32_t>(b, SLOT0_AT, 2501); }, READ_ERROR},
      {"negative point count", [](B& b) { poke<std::int32_t>(b, SLOT0_AT, -2); }, READ_ERROR},
      {"empty file", [](B& b) { b.clear(); }, READ_ERROR},
      {"magic only", [](B& b) { b.resize(4); }, READ_ERROR},
  };
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.name);
    // Laid out afresh for each case, so that mutations do not add up.
    std::vector<std::uint8_t> bytes = fixture::layOut(baseProject(), 1280, MAGIC_MPN5);
    m.apply(bytes);
    expectRefused(bytes, m.text);
  }
}

// Key k of track t of slot 0 in the base file.
constexpr std::size_t keyAt(int track, int key) { return SLOT0_KEYS_AT + std::size_t(track * 2 + key) * 24; }

// apply edits the file bytes before the load; expectRepaired runs after it and reads the global
// document.
struct Repair {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  std::function<void()> expectRepaired;
};

TEST_F(ProjectHostileTest, NumbersOutOfRangeAreRepairedAndTheProjectOpens) {
  using B = std::vector<std::uint8_t>;
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double INF = std::numeric_limits<double>::infinity();
  // A reference, so the checks see the header as each load leaves it rather than a copy from
  // before.
  const ProjectHeader& h = projectHeader;
  // Most index cases use the first value past the table, such as 10 for ten font slots or 2500 for
  // the points. Font slots, routes and points fall back to entry 0, while the current object and
  // text fall back to -1, meaning none.
  const Repair repairs[] = {
      // Indexes outside their tables: "none", or the first entry where there
      // is always one.
      {"point text font slot -1", [](B& b) { poke<std::int16_t>(b, SLOT0_POINTS_AT + 2144, -1); },
       [] { EXPECT_EQ(routePoints[0][0]->stopTextFontSlot, 0); }},
      {"point text font slot 10", [](B& b) { poke<std::int16_t>(b, SLOT0_POINTS_AT + 2304 + 2144, 10); },
       [] { EXPECT_EQ(routePoints[0][1]->stopTextFontSlot, 0); }},
      {"text font slot 10", [](B& b) { poke<std::int16_t>(b, TEXTS_AT + 8, 10); },
       [] { EXPECT_EQ(textRecords[0].fontSlot, 0); }},
      {"current font slot 10", [](B& b) { poke<std::int16_t>(b, 180, 10); }, [&] { EXPECT_EQ(h.currentFontSlot, 0); }},
      {"current route 10", [](B& b) { poke<std::int32_t>(b, 104, 10); }, [&] { EXPECT_EQ(h.currentRoute, 0); }},
      {"current point 2500", [](B& b) { poke<std::int32_t>(b, 60 + 3 * 4, 2500); },
       [&] { EXPECT_EQ(h.currentPoint[3], 0); }},
      {"current point -2", [](B& b) { poke<std::int32_t>(b, 60, -2); }, [&] { EXPECT_EQ(h.currentPoint[0], 0); }},
      {"current camera point 2500", [](B& b) { poke<std::int32_t>(b, 100, 2500); },
       [&] { EXPECT_EQ(h.currentPoint[CAMERA_SLOT], 0); }},
      {"current object 5000", [](B& b) { poke<std::int16_t>(b, 178, 5000); }, [&] { EXPECT_EQ(h.currentObject, -1); }},
      {"current text 2500", [](B& b) { poke<std::int16_t>(b, 182, 2500); }, [&] { EXPECT_EQ(h.currentText, -1); }},
      {"line-style route 10", [](B& b) { poke<std::int16_t>(b, 12836, 10); },
       [&] { EXPECT_EQ(h.currentLineStyleRoute, 0); }},
      // Choices beyond their entries: a new project's value.
      {"camera preset 9", [](B& b) { poke<std::int16_t>(b, 3354, 9); }, [&] { EXPECT_EQ(h.autoCameraPreset, 1); }},
      {"pixel aspect 6", [](B& b) { poke<std::int32_t>(b, 12, 6); }, [&] { EXPECT_EQ(h.pixelAspect, 0); }},
      {"editor mode 6", [](B& b) { poke<std::int16_t>(b, 148, 6); }, [&] { EXPECT_EQ(h.editorMode, 0); }},
      {"camera mode 4", [](B& b) { poke<std::int16_t>(b, 152, 4); }, [&] { EXPECT_EQ(h.cameraMode, 0); }},
      {"view switch 2", [](B& b) { poke<std::int16_t>(b, 13238, 2); }, [&] { EXPECT_EQ(h.viewSwitch, 0); }},
      // A picture for no camera point is left out.
      {"thumbnail index 2500", [](B& b) { poke<std::int32_t>(b, THUMBNAILS_AT, 2500); },
       [] { EXPECT_EQ(countThumbnails(), 0); }},
      {"negative thumbnail index", [](B& b) { poke<std::int32_t>(b, THUMBNAILS_AT, -1); },
       [] { EXPECT_EQ(countThumbnails(), 0); }},
      // Frame counts are counted unsigned; a rate below a frame a second
      // cannot be played.
      {"frame count INT_MIN", [](B& b) { poke<std::int32_t>(b, 2420, INT32_MIN); },
       [&] { EXPECT_EQ(h.frameCount, 300); }},
      {"frame rate 0", [](B& b) { poke<double>(b, 16, 0.0); }, [&] { EXPECT_EQ(h.frameRate, 25.0); }},
      {"frame rate NaN", [](B& b) { poke<double>(b, 16, NaN); }, [&] { EXPECT_EQ(h.frameRate, 25.0); }},
      {"frame rate infinite", [](B& b) { poke<double>(b, 16, INF); }, [&] { EXPECT_EQ(h.frameRate, 25.0); }},
      {"negative point frames",
       [](B& b) {
         // Offsets count from the start of a point record; the second point's fields lie 2304
         // bytes further on.
         poke<std::int32_t>(b, SLOT0_POINTS_AT + 8, -5);             // stop
         poke<std::int32_t>(b, SLOT0_POINTS_AT + 2160, -6);          // head fade-in
         poke<std::int32_t>(b, SLOT0_POINTS_AT + 2164, INT32_MIN);   // head fade-out
         poke<std::int32_t>(b, SLOT0_POINTS_AT + 2188, -7);          // travel of the first point
         poke<std::int32_t>(b, SLOT0_POINTS_AT + 2304 + 2188, -8);   // travel of the second
       },
       [] {
         const RoutePoint& first = *routePoints[0][0];
         EXPECT_EQ(first.stopFrames, 0);
         EXPECT_EQ(first.headFadeInFrames, 0);
         EXPECT_EQ(first.headFadeOutFrames, 0);
         EXPECT_EQ(first.travelFrames, 0);
         EXPECT_EQ(routePoints[0][1]->travelFrames, 1);  // after the first point at least 1
       }},
      // Key times within the route, key values finite and bounded.
      {"key times and values",
       [&](B& b) {
         // A key starts with its time, and its value follows 8 bytes later. keyAt(14, 1) is 19284
         // + 29 * 24 = 19980, the last key of the slot.
         poke<double>(b, keyAt(0, 0), NaN);
         poke<double>(b, keyAt(3, 1), 1e300);
         poke<double>(b, keyAt(14, 1), -INF);
         poke<double>(b, keyAt(2, 0) + 8, NaN);
         poke<double>(b, keyAt(4, 0) + 8, INF);
         poke<double>(b, keyAt(7, 1) + 8, -1e300);
         poke<double>(b, keyAt(5, 1) + 8, -12345.5);  // within the bounds: kept
       },
       [] {
         const Track* tracks = routeSlots[0].tracks;
         // NaN has no nearest bound, so a time becomes the route's start and a value becomes 0.
         // Other numbers go to the nearer end: 1e300 to 20000, minus infinity to 0.
         EXPECT_EQ(tracks[0].keys[0].time, 0.0);
         EXPECT_EQ(tracks[3].keys[1].time, 20000.0);
         EXPECT_EQ(tracks[14].keys[1].time, 0.0);
         EXPECT_EQ(tracks[2].keys[0].value, 0.0);
         EXPECT_EQ(tracks[4].keys[0].value, KEY_VALUE_LIMIT);
         EXPECT_EQ(tracks[7].keys[1].value, -KEY_VALUE_LIMIT);
         EXPECT_EQ(tracks[5].keys[1].value, -12345.5);
       }},
  };
  for (const Repair& r : repairs) {
    SCOPED_TRACE(r.name);
    std::vector<std::uint8_t> bytes = fixture::layOut(baseProject(), 1280, MAGIC_MPN5);
    r.apply(bytes);
    const std::string file = path("repairable.prj");
    fixture::writeFile(file, bytes);
    setDialogPath(file);
    // Each case loads over the project the previous one left, so a repaired value must come from
    // this file. A failure here ends the whole test, not just the case.
    ASSERT_EQ(loadProject(0), 0);
    // Repairs are silent, and the counts below show that no point or text was dropped to make
    // them.
    EXPECT_TRUE(shownMessages.empty());
    EXPECT_EQ(slotPointCount(0), 2);
    EXPECT_EQ(projectHeader.textCount, 1);
    r.expectRepaired();
  }
}

// The digest of the refusal checks sees every part of the document that a
// load writes, down to the last key of the camera slot.
TEST_F(ProjectHostileTest, TheDigestSeesEverythingALoadChanges) {
  // The last element of the last track in the last slot: a digest that stops short of the table's
  // end would miss it.
  double& lastKey = routeSlots[CAMERA_SLOT].tracks[TRACK_COUNT - 1].keys[MAX_POINTS - 1].value;
  double& lastDistance = distancePositions[CAMERA_SLOT][MAX_POINTS - 1];
  int* const values[] = {&sunTimeOfDay, &sunDayOfYear, &sunYear, &currentFrame,
                         &newCameraPointPause, &newCameraPointAcceleration, &newCameraPointBraking};
  const std::uint64_t before = documentDigest();
  // Slot 0 has two points, so key 8 lies past its key count; the digest must cover unused entries
  // too.
  for (double* d : {&lastKey, &routeSlots[0].tracks[0].keys[8].time, &lastDistance, &cameraValues[5]}) {
    // Restored after the check, so each comparison sees one changed value alone.
    const double kept = *d;
    *d += 1.0;
    EXPECT_NE(documentDigest(), before);
    *d = kept;
  }
  for (int* v : values) {
    const int kept = *v;
    *v += 1;
    EXPECT_NE(documentDigest(), before);
    *v = kept;
  }
  // Shows that everything was put back and that equal documents give equal digests, which
  // expectRefused relies on.
  EXPECT_EQ(documentDigest(), before);
}

TEST_F(ProjectHostileTest, TruncatedFilesAreRefused) {
  const std::vector<std::uint8_t> whole = fixture::layOut(baseProject(), 1280, MAGIC_MPN5);
  // Every section boundary and a spread of lengths inside the sections.
  std::vector<std::size_t> lengths = {7, 8, 13239, OBJECTS_AT + 1, TEXTS_AT - 1, TEXTS_AT, SLOT0_AT + 2,
                                      SLOT0_POINTS_AT + 2303, SLOT0_KEYS_AT + 23, SLOT1_AT + 3,
                                      THUMBNAILS_AT, THUMBNAILS_AT + 4, FILE_SIZE - 1};
  // A fixed seed gives the same lengths on each run, so a failing length can be reproduced. The
  // unsigned arithmetic wraps at 32 bits by definition.
  std::uint32_t state = 12345;
  for (int i = 0; i < 24; ++i) {
    state = state * 1664525u + 1013904223u;
    // The remainder is at most FILE_SIZE - 1, so the whole file never comes up; 0 would be the
    // empty file, which is refused as well.
    lengths.push_back(state % FILE_SIZE);
  }
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    expectRefused(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(length)), READ_ERROR);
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
      // Byte 100 lies inside the header; the last cut drops a single byte, so even the smallest
      // shortfall must be noticed.
      for (std::size_t cut : {std::size_t(100), whole.size() / 2, whole.size() - 1})
        expectRefused(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)), READ_ERROR);
    }
  }
}

TEST_F(ProjectHostileTest, StringsAreTerminatedAndHandlesCleared) {
  fixture::Project project;
  // 160 bytes are 80 UTF-16 units of 0x4141, none of them zero, so a terminator in unit 79 can
  // only come from the load.
  project.header.fill(520, 160, 0x41);              // font file of slot 0 without a terminator
  project.header.fill(3544 + 4, 64, 0x42);          // map name of entry 0
  project.header.u32(196, 0x01020304);              // extra object handle
  project.addObject().fill(24, 520, 0x43).u32(4, 77).fill(556 + 112, 64, 0x44);
  // 410 bytes cover five lines of 41 units. Filled without a break, they need a terminator in each
  // line, not just at the end of the block.
  project.addText().fill(64, 410, 0x45).u32(0, 99);
  project.slots[0].addPoint(0.0).fill(1684, 410, 0x46).fill(370, 520, 0x47).u32(32, 5).u32(1680, 6);
  const std::string file = path("unterminated.prj");
  fixture::writeFile(file, fixture::layOut(project, 1280, MAGIC_MPN5));
  setDialogPath(file);
  // With no text object created, the text handles must end as 0. A real one would put a new handle
  // there and hide whether the stored 99 and 6 were cleared.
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
    // Each track holds one key per point, so the key counts must match the single point.
    for (Track& track : routeSlots[0].tracks) track.keyCount = 1;
    // The thumbnail is what takes the file past the 20000-byte limit used below: without it the
    // project comes to 13240 + 44 + 2304 + 360 = 15948 bytes and the save would fit.
    auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES));
    std::memset(pixels, 1, THUMBNAIL_BYTES);
    storeThumbnail(0, pixels);
    // The backup has to exist beforehand, or the tests could not tell a kept backup from one never
    // written.
    ASSERT_EQ(writeProjectBackup(), 0);
    projectModified = 1;
  }

  // Pass empty oldBytes when no file stood at the target before; the content check is then
  // skipped. The scan covers the test folder itself, not its subfolders.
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

// Saves under a file-size limit of 20000 bytes, which makes every write past
// it fail as a full disk would, with the signal such a write raises ignored
// as the program ignores it. Runs in a child process (the limit and the
// signal setting stay there) and ends it: 0 when the save failed cleanly.
[[noreturn]] void saveAtTheFileSizeLimit() {
  std::string failures;
  // By default this signal ends the process; ignored, the write returns an error that the save can
  // handle.
  if (ignoreFileSizeLimitSignal() != 0) failures += " signal";
  rlimit limited{};
  ::getrlimit(RLIMIT_FSIZE, &limited);
  // Only the soft limit is lowered and the hard one kept as read, which needs no privileges.
  limited.rlim_cur = 20000;
  if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) failures += " limit";
  if (saveProject() != -1) failures += " result";
  if (shownMessages != std::vector<int>{23}) failures += " message";
  // Checked here because the child's memory is its own: the parent could not see a flag the save
  // had cleared.
  if (projectModified != 1) failures += " modified-flag";
  if (projectBackupExists() != 1) failures += " backup";
  // The death test matches its pattern against stderr, so the names of failed checks also show up
  // in its report.
  std::fprintf(stderr, "save at the file-size limit:%s\n", failures.empty() ? " ok" : failures.c_str());
  std::fflush(stderr);
  // _Exit runs no destructors or exit handlers and need not flush streams, hence the flush before
  // it.
  std::_Exit(failures.empty() ? 0 : 1);
}

TEST_F(ProjectSaveFailureTest, FullDiskKeepsTheOldFileTheFlagAndTheBackup) {
  const std::string target = path("Trip.prj");
  // Content that is no project, so a partly written save could not pass for the old file.
  const std::vector<std::uint8_t> oldBytes(1000, 0x5A);
  fixture::writeFile(target, oldBytes);
  u16copy(preferences.projectPath, 512, utf8ToUtf16(target).c_str());
  EXPECT_EXIT(saveAtTheFileSizeLimit(), ::testing::ExitedWithCode(0), "save at the file-size limit: ok");
  // What the child left on disk: the old file, and no temporary file.
  expectNothingLost(target, oldBytes);
}

TEST_F(ProjectSaveFailureTest, MissingFolderKeepsTheFlagAndTheBackup) {
  // The folder "gone" is never created, so the save fails before any data is written and shows
  // message 25, not the 23 of a full disk.
  const std::string target = path("gone/Trip.prj");
  chosenPath = target;
  EXPECT_EQ(saveProjectAs(), -1);
  ASSERT_EQ(shownMessages.size(), 1u);
  EXPECT_EQ(shownMessages[0], 25);
  expectNothingLost(target, {});
  // The chosen path is remembered only once a save succeeds; otherwise the next plain save would
  // go to a place that failed.
  EXPECT_NE(utf16ToUtf8(preferences.projectPath), target);
}

TEST_F(ProjectSaveFailureTest, SuccessfulSaveClearsTheFlagAndDeletesTheBackup) {
  // The upper-case extension is replaced by ".prj", both on disk and in the remembered path.
  chosenPath = path("Trip.PRJ");
  EXPECT_EQ(saveProjectAs(), 0);
  EXPECT_EQ(projectModified, 0);
  EXPECT_EQ(projectBackupExists(), 0);
  EXPECT_TRUE(std::filesystem::exists(path("Trip.prj")));
  EXPECT_EQ(utf16ToUtf8(preferences.projectPath), path("Trip.prj"));
}

}  // namespace
