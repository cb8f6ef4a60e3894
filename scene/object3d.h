#pragma once
// A placed 3-D model: vehicles, stopover objects, free objects and the models
// of the object library. The model is read by the scene graph's readers or,
// when they cannot read it, by the .clw model loader set with
// setClwModelLoader. Highlighting recolours it through shader uniforms.
//
// A model's textures are looked up in its texture folder (a style folder of
// the object library); without one, in the current folder.
#include "scene/object.h"

#include <osg/Group>
#include <osg/Material>
#include <osg/Texture2D>
#include <osgAnimation/BasicAnimationManager>
#include <osgDB/Options>

#include <cstdint>
#include <string>

namespace MRV {

// Colours of a polygon recolouring: source r, g, b, then target r, g, b.
struct RecolourValues {
  std::int16_t sourceR = 0, sourceG = 0, sourceB = 0;
  std::int16_t targetR = 0, targetG = 0, targetB = 0;
};

// Builds a .clw model: reads path (recolouring its polygons when recolour is
// given), takes its textures from textureFolder (the model's own folder) and
// puts its particle systems
// into particleGroup. Returns a new model node (the object takes it over), or
// null when the file cannot be loaded.
using ClwModelLoader = osg::Node* (*)(const std::u16string& path, const std::string& modelPath,
                                       const std::string& textureFolder, const RecolourValues* recolour,
                                       osg::Group* particleGroup);
// Drops the .clw textures of modelPath that only the texture cache still holds.
using ClwTextureReleaser = void (*)(const std::string& modelPath);
void setClwModelLoader(ClwModelLoader loader);
void setClwTextureReleaser(ClwTextureReleaser releaser);

class Object3D : public Object {
 public:
  Object3D(SceneHost* sceneManager, const std::u16string& path, bool shareModel, bool recolour,
           std::int16_t sourceR = 0, std::int16_t sourceG = 0, std::int16_t sourceB = 0,
           std::int16_t targetR = 0, std::int16_t targetG = 0, std::int16_t targetB = 0,
           const std::string& textureFolder = std::string());
  ~Object3D() override;

  void setScale(double scale) override;
  void update() override;

  bool setShininess(float shininess);
  bool setSpecularColor(float r, float g, float b);
  void resetParticles();
  float getModelRadius() const { return modelRadius; }
  void setBackFaceCulling(bool on);
  void setParticlesVisible(bool show);
  void setParticleDoublePass(bool on);
  void setAnimationSpeed(float factor);

  const std::string& getModelPath() const { return modelPath; }
  osgAnimation::BasicAnimationManager* getAnimationManager() const { return animationManager; }
  float getMorphStepSeconds() const { return morphStepSeconds; }

 protected:
  std::uint32_t castBit() const override { return OBJECT_CAST_MODEL; }
  std::uint32_t receiveBit() const override { return OBJECT_RECEIVE_MODEL; }

 private:
  osg::ref_ptr<osg::Node> loadModel(const std::u16string& path, bool recolour, const RecolourValues& values,
                                    osg::ref_ptr<osg::Group>& particleGroup);
  void buildRootState(osg::StateSet* ss);
  osg::ref_ptr<osgDB::Options> readerOptions() const;

  // What the particle setters would visit: a subtree without particle
  // systems or processors is not walked. The root and the particle group
  // are made once, by the constructor, and counted there.
  struct ParticleContent {
    int systems = 0, processors = 0;
  };
  static ParticleContent particleContentOf(osg::Node* node);
  void countParticleContent();

  osg::Vec3f modelCentre{0, 0, 0};
  float modelRadius = -1;
  bool particlesVisible = true;
  bool particleDoublePass = true;
  float animationSpeed = 1;
  osgAnimation::BasicAnimationManager* animationManager = nullptr;  // the model's update callback
  float morphStepSeconds = 0;
  float keysSpacedFor = 0;  // the speed the keys were last spaced for; 0 none
  // The material of the root's state, made with it: the gloss setters
  // change it every field and need no look-up.
  osg::ref_ptr<osg::Material> material;
  ParticleContent rootParticles, secondaryParticles;
  std::string modelPath;
  std::string textureFolder;  // "" means the model's own folder
  bool shareModel;
};

// The particle texture shared by the particle systems of .clw models (null
// until loaded): linear filtering, mirrored repeat.
void loadParticleTexture(const std::u16string& path);
osg::Texture2D* getParticleTexture();

// Models shared between objects of the same path.
void clearModelCache();
bool modelCacheHas(const std::string& modelPath);

}  // namespace MRV
