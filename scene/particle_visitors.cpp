/*
 * Walks a scene graph to configure, freeze, restart, rescale or count its particles, and to strip
 * textures. Particle systems are drawables inside geodes, so the geode overloads reach them
 * through one shared helper; emitters and other processors are nodes themselves and are caught in
 * the node overloads. Each apply ends with traverse, without which the walk would stop there.
 */
#include "scene/particle_visitors.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osgParticle/Emitter>
#include <osgParticle/ParticleProcessor>
#include <osgParticle/ParticleSystem>

namespace MRV {

namespace {

template <typename Fn>
void forEachParticleSystem(osg::Geode& geode, Fn fn) {
  for (unsigned i = 0; i < geode.getNumDrawables(); ++i)
    if (auto* system = dynamic_cast<osgParticle::ParticleSystem*>(geode.getDrawable(i))) fn(*system);
}

// Works from mass and radius, which setSizeRange leaves alone, so repeated calls do not compound:
// mass 3, radius 1 and scale 2 give 4 to 8 every time.
osgParticle::rangef scaledSizeRange(const osgParticle::Particle& particle, double scale) {
  return osgParticle::rangef(float((particle.getMass() - particle.getRadius()) * scale),
                             float((particle.getMass() + particle.getRadius()) * scale));
}

}  // namespace

void ParticleSystemVisitor::apply(osg::Geode& geode) {
  forEachParticleSystem(geode, [this](osgParticle::ParticleSystem& system) {
    system.setParticleScaleReferenceFrame(osgParticle::ParticleSystem::LOCAL_COORDINATES);
    system.setDoublePassRendering(doublePass_);
    osg::StateSet* ss = system.getOrCreateStateSet();
    // PROTECTED keeps an OVERRIDE set higher in the graph from switching these modes back on.
    ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED);
    ss->setMode(GL_ALPHA_TEST, osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED);
  });
  traverse(geode);
}

void ShowParticleSystemVisitor::apply(osg::Geode& geode) {
  forEachParticleSystem(geode, [this](osgParticle::ParticleSystem& system) { system.setFrozen(!show_); });
  traverse(geode);
}

void ResetParticleSystemVisitor::apply(osg::Node& node) {
  // The emitter restarts at its next update.
  if (auto* processor = dynamic_cast<osgParticle::ParticleProcessor*>(&node)) processor->setResetTime(0.1);
  traverse(node);
}

void ResetParticleSystemVisitor::apply(osg::Geode& geode) {
  forEachParticleSystem(geode, [](osgParticle::ParticleSystem& system) {
    for (int i = 0; i < system.numParticles(); ++i) system.getParticle(i)->kill();
  });
  traverse(geode);
}

void ScaleParticleSystemVisitor::apply(osg::Node& node) {
  if (auto* emitter = dynamic_cast<osgParticle::Emitter*>(&node)) {
    // The template is changed as a copy and set back, so particles born later get the new size;
    // the geode overload handles the live ones.
    osgParticle::Particle particle = emitter->getParticleTemplate();
    particle.setSizeRange(scaledSizeRange(particle, newScale_));
    emitter->setParticleTemplate(particle);
  }
  traverse(node);
}

void ScaleParticleSystemVisitor::apply(osg::Geode& geode) {
  forEachParticleSystem(geode, [this](osgParticle::ParticleSystem& system) {
    for (int i = 0; i < system.numParticles(); ++i) {
      osgParticle::Particle* particle = system.getParticle(i);
      if (!particle->isAlive()) continue;
      particle->setSizeRange(scaledSizeRange(*particle, newScale_));
      // Position and velocity already carry the old scale, so they take the ratio, not the full
      // new scale: from 2 to 6, a particle 4 from the centre moves to 12.
      particle->setPosition(osg::Vec3(centre_ + (osg::Vec3d(particle->getPosition()) - centre_) * ratio_));
      particle->setVelocity(particle->getVelocity() * float(ratio_));
    }
  });
  traverse(geode);
}

void ParticleContentVisitor::apply(osg::Node& node) {
  if (dynamic_cast<osgParticle::ParticleProcessor*>(&node)) ++processors_;
  traverse(node);
}

void ParticleContentVisitor::apply(osg::Geode& geode) {
  forEachParticleSystem(geode, [this](osgParticle::ParticleSystem&) { ++systems_; });
  traverse(geode);
}

void StripTexturesVisitor::apply(osg::Geode& geode) {
  for (unsigned i = 0; i < geode.getNumDrawables(); ++i) {
    osg::Geometry* geometry = geode.getDrawable(i) ? geode.getDrawable(i)->asGeometry() : nullptr;
    if (!geometry || !geometry->getStateSet()) continue;
    osg::StateSet* ss = geometry->getStateSet();
    // The state set is edited in place, so any other drawable sharing it loses the texture too.
    ss->removeTextureAttribute(0, osg::StateAttribute::TEXTURE);
    ss->releaseGLObjects();
  }
  traverse(geode);
}

}  // namespace MRV
