#pragma once
// The atmosphere's shell: a sphere of the outer radius of the air around
// the earth's centre, drawn by the scattering shaders of the sky.
#include <osg/Drawable>
#include <osg/Geometry>

#include <utility>
#include <vector>

namespace MRV {

class SkyHost;

// 6378137 × 1.025: the top of the air over the WGS84 equator.
constexpr double kAtmosphereRadius = 6537590.425;

// What a ball around the origin hides from an eye outside it: the points
// whose sight line from the eye passes through the ball. That region is
// convex (the sight lines to two such points and the ball's cut through
// their plane enclose the sight line to any point between them), so a
// triangle whose corners all lie in it lies in it too.
class BehindBall {
 public:
  BehindBall() = default;
  BehindBall(const osg::Vec3d& eye, double radius);
  // False for an eye inside the ball, which then hides nothing.
  bool valid() const { return valid_; }
  bool hides(const osg::Vec3d& point) const;

 private:
  osg::Vec3d eye_;
  double radius2_ = 0.0;
  bool valid_ = false;
};

// The parts of a quad strip (`count` vertices from `first` in `vertices`)
// that are not wholly hidden behind the ball, as (first vertex, vertex
// count) runs of the same strip: a quad is left out when its four corners
// are hidden.
std::vector<std::pair<unsigned, unsigned>> unhiddenQuadRuns(const osg::Vec3Array& vertices, unsigned first,
                                                           unsigned count, const BehindBall& ball);

class AtmoSphere : public osg::Drawable {
 public:
  AtmoSphere() { setUseDisplayList(false); }
  explicit AtmoSphere(double radius) : radius_(radius) { setUseDisplayList(false); }
  AtmoSphere(const AtmoSphere& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
      : osg::Drawable(other, copyop), radius_(other.radius_) {}

  osg::Object* cloneType() const override { return new AtmoSphere(radius_); }
  osg::Object* clone(const osg::CopyOp& copyop) const override { return new AtmoSphere(*this, copyop); }
  bool isSameKindAs(const osg::Object* object) const override {
    return dynamic_cast<const AtmoSphere*>(object) != nullptr;
  }
  const char* libraryName() const override { return "MRV"; }
  const char* className() const override { return "AtmoSphere"; }

  double getRadius() const { return radius_; }
  void setRadius(double radius) {
    radius_ = radius;
    shell_ = nullptr;
    dirtyBound();
  }

  // The view whose globe hides the far side of the shell: in the pass of
  // the host's globe camera, the shell's quads that lie wholly behind the
  // globe are not drawn (the depth test would reject all of them).
  void setGlobeHost(const SkyHost* host) { globeHost_ = host; }

  osg::BoundingBox computeBoundingBox() const override;
  void drawImplementation(osg::RenderInfo& renderInfo) const override;
  void releaseGLObjects(osg::State* state = nullptr) const override;

 protected:
  ~AtmoSphere() override = default;

 private:
  // A ball inside the globe's ground as seen from the eye in the shell's
  // frame, when this pass draws the globe first; false otherwise.
  bool globeBall(osg::RenderInfo& renderInfo, BehindBall* ball) const;

  double radius_ = kAtmosphereRadius;
  const SkyHost* globeHost_ = nullptr;
  // The sphere's vertices, made on the first draw and kept in buffers, so a
  // frame hands over no vertex one by one.
  mutable osg::ref_ptr<osg::Geometry> shell_;
};

}  // namespace MRV
