/*
 * Computes the moon's place for a Julian day from short series of periodic terms, and builds the
 * square on which shaders draw its disc. moonPlace sums the series in degrees, then derives the
 * distance from the parallax and a direction from the ecliptic angles. createMoon does not call
 * it: the square's corners are fixed and its direction reaches the shaders separately.
 */
#include "view/moon.h"

#include <osg/Geometry>

#include <cmath>
#include <iterator>

#include "view/sky_clock.h"
#include "view/sky_shaders.h"

namespace MRV {
namespace {

constexpr double kEarthRadiusKm = 6378.14;

double sinDeg(double deg) { return std::sin(deg * M_PI / 180.0); }
double cosDeg(double deg) { return std::cos(deg * M_PI / 180.0); }

// One periodic term: amplitude × sin (or cos) of (phase + rate × T), with T
// in Julian centuries from J2000.
struct LunarTerm {
  double amplitude, phase, rate;
};

constexpr LunarTerm kLongitudeTerms[] = {
    {6.29, 135.0, 477198.87}, {-1.27, 259.3, -413335.36}, {0.66, 235.7, 890534.22},
    {0.21, 269.9, 954397.74}, {-0.19, 357.5, 35999.05},   {-0.11, 186.5, 966404.03},
};
constexpr LunarTerm kLatitudeTerms[] = {
    {5.13, 93.3, 483202.02},
    {0.28, 228.2, 960400.89},
    {-0.28, 318.3, 6003.15},
    {-0.17, 217.6, -407332.21},
};
// Horizontal parallax (cosine terms).
constexpr LunarTerm kParallaxTerms[] = {
    {0.0518, 135.0, 477198.87},
    {0.0095, 259.3, -413335.36},
    {0.0078, 235.7, 890534.22},
    {0.0028, 269.9, 954397.74},
};

}  // namespace

MoonPlace moonPlace(double jd) {
  // Negative before J2000: day 2448724.5 gives -2820.5 / 36525, about -0.0772.
  const double t = (jd - 2451545.0) / 36525.0;
  double longitude = 218.32 + 481267.881 * t;
  for (const LunarTerm& term : kLongitudeTerms) longitude += term.amplitude * sinDeg(term.phase + term.rate * t);
  double latitude = 0;
  for (const LunarTerm& term : kLatitudeTerms) latitude += term.amplitude * sinDeg(term.phase + term.rate * t);
  double parallax = 0.9508;
  for (const LunarTerm& term : kParallaxTerms) parallax += term.amplitude * cosDeg(term.phase + term.rate * t);

  MoonPlace place;
  // The sum can run to many turns, and fmod keeps the sign, so early dates can leave a negative
  // rest. Adding 360 and reducing again gives 0 up to 360: -30 becomes 330, while 30 becomes 390
  // and then 30 again.
  place.eclipticLongitudeDeg = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
  place.eclipticLatitudeDeg = latitude;
  // The mean parallax of 0.9508 degrees gives about 384,400 km. The cosine terms add up to 0.0719
  // at most, so the divisor stays well away from zero.
  place.distanceKm = kEarthRadiusKm / sinDeg(parallax);
  place.equatorial =
      eclipticToEquatorial(place.eclipticLongitudeDeg, latitude, eclipticObliquityDegrees(jd));
  return place;
}

osg::Geode* createMoon(const std::string& dataFolder) {
  osg::ref_ptr<osg::Program> program = readSkyProgram({dataFolder + "sky/moon.vert"}, {dataFolder + "sky/moon.frag"});
  if (!program) return nullptr;

  // Four corners of the disc's square; the vertex shader spreads them
  // around the moon's direction.
  osg::ref_ptr<osg::Geometry> quad = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
  corners->push_back(osg::Vec3(-1, -1, 0));
  corners->push_back(osg::Vec3(1, -1, 0));
  corners->push_back(osg::Vec3(1, 1, 0));
  corners->push_back(osg::Vec3(-1, 1, 0));
  quad->setVertexArray(corners.get());
  quad->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  // The corners say nothing of where the disc is drawn.
  quad->setInitialBound(osg::BoundingBox(-1, -1, -1, 1, 1, 1));

  osg::ref_ptr<osg::Geode> geode = makeSkyGeode("Moon", quad.get(), program.get());
  osg::StateSet* state = geode->getOrCreateStateSet();
  // Without culling the square shows whichever way the shader turns it.
  state->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  state->addUniform(new osg::Uniform("moonAngularRadius", static_cast<float>(kMoonAngularRadiusDeg * M_PI / 180.0)));
  // Gives up this function's reference without deleting the geode; the caller has to take it into
  // a ref_ptr.
  return geode.release();
}

}  // namespace MRV
