/*
 * Places the stars and the moon for a given instant. build() makes the two child geodes and
 * setDateTime() stores a Julian day; they may come in either order, because place() touches only
 * the matrix and the uniforms made in the constructor. Until a valid date is set the default day
 * applies.
 */
#include "view/sky_ephemeris.h"

#include <osg/Depth>

#include <vector>

#include "view/moon.h"
#include "view/sky_clock.h"
#include "view/star_field.h"

namespace MRV {
namespace {

constexpr const char* kStarCatalogue = "sky/stars.txt";

bool validDateTime(int year, int month, int day, int hour, int minute, int second) {
  static const int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table holds 29 for February and is cut to 28 outside leap years: 2000 has 29 days, 1900
  // only 28. Second 60 is let through for leap seconds.
  const int days = month == 2 && !leap ? 28 : kDaysInMonth[month - 1];
  return day >= 1 && day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
         second < 61;
}

}  // namespace

SkyEphemeris::SkyEphemeris() {
  setName("Sky Ephemeris");
  setDataVariance(osg::Object::DYNAMIC);
  // The children are drawn at infinity, so their bounds say nothing about whether they are in
  // view.
  setCullingActive(false);
  osg::StateSet* state = getOrCreateStateSet();
  state->addUniform(new osg::Uniform("pointSize", 1.0f));
  state->addUniform(new osg::Uniform("starAlpha", 1.0f));
  state->addUniform(new osg::Uniform("moonScale", 1.0f));
  sunDirection_ = new osg::Uniform("skySunDirection", osg::Vec3f(1, 0, 0));
  moonDirection_ = new osg::Uniform("moonDirection", osg::Vec3f(1, 0, 0));
  state->addUniform(sunDirection_.get());
  state->addUniform(moonDirection_.get());
  // Behind everything else, never hiding it.
  state->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0.0, 1.0, false));
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  place();
}

SkyEphemeris::SkyEphemeris(const SkyEphemeris& other, const osg::CopyOp& copyop)
    : osg::MatrixTransform(other, copyop),
      julianDay_(other.julianDay_),
      stars_(other.stars_),
      moon_(other.moon_),
      sunDirection_(other.sunDirection_),
      moonDirection_(other.moonDirection_) {}

int SkyEphemeris::build(const std::string& dataFolder, std::string* error) {
  int result = 0;
  std::vector<Star> catalogue;
  // An unreadable catalogue does not end the build; the moon can still be made, and the result
  // stays -1.
  if (readStarCatalogue(dataFolder + kStarCatalogue, catalogue, error) != 0) result = -1;
  osg::ref_ptr<osg::Geode> stars = createStarField(catalogue, dataFolder);
  osg::ref_ptr<osg::Geode> moon = createMoon(dataFolder);
  if (!stars || !moon) {
    // A catalogue message already in error is kept, as it came first.
    if (error && result == 0) *error = "the sky shaders are missing from " + dataFolder + "sky/";
    result = -1;
  }
  // The old children go before the new ones come, so a repeated build() does not draw them twice.
  if (stars_) removeChild(stars_.get());
  if (moon_) removeChild(moon_.get());
  stars_ = stars;
  moon_ = moon;
  if (stars_) addChild(stars_.get());
  if (moon_) addChild(moon_.get());
  return result;
}

bool SkyEphemeris::setDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (!validDateTime(year, month, day, hour, minute, second)) return false;
  julianDay_ = julianDay(year, month, day, hour, minute, second);
  place();
  return true;
}

void SkyEphemeris::place() {
  // The matrix turns the children from the equatorial frame into the earth-fixed one, while the
  // sun's direction stays equatorial, in the children's own frame.
  setMatrix(equatorialToEarthFixed(julianDay_));
  sunDirection_->set(osg::Vec3f(sunEquatorialDirection(julianDay_)));
  moonDirection_->set(osg::Vec3f(moonPlace(julianDay_).equatorial));
}

}  // namespace MRV
