/*
 * Renders a map node through a test GL window and keeps the pixels of the latest frame in one
 * buffer, which pixel() reads. create() has to succeed before the camera is placed or frames are
 * run, because it sets up the viewer they use.
 */
#include "globe/testkit/globe_view.h"

#include <osgDB/DatabasePager>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "globe/wgs84.h"

namespace globetest {

int GlobeView::create(int width, int height, globe::MapNode* mapNode) {
  if (gl_.create(width, height) != 0) return -1;
  gl_.viewer()->setSceneData(mapNode);
  gl_.camera()->setClearColor(osg::Vec4(0, 0, 0, 1));
  return 0;
}

void GlobeView::lookAt(double longitudeDeg, double latitudeDeg, double range) {
  const osg::Vec3d target = globe::geodeticToGeocentric(longitudeDeg, latitudeDeg, 0.0);
  const osg::Vec3d eye = globe::geodeticToGeocentric(longitudeDeg, latitudeDeg, range);
  // North on the screen: the polar axis projected into the view plane.
  osg::Vec3d up = osg::Vec3d(0, 0, 1) - globe::ellipsoidUp(longitudeDeg, latitudeDeg) *
                                            (globe::ellipsoidUp(longitudeDeg, latitudeDeg) * osg::Vec3d(0, 0, 1));
  // At a pole the axis is parallel to the line of sight and its projection vanishes, so a fixed
  // direction within the view plane takes over.
  if (up.length2() < 1e-12) up = osg::Vec3d(-1, 0, 0);
  up.normalize();
  gl_.camera()->setViewMatrixAsLookAt(eye, target, up);
}

void GlobeView::frame() {
  gl_.frame();
  gl_.readRgba(rgba_);
}

int GlobeView::frameUntilIdle(int maxFrames) {
  osgDB::DatabasePager* pager = gl_.viewer()->getDatabasePager();
  // A tile merged in one frame requests its children only when a later frame traverses it, so a
  // single quiet frame proves nothing. Four in a row are required, and the returned count includes
  // them.
  int idleFrames = 0;
  for (int n = 1; n <= maxFrames; ++n) {
    frame();
    if (pager && pager->getRequestsInProgress()) {
      idleFrames = 0;
      // Gives the pager thread time to load, so that waiting does not use up maxFrames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } else if (++idleFrames >= 4) {
      return n;
    }
  }
  return -1;
}

Rgba GlobeView::pixel(int x, int y) {
  if (rgba_.empty()) return 0;
  return gl_.pixel(rgba_, x, y);
}

bool nearColour(Rgba a, Rgba b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

}  // namespace globetest
