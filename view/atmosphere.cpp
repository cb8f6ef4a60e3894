#include "view/atmosphere.h"

#include <osg/GL>
#include <osg/State>

#include <algorithm>
#include <cmath>

#include "view/sky_host.h"

namespace MRV {
namespace {

constexpr int kSlices = 100;
constexpr int kStacks = 100;
// The globe's tiles lie under the ellipsoid by their chords (a few
// kilometres for the coarsest); a ball 1 % inside the polar radius lies
// under all of them.
constexpr double kBallInsidePolarRadius = 0.99;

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

BehindBall::BehindBall(const osg::Vec3d& eye, double radius) : eye_(eye), radius2_(radius * radius) {
  valid_ = radius > 0.0 && eye.length2() > radius2_;
}

bool BehindBall::hides(const osg::Vec3d& point) const {
  if (!valid_) return false;
  // The point of the sight line nearest the centre, if it lies between the
  // eye and the point.
  const osg::Vec3d sight = point - eye_;
  const double along = -(eye_ * sight) / sight.length2();
  return along > 0.0 && along < 1.0 && (eye_ + sight * along).length2() < radius2_;
}

std::vector<std::pair<unsigned, unsigned>> unhiddenQuadRuns(const osg::Vec3Array& vertices, unsigned first,
                                                           unsigned count, const BehindBall& ball) {
  std::vector<std::pair<unsigned, unsigned>> runs;
  const unsigned end = std::min<unsigned>(first + count, unsigned(vertices.size()));
  if (end <= first) return runs;
  std::vector<bool> hidden(end - first);
  for (unsigned i = first; i < end; ++i) hidden[i - first] = ball.hides(osg::Vec3d(vertices[i]));
  // Quad q of the strip has the corners 2q to 2q + 3.
  const unsigned quads = hidden.size() >= 4 ? unsigned(hidden.size() - 2) / 2 : 0;
  bool open = false;
  unsigned start = 0;
  for (unsigned q = 0; q < quads; ++q) {
    const bool quadHidden = hidden[2 * q] && hidden[2 * q + 1] && hidden[2 * q + 2] && hidden[2 * q + 3];
    if (!quadHidden && !open) {
      open = true;
      start = q;
    } else if (quadHidden && open) {
      open = false;
      runs.emplace_back(first + 2 * start, 2 * (q - start) + 2);
    }
  }
  // The last run keeps whatever the strip has after its last quad.
  if (open) runs.emplace_back(first + 2 * start, end - first - 2 * start);
  if (quads == 0) runs.emplace_back(first, end - first);
  return runs;
}

osg::BoundingBox AtmoSphere::computeBoundingBox() const {
  const float r = static_cast<float>(radius_);
  return osg::BoundingBox(-r, -r, -r, r, r, r);
}

bool AtmoSphere::globeBall(osg::RenderInfo& renderInfo, BehindBall* ball) const {
  const osg::Camera* camera = globeHost_ ? globeHost_->skyGlobeCamera() : nullptr;
  const osg::EllipsoidModel* ellipsoid = globeHost_ ? globeHost_->skyEllipsoid() : nullptr;
  const osg::State* state = renderInfo.getState();
  if (!camera || camera != renderInfo.getCurrentCamera() || !ellipsoid || !state) return false;
  // The eye in the shell's frame, which turns about the earth's centre.
  const osg::Vec3d eye = osg::Matrixd::inverse(state->getModelViewMatrix()).getTrans();
  // The ground in front of the shell must lie beyond the near plane
  // wherever the view can see it; none of it is nearer the eye than the
  // equator's sphere.
  double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
  if (!state->getProjectionMatrix().getFrustum(left, right, bottom, top, zNear, zFar) || !(zNear > 0.0))
    return false;
  const double tanX = std::max(std::fabs(left), std::fabs(right)) / zNear;
  const double tanY = std::max(std::fabs(bottom), std::fabs(top)) / zNear;
  const double cosEdge = 1.0 / std::sqrt(1.0 + tanX * tanX + tanY * tanY);
  if (!((eye.length() - ellipsoid->getRadiusEquator()) * cosEdge > zNear)) return false;
  *ball = BehindBall(eye, ellipsoid->getRadiusPolar() * kBallInsidePolarRadius);
  return ball->valid();
}

void AtmoSphere::drawImplementation(osg::RenderInfo& renderInfo) const {
  if (!shell_) shell_ = makeShell(radius_);
  BehindBall ball;
  if (!globeBall(renderInfo, &ball)) {
    shell_->drawImplementation(renderInfo);
    return;
  }
  const auto* vertices = static_cast<const osg::Vec3Array*>(shell_->getVertexArray());
  std::vector<std::pair<unsigned, unsigned>> runs;
  for (unsigned i = 0; i < shell_->getNumPrimitiveSets(); ++i) {
    const auto* strip = static_cast<const osg::DrawArrays*>(shell_->getPrimitiveSet(i));
    for (const auto& run : unhiddenQuadRuns(*vertices, unsigned(strip->getFirst()), unsigned(strip->getCount()), ball))
      runs.push_back(run);
  }
  // The arrays as the shell's own drawing sets them up, then only the runs.
  osg::State& state = *renderInfo.getState();
  const bool buffers = state.useVertexBufferObject(shell_->getUseVertexBufferObjects());
  const bool arrayObject = buffers && state.useVertexArrayObject(shell_->getUseVertexArrayObject());
  osg::VertexArrayState* arrays = state.getCurrentVertexArrayState();
  arrays->setVertexBufferObjectSupported(buffers);
  shell_->drawVertexArraysImplementation(renderInfo);
  for (const auto& run : runs) glDrawArrays(GL_QUAD_STRIP, GLint(run.first), GLsizei(run.second));
  if (buffers && !arrayObject) {
    arrays->unbindVertexBufferObject();
    arrays->unbindElementBufferObject();
  }
}

void AtmoSphere::releaseGLObjects(osg::State* state) const {
  osg::Drawable::releaseGLObjects(state);
  if (shell_) shell_->releaseGLObjects(state);
}

}  // namespace MRV
