#pragma once
// A heading compass drawn over a scene: a ring of ticks with bearing labels
// that turns against the camera heading, and a fixed pointer, in a small
// frustum and render bin of their own, without depth test or lighting.
#include <osg/ClipPlane>
#include <osg/MatrixTransform>
#include <osg/Projection>
#include <osg/Viewport>

namespace rosette {

class Compass : public osg::Projection {
 public:
  Compass();
  // Copies name, node mask, state and viewport; the ring and pointer are
  // built afresh for the copy, so two compasses never share a transform.
  Compass(const Compass& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);

  osg::Object* cloneType() const override { return new Compass; }
  osg::Object* clone(const osg::CopyOp& copyop) const override { return new Compass(*this, copyop); }
  bool isSameKindAs(const osg::Object* obj) const override { return dynamic_cast<const Compass*>(obj) != nullptr; }
  const char* libraryName() const override { return "rosette"; }
  const char* className() const override { return "Compass"; }
  void accept(osg::NodeVisitor& nv) override;
  void traverse(osg::NodeVisitor& nv) override;

  void setViewport(osg::Viewport* viewport);
  osg::Viewport* getViewport() { return viewport_.get(); }
  const osg::Viewport* getViewport() const { return viewport_.get(); }

  // The matrices a cull traversal with this heading (radians) sets.
  static osg::Matrixd ringMatrixForHeading(double heading);
  static osg::Matrixd pointerMatrixForHeading(double heading);
  static osg::Vec4d clipPlaneForHeading(double heading);
  // The heading a view matrix gives.
  static float headingOfViewMatrix(const osg::Matrixd& view);

 protected:
  ~Compass() override = default;

 private:
  void build();
  void buildTransforms();

  osg::ref_ptr<osg::MatrixTransform> ringTransform_;
  osg::ref_ptr<osg::MatrixTransform> pointerTransform_;
  osg::ref_ptr<osg::ClipPlane> clipPlane_;
  osg::ref_ptr<osg::Viewport> viewport_;
  bool built_ = false;
};

// The colour of ring, labels and pointer.
extern const osg::Vec4 COMPASS_COLOUR;

}  // namespace rosette
