// The frame protocol of the globe view: one frame of the viewer, the lights
// and the cameras that follow the main camera, and the capture request.
#include <osg/Light>
#include <osg/Math>
#include <osgUtil/CullVisitor>

#include <algorithm>
#include <cmath>

#include "view/frame_capture.h"
#include "view/scene_manager.h"
#include "view/scene_manager_callbacks.h"
#include "globe/shader_composer.h"
#include "globe/wgs84.h"

namespace MRV {

namespace {

// The sky reaches this far beyond the eye.
constexpr double SKY_DEPTH = 2.92e11;
constexpr double FLARE_NEAR = 100000.0;
// Radius of the atmosphere's outer shell over the equator (6378137 x 1.025).
constexpr double ATMOSPHERE_RADIUS = 6537590.425;
// An eye on terrain that lies below the ellipsoid (coarse tiles do) gets
// the planes of an eye this far above it.
constexpr double kLowestEyeHeight = 0.01;

}  // namespace

// Measures the eye against the ellipsoid directly below it, not against one mean radius. The
// height floor keeps r above e, so nearFarForEye() does not refuse and its result is not checked.
void nearFarForEyeAt(const osg::Vec3d& eye, double* nearPlane, double* farPlane) {
  const osg::Vec3d geodetic = globe::geocentricToGeodetic(eye);
  const double ground = globe::geodeticToGeocentric(geodetic.x(), geodetic.y(), 0.0).length();
  nearFarForEye(ground + std::max(geodetic.z(), kLowestEyeHeight), ground, nearPlane, farPlane);
}

// r is the eye's distance from the earth's centre, e the surface radius below it. Unless r > e it
// returns false and leaves both outputs untouched; the negated test also turns away NaN. For r =
// 2e with e = 6378137, horizon is about 11047257 and the near plane 0.025 of that, about 276181.
bool nearFarForEye(double r, double e, double* nearPlane, double* farPlane) {
  if (!(r > e)) return false;
  const double horizon = std::sqrt(r * r - e * e);
  double zNear = horizon * (0.049 * (r - e) / r + 0.0005);
  // Close to the ground the formula drops below one metre: 0.01 above the equator horizon is about
  // 357 and zNear about 0.18. The floor carries into the far plane too, which is then about 62865.
  if (zNear < 1.0) zNear = 1.0;
  *nearPlane = zNear;
  *farPlane = (horizon + ATMOSPHERE_RADIUS) * zNear / 104.0;
  return true;
}

void EarthCallback::onTileAdded(const globe::TileKey&, osg::Node*) {
  if (manager_) ++manager_->terrainRevision;
}

// Returns 1 for a drawn frame, 0 when there is no usable view or tiles are still awaited, and -1
// when a buffer was given but its capture did not complete. Each way out clears the request.
int SceneManager::renderFrame(unsigned char* buffer, int width, int height, int fieldMode, int fieldOrder,
                              bool waitForTiles) {
  setCaptureRequest(buffer, width, height, fieldMode, fieldOrder);
  if (!viewer.valid() || viewer->done() || !mainView.valid()) {
    clearCaptureRequest();
    return 0;
  }
  // With tiles still loading, these two traversals keep the pager moving, but updateFrame() is
  // skipped, so simulationTime stands still and the caller can try again.
  if (waitForTiles && databasePager.valid() && databasePager->requiresUpdateSceneGraph() &&
      databasePager->getRequestsInProgress()) {
    viewer->updateTraversal();
    viewer->renderingTraversals();
    clearCaptureRequest();
    return 0;
  }
  osg::Camera* outputCamera = outputView->getCamera();
  if (!outputCamera->getFinalDrawCallback()) outputCamera->setFinalDrawCallback(new MyPostDrawCallback);
  updateFrame();
  // A frame drawn without its capture must not pass for a captured one, and
  // the buffer is the caller's only for this call.
  const bool captureFailed = buffer && captureStatus != CAPTURE_DONE;
  clearCaptureRequest();
  return captureFailed ? -1 : 1;
}

// Masks and light positions are set before viewer->frame() so that they hold for the frame being
// drawn; the clock moves on afterwards, for the next one.
void SceneManager::updateFrame() {
  if (hudCamera.valid()) {
    const bool hudUsed = hudCamera->getNumChildren() > 0;
    hudCamera->setNodeMask(hudUsed ? 1 : 0);
    // The drop shadow draws nothing unless a shown screen-fixed object casts
    // one; its pass (a window-sized texture and its blur) is skipped then.
    if (overlayGroup.valid())
      overlayGroup->setNodeMask(hudUsed && getOverlayAlpha() > 0 && screenShadowCasterShown() ? 1 : 0);
  }
  if (!viewer.valid() || !mainView.valid()) return;

  // w = 0 makes the light directional. Without an ellipsoid it shines from +z.
  osg::Vec4 sunPosition(0, 0, 1, 0);
  if (ellipsoid.valid()) {
    double x, y, z;
    ellipsoid->convertLatLongHeightToXYZ(sunLatitude, sunLongitude, SUN_DISTANCE, x, y, z);
    sunPosition.set(float(x), float(y), float(z), 0);
  }
  if (dynamicSunLight.valid()) dynamicSunLight->getLight()->setPosition(sunPosition);

  const double a = osg::DegreesToRadians(staticLightAngle);
  if (staticSunLight.valid())
    staticSunLight->getLight()->setPosition(osg::Vec4(float(-std::sin(a)), float(-std::cos(a)), 0.5f, 0));

  viewer->frame(simulationTime);
  const double t = viewer->getFrameStamp()->getReferenceTime();
  if (clockRunning) simulationTime += t - lastReferenceTime;
  // Taken on stopped frames too, so a restart does not count the pause: stopped frames at 50 and
  // 60 s and a running one at 60.02 s add 0.02 s, not 10.02.
  lastReferenceTime = t;
}

bool SceneManager::screenShadowCasterShown() const {
  if (!overlayCamera.valid()) return false;
  for (unsigned i = 0; i < overlayCamera->getNumChildren(); ++i) {
    const osg::Group* wrapper = overlayCamera->getChild(i)->asGroup();
    // What the offset copy draws: anything but an object that casts no
    // shadow or is hidden (see StaticObjectOffsetCallback).
    const osg::Node* root = wrapper && wrapper->getNumChildren() > 0 ? wrapper->getChild(0) : nullptr;
    // A child that cannot be judged counts as a caster: a needless pass costs only time, a skipped
    // one would lose a shadow.
    if (!root) return true;
    const osg::Node::NodeMask mask = root->getNodeMask();
    if ((mask & OBJECT_MASK_CAST_BITS) && (mask & OBJECT_MASK_VISIBLE)) return true;
  }
  return false;
}

void SceneManager::updateAuxiliaryCameras() {
  osg::Camera* cam = mainView.valid() ? mainView->getCamera() : nullptr;
  if (!cam) return;
  if (const osg::Viewport* vp = cam->getViewport()) {
    // The height is scaled by the pixel aspect: a 160 x 120 viewport at 1.0925 spans 160 x 131.1
    // units.
    const osg::Matrixd ortho =
        osg::Matrixd::ortho(0, vp->width(), 0, pixelAspectRatio * vp->height(), 0, SCREEN_SPACE_DEPTH);
    if (overlayCamera.valid()) overlayCamera->setProjectionMatrix(ortho);
    if (hudCamera.valid()) hudCamera->setProjectionMatrix(ortho);
    const int x = int(vp->x()), y = int(vp->y()), w = int(vp->width()), h = int(vp->height());
    for (osg::Camera* c : {hudCamera.get(), skyCamera.get(), flareCamera.get()})
      if (c) c->setViewport(x, y, w, h);
  }

  double fovy = 0, aspect = 0, zNear = 0, zFar = 0;
  cam->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
  osg::Vec3d eye, centre, up;
  cam->getViewMatrixAsLookAt(eye, centre, up, 1.0);
  const double r = eye.length();
  // Otherwise OSG would fit the planes to the scene's bounds during cull and replace the ones set
  // here.
  cam->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  if (ellipsoid.valid()) {
    nearFarForEyeAt(eye, &zNear, &zFar);
    cam->setProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
  }

  if (skyCamera.valid()) {
    // The near plane moves out with the eye's distance from the earth's centre, while the shared
    // view matrix keeps the sky aligned with the globe.
    skyCamera->setProjectionMatrixAsPerspective(fovy, aspect, r, r + SKY_DEPTH);
    skyCamera->setViewMatrix(cam->getViewMatrix());
  }
  if (flareCamera.valid()) {
    flareCamera->setProjectionMatrixAsPerspective(fovy, aspect, FLARE_NEAR, SKY_DEPTH);
    flareCamera->setViewMatrix(cam->getViewMatrix());
  }
}

void ResizeAttachmentsCameraCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  // Must come before traverse(), so that the cameras below are culled with this frame's view and
  // not the last one's.
  if (manager_) manager_->updateAuxiliaryCameras();
  traverse(node, nv);
}

void HUDCameraDrawCallback::operator()(osg::RenderInfo& renderInfo) const {
  osg::Camera* camera = renderInfo.getCurrentCamera();
  osg::Camera* main = manager_ ? manager_->getMainCamera() : nullptr;
  if (!camera || !main) return;
  if (const osg::Viewport* vp = main->getViewport())
    camera->setViewport(int(vp->x()), int(vp->y()), int(vp->width()), int(vp->height()));
  // Spans plain window pixels, without the pixel aspect that updateAuxiliaryCameras() put in: 120
  // high again rather than 131.1.
  if (const osg::GraphicsContext* gc = main->getGraphicsContext())
    if (const osg::GraphicsContext::Traits* traits = gc->getTraits())
      camera->setProjectionMatrixAsOrtho(0, traits->width, 0, traits->height, 0, SCREEN_SPACE_DEPTH);
}

// --- settings -------------------------------------------------------------------

void SceneManager::setPixelAspect(float aspect) {
  // Zero is refused because the value is a divisor below. Other values are kept even while there
  // is no window to apply them to.
  if (aspect == 0) return;
  pixelAspectRatio = aspect;
  osg::Camera* cam = getMainCamera();
  if (!viewer.valid() || !cam || !cam->getGraphicsContext()) return;
  const osg::GraphicsContext::Traits* traits = cam->getGraphicsContext()->getTraits();
  if (!traits || traits->height == 0) return;
  double fovy, oldAspect, zNear, zFar;
  if (!cam->getProjectionMatrixAsPerspective(fovy, oldAspect, zNear, zFar)) return;
  // Worked out from the window size and not from oldAspect, so repeated calls do not compound: 160
  // x 120 at 1.0925 gives 1.3333 / 1.0925, about 1.2204.
  cam->setProjectionMatrixAsPerspective(fovy, (double(traits->width) / double(traits->height)) / pixelAspectRatio,
                                        zNear, zFar);
}

void SceneManager::setStereo(bool on) {
  if (displaySettings.valid()) displaySettings->setStereo(on);
}

void SceneManager::setStereoMode(int mode) {
  if (displaySettings.valid()) displaySettings->setStereoMode(osg::DisplaySettings::StereoMode(mode));
}

void SceneManager::setEyeSeparation(float separation) {
  if (displaySettings.valid()) displaySettings->setEyeSeparation(separation);
}

void SceneManager::setFusionDistance(float value) {
  // The mode makes value an absolute distance, not a factor on the screen distance.
  if (mainView.valid()) mainView->setFusionDistance(osgUtil::SceneView::USE_FUSION_DISTANCE_VALUE, value);
}

void SceneManager::setLighting(bool on) {
  lightingEnabled = on;
  if (!shadowedScene.valid()) return;
  osg::StateSet* ss = shadowedScene->getOrCreateStateSet();
  // The terrain reads lighting from its uniform; switched off, the setting
  // overrides the map node's own.
  globe::setLightingMode(ss, on);
  const auto off = osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE;
  // Plain ON still lets nodes below choose their own mode; OFF with OVERRIDE beats them.
  ss->setMode(GL_LIGHTING, on ? osg::StateAttribute::ON : off);
  // ON here says that the uniform applies, not that lighting is on; its value carries the setting.
  if (osg::Uniform* terrainLighting = ss->getUniform("oe_mode_GL_LIGHTING"))
    ss->addUniform(terrainLighting, on ? osg::StateAttribute::ON : osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  osg::Uniform* lighting = ss->getUniform("lighting");
  if (!lighting) {
    lighting = new osg::Uniform("lighting", on);
    ss->addUniform(lighting);
  }
  lighting->set(on);
}

}  // namespace MRV
