/*
 * Keeps the pose, colour and flags of one placed thing and turns them into scene-graph state. Pose
 * setters store a value and empty the cached bounding box; updatePlacement takes the empty box as
 * the sign of a stale placement and rebuilds matrix and horizon culling only then. A subclass
 * builds the root node, createNodes gives it mask, callbacks and state, and the destructor cuts
 * those links again. Visibility, picking and shadow flags live in the root's node mask, so without
 * a root they read false and writes are dropped.
 */
#include "scene/object.h"

#include "platform/utf16.h"
#include "scene/exact_cast.h"
#include "scene/object_callbacks.h"
#include "scene/prefetch.h"
#include "scene/text_object.h"

#include <osg/AlphaFunc>
#include <osg/ComputeBoundsVisitor>
#include <osg/Polytope>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

namespace {

std::uint32_t renderMask = 0xFFFFFFFFu;

// WGS84 polar and equatorial radii of the horizon-culling deviation.
const double POLAR_RADIUS = 6356752.3142;
const double EQUATORIAL_RADIUS = 6378137.0;

double toRadians(double degrees) { return degrees * (M_PI / 180.0); }
double toDegrees(double radians) { return radians * (180.0 / M_PI); }

// Cosine below which an object at height h above the ellipsoid sinks behind
// the horizon, seen from any eye.
float horizonDeviation(double h) {
  // The result is 0 at h = 0 and falls towards -1 as h grows: h = 10000 gives about -0.056, so a
  // high object stays in view a little past the point where its ground position turns away.
  return float(-std::sqrt(2.0 * POLAR_RADIUS * h + h * h) / (h + EQUATORIAL_RADIUS));
}

// Cuts the links from the node back to its object first, because others may still hold the node
// after this reference goes. Each removal shortens the parent list, so taking parent 0 repeatedly
// reaches them all.
void releaseNode(osg::ref_ptr<osg::Node>& node) {
  if (!node) return;
  if (auto* callback = dynamic_cast<MRV::ObjectCallback*>(node->getUpdateCallback())) callback->detach();
  node->setCullCallback(nullptr);
  node->setUpdateCallback(nullptr);
  if (auto* adapter = dynamic_cast<MRV::ObjectAdapter*>(node->getUserData())) adapter->object = nullptr;
  while (node->getNumParents() > 0) node->getParent(0)->removeChild(node.get());
  node = nullptr;
}

osg::StateSet* stateSetOf(osg::Node* node) { return node ? node->getStateSet() : nullptr; }

constexpr std::size_t CACHE_LINE = 64;
// The members of the largest object kind (a 3-D model) span five lines.
constexpr std::size_t OBJECT_MEMBER_LINES = 5;

// Where a node keeps its mask, which the node's interface gives only by value.
struct NodeMaskPlace : osg::Node {
  // Naming the member through the derived struct satisfies protected access, while the member
  // pointer has the base type and so applies to any node; no NodeMaskPlace is ever created.
  static const void* of(const osg::Node* node) { return &(node->*(&NodeMaskPlace::_nodeMask)); }
};

// Where a label's drawable keeps the settings its setters compare first.
struct TextSettingPlaces : osgText::Text {
  static const void* alignment(const osgText::Text* text) { return &(text->*(&TextSettingPlaces::_alignment)); }
  static const void* backdrop(const osgText::Text* text) { return &(text->*(&TextSettingPlaces::_backdropType)); }
};

}  // namespace

void setRenderMask(std::uint32_t mask) { renderMask = mask; }
std::uint32_t getRenderMask() { return renderMask; }

ObjectColor selectedObjectColor = {1, 0, 0};
ObjectColor hoveredObjectColor = {1, 1, 0};
ObjectColor selectedPointColor = {0, 1, 0};
ObjectColor pointColor = {1, 0, 0};
void setSelectedObjectColor(float r, float g, float b) { selectedObjectColor = {r, g, b}; }
void setHoveredObjectColor(float r, float g, float b) { hoveredObjectColor = {r, g, b}; }
void setSelectedPointColor(float r, float g, float b) { selectedPointColor = {r, g, b}; }
void setPointColor(float r, float g, float b) { pointColor = {r, g, b}; }

std::string toAnsiString(const std::u16string& text) {
  char buffer[ANSI_PATH_MAX_BYTES + 1] = {};
  if (utf16ToUtf8Buffer(text.c_str(), buffer, sizeof buffer) != 0) return std::string();
  return std::string(buffer);
}

namespace MRV {

Object::Object(SceneHost* host) : sceneManager(host) { invalidateBounds(); }

// Runs after the subclass destructor, which can therefore still use the nodes. The cull callback
// belongs to the root, so its plain pointer is cleared once the root is released.
Object::~Object() {
  releaseNode(rootNode);
  releaseNode(secondaryNode);
  clusterCallback = nullptr;
}

void Object::invalidateBounds() { cachedBounds.init(); }

osg::ref_ptr<osg::MatrixTransform> Object::makeRootTransform() const {
  if (onGlobe()) return new AutoRotateMatrixTransform;
  return new osg::MatrixTransform;
}

void Object::setHighlightState(int state) { highlightState = state; }

// The field holds radians only on the globe; on the screen it is a pixel position and passes
// unconverted. setLongitude(180) stores about 3.1416 in the first case and 180 in the second.
double Object::getLongitude() { return onGlobe() ? toDegrees(longitude) : longitude; }
double Object::getLatitude() { return onGlobe() ? toDegrees(latitude) : latitude; }
double Object::getAltitude() { return altitude; }
double Object::getRotationX() { return toDegrees(rotationX); }
double Object::getRotationY() { return toDegrees(rotationY); }
double Object::getRotationZ() { return toDegrees(rotationZ); }
double Object::getScale() { return scale; }
double Object::getRed() { return red; }
double Object::getGreen() { return green; }
double Object::getBlue() { return blue; }
double Object::getAlpha() { return alpha; }

void Object::setLongitude(double degrees) {
  longitude = onGlobe() ? toRadians(degrees) : degrees;
  invalidateBounds();
}
void Object::setLatitude(double degrees) {
  latitude = onGlobe() ? toRadians(degrees) : degrees;
  invalidateBounds();
}
void Object::setAltitude(double metres) {
  altitude = metres;
  invalidateBounds();
}
void Object::setRotationX(double degrees) {
  rotationX = toRadians(degrees);
  invalidateBounds();
}
void Object::setRotationY(double degrees) {
  rotationY = toRadians(degrees);
  invalidateBounds();
}
void Object::setRotationZ(double degrees) {
  rotationZ = toRadians(degrees);
  invalidateBounds();
}
void Object::setScale(double value) {
  scale = value;
  invalidateBounds();
}
void Object::setAlpha(double a) { setColor(getRed(), getGreen(), getBlue(), a); }
// Out-of-range values are clamped, not refused: (2, -3, 0.5, 1.5) is stored as 1, -1, 0.5, 1. The
// bounds stay valid, as colour moves nothing.
void Object::setColor(double r, double g, double b, double a) {
  red = std::clamp(r, -1.0, 1.0);
  green = std::clamp(g, -1.0, 1.0);
  blue = std::clamp(b, -1.0, 1.0);
  alpha = std::clamp(a, 0.0, 1.0);
}

void Object::setPickable(bool on) { setNodeMaskBits(OBJECT_MASK_PICKABLE, on); }
bool Object::isPickable() { return hasNodeMaskBits(OBJECT_MASK_PICKABLE); }
void Object::setVisible(bool on) { setNodeMaskBits(OBJECT_MASK_VISIBLE, on); }
bool Object::isVisible() { return hasNodeMaskBits(OBJECT_MASK_VISIBLE); }
void Object::setCastsShadow(bool on) { setNodeMaskBits(castBit(), on); }
bool Object::getCastsShadow() { return hasNodeMaskBits(castBit()); }
// The two bits are written as opposites: for the plain kind, on sets 0x10000 and clears 0x40, off
// does the reverse.
void Object::setReceivesShadow(bool on) {
  setNodeMaskBits(receiveBit(), on);
  setNodeMaskBits(OBJECT_MASK_NO_SHADOW_RECEIVED, !on);
}
bool Object::getReceivesShadow() { return hasNodeMaskBits(receiveBit()); }

void Object::setAlphaThreshold(float threshold) {
  osg::StateSet* ss = stateSetOf(rootNode.get());
  if (!ss) return;
  if (auto* func = dynamic_cast<osg::AlphaFunc*>(ss->getAttribute(osg::StateAttribute::ALPHAFUNC)))
    func->setReferenceValue(threshold);
}

float Object::getAlphaThreshold() {
  osg::StateSet* ss = stateSetOf(rootNode.get());
  if (!ss) return 0;
  auto* func = dynamic_cast<osg::AlphaFunc*>(ss->getAttribute(osg::StateAttribute::ALPHAFUNC));
  return func ? func->getReferenceValue() : 0;
}

void Object::setAutoRotate(bool on) {
  if (auto* transform = exactOrDynamicCast<AutoRotateMatrixTransform>(rootNode.get())) {
    // Set every field: the node's line is written only on a change.
    if (transform->getAutoRotate() != on) transform->setAutoRotate(on);
    // Done even when the flag is unchanged, so the next updatePlacement rebuilds the matrix.
    invalidateBounds();
  }
}

bool Object::getAutoRotate() {
  auto* transform = exactOrDynamicCast<AutoRotateMatrixTransform>(rootNode.get());
  return transform && transform->getAutoRotate();
}

void Object::setDepthTest(bool on) {
  if (!rootNode || !sceneManager) return;
  const osg::StateAttribute::GLModeValue value = on ? osg::StateAttribute::ON : osg::StateAttribute::OFF;
  rootNode->getOrCreateStateSet()->setMode(GL_DEPTH_TEST, value);
  if (osg::StateSet* ss = stateSetOf(secondaryNode.get())) ss->setMode(GL_DEPTH_TEST, value);
  invalidateBounds();
}

bool Object::getDepthTest() {
  osg::StateSet* ss = stateSetOf(rootNode.get());
  if (!ss || !sceneManager) return false;
  return (ss->getMode(GL_DEPTH_TEST) & osg::StateAttribute::ON) != 0;
}

bool Object::isInView() {
  if (!rootNode) return false;
  if (!sceneManager) return true;
  osgViewer::View* view = sceneManager->getMainView();
  osg::Camera* camera = sceneManager->getMainCamera();
  if (!view || !camera) return false;
  auto* callback = dynamic_cast<ObjectClusterCullingCallback*>(rootNode->getCullCallback());
  const double deviation = callback ? callback->getDeviation() : 0.0;
  double distance = 0, facing = 0;
  sceneManager->computeEyeDistance(getLatitude(), getLongitude(), getAltitude(), &distance, &facing);
  // The deviation is the lowest cosine still seen over the horizon: with -0.056, a facing of -0.1
  // is hidden, while 0.02 goes on to the frustum test. updatePlacement passes -1 when it is asked
  // for no horizon test.
  if (deviation > facing) return false;
  osg::Polytope frustum;
  frustum.setToUnitFrustum();
  frustum.transformProvidingInverse(camera->getViewMatrix() * camera->getProjectionMatrix());
  return frustum.contains(rootNode->getBound());
}

bool Object::isBoundingBoxDirty() { return !cachedBounds.valid(); }
double Object::getReservedValue() { return reservedValue; }

bool Object::createNodes() {
  if (!rootNode) return false;
  // A new node's mask has all bits set, so it is emptied first; otherwise turning flags on would
  // change nothing and unrelated bits would stay. A plain object ends with 0x10106.
  rootNode->setNodeMask(0);
  if (secondaryNode && secondaryNode->getNodeMask() == 0xFFFFFFFFu) secondaryNode->setNodeMask(0);
  setPickable(true);
  setVisible(true);
  setCastsShadow(true);
  setReceivesShadow(true);
  rootNode->setUpdateCallback(new ObjectCallback(this));
  rootNode->setUserData(new ObjectAdapter(this));
  osg::StateSet* ss = rootNode->getOrCreateStateSet();
  ss->setMode(GL_ALPHA_TEST, osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.0f), osg::StateAttribute::ON);
  ss->setMode(GL_DEPTH_TEST, osg::StateAttribute::ON);
  if (!sceneManager) {
    rootNode->setCullCallback(new StaticObjectVisibleCullingCallback);
  } else if (!clusterCallback) {
    // The root's reference keeps the callback alive; the member is a plain pointer. A second
    // createNodes finds it set and keeps it.
    clusterCallback = new ObjectClusterCullingCallback;
    rootNode->setCullCallback(clusterCallback);
    rootNode->setCullingActive(false);
  }
  return true;
}

// Each new revision empties the bounds once: seen 3 against 5 invalidates and stores 5, and the
// next call with 5 does nothing.
void Object::checkRevision(osg::Node*) {
  if (!sceneManager) return;
  const int revision = sceneManager->getTerrainRevision();
  if (revision > revisionSeen) {
    revisionSeen = revision;
    invalidateBounds();
  }
}

void Object::resetRevision() { revisionSeen = 0; }

// Filling the cache also tells updatePlacement that the placement is current. A subtree without
// geometry yields an invalid box, so it is measured again at the next call.
osg::BoundingBox Object::getBoundingBox() {
  if (rootNode && !cachedBounds.valid()) {
    osg::ComputeBoundsVisitor visitor;
    rootNode->accept(visitor);
    cachedBounds = visitor.getBoundingBox();
  }
  return cachedBounds;
}

void Object::setNodeMaskBits(std::uint32_t bits, bool on) {
  if (!rootNode) return;
  const std::uint32_t mask = rootNode->getNodeMask();
  const std::uint32_t wanted = on ? (mask | bits) : (mask & ~bits);
  // The evaluation sets these every field; an unchanged mask is not
  // written, so the node's memory stays clean.
  if (wanted != mask) rootNode->setNodeMask(wanted);
}

bool Object::hasNodeMaskBits(std::uint32_t bits) { return rootNode && (rootNode->getNodeMask() & bits) != 0; }

void Object::prefetchMembers(bool all) const {
  const std::size_t lines = all ? OBJECT_MEMBER_LINES : 1;
  for (std::size_t line = 0; line < lines; ++line) prefetchAt(this, line * CACHE_LINE);
}

void Object::prefetchRootNode(bool all) const {
  const osg::Node* node = rootNode.get();
  if (!node) return;
  __builtin_prefetch(NodeMaskPlace::of(node));
  if (!all) return;
  prefetchAt(node, 0);  // the type, asked by the facing setter
  // On the globe the root can face the eye; its facing flag ends it.
  if (onGlobe()) prefetchAt(node, sizeof(AutoRotateMatrixTransform) - 1);
  // Only an exact Text passes, which is what makes the static_cast below valid; other kinds get no
  // drawable hint.
  if (typeid(*this) == typeid(Text)) {
    if (const osgText::Text* text = static_cast<const Text*>(this)->getTextDrawable()) {
      __builtin_prefetch(TextSettingPlaces::alignment(text));
      __builtin_prefetch(TextSettingPlaces::backdrop(text));
    }
  }
}

osg::EllipsoidModel* Object::placementEllipsoid() const {
  if (!sceneManager || !sceneManager->hasTerrain()) return nullptr;
  return sceneManager->getEllipsoid();
}

void Object::updatePlacement(osg::MatrixTransform* transform, double s, bool horizonTest, float modelRadius) {
  if (!transform || cachedBounds.valid()) return;
  // Measured under the old matrix; this also marks the placement current.
  const osg::BoundingBox box = getBoundingBox();
  const osg::Quat rotation(rotationX, osg::X_AXIS, rotationY, osg::Y_AXIS, rotationZ, osg::Z_AXIS);
  osg::EllipsoidModel* ellipsoid = placementEllipsoid();
  if (!ellipsoid) {
    osg::Matrixd m = osg::Matrixd::translate(longitude, latitude, altitude);
    // A preMult acts before what the matrix already holds, so a vertex is scaled, then rotated,
    // then moved: with s = 2, no rotation and a shift of 10 along x, the point (1, 0, 0) lands at
    // x = 12.
    m.preMultRotate(rotation);
    m.preMultScale(osg::Vec3d(s, s, s));
    transform->setMatrix(m);
    return;
  }
  osg::Vec3d p;
  ellipsoid->convertLatLongHeightToXYZ(latitude, longitude, 0.0, p.x(), p.y(), p.z());
  osg::Matrixd m;
  // The frame is built at height 0 and the altitude added later along the unit up vector, so p
  // stays the ground point that the culling callback is given.
  ellipsoid->computeLocalToWorldTransformFromLatLongHeight(latitude, longitude, 0.0, m);
  reservedValue = 0;
  osg::Vec3d up = ellipsoid->computeLocalUpVector(p.x(), p.y(), p.z());
  up.normalize();
  m.preMultRotate(rotation);
  m.preMultScale(osg::Vec3d(s, s, s));
  m.postMultTranslate(up * altitude);
  transform->setMatrix(m);  // also dirties the cached inverse and the bound
  transform->dirtyBound();

  if (!clusterCallback) return;
  float deviation = -1.0f;
  float radius = -1.0f;
  if (horizonTest) {
    const osg::Vec3d extent = box.valid() ? osg::Vec3d(box._max - box._min) : osg::Vec3d();
    // up can point along negative axes and make the product negative, hence the absolute value:
    // extent * up = -20 with s = 2 and altitude 100 gives h = 140. An invalid box leaves the
    // altitude alone.
    const double h = std::fabs(s * (extent * up)) + altitude;
    deviation = horizonDeviation(h);
    radius = modelRadius;
  }
  clusterCallback->set(osg::Vec3(p), osg::Vec3(up), deviation, radius);
  osg::Matrixd inverse;
  // Position and normal were passed in world space; the inverse of the matrix just set relates
  // them to the root's own frame, so this has to follow setMatrix.
  inverse.invert(transform->getMatrix());
  clusterCallback->transform(inverse);
}

// A null object just clears the selection. An old selection that was also hovered loses both
// roles, so the hover pointer goes along with its highlight.
void selectObject(ObjectSelection& selection, Object* obj) {
  if (selection.selectedObject && selection.selectedObject != obj) {
    selection.selectedObject->setHighlightState(0);
    if (selection.hoveredObject == selection.selectedObject) selection.hoveredObject = nullptr;
  }
  selection.selectedObject = obj;
  if (obj) obj->setHighlightState(1);
}

void hoverObject(ObjectSelection& selection, Object* obj) {
  // Leaving an object that is also selected returns it to 1, not 0, so the selection stays marked
  // after the pointer has passed. A null object only ends the hover.
  if (selection.hoveredObject && selection.hoveredObject != obj)
    selection.hoveredObject->setHighlightState(selection.hoveredObject == selection.selectedObject ? 1 : 0);
  selection.hoveredObject = obj;
  if (obj) obj->setHighlightState(2);
}

}  // namespace MRV
