// Scene objects entering and leaving the globe view, the window's mouse and
// size events, and the window-to-globe queries (picking).
#include <osg/Math>
#include <osgGA/EventQueue>
#include <osgUtil/CullVisitor>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include <algorithm>
#include <cmath>

#include "globe/wgs84.h"
#include "scene/itinerary.h"
#include "scene/object_callbacks.h"
#include "view/scene_manager.h"
#include "view/scene_manager_callbacks.h"

namespace MRV {

namespace {

// Lets a traversal enter any node that has at least one mask bit set; a node with mask 0 is still
// skipped.
constexpr unsigned ALL_NODES = ~0u;

// Wraps an object's nodes in a group of their own; the secondary node
// shares the root's state set.
osg::Group* makeWrapper(Object* object) {
  osg::ref_ptr<osg::Group> wrapper = new osg::Group;
  osg::Node* root = object->getRootNode();
  wrapper->addChild(root);
  if (osg::Node* secondary = object->getSecondaryNode()) {
    // Replaces any state set the secondary node had. Because the set is shared, a later change to
    // the root's modes shows on both nodes.
    secondary->setStateSet(root->getStateSet());
    wrapper->addChild(secondary);
  }
  // The group comes back with no reference held, so the caller must hand it to a parent or a
  // ref_ptr at once.
  return wrapper.release();
}

// Takes a node out of every wrapper it is in, and every wrapper out of the
// scene.
void detachFromWrappers(osg::Node* node) {
  if (!node) return;
  // Each pass removes parent 0, so the list shrinks until it is empty. The ref_ptr keeps the
  // wrapper alive after it has lost its last parent, until the node is out of it. Each parent is
  // taken to be a wrapper: any other group holding the node would be pulled out of the scene as
  // well.
  while (node->getNumParents() > 0) {
    osg::ref_ptr<osg::Group> wrapper = node->getParent(0);
    while (wrapper->getNumParents() > 0) wrapper->getParent(0)->removeChild(wrapper.get());
    wrapper->removeChild(node);
  }
}

// The matrix from world to window coordinates of a camera (y from the bottom).
bool worldToWindow(const osg::Camera* camera, osg::Matrixd& m) {
  if (!camera || !camera->getViewport()) return false;
  // OSG multiplies row vectors from the left, so the matrices apply in reading order and a point
  // is converted as point * m, including the perspective divide.
  m = camera->getViewMatrix() * camera->getProjectionMatrix() * camera->getViewport()->computeWindowMatrix();
  return true;
}

// The nearest point of the globe on the segment, if any.
bool hitGlobe(osg::Node* globe, const osg::Vec3d& start, const osg::Vec3d& end, osg::Vec3d& hit) {
  osg::ref_ptr<osgUtil::LineSegmentIntersector> segment = new osgUtil::LineSegmentIntersector(start, end);
  osgUtil::IntersectionVisitor visitor(segment.get());
  visitor.setTraversalMask(ALL_NODES);
  globe->accept(visitor);
  if (!segment->containsIntersections()) return false;
  // Intersections are sorted from the start of the segment, so the caller must put the viewer's
  // end first. On a miss, hit keeps its old value.
  hit = segment->getFirstIntersection().getWorldIntersectPoint();
  return true;
}

}  // namespace

// --- objects in the scene ---------------------------------------------------------

void SceneManager::addSceneObject(Object* object) {
  // An object without a root node is not listed, so it does not pass into the list's ownership.
  if (!object || !object->getRootNode()) return;
  // Listed once only: the list owns its objects and deletes each entry.
  if (std::find(addedObjects.begin(), addedObjects.end(), object) != addedObjects.end()) return;
  // Listed before any group is looked up: if that group does not exist, the object is still owned
  // and can be removed, but is not drawn.
  addedObjects.push_back(object);

  // Objects with a scene manager live on the globe; the others are fixed to the screen.
  if (object->getSceneManager()) {
    // A route's markers and its line go to different groups, each in its own wrapper.
    // pickControlPoint searches only the marker group, so the line cannot be hit there.
    if (dynamic_cast<Itinerary*>(object)) {
      osg::ref_ptr<osg::Group> markers = new osg::Group;
      markers->addChild(object->getRootNode());
      if (controlPointGroup.valid()) controlPointGroup->addChild(markers.get());
      if (osg::Node* line = object->getSecondaryNode()) {
        osg::ref_ptr<osg::Group> lineWrapper = new osg::Group;
        lineWrapper->addChild(line);
        if (routeLineGroup.valid()) routeLineGroup->addChild(lineWrapper.get());
      }
    } else if (objectGroup.valid()) {
      objectGroup->addChild(makeWrapper(object));
    }
    return;
  }

  // Screen-fixed: drawn by the screen-space camera, and its drop shadow by
  // the overlay camera.
  osg::Node* root = object->getRootNode();
  // This must come before makeWrapper: it makes sure the root has a state set, which the secondary
  // node then shares.
  root->getOrCreateStateSet()->setMode(GL_DEPTH_TEST, osg::StateAttribute::ON);
  if (hudCamera.valid()) hudCamera->addChild(makeWrapper(object));
  if (overlayCamera.valid()) {
    // A second wrapper around the same nodes, so the object has two parents; detachFromWrappers
    // clears both on removal.
    osg::ref_ptr<osg::Group> shadowCopy = makeWrapper(object);
    shadowCopy->setCullCallback(new StaticObjectOffsetCallback(this));
    osg::StateSet* ss = shadowCopy->getOrCreateStateSet();
    // OVERRIDE carries the switched-off lighting down over what the object's own state sets say.
    ss->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
    ss->setMode(GL_DEPTH_TEST, osg::StateAttribute::ON);
    overlayCamera->addChild(shadowCopy.get());
  }
}

// Takes the object out of the scene and the list without deleting it, so ownership goes back to
// the caller. The pointer is only compared until it is found in the list, and null or an unlisted
// object gives false.
bool SceneManager::removeSceneObject(Object* object) {
  auto it = std::find(addedObjects.begin(), addedObjects.end(), object);
  if (it == addedObjects.end()) return false;
  detachFromWrappers(object->getRootNode());
  detachFromWrappers(object->getSecondaryNode());
  addedObjects.erase(it);
  return true;
}

void StaticObjectOffsetCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  osg::Group* group = node ? node->asGroup() : nullptr;
  if (!group || group->getNumChildren() == 0 || !group->getChild(0)) {
    traverse(node, nv);
    return;
  }
  // Returning without a traversal leaves out the whole copy, so an object that casts no shadow
  // draws none. The mask is read on each call, so a change takes effect at the next cull.
  if (!(group->getChild(0)->getNodeMask() & OBJECT_MASK_CAST_BITS)) return;
  // Only culling needs the shift; other visitors pass through to the children unmoved.
  if (!nv || nv->getVisitorType() != osg::NodeVisitor::CULL_VISITOR) {
    traverse(node, nv);
    return;
  }
  auto* cv = dynamic_cast<osgUtil::CullVisitor*>(nv);
  if (!cv || !manager_) return;
  const double d = manager_->shadowOffset;
  const double a = osg::DegreesToRadians(manager_->staticLightAngle);
  // The angle runs from +y towards +x: with an offset of 10, an angle of 0 shifts by (0, 10) and
  // 90 degrees by (10, 0).
  osg::ref_ptr<osg::RefMatrix> offset = new osg::RefMatrix(osg::Matrixd::translate(d * std::sin(a), d * std::cos(a), 0));
  // The matrix stands as the whole model-view matrix during the traversal, and the pop below must
  // balance it or what is culled next would be shifted too.
  cv->pushModelViewMatrix(offset.get(), osg::Transform::ABSOLUTE_RF);
  traverse(node, nv);
  cv->popModelViewMatrix();
}

// --- input ----------------------------------------------------------------------

namespace {

// The main view's event queue, turned to y upwards, and the window height;
// null without a view.
osgGA::EventQueue* upwardQueue(SceneManager* m, int* windowHeight) {
  // On a null return the height is left unwritten; the callers start it at 0 and use it only with
  // a queue.
  if (!m || !m->viewer.valid() || !m->mainView.valid()) return nullptr;
  osgGA::EventQueue* queue = m->mainView->getEventQueue();
  if (!queue) return nullptr;
  queue->getCurrentEventState()->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_UPWARDS);
  const osg::GraphicsContext* gc = m->mainView->getCamera()->getGraphicsContext();
  *windowHeight = gc && gc->getTraits() ? gc->getTraits()->height : 0;
  return queue;
}

}  // namespace

// Takes y from the top of the window and flips it for the queue: in a window 600 high, y = 10 is
// sent as 590. Motion and release do the same.
void ViewInput::mouseButtonPress(int x, int y, unsigned button) {
  int h = 0;
  if (osgGA::EventQueue* q = upwardQueue(sceneManager, &h)) q->mouseButtonPress(float(x), float(h - y), button, q->getTime());
}

void ViewInput::mouseMotion(int x, int y) {
  int h = 0;
  if (osgGA::EventQueue* q = upwardQueue(sceneManager, &h)) q->mouseMotion(float(x), float(h - y), q->getTime());
}

void ViewInput::mouseButtonRelease(int x, int y, unsigned button) {
  int h = 0;
  if (osgGA::EventQueue* q = upwardQueue(sceneManager, &h))
    q->mouseButtonRelease(float(x), float(h - y), button, q->getTime());
}

// Only the sign of delta counts: 120 and 240 both send one step up. Zero sends nothing.
void ViewInput::mouseScroll(int delta) {
  int h = 0;
  if (delta == 0) return;
  if (osgGA::EventQueue* q = upwardQueue(sceneManager, &h))
    q->mouseScroll(delta < 0 ? osgGA::GUIEventAdapter::SCROLL_DOWN : osgGA::GUIEventAdapter::SCROLL_UP, q->getTime());
}

void ViewInput::resize(int width, int height) {
  SceneManager* m = sceneManager;
  if (!m || !m->viewer.valid() || !m->mainView.valid()) return;
  // Without an output view the main view fills both places, and the loops below skip the repeat.
  osgViewer::View* views[2] = {m->mainView.get(), m->outputView.valid() ? m->outputView.get() : m->mainView.get()};
  osg::GraphicsContext* resizedContext = nullptr;
  for (osgViewer::View* view : views) {
    osg::GraphicsContext* gc = view->getCamera()->getGraphicsContext();
    // Two views may draw into one graphics context, which is then resized only once.
    if (!gc || gc == resizedContext || !gc->getTraits()) continue;
    if (gc->getTraits()->width != width || gc->getTraits()->height != height) gc->resized(0, 0, width, height);
    resizedContext = gc;
  }
  for (int i = 0; i < 2; ++i) {
    if (i == 1 && views[1] == views[0]) break;
    osgGA::EventQueue* queue = views[i]->getEventQueue();
    const osgGA::GUIEventAdapter* state = queue->getCurrentEventState();
    // The queue keeps its own idea of the window size, so it is checked apart from the context. A
    // repeated call with the same size sends no further event.
    if (state->getWindowWidth() != width || state->getWindowHeight() != height) {
      queue->windowResize(0, 0, width, height, queue->getTime());
      views[i]->getCamera()->setViewport(0, 0, width, height);
    }
  }
}

// --- window and globe -------------------------------------------------------------

void ViewInput::latLonToWindow(double latitude, double longitude, int* x, int* y) {
  SceneManager* m = sceneManager;
  if (!m || !m->viewer.valid() || !m->mainView.valid() || !m->ellipsoid.valid()) return;
  osg::Matrixd toWindow;
  // Without a viewport there is no window position, and x and y stay as the caller set them.
  if (!worldToWindow(m->mainView->getCamera(), toWindow)) return;
  // The point lies on the ellipsoid at height 0, not on the terrain. Nothing checks whether it
  // faces the camera, so a point on the far side also gets a position.
  const osg::Vec3d world = globe::geodeticToGeocentric(longitude, latitude, 0.0);
  const osg::Vec3d window = world * toWindow;
  *x = int(window.x());
  *y = int(window.y());
}

// Here y counts from the bottom of the window, unlike in the mouse events above. When nothing is
// found, latitude and longitude keep the caller's values.
void ViewInput::pickLatLon(int x, int y, double* latitude, double* longitude) {
  SceneManager* m = sceneManager;
  if (!m || !m->viewer.valid() || !m->mainView.valid() || !m->ellipsoid.valid() || !m->mapNode.valid()) return;
  osg::Matrixd toWindow;
  if (!worldToWindow(m->mainView->getCamera(), toWindow)) return;
  const osg::Matrixd fromWindow = osg::Matrixd::inverse(toWindow);
  osg::Vec3d hit;
  // Window depth is 0 at the near plane and 1 at the far plane, so a start at -1 lies in front of
  // the near plane and terrain close to the camera is still hit.
  bool found = hitGlobe(m->mapNode.get(), osg::Vec3d(x, y, -1) * fromWindow, osg::Vec3d(x, y, 1) * fromWindow, hit);
  if (!found) {
    // Beside the globe: the globe point on the way to the earth's centre.
    const osg::Vec3d centre = osg::Vec3d(0, 0, 0) * toWindow;
    // Placed at the depth of the earth's centre, the point lies beside the globe, and the segment
    // from there to the centre meets the surface on that side. A click to the right of the globe
    // thus gives a point near its right edge.
    const osg::Vec3d level = osg::Vec3d(x, y, centre.z()) * fromWindow;
    found = hitGlobe(m->mapNode.get(), level, osg::Vec3d(0, 0, 0), hit);
  }
  if (!found) return;
  const osg::Vec3d geo = globe::geocentricToGeodetic(hit);
  *latitude = geo.y();
  *longitude = geo.x();
}

// Screen-fixed objects are tried first and win over objects on the globe behind them. Within each
// search the nearest hit comes first, and its node path is walked from the top down.
Object* ViewInput::pickObject(int x, int y) {
  SceneManager* m = sceneManager;
  if (!m || !m->hudCamera.valid() || !m->viewer.valid() || !m->mainView.valid()) return nullptr;

  // A hidden screen-space camera must not catch clicks.
  if (m->hudCamera->getNodeMask() != 0) {
    osgUtil::LineSegmentIntersector::Intersections hits;
    if (m->mainView->computeIntersections(m->hudCamera.get(), osgUtil::Intersector::WINDOW, float(x), float(y), hits,
                                          ALL_NODES)) {
      for (const auto& hit : hits)
        for (osg::Node* node : hit.nodePath) {
          Object* object = objectOfNode(node);
          // This search enters nodes whatever their mask bits, so the object itself is asked; the
          // globe search below filters by mask instead.
          if (object && object->isPickable()) return object;
        }
    }
  }

  osg::Camera* camera = m->mainView->getCamera();
  if (camera->getNodeMask() == 0 || !m->objectGroup.valid() || m->objectGroup->getNumParents() == 0) return nullptr;
  osgUtil::LineSegmentIntersector::Intersections hits;
  // The path limits the search to the object group and supplies the transforms above it, so
  // terrain in front does not count as a hit.
  const osg::NodePath path = m->objectGroup->getParentalNodePaths()[0];
  if (!m->mainView->computeIntersections(camera, osgUtil::Intersector::WINDOW, float(x), float(y), path, hits,
                                         OBJECT_MASK_PICKABLE))
    return nullptr;
  for (const auto& hit : hits)
    for (osg::Node* node : hit.nodePath) {
      Object* object = objectOfNode(node);
      if (!object) continue;
      // computeEyeDistance writes nothing without a manipulator; facing then stays -1 and the
      // object is not picked.
      double distance = 0, facing = -1;
      m->computeEyeDistance(object->getLatitude(), object->getLongitude(), object->getAltitude(), &distance, &facing);
      // Facing is the cosine between the local vertical and the direction to the eye: 1 straight
      // below it, 0 at the horizon, negative beyond. A hit beyond the horizon is passed over and
      // the search goes on.
      if (facing >= 0) return object;
    }
  return nullptr;
}

Itinerary* ViewInput::pickControlPoint(int x, int y, int* index) {
  SceneManager* m = sceneManager;
  if (!m || !m->mainView.valid()) return nullptr;
  osg::Camera* camera = m->mainView->getCamera();
  if (camera->getNodeMask() == 0) return nullptr;
  if (m->controlPointGroup.valid() && m->controlPointGroup->getNumParents() > 0) {
    osgUtil::LineSegmentIntersector::Intersections hits;
    const osg::NodePath path = m->controlPointGroup->getParentalNodePaths()[0];
    if (m->mainView->computeIntersections(camera, osgUtil::Intersector::WINDOW, float(x), float(y), path, hits,
                                          OBJECT_MASK_PICKABLE)) {
      for (const auto& hit : hits)
        for (osg::Node* node : hit.nodePath) {
          auto* route = dynamic_cast<Itinerary*>(objectOfNode(node));
          // Only a matrix transform on the path can be a marker; a null from objectOfNode passes
          // through the cast and is skipped here.
          if (!route || !dynamic_cast<osg::MatrixTransform*>(node) || node->getNumParents() == 0) continue;
          // The marker's place among its siblings is its control point's index, so the transforms
          // must stay in the order of the route's points.
          const int i = int(node->getParent(0)->getChildIndex(node));
          double latitude = 0, longitude = 0;
          // Rejects an index for which the route has no point, such as that of another transform
          // on the path.
          if (!route->getControlPoint(unsigned(i), latitude, longitude)) continue;
          double distance = 0, facing = -1;
          // A control point has no altitude of its own here; the route's altitude serves for each
          // of them.
          m->computeEyeDistance(latitude, longitude, route->getAltitude(), &distance, &facing);
          if (facing >= 0) {
            *index = i;
            return route;
          }
        }
    }
  }
  *index = -1;
  return nullptr;
}

}  // namespace MRV
