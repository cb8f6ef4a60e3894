#pragma once
// The scene object of one route on the globe. It holds two independent sets
// of data: the sparse control points the user places (each drawn as a small
// textured cylinder, its marker, under the control-point group, which is the
// root node) and the dense samples along the evaluated route curve (each
// with a colour and a style) from which the route line under the route-line
// group (the secondary node) is built.
//
// The data members are public: the line rebuild, the scene settings and the
// tests read them directly, as plain records.
#include "scene/object.h"
#include "scene/route_geometry.h"
#include "scene/route_style.h"

#include <osg/Geode>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Texture2D>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace MRV {

// Node-mask bits of routes: markers and line cast and receive on their own.
enum ItineraryMaskBits : std::uint32_t {
  ROUTE_CAST_LINE = 0x1000,
  ROUTE_CAST_POINTS = 0x2000,
  ROUTE_RECEIVE_LINE = 0x100000,
  ROUTE_RECEIVE_POINTS = 0x200000,
};

// The node of one control-point marker.
class ItineraryControlPointMatrixTransform : public osg::MatrixTransform {
 public:
  ItineraryControlPointMatrixTransform() = default;
  ItineraryControlPointMatrixTransform(const ItineraryControlPointMatrixTransform& other,
                                       const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
      : osg::MatrixTransform(other, copyop), revision(other.revision), cachedBox(other.cachedBox) {}
  META_Node(MRV, ItineraryControlPointMatrixTransform)

  std::int32_t revision = 0;
  // Empty asks the next update to place the marker again.
  osg::BoundingBoxf cachedBox;

 protected:
  ~ItineraryControlPointMatrixTransform() override = default;
};

struct ControlPoint {
  double latitude, longitude;  // degrees
};
struct RouteSample {
  double latitude, longitude, altitude;  // degrees, metres
  bool operator==(const RouteSample& o) const {
    return latitude == o.latitude && longitude == o.longitude && altitude == o.altitude;
  }
};
struct SampleColor {
  float r, g, b, a;
  bool operator==(const SampleColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

class Itinerary : public Object {
 public:
  using Style = RouteStyle;
  using StyleImplementation = RouteStyleImplementation;

  explicit Itinerary(SceneHost* sceneManager);

  void setHighlightState(int state) override;
  ~Itinerary() override;
  void setLongitude(double degrees) override;
  void setLatitude(double degrees) override;
  void setAltitude(double metres) override;
  void setRotationX(double degrees) override;
  void setRotationY(double degrees) override;
  void setRotationZ(double degrees) override;
  void setScale(double scale) override;
  void setColor(double r, double g, double b, double a) override;
  void setCastsShadow(bool on) override;
  bool getCastsShadow() override;
  void setReceivesShadow(bool on) override;
  bool getReceivesShadow() override;
  void update() override;
  bool createNodes() override;
  void checkRevision(osg::Node* node) override;
  void resetRevision() override;
  void setNodeMaskBits(std::uint32_t bits, bool on) override;
  bool hasNodeMaskBits(std::uint32_t bits) override;
  virtual void setPointNodeMaskBits(std::uint32_t bits, bool on);
  virtual bool hasPointNodeMaskBits(std::uint32_t bits);
  virtual void setRouteNodeMaskBits(std::uint32_t bits, bool on);
  virtual bool hasRouteNodeMaskBits(std::uint32_t bits);

  // Control points.
  void addControlPoint(double latitude, double longitude, int iconId, float unused);
  void insertControlPoint(unsigned n, double latitude, double longitude, int iconId, float unused);
  bool removeControlPoint(unsigned n);
  void clearControlPoints();
  unsigned getControlPointCount() const { return unsigned(controlPoints.size()); }
  bool getControlPoint(unsigned n, double& latitude, double& longitude) const;
  int getControlPointIcon(unsigned n) const;
  void setControlPoint(int n, double latitude, double longitude);
  void setControlPointIcon(unsigned n, int iconId);
  void selectControlPoint(int n);
  int getSelectedControlPoint() const { return selectedControlPoint; }
  void setControlPointAlpha(unsigned n, float alpha);
  void setControlPointsVisible(bool on);
  void setLineRadius(double r) { lineRadius = r; }

  // Samples of the route line.
  void addSample(double latitude, double longitude, float r, float g, float b, float a);
  void addStyledSample(double latitude, double longitude, float r, float g, float b, float a,
                       StyleImplementation* style);
  void clearSamples();
  unsigned getSampleCount() const { return unsigned(samples.size()); }

  osg::Group* getControlPointGroup() const { return rootNode ? rootNode->asGroup() : nullptr; }
  osg::Group* getRouteLineGroup() const { return secondaryNode ? secondaryNode->asGroup() : nullptr; }
  ItineraryControlPointMatrixTransform* marker(unsigned n) const;

  bool geometryDirty = true;
  std::vector<ControlPoint> controlPoints;
  std::vector<std::int32_t> controlPointIcons;
  double lineRadius = 10.0;
  double radiusDriver = 0;
  std::int32_t selectedControlPoint = 0;
  double radiusBlend[5] = {0, 1, 1, 1, 0};  // start value, start factor, end value, end factor, clamp
  StyleImplementation* currentStyle = nullptr;  // a built-in style, never released
  std::vector<RouteSample> builtSamples;
  std::vector<SampleColor> builtColors;
  std::vector<std::int32_t> builtStyleIds;
  std::vector<RouteSample> samples;
  std::vector<SampleColor> sampleColors;
  std::vector<std::int32_t> sampleStyleIds;
  // Not owned and never followed: the rebuild finds each sample's style by
  // its id, so a style released since the samples were made draws nothing
  // instead of reaching freed memory.
  std::vector<StyleImplementation*> sampleStyles;
  std::vector<osg::Vec3d> samplePositions;
  std::vector<osg::Vec3f> sampleUps;
  std::vector<osg::Vec3f> sampleDirections;
  std::vector<float> sampleDistances;
  std::map<osg::ref_ptr<StyleImplementation>, StyleBatch> styleBatches;

 protected:
  std::uint32_t castBit() const override { return ROUTE_CAST_POINTS | ROUTE_CAST_LINE; }
  std::uint32_t receiveBit() const override { return ROUTE_RECEIVE_POINTS | ROUTE_RECEIVE_LINE; }

 private:
  ItineraryControlPointMatrixTransform* buildMarker(int iconId, float markerAlpha, bool selected);
  void emptyMarkerBoxes();
  void placeMarker(unsigned i, ItineraryControlPointMatrixTransform* marker, osg::EllipsoidModel* ellipsoid);
  void setMarkerLook(unsigned n, bool selected);
};

// A route object for the scene manager, with its nodes; null on failure.
Itinerary* createItinerary(SceneHost* sceneManager);

// Marker images by icon id (1 start, 2 waypoint, 3 stopover, 4 end), normal
// and selected look. An unreadable file leaves the map as it was.
void loadPointIconTexture(int iconId, const std::string& file);
void loadSelectedPointIconTexture(int iconId, const std::string& file);
osg::Texture2D* pointIconTexture(int iconId);
osg::Texture2D* selectedPointIconTexture(int iconId);
void clearPointIconTextures();

// A cylinder along z of the given radius and height, every vertex white,
// named "Cylinder [segments x radius x height]". Two segments or fewer give a
// double-sided flat band in the x-z plane.
osg::ref_ptr<osg::Geode> buildCylinderGeode(unsigned segments, float radius, float height, bool wrapSideTexture,
                                            bool facetNormals);

}  // namespace MRV
