#include "scene/clw_normals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

namespace {

// Faces whose normal lies within this cosine of the running sum are smoothed
// together; flatter creases stay sharp.
constexpr float kSmoothingCosine = 0.69f;

// A corner is smoothed over the faces of its point that lie within this many
// places of its own face in list order, on either side. A point of at most
// kSmoothingReach + 1 faces is smoothed over all of them; the centre of a
// huge fan costs a bounded scan per corner instead of one over every face.
constexpr std::ptrdiff_t kSmoothingReach = 128;

bool drawnBefore(const ClwPolygon& x, const ClwPolygon& y) {
  if (x.texture != y.texture) return x.texture > y.texture;
  for (int i = 0; i < 3; ++i)
    if (x.colour[i] != y.colour[i]) return x.colour[i] < y.colour[i];
  return false;
}

const float* pointAt(const ClwModel& model, std::int32_t index) { return model.points + 3 * index; }

}  // namespace

void sortClwPolygons(ClwModel* model) {
  std::stable_sort(model->polygons, model->polygons + model->polygonCount, drawnBefore);
}

void computeClwFaceNormals(ClwModel* model) {
  for (std::int32_t i = 0; i < model->polygonCount; ++i) {
    ClwPolygon& polygon = model->polygons[i];
    const float* a = pointAt(*model, clwCornerPoint(polygon, 0));
    const float* b = pointAt(*model, clwCornerPoint(polygon, 1));
    const float* c = pointAt(*model, clwCornerPoint(polygon, 2));
    const float ca[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float ba[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float n[3] = {ca[1] * ba[2] - ca[2] * ba[1], ca[2] * ba[0] - ca[0] * ba[2],
                  ca[0] * ba[1] - ca[1] * ba[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k) polygon.faceNormal[k] = length > 0.0f ? n[k] / length : -1.0f;
  }
}

int computeClwVertexNormals(ClwModel* model) {
  const std::int32_t count = model->polygonCount;
  // Point-to-polygon index in list order, each polygon once per point it
  // touches, so a corner visits its neighbours in the same order as a scan
  // of the whole list would.
  std::vector<std::int32_t> start, users;
  try {
    start.assign(std::size_t(model->pointCount) + 1, 0);
    for (std::int32_t i = 0; i < count; ++i) {
      std::int32_t corners[3];
      for (int k = 0; k < 3; ++k) corners[k] = clwCornerPoint(model->polygons[i], k);
      for (int k = 0; k < 3; ++k)
        if ((k < 1 || corners[k] != corners[0]) && (k < 2 || corners[k] != corners[1]))
          ++start[std::size_t(corners[k]) + 1];
    }
    for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
    users.resize(std::size_t(start.back()));
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    for (std::int32_t i = 0; i < count; ++i) {
      std::int32_t corners[3];
      for (int k = 0; k < 3; ++k) corners[k] = clwCornerPoint(model->polygons[i], k);
      for (int k = 0; k < 3; ++k)
        if ((k < 1 || corners[k] != corners[0]) && (k < 2 || corners[k] != corners[1]))
          users[std::size_t(fill[std::size_t(corners[k])]++)] = i;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }

  for (std::int32_t q = 0; q < count; ++q) {
    ClwPolygon& polygon = model->polygons[q];
    for (int k = 0; k < 3; ++k) {
      const std::int32_t v = clwCornerPoint(polygon, k);
      float n[3] = {polygon.faceNormal[0], polygon.faceNormal[1], polygon.faceNormal[2]};
      // The users of a point are in list order, and q is one of them.
      const std::int32_t* first = users.data() + start[std::size_t(v)];
      const std::int32_t* last = users.data() + start[std::size_t(v) + 1];
      const std::int32_t* self = std::lower_bound(first, last, q);
      const std::int32_t* from = self - first > kSmoothingReach ? self - kSmoothingReach : first;
      const std::int32_t* to = last - self > kSmoothingReach + 1 ? self + kSmoothingReach + 1 : last;
      for (const std::int32_t* u = from; u < to; ++u) {
        const std::int32_t p = *u;
        if (p == q) continue;
        const float* f = model->polygons[p].faceNormal;
        if (std::fabs(n[0] * f[0] + n[1] * f[1] + n[2] * f[2]) > kSmoothingCosine) {
          n[0] += f[0];
          n[1] += f[1];
          n[2] += f[2];
        }
      }
      const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (int j = 0; j < 3; ++j) polygon.vertexNormal[3 * k + j] = length > 0.0f ? n[j] / length : 1.0f;
    }
  }
  return 0;
}
