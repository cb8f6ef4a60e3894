#pragma once
// Particle operators of .clw model emitters: a placer and a shooter that draw
// uniformly between two corners, and the emitter callback that lets a reset
// happen once.
#include <osg/NodeCallback>
#include <osg/Vec3>
#include <osgParticle/Placer>
#include <osgParticle/Shooter>

#include <cstdint>

// The generator the emitters draw from: 0 to 32767, as the placer and shooter
// formulas expect, independent of the C library's rand.
enum : std::int32_t { CLW_RANDOM_MAX = 32767 };
std::int32_t clwRandom();
void seedClwRandom(std::uint32_t seed);

// Places a particle at A + r (B - A) / 32767, with its own r on each axis.
class CLWSegmentPlacer : public osgParticle::Placer {
 public:
  CLWSegmentPlacer() = default;
  CLWSegmentPlacer(const CLWSegmentPlacer& copy, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
      : osgParticle::Placer(copy, copyop), vertexA_(copy.vertexA_), vertexB_(copy.vertexB_) {}
  META_Object(MRV, CLWSegmentPlacer);

  void setSegment(const osg::Vec3& a, const osg::Vec3& b) {
    vertexA_ = a;
    vertexB_ = b;
  }
  const osg::Vec3& getVertexA() const { return vertexA_; }
  const osg::Vec3& getVertexB() const { return vertexB_; }

  void place(osgParticle::Particle* particle) const override;
  osg::Vec3 getControlPosition() const override { return (vertexA_ + vertexB_) * 0.5f; }

 protected:
  ~CLWSegmentPlacer() override = default;

 private:
  osg::Vec3 vertexA_{-1.0f, 0.0f, 0.0f};
  osg::Vec3 vertexB_{1.0f, 0.0f, 0.0f};
};

// Gives a particle the velocity low + r (high - low) / 32767 on each axis.
class CLWSegmentShooter : public osgParticle::Shooter {
 public:
  CLWSegmentShooter() = default;
  CLWSegmentShooter(const CLWSegmentShooter& copy, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
      : osgParticle::Shooter(copy, copyop), low_(copy.low_), high_(copy.high_) {}
  META_Object(MRV, CLWSegmentShooter);

  void setVelocityRange(const osg::Vec3& low, const osg::Vec3& high) {
    low_ = low;
    high_ = high;
  }
  const osg::Vec3& getLowVelocity() const { return low_; }
  const osg::Vec3& getHighVelocity() const { return high_; }

  void shoot(osgParticle::Particle* particle) const override;

 protected:
  ~CLWSegmentShooter() override = default;

 private:
  osg::Vec3 low_;
  osg::Vec3 high_;
};

// On each emitter: while its current time is 0 its reset time is cleared, so
// that a requested reset restarts the emitter once rather than every frame.
class EmitterCallback : public osg::NodeCallback {
 public:
  EmitterCallback() = default;
  EmitterCallback(const EmitterCallback& copy, const osg::CopyOp& copyop)
      : osg::Object(copy, copyop), osg::Callback(copy, copyop), osg::NodeCallback(copy, copyop) {}
  META_Object(MRV, EmitterCallback);

  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 protected:
  ~EmitterCallback() override = default;
};
