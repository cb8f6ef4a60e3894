/*
 * Draws a compass ring and pointer as an overlay with its own projection, turned to match the
 * camera. The scene and its state are built up front; after that each cull traversal derives a
 * heading from the view matrix and writes the ring transform, the pointer transform and the clip
 * plane before the children are visited. All three must come from the same heading, because the
 * pointer and the plane undo the ring's turn.
 */
#include "rosette/compass.h"

#include <osg/LineWidth>
#include <osg/Math>
#include <osgUtil/CullVisitor>
#include <osgUtil/RenderStage>

#include "rosette/compass_geometry.h"

namespace rosette {

const osg::Vec4 COMPASS_COLOUR(0.0f, 0.6f, 0.0f, 1.0f);

namespace {
constexpr int COMPASS_RENDER_BIN = 110;
// The frustum's half width; its height keeps the aspect of a wide strip.
constexpr double FRUSTUM_HALF_WIDTH = 0.35;
constexpr double FRUSTUM_ASPECT = 0.1875;
constexpr float LINE_WIDTH = 4.0f;
const osg::Vec3d X_AXIS(1, 0, 0), Z_AXIS(0, 0, 1);
}  // namespace

Compass::Compass() { build(); }

Compass::Compass(const Compass& other, const osg::CopyOp& copyop) : osg::Projection(other, copyop) {
  // The base copied name, mask, projection and (shared) children; the copy
  // gets a state and scene of its own, since the cull pass rewrites the clip
  // plane and the transforms of each compass.
  removeChildren(0, getNumChildren());
  if (other.getStateSet()) {
    setStateSet(new osg::StateSet(*other.getStateSet(), osg::CopyOp::DEEP_COPY_STATEATTRIBUTES));
    // Points at the plane inside the copied state, so the cull pass moves the plane that this
    // compass draws with. Null when the source state holds no clip plane 0.
    clipPlane_ = dynamic_cast<osg::ClipPlane*>(getStateSet()->getAttribute(osg::StateAttribute::CLIPPLANE, 0));
  }
  if (other.viewport_.valid()) setViewport(new osg::Viewport(*other.viewport_));
  setCullingActive(false);
  buildTransforms();
  built_ = clipPlane_.valid();
  // build() replaces the state set and drops the children just added, so this fallback leaves no
  // second ring.
  if (!built_) build();
}

void Compass::build() {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  state->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  state->setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::OFF);
  // Bins draw in ascending number, so 110 comes after the default opaque (0) and transparent (10)
  // bins; with the depth test off the compass covers them.
  state->setRenderBinDetails(COMPASS_RENDER_BIN, "RenderBin", osg::StateSet::USE_RENDERBIN_DETAILS);
  if (viewport_.valid()) state->setAttribute(viewport_.get());

  setMatrix(osg::Matrixd::frustum(-FRUSTUM_HALF_WIDTH, FRUSTUM_HALF_WIDTH, -FRUSTUM_HALF_WIDTH * FRUSTUM_ASPECT,
                                  FRUSTUM_HALF_WIDTH * FRUSTUM_ASPECT, 1.0, 10000.0));

  clipPlane_ = new osg::ClipPlane(0, osg::Vec4d(0, -1, 0, 0));
  state->setAttributeAndModes(clipPlane_.get(), osg::StateAttribute::ON);
  state->setAttributeAndModes(new osg::LineWidth(LINE_WIDTH), osg::StateAttribute::ON);

  setStateSet(state.get());
  setCullingActive(false);
  removeChildren(0, getNumChildren());
  buildTransforms();
  built_ = true;
}

void Compass::buildTransforms() {
  ringTransform_ = new osg::MatrixTransform;
  // Absolute, so the camera's matrix does not move the ring; the view reaches it only through the
  // heading.
  ringTransform_->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  ringTransform_->addChild(createCompassRing());
  addChild(ringTransform_.get());

  pointerTransform_ = new osg::MatrixTransform;
  pointerTransform_->addChild(createCompassPointer());
  ringTransform_->addChild(pointerTransform_.get());
}

void Compass::setViewport(osg::Viewport* viewport) {
  viewport_ = viewport;
  if (viewport) getOrCreateStateSet()->setAttribute(viewport);
}

void Compass::accept(osg::NodeVisitor& nv) {
  if (nv.validNodeMask(*this)) {
    nv.pushOntoNodePath(this);
    nv.apply(*this);
    nv.popFromNodePath();
  }
}

// Angle of the world's +Y from the view direction, in radians, positive to the right. The quarter
// turn about X maps eye-space forward (-Z) to +Y, so atan2(x, y) is 0 when looking along +Y and
// -pi/2 when looking along +X.
float Compass::headingOfViewMatrix(const osg::Matrixd& viewMatrix) {
  osg::Matrixd view = viewMatrix;
  view(3, 0) = view(3, 1) = view(3, 2) = 0.0;
  osg::Vec3d v = view.preMult(osg::Vec3d(0, 1, 0));
  v = osg::Matrixd::rotate(osg::PI_2, X_AXIS).preMult(v);
  return std::atan2(float(v.x()), float(v.y()));
}

// Factors apply left to right: turn, shift, then tip +Y to forward. The ring's centre lands at (0,
// -0.05, -3) in eye space.
osg::Matrixd Compass::ringMatrixForHeading(double heading) {
  return osg::Matrixd::rotate(-heading, Z_AXIS) * osg::Matrixd::translate(0, 3, -0.05) *
         osg::Matrixd::rotate(-osg::PI_2, X_AXIS);
}

// As a child of the ring this cancels its -heading turn, so the pointer stays put on screen.
osg::Matrixd Compass::pointerMatrixForHeading(double heading) { return osg::Matrixd::rotate(heading, Z_AXIS); }

// At heading 0 the plane keeps -y - 0.75 >= 0, that is y <= -0.75; a turn about Z changes only the
// normal, not the 0.75.
osg::Vec4d Compass::clipPlaneForHeading(double heading) {
  return osg::Matrixd::rotate(heading, Z_AXIS).preMult(osg::Vec4d(0, -1, 0, -0.75));
}

void Compass::traverse(osg::NodeVisitor& nv) {
  if (!built_) build();
  if (nv.getVisitorType() == osg::NodeVisitor::CULL_VISITOR) {
    if (auto* cv = dynamic_cast<osgUtil::CullVisitor*>(&nv)) {
      // The render stage holds the initial view matrix of this very cull; the
      // state's copy is only refreshed when the frame is drawn, a frame late.
      const osg::RefMatrix* stageView =
          cv->getCurrentRenderStage() ? cv->getCurrentRenderStage()->getInitialViewMatrix() : nullptr;
      if (stageView || cv->getState()) {
        const float heading =
            headingOfViewMatrix(stageView ? osg::Matrixd(*stageView) : cv->getState()->getInitialViewMatrix());
        ringTransform_->setMatrix(ringMatrixForHeading(heading));
        clipPlane_->setClipPlane(clipPlaneForHeading(heading));
        pointerTransform_->setMatrix(pointerMatrixForHeading(heading));
      }
    }
  }
  // Must follow the updates above, as the cull reads the matrices on its way down.
  osg::Group::traverse(nv);
}

}  // namespace rosette
