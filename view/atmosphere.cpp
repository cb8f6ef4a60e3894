#include "view/atmosphere.h"

#include <osg/GL>

#include <cmath>

namespace MRV {
namespace {

constexpr int kSlices = 100;
constexpr int kStacks = 100;

}  // namespace

osg::BoundingBox AtmoSphere::computeBoundingBox() const {
  const float r = static_cast<float>(radius_);
  return osg::BoundingBox(-r, -r, -r, r, r, r);
}

void AtmoSphere::drawImplementation(osg::RenderInfo&) const {
  // Bands from the south pole up, each a strip around the z axis with
  // outward normals and counter-clockwise outer faces; texture s runs with
  // longitude, t with latitude.
  for (int stack = 0; stack < kStacks; ++stack) {
    const double phi0 = M_PI * (double(stack) / kStacks - 0.5);
    const double phi1 = M_PI * (double(stack + 1) / kStacks - 0.5);
    glBegin(GL_QUAD_STRIP);
    for (int slice = 0; slice <= kSlices; ++slice) {
      const double theta = 2.0 * M_PI * slice / kSlices;
      const double c = std::cos(theta), s = std::sin(theta);
      for (const double phi : {phi1, phi0}) {
        const double nx = std::cos(phi) * c, ny = std::cos(phi) * s, nz = std::sin(phi);
        glNormal3d(nx, ny, nz);
        glTexCoord2d(double(slice) / kSlices, phi == phi1 ? double(stack + 1) / kStacks : double(stack) / kStacks);
        glVertex3d(nx * radius_, ny * radius_, nz * radius_);
      }
    }
    glEnd();
  }
}

}  // namespace MRV
