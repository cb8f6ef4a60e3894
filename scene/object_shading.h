#pragma once
// The render state that 3-D models and pictures share: the 1 x 1 white
// default texture, the object shader program and its uniforms, the material.
#include "scene/scene_host.h"

#include <osg/Material>
#include <osg/StateSet>
#include <osg/Texture2D>

#include <string>

namespace MRV {

// Uniform names of the object shaders.
extern const char* const UNIFORM_DIFFUSE_TEXTURE;  // "diffuseTexture"
extern const char* const UNIFORM_ALPHA;            // "alpha"
extern const char* const UNIFORM_MULT;             // "mult"
extern const char* const UNIFORM_ADD;              // "add"

// One opaque white texel, made on first use and kept until the program ends.
osg::Texture2D* defaultTexture();

// The host whose data folder and scene serve objects made without an explicit
// one (screen-fixed objects, createObject3DInScene). Set by the program once
// its globe view exists.
void setSceneObjectHost(SceneHost* host);
SceneHost* getSceneObjectHost();

// Folder prefix of the data files for an object of host (or, screen-fixed,
// of the scene object host); "" when there is none.
std::string objectDataFolder(const SceneHost* host);

// A program of the object fragment shader and the given vertex shader file
// below dataFolder ("/object/<name>"), with the shadow-map lookups of the
// receiving pass for an object on the globe, without them for one fixed to
// the screen (which never receives); a shader that does not load is left out.
void addObjectProgram(osg::StateSet* ss, const std::string& dataFolder, const char* vertexShaderFile,
                      bool receivesShadows);
// "diffuseTexture" 0, "alpha", "mult" (r, g, b) and "add" (0, 0, 0).
void addObjectUniforms(osg::StateSet* ss, float alpha, const osg::Vec3& mult);
// Ambient and diffuse colour, specular (1, 1, 0.8, 1), no emission,
// shininess 100, on both faces, colour tracking ambient and diffuse.
osg::Material* makeObjectMaterial(const osg::Vec4& colour);
// Blending, the depth-sorted bin 300, the cull face present but off, the
// separate specular light model: what models and pictures have in common.
void addObjectBlendState(osg::StateSet* ss);

}  // namespace MRV
