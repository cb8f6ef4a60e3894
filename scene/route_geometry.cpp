/*
 * Turns a route's samples into instanced line geometry on an ellipsoid. rebuildRouteGeometry
 * places the samples, groups them by style into batches and works out directions and distances,
 * then has uploadInstanceMatrices write one block of texels for each instance. Arrays and copies
 * of the last input, kept on the route, let unchanged leading samples keep their frames and an
 * unchanged route return early. The line radius travels separately, in a uniform on the line group
 * that the bounding box callbacks also read.
 */
#include "scene/route_geometry.h"

#include "scene/itinerary.h"

#include <osg/Geometry>
#include <osg/TextureRectangle>

#include <algorithm>
#include <cmath>

namespace MRV {

// When false, uploads fall back to repeating the primitive sets once for each instance.
bool drawInstancedSupported = true;

namespace {

// A turn sharper than 150 degrees takes the outgoing direction, not the
// bisector of two nearly opposite directions.
const float SHARP_TURN_COSINE = float(std::cos(2.6179938316345215));
// Compared with squared lengths, in the units of the sample positions.
const double MERGE_DISTANCE_SQUARED = 1.0;
const float TEXTURE_SCALE_BAND = 0.5f;
const float TEXTURE_SCALE_TUBE = 0.15915494309189535f;  // 1 / (2 pi)
// The instance texture grows in steps of this many rows, so a growing line
// does not make a new texture every field.
const int INSTANCE_ROW_STEP = 64;

// Finds the uniform or creates it on the line group, so all the style geodes below share one
// radius. The line must not be null.
osg::Uniform* radiusUniform(osg::Group* line) {
  osg::StateSet* ss = line->getOrCreateStateSet();
  osg::Uniform* uniform = ss->getUniform("u_radius");
  if (!uniform) {
    uniform = new osg::Uniform("u_radius", 1.0f);
    ss->addUniform(uniform);
  }
  return uniform;
}

osg::TextureRectangle* instanceTexture(osg::Geode* geode) {
  osg::StateSet* ss = geode ? geode->getStateSet() : nullptr;
  if (!ss) return nullptr;
  return dynamic_cast<osg::TextureRectangle*>(
      ss->getTextureAttribute(INSTANCE_TEXTURE_UNIT, osg::StateAttribute::TEXTURE));
}

// The floor of 1 matters because rowAt divides by this value.
int instancesPerRowOf(osg::Geode* geode) {
  int perRow = 1;
  if (osg::StateSet* ss = geode->getStateSet())
    if (osg::Uniform* u = ss->getUniform("u_instancesPerRow")) u->get(perRow);
  return std::max(perRow, 1);
}

// Builds a batch's geode once; later uploads reuse it. The state set is a shallow copy, so the
// instance texture and its uniform belong to this batch and do not alter the style's own state
// set.
void prepareGeode(Itinerary* route, RouteStyleImplementation* style, StyleBatch& batch) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::StateSet> ss =
      style->getStateSet() ? new osg::StateSet(*style->getStateSet(), osg::CopyOp::SHALLOW_COPY) : new osg::StateSet;
  ss->setDataVariance(osg::Object::DYNAMIC);
  geode->setStateSet(ss.get());

  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setDataVariance(osg::Object::DYNAMIC);
  osg::ref_ptr<osg::TextureRectangle> texture = new osg::TextureRectangle(image.get());
  // The texels hold vectors and flags, so blending neighbouring ones would mix unrelated values.
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  texture->setInternalFormat(GL_RGBA32F_ARB);
  texture->setSourceFormat(GL_RGBA);
  texture->setSourceType(GL_FLOAT);
  texture->setResizeNonPowerOfTwoHint(false);
  ss->setTextureAttribute(INSTANCE_TEXTURE_UNIT, texture.get());
  ss->addUniform(new osg::Uniform("u_instancesPerRow", 1));

  const RouteStyle& s = style->getStyle();
  // The half diagonal of a cube whose half side is the larger scale, so the box holds the shape
  // however an instance is turned. Scales 1 and 2 give about 3.46, before the radius is applied.
  const float c = std::sqrt(3.0f) * std::max(s.heightScale, s.widthScale);
  const osg::BoundingBox shapeBox(-c, -c, -c, c, c, c);
  osg::Uniform* radius = radiusUniform(route->getRouteLineGroup());
  for (unsigned i = 0; i < style->getNumDrawables(); ++i) {
    const osg::Geometry* source = style->getDrawable(i)->asGeometry();
    if (!source) continue;
    // The vertex arrays stay shared with the style, but the primitive sets are copied because
    // instance counts are written into them.
    osg::ref_ptr<osg::Geometry> copy = new osg::Geometry(*source, osg::CopyOp::DEEP_COPY_PRIMITIVES);
    copy->setDataVariance(osg::Object::DYNAMIC);
    copy->setComputeBoundingBoxCallback(new ComputeInstancedGeometryBoundingBoxCallback(shapeBox, radius));
    copy->setInitialBound(osg::BoundingBox());
    geode->addDrawable(copy.get());
  }
  batch.node = geode;
}

// Sizes the instance image for k instances; instances sit side by side in a
// row once a column would be taller than the texture may be.
void sizeInstanceImage(osg::Geode* geode, int k) {
  osg::TextureRectangle* texture = instanceTexture(geode);
  osg::Image* image = texture ? texture->getImage() : nullptr;
  if (!image) return;
  // Both divisions round up. One instance more than the maximum height gives perRow 2. k must be
  // above zero, or perRow would be 0 and the next line would divide by it; the caller checks this.
  const int perRow = (k + INSTANCE_TEXTURE_MAX_HEIGHT - 1) / INSTANCE_TEXTURE_MAX_HEIGHT;
  const int rows = (k + perRow - 1) / perRow;
  // 100 rows become 128, or the maximum height if that is smaller.
  const int height = std::min(INSTANCE_TEXTURE_MAX_HEIGHT, (rows + INSTANCE_ROW_STEP - 1) / INSTANCE_ROW_STEP * INSTANCE_ROW_STEP);
  const int width = INSTANCE_ROW_TEXELS * perRow;
  if (image->s() != width || image->t() != height) {
    image->allocateImage(width, height, 1, GL_RGBA, GL_FLOAT);
    image->setInternalTextureFormat(GL_RGBA32F_ARB);
    // The size changed, so the texture object is dropped and made anew. Allocation also discards
    // the old contents, which is why the caller writes the instances afterwards.
    texture->dirtyTextureObject();
  }
  geode->getStateSet()->getUniform("u_instancesPerRow")->set(perRow);
}

// Instance 5 with 2 per row lands in row 2, column 1. The factor 4 turns RGBA texels into floats.
float* rowAt(osg::Image* image, int perRow, int i) {
  const int row = i / perRow, column = i % perRow;
  return reinterpret_cast<float*>(image->data()) + (std::size_t(row) * image->s() + column * INSTANCE_ROW_TEXELS) * 4;
}

// Fills 20 floats, or five RGBA texels: side, direction, up and position with one colour channel
// in each fourth component, then the distance along the line and the three flags.
void writeRow(float* row, const osg::Vec3f& direction, const osg::Vec3f& up, const osg::Vec3f& position,
              const SampleColor& colour, float along, float startCap, float endCap, float visible) {
  const osg::Vec3f side = direction ^ up;
  row[0] = side.x(), row[1] = side.y(), row[2] = side.z(), row[3] = colour.r;
  row[4] = direction.x(), row[5] = direction.y(), row[6] = direction.z(), row[7] = colour.g;
  row[8] = up.x(), row[9] = up.y(), row[10] = up.z(), row[11] = colour.b;
  row[12] = position.x(), row[13] = position.y(), row[14] = position.z(), row[15] = colour.a;
  row[16] = along, row[17] = startCap, row[18] = endCap, row[19] = visible;
}

// Without hardware instancing every primitive set is drawn once an instance,
// the instance number handed over as the fog coordinate.
void repeatPrimitiveSets(osg::Geometry* geometry, int h) {
  // An earlier call may have left the list repeated already. The first set's pointer turning up
  // again marks the end of the original pattern, so A B A B is cut back to A B before it is
  // repeated h times.
  unsigned base = geometry->getNumPrimitiveSets();
  for (unsigned i = 1; i < geometry->getNumPrimitiveSets(); ++i)
    if (geometry->getPrimitiveSet(i) == geometry->getPrimitiveSet(0)) {
      base = i;
      break;
    }
  osg::Geometry::PrimitiveSetList sets(geometry->getPrimitiveSetList().begin(),
                                       geometry->getPrimitiveSetList().begin() + base);
  osg::ref_ptr<osg::FloatArray> fog = new osg::FloatArray;
  osg::Geometry::PrimitiveSetList repeated;
  repeated.reserve(sets.size() * h);
  fog->reserve(sets.size() * h);
  // Sets A B with h = 3 become A B A B A B, with fog coordinates 0 0 1 1 2 2.
  for (int e = 0; e < h; ++e)
    for (const auto& set : sets) {
      repeated.push_back(set);
      fog->push_back(float(e));
    }
  geometry->setPrimitiveSetList(repeated);
  geometry->setFogCoordArray(fog.get(), osg::Array::BIND_PER_PRIMITIVE_SET);
}

}  // namespace

// Interpolates and then limits the result to the two end values, which may come in either order.
// From (10, 1) to (20, 3), x = 15 gives 2 and x = 30 gives 5, limited to 3. x0 and x1 must differ.
double clampedLerp(double x, double x0, double y0, double x1, double y1) {
  const double y = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
  return std::clamp(y, std::min(y0, y1), std::max(y0, y1));
}

// radiusBlend holds two pairs of driver value and radius factor, then a flag that limits the
// result to the ends. With lineRadius 2, pairs (0, 1) and (100, 3) and driver 150, the radius is 8
// without the flag and 6 with it.
double drawnLineRadius(const Itinerary* route) {
  const double* b = route->radiusBlend;
  const double a = route->lineRadius;
  if (b[4] != 0) return clampedLerp(route->radiusDriver, b[0], a * b[1], b[2], a * b[3]);
  return a * b[1] + (a * b[3] - a * b[1]) * (route->radiusDriver - b[0]) / (b[2] - b[0]);
}

// The initial bound covers the instance positions alone, so the shape's reach times the current
// radius is added on every side. If the uniform is gone, a radius of 1 stands in.
osg::BoundingBox ComputeInstancedGeometryBoundingBoxCallback::computeBound(const osg::Drawable& drawable) const {
  osg::BoundingBox box = drawable.getInitialBound();
  if (!box.valid() || !shapeBox.valid()) return box;
  float r = 1.0f;
  osg::ref_ptr<osg::Uniform> uniform;
  if (radius.lock(uniform)) uniform->get(r);
  box._min += shapeBox._min * r;
  box._max += shapeBox._max * r;
  return box;
}

osg::Image* instanceImage(osg::Geode* geode) {
  osg::TextureRectangle* texture = instanceTexture(geode);
  return texture ? texture->getImage() : nullptr;
}

// A zero node mask means the last upload had nothing to draw.
int instanceCount(osg::Geode* geode) {
  if (!geode || geode->getNodeMask() == 0) return 0;
  int count = 0;
  geode->getUserValue("instances", count);
  return count;
}

const float* instanceRow(const osg::Image* image, int perRow, int i) {
  // The cast only lets rowAt be shared; the pointer is handed out as const.
  return rowAt(const_cast<osg::Image*>(image), std::max(perRow, 1), i);
}

// Writes a batch's samples into its instance texture and updates counts, bounds and visibility.
// Indices, run starts, positions, ups, directions and distances must all be final before the call.
void uploadInstanceMatrices(Itinerary* route, RouteStyleImplementation* style, StyleBatch& batch) {
  if (!batch.node) prepareGeode(route, style, batch);
  osg::Geode* geode = batch.node.get();
  if (!geode || geode->getNumDrawables() == 0) return;

  const RouteStyle& s = style->getStyle();
  const int k = int(batch.sampleIndices.size());
  const bool tube = s.segments != 0;
  int h = 0;
  osg::BoundingBox box;
  // A tube with a single sample has no second end to reach, so h stays 0 and the geode is hidden.
  if (k > 0 && !(tube && k == 1)) {
    sizeInstanceImage(geode, k);
    osg::Image* image = instanceImage(geode);
    const int perRow = instancesPerRowOf(geode);
    const float textureScale = s.segments <= 2 ? TEXTURE_SCALE_BAND : TEXTURE_SCALE_TUBE;
    const std::vector<std::int32_t>& indices = batch.sampleIndices;
    const std::vector<SampleColor>& colours = route->sampleColors;
    std::size_t nextRun = 0;
    int runStart = 0, runEnd = 0;
    for (int j = 0; j < k; ++j) {
      const int g = indices[j];
      const SampleColor& colour = colours[g];
      // Transparent samples are dropped here for styles without segments, so h can fall behind j.
      // Tubes keep a row for every sample and clear its visible flag instead.
      if (!tube && colour.a == 0) continue;
      const osg::Vec3d position = route->samplePositions[g] + osg::Vec3d(route->sampleUps[g]) * s.lineHeight;
      box.expandBy(position);
      float startCap = 0, endCap = 0, visible = 0;
      if (tube) {
        // With run starts 0 and 3 and k = 5, samples 0 to 2 use the range 0 to 3, and samples 3
        // and 4 use 3 to 5.
        while (j >= runEnd && nextRun < batch.runStarts.size()) {
          runStart = batch.runStarts[nextRun];
          runEnd = nextRun + 1 < batch.runStarts.size() ? batch.runStarts[nextRun + 1] : k;
          ++nextRun;
        }
        const int prev = j > 0 ? indices[j - 1] : g;
        const int next = j + 1 < k ? indices[j + 1] : g;
        startCap = (j == runStart || colours[prev].a == 0) ? 1.0f : 0.0f;
        // In a run of three opaque samples, the first gets the start cap, the second the end cap,
        // and the third is marked not visible, as no sample of the run follows it.
        endCap = (j + 2 < runEnd && colours[next].a != 0) ? 0.0f : 1.0f;
        visible = (j + 1 != runEnd && colour.a > 0) ? 1.0f : 0.0f;
      }
      writeRow(rowAt(image, perRow, h), route->sampleDirections[g], route->sampleUps[g], osg::Vec3f(position), colour,
               route->sampleDistances[g] * textureScale, startCap, endCap, visible);
      ++h;
    }
    image->dirty();
  }

  for (unsigned i = 0; i < geode->getNumDrawables(); ++i) {
    osg::Geometry* geometry = geode->getDrawable(i)->asGeometry();
    if (!geometry) continue;
    geometry->setInitialBound(box);
    geometry->dirtyBound();
    // One overall coordinate of 0 gives the geometry a fog array until repeatPrimitiveSets
    // replaces it with one value for each primitive set.
    if (!geometry->getFogCoordArray()) {
      osg::ref_ptr<osg::FloatArray> fog = new osg::FloatArray;
      fog->push_back(0.0f);
      geometry->setFogCoordArray(fog.get(), osg::Array::BIND_OVERALL);
    }
    if (h == 0) continue;
    if (drawInstancedSupported) {
      for (unsigned p = 0; p < geometry->getNumPrimitiveSets(); ++p) geometry->getPrimitiveSet(p)->setNumInstances(h);
    } else {
      repeatPrimitiveSets(geometry, h);
    }
  }
  geode->dirtyBound();
  geode->setUserValue("instances", h);
  // A draw of zero instances would be a plain draw reading a stale row.
  geode->setNodeMask(h > 0 ? ~0u : 0u);
}

namespace {

// Converts geodetic coordinates to Cartesian ones, starting at the first sample that changed. On
// the equator nu equals a, giving a distance of a + h from the axis; at a pole, nu * (1 - e2)
// comes to b, giving z = b + h. The output arrays must already hold n entries.
void computeFrames(Itinerary* route, osg::EllipsoidModel* ellipsoid, std::size_t reusable) {
  const std::size_t n = route->samples.size();
  const double a = ellipsoid->getRadiusEquator();
  const double b = ellipsoid->getRadiusPolar();
  const double e2 = 1.0 - (b * b) / (a * a);
  for (std::size_t t = reusable; t < n; ++t) {
    const RouteSample& sample = route->samples[t];
    const double lat = osg::DegreesToRadians(sample.latitude), lon = osg::DegreesToRadians(sample.longitude);
    const double sinLat = std::sin(lat), cosLat = std::cos(lat), sinLon = std::sin(lon), cosLon = std::cos(lon);
    const double nu = a / std::sqrt(1.0 - e2 * sinLat * sinLat);
    const double h = sample.altitude;
    route->samplePositions[t].set((nu + h) * cosLat * cosLon, (nu + h) * cosLat * sinLon, (nu * (1.0 - e2) + h) * sinLat);
    // The ellipsoid's normal at a geodetic latitude.
    route->sampleUps[t].set(float(cosLat * cosLon), float(cosLat * sinLon), float(sinLat));
  }
}

// The direction in the first sample's tangent plane that points away from
// the north pole; at a pole, where that is undefined, away from the x axis.
osg::Vec3f fallbackDirection(const osg::Vec3f& up) {
  osg::Vec3f towards(0, 0, 1);
  // Near a pole the cross product almost vanishes, and normalizing it would give an arbitrary
  // direction.
  if ((up ^ towards).length2() < 1e-12f) towards.set(1, 0, 0);
  // For up = (1, 0, 0) the inner product is (0, -1, 0) and the outer one (0, 0, -1), which points
  // south.
  osg::Vec3f direction = up ^ (up ^ towards);
  direction.normalize();
  return direction;
}

}  // namespace

void rebuildRouteGeometry(Itinerary* route) {
  osg::Group* line = route ? route->getRouteLineGroup() : nullptr;
  if (!line) return;
  osg::Uniform* radius = radiusUniform(line);
  float current = 0;
  radius->get(current);
  const float drawn = float(drawnLineRadius(route));
  // The radius is refreshed before the dirty check, so it can change without a rebuild.
  if (current != drawn) radius->set(drawn);

  if (!route->geometryDirty) return;
  osg::EllipsoidModel* ellipsoid = route->getSceneManager() ? route->getSceneManager()->getEllipsoid() : nullptr;
  if (!ellipsoid) return;  // stays dirty until the globe is there
  route->geometryDirty = false;
  // Marked dirty, but with the same input as the last build: nothing needs to be redone.
  if (route->builtColors == route->sampleColors && route->builtSamples == route->samples &&
      route->builtStyleIds == route->sampleStyleIds)
    return;

  const std::size_t n = route->samples.size();
  // The arrays only grow, so they can be longer than the current route; loops must stop at n, not
  // at their size.
  if (route->samplePositions.size() < n) {
    route->samplePositions.resize(n);
    route->sampleUps.resize(n);
    route->sampleDirections.resize(n);
    route->sampleDistances.resize(n);
  }
  // Frames of samples that did not move since the last build stay.
  std::size_t reusable = 0;
  // With 5 samples built, 7 now and the first 4 equal, frames 4 to 6 are computed again.
  const std::size_t built = std::min(route->builtSamples.size(), n);
  while (reusable < built && route->builtSamples[reusable] == route->samples[reusable]) ++reusable;
  computeFrames(route, ellipsoid, reusable);

  // Batches of styles still in use keep their geodes and textures.
  std::map<osg::ref_ptr<RouteStyleImplementation>, StyleBatch> old;
  // Every batch starts with empty indices and run starts; only the node is carried over from old.
  old.swap(route->styleBatches);
  RouteStyleImplementation* lastRunStyle = nullptr;
  RouteStyleImplementation* lastStyle = nullptr;
  std::int32_t lastStyleId = 0;
  StyleBatch* lastBatch = nullptr;
  std::size_t anchor = 0;
  bool moved = false;
  for (std::size_t t = 0; t < n; ++t) {
    const osg::Vec3d& position = route->samplePositions[t];
    const std::int32_t styleId = route->sampleStyleIds[t];
    // Lookups happen only when the style id changes. The cached batch pointer stays valid because
    // inserting into a std::map does not move its entries.
    if (styleId != lastStyleId) {
      lastStyleId = styleId;
      lastStyle = styleId ? findStyleImplementation(styleId) : nullptr;
      lastBatch = nullptr;
    }
    if (RouteStyleImplementation* style = lastStyle) {
      if (!lastBatch) {
        auto found = route->styleBatches.find(style);
        if (found == route->styleBatches.end()) {
          found = route->styleBatches.emplace(style, StyleBatch()).first;
          auto previous = old.find(style);
          if (previous != old.end()) found->second.node = previous->second.node;
        }
        lastBatch = &found->second;
      }
      StyleBatch& batch = *lastBatch;
      // For tube styles A A B B A, with the samples far apart, batch A gets run starts 0 and 2, so
      // its last sample is not joined to its second.
      if (style->getStyle().segments != 0 && style != lastRunStyle) {
        batch.runStarts.push_back(std::int32_t(batch.sampleIndices.size()));
        lastRunStyle = style;
      }
      const std::size_t runBegin = batch.runStarts.empty() ? 0 : std::size_t(batch.runStarts.back());
      // A sample less than one unit from the last one kept replaces it, but only within the same
      // run, so each run keeps its own first entry.
      if (batch.sampleIndices.size() > runBegin &&
          (route->samplePositions[batch.sampleIndices.back()] - position).length2() < MERGE_DISTANCE_SQUARED)
        batch.sampleIndices.back() = std::int32_t(t);
      else
        batch.sampleIndices.push_back(std::int32_t(t));
    }

    if (t == 0) {
      // A zero direction makes the first real segment's bisector equal to that segment's own
      // direction.
      route->sampleDirections[0].set(0, 0, 0);
      route->sampleDistances[0] = 0;
      continue;
    }
    // Length is measured from the anchor, the last sample at least one unit from the anchor before
    // it, so small jitter does not add up. Samples at 0, 0.4 and 2 on a line get distances 0, 0.4
    // and 2.
    const osg::Vec3d d = position - route->samplePositions[anchor];
    const double length = d.length();
    route->sampleDistances[t] = route->sampleDistances[anchor] + float(length);
    if (length < 1.0) {
      route->sampleDirections[t] = route->sampleDirections[anchor];
      continue;
    }
    const osg::Vec3f u(d / length);
    const osg::Vec3f& previous = route->sampleDirections[anchor];
    osg::Vec3f bisector = u;
    // Directions at a right angle, (1, 0, 0) and (0, 1, 0), give (0.707, 0.707, 0). The bisector
    // must be finished before the loop below, which overwrites the entry that previous refers to.
    if (previous * u >= SHARP_TURN_COSINE) {
      bisector = previous + u;
      bisector.normalize();
    }
    for (std::size_t i = anchor; i < t; ++i) route->sampleDirections[i] = bisector;
    anchor = t;
    // Holds the incoming direction until the next anchor turns it into a bisector; the last anchor
    // keeps it.
    route->sampleDirections[t] = u;
    moved = true;
  }
  // All samples lie within one unit of the first, so their directions are still zero and need a
  // usable substitute.
  if (!moved && n > 0) {
    const osg::Vec3f direction = fallbackDirection(route->sampleUps[0]);
    std::fill(route->sampleDirections.begin(), route->sampleDirections.begin() + n, direction);
  }

  std::vector<osg::Node*> nodes;
  for (auto& entry : route->styleBatches) {
    uploadInstanceMatrices(route, entry.first.get(), entry.second);
    if (entry.second.node) nodes.push_back(entry.second.node.get());
  }
  // The children are replaced only if the list of nodes really differs, which leaves the scene
  // graph alone when only instance data changed.
  bool sameChildren = line->getNumChildren() == nodes.size();
  for (unsigned i = 0; sameChildren && i < nodes.size(); ++i) sameChildren = line->getChild(i) == nodes[i];
  if (!sameChildren) {
    line->removeChildren(0, line->getNumChildren());
    for (osg::Node* node : nodes) line->addChild(node);
  }

  // These copies are what the next call compares with, both for the early return and for the
  // reusable frames.
  route->builtColors = route->sampleColors;
  route->builtSamples = route->samples;
  route->builtStyleIds = route->sampleStyleIds;
  route->geometryDirty = false;
}

}  // namespace MRV
