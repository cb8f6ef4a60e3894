#pragma once
// Soft shadows of the placed objects on the globe. Every frame the technique
// renders the casters (node-mask bit 0x80) from the casting light into a
// colour map (their coverage alpha) and a depth map, and draws the
// receivers with both maps on units 6 and 7, the eye-linear shadow
// coordinates on unit 7 and the uniforms their shaders read (the terrain's
// shadow functions, the object shaders' "shadow_pass" = 1). The shadow pass
// itself sees "shadow_pass" = -1. Until the first frame with casters the
// receivers read one-texel maps of what cleared maps hold, and the
// full-size maps are neither made nor drawn.
#include <osg/Camera>
#include <osg/CoordinateSystemNode>
#include <osg/Light>
#include <osg/TexGen>
#include <osg/Texture2D>
#include <osg/Uniform>
#include <osg/observer_ptr>
#include <osgShadow/ShadowTechnique>

#include <vector>

namespace osgShadow {

class ShadowMapEx : public ShadowTechnique {
 public:
  ShadowMapEx();
  // Copies the settings, not the cameras, textures or uniforms.
  ShadowMapEx(const ShadowMapEx& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
  META_Object(osgShadow, ShadowMapEx)

  void init() override;
  void update(osg::NodeVisitor& visitor) override;
  void cull(osgUtil::CullVisitor& visitor) override;
  void cleanSceneGraph() override {}
  void resizeGLObjectBuffers(unsigned int maxSize) override;
  void releaseGLObjects(osg::State* state = nullptr) const override;

  // (Re)makes the uniform list of the receiving pass.
  virtual void createUniforms();

  // Overlay slots (8 or more hides that overlay) and colours.
  void setBoundariesLayer(int slot);
  void setCityNamesLayer(int slot);
  void setCityLightsLayer(int slot);
  // Layer 1-5; other numbers are ignored.
  void setLayerFade(int layer, float fade);
  void setBoundariesColor(float r, float g, float b, float a);
  void setCityNamesColor(float r, float g, float b, float a);
  // x scales the casters' coverage, y is the light left in full shadow.
  void setAmbientBias(float x, float y);
  void setTextureSize(short width, short height);
  // The casting light; none means the last light of the render stage.
  void setLight(osg::Light* light) { light_ = light; }
  void setLightingEnabled(bool on) { lightingEnabled_ = on; }
  // The view's render mask, which limits the receiving pass.
  void setRenderMask(unsigned mask) { renderMask_ = mask; }

  osg::Camera* getShadowCamera() const { return camera_.get(); }
  osg::StateSet* getReceiverStateSet() const { return stateSet_.get(); }
  osg::Uniform* getUniform(const std::string& name) const;
  int getTextureWidth() const { return textureWidth_; }
  int getTextureHeight() const { return textureHeight_; }
  float getCameraElevation() const { return cameraElevation_; }
  // The shadow projection and view of the last frame that had casters.
  const osg::Matrixd& getShadowProjection() const { return camera_->getProjectionMatrix(); }

  // Node-mask bits the passes use.
  static constexpr unsigned kCasterMask = 0x80;
  static constexpr unsigned kNoReceiveMask = 0x40;
  static constexpr unsigned kReceiveKindsMask = 0x7F0000;
  static constexpr unsigned kMapMask = 0x800000;

 protected:
  ~ShadowMapEx() override = default;

 private:
  osg::Uniform* addUniform(osg::Uniform* uniform);
  void setUniformValue(const char* name, int value);
  void setUniformValue(const char* name, const osg::Vec4& value);
  void updateCameraElevation(const osg::Vec3d& eye);
  void bindMaps(osg::Texture2D* colour, osg::Texture2D* depth);
  const osg::Light* findLight(osgUtil::CullVisitor& visitor, osg::Matrixd* matrix) const;
  // False (nothing changed) when no caster is in the frame.
  bool fitProjection(const osg::Light& light, const osg::Vec4d& position, const osg::Vec3d& direction);

  osg::ref_ptr<osg::Camera> camera_;
  osg::ref_ptr<osg::TexGen> texgen_;
  osg::ref_ptr<osg::Texture2D> colourTexture_;
  osg::ref_ptr<osg::Texture2D> depthTexture_;
  osg::ref_ptr<osg::Texture2D> emptyColourTexture_;
  osg::ref_ptr<osg::Texture2D> emptyDepthTexture_;
  osg::ref_ptr<osg::StateSet> stateSet_;
  osg::ref_ptr<osg::Light> light_;
  osg::ref_ptr<osg::Uniform> ambientBiasUniform_;
  osg::ref_ptr<osg::Uniform> stepWUniform_;
  osg::ref_ptr<osg::Uniform> stepHUniform_;
  std::vector<osg::ref_ptr<osg::Uniform>> uniforms_;
  osg::observer_ptr<osg::CoordinateSystemNode> coordinateSystem_;

  float cameraElevation_ = 3.4028235e38f;
  float oceanMaxRange_ = 800000.0f;
  float oceanHeight_ = 100.0f;
  float oceanPeriod_ = 1024.0f;
  bool oceanEnabled_ = false;
  bool oceanReflection_ = true;
  float oceanAnimationPeriod_ = 6.0f;
  float startElevation_ = 0.0f;
  bool lightingEnabled_ = true;
  float layerFade_[5] = {0, 0, 0, 0, 0};
  int colourUnit_ = 6;
  int depthUnit_ = 7;
  float polygonOffsetFactor_ = 4.0f;
  float polygonOffsetUnits_ = 2.0f;
  float ambientBias_[2] = {0.5f, 0.5f};
  short textureWidth_ = 1024;
  short textureHeight_ = 1024;
  int boundariesLayer_ = -1;
  int cityNamesLayer_ = -1;
  int cityLightsLayer_ = -1;
  osg::Vec4 boundariesColor_;
  osg::Vec4 cityNamesColor_;
  unsigned renderMask_ = 0xFFFFFFFFu;
  // The receivers read the full-size maps (since the first frame with casters).
  bool mapsBound_ = false;
  // The map holds no caster since the last frame drew it cleared.
  bool mapCleared_ = false;
};

}  // namespace osgShadow
