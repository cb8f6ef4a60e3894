#pragma once
// Test support: small model and picture files written by the tests.
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/WriteFile>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace testkit {

// A fresh folder below the system's temporary folder.
inline std::string makeTempFolder() {
  char pattern[] = "/tmp/mrv-objects-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? std::string(made) : std::string();
}

// A square of side 2 x half in the XY plane centred on the origin, facing +Z,
// in one colour given per vertex.
inline osg::ref_ptr<osg::Geode> colouredSquare(float half, const osg::Vec4& colour) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  auto* vertices = new osg::Vec3Array;
  vertices->push_back(osg::Vec3(-half, -half, 0));
  vertices->push_back(osg::Vec3(half, -half, 0));
  vertices->push_back(osg::Vec3(half, half, 0));
  vertices->push_back(osg::Vec3(-half, half, 0));
  geometry->setVertexArray(vertices);
  auto* normals = new osg::Vec3Array;
  normals->push_back(osg::Vec3(0, 0, 1));
  geometry->setNormalArray(normals, osg::Array::BIND_OVERALL);
  auto* colours = new osg::Vec4Array(4);
  for (auto& c : *colours) c = colour;
  geometry->setColorArray(colours, osg::Array::BIND_PER_VERTEX);
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  return geode;
}

// Writes node in the scene graph's own text format; the path, or "".
inline std::string writeModel(const std::string& folder, const std::string& name, osg::Node* node) {
  const std::string path = folder + "/" + name;
  return osgDB::writeNodeFile(*node, path) ? path : std::string();
}

// A width x height RGBA picture with every pixel (r, g, b, 255), as PNG.
inline std::string writePicture(const std::string& folder, const std::string& name, int width, int height,
                                unsigned char r, unsigned char g, unsigned char b) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  for (int i = 0; i < width * height; ++i) {
    unsigned char* p = image->data() + 4 * i;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
  }
  const std::string path = folder + "/" + name;
  return osgDB::writeImageFile(*image, path) ? path : std::string();
}

}  // namespace testkit
