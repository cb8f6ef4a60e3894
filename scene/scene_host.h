#pragma once
// What placed scene objects need of the 3-D view that shows them. The scene
// manager of the globe view implements it; an object created without one is
// screen-fixed.
#include <osg/CoordinateSystemNode>
#include <osg/Camera>
#include <osgViewer/View>

#include <string>

namespace MRV {

class SceneHost {
 public:
  // The globe's ellipsoid; null until a map is attached.
  virtual osg::EllipsoidModel* getEllipsoid() const = 0;
  // True once the globe has its terrain (objects are placed only then).
  virtual bool hasTerrain() const = 0;
  // The number of terrain tiles added so far; objects recompute their
  // bounds when it grew since they last looked.
  virtual int getTerrainRevision() const = 0;
  // The view named "MainView" and its camera; null while there is none.
  virtual osgViewer::View* getMainView() const = 0;
  virtual osg::Camera* getMainCamera() const = 0;
  // Folder prefix of the data files (shaders); "/object/..." is appended.
  virtual std::string getDataFolder() const = 0;
  // The distance from the eye to the point (degrees, metres) and the cosine
  // between the point's up direction and the direction to the eye (negative
  // beyond the horizon). Outputs untouched without a viewpoint.
  virtual void computeEyeDistance(double latitude, double longitude, double altitude, double* distance,
                                  double* facing) const = 0;

 protected:
  ~SceneHost() = default;
};

}  // namespace MRV
