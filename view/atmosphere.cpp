#include "view/atmosphere.h"

#include <osg/GL>

#include <cmath>

namespace MRV {
namespace {

constexpr int kSlices = 100;
constexpr int kStacks = 100;

// Bands from the south pole up, each a strip around the z axis with outward
// normals and counter-clockwise outer faces; texture s runs with longitude,
// t with latitude.
osg::ref_ptr<osg::Geometry> makeShell(double radius) {
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec2Array> texCoords = new osg::Vec2Array;
  osg::ref_ptr<osg::Geometry> shell = new osg::Geometry;
  for (int stack = 0; stack < kStacks; ++stack) {
    const double phi0 = M_PI * (double(stack) / kStacks - 0.5);
    const double phi1 = M_PI * (double(stack + 1) / kStacks - 0.5);
    const unsigned first = unsigned(vertices->size());
    for (int slice = 0; slice <= kSlices; ++slice) {
      const double theta = 2.0 * M_PI * slice / kSlices;
      const double c = std::cos(theta), s = std::sin(theta);
      for (const double phi : {phi1, phi0}) {
        const double nx = std::cos(phi) * c, ny = std::cos(phi) * s, nz = std::sin(phi);
        normals->push_back(osg::Vec3(float(nx), float(ny), float(nz)));
        const double t = phi == phi1 ? double(stack + 1) / kStacks : double(stack) / kStacks;
        texCoords->push_back(osg::Vec2(float(double(slice) / kSlices), float(t)));
        vertices->push_back(osg::Vec3(float(nx * radius), float(ny * radius), float(nz * radius)));
      }
    }
    shell->addPrimitiveSet(new osg::DrawArrays(GL_QUAD_STRIP, GLint(first), GLsizei(vertices->size() - first)));
  }
  shell->setVertexArray(vertices.get());
  shell->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  shell->setTexCoordArray(0, texCoords.get(), osg::Array::BIND_PER_VERTEX);
  shell->setUseDisplayList(false);
  shell->setUseVertexBufferObjects(true);
  return shell;
}

}  // namespace

osg::BoundingBox AtmoSphere::computeBoundingBox() const {
  const float r = static_cast<float>(radius_);
  return osg::BoundingBox(-r, -r, -r, r, r, r);
}

void AtmoSphere::drawImplementation(osg::RenderInfo& renderInfo) const {
  if (!shell_) shell_ = makeShell(radius_);
  shell_->drawImplementation(renderInfo);
}

void AtmoSphere::releaseGLObjects(osg::State* state) const {
  osg::Drawable::releaseGLObjects(state);
  if (shell_) shell_->releaseGLObjects(state);
}

}  // namespace MRV
