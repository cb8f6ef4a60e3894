/*
 * Builds one evaluation scene for each test and takes it down again. SetUp starts from the track
 * fixture's document, empties the hook table and points the hooks it needs at a test globe and at
 * the fixture's own members; the hook lambdas capture nothing and reach the fixture through the
 * static current. Tests add routes and pictures through the helpers, and TearDown frees the scene,
 * clears the records and resets the shared state.
 */
#pragma once
// A small scene for the evaluation tests: the track tests' fresh document on
// a sphere, a real globe host for the scene objects and the view's eye, a
// viewpoint the hooks answer, real route objects and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/track_eval_fixture.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "scene/route_style.h"
#include "scene/testkit/globe_test_host.h"

namespace evaltest {

class EvaluationTest : public tracktest::TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    engineHooks = EngineHooks{};
    current = this;
    // Latitude, longitude and range come first; host is aimed at the same place, so that
    // eyeDistance and getViewpoint agree.
    view[0] = 0.0, view[1] = 0.0, view[2] = 25000.0, view[3] = view[4] = view[5] = 0.0;
    host.aim(view[0], view[1], view[2]);
    trackViewHooks.getViewpoint = [](double v[6]) {
      std::memcpy(v, current->view, sizeof current->view);
      return true;
    };
    trackViewHooks.flyToViewpoint = [](double lat, double lon, double range, double h, double p, double r) {
      const double v[6] = {lat, lon, range, h, p, r};
      std::memcpy(current->view, v, sizeof v);
      current->host.aim(lat, lon, range);
    };
    engineHooks.eyeDistance = [](double lat, double lon, double alt, double* distance, double* facing) {
      current->host.computeEyeDistance(lat, lon, alt, distance, facing);
      return true;
    };
    engineHooks.setSimulationTime = [](double seconds) { current->times.push_back(seconds); };
    // The line style number is ignored: second 1 gives secondStyle, which is null unless a test
    // sets it.
    engineHooks.lineStyle = [](int, int second) { return second ? current->secondStyle : current->style; };
    engineHooks.deleteSceneObject = [](MRV::Object* object) { delete object; };
    routeObjectHooks.viewportSize = [](int* w, int* h) {
      *w = 720;
      *h = 576;
      return true;
    };
    // 300 frames at 25 a second make 600 fields, or 12 seconds.
    projectHeader.frameRate = 25.0;
    projectHeader.frameCount = 300;
    projectHeader.routeLineFlags = 1;
    projectHeader.showHeadObject = projectHeader.showObjects = projectHeader.showTexts = 1;
    projectHeader.objectSizePercent = projectHeader.imageSizePercent = projectHeader.textSizePercent = 100;
    projectHeader.routeFadeoffLength = 20;
    MRV::RouteStyle band;
    band.ownerId = 501;
    style = MRV::getStyleImplementation(band);
    animRendering = exactFrameEvaluation = realtimePlayback = 0;
    effectClockNow = [] { return 0u; };
    effectClockStart = 0;
  }

  void TearDown() override {
    // The scene objects go while deleteSceneObject is still set, and the style only after the
    // routes are deleted.
    releaseAllSceneObjects();
    for (MRV::Itinerary*& route : routeObjects) {
      delete route;
      route = nullptr;
    }
    std::memset(objectRecords, 0, sizeof objectRecords);
    std::memset(textRecords, 0, sizeof textRecords);
    std::memset(routeCurveValid, 0, sizeof routeCurveValid);
    MRV::releaseStyleImplementation(style);
    animRendering = exactFrameEvaluation = realtimePlayback = 0;
    effectClockNow = keptClock;
    engineHooks = EngineHooks{};
    current = nullptr;
    TrackTest::TearDown();
  }

  // A route object for the slot, in use.
  MRV::Itinerary* useRoute(int slot) {
    routeObjects[slot] = MRV::createItinerary(&host);
    // The evaluation skips routes other than 0 unless this flag is 1 and the slot has a route
    // object.
    projectHeader.routeEnabled[slot] = 1;
    return routeObjects[slot];
  }

  // A picture on the globe, its handle.
  SceneHandle picture() { return attachSceneObject(createImage(&host, u"")); }
  MRV::Object* object(SceneHandle handle) { return sceneObjectOf(handle); }

  static inline EvaluationTest* current = nullptr;
  testkit::GlobeTestHost host;
  double view[6];
  std::vector<double> times;
  MRV::RouteStyleImplementation* style = nullptr;
  MRV::RouteStyleImplementation* secondStyle = nullptr;
  // Read when the fixture is constructed, before SetUp replaces the clock, so that TearDown can
  // put it back.
  std::uint32_t (*keptClock)() = effectClockNow;
};

}  // namespace evaltest
