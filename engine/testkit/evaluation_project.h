#pragma once
// Test support: a full project for the field evaluation, generated with its
// real scene objects on a small real globe host. Ten routes of 2,500 points
// with a stopover every 25th point (stop, fades, a model or a picture and a
// text), head objects with every effect, free objects and texts (half of
// them bound to route points, some fixed on the screen), growing dashed
// lines in band and element styles, and 100 camera points. The hooks the
// evaluation needs of the view are pointed at the host.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/project_records.h"
#include "scene/testkit/globe_test_host.h"

namespace MRV {
class Object;
class RouteStyleImplementation;
}  // namespace MRV

namespace evaltest {

struct ProjectShape {
  int routes = ROUTE_COUNT;
  int pointsPerRoute = MAX_POINTS;
  int stopoverEvery = 25;
  int freeObjects = 200;
  int freeTexts = 200;
  int cameraPoints = 100;
  int frameCount = 3000;
};

class EvaluationProject {
 public:
  EvaluationProject();
  ~EvaluationProject();
  EvaluationProject(const EvaluationProject&) = delete;
  EvaluationProject& operator=(const EvaluationProject&) = delete;

  // Makes the document and its scene objects; false when a model, picture
  // or style could not be made.
  bool build(const ProjectShape& shape = ProjectShape());
  // Points the engine's view, style and scene hooks at this project.
  void installHooks();

  testkit::GlobeTestHost host;
  double viewpoint[6] = {45.0, 10.0, 2.0e6, 0.0, -60.0, 0.0};  // as getViewpoint gives it
  MRV::RouteStyleImplementation* styles[ROUTE_COUNT][2] = {};
  MRV::RouteStyleImplementation* previewStyle = nullptr;
  std::vector<double> simulationTimes;  // every time the evaluation set

 private:
  std::string folder_;
  std::string modelPath_, picturePath_;
};

// The project the hooks act on (one at a time).
EvaluationProject* activeProject();

// Recording (rendering as the video shows it) or editing.
void setRecordingState(bool recording);

}  // namespace evaltest
