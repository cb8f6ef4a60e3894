#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/camera_track.h"
#include "engine/project_file.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/testkit/prj_fixture.h"
#include "engine/track_eval.h"

using namespace enginetest;
using fixture::MAGIC_MPN5;
using fixture::MAGIC_MRV5;

namespace {

class ProjectFileTest : public EngineTest {
 protected:
  // Writes a fixture file and loads it as the open-project command would.
  int loadFixture(const fixture::Project& project, int version, std::int32_t magic) {
    const std::string file = path("fixture.prj");
    fixture::writeFile(file, fixture::layOut(project, version, magic));
    setDialogPath(file);
    return loadProject(0);
  }
};

// A document with something in every section.
void buildSampleDocument() {
  ProjectHeader& h = projectHeader;
  h.frameCount = 750;
  h.currentRoute = 0;
  h.routeEnabled[0] = 1;
  h.objectCount = 2;
  h.textCount = 1;
  h.extraObjectOn = 1;
  h.extraObject = attachSceneObject(makeFakeObject());
  u16copy(h.mapLayers[2].name, 32, u"Relief");
  objectRecords[0].kind = 1;
  u16copy(objectRecords[0].picture, 260, u"photo.jpg");
  objectRecords[0].sceneObject = attachSceneObject(makeFakeObject());
  objectRecords[1].longitude = 12.5;
  textRecords[0].fontSlot = 3;
  u16copy(textRecords[0].lines[0], 41, u"Hello");
  textRecords[0].sceneText = attachSceneObject(makeFakeObject());
  const int counts[SLOT_COUNT] = {3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2};
  for (int s = 0; s < SLOT_COUNT; ++s) {
    for (int i = 0; i < counts[s]; ++i) {
      RoutePoint* p = allocRoutePoint();
      setDefaultPoint(*p);
      p->pointId = 100 * s + i;
      p->travelFrames = 10 + i;
      p->headObjectKind = 2;
      p->headObject = attachSceneObject(makeFakeObject());
      routePoints[s][i] = p;
      for (int t = 0; t < TRACK_COUNT; ++t)
        routeSlots[s].tracks[t].keys[i] = TrackKey{i * 1000.0, t + 0.5, t % 4, 0};
    }
    for (Track& track : routeSlots[s].tracks) track.keyCount = counts[s];
  }
  for (int j : {0, 7}) {
    auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES));
    std::memset(pixels, 0x40 + j, THUMBNAIL_BYTES);
    storeThumbnail(j, pixels);
  }
}

TEST_F(ProjectFileTest, CurrentVersionWrittenAndReadBackIsByteIdentical) {
  buildSampleDocument();
  const std::string first = path("first.prj"), second = path("second.prj");
  ASSERT_EQ(writeProjectFile(first), 0);
  const std::vector<std::uint8_t> written = fixture::readFile(first);
  // Sections: header, 2 objects, 1 text, 11 slot counts with 6 points and
  // their keys, 2 thumbnails with their index.
  const std::size_t expected = 13240 + 2 * 904 + 528 + 11 * 4 + 6 * 2304 + 15 * 6 * 24 + 2 * (4 + 57600);
  ASSERT_EQ(written.size(), expected);
  fixture::Bytes header(13240);
  std::memcpy(header.data.data(), written.data(), 13240);
  EXPECT_EQ(header.getI32(0), MAGIC_MPN5);
  EXPECT_EQ(header.getI32(4), 1280);
  EXPECT_EQ(header.getI32(3408), 2);   // thumbnail count
  EXPECT_EQ(header.getU32(196), 0u);   // handles are written as 0
  EXPECT_EQ(std::memcmp(&written[13240 + 4], "\0\0\0\0", 4), 0);  // object handle
  const std::size_t firstPoint = 13240 + 2 * 904 + 528 + 4;
  EXPECT_EQ(std::memcmp(&written[firstPoint + 896], "\0\0\0\0", 4), 0);  // head object

  setDialogPath(first);
  ASSERT_EQ(loadProject(0), 0);
  EXPECT_EQ(countThumbnails(), 2);
  ASSERT_NE(thumbnails[7], nullptr);
  EXPECT_EQ(thumbnails[7][57599], 0x47);
  EXPECT_EQ(slotPointCount(0), 3);
  EXPECT_EQ(slotPointCount(10), 2);
  EXPECT_EQ(routePoints[10][1]->pointId, 1001);
  ASSERT_EQ(writeProjectFile(second), 0);
  EXPECT_EQ(fixture::readFile(second), written);
}

TEST_F(ProjectFileTest, SlotWithoutPointsWritesOnlyItsCount) {
  const std::string file = path("empty.prj");
  ASSERT_EQ(writeProjectFile(file), 0);
  EXPECT_EQ(fixture::readFile(file).size(), 13240u + 11 * 4);
}

TEST_F(ProjectFileTest, OldMagicOfCurrentVersionKeepsMapLayersTwoAndThree) {
  fixture::Project project;
  project.header.text(3544 + 4, u"OwnSat");           // entry 0 name
  project.header.text(3544 + 2 * 1160 + 4, u"Lost");  // entry 2: not in such files
  project.header.i32(2420, 500);                      // frame count (first span)
  project.header.i32(12832, 77);                      // eye distance (second span)
  project.header.i16(12858, 2);                       // route 1 line kind
  project.slots[0].addPoint(0.0);
  ASSERT_EQ(loadFixture(project, 1024, MAGIC_MRV5), 0);
  EXPECT_EQ(utf16ToUtf8(projectHeader.mapLayers[0].name), "OwnSat");
  EXPECT_EQ(projectHeader.mapLayers[2].name[0], 0);
  EXPECT_EQ(projectHeader.frameCount, 500);
  EXPECT_EQ(projectHeader.eyeDistance, 77);
  EXPECT_EQ(projectHeader.routeLineKind[0], 2);
  EXPECT_EQ(slotPointCount(0), 1);
  EXPECT_EQ(slotPointCount(CAMERA_SLOT), 0);  // such files have a camera slot of their own
}

// Route 1 of a version-768 file: four points at 0, 5000, 10000 and 20000
// route units; point 1 a stopover, point 2 marked as a camera point.
fixture::Project version768Route(std::int32_t timeMode, std::int16_t cameraMode, std::uint8_t lighting) {
  fixture::Project project;
  project.header.i32(2420, 400).i32(3456, timeMode).i16(152, cameraMode).i16(154, 0);
  project.header.u8(2404, lighting).i16(3518, 600).i16(3520, 90);
  project.header.u32(132, 0xFF112233).u8(110, 3).i32(112, 44);
  project.header.i16(56, 7).i16(12858, 2);
  const double times[4] = {0, 5000, 10000, 20000};
  const std::int32_t travel[4] = {0, 30, 40, 50};
  for (int i = 0; i < 4; ++i) {
    fixture::Bytes& p = project.slots[0].addPoint(times[i]);
    p.i32(2188, travel[i]).i16(2192, 1).i16(2194, 100).i16(2196, 10).i32(56, i);
  }
  fixture::Bytes& stopover = project.slots[0].points[1];
  stopover.i16(4, 1).i32(8, 10).i16(2168, 1).i32(2160, 5).i16(2170, 0).i32(2164, 7);
  project.slots[0].points[2].i16(12, 1);
  project.slots[0].points[0].i16(14, 2).i16(890, 2);  // with a picture as head object
  project.slots[0].points[3].i16(14, 3);
  return project;
}

struct CameraCase {
  const char* name;
  std::int32_t timeMode;
  std::int16_t cameraMode;
  std::vector<int> takenIds;       // pointId of each camera point
  std::vector<int> travelFrames;
  std::vector<int> stopFrames;
  std::int16_t cameraModeAfter;
};

TEST_F(ProjectFileTest, Version768DerivesCameraPointsFromRouteOne) {
  const CameraCase cases[] = {
      // stopovers and the ends; travel = frames at the key time minus those of the last one
      {"automatic camera", 0, 0, {0, 1, 3}, {0, 100, 300}, {0, 15, 0}, 1},
      // the marked points and the ends
      {"manual camera", 0, 1, {0, 2, 3}, {0, 200, 200}, {0, 0, 0}, 1},
      // only the first point, with travel and stop 0
      {"static camera", 0, 2, {0}, {0}, {0}, 2},
      // marked points; travel adds travel, stop and head fades of the skipped points
      {"relative time", 1, 0, {0, 2, 3}, {0, 40 + 30 + 10 + 5, 50}, {0, 0, 0}, 1},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    newDocument();
    ASSERT_EQ(loadFixture(version768Route(c.timeMode, c.cameraMode, 3), 768, MAGIC_MPN5), 0);
    ASSERT_EQ(slotPointCount(CAMERA_SLOT), int(c.takenIds.size()));
    for (std::size_t k = 0; k < c.takenIds.size(); ++k) {
      const RoutePoint* cam = routePoints[CAMERA_SLOT][k];
      ASSERT_NE(cam, nullptr);
      EXPECT_EQ(cam->pointId, c.takenIds[k]);
      EXPECT_EQ(cam->type, 1);
      EXPECT_EQ(cam->travelSet, 1);
      EXPECT_EQ(cam->travelFrames, c.travelFrames[k]);
      EXPECT_EQ(cam->stopFrames, c.stopFrames[k]);
      EXPECT_EQ(cam->headFadeInFrames, 0);
      EXPECT_EQ(cam->timeOfDay, 100);  // lighting value 3 keeps the point's own time
      EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[0].keys[k].time,
                routeSlots[0].tracks[0].keys[c.takenIds[k]].time);
    }
    EXPECT_EQ(projectHeader.cameraMode, c.cameraModeAfter);
    // The ten routes stay as they were read.
    EXPECT_EQ(slotPointCount(0), 4);
    EXPECT_EQ(routePoints[0][1]->stopFrames, 10);
    EXPECT_EQ(routePoints[0][1]->headFadeInFrames, 5);
  }
}

TEST_F(ProjectFileTest, Version768RenumbersLineKindsAndSplitsTheLightingByte) {
  ASSERT_EQ(loadFixture(version768Route(0, 0, 0), 768, MAGIC_MPN5), 0);
  const RoutePoint& first = *routePoints[0][0];
  EXPECT_EQ(first.lineKind, 1);
  EXPECT_EQ(first.lineColor, 0xFF112233u);
  EXPECT_EQ(first.dashKind, 3);
  EXPECT_EQ(first.lineElementDistance, 44);
  EXPECT_EQ(routePoints[0][3]->lineKind, 2);
  EXPECT_EQ(first.lineColorB, 0x00FF0000u);
  EXPECT_EQ(first.year, 2011);
  // Lighting value 0: the date is fixed, lighting stays off, and the camera
  // points take the project's default day and time.
  EXPECT_EQ(projectHeader.lightingOn, 0);
  EXPECT_EQ(projectHeader.sunDateFixed, 1);
  EXPECT_EQ(projectHeader.sunTimeGmt, 0);
  EXPECT_EQ(routePoints[CAMERA_SLOT][0]->timeOfDay, 600);
  EXPECT_EQ(routePoints[CAMERA_SLOT][0]->dayOfYear, 90);
  EXPECT_EQ(projectHeader.oldFileMark56, 0);
  EXPECT_EQ(projectHeader.routeLineKind[0], 0);  // line styles back to their defaults
  EXPECT_EQ(projectHeader.routeLineKind[9], 2);
  // Camera points made from route 1 carry no scene object of their own.
  EXPECT_NE(routePoints[0][0]->headObject, 0u);
  EXPECT_EQ(routePoints[CAMERA_SLOT][0]->headObject, 0u);
  deletedObjects.clear();
  releaseRouteSceneObjects(CAMERA_SLOT);
  EXPECT_TRUE(deletedObjects.empty());
  // The first camera point sets the camera and the scene date.
  EXPECT_EQ(cameraValues[0], 2.0);  // value of track 2
  EXPECT_EQ(sunTimeOfDay, 600);
}

TEST_F(ProjectFileTest, LightingByteValuesSplitIntoTimeBasisAndDateSource) {
  struct Case {
    std::uint8_t value;
    std::int16_t gmt, fixed;
  };
  const Case cases[] = {{1, 0, 1}, {2, 1, 1}, {3, 0, 0}, {4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
    newDocument();
    ASSERT_EQ(loadFixture(version768Route(0, 0, c.value), 768, MAGIC_MPN5), 0);
    EXPECT_EQ(projectHeader.sunTimeGmt, c.gmt);
    EXPECT_EQ(projectHeader.sunDateFixed, c.fixed);
    EXPECT_EQ(projectHeader.lightingOn, 1);
  }
}

TEST_F(ProjectFileTest, OldMagicBelow1024ReadsTheHeaderAsOneBlock) {
  fixture::Project project = version768Route(0, 0, 1);
  project.header.i32(100, 2);  // the camera slot's current point in the block
  ASSERT_EQ(loadFixture(project, 768, MAGIC_MRV5), 0);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 2);
  newDocument();
  ASSERT_EQ(loadFixture(project, 768, MAGIC_MPN5), 0);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 0);  // not stored, set to 0
}

TEST_F(ProjectFileTest, Version512RecordsGetTheirMissingFields) {
  fixture::Project project;
  project.addObject().i16(850, -5).f64(800, 7.5).i16(872, 3);  // effects lie beyond 872 bytes
  project.addObject().i16(850, 4);
  project.addText().text(64, u"Hi").i16(488, 1).i16(490, 9).i16(494, 9);
  fixture::Bytes& p = project.slots[0].addPoint(0.0);
  p.i16(2198, 1).i16(2192, 0);
  project.slots[0].addPoint(20000.0).i32(2188, 0);
  ASSERT_EQ(loadFixture(project, 512, MAGIC_MPN5), 0);
  EXPECT_EQ(objectRecords[0].sizeByDistance, 0);
  EXPECT_EQ(objectRecords[1].sizeByDistance, 4);
  EXPECT_EQ(objectRecords[0].longitude, 7.5);
  EXPECT_EQ(objectRecords[0].effects[0], 0);
  EXPECT_EQ(utf16ToUtf8(textRecords[0].lines[0]), "Hi");
  EXPECT_EQ(textRecords[0].fadeOutEffect, 1);
  for (std::int16_t e : textRecords[0].effects) EXPECT_EQ(e, 0);  // bytes 490-527 cleared
  const RoutePoint& point = *routePoints[0][0];
  const std::int16_t rotation[6] = {0, 100, 0, 100, 0, 100};
  const std::int16_t motion[10] = {0, 100, 1000, 0, 100, 20, 0, 0, 100, 1000};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(point.stopObjectRotationEffect[i], rotation[i]);
    EXPECT_EQ(point.stopTextRotationEffect[i], rotation[i]);
    EXPECT_EQ(point.headRotationEffect[i], rotation[i]);
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(point.headMotionEffect[i], motion[i]);
    EXPECT_EQ(point.stopObjectMotionEffect[i], motion[i]);
    EXPECT_EQ(point.stopTextMotionEffect[i], motion[i]);
  }
  EXPECT_EQ(point.lineColorB, 0x00FF0000u);
  EXPECT_EQ(point.year, 2011);
  EXPECT_EQ(point.travelSet, 0);
  EXPECT_EQ(routePoints[0][1]->travelFrames, 1);  // after the first point at least 1
}

TEST_F(ProjectFileTest, Version256GetsItsHeaderDefaults) {
  fixture::Project project;
  project.header.i16(3352, 1999).i16(3346, 0).i32(3440, 0).i16(3384, 1).i16(3378, 4);
  project.slots[0].addPoint(0.0);
  ASSERT_EQ(loadFixture(project, 256, MAGIC_MPN5), 0);
  const ProjectHeader& h = projectHeader;
  EXPECT_EQ(h.defaultYear, 2013);
  EXPECT_EQ(h.textGloss, 2);
  EXPECT_EQ(h.routeCourseKind, 1);
  EXPECT_EQ(h.compassRoseOn, 0);
  EXPECT_EQ(h.effectShown[1], 4);  // offset 3378 is not among the defaults
  EXPECT_EQ(h.compassRose[2], 75);
  EXPECT_EQ(h.overlayVisibility[0][1], -1);
  EXPECT_EQ(h.overlayVisibility[2][0], 3484);
  EXPECT_EQ(h.eyeDistance, 60);
  EXPECT_EQ(h.cityNamesColor, 0xFF000000u);
  EXPECT_EQ(routePoints[0][0]->travelSet, 1);
  EXPECT_EQ(routePoints[0][0]->headMotionEffect[2], 1000);
}

TEST_F(ProjectFileTest, LoadingRestoresOverlayPlacesAndTimeMode) {
  fixture::Project project;
  project.header.i32(3456, 7);  // compass and globe places all 0 in the file
  ASSERT_EQ(loadFixture(project, 1280, MAGIC_MPN5), 0);
  EXPECT_EQ(projectHeader.compassRose[0], 15);
  EXPECT_EQ(projectHeader.navigationGlobe[0], 85);
  EXPECT_EQ(projectHeader.timeMode, 0);
}

TEST_F(ProjectFileTest, LoadRebuildsSceneObjectsAndClearsTheModifiedFlag) {
  fixture::Project project;
  project.header.i16(36, 1).i16(194, 1);
  fixture::Bytes& p = project.slots[0].addPoint(0.0);
  p.i16(890, 1).i16(28, 2).i16(1676, 1).text(1684, u"Stop").u32(896, 0xDEADBEEF);
  project.addObject().i16(0, 1);
  project.addText();
  projectModified = 1;
  const std::string backup = projectBackupPath();
  fixture::writeFile(backup, {1, 2, 3});
  ASSERT_EQ(loadFixture(project, 1280, MAGIC_MPN5), 0);
  // head, extra, stopover object, point text, free object, free text
  EXPECT_EQ(rebuildAllSceneObjects(0, 0, 0), 6);
  EXPECT_EQ(liveSceneHandleCount(), 6);
  EXPECT_NE(sceneObjectOf(routePoints[0][0]->headObject), nullptr);
  EXPECT_NE(routePoints[0][0]->headObject, 0xDEADBEEFu);
  EXPECT_EQ(projectModified, 0);
  EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(ProjectFileTest, TheFirstCameraPointSetsTheCameraTheDateAndTheNewPointValues) {
  fixture::Project project;
  project.header.i32(100, 1);  // current camera point 1
  fixture::Bytes& first = project.slots[CAMERA_SLOT].addPoint(0.0);
  first.i32(8, 12).i32(2176, 30).i32(2184, 40).i32(2188, 7);  // stop, acceleration, braking, travel
  first.i16(2194, 615).i16(2196, 200).i16(2300, 2016);      // time of day, day, year
  project.slots[CAMERA_SLOT].addPoint(20000.0).i32(2188, 20);
  ASSERT_EQ(loadFixture(project, 1280, MAGIC_MPN5), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cameraValues[k], 2.0 + k);  // key 0 of tracks 2-7
  EXPECT_EQ(sunTimeOfDay, 615);
  EXPECT_EQ(sunDayOfYear, 200);
  EXPECT_EQ(sunYear, 2016);
  // Reached at the travel frames of camera point 0 alone (not 7 + 12 + 20 of
  // point 1, the current one), which stays current.
  EXPECT_EQ(currentFrame, 7);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 1);
  EXPECT_EQ(newCameraPointPause, 12);
  EXPECT_EQ(newCameraPointAcceleration, 30);
  EXPECT_EQ(newCameraPointBraking, 40);
}

TEST_F(ProjectFileTest, RestoringTheBackupKeepsItAndMarksTheProjectModified) {
  buildSampleDocument();
  ASSERT_EQ(writeProjectBackup(), 0);
  ASSERT_EQ(projectBackupExists(), 1);
  newDocument();
  setDialogPath(projectBackupPath());
  ASSERT_EQ(loadProject(1), 0);
  EXPECT_EQ(projectModified, 1);
  EXPECT_EQ(projectBackupExists(), 1);
  EXPECT_EQ(slotPointCount(0), 3);
  deleteProjectBackup();
  EXPECT_EQ(projectBackupExists(), 0);
  deleteProjectBackup();  // absence is no error
}

TEST_F(ProjectFileTest, FailedTextCreationClearsTheTextSwitch) {
  engineHooks.createText = [](const char16_t*, const char*, int) -> MRV::Object* { return nullptr; };
  fixture::Project project;
  project.slots[0].addPoint(0.0).i16(1676, 1);
  ASSERT_EQ(loadFixture(project, 1280, MAGIC_MPN5), 0);
  EXPECT_EQ(routePoints[0][0]->stopTextOn, 0);
  EXPECT_EQ(routePoints[0][0]->stopText, 0u);
}

TEST_F(ProjectFileTest, HeaderReadSetsTheZoomFactorAndEditorView) {
  fixture::Project project;
  project.header.i16(3344, 1).i16(3338, 0).f64(3472, 48.0).f64(3360, 6.0);
  const std::string file = path("header.prj");
  fixture::writeFile(file, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(readProjectHeader(utf8ToUtf16(file).c_str()), 0);
  EXPECT_DOUBLE_EQ(zoomRangeFactor, 60.7405775641);
  EXPECT_EQ(projectHeader.zoomCorrection, 1000);
  EXPECT_EQ(loadedEditorViewpoint[0], 48.0);
  EXPECT_EQ(loadedEditorViewpoint[5], 6.0);
  EXPECT_EQ(readProjectHeader(utf8ToUtf16(path("missing.prj")).c_str()), -1);
  EXPECT_TRUE(shownMessages.empty());  // a file that cannot be opened shows nothing
}

TEST_F(ProjectFileTest, FileTitleIsTheNameCutAtItsLastDot) {
  struct Case {
    const char16_t* path;
    const char16_t* title;
  };
  const Case cases[] = {
      {u"C:\\Projects\\Alps.tour.prj", u"Alps.tour"},
      {u"/home/u/Projects/Trip.prj", u"Trip"},
      {u"/home/u/Projects/", u""},   // the default remembered folder
      {u"/home/u/Projects/Trip", u""},  // no dot: no title
  };
  for (const Case& c : cases) EXPECT_EQ(projectFileTitle(c.path, 512), std::u16string(c.title));
}

TEST_F(ProjectFileTest, SaveWithoutFileTitleAsksForAName) {
  u16copy(preferences.projectPath, 512, utf8ToUtf16(path("Projects/")).c_str());
  chosenPath = path("Named");
  ASSERT_EQ(saveProject(), 0);
  EXPECT_TRUE(std::filesystem::exists(path("Named.prj")));
  EXPECT_EQ(utf16ToUtf8(preferences.projectPath), path("Named.prj"));
  dialogAnswer = 0;
  u16copy(preferences.projectPath, 512, utf8ToUtf16(path("Other")).c_str());
  EXPECT_EQ(saveProject(), -1);  // cancelled
}

TEST_F(ProjectFileTest, SaveToTheRememberedPathTakesItsTitle) {
  u16copy(preferences.projectPath, 512, utf8ToUtf16(path("Tour.PRJ")).c_str());
  projectModified = 1;
  ASSERT_EQ(saveProject(), 0);
  EXPECT_EQ(utf16ToUtf8(projectName), "Tour");
  EXPECT_TRUE(std::filesystem::exists(path("Tour.prj")));
  EXPECT_EQ(projectModified, 0);
}

}  // namespace

namespace {

int mapRebuilds = 0;
std::vector<int> holdChanges;
int refreshes = 0;
std::vector<double> lineRangeEnds;

// The map layers of a new project: entries 0, 4 and 7.
void putDefaultMapLayers(fixture::Bytes& header) {
  struct Layer { int entry; std::int32_t kind; const char16_t* name; const char16_t* format;
                 double width, height; std::int32_t minLevel, maxLevel, tileSize, mode; };
  const Layer layers[] = {{0, 0, u"SelmaroSat", u"JPG", 65536.0, 32768.0, 0, 7, 256, 1},
                          {4, 3, u"Boundaries", u"PNG", 32768.0, 16384.0, 0, 6, 256, 1},
                          {7, 2, u"LandHeight", u"TIF", 16384.0, 8192.0, 0, 8, 32, 1}};
  for (const Layer& l : layers) {
    const std::size_t at = 3544 + 1160 * std::size_t(l.entry);
    header.i32(at, l.kind).text(at + 4, l.name).text(at + 68, l.format).f64(at + 1128, l.width);
    header.f64(at + 1136, l.height).i32(at + 1144, l.minLevel).i32(at + 1148, l.maxLevel);
    header.i32(at + 1152, l.tileSize).i32(at + 1156, l.mode);
  }
}

class OpenProjectTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    mapRebuilds = 0;
    holdChanges.clear();
    refreshes = 0;
    lineRangeEnds.clear();
    engineHooks.buildMapLayers = [] { ++mapRebuilds; };
    engineHooks.setPreviewPlacementHold = [](int hold) { holdChanges.push_back(hold); };
    engineHooks.refreshAfterProjectOpened = [] { ++refreshes; };
    engineHooks.createRouteObject = [](int slot) {
      routeObjects[slot] = reinterpret_cast<MRV::Itinerary*>(&fakeObjectPool[4000 + slot]);
    };
    engineHooks.updateRouteLineRange = [](int, double, double to) { lineRangeEnds.push_back(to); };
  }

  fixture::Project twoRoutes() {
    fixture::Project project;
    project.header.i16(36, 1).i16(38, 1).i32(104, 1);  // routes 1 and 2, the second current
    project.header.i16(148, 3).i16(156, 2).i16(158, 0).i16(160, 1).i32(3412, 1).i16(3374, 1);
    project.header.i32(2420, 50);
    putDefaultMapLayers(project.header);
    project.header.i16(3344, 0).i16(3350, 2);  // a new project's map mode and water reflection
    project.slots[0].addPoint(0.0);
    project.slots[1].addPoint(0.0);
    return project;
  }
};

TEST_F(OpenProjectTest, OpeningResetsThePanelsAndRemembersThePath) {
  fixture::Project project = twoRoutes();
  project.slots[CAMERA_SLOT].addPoint(0.0).i32(2188, 80);  // reached at frame 80
  chosenPath = path("open.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  const ProjectHeader& h = projectHeader;
  EXPECT_EQ(h.editorMode, 0);
  EXPECT_EQ(h.routePanelPage, 0);
  EXPECT_EQ(h.objectsTarget, 2);
  EXPECT_EQ(h.settingsSubPage, 0);
  EXPECT_EQ(h.sidePanelTab3412, 0);
  EXPECT_EQ(h.textsTarget, 0);
  EXPECT_EQ(currentFrame, 49);  // clamped to the last frame
  EXPECT_EQ(utf16ToUtf8(preferences.projectPath), chosenPath);
  EXPECT_EQ(holdChanges, (std::vector<int>{1, 0}));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(mapRebuilds, 0);  // same map layers as the new project before it
  EXPECT_EQ(lineRangeEnds, std::vector<double>{20000.0});  // route 1 shows its whole line
}

// Route 1 along the equator through the given longitudes, linear keys,
// stored with key times that the re-timing does not give them.
fixture::Project equatorRoute(std::initializer_list<double> longitudes) {
  fixture::Project project;
  project.header.i16(36, 1).i16(154, 1).i32(2420, 300);  // the camera takes every point
  const double storedTimes[] = {0.0, 5000.0, 10000.0, 20000.0};
  int i = 0;
  for (double longitude : longitudes) {
    fixture::Slot& slot = project.slots[0];
    slot.addPoint(storedTimes[i++]);
    for (std::vector<fixture::Key>& keys : slot.keys) keys.back().type = 3;
    slot.keys[0].back().value = longitude;
    slot.keys[1].back().value = 0.0;
  }
  return project;
}

TEST_F(OpenProjectTest, OpeningRetimesTheNewProjectsTracks) {
  // The project before: its distance rows put point 1 at 18750 of 20000.
  chosenPath = path("before.prj");
  fixture::writeFile(chosenPath, fixture::layOut(equatorRoute({0, 3, 3.1, 3.2}), 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  EXPECT_NEAR(distancePositions[0][1], 18750.0, 1e-3);
  // Four points a degree apart: by distance at 0, 6666.67, 13333.33 and 20000,
  // key times cut to 0, 6666, 13333 and 20000.
  chosenPath = path("after.prj");
  fixture::writeFile(chosenPath, fixture::layOut(equatorRoute({0, 1, 2, 3}), 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  EXPECT_NEAR(distancePositions[0][1], 20000.0 / 3, 1e-3);
  EXPECT_NEAR(distancePositions[0][2], 40000.0 / 3, 1e-3);
  EXPECT_EQ(routeSlots[0].tracks[0].keys[1].time, 6666.0);
  EXPECT_EQ(routeSlots[0].tracks[14].keys[2].time, 13333.0);
  // At 13333 the route stands at point 2: longitude 2 (with the rows of the
  // project before and the stored times it would be 2.33).
  projectHeader.currentRoute = 0;
  routePosition[0] = 13333.0;
  EXPECT_NEAR(evaluateRouteTrack(TRACK_LONGITUDE), 2.0, 1e-6);
  // The automatic camera follows the new route: a camera point on each of
  // its points.
  ASSERT_EQ(slotPointCount(CAMERA_SLOT), 4);
  EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[TRACK_CAMERA_LONGITUDE].keys[2].value, 2.0);
}

// Numbers a hostile file stores where the open works with them: a frame
// count of INT_MIN, and in relative time a point after the last timed stop,
// which keeps its stored key time through the re-timing.
TEST_F(OpenProjectTest, HostileTimingNumbersOpenWithinTheirRanges) {
  fixture::Project project = equatorRoute({0, 1, 2, 3});
  project.header.i32(2420, INT32_MIN);
  chosenPath = path("frames.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  EXPECT_EQ(projectHeader.frameCount, 300);
  EXPECT_EQ(currentFrame, 0);

  project.header.i32(2420, 300).i32(3456, 1);                    // relative time
  project.slots[0].points[1].i16(4, 1).i16(2192, 1).i32(2188, 40);  // the only timed stop
  for (std::vector<fixture::Key>& keys : project.slots[0].keys) keys[2].time = 1e300;
  chosenPath = path("kept.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  for (const Track& track : routeSlots[0].tracks) EXPECT_EQ(track.keys[2].time, 20000.0);
  // The last point's one frame counts in the total but is not timed: the
  // stop at point 1 takes 40 of 41 shares, 19512.2 cut to 19512.
  EXPECT_EQ(projectHeader.frameCount, 41);
  EXPECT_EQ(routeSlots[0].tracks[0].keys[1].time, 19512.0);
}

TEST_F(OpenProjectTest, OtherMapLayersAreRebuilt) {
  fixture::Project project = twoRoutes();
  project.header.text(3544 + 4, u"selmarosat");  // the same name in other case is no difference
  chosenPath = path("same.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  EXPECT_EQ(mapRebuilds, 0);
  project.header.i32(3544 + 3 * 1160 + 1152, 512);  // tile size of entry 3
  chosenPath = path("other.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  EXPECT_EQ(mapRebuilds, 1);
  project.header.i32(3544 + 7 * 1160 + 1152, 64);  // entry 7 is not compared
  chosenPath = path("seventh.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  EXPECT_EQ(mapRebuilds, 1);
}

TEST_F(OpenProjectTest, AnotherMapModeOrWaterReflectionIsRebuilt) {
  // The map build carries both into the scene, so equal layer entries alone
  // do not make the open project's map fit the new one.
  fixture::Project project = twoRoutes();
  chosenPath = path("first.prj");
  fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
  ASSERT_EQ(openProject(), 0);
  const int base = mapRebuilds;
  struct Case { const char* name; std::size_t offset; std::int16_t value; int rebuilds; };
  const Case cases[] = {{"same settings", 3350, 2, 0},
                        {"water reflection off", 3350, 0, 1},
                        {"water reflection off again", 3350, 0, 1},
                        {"single-colour map", 3344, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.header.i16(c.offset, c.value);
    chosenPath = path(std::string(c.name) + ".prj");
    fixture::writeFile(chosenPath, fixture::layOut(project, 1280, MAGIC_MPN5));
    ASSERT_EQ(openProject(), 0);
    EXPECT_EQ(mapRebuilds - base, c.rebuilds);
  }
}

TEST_F(OpenProjectTest, CancelledOrRefusedOpenLeavesTheProject) {
  projectHeader.frameCount = 999;
  projectModified = 1;
  const std::uint64_t before = documentDigest();
  dialogAnswer = 0;
  EXPECT_EQ(openProject(), -1);
  dialogAnswer = 1;
  chosenPath = path("broken.prj");
  fixture::writeFile(chosenPath, {0x35, 0x4E, 0x50, 0x4D, 0, 5, 0, 0});  // magic and version only
  EXPECT_EQ(openProject(), -1);
  EXPECT_EQ(documentDigest(), before);
  EXPECT_EQ(shownMessages, std::vector<int>{22});  // a file that ends early cannot be read
  EXPECT_TRUE(holdChanges.empty());
}

}  // namespace
