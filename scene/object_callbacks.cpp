#include "scene/object_callbacks.h"

#include "scene/object.h"

#include <osg/Polytope>
#include <osgUtil/CullVisitor>

#include <cmath>

namespace MRV {

const char* const MAIN_VIEW_NAME = "MainView";

namespace {

// The frustum test widens the node's bounding sphere by tan(1.5), so an object
// is dropped only when it lies well outside the view.
const double FRUSTUM_RADIUS_FACTOR = std::tan(1.5);

osgUtil::CullVisitor* cullVisitorOf(osg::NodeVisitor* nv) {
  if (!nv || nv->getVisitorType() != osg::NodeVisitor::CULL_VISITOR) return nullptr;
  return nv->asCullVisitor();
}

osg::View* viewOf(osgUtil::CullVisitor* cv) { return cv ? cv->getRenderInfo().getView() : nullptr; }

bool outsideMainFrustum(osg::Node* node, osgUtil::CullVisitor* cv) {
  osg::View* view = viewOf(cv);
  if (!view || view->getName() != MAIN_VIEW_NAME || !view->getCamera()) return false;
  const osg::Camera* camera = view->getCamera();
  osg::Polytope frustum;
  frustum.setToUnitFrustum();
  frustum.transformProvidingInverse(camera->getViewMatrix() * camera->getProjectionMatrix());
  osg::BoundingSphere sphere = node->getBound();
  sphere.radius() *= float(FRUSTUM_RADIUS_FACTOR);
  return !frustum.contains(sphere);
}

}  // namespace

void ObjectCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  if (!object_) return;
  if (nv && nv->getFrameStamp()) {
    const int frame = int(nv->getFrameStamp()->getFrameNumber());
    if (frame != lastFrameNumber_) {
      lastFrameNumber_ = frame;
      object_->update();
    }
  }
  traverse(node, nv);
}

Object* objectOfNode(const osg::Node* node) {
  if (!node) return nullptr;
  auto* adapter = dynamic_cast<const ObjectAdapter*>(node->getUserData());
  return adapter ? adapter->object : nullptr;
}

void ObjectClusterCullingCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  if (!nv || !node || !(node->getNodeMask() & OBJECT_MASK_VISIBLE)) return;
  osgUtil::CullVisitor* cv = cullVisitorOf(nv);
  const osg::Node::NodeMask mask = node->getNodeMask();
  if (!cv || mask == 0xFFFFFFFFu || (getRenderMask() & OBJECT_MASK_CAST_BITS & mask) == 0) {
    traverse(node, nv);
    return;
  }
  // Drawn in this frame's main pass: the next pass (the shadow casters) draws
  // it unconditionally and takes the mark away.
  if (mask & OBJECT_MASK_MAIN_PASS_DRAWN) {
    traverse(node, nv);
    node->setNodeMask(node->getNodeMask() & ~OBJECT_MASK_MAIN_PASS_DRAWN);
    return;
  }
  if (cv->getTraversalMask() == OBJECT_MASK_MAIN_PASS_DRAWN) return;

  if (cull(nv, nullptr, nullptr)) return;
  // Beyond the local horizon plane but high enough to be seen over the globe.
  const float deviation = getDeviation();
  setDeviation(0.0f);
  const bool belowPlane = cull(nv, nullptr, nullptr);
  setDeviation(deviation);
  if (belowPlane) {
    traverse(node, nv);
    return;
  }
  if (!node->isCullingActive() && outsideMainFrustum(node, cv)) return;

  if (MRV::Object* object = objectOfNode(node)) object->checkRevision(node);
  traverse(node, nv);
  node->setNodeMask(node->getNodeMask() | OBJECT_MASK_MAIN_PASS_DRAWN);
}

void StaticObjectVisibleCullingCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  if (nv && node && (node->getNodeMask() & OBJECT_MASK_VISIBLE)) traverse(node, nv);
}

void AutoRotateMatrixTransform::accept(osg::NodeVisitor& nv) {
  if (!autoRotate_ || nv.getVisitorType() != osg::NodeVisitor::CULL_VISITOR || !nv.validNodeMask(*this)) {
    osg::MatrixTransform::accept(nv);
    return;
  }
  osgUtil::CullVisitor* cv = nv.asCullVisitor();
  if (!(getNodeMask() & OBJECT_MASK_VISIBLE) || !cv) return;
  osg::View* view = viewOf(cv);
  const osg::Camera* camera = view && view->getCamera() ? view->getCamera() : cv->getCurrentCamera();
  if (!camera) {
    osg::MatrixTransform::accept(nv);
    return;
  }
  const osg::Quat viewRotation = camera->getViewMatrix().getRotate();
  osg::Matrixd m = osg::Matrixd::translate(getMatrix().getTrans());
  m.preMultScale(getMatrix().getScale());
  m.preMultRotate(viewRotation.inverse());
  if (MRV::Object* object = objectOfNode(this)) {
    // The angles are taken as radians here: callers that turn a facing object
    // pass radians to the angle setters.
    m.preMultRotate(osg::Quat(object->getRotationX(), osg::X_AXIS, object->getRotationY(), osg::Y_AXIS,
                              object->getRotationZ(), osg::Z_AXIS));
  }
  setMatrix(m);
  osg::MatrixTransform::accept(nv);
}

}  // namespace MRV
