#pragma once
// Test support: an overlay host that keeps the objects added to it and
// gives a fixed viewpoint.
#include <algorithm>
#include <vector>

#include "view/screen_overlays.h"

namespace overlaytest {

class RecordingHost : public MRV::OverlayHost {
 public:
  void addSceneObject(MRV::Object* object) override { objects.push_back(object); }
  bool removeSceneObject(MRV::Object* object) override {
    auto it = std::find(objects.begin(), objects.end(), object);
    if (it == objects.end()) return false;
    objects.erase(it);
    return true;
  }
  void getViewpoint(double* lat, double* lon, double* range, double* heading, double* pitch,
                    double* roll) const override {
    *lat = latitude;
    *lon = longitude;
    *heading = this->heading;
    *pitch = this->pitch;
  }
  std::vector<MRV::Object*> objects;
  double latitude = 0, longitude = 0, heading = 0, pitch = 0;
};

}  // namespace overlaytest
