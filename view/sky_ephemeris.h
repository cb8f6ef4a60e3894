#pragma once
// The night sky in the globe's world frame: the bright stars turned by
// sidereal time and the moon at its place, both for a date and time set
// from outside (the node never reads the clock).
//
// Children are drawn at infinity (only the rotation of the model-view
// matrix counts), so the node belongs under a camera that has the globe
// camera's view matrix, with no transform of its own in between. Uniforms
// on its state set, which a caller may replace by others of the same name:
// "pointSize" (star size factor), "starAlpha" (star brightness) and
// "moonScale" (moon disc size factor), all 1.0 at first. The stars fade
// out while the sun stands above the horizon of an eye inside the air.
#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osg/Uniform>

#include <string>

namespace MRV {

class SkyEphemeris : public osg::MatrixTransform {
 public:
  SkyEphemeris();
  SkyEphemeris(const SkyEphemeris& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
  META_Node(MRV, SkyEphemeris)

  // Loads the star catalogue and the shaders from the data root. 0, or -1
  // with a message in `error` (the node then draws what it could build).
  int build(const std::string& dataFolder, std::string* error = nullptr);

  // UTC calendar date and time (month 1-12). False, changing nothing, for a
  // date or time out of range.
  bool setDateTime(int year, int month, int day, int hour, int minute, int second);
  double getJulianDay() const { return julianDay_; }

  osg::Geode* getStars() const { return stars_.get(); }
  osg::Geode* getMoon() const { return moon_.get(); }

 protected:
  ~SkyEphemeris() override = default;

 private:
  void place();

  double julianDay_ = 2451545.0;
  osg::ref_ptr<osg::Geode> stars_;
  osg::ref_ptr<osg::Geode> moon_;
  osg::ref_ptr<osg::Uniform> sunDirection_;
  osg::ref_ptr<osg::Uniform> moonDirection_;
};

}  // namespace MRV
