#pragma once
// Triangle meshes of the route asset tool in the .clw model's own records,
// with the shapes the tool builds them from.
#include "tools/clw_writer/clw_writer.h"

#include <osg/Vec3>

#include <functional>
#include <string>
#include <vector>

namespace routeassets {

struct ClwMesh {
  std::vector<clwfile::Point> points;
  std::vector<clwfile::Triangle> triangles;
  // One triangle of new points, in the colour c (0..1 a channel).
  void triangle(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& colour);
  void quad(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& d, const osg::Vec3& colour);
};

// A closed surface of revolution about the model's y axis, radius r(t) for t
// from 0 (bottom) to 1 (top), coloured by height.
void revolve(ClwMesh& mesh, int sectors, int rings, float height, float yOffset,
             const std::function<float(double)>& radius, const std::function<osg::Vec3(double)>& colour);

// Writes the mesh as a .clw file; 0, or -1 with a message. With a texture
// (a file in the model's style1 folder) every triangle is textured with it
// and keeps its texture coordinates.
int writeClwMesh(const std::string& path, const ClwMesh& mesh, const std::string& texture = std::string());

}  // namespace routeassets
