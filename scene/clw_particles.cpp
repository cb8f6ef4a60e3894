/*
 * Draws particle positions and velocities from one shared generator: place and shoot each take
 * three numbers from clwRandom, so every draw shifts the ones after it. EmitterCallback uses no
 * random numbers and acts on the emitter's reset time alone.
 */
#include "scene/clw_particles.h"

#include <osgParticle/Particle>
#include <osgParticle/ParticleProcessor>

namespace {
// A linear congruential generator with the 15-bit output range the emitter
// formulas were made for.
std::uint32_t randomState = 1;

osg::Vec3 between(const osg::Vec3& low, const osg::Vec3& high) {
  osg::Vec3 result;
  for (int axis = 0; axis < 3; ++axis)
    result[axis] = low[axis] + float(clwRandom()) * (high[axis] - low[axis]) / float(CLW_RANDOM_MAX);
  return result;
}
}  // namespace

std::int32_t clwRandom() {
  // From state 1 the next state is 1103527590, whose bits 16 to 30 give 16838.
  randomState = randomState * 1103515245u + 12345u;
  return std::int32_t((randomState >> 16) & 0x7fffu);
}

void seedClwRandom(std::uint32_t seed) { randomState = seed; }

void CLWSegmentPlacer::place(osgParticle::Particle* particle) const {
  particle->setPosition(between(vertexA_, vertexB_));
}

void CLWSegmentShooter::shoot(osgParticle::Particle* particle) const {
  particle->setVelocity(between(low_, high_));
}

void EmitterCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  if (auto* emitter = dynamic_cast<osgParticle::ParticleProcessor*>(node))
    if (emitter->getCurrentTime() == 0.0) emitter->setResetTime(0.0);
  // Without this call nested callbacks and the node's own traversal would be skipped.
  traverse(node, nv);
}
