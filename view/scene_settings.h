#pragma once
// The project's appearance settings carried into the scene before a frame
// is drawn: route line radius and shadows, sun light colours, the sky tint
// near the ground, the drop shadow of screen-fixed objects, lighting, flares,
// the single-colour map, overlay colours and the height fading of three map
// layers. Nothing of it is kept here between calls.
#include <osg/Vec4>

#include "engine/project_records.h"
#include "scene/itinerary.h"

namespace MRV {

// What the settings drive in the view. The scene manager provides it; a
// step whose piece is missing (light, view, sky) does nothing there.
class SceneSettingsHost {
 public:
  virtual void applyStereoSettings() = 0;
  virtual void getViewpoint(double* latitude, double* longitude, double* range, double* heading, double* pitch,
                            double* roll) const = 0;
  // The cosine between the up direction of the point under the sun and the
  // direction to the eye; outputs untouched without a viewpoint.
  virtual void computeSunFacing(double* facing) const = 0;
  virtual void setLightColors(const osg::Vec4& ambient, const osg::Vec4& diffuse) = 0;
  virtual void setClearColor(const osg::Vec4& colour) = 0;
  virtual void setShadowAmbient(float ambient) = 0;
  virtual void setOverlayAlpha(float alpha) = 0;
  virtual void setStaticShadow(double angleDegrees, double offsetPixels) = 0;
  virtual void setLighting(bool on) = 0;
  virtual void setSkyNodeMasks(unsigned skyMask, unsigned ephemerisMask) = 0;
  virtual void setFlaresEnabled(bool on) = 0;
  virtual void setBoundariesColor(float r, float g, float b, float a) = 0;
  virtual void setCityNamesColor(float r, float g, float b, float a) = 0;
  virtual void setImageLayerOpacity(int layer, float opacity) = 0;

 protected:
  ~SceneSettingsHost() = default;
};

constexpr int kFadingLayerSlots = 3;

// The height in metres a fading limit value stands for: (4645 - v)² + 500.
double fadeLimitHeight(std::uint16_t value);
// Opacity of a fading layer at camera range r: mode 0 always 1, mode 1 fades
// out between the two limits going up, any other mode fades in. Equal limits
// switch at that height without dividing.
float fadedLayerOpacity(int mode, std::uint16_t firstValue, std::uint16_t secondValue, double range);
// The blue of the sky near the ground: strongest below 400 km, gone from
// 500 km, and only where the sun stands low (facing below 0.7).
double skyTintAt(double range, double sunFacing);
// Route line radius: grows with the range when it follows the view.
double routeLineRadius(bool followsRange, double range);
// 0x00RRGGBB as RGBA floats with alpha 1, and 0xAARRGGBB with its alpha.
osg::Vec4 rgbColour(std::uint32_t colour);
osg::Vec4 argbColour(std::uint32_t colour);

// Pushes the settings of `project` into the routes and the view. The map
// colour filters are those the map layers made (none while not single-colour).
void applySceneSettings(const ProjectHeader& project, int viewportWidth, Itinerary* const* routes, int routeCount,
                        SceneSettingsHost& host);

}  // namespace MRV
