// Particle emitters of a .clw model: one for each part that names a row of
// the particle table, all feeding one particle system.
#include "scene/clw_build_steps.h"
#include "scene/clw_builder.h"
#include "scene/clw_particle_table.h"
#include "scene/clw_particles.h"

#include <osg/TexEnv>
#include <osg/Uniform>
#include <osgParticle/ModularEmitter>
#include <osgParticle/ParticleSystem>
#include <osgParticle/ParticleSystemUpdater>
#include <osgParticle/RandomRateCounter>

#include <algorithm>

namespace {

// Asked for the particle atlas each time a particle system is made, so it has to be set before a
// model is built. While it is null, particles are drawn without a texture.
ClwParticleTextureSource particleTextureSource = nullptr;

constexpr float kParticleLifeSeconds = 2.0f;
constexpr int kAtlasTiles = 4;  // a 4 x 4 atlas
constexpr int kLastCycledTile = 16;
constexpr float kMinRate = 50.0f;
constexpr float kMaxRate = 100.0f;
constexpr int kParticleBin = 350;

osgParticle::Particle particleTemplate(const ClwParticleRow& row, const ClwPart& part) {
  const float s = part.emitterScale;
  const float c0 = row.alphaShape, c1 = row.colourShape;
  const float minSize = s * row.minSize, maxSize = s * row.maxSize;
  osgParticle::Particle particle;
  particle.setSizeRange(osgParticle::rangef(minSize, maxSize));
  // The end value is below zero, so the particle becomes fully transparent shortly before its life
  // ends and does not vanish abruptly.
  particle.setAlphaRange(osgParticle::rangef(1.0f - c0, -c0 - c1));
  const float dark = 100.0f * c0, light = 1.0f - c0 - c1;
  // osgParticle multiplies the colour's alpha, which rises from 0 to 1, by the falling alpha range
  // above. The particle therefore fades in first and then out.
  particle.setColorRange(osgParticle::rangev4(osg::Vec4(dark, dark, dark, 0.0f), osg::Vec4(light, light, light, 1.0f)));
  particle.setLifeTime(kParticleLifeSeconds);
  // Tile -1 runs through the tiles during the particle's life. Otherwise start and end are the
  // same tile and the picture stands still.
  const bool cycle = part.particleTile == -1;
  particle.setTextureTileRange(kAtlasTiles, kAtlasTiles, cycle ? 0 : part.particleTile,
                               cycle ? kLastCycledTile : part.particleTile);
  // Radius and mass carry the size range in a form that survives rescaling.
  particle.setRadius((maxSize - minSize) / 2.0f);
  // The sizes can be recovered as mass -/+ radius: 0.45 - 0.05 = 0.4 and 0.45 + 0.05 = 0.5.
  particle.setMass((maxSize + minSize) / 2.0f);
  return particle;
}

// Applies the part's scale to sizes, position, extent and velocity alike, so an enlarged part
// keeps the proportions of its effect. The rate is not scaled.
osg::ref_ptr<osgParticle::ModularEmitter> makeEmitter(const ClwParticleRow& row, const ClwPart& part,
                                                      osgParticle::ParticleSystem* system) {
  const float s = part.emitterScale;
  osg::ref_ptr<osgParticle::ModularEmitter> emitter = new osgParticle::ModularEmitter;
  emitter->setUpdateCallback(new EmitterCallback);
  emitter->setParticleSystem(system);
  emitter->setParticleTemplate(particleTemplate(row, part));
  emitter->setEndless(true);
  emitter->setLifeTime(0.0);

  osg::ref_ptr<osgParticle::RandomRateCounter> counter = new osgParticle::RandomRateCounter;
  // A row's rate is capped at kMaxRate: 400 becomes 100.
  counter->setRateRange(kMinRate, std::min(row.maxRate, kMaxRate));
  emitter->setCounter(counter.get());

  const osg::Vec3 centre = osg::Vec3(part.emitterCentre[0], part.emitterCentre[1], part.emitterCentre[2]) * s;
  const osg::Vec3 half = osg::Vec3(row.halfExtent[0], row.halfExtent[1], row.halfExtent[2]) * s;
  osg::ref_ptr<CLWSegmentPlacer> placer = new CLWSegmentPlacer;
  placer->setSegment(centre + half, centre - half);
  emitter->setPlacer(placer.get());

  const osg::Vec3 mean(row.meanVelocity[0], row.meanVelocity[1], row.meanVelocity[2]);
  const osg::Vec3 spread(row.spread[0], row.spread[1], row.spread[2]);
  // Velocities grow as alphaShape shrinks. It is a divisor, so a row's value must not be zero.
  const float factor = s / row.alphaShape;
  osg::ref_ptr<CLWSegmentShooter> shooter = new CLWSegmentShooter;
  shooter->setVelocityRange((mean - spread) * factor, (mean + spread) * factor);
  emitter->setShooter(shooter.get());
  return emitter;
}

osg::ref_ptr<osgParticle::ParticleSystem> makeParticleSystem() {
  osg::ref_ptr<osgParticle::ParticleSystem> system = new osgParticle::ParticleSystem;
  system->setParticleScaleReferenceFrame(osgParticle::ParticleSystem::LOCAL_COORDINATES);
  // This call gives the system a new state set, so it must come before the texture is attached
  // below; done later, it would discard the texture.
  system->setDefaultAttributes("", false, true, 0);
  osg::StateSet* state = system->getOrCreateStateSet();
  if (osg::Texture2D* texture = particleTextureSource ? particleTextureSource() : nullptr)
    state->setTextureAttributeAndModes(0, texture, osg::StateAttribute::ON);
  state->setTextureAttribute(0, new osg::TexEnv(osg::TexEnv::MODULATE));
  return system;
}

}  // namespace

void setClwParticleTextureSource(ClwParticleTextureSource source) { particleTextureSource = source; }

// Adds emitters and the updater under root, but the particles themselves under particleGroup, so
// they are drawn apart from the model's passes.
void addClwEmitters(const ClwModel& model, osg::MatrixTransform* root, osg::Group* particleGroup) {
  osg::ref_ptr<osgParticle::ParticleSystem> system = makeParticleSystem();
  osg::ref_ptr<osgParticle::ParticleSystemUpdater> updater = new osgParticle::ParticleSystemUpdater;
  updater->addParticleSystem(system.get());
  bool any = false;
  for (const ClwPart& part : model.parts) {
    const std::int32_t type = part.particleType;
    // Guards the table lookup below; a part with a type outside the table simply has no emitter.
    if (type < 0 || type >= CLW_PARTICLE_TYPE_COUNT) continue;
    root->addChild(makeEmitter(clwParticleTable[type], part, system.get()).get());
    // The same updater is shared by all emitters and repeated after each one. It advances the
    // system once a frame, however often it is visited.
    root->addChild(updater.get());
    any = true;
  }
  // Without an emitter nothing was attached to root or particleGroup, and the unused system and
  // updater are freed by their ref_ptrs.
  if (!any) return;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(system.get());
  osg::StateSet* state = geode->getOrCreateStateSet();
  state->setRenderBinDetails(kParticleBin, "DepthSortedBin");
  state->addUniform(new osg::Uniform("lighting", false));
  particleGroup->addChild(geode.get());
}
