#pragma once
// The globe view as the map layers, the scene settings and the screen
// overlays see it: one object on the scene manager that answers all three
// host interfaces by forwarding to the manager's own fields and setters.
#include "view/map_layers.h"
#include "view/scene_manager.h"
#include "view/scene_settings.h"
#include "view/screen_overlays.h"

namespace MRV {

class SceneManagerHosts : public MapLayerHost, public SceneSettingsHost, public OverlayHost {
 public:
  // Sets the view's stereo switch and mode from the output preference or
  // the project; the shell provides it, without one the step does nothing.
  using StereoSettingsHook = void (*)();

  // rendererClass: what attachToWindow returned for the view.
  SceneManagerHosts(SceneManager& manager, int rendererClass, StereoSettingsHook stereoSettings = nullptr)
      : manager_(manager), rendererClass_(rendererClass), stereoSettings_(stereoSettings) {}
  SceneManagerHosts(const SceneManagerHosts&) = delete;
  SceneManagerHosts& operator=(const SceneManagerHosts&) = delete;

  // MapLayerHost
  globe::Map* getMap() override;
  int getRendererClass() const override { return rendererClass_; }
  void setBoundariesLayer(int slot) override { manager_.setBoundariesLayer(slot); }
  void setCityNamesLayer(int slot) override { manager_.setCityNamesLayer(slot); }
  void setCityLightsLayer(int slot) override { manager_.setCityLightsLayer(slot); }
  void setWaterHighlight(float shininess, float specular) override;
  void setNormalMapLayer(globe::ImageLayer* layer) override { manager_.setNormalMapLayer(layer); }
  void setCitiesBoundariesLightsLayer(globe::ImageLayer* layer) override {
    manager_.setCitiesBoundariesLightsLayer(layer);
  }
  void clearPostDrawCallbacks() override { manager_.clearPostDrawCallbacks(); }

  // SceneSettingsHost and OverlayHost
  void getViewpoint(double* latitude, double* longitude, double* range, double* heading, double* pitch,
                    double* roll) const override {
    manager_.getViewpoint(latitude, longitude, range, heading, pitch, roll);
  }

  // SceneSettingsHost
  void applyStereoSettings() override {
    if (stereoSettings_) stereoSettings_();
  }
  void computeSunFacing(double* facing) const override;
  void setLightColors(const osg::Vec4& ambient, const osg::Vec4& diffuse) override;
  void setClearColor(const osg::Vec4& colour) override;
  void setShadowAmbient(float ambient) override { manager_.setShadowAmbient(ambient); }
  void setOverlayAlpha(float alpha) override { manager_.setOverlayAlpha(alpha); }
  void setStaticShadow(double angleDegrees, double offsetPixels) override;
  void setLighting(bool on) override { manager_.setLighting(on); }
  void setSkyNodeMasks(unsigned skyMask, unsigned ephemerisMask) override;
  void setFlaresEnabled(bool on) override { manager_.setFlaresEnabled(on); }
  void setBoundariesColor(float r, float g, float b, float a) override { manager_.setBoundariesColor(r, g, b, a); }
  void setCityNamesColor(float r, float g, float b, float a) override { manager_.setCityNamesColor(r, g, b, a); }
  void setImageLayerOpacity(int layer, float opacity) override { manager_.setImageLayerOpacity(layer, opacity); }

  // OverlayHost
  void addSceneObject(Object* object) override { manager_.addSceneObject(object); }
  bool removeSceneObject(Object* object) override { return manager_.removeSceneObject(object); }

 private:
  SceneManager& manager_;
  int rendererClass_;
  StereoSettingsHook stereoSettings_;
};

}  // namespace MRV
