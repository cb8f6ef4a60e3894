/*
 * Generates a full document with real scene objects and connects the engine's hooks to it. The
 * hooks are plain functions that carry no project, so they find theirs through one active pointer,
 * which the constructor and installHooks set and the destructor clears. Construct first, which
 * writes the model and picture files and makes the line styles; then call build, which fills the
 * header, the points with their keys and the free items, and makes the route objects last. Values
 * come from index arithmetic, and positions add a seeded random walk, so the same shape gives the
 * same positions each time.
 */
#include "engine/testkit/evaluation_project.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/WriteFile>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_state.h"
#include "engine/point_editing.h"
#include "engine/route_line.h"
#include "engine/route_object_binding.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "engine/testkit/wgs84_hooks.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "scene/route_style.h"

namespace evaltest {

namespace {

// While this is null, getViewpoint and eyeDistance return false, the two style hooks return null,
// and flyToViewpoint and setSimulationTime do nothing. viewportSize and deleteObject need no
// project.
EvaluationProject* active = nullptr;
std::uint32_t seed = 2024;

// Steps a linear congruential generator whose unsigned 32-bit product simply wraps. Dropping the
// low 8 bits, which repeat soonest in such a generator, leaves 24 bits, so the result lies in [0,
// 1) and is exact in a double.
double nextRandom() {
  seed = seed * 1664525u + 1013904223u;
  return double(seed >> 8) / double(1u << 24);
}

bool getViewpoint(double values[6]) {
  if (!active) return false;
  std::memcpy(values, active->viewpoint, sizeof active->viewpoint);
  return true;
}

// Stores the view as well as aiming the host, so a later getViewpoint returns exactly what was
// flown to. The host is given only latitude, longitude and range; heading, pitch and roll are kept
// in viewpoint alone.
void flyToViewpoint(double latitude, double longitude, double range, double heading, double pitch, double roll) {
  if (!active) return;
  const double v[6] = {latitude, longitude, range, heading, pitch, roll};
  std::memcpy(active->viewpoint, v, sizeof v);
  active->host.aim(latitude, longitude, range);
}

bool eyeDistance(double latitude, double longitude, double altitude, double* distance, double* facing) {
  if (!active) return false;
  active->host.computeEyeDistance(latitude, longitude, altitude, distance, facing);
  return true;
}

// Gives null for an index outside the table, and also for the second part of a band style, since
// the constructor fills styles[s][1] only where s % 3 is 2.
MRV::RouteStyleImplementation* lineStyle(int index, int second) {
  return active && index >= 0 && index < ROUTE_COUNT ? active->styles[index][second != 0] : nullptr;
}
MRV::RouteStyleImplementation* previewStyle() { return active ? active->previewStyle : nullptr; }
bool viewportSize(int* width, int* height) {
  *width = 720;
  *height = 576;
  return true;
}
void deleteObject(MRV::Object* object) { delete object; }
void setSimulationTime(double seconds) {
  if (active) active->simulationTimes.push_back(seconds);
}

// A model the loaders read: a coloured square in the scene graph's format.
std::string writeSquareModel(const std::string& folder) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  auto* vertices = new osg::Vec3Array;
  for (auto v : {osg::Vec3(-5, -5, 0), osg::Vec3(5, -5, 0), osg::Vec3(5, 5, 0), osg::Vec3(-5, 5, 0)}) vertices->push_back(v);
  geometry->setVertexArray(vertices);
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  const std::string path = folder + "/square.osgt";
  // A failed write gives an empty path, which build tests for before it makes anything.
  return osgDB::writeNodeFile(*geode, path) ? path : std::string();
}

std::string writePicture(const std::string& folder) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(4, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  // Fills all 64 bytes of the 4 by 4 RGBA picture, alpha included, so the picture is slightly
  // see-through: 200 / 255 is about 0.78.
  std::memset(image->data(), 200, 4 * 4 * 4);
  const std::string path = folder + "/picture.png";
  return osgDB::writeImageFile(*image, path) ? path : std::string();
}

// ownerId keeps styles apart that are otherwise alike, such as the one-segment bands of routes 0
// and 3, which get 1 and 4. The preview style is made with 20 and gets 21.
MRV::RouteStyleImplementation* bandStyle(int lineStyle, unsigned segments) {
  MRV::RouteStyle style;
  style.segments = segments;
  style.ownerId = float(lineStyle + 1);
  return MRV::getStyleImplementation(style);
}

MRV::RouteStyleImplementation* elementStyle(int lineStyle, int part) {
  MRV::RouteStyle style;
  style.segments = 0;
  style.modelFile = "sphere.ive";
  // The second part adds 10, so route 2 has the owners 3 and 13. With ten routes no number meets
  // that of another band, element or preview style.
  style.ownerId = float(lineStyle + 1 + 10 * part);
  return MRV::getStyleImplementation(style);
}

// Writes three pairs of flag and speed, one for each axis, then ten motion values, so rotation
// needs room for 6 and motion for 10. Variant 1 has speed 60 and gives the pairs 1, 60, 0, 70, 1,
// 80; variant 0 has speed -40 and gives 0, -40, 1, -30, 0, -20.
void setEffects(std::int16_t* rotation, std::int16_t* motion, int variant) {
  const std::int16_t speed = std::int16_t(variant % 2 ? 60 : -40);
  for (int axis = 0; axis < 3; ++axis) {
    rotation[2 * axis] = std::int16_t((variant + axis) % 2);
    rotation[2 * axis + 1] = std::int16_t(speed + 10 * axis);
  }
  const std::int16_t block[10] = {1, speed, 30, std::int16_t(variant % 3 != 0), 80, 50, std::int16_t(variant % 2),
                                  std::int16_t(variant % 4 == 1), std::int16_t(-speed), 20};
  std::memcpy(motion, block, sizeof block);
}

void setLines(char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS], int variant) {
  std::memset(lines, 0, sizeof lines);
  const char16_t* words[] = {u"Harbour", u"Old town", u"Bridge"};
  for (int line = 0; line <= variant % 3; ++line) std::memcpy(lines[line], words[line], 2 * 8);
}

}  // namespace

EvaluationProject* activeProject() { return active; }

EvaluationProject::EvaluationProject() {
  // The process id in the name keeps test processes that run at the same time apart. Two projects
  // within one process share the folder.
  folder_ = (std::filesystem::temp_directory_path() / ("mrv-evaluation-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder_);
  modelPath_ = writeSquareModel(folder_);
  picturePath_ = writePicture(folder_);
  MRV::setStyleDataFolder(MAREVIA_DATA_ROOT);
  for (int s = 0; s < ROUTE_COUNT; ++s) {
    // Routes 0, 3, 6 and 9 get a band of one segment, 1, 4 and 7 a band of six, and 2, 5 and 8 a
    // pair of element styles.
    if (s % 3 == 2) {
      styles[s][0] = elementStyle(s, 0);
      styles[s][1] = elementStyle(s, 1);
    } else {
      styles[s][0] = bandStyle(s, s % 3 == 0 ? 1u : 6u);
    }
  }
  previewStyle = bandStyle(20, 1);
  active = this;
  installHooks();
}

// The order matters: scene objects are released while deleteSceneObject still points at
// deleteObject, and the styles go only after the route objects that refer to them. The hooks are
// reset after both.
EvaluationProject::~EvaluationProject() {
  releaseAllSceneObjects();
  for (MRV::Itinerary*& route : routeObjects) {
    delete route;
    route = nullptr;
  }
  freeAllRoutePoints();
  resetPointClipboardAndTracks();
  std::memset(objectRecords, 0, sizeof objectRecords);
  std::memset(textRecords, 0, sizeof textRecords);
  for (auto& pair : styles)
    for (MRV::RouteStyleImplementation* style : pair) MRV::releaseStyleImplementation(style);
  MRV::releaseStyleImplementation(previewStyle);
  engineHooks = EngineHooks{};
  trackViewHooks = TrackViewHooks{};
  routeObjectHooks = RouteObjectHooks{};
  if (active == this) active = nullptr;
  std::filesystem::remove_all(folder_);
}

// Calling it again makes this project the active one once more. It also aims the host at the
// stored viewpoint, so that the view getViewpoint reports and the one the host measures from
// agree.
void EvaluationProject::installHooks() {
  active = this;
  trackViewHooks.latLongHeightToXYZ = wgs84ToXyz;
  trackViewHooks.xyzToLatLongHeight = wgs84FromXyz;
  trackViewHooks.getViewpoint = ::evaltest::getViewpoint;
  trackViewHooks.flyToViewpoint = ::evaltest::flyToViewpoint;
  engineHooks.eyeDistance = ::evaltest::eyeDistance;
  engineHooks.lineStyle = lineStyle;
  // The qualified name is needed: inside the class, plain previewStyle means the member and not
  // the function.
  engineHooks.previewLineStyle = ::evaltest::previewStyle;
  engineHooks.deleteSceneObject = deleteObject;
  engineHooks.setSimulationTime = ::evaltest::setSimulationTime;
  routeObjectHooks.viewportSize = viewportSize;
  host.aim(viewpoint[0], viewpoint[1], viewpoint[2]);
}

// Sets both flags alike, so the evaluation does not meet rendering without exact frames or the
// reverse.
void setRecordingState(bool recording) {
  animRendering = recording ? 1 : 0;
  exactFrameEvaluation = recording ? 1 : 0;
}

// An early false leaves a part-built document, which the destructor clears like a whole one. The
// caller keeps the counts within the document's tables and stopoverEvery above 0, as it is a
// divisor; only routes is capped here.
bool EvaluationProject::build(const ProjectShape& shape) {
  if (modelPath_.empty() || picturePath_.empty()) return false;
  for (auto& pair : styles)
    if (!pair[0]) return false;
  // Restarting the generator lets a second build of the same shape draw the same positions as the
  // first.
  seed = 2024;
  setProjectDefaults();
  ProjectHeader& h = projectHeader;
  h.frameRate = 25.0;
  h.frameCount = shape.frameCount;
  h.timeMode = 0;
  h.cameraMode = 1;
  h.routeLineFlags = 1;
  h.routeLineMode = LINE_GROWING;
  h.objectsFollowTimeline = 1;
  h.dynamicShadows = 1;
  h.staticShadows = 1;
  h.particlesOn = 1;
  h.showRouteCourse = 1;
  h.objectCount = std::int16_t(shape.freeObjects);
  h.textCount = std::int16_t(shape.freeTexts);
  // Uses the same s % 3 test as the constructor, so a line of element kind meets a style that has
  // both parts: routes 2 and 8 get kind 1, route 5 gets kind 2 and the others 0.
  for (int s = 0; s < ROUTE_COUNT; ++s) h.routeLineKind[s] = std::int16_t(s % 3 == 2 ? (s % 2) + 1 : 0);
  for (int f = 0; f < FONT_SLOT_COUNT; ++f) {
    FontSlot& font = h.fontSlots[f];
    font.size = std::int16_t(80 + 10 * f);
    font.textColor = 0xFF20C0E0u - 0x10u * f;
    font.outlineColor = 0x80000000u;
    font.outlineOn = std::uint8_t(f % 2);
    font.sizeByDistance = std::int16_t(f % 3 == 0);
  }

  // Widens each char to one UTF-16 unit, which keeps ASCII paths unchanged.
  const std::u16string model(modelPath_.begin(), modelPath_.end());
  const std::u16string picture(picturePath_.begin(), picturePath_.end());
  auto attach = [](MRV::Object* object) { return attachSceneObject(object); };
  auto makeModel = [&] {
    // createObject3D is passed only the host, so the file to load is set in this global before
    // each call.
    objectFilePath = model;
    return static_cast<MRV::Object*>(createObject3D(&host));
  };
  auto makePicture = [&] { return static_cast<MRV::Object*>(createImage(&host, picture)); };
  auto makeText = [&] { return static_cast<MRV::Object*>(createText(&host)); };

  std::vector<std::int32_t> boundIds;
  const int slots = std::min(shape.routes, int(ROUTE_COUNT));
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    const bool camera = slot == CAMERA_SLOT;
    // The camera slot is filled however few routes the shape asks for.
    if (!camera && slot >= slots) continue;
    const int n = camera ? shape.cameraPoints : shape.pointsPerRoute;
    double lon = -60.0 + 10.0 * (slot % ROUTE_COUNT), lat = -40.0 + 6.0 * (slot % ROUTE_COUNT);
    for (Track& track : routeSlots[slot].tracks) track.keyCount = n;
    for (int i = 0; i < n; ++i) {
      // Longitude only grows, by 0.02 a route point on average, so 2,500 points span about 50
      // degrees; 100 camera points at 0.5 each span about the same. Latitude steps lie between
      // -0.012 and 0.018 and drift north by about 0.003 a point.
      lon += nextRandom() * (camera ? 1.0 : 0.04);
      lat += nextRandom() * 0.03 - 0.012;
      RoutePoint* p = allocRoutePoint();
      if (!p) return false;
      setDefaultPoint(*p);
      p->pointId = h.nextPointId++;
      routePoints[slot][i] = p;
      // A value reaches its track by its place in this list alone, so the order must follow the
      // track numbers.
      const double values[TRACK_COUNT] = {lon, lat, lon, lat, 1.0e6 - 2000.0 * (i % 50), -30.0 - (i % 7), 5.0 * (i % 9),
                                          0.5 * (i % 3), 100.0 + 10.0 * (i % 5), 45.0 * (i % 8), 2.0 * (i % 4),
                                          0.5 * (i % 6), 3.0 * (i % 5), 0.0, -2.0 * (i % 7)};
      for (int t = 0; t < TRACK_COUNT; ++t)
        routeSlots[slot].tracks[t].keys[i] = TrackKey{0.0, values[t], t == TRACK_CAMERA_RANGE ? KEY_LINEAR : KEY_SMOOTH, 0};
      // Camera points stop for 10 frames at every tenth point and leave the loop body here, so the
      // route-only fields below keep their defaults.
      if (camera) {
        p->type = 1;
        p->travelSet = 1;
        p->travelFrames = 30;
        p->stopFrames = i % 10 == 0 ? 10 : 0;
        p->accelerationPercent = p->brakingPercent = 40;
        continue;
      }
      p->accelerationPercent = 30;
      p->brakingPercent = 30;
      p->lineElementDistance = 2;
      if (i == 0) {
        p->lineStyle = std::uint16_t(slot);
        p->lineColor = 0xFFE04010u;
        p->lineColorB = 0x00000000u;
      }
      // Head objects: a model at the start, pictures and adjustments later.
      if (i == 0 || i % 500 == 0) {
        // Points 0, 1000 and 2000 get models, 500 and 1500 pictures. Facing the camera follows
        // another rhythm, at 500 and 2000, so it is tried with both kinds.
        p->headObjectKind = std::int16_t(i % 1000 == 0 ? 1 : 2);
        p->headObject = attach(p->headObjectKind == 1 ? makeModel() : makePicture());
        p->headObjectRadius = i == 500 ? 0.0 : 7.5;
        p->headFacesCamera = std::int16_t(i % 1500 == 500);
        p->headSizeByDistance = std::int16_t(slot % 2);
        p->headObjectRef.flags = 0x8000u;
        setEffects(p->headRotationEffect, p->headMotionEffect, i / 500 + slot);
      } else if (i % 125 == 0) {
        // Kind 3 is set without a scene object, at points such as 125 and 250 that are no multiple
        // of 500.
        p->headObjectKind = 3;
      }
      // Both ends of the route are left out. With 2,500 points and a stopover every 25th, i runs
      // from 25 to 2475 and k from 1 to 99.
      if (i > 0 && i < n - 1 && i % shape.stopoverEvery == 0) {
        const int k = i / shape.stopoverEvery;
        p->type = 1;
        p->stopFrames = 4 + k % 3;
        p->headFadeOutFrames = p->headFadeInFrames = 3;
        p->headFadeOutEffect = std::int16_t(k % 5);
        p->headFadeInEffect = std::int16_t((k + 2) % 4);
        // The test for 4 comes first: k = 3 and k = 14 give kind 2, but k = 36 gives kind 1
        // although 36 % 11 is 3 too.
        p->lineKind = std::int16_t(k % 4 == 0 ? 1 : k % 11 == 3 ? 2 : 0);
        p->lineColor = 0xFF000000u | (0x102030u * std::uint32_t(k % 7));
        p->lineColorB = k % 2 ? 0x40FFFFFFu : 0u;
        p->dashKind = std::int16_t(k % 6);  // 5 is no kind: solid
        p->lineElementDistance = std::int16_t(1 + k % 3);
        // Every fourth stopover changes to another route's style: slot 3 with k = 4 takes style 7,
        // and with k = 5 it is back at style 3. The remainder by 10 keeps the index within the ten
        // styles.
        p->lineStyle = std::uint16_t(k % 4 == 0 ? (slot + k) % 10 : slot);
        p->stopObjectKind = std::int16_t(1 + k % 2);
        p->stopObject = attach(p->stopObjectKind == 1 ? makeModel() : makePicture());
        p->stopObjectRadius = 6.0;
        p->stopObjectDistance = k % 3 == 0 ? 15.0 : 0.0;
        p->stopObjectDirection = 30.0 * (k % 12);
        p->stopObjectAltitude = 2.0;
        p->stopObjectFadeInEffect = std::int16_t(k % 4);
        p->stopObjectFadeOutEffect = std::int16_t((k + 1) % 4);
        p->stopObjectSizeByDistance = std::int16_t(k % 2);
        setEffects(p->stopObjectRotationEffect, p->stopObjectMotionEffect, k);
        p->stopTextOn = 1;
        p->stopText = attach(makeText());
        p->stopTextFontSlot = std::int16_t(k % FONT_SLOT_COUNT);
        p->stopTextAlignment = std::int16_t(k % 3);
        p->stopTextDistance = k % 4 == 0 ? 8.0 : 0.0;
        p->stopTextFadeInEffect = std::int16_t((k + 1) % 4);
        p->stopTextFadeOutEffect = std::int16_t(k % 4);
        setLines(p->stopTextLines, k);
        // One variant on from the stop object's, so the two turn at opposite speeds: at k = 2 the
        // object has -40 and the text 60.
        setEffects(p->stopTextRotationEffect, p->stopTextMotionEffect, k + 1);
        // Collects the ids that free items are bound to later, 19 for each full route (k = 5 to
        // 95), so 190 for ten routes.
        if (k % 5 == 0) boundIds.push_back(p->pointId);
      }
    }
    if (!camera) h.routeEnabled[slot] = 1;
  }
  h.currentRoute = 0;

  for (int i = 0; i < shape.freeObjects; ++i) {
    ObjectRecord& r = objectRecords[i];
    std::memset(&r, 0, sizeof r);
    // Here 0 is a model and 1 a picture, unlike headObjectKind and stopObjectKind, where 1 is a
    // model and 2 a picture.
    r.kind = std::int16_t(i % 2);
    r.isStatic = std::int16_t(i % 10 == 7);
    r.sceneObject = attach(r.kind == 0 ? makeModel() : makePicture());
    // Even objects are bound, odd ones get -1. The remainder reuses ids when there are fewer than
    // items, and the empty test keeps it from dividing by zero when no stopover was made.
    r.boundPointId = i % 2 == 0 && !boundIds.empty() ? boundIds[std::size_t(i / 2) % boundIds.size()] : -1;
    if (i == 4) r.boundPointId = 999999;  // a point that no longer exists
    // Static objects (7, 17, 27 and so on) are odd and therefore never bound. The other positions
    // repeat after 100 items, so object 100 lies where object 0 does.
    r.longitude = r.isStatic ? 10.0 + i % 80 : -60.0 + 0.9 * (i % 100);
    r.latitude = r.isStatic ? 20.0 + i % 60 : -40.0 + 0.5 * (i % 100);
    r.altitude = 1.0 + i % 5;
    r.rotation[0] = 10.0 * (i % 4);
    r.size = std::int16_t(40 + i % 30);
    r.facesCamera = std::int16_t(i % 3 == 0);
    r.sizeByDistance = std::int16_t(i % 4 == 1);
    r.modelRadius = i == 6 ? -1.0 : 5.0;
    r.fadeInFrames = 4;
    r.fadeInEffect = std::int16_t(i % 4);
    r.stopFrames = 6;
    r.fadeOutFrames = 4;
    r.fadeOutEffect = std::int16_t((i + 1) % 4);
    setEffects(r.effects, r.effects + 6, i);
  }
  for (int i = 0; i < shape.freeTexts; ++i) {
    TextRecord& r = textRecords[i];
    std::memset(&r, 0, sizeof r);
    r.sceneText = attach(makeText());
    // Texts bind at odd numbers, and i / 2 picks the same id as for the object before: object 2
    // and text 3 both use boundIds[1]. Static texts, such as 3 and 13, are thus bound as well.
    r.boundPointId = i % 2 == 1 && !boundIds.empty() ? boundIds[std::size_t(i / 2) % boundIds.size()] : -1;
    r.fontSlot = std::int16_t(i % FONT_SLOT_COUNT);
    r.alignment = std::int16_t(i % 4);  // 3 names no alignment
    r.isStatic = std::int16_t(i % 10 == 3);
    r.facesCamera = std::int16_t(i % 2);
    r.longitude = r.isStatic ? 5.0 + i % 90 : -55.0 + 0.8 * (i % 100);
    r.latitude = r.isStatic ? 10.0 + i % 80 : -35.0 + 0.4 * (i % 100);
    r.altitude = 3.0;
    setLines(r.lines, i);
    r.fadeInFrames = 5;
    r.fadeInEffect = std::int16_t((i + 2) % 4);
    r.stopFrames = 8;
    r.fadeOutFrames = 5;
    r.fadeOutEffect = std::int16_t(i % 4);
    setEffects(r.effects, r.effects + 6, i + 3);
  }

  installRouteObjectBinding(&host, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
  rebuildAllRouteObjects();
  // Only the slots filled above need a route object; one without it makes the build fail.
  for (int slot = 0; slot < slots; ++slot)
    if (!routeObjects[slot]) return false;
  // Both calls wait until all points and keys are in place; the keys were stored with time 0.0
  // above.
  recomputeAllTracks();
  invalidateAllRouteCurves();
  return true;
}

}  // namespace evaltest
