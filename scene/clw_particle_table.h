#pragma once
// Emitter settings of the particle types a .clw part may name.
#include <cstdint>

enum ClwParticleType : std::int32_t {
  CLW_PARTICLE_TYPE_COUNT = 15,
};

// The columns the emitters are built from (s is the part's emitter scale):
struct ClwParticleRow {
  float alphaShape;      // c0: shapes alpha and colour ranges, divides the velocities
  float colourShape;     // c1: shapes alpha and colour ranges
  float halfExtent[3];   // c5..c7: half-size of the emission box
  float meanVelocity[3]; // c8..c10
  float spread[3];       // c11..c13: velocity spread around the mean
  float maxRate;         // c18: upper emission rate, particles per second
  float minSize;         // c19
  float maxSize;         // c20
};

extern const ClwParticleRow clwParticleTable[CLW_PARTICLE_TYPE_COUNT];
