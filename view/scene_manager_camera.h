#pragma once
// The camera manipulator of the globe view, behind one name. The view needs
// of it: a viewpoint to read (focal point, heading, pitch, range), an
// immediate or animated move to a viewpoint with a roll about the viewing
// axis, the roll last set (getAzimuth), and the globe to work on (setNode).
//
// Until the globe manipulator with its input bindings joins the view,
// `ViewpointManipulator` stands in: it holds one viewpoint, turns it into
// the view matrix and takes no input; moves are immediate.
#include <osg/CoordinateSystemNode>
#include <osg/Matrixd>
#include <osg/observer_ptr>
#include <osgGA/CameraManipulator>

#include "globe/viewpoint.h"

namespace MRV {

class ViewpointManipulator : public osgGA::CameraManipulator {
 public:
  ViewpointManipulator() = default;
  const char* className() const override { return "ViewpointManipulator"; }

  // The camera state as a viewpoint (focal point x = longitude, y = latitude).
  globe::Viewpoint getViewpoint() const { return viewpoint_; }
  // Goes to vp at once; the duration is accepted for the manipulator's
  // interface and not animated here.
  void setViewpoint(const globe::Viewpoint& vp, double rollDegrees, double duration);
  double getAzimuth() const { return rollDegrees_; }

  // Binds the globe below node; the first binding goes home.
  void setNode(osg::Node* node) override;
  const osg::Node* getNode() const override { return node_.get(); }
  osg::Node* getNode() override { return node_.get(); }
  void home(double currentTime) override;
  void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) override { home(0.0); }

  void setByMatrix(const osg::Matrixd& matrix) override;
  void setByInverseMatrix(const osg::Matrixd& matrix) override { setByMatrix(osg::Matrixd::inverse(matrix)); }
  osg::Matrixd getMatrix() const override { return osg::Matrixd::inverse(viewMatrix_); }
  osg::Matrixd getInverseMatrix() const override { return viewMatrix_; }

  // The view matrix of a viewpoint on the WGS84 globe: the eye range metres
  // back from the focal point along the heading and pitch, turned by roll.
  static osg::Matrixd viewMatrixOf(const globe::Viewpoint& vp, double rollDegrees);

 protected:
  ~ViewpointManipulator() override = default;

 private:
  osg::ref_ptr<osg::Node> node_;
  globe::Viewpoint viewpoint_{osg::Vec3d(-90, 0, 0), 0, -89, 3 * 6378137.0};
  double rollDegrees_ = 0;
  osg::Matrixd viewMatrix_ = viewMatrixOf(viewpoint_, 0);
};

using SceneManipulator = ViewpointManipulator;

}  // namespace MRV
