#pragma once
// The drawn route line: the samples of a route turned into per-sample
// frames, grouped by style, one row of instance data per drawn sample in a
// floating-point texture, and one instanced copy of each style's shape.
#include "scene/route_style.h"

#include <osg/BoundingBox>
#include <osg/Drawable>
#include <osg/Geode>
#include <osg/Uniform>
#include <osg/observer_ptr>
#include <osg/ref_ptr>

#include <cstdint>
#include <vector>

namespace MRV {

class Itinerary;

// The samples one style draws on one route.
struct StyleBatch {
  std::vector<std::int32_t> runStarts;      // where a new run of a tube begins
  std::vector<std::int32_t> sampleIndices;  // the samples drawn, in order
  osg::ref_ptr<osg::Geode> node;            // the instanced geode, null until built
};

// Texture unit of the instance data; the shaders read it as "u_matrixBuffer".
constexpr int INSTANCE_TEXTURE_UNIT = 4;
// Floats of one instance row: five RGBA texels.
constexpr int INSTANCE_ROW_FLOATS = 20;
constexpr int INSTANCE_ROW_TEXELS = 5;
// The instance texture never grows taller than this; longer lines put
// several instances side by side in a row ("u_instancesPerRow").
constexpr int INSTANCE_TEXTURE_MAX_HEIGHT = 4096;

// True unless the view found neither instanced-drawing extension.
extern bool drawInstancedSupported;

// Brings the route line up to date; the radius uniform every call, the rest
// only when the samples changed.
void rebuildRouteGeometry(Itinerary* route);
// Fills one batch's geode and instance texture.
void uploadInstanceMatrices(Itinerary* route, RouteStyleImplementation* style, StyleBatch& batch);

// y0 + (x - x0) (y1 - y0) / (x1 - x0), held between y0 and y1.
double clampedLerp(double x, double x0, double y0, double x1, double y1);
double drawnLineRadius(const Itinerary* route);

// The instance texture of a batch's geode, or null.
osg::Image* instanceImage(osg::Geode* geode);
// The number of instances a batch's geode draws.
int instanceCount(osg::Geode* geode);
// Row i of an instance image (instances laid side by side when wide).
const float* instanceRow(const osg::Image* image, int instancesPerRow, int i);

// The bound of an instanced geometry: the box of the instance positions,
// grown by the shape's box times the route's radius.
class ComputeInstancedGeometryBoundingBoxCallback : public osg::Drawable::ComputeBoundingBoxCallback {
 public:
  ComputeInstancedGeometryBoundingBoxCallback(const osg::BoundingBox& shapeBox, osg::Uniform* radius)
      : shapeBox(shapeBox), radius(radius) {}
  osg::BoundingBox computeBound(const osg::Drawable& drawable) const override;

  osg::BoundingBox shapeBox;
  osg::observer_ptr<osg::Uniform> radius;

 protected:
  ~ComputeInstancedGeometryBoundingBoxCallback() override = default;
};

}  // namespace MRV
