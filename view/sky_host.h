#pragma once
// What the sky pieces (atmosphere, sun, flares) need of the view that owns
// them. The scene manager implements it; tests give a small stand-in.
#include <osg/Camera>
#include <osg/CoordinateSystemNode>
#include <osg/LightSource>
#include <osg/Node>

namespace MRV {

class SkyHost {
 public:
  // The light that follows the sun; its position is the sun's.
  virtual osg::LightSource* skySunLight() const = 0;
  // The sun billboard's scale factor (the sun's radius in solar radii).
  virtual float skySunScale() const = 0;
  // The ellipsoid of the globe, or null.
  virtual osg::EllipsoidModel* skyEllipsoid() const = 0;
  // The atmosphere node that the sky callback may move, or null.
  virtual osg::Node* skyNode() const = 0;
  // The camera whose pass draws the opaque globe before the atmosphere, into
  // the same depth buffer; null when no pass does.
  virtual const osg::Camera* skyGlobeCamera() const { return nullptr; }

 protected:
  ~SkyHost() = default;
};

}  // namespace MRV
