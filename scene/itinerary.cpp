/*
 * Keeps a route on the globe: control points shown as cylinder markers, and coloured, styled
 * samples from which the line is built. Markers are children of the control point group in the
 * same order as the lists of points and icons, and edits must keep the three in step. Setters do
 * not place anything themselves; they empty the markers' cached boxes or set the geometry flag.
 * The next update rebuilds the line as needed and places the markers whose box is empty, provided
 * the host has terrain and an ellipsoid. Icon textures are shared by all routes and must be loaded
 * before a marker can show them.
 */
#include "scene/itinerary.h"

#include "scene/object_callbacks.h"

#include <osg/BlendFunc>
#include <osg/ComputeBoundsVisitor>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/Material>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <cmath>

namespace MRV {

namespace {

// WGS84 radii of the horizon-culling deviation.
const double POLAR_RADIUS = 6356752.3142;
const double EQUATORIAL_RADIUS = 6378137.0;

// The marker shape: 36 sides, 10 m radius, 20 m high, facet normals.
const unsigned MARKER_SEGMENTS = 36;
const float MARKER_RADIUS = 10.0f;
const float MARKER_HEIGHT = 20.0f;
// The higher bin number draws the markers after the line, so they blend over it.
const int MARKER_RENDER_BIN = 300;
const int LINE_RENDER_BIN = 290;

// Textures by icon id, one map for the normal look and one for the selected look. A marker holds
// its own reference, so clearing the maps does not take the texture off markers already built.
std::map<int, osg::ref_ptr<osg::Texture2D>> pointIconTextures;
std::map<int, osg::ref_ptr<osg::Texture2D>> selectedPointIconTextures;

// Uses find because the [] operator would add an empty entry for each unknown id. An unknown id
// gives null.
osg::Texture2D* iconTexture(const std::map<int, osg::ref_ptr<osg::Texture2D>>& textures, int iconId) {
  auto it = textures.find(iconId);
  return it == textures.end() ? nullptr : it->second.get();
}

// A file that cannot be read leaves the id with the texture it had. Loading an id again replaces
// the map entry, but markers already built keep the former texture until their look is set again.
void loadIconTexture(std::map<int, osg::ref_ptr<osg::Texture2D>>& textures, int iconId, const std::string& file) {
  osg::ref_ptr<osg::Image> image = osgDB::readImageFile(file, osgDB::Registry::instance()->getOptions());
  if (!image) return;
  image->setDataVariance(osg::Object::DYNAMIC);
  // The icon's edges are clamped to its edge pixels, so no border colour is blended into the rim.
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
  textures[iconId] = texture;
}

osg::Material* materialOf(osg::Node* node) {
  osg::StateSet* ss = node ? node->getStateSet() : nullptr;
  return ss ? dynamic_cast<osg::Material*>(ss->getAttribute(osg::StateAttribute::MATERIAL)) : nullptr;
}

void setMarkerTexture(osg::Node* marker, osg::Texture2D* texture) {
  marker->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture, osg::StateAttribute::ON);
}

// Changes the colour but carries the alpha over, so selecting a marker does not undo its
// transparency.
void setMarkerDiffuse(osg::Node* marker, const ObjectColor& colour) {
  osg::Material* material = materialOf(marker);
  if (!material) return;
  const float a = material->getDiffuse(osg::Material::FRONT).a();
  material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(colour.r, colour.g, colour.b, a));
}

void setMaterialAlpha(osg::Node* marker, float a) {
  if (osg::Material* material = materialOf(marker)) material->setAlpha(osg::Material::FRONT_AND_BACK, a);
}

// A marker leaving its route no longer leads back to it (a node path may
// still hold it after the route is gone).
void detachMarker(osg::Node* marker) {
  marker->setCullCallback(nullptr);
  if (auto* adapter = dynamic_cast<ObjectAdapter*>(marker->getUserData())) adapter->object = nullptr;
}

// Touches the given bits alone: mask 6 with bits 2 becomes 4 when switched off and 6 again when
// switched on.
void setMaskBits(osg::Node* node, std::uint32_t bits, bool on) {
  const std::uint32_t mask = node->getNodeMask();
  node->setNodeMask(on ? (mask | bits) : (mask & ~bits));
}

}  // namespace

void loadPointIconTexture(int iconId, const std::string& file) { loadIconTexture(pointIconTextures, iconId, file); }
void loadSelectedPointIconTexture(int iconId, const std::string& file) {
  loadIconTexture(selectedPointIconTextures, iconId, file);
}
osg::Texture2D* pointIconTexture(int iconId) { return iconTexture(pointIconTextures, iconId); }
osg::Texture2D* selectedPointIconTexture(int iconId) { return iconTexture(selectedPointIconTextures, iconId); }
void clearPointIconTextures() {
  pointIconTextures.clear();
  selectedPointIconTextures.clear();
}

// The caller owns the route returned and deletes it. Null means that its nodes could not be made,
// in which case nothing is left behind.
Itinerary* createItinerary(SceneHost* sceneManager) {
  Itinerary* route = new Itinerary(sceneManager);
  if (!route->createNodes()) {
    delete route;
    return nullptr;
  }
  return route;
}

Itinerary::Itinerary(SceneHost* host) : Object(host) {}

// The nodes are reference-counted and can outlive the route, while each marker's adapter holds a
// plain pointer to it. The markers are therefore detached before they are removed.
Itinerary::~Itinerary() {
  styleBatches.clear();
  if (osg::Group* group = getControlPointGroup()) {
    for (unsigned i = 0; i < group->getNumChildren(); ++i) detachMarker(group->getChild(i));
    group->removeChildren(0, group->getNumChildren());
  }
  if (osg::Group* line = getRouteLineGroup()) line->removeChildren(0, line->getNumChildren());
}

// A route has no highlight as a whole; selection shows on a single marker through
// selectControlPoint.
void Itinerary::setHighlightState(int) {}

// Null for an index past the end as well as for a child of another type, so callers test one
// result for both.
ItineraryControlPointMatrixTransform* Itinerary::marker(unsigned n) const {
  osg::Group* group = getControlPointGroup();
  if (!group || n >= group->getNumChildren()) return nullptr;
  return dynamic_cast<ItineraryControlPointMatrixTransform*>(group->getChild(n));
}

// An empty box is the sign that a marker needs placing. update looks for it, and placeMarker fills
// the box again.
void Itinerary::emptyMarkerBoxes() {
  osg::Group* group = getControlPointGroup();
  if (!group) return;
  for (unsigned i = 0; i < group->getNumChildren(); ++i)
    if (auto* m = marker(i)) m->cachedBox.init();
}

// Position and altitude concern both markers and line, so these three setters empty the boxes and
// also mark the line's geometry as out of date.
void Itinerary::setLongitude(double degrees) {
  Object::setLongitude(degrees);
  emptyMarkerBoxes();
  geometryDirty = true;
}
void Itinerary::setLatitude(double degrees) {
  Object::setLatitude(degrees);
  emptyMarkerBoxes();
  geometryDirty = true;
}
void Itinerary::setAltitude(double metres) {
  Object::setAltitude(metres);
  emptyMarkerBoxes();
  geometryDirty = true;
}
// Rotation and scale enter the markers' matrices in placeMarker, so these setters leave the line's
// geometry flag alone.
void Itinerary::setRotationX(double degrees) {
  Object::setRotationX(degrees);
  emptyMarkerBoxes();
}
void Itinerary::setRotationY(double degrees) {
  Object::setRotationY(degrees);
  emptyMarkerBoxes();
}
void Itinerary::setRotationZ(double degrees) {
  Object::setRotationZ(degrees);
  emptyMarkerBoxes();
}
void Itinerary::setScale(double value) {
  Object::setScale(value);
  emptyMarkerBoxes();
}

// Repaints all samples in one colour, replacing colours given to them one by one. Markers take the
// alpha alone, since their colour tells selected from normal.
void Itinerary::setColor(double r, double g, double b, double a) {
  Object::setColor(r, g, b, a);
  const SampleColor colour = {float(r), float(g), float(b), float(a)};
  for (SampleColor& c : sampleColors) c = colour;
  if (osg::Group* group = getControlPointGroup())
    for (unsigned i = 0; i < group->getNumChildren(); ++i) setMaterialAlpha(group->getChild(i), float(a));
}

// Markers and line have separate shadow bits, so either can be switched by itself through the two
// mask setters. The getter answers true if one of them casts.
void Itinerary::setCastsShadow(bool on) {
  setPointNodeMaskBits(ROUTE_CAST_POINTS, on);
  setRouteNodeMaskBits(ROUTE_CAST_LINE, on);
}
bool Itinerary::getCastsShadow() { return hasNodeMaskBits(ROUTE_CAST_POINTS | ROUTE_CAST_LINE); }

void Itinerary::setReceivesShadow(bool on) {
  setPointNodeMaskBits(ROUTE_RECEIVE_POINTS, on);
  setRouteNodeMaskBits(ROUTE_RECEIVE_LINE, on);
  // The inverse bit has to move together with the receive bits, on both the markers and the line.
  setNodeMaskBits(OBJECT_MASK_NO_SHADOW_RECEIVED, !on);
}
bool Itinerary::getReceivesShadow() { return hasNodeMaskBits(ROUTE_RECEIVE_POINTS | ROUTE_RECEIVE_LINE); }

void Itinerary::setNodeMaskBits(std::uint32_t bits, bool on) {
  setPointNodeMaskBits(bits, on);
  setRouteNodeMaskBits(bits, on);
}
bool Itinerary::hasNodeMaskBits(std::uint32_t bits) { return hasPointNodeMaskBits(bits) || hasRouteNodeMaskBits(bits); }

// Each marker gets the group's whole mask, not just the changed bits, so a mask set on a single
// marker is lost here.
void Itinerary::setPointNodeMaskBits(std::uint32_t bits, bool on) {
  osg::Group* group = getControlPointGroup();
  if (!group) return;
  setMaskBits(group, bits, on);
  for (unsigned i = 0; i < group->getNumChildren(); ++i) group->getChild(i)->setNodeMask(group->getNodeMask());
}
bool Itinerary::hasPointNodeMaskBits(std::uint32_t bits) { return Object::hasNodeMaskBits(bits); }

void Itinerary::setRouteNodeMaskBits(std::uint32_t bits, bool on) {
  if (secondaryNode) setMaskBits(secondaryNode.get(), bits, on);
}
bool Itinerary::hasRouteNodeMaskBits(std::uint32_t bits) {
  return secondaryNode && (secondaryNode->getNodeMask() & bits) != 0;
}

bool Itinerary::createNodes() {
  // A second call keeps the nodes and reports success.
  if (rootNode) return true;
  const double blend[5] = {0, 1, 1, 1, 0};
  std::copy(blend, blend + 5, radiusBlend);
  currentStyle = getBuiltinStyle("default");

  osg::ref_ptr<osg::Group> line = new osg::Group;
  osg::StateSet* ss = line->getOrCreateStateSet();
  ss->setRenderBinDetails(LINE_RENDER_BIN, "DepthSortedBin");
  // PROTECTED keeps an override set higher in the scene from replacing this depth test.
  const osg::StateAttribute::GLModeValue onProtected = osg::StateAttribute::ON | osg::StateAttribute::PROTECTED;
  ss->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0.0, 1.0, true), onProtected);
  ss->setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA),
                           osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK), osg::StateAttribute::ON);
  secondaryNode = line;
  // A plain group without a matrix: each marker carries its full placement on the globe itself.
  rootNode = new osg::Group;
  return Object::createNodes();
}

// Icon id 0 means no marker and gives null. Any other id gives a marker, left without a texture if
// none is loaded for it. The selected flag picks both the texture map and the colour.
ItineraryControlPointMatrixTransform* Itinerary::buildMarker(int iconId, float markerAlpha, bool selected) {
  if (iconId == 0) return nullptr;
  osg::Texture2D* texture = selected ? selectedPointIconTexture(iconId) : pointIconTexture(iconId);
  osg::ref_ptr<ItineraryControlPointMatrixTransform> m = new ItineraryControlPointMatrixTransform;
  m->addChild(buildCylinderGeode(MARKER_SEGMENTS, MARKER_RADIUS, MARKER_HEIGHT, false, true).get());
  osg::StateSet* ss = m->getOrCreateStateSet();
  if (texture) ss->setTextureAttributeAndModes(0, texture, osg::StateAttribute::ON);
  const ObjectColor& colour = selected ? selectedPointColor : pointColor;
  osg::ref_ptr<osg::Material> material = new osg::Material;
  material->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(0.01f, 0.01f, 0.01f, markerAlpha));
  material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(colour.r, colour.g, colour.b, markerAlpha));
  material->setAlpha(osg::Material::FRONT_AND_BACK, markerAlpha);
  ss->setAttributeAndModes(material.get(), osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  ss->setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA),
                           osg::StateAttribute::ON);
  ss->setRenderBinDetails(MARKER_RENDER_BIN, "DepthSortedBin");
  ss->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  // The adapter leads from the node back to this route, for code that starts from a node.
  // detachMarker has to cut that link when the marker leaves.
  m->setUserData(new ObjectAdapter(this));
  m->setDataVariance(osg::Object::DYNAMIC);
  // The callback gets its culling values later, when placeMarker runs.
  m->setCullCallback(new ObjectClusterCullingCallback);
  // A marker added late takes over the visibility and shadow bits already set on the route.
  m->setNodeMask(rootNode->getNodeMask());
  // release hands out a pointer that no longer holds a reference, so the caller must put it into a
  // ref_ptr at once.
  return m.release();
}

// The first point also gives the route its own position, and its marker is built with the selected
// look.
void Itinerary::addControlPoint(double latitude, double longitude, int iconId, float) {
  osg::Group* group = getControlPointGroup();
  if (!group) return;
  const bool first = controlPoints.empty();
  if (first) {
    setLongitude(longitude);
    setLatitude(latitude);
  }
  osg::ref_ptr<ItineraryControlPointMatrixTransform> m = buildMarker(iconId, float(getAlpha()), first);
  // Leaving before the lists grow keeps the number of markers, points and icons equal.
  if (!m) return;
  group->addChild(m.get());
  controlPoints.push_back({latitude, longitude});
  controlPointIcons.push_back(iconId);
}

// An index at or past the end appends instead. Inserting at 0 makes the new point the route's
// position.
void Itinerary::insertControlPoint(unsigned n, double latitude, double longitude, int iconId, float unused) {
  if (n >= controlPoints.size()) {
    addControlPoint(latitude, longitude, iconId, unused);
    return;
  }
  osg::Group* group = getControlPointGroup();
  if (!group) return;
  if (n == 0) {
    setLongitude(longitude);
    setLatitude(latitude);
  }
  osg::ref_ptr<ItineraryControlPointMatrixTransform> m = buildMarker(iconId, float(getAlpha()), false);
  if (!m) return;
  group->insertChild(n, m.get());
  // The selection stays with its point: with point 2 selected, inserting at 1 moves that point to
  // 3, and the index follows. An index of -1 stays as it is, since n is at least 0.
  if (selectedControlPoint >= int(n)) ++selectedControlPoint;
  controlPoints.insert(controlPoints.begin() + n, {latitude, longitude});
  controlPointIcons.insert(controlPointIcons.begin() + n, iconId);
}

bool Itinerary::removeControlPoint(unsigned n) {
  if (n >= controlPoints.size()) return false;
  controlPoints.erase(controlPoints.begin() + n);
  controlPointIcons.erase(controlPointIcons.begin() + n);
  // Points behind the removed one move down: with point 2 selected, removing point 0 makes the
  // index 1. Removing a selected point 0 gives -1, which means no selection.
  if (selectedControlPoint >= int(n)) --selectedControlPoint;
  osg::Group* group = getControlPointGroup();
  if (!group || n >= group->getNumChildren()) return false;
  // The link back to the route is cut while the marker is still a child; after removeChild the
  // node may already be gone.
  detachMarker(group->getChild(n));
  group->removeChild(n);
  return true;
}

void Itinerary::clearControlPoints() {
  controlPoints.clear();
  controlPointIcons.clear();
  if (osg::Group* group = getControlPointGroup()) {
    for (unsigned i = 0; i < group->getNumChildren(); ++i) detachMarker(group->getChild(i));
    group->removeChildren(0, group->getNumChildren());
  }
}

// On false the two outputs keep the values the caller gave them.
bool Itinerary::getControlPoint(unsigned n, double& latitude, double& longitude) const {
  if (n >= controlPoints.size()) return false;
  latitude = controlPoints[n].latitude;
  longitude = controlPoints[n].longitude;
  return true;
}

// An index past the end gives 0, the id that buildMarker treats as no marker.
int Itinerary::getControlPointIcon(unsigned n) const {
  return n < controlPointIcons.size() ? controlPointIcons[n] : 0;
}

// The marker is not moved here; its emptied box makes the next update place it. Point 0 takes the
// route's own position along.
void Itinerary::setControlPoint(int n, double latitude, double longitude) {
  if (n < 0 || n >= int(controlPoints.size())) return;
  controlPoints[n] = {latitude, longitude};
  emptyMarkerBoxes();
  if (n == 0) {
    setLongitude(longitude);
    setLatitude(latitude);
  }
}

void Itinerary::setControlPointIcon(unsigned n, int iconId) {
  // The id is stored even when no texture is loaded for it. The marker then keeps its present
  // texture, and a later change of selection looks up the new id.
  if (n < controlPointIcons.size()) controlPointIcons[n] = iconId;
  ItineraryControlPointMatrixTransform* m = marker(n);
  if (!m) return;
  const bool selected = int(n) == selectedControlPoint;
  if (osg::Texture2D* texture = selected ? selectedPointIconTexture(iconId) : pointIconTexture(iconId))
    setMarkerTexture(m, texture);
}

// Selecting a point whose icon has no selected texture changes nothing on the marker: neither
// texture nor colour.
void Itinerary::setMarkerLook(unsigned n, bool selected) {
  ItineraryControlPointMatrixTransform* m = marker(n);
  if (!m || n >= controlPointIcons.size()) return;
  const int icon = controlPointIcons[n];
  osg::Texture2D* texture = selected ? selectedPointIconTexture(icon) : pointIconTexture(icon);
  if (texture) setMarkerTexture(m, texture);
  // The normal colour comes back even without an icon, so a marker never
  // keeps the selected colour after the selection moved on.
  if (texture || !selected) setMarkerDiffuse(m, selected ? selectedPointColor : pointColor);
}

// The old marker is reset before the new one is set, so selecting the same point again ends with
// the selected look. A negative index clears the selection.
void Itinerary::selectControlPoint(int n) {
  if (selectedControlPoint >= 0) setMarkerLook(unsigned(selectedControlPoint), false);
  selectedControlPoint = n;
  if (n >= 0) setMarkerLook(unsigned(n), true);
}

// Affects this one marker, until the next setColor gives all markers the route's alpha.
void Itinerary::setControlPointAlpha(unsigned n, float a) {
  if (n >= controlPoints.size()) return;
  if (osg::Group* group = getControlPointGroup())
    if (n < group->getNumChildren()) setMaterialAlpha(group->getChild(n), a);
}

void Itinerary::setControlPointsVisible(bool on) { setPointNodeMaskBits(OBJECT_MASK_VISIBLE, on); }

void Itinerary::addSample(double latitude, double longitude, float r, float g, float b, float a) {
  addStyledSample(latitude, longitude, r, g, b, a, currentStyle);
}

// The first sample gives the route its position. Each sample adds one entry to all four lists,
// which share their indices, and records the altitude the route has at that moment. A null style
// is stored with id 0.
void Itinerary::addStyledSample(double latitude, double longitude, float r, float g, float b, float a,
                                StyleImplementation* style) {
  if (samples.empty()) {
    setLongitude(longitude);
    setLatitude(latitude);
  }
  samples.push_back({latitude, longitude, getAltitude()});
  sampleColors.push_back({r, g, b, a});
  sampleStyles.push_back(style);
  sampleStyleIds.push_back(style ? style->getId() : 0);
}

// The four lists are emptied together because an index must mean the same sample in each. The flag
// makes sure the old line does not stay on screen.
void Itinerary::clearSamples() {
  sampleColors.clear();
  samples.clear();
  sampleStyleIds.clear();
  sampleStyles.clear();
  geometryDirty = true;
}

void Itinerary::checkRevision(osg::Node* node) {
  Object::checkRevision(node);
  if (!sceneManager || !node) return;
  auto* m = dynamic_cast<ItineraryControlPointMatrixTransform*>(node);
  if (!m) return;
  const int revision = sceneManager->getTerrainRevision();
  // A marker placed under an older terrain revision gets an empty box and is placed anew by
  // update. With the marker at 3 and the terrain at 4 this happens once, as the marker then
  // records 4.
  if (m->revision < revision) {
    m->revision = revision;
    m->cachedBox.init();
  }
}

// Revision 0 makes a marker look older than any positive terrain revision, so the next check has
// it placed again.
void Itinerary::resetRevision() {
  Object::resetRevision();
  if (osg::Group* group = getControlPointGroup())
    for (unsigned i = 0; i < group->getNumChildren(); ++i)
      if (auto* m = marker(i)) m->revision = 0;
}

// The index must be valid in controlPoints; update ensures this.
void Itinerary::placeMarker(unsigned i, ItineraryControlPointMatrixTransform* m, osg::EllipsoidModel* ellipsoid) {
  osg::ComputeBoundsVisitor bounds;
  m->accept(bounds);
  // A valid box ends the need for placing: update passes over this marker until something empties
  // the box again.
  m->cachedBox = bounds.getBoundingBox();

  const double lat = osg::DegreesToRadians(controlPoints[i].latitude);
  const double lon = osg::DegreesToRadians(controlPoints[i].longitude);
  const double h = getAltitude();
  osg::Vec3d surface;
  ellipsoid->convertLatLongHeightToXYZ(lat, lon, 0.0, surface.x(), surface.y(), surface.z());
  osg::Matrixd matrix;
  // This matrix leads from a local frame at height 0, with z pointing up, to globe coordinates.
  ellipsoid->computeLocalToWorldTransformFromLatLongHeight(lat, lon, 0.0, matrix);
  osg::Vec3d up = ellipsoid->computeLocalUpVector(surface.x(), surface.y(), surface.z());
  up.normalize();
  // The two preMult calls work in the marker's own frame, so a vertex is scaled first, then
  // rotated, then taken to the globe.
  matrix.preMultRotate(osg::Quat(rotationX, osg::X_AXIS, rotationY, osg::Y_AXIS, rotationZ, osg::Z_AXIS));
  matrix.preMultScale(osg::Vec3d(scale, scale, scale));
  // The altitude is added last, in globe coordinates, so scale and rotation cannot change it: at
  // 100 m and scale 2 the marker still stands 100 m up.
  matrix.postMultTranslate(up * h);
  m->setMatrix(matrix);

  auto* cluster = dynamic_cast<ObjectClusterCullingCallback*>(m->getCullCallback());
  if (!cluster) return;
  // An empty box would give a meaningless difference of its extreme start values, so its extent
  // counts as zero.
  const osg::Vec3d extent = m->cachedBox.valid() ? osg::Vec3d(m->cachedBox._max - m->cachedBox._min) : osg::Vec3d();
  const double t = std::fabs(extent * up) + getAltitude();
  // The square root is the distance from height t to the horizon, and the division turns it into
  // the sine of the angle by which the horizon dips. A t of 20 m gives about -0.0025. The negative
  // limit keeps a tall or raised marker visible a little beyond the horizon of its ground point.
  const float deviation = float(-std::sqrt(2.0 * t * POLAR_RADIUS + t * t) / (t + EQUATORIAL_RADIUS));
  cluster->set(osg::Vec3(surface), osg::Vec3(up), deviation, -1.0f);
  osg::Matrixd inverse;
  inverse.invert(matrix);
  // The point and the up vector were set in globe coordinates; the inverse matrix takes them into
  // the marker's own frame.
  cluster->transform(inverse);
}

void Itinerary::update() {
  // Without terrain nothing is placed and the boxes stay empty, so the markers are placed by the
  // first update that finds terrain.
  if (!sceneManager || !sceneManager->hasTerrain()) return;
  osg::EllipsoidModel* ellipsoid = sceneManager->getEllipsoid();
  osg::Group* group = getControlPointGroup();
  osg::Group* line = getRouteLineGroup();
  if (!ellipsoid || !group || !line) return;

  rebuildRouteGeometry(this);
  const bool castsLine = (line->getNodeMask() & ROUTE_CAST_LINE) && (getRenderMask() & ROUTE_CAST_LINE);
  // The line gets this bit when both its own mask and the render mask have the line's cast bit; if
  // either lacks it, the bit is cleared.
  setMaskBits(line, OBJECT_MASK_MAIN_PASS_DRAWN, castsLine);

  // The smaller of the two counts keeps placeMarker from reading past the points if the group
  // holds more children.
  const unsigned count = std::min<unsigned>(unsigned(controlPoints.size()), group->getNumChildren());
  for (unsigned i = 0; i < count; ++i) {
    ItineraryControlPointMatrixTransform* m = marker(i);
    if (m && !m->cachedBox.valid()) placeMarker(i, m, ellipsoid);
  }
}

}  // namespace MRV
