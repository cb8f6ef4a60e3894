#pragma once
// The atmosphere's shell: a sphere of the outer radius of the air around
// the earth's centre, drawn by the scattering shaders of the sky.
#include <osg/Drawable>
#include <osg/Geometry>

namespace MRV {

// 6378137 × 1.025: the top of the air over the WGS84 equator.
constexpr double kAtmosphereRadius = 6537590.425;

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

  osg::BoundingBox computeBoundingBox() const override;
  void drawImplementation(osg::RenderInfo& renderInfo) const override;
  void releaseGLObjects(osg::State* state = nullptr) const override;

 protected:
  ~AtmoSphere() override = default;

 private:
  double radius_ = kAtmosphereRadius;
  // The sphere's vertices, made on the first draw and kept in buffers, so a
  // frame hands over no vertex one by one.
  mutable osg::ref_ptr<osg::Geometry> shell_;
};

}  // namespace MRV
