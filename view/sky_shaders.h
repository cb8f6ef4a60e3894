#pragma once
// Shader programs and geodes of the sky pieces.
#include <osg/Drawable>
#include <osg/Geode>
#include <osg/Program>

#include <string>
#include <vector>

namespace MRV {

// One program of the vertex and fragment shader files given; null when one
// of them cannot be read.
osg::Program* readSkyProgram(const std::vector<std::string>& vertexFiles,
                             const std::vector<std::string>& fragmentFiles);

// A named geode for a drawable of the sky that is drawn wherever the eye
// looks (never culled) with `program`.
osg::Geode* makeSkyGeode(const char* name, osg::Drawable* drawable, osg::Program* program);

}  // namespace MRV
