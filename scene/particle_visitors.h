#pragma once
// Visitors over the particle systems of a 3-D model and its particle group.
#include <osg/NodeVisitor>
#include <osg/Vec3d>

namespace MRV {

// Sizes in the model's own units, drawn once or twice, and never culled by
// face or alpha test.
class ParticleSystemVisitor : public osg::NodeVisitor {
 public:
  explicit ParticleSystemVisitor(bool doublePass)
      : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), doublePass_(doublePass) {}
  void apply(osg::Geode& geode) override;

 private:
  bool doublePass_;
};

// Freezes (hidden) or thaws (shown) every particle system.
class ShowParticleSystemVisitor : public osg::NodeVisitor {
 public:
  explicit ShowParticleSystemVisitor(bool show) : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), show_(show) {}
  void apply(osg::Geode& geode) override;

 private:
  bool show_;
};

// Restarts the emitters and lets every live particle die.
class ResetParticleSystemVisitor : public osg::NodeVisitor {
 public:
  ResetParticleSystemVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override;
  void apply(osg::Geode& geode) override;
};

// Rescales the particles about centre from oldScale to newScale. The size
// range is rebuilt from each particle's radius and mass, which carry half its
// width and its middle: [(mass - radius) x newScale, (mass + radius) x newScale].
class ScaleParticleSystemVisitor : public osg::NodeVisitor {
 public:
  ScaleParticleSystemVisitor(const osg::Vec3d& centre, double newScale, double oldScale)
      : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), centre_(centre), newScale_(newScale),
        ratio_(oldScale == 0 ? 1.0 : newScale / oldScale) {}
  void apply(osg::Node& node) override;
  void apply(osg::Geode& geode) override;

 private:
  osg::Vec3d centre_;
  double newScale_;
  double ratio_;
};

// Counts the particle systems and the particle processors (emitters,
// programs) below a node: the particle visitors above have nothing to do in
// a subtree without them.
class ParticleContentVisitor : public osg::NodeVisitor {
 public:
  ParticleContentVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override;
  void apply(osg::Geode& geode) override;
  int systems() const { return systems_; }
  int processors() const { return processors_; }

 private:
  int systems_ = 0;
  int processors_ = 0;
};

// Takes the unit-0 texture off every geometry, releasing its GL objects.
class StripTexturesVisitor : public osg::NodeVisitor {
 public:
  StripTexturesVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Geode& geode) override;
};

}  // namespace MRV
