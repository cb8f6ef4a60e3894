/*
 * Turns a text catalogue into a drawable field of stars in two independent steps. The reader
 * checks every star line and hands over its list only when the whole file is good. The geode
 * builder then converts each entry to a unit direction plus a magnitude and attaches the star
 * shaders. The caller carries the list between the two, and nothing is kept here from one call to
 * the next.
 */
#include "view/star_field.h"

#include <osg/BlendFunc>
#include <osg/Geometry>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "view/sky_shaders.h"

namespace MRV {
namespace {

void fail(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Parses one number and moves past it; false when there is none, or when it
// does not fit a float.
bool nextNumber(const char*& cursor, float& value) {
  char* end = nullptr;
  const double v = std::strtod(cursor, &end);
  // strtod accepts "nan" and "inf", hence the finite test. The range test must come before the
  // cast, because converting a double such as 1e39 that a float cannot hold is undefined.
  if (end == cursor || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(v);
  cursor = end;
  return true;
}

}  // namespace

int readStarCatalogue(const std::string& path, std::vector<Star>& stars, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    fail(error, "cannot open the star catalogue " + path);
    return -1;
  }
  // Stars gather here and are swapped in at the end, so a refused file leaves the caller's list as
  // it was. A file of comments alone succeeds with an empty list.
  std::vector<Star> read;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Counting '\r' as blank lets the empty lines of a CRLF file be skipped instead of refused.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    Star star;
    const char* cursor = line.c_str() + first;
    // The || chain reads the columns in file order and stops at the first failure, so the range
    // tests see only parsed values. Both 0 and 24 hours pass.
    if (!nextNumber(cursor, star.declinationDeg) || !nextNumber(cursor, star.rightAscensionHours) ||
        !nextNumber(cursor, star.magnitude) || std::fabs(star.declinationDeg) > 90.0f ||
        star.rightAscensionHours < 0.0f || star.rightAscensionHours > 24.0f) {
      fail(error, path + " line " + std::to_string(lineNumber) + ": not a star");
      return -1;
    }
    if (read.size() == kMaxCatalogueStars) {
      fail(error, path + ": more stars than a catalogue holds");
      return -1;
    }
    read.push_back(star);
  }
  stars.swap(read);
  return 0;
}

osg::Geode* createStarField(const std::vector<Star>& stars, const std::string& dataFolder) {
  osg::ref_ptr<osg::Program> program = readSkyProgram({dataFolder + "sky/stars.vert"}, {dataFolder + "sky/stars.frag"});
  if (!program) return nullptr;

  // Each star is its unit direction; the magnitude rides in the colour's
  // alpha for the vertex shader.
  osg::ref_ptr<osg::Vec3Array> directions = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec4Array> magnitudes = new osg::Vec4Array;
  for (const Star& star : stars) {
    const double dec = star.declinationDeg * M_PI / 180.0;
    // 24 hours make a full turn, so an hour is pi / 12: 6 h at declination 0 gives the direction
    // (0, 1, 0).
    const double ra = star.rightAscensionHours * M_PI / 12.0;
    directions->push_back(osg::Vec3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
    magnitudes->push_back(osg::Vec4(1, 1, 1, star.magnitude));
  }
  osg::ref_ptr<osg::Geometry> points = new osg::Geometry;
  points->setVertexArray(directions.get());
  points->setColorArray(magnitudes.get(), osg::Array::BIND_PER_VERTEX);
  points->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, static_cast<GLsizei>(directions->size())));

  osg::ref_ptr<osg::Geode> geode = makeSkyGeode("Stars", points.get(), program.get());
  osg::StateSet* state = geode->getOrCreateStateSet();
  // Without this mode OpenGL ignores the point size written by the vertex shader.
  state->setMode(GL_VERTEX_PROGRAM_POINT_SIZE, osg::StateAttribute::ON);
  // Adds each star, weighted by its alpha, to what is already drawn, so it can brighten the
  // background but not darken it.
  state->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE));
  return geode.release();
}

}  // namespace MRV
