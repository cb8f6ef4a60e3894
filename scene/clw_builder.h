#pragma once
// Turns a loaded .clw model into scene nodes: triangles grouped by colour and
// by texture, drawn in an opaque and a translucent pass, the morph animation
// of part 0, and one particle emitter for each part that names a particle type.
#include "scene/clw_model.h"

#include <osg/Group>
#include <osg/Node>
#include <osg/Texture2D>
#include <osg/ref_ptr>

#include <map>
#include <string>

// Textures shared by all builds, under texture folder + "*" + file name.
extern std::map<std::string, osg::ref_ptr<osg::Texture2D>> clwTextureCache;

// Builds the model's root (null for a null model) and releases the model.
// Texture names are looked up in textureFolder; the emitted particles go into
// particleGroup, or into a group of the root's own when it is null. The root's
// update callback is the animation manager when the model is animated.
osg::ref_ptr<osg::Node> buildClwNode(const std::string& modelPath, const std::string& textureFolder,
                                     ClwModel* model, osg::Group* particleGroup);

// Drops the cached textures of a model that only the cache still holds. The
// prefix is a model path built before (its texture folders are remembered) or
// a texture folder itself; an empty prefix does nothing.
void releaseClwTextures(const std::string& prefix);

// Drops every cached texture (view shutdown).
void clearClwTextureCache();

// Where the particle systems take their shared texture from; without a
// source they have none.
using ClwParticleTextureSource = osg::Texture2D* (*)();
void setClwParticleTextureSource(ClwParticleTextureSource source);
