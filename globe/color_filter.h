#pragma once
// A colour filter of an image layer: adds an RGB offset to every sample and
// clamps the result to 0..1. A layer applies its filters in the order they
// were added; the offsets reach the shader as uniforms every frame, so a
// change shows in the next frame without rebuilding tiles.
#include <osg/Referenced>
#include <osg/Vec3f>

namespace globe {

// Filters a layer can apply; the terrain shader reserves room for this many.
constexpr int kMaxColorFilters = 4;

class RGBColorFilter : public osg::Referenced {
 public:
  RGBColorFilter() = default;
  explicit RGBColorFilter(const osg::Vec3f& offset) : offset_(offset) {}
  void setRGBOffset(const osg::Vec3f& offset) { offset_ = offset; }
  const osg::Vec3f& getRGBOffset() const { return offset_; }

 protected:
  ~RGBColorFilter() override = default;

 private:
  osg::Vec3f offset_{0.0f, 0.0f, 0.0f};
};

}  // namespace globe
