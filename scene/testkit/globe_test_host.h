#pragma once
// Test support: a small but real globe for scene objects. It has a WGS84
// ellipsoid, a terrain flag and revision, a main view named like the globe
// view's, the source tree's data folder, and an eye that hangs straight above
// a focal point, from which it computes eye distances and aims the camera.
#include "scene/object_callbacks.h"
#include "scene/scene_host.h"

#include <osg/CoordinateSystemNode>
#include <osg/Texture2D>
#include <osg/Uniform>
#include <osgUtil/CullVisitor>
#include <osgUtil/RenderStage>
#include <osgUtil/StateGraph>
#include <osgViewer/View>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace testkit {

class GlobeTestHost : public MRV::SceneHost {
 public:
  GlobeTestHost() : ellipsoid_(new osg::EllipsoidModel), view_(new osgViewer::View) {
    view_->setName(MRV::MAIN_VIEW_NAME);
    view_->getCamera()->setProjectionMatrixAsPerspective(60.0, 1.0, 1.0e5, 1.0e8);
    view_->getCamera()->setViewport(0, 0, 256, 256);
    aim(0, 0, 1.0e7);
  }
  virtual ~GlobeTestHost() = default;

  osg::EllipsoidModel* getEllipsoid() const override { return ellipsoid_.get(); }
  bool hasTerrain() const override { return terrain; }
  int getTerrainRevision() const override { return terrainRevision; }
  osgViewer::View* getMainView() const override { return view_.get(); }
  osg::Camera* getMainCamera() const override { return view_->getCamera(); }
  std::string getDataFolder() const override { return std::string(MAREVIA_SOURCE_DIR) + "/data"; }

  // As the globe view computes it: the eye, kept while it hangs where it
  // was aimed, against the point and the ellipsoid's normal there, both
  // from one sine and cosine of each angle.
  void computeEyeDistance(double latitude, double longitude, double altitude, double* distance,
                          double* facing) const override {
    const double lat = osg::DegreesToRadians(latitude), lon = osg::DegreesToRadians(longitude);
    const double sinLat = std::sin(lat), cosLat = std::cos(lat), sinLon = std::sin(lon), cosLon = std::cos(lon);
    const osg::Vec3d toEye = eye() - geocentricOf(sinLat, cosLat, sinLon, cosLon, altitude);
    *distance = toEye.length();
    if (*distance == 0) {
      *facing = 1;
      return;
    }
    const osg::Vec3d up(cosLat * cosLon, cosLat * sinLon, sinLat);
    *facing = (up * toEye) / *distance;
  }

  // Puts the eye range metres straight above (latitude, longitude), looking
  // down at the ellipsoid's centre with north up.
  void aim(double latitude, double longitude, double range) {
    focalLatitude_ = latitude;
    focalLongitude_ = longitude;
    range_ = range;
    view_->getCamera()->setViewMatrixAsLookAt(eye(), osg::Vec3d(0, 0, 0), osg::Vec3d(0, 0, 1));
  }

  osg::Vec3d geocentric(double latitudeDegrees, double longitudeDegrees, double height) const {
    osg::Vec3d p;
    ellipsoid_->convertLatLongHeightToXYZ(osg::DegreesToRadians(latitudeDegrees),
                                          osg::DegreesToRadians(longitudeDegrees), height, p.x(), p.y(), p.z());
    return p;
  }

  bool terrain = true;
  int terrainRevision = 0;

 private:
  // The ellipsoid model's conversion, term for term, from the angles'
  // sines and cosines.
  osg::Vec3d geocentricOf(double sinLat, double cosLat, double sinLon, double cosLon, double height) const {
    const double a = ellipsoid_->getRadiusEquator(), flattening = (a - ellipsoid_->getRadiusPolar()) / a;
    const double e2 = 2 * flattening - flattening * flattening;
    const double n = a / std::sqrt(1.0 - e2 * sinLat * sinLat);
    return osg::Vec3d((n + height) * cosLat * cosLon, (n + height) * cosLat * sinLon, (n * (1 - e2) + height) * sinLat);
  }

  // The eye above the focal point, kept while the focal point, the range
  // and the ellipsoid are those it was made for.
  const osg::Vec3d& eye() const {
    const double kept[5] = {focalLatitude_, focalLongitude_, range_, ellipsoid_->getRadiusEquator(),
                            ellipsoid_->getRadiusPolar()};
    if (!eyeValid_ || std::memcmp(kept, eyeInputs_, sizeof kept) != 0) {
      eye_ = geocentric(focalLatitude_, focalLongitude_, range_);
      std::memcpy(eyeInputs_, kept, sizeof kept);
      eyeValid_ = true;
    }
    return eye_;
  }

  osg::ref_ptr<osg::EllipsoidModel> ellipsoid_;
  osg::ref_ptr<osgViewer::View> view_;
  double focalLatitude_ = 0, focalLongitude_ = 0, range_ = 1.0e7;
  mutable bool eyeValid_ = false;
  mutable double eyeInputs_[5] = {};
  mutable osg::Vec3d eye_;
};

// The state the globe view gives its scene root for objects drawn outside
// the shadow technique: not the shadow pass, the lighting switch, and 1 x 1
// stand-ins for the two shadow textures on units 6 and 7.
inline void applyViewRootState(osg::StateSet* ss, bool lighting) {
  ss->addUniform(new osg::Uniform("shadow_pass", 0));
  ss->addUniform(new osg::Uniform("lighting", lighting));
  ss->addUniform(new osg::Uniform("osgShadow_shadowTextureC", 6));
  ss->addUniform(new osg::Uniform("osgShadow_shadowTextureD", 7));
  ss->addUniform(new osg::Uniform("osgShadow_ambientBias", osg::Vec2(0, 0)));

  osg::ref_ptr<osg::Image> depthImage = new osg::Image;
  depthImage->allocateImage(1, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE);
  depthImage->data()[0] = 0;
  osg::ref_ptr<osg::Texture2D> depth = new osg::Texture2D(depthImage.get());
  depth->setInternalFormat(GL_DEPTH_COMPONENT);
  depth->setShadowComparison(true);
  depth->setShadowTextureMode(osg::Texture::LUMINANCE);
  depth->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_BORDER);
  depth->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_BORDER);
  depth->setBorderColor(osg::Vec4d(0, 0, 0, 0));
  depth->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  depth->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  ss->setTextureAttribute(7, depth.get());

  osg::ref_ptr<osg::Image> colourImage = new osg::Image;
  colourImage->allocateImage(1, 1, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE);
  colourImage->data()[0] = 0;
  osg::ref_ptr<osg::Texture2D> colour = new osg::Texture2D(colourImage.get());
  colour->setInternalFormat(GL_INTENSITY);
  colour->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  colour->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  ss->setTextureAttribute(6, colour.get());
}

// One real cull traversal of node by the given view's camera settings, with
// the given traversal mask; the result is the number of drawables it queued.
inline int cullAndCount(osg::Node* node, osg::View* view, osg::Node::NodeMask traversalMask) {
  osg::ref_ptr<osgUtil::CullVisitor> cv = new osgUtil::CullVisitor;
  osg::ref_ptr<osgUtil::StateGraph> graph = new osgUtil::StateGraph;
  osg::ref_ptr<osgUtil::RenderStage> stage = new osgUtil::RenderStage;
  osg::Camera* camera = view->getCamera();
  cv->setStateGraph(graph.get());
  cv->setRenderStage(stage.get());
  cv->getRenderInfo().setView(view);
  cv->setTraversalMask(traversalMask);
  cv->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  // Objects of a few kilometres are specks at globe range; the tests care
  // about horizon and frustum, not about feature size.
  cv->setCullingMode(cv->getCullingMode() & ~osg::CullSettings::SMALL_FEATURE_CULLING);
  cv->pushViewport(const_cast<osg::Viewport*>(camera->getViewport()));
  cv->pushProjectionMatrix(new osg::RefMatrix(camera->getProjectionMatrix()));
  cv->pushModelViewMatrix(new osg::RefMatrix(camera->getViewMatrix()), osg::Transform::ABSOLUTE_RF);
  stage->setCamera(camera);
  node->accept(*cv);
  cv->popModelViewMatrix();
  cv->popProjectionMatrix();
  cv->popViewport();

  int count = 0;
  std::vector<osgUtil::StateGraph*> open{graph.get()};
  while (!open.empty()) {
    osgUtil::StateGraph* g = open.back();
    open.pop_back();
    count += int(g->_leaves.size());
    for (auto& child : g->_children) open.push_back(child.second.get());
  }
  return count;
}

}  // namespace testkit
